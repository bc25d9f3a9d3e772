// Text of the 16-bit Thumb instructions: the instruction-form operations of
// ARMInstructionSetDisassembler for this class. Forms still written as ".inst" keep
// their bytes exact until their text lands here.
#include "ARMInstructionSetDisassembler.h"

void ARMInstructionSetDisassembler::thumbShiftImmediate(uint32_t /*op*/, uint32_t /*imm5*/,
                                                        uint32_t /*Rm*/, uint32_t /*Rd*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbAddSubtractRegister(bool /*add*/, uint32_t /*Rm*/,
                                                             uint32_t /*Rn*/, uint32_t /*Rd*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbAddSubtractImmediate3(bool /*add*/, uint32_t /*imm3*/,
                                                               uint32_t /*Rn*/, uint32_t /*Rd*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbImmediate8(uint32_t /*op*/, uint32_t /*Rdn*/,
                                                    uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbDataProcessingRegister(uint32_t /*op*/, uint32_t /*Rm*/,
                                                                uint32_t /*Rdn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbHighRegisterOperation(uint32_t /*op*/, uint32_t /*Rm*/,
                                                               uint32_t /*Rdn*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbBranchExchange(bool /*link*/, uint32_t /*Rm*/,
                                                        bool /*nonSecure*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbLoadLiteral(uint32_t Rt, uint32_t imm8)
{
    uint32_t offset = imm8 * 4;
    writeMnemonic("ldr", false);
    writeChar(' ');
    writeRegister(Rt);
    writeText(", ");
    writePcRelativeLiteral(offset, ((instructionAddress + 4) & ~3u) + offset, 4);
}

void ARMInstructionSetDisassembler::thumbLoadStoreRegisterOffset(uint32_t /*op*/, uint32_t /*Rm*/,
                                                                 uint32_t /*Rn*/, uint32_t /*Rt*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbLoadStoreImmediate(bool /*byte*/, bool /*load*/,
                                                            uint32_t /*imm5*/, uint32_t /*Rn*/,
                                                            uint32_t /*Rt*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbLoadStoreHalfwordImmediate(bool /*load*/,
                                                                    uint32_t /*imm5*/,
                                                                    uint32_t /*Rn*/,
                                                                    uint32_t /*Rt*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbLoadStoreStackRelative(bool /*load*/, uint32_t /*Rt*/,
                                                                uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbAddressGenerate(bool /*pcRelative*/, uint32_t /*Rd*/,
                                                         uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbAdjustStackPointer(bool /*add*/, uint32_t /*imm7*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbExtend(uint32_t /*op*/, uint32_t /*Rm*/, uint32_t /*Rd*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::reverseBytes(uint32_t /*op*/, uint32_t /*Rm*/, uint32_t /*Rd*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbPushPop(bool /*pop*/, bool /*R*/,
                                                 uint32_t /*registerList*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbCompareBranchZero(bool nonZero, uint32_t offset,
                                                           uint32_t Rn)
{
    branchTarget = instructionAddress + 4 + offset;
    writeMnemonic(nonZero ? "cbnz" : "cbz", false);
    writeChar(' ');
    writeRegister(Rn);
    writeText(", ");
    writeBranchTarget();
}

void ARMInstructionSetDisassembler::thumbNop()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbSendEvent()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbPermanentlyUndefined(uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbWaitForEvent()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbWaitForInterrupt()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbYield()
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbLoadStoreMultiple(bool /*load*/, uint32_t /*Rn*/,
                                                           uint32_t /*registerList*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbSupervisorCall(uint32_t /*imm8*/)
{
    writeInstructionWord();
}

void ARMInstructionSetDisassembler::thumbBranch(uint32_t imm11)
{
    int32_t offset = static_cast<int32_t>(imm11 << 21) >> 20;
    writeBranch("b", false, instructionAddress + 4 + offset);
}

void ARMInstructionSetDisassembler::thumbBranchLinkExchangeSuffix(uint32_t imm11)
{
    if (!branchLinkPrefixSeen || branchLinkPrefixAddress + 2 != instructionAddress)
        branchTarget = instructionAddress + 2;
    writeBranch("blx", false, (branchTarget + imm11 * 2) & ~3u);
}

void ARMInstructionSetDisassembler::thumbBranchLinkSuffix(uint32_t imm11)
{
    // Without its first half right before, the high part of the offset is unknown: take it
    // as zero rather than an earlier branch's target.
    if (!branchLinkPrefixSeen || branchLinkPrefixAddress + 2 != instructionAddress)
        branchTarget = instructionAddress + 2;
    writeBranch("bl", false, branchTarget + imm11 * 2);
}
