// Text of the A32 loads, stores and preloads, and of the coprocessor loads and stores both
// instruction sets share: the instruction-form operations of ARMInstructionSetDisassembler for
// this class.
#include "ARMInstructionSetDisassembler.h"

#include <cstring>

namespace {

// Turns decoded A32 load, store and preload fields into text, written left to right, so the order
// of calls is the order of the output. An operation picks its mnemonic from flag bits, writes the
// registers and passes the address to a shared writer, or spells it out itself. Special spellings
// such as push and pop are tested before the general one. The table below has op as its row, odd
// rows being loads, and bits 9..8 as its column.
const char *const exclusiveMnemonics[8][4] = {
    {"stl", "???", "stlex", "strex"},     {"lda", "???", "ldaex", "ldrex"},
    {"???", "???", "stlexd", "strexd"},   {"???", "???", "ldaexd", "ldrexd"},
    {"stlb", "???", "stlexb", "strexb"},  {"ldab", "???", "ldaexb", "ldrexb"},
    {"stlh", "???", "stlexh", "strexh"},  {"ldah", "???", "ldaexh", "ldrexh"}};

} // namespace

void ARMInstructionSetDisassembler::writeLoadStoreMnemonic(bool L, bool byte, bool unprivileged,
                                                           uint32_t Rt)
{
    char text[8];
    std::strcpy(text, L ? "ldr" : "str");
    if (byte)
        std::strcat(text, "b");
    if (unprivileged)
        std::strcat(text, "t");
    writeMnemonic(text, false);
    writeChar(' ');
    writeRegister(Rt);
    writeText(", ");
}

void ARMInstructionSetDisassembler::writeImmediateOffsetAddress(bool P, bool U, bool W, uint32_t Rn,
                                                                uint32_t offset)
{
    // A pc base with P set becomes a literal counted from A32's pc, the instruction address plus
    // 8: 0x1008 for an instruction at 0x1000. W is not written on this path.
    if (Rn == 15 && P) {
        writeSignedPcRelativeLiteral(U, offset, instructionAddress + 8, 4);
        return;
    }
    writeIndexedImmediateAddress(P, U, W, Rn, offset);
}

void ARMInstructionSetDisassembler::writeIndexedImmediateAddress(bool P, bool U, bool W,
                                                                 uint32_t Rn, uint32_t offset)
{
    writeChar('[');
    writeRegister(Rn);
    // A zero offset is left out along with its sign, so plus and minus zero both read as the bare
    // register. Otherwise P clear closes the bracket ahead of the offset.
    if (offset != 0) {
        writeText(P ? ", #" : "], #");
        if (!U)
            writeChar('-');
        writeImmediate(offset);
    }
    if (offset == 0 || P)
        writeChar(']');
    if (W)
        writeChar('!');
}

void ARMInstructionSetDisassembler::writeRegisterOffsetAddress(bool P, bool U, bool W, uint32_t Rn,
                                                               uint32_t amount, uint32_t type,
                                                               uint32_t Rm)
{
    writeChar('[');
    writeRegister(Rn);
    writeText(P ? ", " : "], ");
    writeChar(U ? '+' : '-');
    writeRegister(Rm);
    if (amount != 0 || type != 0) {
        writeText(", ");
        // Amount 0 depends on the shift type: type 0 is no shift and was skipped above, type 3 is
        // rrx, and types 1 and 2 mean a shift by 32.
        if (type == 3 && amount == 0) {
            writeText("rrx");
        } else {
            writeShiftName(type);
            writeText(" #");
            writeImmediate(amount == 0 && (type == 1 || type == 2) ? 32 : amount);
        }
    }
    if (P)
        writeChar(']');
    if (W)
        writeChar('!');
}

void ARMInstructionSetDisassembler::writeSingleRegisterPushPop(const char *mnemonic, bool wide,
                                                               uint32_t Rt)
{
    writeMnemonic(mnemonic, wide);
    writeText(" {");
    writeRegister(Rt);
    writeChar('}');
}

void ARMInstructionSetDisassembler::armLoadStoreImmediate(bool P, bool U, bool B, bool W, bool L,
                                                          uint32_t Rn, uint32_t Rt, uint32_t imm12)
{
    // These are str Rt, [sp, #-4]! and ldr Rt, [sp], #4. The offset must be exactly 4; other
    // offsets keep the str or ldr spelling.
    bool push = P && !U && !B && W && !L && Rn == 13 && imm12 == 4;
    bool pop = !P && U && !B && !W && L && Rn == 13 && imm12 == 4;
    if (push || pop) {
        writeSingleRegisterPushPop(push ? "push" : "pop", false, Rt);
        return;
    }
    // P clear with W set selects the t form rather than writeback, so W is cleared for the
    // address; otherwise a ! would follow a post-indexed operand.
    bool unprivileged = !P && W;
    writeLoadStoreMnemonic(L, B, unprivileged, Rt);
    writeImmediateOffsetAddress(P, U, W && !unprivileged, Rn, imm12);
}

void ARMInstructionSetDisassembler::armLoadStoreRegister(bool P, bool U, bool B, bool W, bool L,
                                                         uint32_t Rn, uint32_t Rt, uint32_t imm5,
                                                         uint32_t type, uint32_t Rm)
{
    bool unprivileged = !P && W;
    writeLoadStoreMnemonic(L, B, unprivileged, Rt);
    writeRegisterOffsetAddress(P, U, W && !unprivileged, Rn, imm5, type, Rm);
}

void ARMInstructionSetDisassembler::armLoadStoreMultiple(bool P, bool U, bool S, bool W, bool L,
                                                         uint32_t Rn, uint32_t registerList)
{
    // S must be clear, because push and pop have no place for the ^ that an S form ends with.
    bool pop = Rn == 13 && L && W && !P && U && !S;
    bool push = Rn == 13 && !L && W && P && !U && !S;
    if (push || pop) {
        writeMnemonic(push ? "push" : "pop", false);
        writeText(" {");
        writeRegisterList(registerList);
        writeChar('}');
        return;
    }
    char text[8];
    std::strcpy(text, L ? "ldm" : "stm");
    // P clear with U set is the default mode and adds no suffix unless S is set: ldm without S,
    // ldmia with it.
    if (P)
        std::strcat(text, U ? "ib" : "db");
    else if (!U)
        std::strcat(text, "da");
    else if (S)
        std::strcat(text, "ia");
    writeMnemonic(text, false);
    writeChar(' ');
    writeRegister(Rn);
    if (W)
        writeChar('!');
    writeText(", {");
    writeRegisterList(registerList);
    writeChar('}');
    if (S)
        writeChar('^');
}

void ARMInstructionSetDisassembler::armSwap(bool B, uint32_t Rn, uint32_t Rt, uint32_t Rt2)
{
    writeMnemonicRegisters(B ? "swpb" : "swp", {Rt, Rt2});
    writeText(", [");
    writeRegister(Rn);
    writeChar(']');
}

void ARMInstructionSetDisassembler::armLoadStoreExclusive(uint32_t op, uint32_t Rn,
                                                          uint32_t bits15to12, uint32_t bits3to0,
                                                          uint32_t bits9to8)
{
    op &= 7;
    bool load = op & 1;
    writeMnemonic(exclusiveMnemonics[op][bits9to8 & 3], false);
    writeChar(' ');
    // Column 0 stores return no status, so only the value register is written. The other stores
    // name the status register from bits 15..12 first, and op 2 adds the second half of the pair:
    // bits3to0 = 4 gives registers 4 and 5.
    if (!load && bits9to8 == 0)
        writeRegister(bits3to0);
    else if (!load && op == 2)
        writeRegisterOperands({bits15to12, bits3to0, bits3to0 + 1});
    else if (!load)
        writeRegisterOperands({bits15to12, bits3to0});
    else if (op == 3)
        writeRegisterOperands({bits15to12, bits15to12 + 1});
    else
        writeRegister(bits15to12);
    writeText(", [");
    writeRegister(Rn);
    writeChar(']');
}

void ARMInstructionSetDisassembler::armLoadStoreExtra(bool P, bool U, bool I, bool W, bool L,
                                                      uint32_t Rn, uint32_t Rt, uint32_t bits11to8,
                                                      uint32_t op2, uint32_t bits3to0)
{
    // Doubleword transfers are encoded with L clear, which is why ldrd sits in the stores table
    // beside strd. With them ruled out, the one unprivileged store left has op2 = 1, strht.
    bool dual = op2 != 1 && !L;
    bool unprivileged = !dual && !P && W;
    static const char *const loads[4] = {"???", "ldrh", "ldrsb", "ldrsh"};
    static const char *const stores[4] = {"???", "strh", "ldrd", "strd"};
    static const char *const unprivilegedLoads[4] = {"???", "ldrht", "ldrsbt", "ldrsht"};
    const char *mnemonic = unprivileged ? (L ? unprivilegedLoads[op2 & 3] : "strht")
                                        : (L ? loads : stores)[op2 & 3];
    if (unprivileged)
        W = false;
    writeMnemonic(mnemonic, false);
    writeChar(' ');
    writeRegister(Rt);
    if (dual) {
        writeText(", ");
        writeRegister(Rt + 1);
    }
    if (!I) {
        writeText(", [");
        writeRegister(Rn);
        writeText(P ? ", " : "], ");
        writeChar(U ? '+' : '-');
        writeRegister(bits3to0);
        if (P)
            writeChar(']');
        if (W)
            writeChar('!');
        return;
    }
    uint32_t offset = bits11to8 * 16 + bits3to0;
    // Minus zero takes the literal path with U clear, since writeIndexedImmediateAddress would
    // drop the sign. Plus zero goes on to that method and reads as the bare pc.
    if (Rn == 15 && P && (offset != 0 || !U)) {
        writeText(", ");
        writeSignedPcRelativeLiteral(U, offset, instructionAddress + 8, 4);
        if (W)
            writeChar('!');
        return;
    }
    writeText(", ");
    writeIndexedImmediateAddress(P, U, W, Rn, offset);
}

void ARMInstructionSetDisassembler::coprocessorLoadStore(uint32_t two, bool P, bool U, bool D,
                                                         bool W, bool L, uint32_t Rn, uint32_t CRd,
                                                         uint32_t coprocessor, uint32_t imm8)
{
    char text[8];
    std::strcpy(text, L ? "ldc" : "stc");
    if (two)
        std::strcat(text, "2");
    if (D)
        std::strcat(text, "l");
    writeMnemonic(text, false);
    writeText(" p");
    writeDecimal(coprocessor);
    writeText(", c");
    writeDecimal(CRd);
    // Minus zero gets a fixed spelling, because a computed address would equal that of plus zero;
    // plus zero itself uses the ordinary operand below.
    if (Rn == 15 && L && P && (imm8 != 0 || !U)) {
        writeText(", ");
        if (imm8 == 0) {
            writeText("[pc, #-0]");
            return;
        }
        // A32 adds 8 and Thumb adds 2, then the sum is aligned down to a word: in Thumb state
        // 0x1004 gives 0x1006 and so 0x1004. imm8 counts words, so 3 moves the target by 12 bytes.
        uint32_t base = (instructionAddress + 8 - (armState ? 0 : 6)) & ~3u;
        branchTarget = U ? base + imm8 * 4 : base - imm8 * 4;
        writeBranchTarget();
        return;
    }
    writeText(", [");
    writeRegister(Rn);
    if (P) {
        writeText(U ? ", #" : ", #-");
        writeImmediate(imm8 * 4);
        writeChar(']');
        if (W)
            writeChar('!');
    } else if (W) {
        writeText(U ? "], #" : "], #-");
        writeImmediate(imm8 * 4);
    } else {
        // With P and W both clear, imm8 is an option value, written unscaled in braces, not an
        // offset.
        writeText("], {");
        writeHex(imm8, 2, true);
        writeChar('}');
    }
}

void ARMInstructionSetDisassembler::armPreload(bool instructionPreload, bool registerForm, bool U,
                                               bool R, uint32_t Rn, uint32_t bits11to0)
{
    writeMnemonic(instructionPreload ? "pli" : R ? "pld" : "pldw", false);
    writeChar(' ');
    // A preload has no writeback, so P is passed as true and W as false. In the register form
    // 0x102 splits into amount 2, type 0 and Rm 2.
    if (registerForm)
        writeRegisterOffsetAddress(true, U, false, Rn, (bits11to0 >> 7) & 31, (bits11to0 >> 5) & 3,
                                   bits11to0 & 15);
    else
        writeImmediateOffsetAddress(true, U, false, Rn, bits11to0);
}
