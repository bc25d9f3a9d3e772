// Text of the floating-point transfers, loads and stores: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::vfpLoadStore(uint32_t /*word*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::vfpMoveSingle(uint32_t /*word*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::vfpMoveTwoRegisters(uint32_t /*word*/)
{
    writeInstructionWord();
}
