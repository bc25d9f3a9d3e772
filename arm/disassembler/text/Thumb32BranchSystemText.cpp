// Text of the 32-bit Thumb branches, system, hint, security and pointer-authentication
// instructions: the instruction-form operations of ARMInstructionSetDisassembler for this class.
// Forms still written as ".inst" keep their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::thumb2ReturnFromException(bool /*increment*/, bool /*W*/,
                                                              uint32_t /*Rn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2StoreReturnState(bool /*increment*/, bool /*W*/,
                                                           uint32_t /*Rn*/, uint32_t /*mode*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2Branch(int32_t offset)
{
    writeBranch("b", true, instructionAddress + 2 + offset);
}

void ARMInstructionSetDisassembler::thumb2BranchLink(int32_t offset)
{
    writeBranch("bl", false, instructionAddress + 2 + offset);
}

void ARMInstructionSetDisassembler::thumb2BranchLinkExchange(int32_t offset)
{
    writeBranch("blx", false, ((instructionAddress + 2) & ~3u) + offset);
}

void ARMInstructionSetDisassembler::thumb2SecureMonitorCall(uint32_t /*value*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2MoveToStatus(bool /*R*/, uint32_t /*Rn*/,
                                                       uint32_t /*mask*/, uint32_t /*SYSm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2BranchExchangeJazelle(uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2ExceptionReturn(uint32_t /*Rn*/, uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2MoveFromStatus(bool /*R*/, uint32_t /*Rd*/,
                                                         uint32_t /*hw1bits3to0*/,
                                                         uint32_t /*SYSm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2PermanentlyUndefined(uint32_t /*imm16*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2SecureGateway()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2TestTarget(uint32_t /*Rn*/, uint32_t /*Rd*/, bool /*A*/,
                                                     bool /*T*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::nop()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::sendEvent()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::waitForEvent()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::waitForInterrupt()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::yield()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::sendEventLocal()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::errorSynchronizationBarrier()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::speculativeDataBarrier()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::authenticate()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2AuthenticateRegister(uint32_t /*Ra*/, uint32_t /*Rn*/,
                                                               uint32_t /*Rm*/, bool /*branch*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::branchTargetIdentification()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::pointerAuthentication()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::pointerAuthenticationBranchTarget()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumb2PointerAuthenticationGeneric(uint32_t /*Rd*/,
                                                                       uint32_t /*Rn*/,
                                                                       uint32_t /*Rm*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::debugHint(uint32_t /*option*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::clearExclusive()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::dataSynchronizationBarrier(uint32_t /*option*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::dataMemoryBarrier(uint32_t /*option*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::instructionSynchronizationBarrier(uint32_t /*option*/)
{
    writeInstructionWord();
}
