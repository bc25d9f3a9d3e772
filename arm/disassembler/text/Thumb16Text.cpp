// Text of the 16-bit Thumb instructions: the instruction-form operations of
// ARMInstructionSetDisassembler for this class.
#include "ARMInstructionSetDisassembler.h"

// Formats 16-bit Thumb fields, scaling offsets by the access size before writing them. Whether an
// IT block is open, read from itState, decides between two sets of names: the same arithmetic
// encoding sets the flags outside a block, written with an "s", and leaves them alone inside.
// PC-relative methods count from the instruction's address plus 4. The two branch suffix methods
// also depend on state left by a preceding first half, so halfwords have to be decoded in address
// order.
bool ARMInstructionSetDisassembler::inItBlock() const
{
    return itState != 0;
}

// Starts with the comma, so it continues a text that ends with the transferred register. A zero
// offset is left out, giving just the base in brackets.
void ARMInstructionSetDisassembler::writeThumbImmediateAddress(uint32_t Rn, uint32_t offset)
{
    writeText(", [");
    writeRegister(Rn);
    if (offset != 0) {
        writeText(", ");
        writeHashImmediate(offset);
    }
    writeChar(']');
}

void ARMInstructionSetDisassembler::thumbShiftImmediate(uint32_t op, uint32_t imm5,
                                                        uint32_t Rm, uint32_t Rd)
{
    static const char *const outside[4] = {"lsls", "lsrs", "asrs", "movs"};
    static const char *const inside[4] = {"lsl", "lsr", "asr", "mov"};
    // A left shift by 0 is a register move, so it takes the fourth name and writes no amount.
    uint32_t index = op == 0 && imm5 == 0 ? 3 : op & 3;
    writeMnemonicRegisters((inItBlock() ? inside : outside)[index], {Rd, Rm});
    if (index < 3) {
        writeText(", ");
        // An LSR or ASR amount field of 0 encodes a shift by 32.
        writeHashImmediate(imm5 == 0 && index != 0 ? 32 : imm5);
    }
}

void ARMInstructionSetDisassembler::thumbAddSubtractRegister(bool add, uint32_t Rm,
                                                             uint32_t Rn, uint32_t Rd)
{
    writeMnemonicRegisters(inItBlock() ? (add ? "add" : "sub") : (add ? "adds" : "subs"),
                           {Rd, Rn, Rm});
}

void ARMInstructionSetDisassembler::thumbAddSubtractImmediate3(bool add, uint32_t imm3,
                                                               uint32_t Rn, uint32_t Rd)
{
    writeMnemonicRegisters(inItBlock() ? (add ? "add" : "sub") : (add ? "adds" : "subs"),
                           {Rd, Rn});
    writeText(", ");
    writeHashImmediate(imm3);
}

void ARMInstructionSetDisassembler::thumbImmediate8(uint32_t op, uint32_t Rdn,
                                                    uint32_t imm8)
{
    static const char *const outside[4] = {"movs", "cmp", "adds", "subs"};
    static const char *const inside[4] = {"mov", "cmp", "add", "sub"};
    // cmp is the same in both tables, since setting the flags is its whole purpose.
    writeMnemonicRegisters((inItBlock() ? inside : outside)[op & 3], {Rdn});
    writeText(", ");
    writeHashImmediate(imm8);
}

void ARMInstructionSetDisassembler::thumbDataProcessingRegister(uint32_t op, uint32_t Rm,
                                                                uint32_t Rdn)
{
    static const char *const outside[16] = {"ands", "eors", "lsls", "lsrs", "asrs", "adcs",
                                            "sbcs", "rors", "tst",  "rsbs", "cmp",  "cmn",
                                            "orrs", "muls", "bics", "mvns"};
    static const char *const inside[16] = {"and", "eor", "lsl", "lsr", "asr", "adc", "sbc", "ror",
                                           "tst", "rsb", "cmp", "cmn", "orr", "mul", "bic", "mvn"};
    writeMnemonicRegisters((inItBlock() ? inside : outside)[op & 15], {Rdn, Rm});
    // Reverse subtract exists in this size only with a zero immediate, as a negation; the syntax
    // still asks for it.
    if (op == 9)
        writeText(", #0");
}

void ARMInstructionSetDisassembler::thumbHighRegisterOperation(uint32_t op, uint32_t Rm,
                                                               uint32_t Rdn)
{
    static const char *const mnemonics[4] = {"add", "cmp", "mov", "bx"};
    // The branch has one operand, so it cannot share the two-register write below.
    if (op == 3)
        writeMnemonicRegisters("bx", {Rdn});
    else
        writeMnemonicRegisters(mnemonics[op & 3], {Rdn, Rm});
}

void ARMInstructionSetDisassembler::thumbBranchExchange(bool link, uint32_t Rm,
                                                        bool nonSecure)
{
    writeMnemonicRegisters(link ? (nonSecure ? "blxns" : "blx") : (nonSecure ? "bxns" : "bx"),
                           {Rm});
}

void ARMInstructionSetDisassembler::thumbLoadLiteral(uint32_t Rt, uint32_t imm8)
{
    uint32_t offset = imm8 * 4;
    writeMnemonic("ldr", false);
    writeChar(' ');
    writeRegister(Rt);
    writeText(", ");
    // The base is rounded down to a word before the offset is added: at address 0x1002 with imm8
    // 3, 0x1006 becomes 0x1004 and the literal lies at 0x1010.
    writePcRelativeLiteral(offset, ((instructionAddress + 4) & ~3u) + offset, 4);
}

void ARMInstructionSetDisassembler::thumbLoadStoreRegisterOffset(uint32_t op, uint32_t Rm,
                                                                 uint32_t Rn, uint32_t Rt)
{
    // Stores fill the first three entries and loads the rest, with ldrsb between the two groups,
    // so the order follows the op value and not the access size.
    static const char *const mnemonics[8] = {"str", "strh", "strb", "ldrsb",
                                             "ldr", "ldrh", "ldrb", "ldrsh"};
    writeMnemonicRegisters(mnemonics[op & 7], {Rt});
    writeText(", [");
    writeRegisterOperands({Rn, Rm});
    writeChar(']');
}

void ARMInstructionSetDisassembler::thumbLoadStoreImmediate(bool byte, bool load,
                                                            uint32_t imm5, uint32_t Rn,
                                                            uint32_t Rt)
{
    writeMnemonicRegisters(byte ? (load ? "ldrb" : "strb") : (load ? "ldr" : "str"), {Rt});
    // The field counts units of the access size: an imm5 of 5 is offset 5 for a byte but 20 for a
    // word.
    writeThumbImmediateAddress(Rn, byte ? imm5 : imm5 * 4);
}

void ARMInstructionSetDisassembler::thumbLoadStoreHalfwordImmediate(bool load,
                                                                    uint32_t imm5,
                                                                    uint32_t Rn,
                                                                    uint32_t Rt)
{
    writeMnemonicRegisters(load ? "ldrh" : "strh", {Rt});
    // Halfword offsets count in twos, so imm5 31 reaches offset 62.
    writeThumbImmediateAddress(Rn, imm5 * 2);
}

void ARMInstructionSetDisassembler::thumbLoadStoreStackRelative(bool load, uint32_t Rt,
                                                                uint32_t imm8)
{
    writeMnemonicRegisters(load ? "ldr" : "str", {Rt});
    // The base is not in the encoding but is always sp, which leaves eight bits for the offset: up
    // to 1020 in steps of 4.
    writeThumbImmediateAddress(13, imm8 * 4);
}

void ARMInstructionSetDisassembler::thumbAddressGenerate(bool pcRelative, uint32_t Rd,
                                                         uint32_t imm8)
{
    uint32_t offset = imm8 * 4;
    // A PC-relative address is shown as its computed target unless the raw form was asked for;
    // that form falls through to an add with pc as the source.
    if (pcRelative && !showRawPcRelative()) {
        writeMnemonicRegisters("adr", {Rd});
        writeText(", ");
        // Uses the same word-aligned base as thumbLoadLiteral. The target has to be stored first,
        // because writeBranchTarget takes no argument.
        branchTarget = ((instructionAddress + 4) & ~3u) + offset;
        writeBranchTarget();
        return;
    }
    writeMnemonicRegisters("add", {Rd, pcRelative ? 15u : 13u});
    writeText(", ");
    writeHashImmediate(offset);
}

void ARMInstructionSetDisassembler::thumbAdjustStackPointer(bool add, uint32_t imm7)
{
    // sp is both destination and source and is written twice, as the three-operand syntax has it.
    writeMnemonicRegisters(add ? "add" : "sub", {13, 13});
    writeText(", ");
    writeHashImmediate(imm7 * 4);
}

void ARMInstructionSetDisassembler::thumbExtend(uint32_t op, uint32_t Rm, uint32_t Rd)
{
    static const char *const mnemonics[4] = {"sxth", "sxtb", "uxth", "uxtb"};
    writeMnemonicRegisters(mnemonics[op & 3], {Rd, Rm});
}

void ARMInstructionSetDisassembler::reverseBytes(uint32_t op, uint32_t Rm, uint32_t Rd)
{
    static const char *const mnemonics[4] = {"rev", "rev16", "???", "revsh"};
    // Asks for the wide form while halfwordPending is set, for the same reason as extendAndAdd:
    // without it an assembler would choose the 16-bit encoding.
    writeMnemonic(mnemonics[op & 3], halfwordPending);
    writeChar(' ');
    writeRegisterOperands({Rd, Rm});
}

void ARMInstructionSetDisassembler::thumbPushPop(bool pop, bool R,
                                                 uint32_t registerList)
{
    // The list field covers only the low registers; R adds the one high register that makes sense
    // in each direction, pc (bit 15) for pop and lr (bit 14) for push.
    if (R)
        registerList |= pop ? 0x8000 : 0x4000;
    writeMnemonic(pop ? "pop" : "push", false);
    writeText(" {");
    writeRegisterList(registerList);
    writeChar('}');
}

void ARMInstructionSetDisassembler::thumbCompareBranchZero(bool nonZero, uint32_t offset,
                                                           uint32_t Rn)
{
    // The offset is added as given, with no scaling here, and the base is not rounded to a word as
    // it is for literals.
    branchTarget = instructionAddress + 4 + offset;
    writeMnemonic(nonZero ? "cbnz" : "cbz", false);
    writeChar(' ');
    writeRegister(Rn);
    writeText(", ");
    writeBranchTarget();
}

void ARMInstructionSetDisassembler::thumbNop()
{
    writeMnemonic("nop", false);
}

void ARMInstructionSetDisassembler::thumbSendEvent()
{
    writeMnemonic("sev", false);
}

void ARMInstructionSetDisassembler::thumbWaitForEvent()
{
    writeMnemonic("wfe", false);
}

void ARMInstructionSetDisassembler::thumbWaitForInterrupt()
{
    writeMnemonic("wfi", false);
}

void ARMInstructionSetDisassembler::thumbYield()
{
    writeMnemonic("yield", false);
}

void ARMInstructionSetDisassembler::thumbLoadStoreMultiple(bool load, uint32_t Rn,
                                                           uint32_t registerList)
{
    // A load whose list contains the base leaves the loaded value in it, so no writeback is shown.
    // Stores always write back.
    bool writeback = !load || !(registerList & (1u << (Rn & 15)));
    writeMnemonicRegisters(load ? "ldm" : "stm", {Rn});
    writeText(writeback ? "!, {" : ", {");
    writeRegisterList(registerList);
    writeChar('}');
}

void ARMInstructionSetDisassembler::thumbBranch(uint32_t imm11)
{
    // Shifting left by 21 puts the field's sign bit at the top; shifting back by only 20 extends
    // the sign and doubles the value at once. An imm11 of 0x7FE becomes -4, a branch to itself.
    int32_t offset = static_cast<int32_t>(imm11 << 21) >> 20;
    writeBranch("b", false, instructionAddress + 4 + offset);
}

void ARMInstructionSetDisassembler::thumbBranchLinkExchangeSuffix(uint32_t imm11)
{
    // Accepts branchTarget only from a first half exactly two bytes earlier. Otherwise the base is
    // this address plus 2, which equals the missing half's address plus 4, with a zero high part.
    if (!branchLinkPrefixSeen || branchLinkPrefixAddress + 2 != instructionAddress)
        branchTarget = instructionAddress + 2;
    // blx switches to ARM code, whose instructions are word-aligned, so the low two bits of the
    // target are cleared.
    writeBranch("blx", false, (branchTarget + imm11 * 2) & ~3u);
}

void ARMInstructionSetDisassembler::thumbBranchLinkSuffix(uint32_t imm11)
{
    // Without its first half right before, the high part of the offset is unknown: take it
    // as zero rather than an earlier branch's target.
    if (!branchLinkPrefixSeen || branchLinkPrefixAddress + 2 != instructionAddress)
        branchTarget = instructionAddress + 2;
    // The low part counts halfwords and is not sign-extended, as the sign belongs to the first
    // half. The target stays in Thumb code and is not rounded: imm11 3 adds 6 bytes.
    writeBranch("bl", false, branchTarget + imm11 * 2);
}
