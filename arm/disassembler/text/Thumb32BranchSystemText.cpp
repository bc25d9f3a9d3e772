// Text of the 32-bit Thumb branches, system, hint, security and pointer-authentication
// instructions: the instruction-form operations of ARMInstructionSetDisassembler for this class.
#include "ARMInstructionSetDisassembler.h"

#include "ARMArchitecture.h"

namespace {

// Shared by dsb and dmb. A value without a case gives "?", so the callers can print the result
// without a null check. dataSynchronizationBarrier takes 0 and 4 out before it gets here, while
// dataMemoryBarrier passes them on and shows "?" for them.
const char *barrierOptionName(uint32_t option)
{
    switch (option) {
    case 2: return "oshst";
    case 3: return "osh";
    case 6: return "nshst";
    case 7: return "nsh";
    case 10: return "ishst";
    case 11: return "ish";
    case 14: return "st";
    case 15: return "sy";
    default: return "?";
    }
}

} // namespace

// Decides how the msr and mrs operations below read SYSm: as a special register number when this
// is true, otherwise as bits that tell a banked register from the plain status register. An
// M-profile architecture left out of this list would have its msr and mrs decoded the other way.
bool ARMInstructionSetDisassembler::isMProfile() const
{
    return architecture == v6M || architecture == v7M || architecture == v7EM
           || architecture == v8M_Baseline || architecture == v8M_Mainline
           || architecture == v8_1M_Mainline;
}

void ARMInstructionSetDisassembler::thumb2ReturnFromException(bool increment, bool W,
                                                              uint32_t Rn)
{
    writeMnemonicRegisters(increment ? "rfeia" : "rfedb", {Rn});
    if (W)
        writeChar('!');
}

void ARMInstructionSetDisassembler::thumb2StoreReturnState(bool increment, bool W,
                                                           uint32_t /*Rn*/, uint32_t mode)
{
    writeMnemonicImmediate(increment ? "srsia" : "srsdb", false, mode);
    if (W)
        writeChar('!');
}

void ARMInstructionSetDisassembler::thumb2Branch(int32_t offset)
{
    // A Thumb branch counts its offset from the PC, which reads as the start of the instruction
    // plus 4. Adding 2 gives that value when instructionAddress stands at the second halfword.
    // With instructionAddress 0x1002 and offset -8 the target is 0xFFC.
    writeBranch("b", true, instructionAddress + 2 + offset);
}

void ARMInstructionSetDisassembler::thumb2BranchLink(int32_t offset)
{
    writeBranch("bl", false, instructionAddress + 2 + offset);
}

void ARMInstructionSetDisassembler::thumb2BranchLinkExchange(int32_t offset)
{
    // This blx switches to ARM code, whose instructions are word aligned, so the base is rounded
    // down to a multiple of 4 before the offset is added. From instructionAddress 0x1000 with
    // offset 8 the base 0x1002 becomes 0x1000 and the target 0x1008; without the mask it would be
    // 0x100A.
    writeBranch("blx", false, ((instructionAddress + 2) & ~3u) + offset);
}

void ARMInstructionSetDisassembler::thumb2MoveToStatus(bool R, uint32_t Rn,
                                                       uint32_t mask, uint32_t SYSm)
{
    writeMnemonic("msr", false);
    writeChar(' ');
    // The profile has to be tested first: on M-profile SYSm is a whole register number, so its bit
    // 5 may be set without meaning a banked register. There the two upper mask bits are passed on
    // as the field selector.
    if (isMProfile())
        writeSpecialRegister(SYSm, (mask >> 2) & 3);
    else if (SYSm & 0x20)
        writeBankedRegister(R, mask | (SYSm & 0x10));
    else
        writeStatusRegister(R, mask);
    writeText(", ");
    writeRegister(Rn);
}

void ARMInstructionSetDisassembler::thumb2BranchExchangeJazelle(uint32_t Rm)
{
    writeMnemonicRegisters("bxj", {Rm});
}

// The destination is fixed at register 15: this is the subs that writes the PC and so returns from
// an exception.
void ARMInstructionSetDisassembler::thumb2ExceptionReturn(uint32_t Rn, uint32_t imm8)
{
    writeMnemonicRegisters("subs", {15, Rn});
    writeText(", ");
    writeHashImmediate(imm8);
}

void ARMInstructionSetDisassembler::thumb2MoveFromStatus(bool R, uint32_t Rd,
                                                         uint32_t hw1bits3to0,
                                                         uint32_t SYSm)
{
    writeMnemonicRegisters("mrs", {Rd});
    writeText(", ");
    // Same order of tests as in thumb2MoveToStatus. In the banked case bit 4 of SYSm is joined
    // above the four bits of the first halfword: 0x3 with SYSm 0x30 gives the number 0x13.
    if (isMProfile())
        writeSpecialRegister(SYSm, 0);
    else if (SYSm & 0x20)
        writeBankedRegister(R, hw1bits3to0 | (SYSm & 0x10));
    else
        writeText(R ? "spsr" : "cpsr");
}

// Wide because udf also has a 16-bit encoding, which holds a smaller immediate.
void ARMInstructionSetDisassembler::thumb2PermanentlyUndefined(uint32_t imm16)
{
    writeMnemonicImmediate("udf", true, imm16);
}

void ARMInstructionSetDisassembler::thumb2SecureGateway()
{
    writeMnemonic("sg", false);
}

void ARMInstructionSetDisassembler::thumb2TestTarget(uint32_t Rn, uint32_t Rd, bool A,
                                                     bool T)
{
    // The forms without A take the mnemonics of their own, "tt" and "ttt".
    writeMnemonicRegisters(A ? (T ? "ttat" : "tta") : (T ? "ttt" : "tt"), {Rd, Rn});
}

// This and the next four hints are used for both instruction sets. In Thumb state they are marked
// wide, since a 16-bit hint of the same name exists; ARM state has one size and needs no mark.
void ARMInstructionSetDisassembler::nop()
{
    writeMnemonic("nop", !armState);
}

void ARMInstructionSetDisassembler::sendEvent()
{
    writeMnemonic("sev", !armState);
}

void ARMInstructionSetDisassembler::waitForEvent()
{
    writeMnemonic("wfe", !armState);
}

void ARMInstructionSetDisassembler::waitForInterrupt()
{
    writeMnemonic("wfi", !armState);
}

void ARMInstructionSetDisassembler::yield()
{
    writeMnemonic("yield", !armState);
}

void ARMInstructionSetDisassembler::sendEventLocal()
{
    writeMnemonic("sevl", false);
}

void ARMInstructionSetDisassembler::errorSynchronizationBarrier()
{
    writeMnemonic("esb", false);
}

void ARMInstructionSetDisassembler::speculativeDataBarrier()
{
    writeMnemonic("csdb", false);
}

// The instruction has no register fields to decode, so its operands are fixed text, as for pac and
// pacbti below.
void ARMInstructionSetDisassembler::authenticate()
{
    writeMnemonic("aut", false);
    writeText(" r12, lr, sp");
}

void ARMInstructionSetDisassembler::thumb2AuthenticateRegister(uint32_t Ra, uint32_t Rn,
                                                               uint32_t Rm, bool branch)
{
    writeMnemonicRegisters(branch ? "bxaut" : "autg", {Ra, Rn, Rm});
}

void ARMInstructionSetDisassembler::branchTargetIdentification()
{
    writeMnemonic("bti", false);
}

void ARMInstructionSetDisassembler::pointerAuthentication()
{
    writeMnemonic("pac", false);
    writeText(" r12, lr, sp");
}

void ARMInstructionSetDisassembler::pointerAuthenticationBranchTarget()
{
    writeMnemonic("pacbti", false);
    writeText(" r12, lr, sp");
}

void ARMInstructionSetDisassembler::thumb2PointerAuthenticationGeneric(uint32_t Rd,
                                                                       uint32_t Rn,
                                                                       uint32_t Rm)
{
    writeMnemonicRegisters("pacg", {Rd, Rn, Rm});
}

void ARMInstructionSetDisassembler::debugHint(uint32_t option)
{
    writeMnemonicImmediate("dbg", false, option);
}

void ARMInstructionSetDisassembler::clearExclusive()
{
    writeMnemonic("clrex", false);
}

void ARMInstructionSetDisassembler::dataSynchronizationBarrier(uint32_t option)
{
    // Options 0 and 4 of dsb have mnemonics of their own and take no operand, hence the return
    // before the option name is written.
    if (option == 0 || option == 4) {
        writeMnemonic(option == 0 ? "ssbb" : "pssbb", false);
        return;
    }
    writeMnemonic("dsb", false);
    writeChar(' ');
    writeText(barrierOptionName(option));
}

void ARMInstructionSetDisassembler::dataMemoryBarrier(uint32_t option)
{
    writeMnemonic("dmb", false);
    writeChar(' ');
    writeText(barrierOptionName(option));
}

// The option is left out of the text, so every value reads as a plain isb.
void ARMInstructionSetDisassembler::instructionSynchronizationBarrier(uint32_t /*option*/)
{
    writeMnemonic("isb", false);
}
