// Text of the generic coprocessor instructions: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::coprocessorMoveTwoRegisters(uint32_t /*two*/, bool /*L*/,
                                                                uint32_t /*Rt2*/, uint32_t /*Rt*/,
                                                                uint32_t /*coprocessor*/,
                                                                uint32_t /*opc1*/, uint32_t /*CRm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::coprocessorDataProcessing(uint32_t /*two*/, uint32_t /*opc1*/,
                                                              uint32_t /*CRn*/, uint32_t /*CRd*/,
                                                              uint32_t /*coprocessor*/,
                                                              uint32_t /*opc2*/, uint32_t /*CRm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::coprocessorMoveRegister(uint32_t /*two*/, uint32_t /*opc1*/,
                                                            bool /*L*/, uint32_t /*CRn*/,
                                                            uint32_t /*Rt*/,
                                                            uint32_t /*coprocessor*/,
                                                            uint32_t /*opc2*/, uint32_t /*CRm*/)
{
    writeInstructionWord();
}
