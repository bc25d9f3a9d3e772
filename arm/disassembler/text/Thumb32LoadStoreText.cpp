// Text of the 32-bit Thumb loads, stores and preloads: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::thumb2LoadLiteral(bool /*isSigned*/, bool /*U*/,
                                                      uint32_t /*size*/, bool /*L*/,
                                                      uint32_t /*Rt*/, uint32_t /*imm12*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2LoadStoreImmediate12(bool /*isSigned*/, uint32_t /*size*/,
                                                               bool /*L*/, uint32_t /*Rn*/,
                                                               uint32_t /*Rt*/, uint32_t /*imm12*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2LoadStoreNegativeImmediate8(bool /*isSigned*/,
                                                                      uint32_t /*size*/, bool /*L*/,
                                                                      uint32_t /*Rn*/,
                                                                      uint32_t /*Rt*/,
                                                                      uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2LoadStoreUnprivileged(bool /*isSigned*/,
                                                                uint32_t /*size*/, bool /*L*/,
                                                                uint32_t /*Rn*/, uint32_t /*Rt*/,
                                                                uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2LoadStorePostIndexed(bool /*isSigned*/, uint32_t /*size*/,
                                                               bool /*L*/, uint32_t /*Rn*/,
                                                               uint32_t /*Rt*/, bool /*U*/,
                                                               uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2LoadStorePreIndexed(bool /*isSigned*/, uint32_t /*size*/,
                                                              bool /*L*/, uint32_t /*Rn*/,
                                                              uint32_t /*Rt*/, bool /*U*/,
                                                              uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2LoadStoreRegisterOffset(bool /*isSigned*/,
                                                                  uint32_t /*size*/, bool /*L*/,
                                                                  uint32_t /*Rn*/, uint32_t /*Rt*/,
                                                                  uint32_t /*imm2*/,
                                                                  uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2PreloadLiteral(bool /*instructionPreload*/, bool /*U*/,
                                                         uint32_t /*imm12*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2PreloadImmediate12(bool /*instructionPreload*/,
                                                             uint32_t /*Rn*/, uint32_t /*size*/,
                                                             uint32_t /*imm12*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2PreloadNegativeImmediate8(bool /*instructionPreload*/,
                                                                    uint32_t /*Rn*/,
                                                                    uint32_t /*size*/,
                                                                    uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2PreloadRegister(bool /*instructionPreload*/,
                                                          uint32_t /*Rn*/, uint32_t /*size*/,
                                                          uint32_t /*imm2*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2LoadStoreDual(bool /*P*/, bool /*U*/, bool /*W*/,
                                                        bool /*L*/, uint32_t /*Rn*/,
                                                        uint32_t /*Rt*/, uint32_t /*Rt2*/,
                                                        uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2LoadStoreExclusive(bool /*L*/, uint32_t /*Rn*/,
                                                             uint32_t /*Rt*/, uint32_t /*Rd*/,
                                                             uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2LoadStoreExclusiveOther(bool /*L*/, uint32_t /*Rn*/,
                                                                  uint32_t /*Rt*/,
                                                                  uint32_t /*hw2bits11to8*/,
                                                                  uint32_t /*op*/,
                                                                  uint32_t /*hw2bits3to0*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2LoadStoreMultiple(bool /*hw1bit8*/, bool /*hw1bit7*/,
                                                            bool /*W*/, bool /*L*/, uint32_t /*Rn*/,
                                                            bool /*P*/, bool /*M*/,
                                                            uint32_t /*registerList*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2LoadAcquireStoreRelease(bool /*L*/, uint32_t /*op*/,
                                                                  uint32_t /*hw2bits3to0*/,
                                                                  uint32_t /*Rt*/, uint32_t /*Rn*/)
{
    writeInstructionWord();
}
