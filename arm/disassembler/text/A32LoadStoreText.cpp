// Text of the A32 loads, stores and preloads: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::armLoadStoreImmediate(bool /*P*/, bool /*U*/, bool /*B*/,
                                                          bool /*W*/, bool /*L*/, uint32_t /*Rn*/,
                                                          uint32_t /*Rt*/, uint32_t /*imm12*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armLoadStoreRegister(bool /*P*/, bool /*U*/, bool /*B*/,
                                                         bool /*W*/, bool /*L*/, uint32_t /*Rn*/,
                                                         uint32_t /*Rt*/, uint32_t /*imm5*/,
                                                         uint32_t /*type*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armLoadStoreMultiple(bool /*P*/, bool /*U*/, bool /*S*/,
                                                         bool /*W*/, bool /*L*/, uint32_t /*Rn*/,
                                                         uint32_t /*registerList*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armSwap(bool /*B*/, uint32_t /*Rn*/, uint32_t /*Rt*/,
                                            uint32_t /*Rt2*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armLoadStoreExclusive(uint32_t /*op*/, uint32_t /*Rn*/,
                                                          uint32_t /*bits15to12*/,
                                                          uint32_t /*bits3to0*/,
                                                          uint32_t /*bits9to8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armLoadStoreExtra(bool /*P*/, bool /*U*/, bool /*I*/,
                                                      bool /*W*/, bool /*L*/, uint32_t /*Rn*/,
                                                      uint32_t /*Rt*/, uint32_t /*bits11to8*/,
                                                      uint32_t /*op2*/, uint32_t /*bits3to0*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::coprocessorLoadStore(uint32_t /*two*/, bool /*P*/, bool /*U*/,
                                                         bool /*D*/, bool /*W*/, bool /*L*/,
                                                         uint32_t /*Rn*/, uint32_t /*CRd*/,
                                                         uint32_t /*coprocessor*/,
                                                         uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armPreload(bool /*instructionPreload*/, bool /*registerForm*/,
                                               bool /*U*/, bool /*R*/, uint32_t /*Rn*/,
                                               uint32_t /*bits11to0*/)
{
    writeInstructionWord();
}
