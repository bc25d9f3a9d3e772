// Text of the A32 branches, status registers and system instructions: the instruction-form
// operations of ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::armBranch(bool link, uint32_t imm24)
{
    int32_t offset = static_cast<int32_t>(imm24 << 8) >> 6;
    writeBranch(link ? "bl" : "b", false, instructionAddress + 8 + offset);
}

void ARMInstructionSetDisassembler::armMoveFromStatus(bool /*R*/, uint32_t /*selector*/,
                                                      uint32_t /*Rd*/, bool /*banked*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armMoveToStatusImmediate(bool /*R*/, uint32_t /*mask*/,
                                                             uint32_t /*rotate*/, uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armMoveToStatusRegister(bool /*R*/, uint32_t /*selector*/,
                                                            uint32_t /*Rn*/, bool /*banked*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armBranchExchange(uint32_t /*kind*/, uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armBranchLinkExchangeImmediate(bool H, uint32_t imm24)
{
    int32_t offset = static_cast<int32_t>(imm24 << 8) >> 6;
    writeBranch("blx", false, instructionAddress + 8 + offset + (H ? 2 : 0));
}

void ARMInstructionSetDisassembler::armBreakpoint(uint32_t /*imm12*/, uint32_t /*imm4*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armSecureMonitorCall(uint32_t /*imm4*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armPermanentlyUndefined(uint32_t /*imm16*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armSupervisorCall(uint32_t /*imm24*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armChangeProcessorState(uint32_t /*imod*/, bool /*M*/,
                                                            bool /*A*/, bool /*I*/, bool /*F*/,
                                                            uint32_t /*mode*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armSetEndianness(bool /*E*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armStoreReturnState(bool /*P*/, bool /*U*/, bool /*W*/,
                                                        uint32_t /*mode*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::armReturnFromException(bool /*P*/, bool /*U*/, bool /*W*/,
                                                           uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::exceptionReturn()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::haltOrHypervisorCall(uint32_t /*imm16*/, bool /*hypervisor*/)
{
    writeInstructionWord();
}
