// Text of the A32 data processing, multiplies and wide moves: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::armDataProcessingImmediate(uint32_t /*opcode*/, bool /*S*/,
                                                               uint32_t /*Rn*/, uint32_t /*Rd*/,
                                                               uint32_t /*rotate*/,
                                                               uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armDataProcessingShiftImmediate(
    uint32_t /*opcode*/, bool /*S*/, uint32_t /*Rn*/, uint32_t /*Rd*/, uint32_t /*imm5*/,
    uint32_t /*type*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armDataProcessingShiftRegister(uint32_t /*opcode*/, bool /*S*/,
                                                                   uint32_t /*Rn*/, uint32_t /*Rd*/,
                                                                   uint32_t /*Rs*/,
                                                                   uint32_t /*type*/,
                                                                   uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::countLeadingZeros(uint32_t /*Rd*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::multiplyAccumulate(bool /*S*/, uint32_t /*Rd*/, uint32_t /*Ra*/,
                                                       uint32_t /*Rm*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::multiplySubtract(uint32_t /*Rd*/, uint32_t /*Ra*/,
                                                     uint32_t /*Rm*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::multiply(bool /*S*/, uint32_t /*Rd*/, uint32_t /*Rm*/,
                                             uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMultiplyLong(bool /*S*/, uint32_t /*RdHi*/,
                                                       uint32_t /*RdLo*/, uint32_t /*Rm*/,
                                                       uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMultiplyAccumulateLong(bool /*S*/, uint32_t /*RdHi*/,
                                                                 uint32_t /*RdLo*/, uint32_t /*Rm*/,
                                                                 uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::unsignedMultiplyAccumulateAccumulateLong(uint32_t /*RdHi*/,
                                                                             uint32_t /*RdLo*/,
                                                                             uint32_t /*Rm*/,
                                                                             uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::unsignedMultiplyLong(bool /*S*/, uint32_t /*RdHi*/,
                                                         uint32_t /*RdLo*/, uint32_t /*Rm*/,
                                                         uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::unsignedMultiplyAccumulateLong(bool /*S*/, uint32_t /*RdHi*/,
                                                                   uint32_t /*RdLo*/,
                                                                   uint32_t /*Rm*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMultiplyAccumulateHalfwords(uint32_t /*Rd*/,
                                                                      uint32_t /*Ra*/,
                                                                      uint32_t /*Rm*/, bool /*M*/,
                                                                      bool /*N*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMultiplyAccumulateWordHalfword(
    uint32_t /*Rd*/, uint32_t /*Ra*/, uint32_t /*Rm*/, bool /*M*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMultiplyWordHalfword(uint32_t /*Rd*/, uint32_t /*Rm*/,
                                                               bool /*M*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMultiplyAccumulateLongHalfwords(
    uint32_t /*RdHi*/, uint32_t /*RdLo*/, uint32_t /*Rm*/, bool /*M*/, bool /*N*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMultiplyHalfwords(uint32_t /*Rd*/, uint32_t /*Rm*/,
                                                            bool /*M*/, bool /*N*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMultiplyAccumulateDual(uint32_t /*Rd*/, uint32_t /*Ra*/,
                                                                 uint32_t /*Rm*/, bool /*X*/,
                                                                 uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMultiplyAccumulateLongDual(uint32_t /*RdHi*/,
                                                                     uint32_t /*RdLo*/,
                                                                     uint32_t /*Rm*/, bool /*X*/,
                                                                     uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedDualMultiplyAdd(uint32_t /*Rd*/, uint32_t /*Rm*/,
                                                          bool /*X*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMultiplySubtractDual(uint32_t /*Rd*/, uint32_t /*Ra*/,
                                                               uint32_t /*Rm*/, bool /*X*/,
                                                               uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMultiplySubtractLongDual(uint32_t /*RdHi*/,
                                                                   uint32_t /*RdLo*/,
                                                                   uint32_t /*Rm*/, bool /*X*/,
                                                                   uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedDualMultiplySubtract(uint32_t /*Rd*/, uint32_t /*Rm*/,
                                                               bool /*X*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMostSignificantMultiply(uint32_t /*Rd*/, uint32_t /*Rm*/,
                                                                  bool /*R*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMostSignificantMultiplyAccumulate(
    uint32_t /*Rd*/, uint32_t /*Ra*/, uint32_t /*Rm*/, bool /*R*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::signedMostSignificantMultiplySubtract(
    uint32_t /*Rd*/, uint32_t /*Ra*/, uint32_t /*Rm*/, bool /*R*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::unsignedSumAbsoluteDifferences(uint32_t /*Rd*/, uint32_t /*Rm*/,
                                                                   uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::unsignedSumAbsoluteDifferencesAccumulate(uint32_t /*Rd*/,
                                                                             uint32_t /*Ra*/,
                                                                             uint32_t /*Rm*/,
                                                                             uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armDivide(bool /*isSigned*/, uint32_t /*Rd*/, uint32_t /*Rm*/,
                                              uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armMoveWide(bool /*top*/, uint32_t /*Rd*/, uint32_t /*imm16*/)
{
    writeInstructionWord();
}
