// The floating-point executors of the instruction core: the decoder's VFP and Armv8 FP forms
// reach the unit through the access check, the engine's floating-point operations and the
// coprocessor interface.
#include "ARMInstructionSetSimulator.h"

namespace {

uint32_t field(uint32_t word, int high, int low) { return (word >> low) & ((1u << (high - low + 1)) - 1); }
// Vx:X, the single-precision number of a register field and its extra bit.
uint32_t singleNumber(uint32_t word, int fieldLow, int extraBit)
{
    return field(word, fieldLow + 3, fieldLow) << 1 | field(word, extraBit, extraBit);
}

} // namespace

bool ARMInstructionSetSimulator::floatingPointDataOperation(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
    undefinedInstruction();
    return false;
}

void ARMInstructionSetSimulator::floatingPointExtensionOperation(bool, uint32_t, uint32_t, uint32_t, uint32_t,
                                                                 uint32_t, uint32_t)
{
    undefinedInstruction();
}

void ARMInstructionSetSimulator::floatingPointDataProcessing(uint32_t word)
{
    if (!checkFloatingPointAccess())
        return;
    const uint32_t opcode = field(word, 23, 23) << 3 | field(word, 21, 20) << 1 | field(word, 6, 6);
    const uint32_t coprocessor = field(word, 11, 8);
    if (!floatingPointDataOperation(opcode, coprocessor, singleNumber(word, 12, 22), singleNumber(word, 16, 7),
                                    singleNumber(word, 0, 5)))
        dataOperation(field(word, 23, 20), field(word, 19, 16), field(word, 15, 12), coprocessor, field(word, 7, 5),
                      field(word, 3, 0));
}

void ARMInstructionSetSimulator::vfpDataProcessing(uint32_t word) { floatingPointDataProcessing(word); }

void ARMInstructionSetSimulator::vfpExtension(uint32_t word)
{
    if (!checkFloatingPointAccess())
        return;
    const uint32_t coprocessor = field(word, 11, 8);
    // The half-precision forms (coprocessor 9) need arithmetic the unit does not have.
    if (coprocessor == 9 || !hasArmv8FloatingPoint()) {
        undefinedInstruction();
        return;
    }
    floatingPointExtensionOperation(coprocessor == 10, field(word, 23, 20), singleNumber(word, 16, 7),
                                    singleNumber(word, 12, 22), field(word, 19, 16), singleNumber(word, 0, 5),
                                    field(word, 6, 6));
}

void ARMInstructionSetSimulator::vfpMoveSingle(uint32_t word)
{
    coprocessorMoveRegister(field(word, 28, 28), field(word, 23, 21), field(word, 20, 20), field(word, 19, 16),
                            field(word, 15, 12), field(word, 11, 8), field(word, 7, 5), field(word, 3, 0));
}

void ARMInstructionSetSimulator::vfpMoveTwoRegisters(uint32_t word)
{
    coprocessorMoveTwoRegisters(field(word, 28, 28), field(word, 20, 20), field(word, 19, 16), field(word, 15, 12),
                                field(word, 11, 8), field(word, 7, 4), field(word, 3, 0));
}

void ARMInstructionSetSimulator::vfpLoadStore(uint32_t word)
{
    const bool P = field(word, 24, 24), U = field(word, 23, 23), W = field(word, 21, 21);
    // VLLDM and VLSTM (and the MVE encodings of their shape) change nothing on the M profile.
    if (isMProfile() && !P && !U && W)
        return;
    coprocessorLoadStore(field(word, 28, 28), P, U, field(word, 22, 22), W, field(word, 20, 20), field(word, 19, 16),
                         field(word, 15, 12), field(word, 11, 8), field(word, 7, 0));
}

// MVE instructions run into the floating-point executors, where the vector coprocessor numbers
// are refused as the M profile refuses an absent coprocessor.
void ARMInstructionSetSimulator::mveLoadStore(uint32_t word) { vfpLoadStore(word); }
void ARMInstructionSetSimulator::mveDataProcessing(uint32_t word) { floatingPointDataProcessing(word); }
void ARMInstructionSetSimulator::mveMoveTwoLanes(uint32_t word) { vfpMoveSingle(word); }
