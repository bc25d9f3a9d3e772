// Text of the 32-bit Thumb data processing: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::thumb2DataProcessingModifiedImmediate(
    uint32_t /*op*/, bool /*S*/, uint32_t /*Rn*/, uint32_t /*Rd*/, uint32_t /*imm12*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2AddSubtractWide(bool /*subtract*/,
                                                          uint32_t /*hw1bits5to4*/, uint32_t /*Rn*/,
                                                          uint32_t /*Rd*/, uint32_t /*imm12*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2MoveWide(bool /*top*/, uint32_t /*hw1bits5to4*/,
                                                   uint32_t /*Rd*/, uint32_t /*imm16*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2SaturateBitField(uint32_t /*op*/, uint32_t /*Rn*/,
                                                           uint32_t /*Rd*/, uint32_t /*imm3imm2*/,
                                                           uint32_t /*hw2bits4to0*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2DataProcessingShiftedRegister(
    uint32_t /*op*/, bool /*S*/, uint32_t /*Rn*/, uint32_t /*Rd*/, uint32_t /*imm3imm2*/,
    uint32_t /*type*/, uint32_t /*Rm*/, bool /*hw2bit15*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2ShiftRegister(uint32_t /*type*/, bool /*S*/,
                                                        uint32_t /*Rn*/, uint32_t /*Rd*/,
                                                        uint32_t /*hw2bits6to4*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2Divide(bool /*isUnsigned*/, uint32_t /*Rn*/,
                                                 uint32_t /*Rd*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}
