// Text of the 32-bit Thumb loads, stores and preloads: the instruction-form operations of
// ARMInstructionSetDisassembler for this class.
#include "ARMInstructionSetDisassembler.h"

namespace {

const char *loadStoreMnemonic(bool isSigned, uint32_t size, bool L)
{
    static const char *const table[4][4] = {{"ldrb", "strb", "ldrsb", "strsb"},
                                            {"ldrh", "strh", "ldrsh", "strsh"},
                                            {"ldr", "str", "???", "???"},
                                            {"???", "???", "???", "???"}};
    return table[size & 3][(isSigned ? 2 : 0) + (L ? 0 : 1)];
}

// The instruction preload takes precedence: it reads "pli" whatever the size. For data, a nonzero
// size means preload with intent to write.
const char *preloadMnemonic(bool instructionPreload, uint32_t size)
{
    return instructionPreload ? "pli" : size != 0 ? "pldw" : "pld";
}

// Acquire and release forms by op - 8.
const char *const acquireLoads[7] = {"ldab", "ldah", "lda", "???", "ldaexb", "ldaexh", "ldaex"};
const char *const releaseStores[7] = {"stlb", "stlh", "stl", "???", "stlexb", "stlexh", "stlex"};

} // namespace

void ARMInstructionSetDisassembler::writeThumb2LoadStoreMnemonic(bool isSigned, uint32_t size,
                                                                 bool L, bool unprivileged,
                                                                 bool wide)
{
    const char *mnemonic = loadStoreMnemonic(isSigned, size, L);
    // The stem is written raw and the "t" goes through writeMnemonic, so that anything it appends
    // comes after the complete name: "ldrb" and "t" make ldrbt. Passing the stem to writeMnemonic
    // would put such a suffix in the middle.
    if (unprivileged) {
        writeText(mnemonic);
        writeMnemonic("t", wide);
    } else {
        writeMnemonic(mnemonic, wide);
    }
}

// Writes the text up to the base register and leaves the bracket open. The caller has to close it,
// after the offset for the offset and pre-indexed forms, or before it for the post-indexed form.
void ARMInstructionSetDisassembler::writeThumb2LoadStoreBase(bool isSigned, uint32_t size, bool L,
                                                             bool unprivileged, bool wide,
                                                             uint32_t Rt, uint32_t Rn)
{
    writeThumb2LoadStoreMnemonic(isSigned, size, L, unprivileged, wide);
    writeChar(' ');
    writeRegister(Rt);
    writeText(", [");
    writeRegister(Rn);
}

void ARMInstructionSetDisassembler::thumb2LoadLiteral(bool isSigned, bool U, uint32_t size, bool L,
                                                      uint32_t Rt, uint32_t imm12)
{
    writeThumb2LoadStoreMnemonic(isSigned, size, L, false, isSigned || size == 2);
    writeChar(' ');
    writeRegister(Rt);
    writeText(", ");
    // Literal offsets count from the PC rounded down to a word, hence the mask. U gives the
    // direction, so the offset itself is passed unsigned.
    writeSignedPcRelativeLiteral(U, imm12, (instructionAddress + 2) & ~3u, 4);
}

void ARMInstructionSetDisassembler::thumb2LoadStoreImmediate12(bool isSigned, uint32_t size, bool L,
                                                               uint32_t Rn, uint32_t Rt,
                                                               uint32_t imm12)
{
    // The twelve-bit offset has no sign bit in this form; negative offsets go through
    // writeThumb2LoadStoreNegativeOffset.
    writeThumb2LoadStoreBase(isSigned, size, L, false, true, Rt, Rn);
    writeText(", ");
    writeHashImmediate(imm12);
    writeChar(']');
}

void ARMInstructionSetDisassembler::thumb2LoadStoreNegativeImmediate8(bool isSigned, uint32_t size,
                                                                      bool L, uint32_t Rn,
                                                                      uint32_t Rt, uint32_t imm8)
{
    // No 16-bit form takes a negative offset, so the text needs no width suffix.
    writeThumb2LoadStoreNegativeOffset(isSigned, size, L, Rn, Rt, imm8, false);
}

void ARMInstructionSetDisassembler::writeThumb2LoadStoreNegativeOffset(bool isSigned, uint32_t size, bool L,
                                                                       uint32_t Rn, uint32_t Rt, uint32_t imm8,
                                                                       bool wide)
{
    writeThumb2LoadStoreBase(isSigned, size, L, false, wide, Rt, Rn);
    // The minus sign is part of the fixed text, so an offset of 0 still appears as "#-0" and stays
    // distinct from the positive form.
    writeText(", #-");
    writeImmediate(imm8);
    writeChar(']');
}

void ARMInstructionSetDisassembler::thumb2LoadStoreUnprivileged(bool isSigned, uint32_t size,
                                                                bool L, uint32_t Rn, uint32_t Rt,
                                                                uint32_t imm8)
{
    // Marked not wide: the unprivileged accesses have no 16-bit encoding to be confused with.
    writeThumb2LoadStoreBase(isSigned, size, L, true, false, Rt, Rn);
    writeText(", ");
    writeHashImmediate(imm8);
    writeChar(']');
}

void ARMInstructionSetDisassembler::thumb2LoadStorePostIndexed(bool isSigned, uint32_t size, bool L,
                                                               uint32_t Rn, uint32_t Rt, bool U,
                                                               uint32_t imm8)
{
    // A word load from sp that then adds 4 is exactly a pop of one register. Each condition
    // matters: another size, base, direction or step leaves the stack pointer differently or is no
    // word load, and is written as an ordinary post-indexed load.
    if (!isSigned && size == 2 && L && U && Rn == 13 && imm8 == 4) {
        writeSingleRegisterPushPop("pop", true, Rt);
        return;
    }
    writeThumb2LoadStoreBase(isSigned, size, L, false, false, Rt, Rn);
    // Closing the bracket before the offset is what marks post-indexing: the access uses the
    // unchanged base, and the offset is added afterwards.
    writeText(U ? "], #" : "], #-");
    writeImmediate(imm8);
}

void ARMInstructionSetDisassembler::thumb2LoadStorePreIndexed(bool isSigned, uint32_t size, bool L,
                                                              uint32_t Rn, uint32_t Rt, bool U,
                                                              uint32_t imm8)
{
    // The mirror of the pop case: storing a word at sp - 4 with writeback is a push of one
    // register. It needs U clear and L clear where the pop needs both set.
    if (!isSigned && size == 2 && !L && !U && Rn == 13 && imm8 == 4) {
        writeSingleRegisterPushPop("push", true, Rt);
        return;
    }
    writeThumb2LoadStoreBase(isSigned, size, L, false, false, Rt, Rn);
    writeText(U ? ", #+" : ", #-");
    writeImmediate(imm8);
    writeText("]!");
}

// Writes the whole bracketed address, unlike writeThumb2LoadStoreBase, and serves the loads,
// stores and preloads alike. imm2 is a left shift of the index, so 2 gives "lsl #2", the index
// times 4; a shift of 0 is left out.
void ARMInstructionSetDisassembler::writeThumb2RegisterOffset(uint32_t Rn, uint32_t imm2,
                                                              uint32_t Rm)
{
    writeChar('[');
    writeRegisterOperands({Rn, Rm});
    if (imm2 != 0) {
        writeText(", lsl ");
        writeHashImmediate(imm2);
    }
    writeChar(']');
}

void ARMInstructionSetDisassembler::thumb2LoadStoreRegisterOffset(bool isSigned, uint32_t size,
                                                                  bool L, uint32_t Rn, uint32_t Rt,
                                                                  uint32_t imm2, uint32_t Rm)
{
    writeThumb2LoadStoreMnemonic(isSigned, size, L, false, true);
    writeChar(' ');
    writeRegister(Rt);
    writeText(", ");
    writeThumb2RegisterOffset(Rn, imm2, Rm);
}

// Here the address stays in the form of PC and offset instead of being resolved to a target as
// thumb2LoadLiteral does. There is no size argument, so pldw cannot arise.
void ARMInstructionSetDisassembler::thumb2PreloadLiteral(bool instructionPreload, bool U,
                                                         uint32_t imm12)
{
    writeMnemonic(instructionPreload ? "pli" : "pld", false);
    writeText(U ? " [pc, #" : " [pc, #-");
    writeImmediate(imm12);
    writeChar(']');
}

void ARMInstructionSetDisassembler::thumb2PreloadImmediate12(bool instructionPreload, uint32_t Rn,
                                                             uint32_t size, uint32_t imm12)
{
    writeMnemonic(preloadMnemonic(instructionPreload, size), false);
    writeText(" [");
    writeRegister(Rn);
    writeText(", #+");
    writeImmediate(imm12);
    writeChar(']');
}

void ARMInstructionSetDisassembler::thumb2PreloadNegativeImmediate8(bool instructionPreload,
                                                                    uint32_t Rn, uint32_t size,
                                                                    uint32_t imm8)
{
    writeMnemonic(preloadMnemonic(instructionPreload, size), false);
    writeText(" [");
    writeRegister(Rn);
    writeText(", #-");
    writeImmediate(imm8);
    writeChar(']');
}

void ARMInstructionSetDisassembler::thumb2PreloadRegister(bool instructionPreload, uint32_t Rn,
                                                          uint32_t size, uint32_t imm2, uint32_t Rm)
{
    writeMnemonic(preloadMnemonic(instructionPreload, size), false);
    writeChar(' ');
    writeThumb2RegisterOffset(Rn, imm2, Rm);
}

void ARMInstructionSetDisassembler::thumb2LoadStoreDual(bool P, bool U, bool W, bool L, uint32_t Rn,
                                                        uint32_t Rt, uint32_t Rt2, uint32_t imm8)
{
    // The field counts words: an imm8 of 3 is the byte offset 12.
    uint32_t offset = imm8 * 4;
    writeMnemonicRegisters(L ? "ldrd" : "strd", {Rt, Rt2});
    writeText(", ");
    // PC-relative pairs are shown as a literal. The exception is an offset of plus 0, which falls
    // through and prints the PC as an ordinary base; minus 0 still goes the literal way.
    if (Rn == 15 && (imm8 != 0 || !U)) {
        writeSignedPcRelativeLiteral(U, offset, (instructionAddress + 2) & ~3u, 4);
        return;
    }
    writeChar('[');
    writeRegister(Rn);
    // P decides between an offset inside the bracket and a post-indexed one after it. W is looked
    // at inside the P branch alone, since post-indexing writes the base back by nature and takes
    // no exclamation mark.
    writeText(P ? ", #" : "], #");
    if (!U)
        writeChar('-');
    writeImmediate(offset);
    if (P) {
        writeChar(']');
        if (W)
            writeChar('!');
    }
}

void ARMInstructionSetDisassembler::thumb2LoadStoreExclusive(bool L, uint32_t Rn, uint32_t Rt,
                                                             uint32_t Rd, uint32_t imm8)
{
    // A store exclusive reports success or failure in Rd, which is written ahead of the stored
    // register. The load has no such result, so Rd is ignored there.
    if (L)
        writeMnemonicRegisters("ldrex", {Rt});
    else
        writeMnemonicRegisters("strex", {Rd, Rt});
    writeText(", [");
    writeRegister(Rn);
    // The offset is held in words, as in thumb2LoadStoreDual, but a zero offset is dropped here:
    // imm8 2 gives "#8" and 0 gives a bare base.
    if (imm8 != 0) {
        writeText(", ");
        writeHashImmediate(imm8 * 4);
    }
    writeChar(']');
}

// Finishes an instruction whose address is a lone base register. It begins with the comma, so at
// least one operand must have been written before the call.
void ARMInstructionSetDisassembler::writeRegisterAddress(uint32_t Rn)
{
    writeText(", [");
    writeRegister(Rn);
    writeChar(']');
}

void ARMInstructionSetDisassembler::thumb2LoadStoreExclusiveOther(bool L, uint32_t Rn, uint32_t Rt,
                                                                  uint32_t hw2bits11to8,
                                                                  uint32_t op,
                                                                  uint32_t hw2bits3to0)
{
    // The low four bits have two roles: the index register for the table branches and the status
    // register for the exclusive stores. The other field is the second data register and matters
    // for the doubleword forms alone.
    uint32_t r11 = hw2bits11to8, r3 = hw2bits3to0;
    switch (op) {
    case 0:
    case 1:
        writeMnemonic(op == 0 ? "tbb" : "tbh", false);
        writeText(" [");
        writeRegisterOperands({Rn, r3});
        // The halfword table has entries of two bytes, so its index is doubled by the shift; byte
        // entries need none.
        writeText(op == 0 ? "]" : ", lsl #1]");
        return;
    case 4:
    case 5:
        if (L)
            writeMnemonicRegisters(op == 4 ? "ldrexb" : "ldrexh", {Rt});
        else
            writeMnemonicRegisters(op == 4 ? "strexb" : "strexh", {r3, Rt});
        writeRegisterAddress(Rn);
        return;
    case 7:
    case 15:
        if (L)
            writeMnemonicRegisters(op == 7 ? "ldrexd" : "ldaexd", {Rt, r11});
        else
            writeMnemonicRegisters(op == 7 ? "strexd" : "stlexd", {r3, Rt, r11});
        writeRegisterAddress(Rn);
        return;
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: {
        writeMnemonic((L ? acquireLoads : releaseStores)[op - 8], false);
        return;
    }
    default:
        return;
    }
}

void ARMInstructionSetDisassembler::thumb2LoadStoreMultiple(bool /*hw1bit8*/, bool hw1bit7, bool W,
                                                            bool L, uint32_t Rn, bool P, bool M,
                                                            uint32_t registerList)
{
    // The lr bit arrives separately and is merged as bit 14. The bit for register 15 has to wait,
    // because P means something else for clrm.
    uint32_t list = registerList | (M ? 0x4000 : 0);
    if (Rn == 15) {
        writeMnemonic("clrm", false);
        writeText(" {");
        writeRegisterList(list);
        // In clrm P stands for the flags, not for the PC. The comma is added just when registers
        // precede it: list 0x0003 with P gives "{r0, r1, apsr}", an empty list gives "{apsr}".
        if (P)
            writeText(list ? ", apsr" : "apsr");
        writeChar('}');
        return;
    }
    // From here on P is the PC bit, so registerList 0x0010 with P becomes 0x8010, r4 and pc.
    if (P)
        list |= 0x8000;
    if (Rn == 13 && W) {
        writeMnemonic(L ? "pop" : "push", true);
        writeText(" {");
        writeRegisterList(list);
        writeChar('}');
        return;
    }
    // Wide where a 16-bit form would encode the same registers and writeback, so that an
    // assembler keeps the 32-bit encoding.
    bool baseInList = list & (1u << (Rn & 15));
    // The 16-bit load writes the base back exactly when the base is not in its list, hence W !=
    // baseInList; the 16-bit store always writes back. Loading 0x06 from r0 with W is narrowable,
    // loading 0x03 from r0 with W is not. The other tests keep to increment-after and to r0 to r7.
    bool narrowable = hw1bit7 && Rn < 8 && list < 0x100 && (L ? W != baseInList : W);
    writeMnemonic(L ? (hw1bit7 ? "ldm" : "ldmdb") : (hw1bit7 ? "stm" : "stmdb"), narrowable);
    writeChar(' ');
    writeRegister(Rn);
    if (W)
        writeChar('!');
    writeText(", {");
    writeRegisterList(list);
    writeChar('}');
}

void ARMInstructionSetDisassembler::thumb2LoadAcquireStoreRelease(bool L, uint32_t op,
                                                                  uint32_t hw2bits3to0, uint32_t Rt,
                                                                  uint32_t Rn)
{
    const char *mnemonic = op >= 8 && op <= 14 ? (L ? acquireLoads : releaseStores)[op - 8] : "???";
    // From op 12 the stores are exclusive and return a status, which goes first. Op 13 with L
    // clear, status 2, Rt 3 and Rn 1 reads "stlexh r2, r3, [r1]". Plain release stores and all
    // loads name Rt alone.
    if (!L && op >= 12 && op <= 14)
        writeMnemonicRegisters(mnemonic, {hw2bits3to0, Rt});
    else
        writeMnemonicRegisters(mnemonic, {Rt});
    writeRegisterAddress(Rn);
}
