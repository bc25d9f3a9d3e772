// Text of the saturating, parallel, extend, pack, bit-field and reverse instructions: the
// instruction-form operations of ARMInstructionSetDisassembler for this class. Forms still written
// as ".inst" keep their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::packHalfword(uint32_t /*Rn*/, uint32_t /*Rd*/,
                                                 uint32_t /*imm5*/, bool /*tb*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armSaturate(bool /*isUnsigned*/, uint32_t /*saturateTo*/,
                                                uint32_t /*Rd*/, uint32_t /*imm5*/, bool /*sh*/,
                                                uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armSaturate16(bool /*isUnsigned*/, uint32_t /*saturateTo*/,
                                                  uint32_t /*Rd*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::selectBytes(uint32_t /*Rn*/, uint32_t /*Rd*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armReverseBytes(bool /*bit22*/, uint32_t /*Rd*/, bool /*bit7*/,
                                                    uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armBitFieldClearInsert(uint32_t /*msb*/, uint32_t /*Rd*/,
                                                           uint32_t /*lsb*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armBitFieldExtract(bool /*isUnsigned*/,
                                                       uint32_t /*widthMinusOne*/, uint32_t /*Rd*/,
                                                       uint32_t /*lsb*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::reverseBits(uint32_t /*Rd*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::saturatingAddSubtract(uint32_t /*op*/, uint32_t /*Rn*/,
                                                          uint32_t /*Rd*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::parallelAddSubtract(uint32_t /*prefix*/, uint32_t /*op*/,
                                                        uint32_t /*Rd*/, uint32_t /*Rm*/,
                                                        uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::extendAndAdd(uint32_t /*op*/, uint32_t /*Rn*/, uint32_t /*Rd*/,
                                                 uint32_t /*rotation*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::crc32Instruction(uint32_t /*sizeAndC*/, uint32_t /*Rn*/,
                                                     uint32_t /*Rd*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}
