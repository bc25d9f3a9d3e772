// Text of the Advanced SIMD data processing with its data-type, operand and scalar writers:
// three registers of one length, modified immediates, shifts by immediate, and the forms of
// other lengths with the two-register operations.
#include "ARMBitFields.h"
#include "ARMInstructionSetDisassembler.h"

using namespace ARMBitFields;

// Writes a vector instruction in the order mnemonic, data type, registers, immediate.
// simdDataProcessing is the entry point: it sends words with bit 23 set to the writers for other
// lengths, modified immediates or shifts, and decodes the three-register forms itself. Register
// numbers are not passed along; writeSimdOperands takes them from the instruction word again, so a
// caller only chooses a layout. Encodings without a name are turned away before the mnemonic is
// written, so no half-finished text is left behind.
void ARMInstructionSetDisassembler::writeSimdDataType(uint32_t kind, uint32_t size)
{
    static const char *const kinds[6] = {".s", ".u", ".i", ".f", ".p", "."};
    static const char *const sizes[4] = {"8", "16", "32", "64"};
    writeText(kinds[kind < 6 ? kind : 5]);
    // Polynomial elements of size 2 are 64 bits wide, not 32, so this one pair bypasses the size
    // table.
    writeText(kind == 4 && size == 2 ? "64" : sizes[size & 3]);
}

void ARMInstructionSetDisassembler::writeSimdOperands(uint32_t bits23to0, uint32_t layout)
{
    uint32_t w = bits23to0;
    bool Q = bit(w, 6);
    // Each number is a separate high bit times 16 plus a four-bit field: bit 22 set with a field
    // of 3 gives d19.
    uint32_t d = bit(w, 22) * 16 + bits(w, 15, 12), n = bit(w, 7) * 16 + bits(w, 19, 16),
             m = bit(w, 5) * 16 + bits(w, 3, 0);
    // Per layout: the registers in order and each one's form (0 V(x), 1 q(x), 2 d(x)).
    static const struct {
        // Slots past this count are zero fillers and are not read.
        int count;
        char order[3];
        int forms[3];
    } layouts[9] = {{3, {'d', 'n', 'm'}, {0, 0, 0}}, {3, {'d', 'm', 'n'}, {0, 0, 0}},
        {3, {'d', 'n', 'm'}, {1, 2, 2}}, {3, {'d', 'n', 'm'}, {2, 1, 1}},
        {3, {'d', 'n', 'm'}, {1, 1, 2}}, {2, {'d', 'm', 0}, {0, 0, 0}}, {1, {'d', 0, 0}, {0, 0, 0}},
        {2, {'d', 'm', 0}, {1, 2, 0}}, {2, {'d', 'm', 0}, {2, 1, 0}}};
    if (layout > 8)
        return;
    writeChar(' ');
    for (int k = 0; k < layouts[layout].count; ++k) {
        if (k)
            writeText(", ");
        char which = layouts[layout].order[k];
        uint32_t number = which == 'd' ? d : which == 'n' ? n : m;
        // Numbers count d registers, and a q register covers two of them, so the q form halves: 18
        // becomes q9.
        int form = layouts[layout].forms[k];
        if (form == 0)
            writeVectorRegister(Q, number);
        else if (form == 1)
            writeQuadRegister(number >> 1);
        else
            writeDoubleRegister(number);
    }
}

void ARMInstructionSetDisassembler::writeSimdModifiedImmediate(bool U, uint32_t w)
{
    // imm8 is scattered over the word: U is its top bit, three bits come from 18 to 16 and four
    // from the bottom. U 1, then 2, then 5 give 0xA5.
    uint32_t cmode = bits(w, 11, 8), imm8 = U << 7 | bits(w, 18, 16) << 4 | bits(w, 3, 0);
    bool op = bit(w, 5);
    if (cmode == 15 && op)
        return writeInstructionWord();
    // Below 12, an odd cmode combines the immediate with the register instead of loading it; op
    // then turns vorr into vbic.
    bool orr = cmode < 12 && (cmode & 1);
    writeMnemonic(orr ? (op ? "vbic" : "vorr") : cmode < 14 && op ? "vmvn" : "vmov", false);
    writeText(cmode < 8 || cmode == 12 || cmode == 13 ? ".i32"
            : cmode < 12                              ? ".i16"
            : cmode == 14                             ? (op ? ".i64" : ".i8")
                                                      : ".f32");
    writeSimdOperands(w, 6);
    writeText(", #");
    if (cmode == 15) {
        writeFloatImmediate(imm8);
    } else if (cmode == 14 && op) {
        // The 64-bit byte mask: "ff" for each set bit of imm8, from bit 7 down.
        writeText("0x");
        // An imm8 of 0x81 becomes 0xff000000000000ff.
        for (int b = 7; b >= 0; --b)
            writeText(imm8 >> b & 1 ? "ff" : "00");
    } else if (cmode >= 12) {
        // For cmode 12 and 13 ones are shifted in below the byte: 0x12 becomes 0x12ff or 0x12ffff.
        // The remaining case, cmode 14 without op, writes the byte as it is.
        writeImmediate(cmode == 12 ? imm8 << 8 | 0xFF : cmode == 13 ? imm8 << 16 | 0xFFFF : imm8);
    } else {
        // cmode also places the byte in its element. Below 8 it selects one of four positions:
        // cmode 4 shifts by 16, so 0x12 becomes 0x120000. From 8 to 11 only shifts of 0 and 8
        // exist.
        writeImmediate(imm8 << (cmode < 8 ? 8 * (cmode >> 1) : 8 * ((cmode >> 1) & 1)));
    }
}

void ARMInstructionSetDisassembler::writeSimdShift(bool U, uint32_t w)
{
    uint32_t opc = bits(w, 11, 8), imm6 = bits(w, 21, 16);
    bool L = bit(w, 7), Q = bit(w, 6);
    // The element size from the highest set bit of imm6, 64 with L.
    uint32_t size = L ? 3 : bit(w, 21) ? 2 : bit(w, 20) ? 1 : 0;
    // imm6 holds size and amount together: twice the element width minus a right shift, or the
    // width plus a left shift. An imm6 of 29 means 16-bit elements, right by 3 or left by 13. The
    // left subtraction cannot wrap, because simdDataProcessing sends words with L and the top
    // three bits of imm6 clear to the modified immediates.
    uint32_t right = (L ? 64 : 16u << size) - imm6, left = L ? imm6 : imm6 - (8u << size);
    // Narrowing and lengthening have no 64-bit elements and the fixed-point conversions only
    // 32-bit ones: without a size there is no valid type or amount to write.
    if (opc == 11 || (L && opc >= 8 && opc <= 10) || (opc >= 12 && size != 2))
        return thumb2Undefined();
    if (opc == 4 && !U)
        return writeInstructionWord();
    if (opc >= 12) {
        static const char *const conversions[4][2] = {{".f16.s16", ".f16.u16"},
            {".s16.f16", ".u16.f16"}, {".f32.s32", ".f32.u32"}, {".s32.f32", ".u32.f32"}};
        writeMnemonic("vcvt", false);
        writeText(conversions[opc - 12][U]);
        writeSimdOperands(w, 5);
        writeText(", #");
        // The size check above leaves imm6 between 32 and 63, so the number of fraction bits is 1
        // to 32.
        return writeImmediate(64 - imm6);
    }
    static const char *const rightShifts[4] = {"vshr", "vsra", "vrshr", "vrsra"};
    // By opc 8 or 9, U and Q.
    static const char *const narrowing[2][2][2] = {{{"vshrn", "vrshrn"}, {"vqshrun", "vqrshrun"}},
        {{"vqshrn", "vqrshrn"}, {"vqshrn", "vqrshrn"}}};
    // Defaults for the plain right shifts: type by U, two registers of one length. The branches
    // below change only what differs.
    uint32_t kind = U ? 1 : 0, layout = 5, amount = right;
    const char *mnemonic = nullptr;
    if (opc < 4) {
        mnemonic = rightShifts[opc];
    } else if (opc == 4) {
        // An insert moves bits without interpreting them, so its type is a bare width such as
        // ".32".
        mnemonic = "vsri", kind = 5;
    } else if (opc == 5) {
        mnemonic = U ? "vsli" : "vshl", kind = U ? 5 : 2, amount = left;
    } else if (opc == 6) {
        // Takes signed elements and saturates to unsigned ones; the type names the source, hence
        // ".s" although U is set.
        mnemonic = "vqshlu", kind = 0, amount = left;
    } else if (opc == 7) {
        mnemonic = "vqshl", amount = left;
    } else if (opc < 10) {
        // imm6 describes the narrow result while the type names the source, one size wider: imm6
        // 13 gives vshrn.i16 with #3.
        mnemonic = narrowing[opc - 8][U][Q], layout = 8, size += 1;
        if (opc == 8)
            kind = U ? 0 : 2;
    } else {
        // Lengthening by 0 has its own name, vmovl, and returns below before an amount is written.
        mnemonic = left ? "vshll" : "vmovl", layout = 7, amount = left;
    }
    writeMnemonic(mnemonic, false);
    writeSimdDataType(kind, size);
    writeSimdOperands(w, layout);
    if (opc == 10 && !left)
        return;
    writeText(", #");
    writeImmediate(amount);
}

void ARMInstructionSetDisassembler::simdDataProcessing(bool U, uint32_t bits23to0)
{
    uint32_t w = bits23to0;
    if (bit(w, 23)) {
        if (!bit(w, 4))
            return writeSimdOtherLengths(U, w);
        // Without L and the top bits of imm6 there is no element size, which is what sets the
        // modified immediates apart from the shifts.
        if (bits(w, 21, 19) == 0 && !bit(w, 7))
            return writeSimdModifiedImmediate(U, w);
        return writeSimdShift(U, w);
    }
    uint32_t opc = bits(w, 11, 8), size = bits(w, 21, 20);
    bool B = bit(w, 4), high = bit(w, 21);
    // Continue the numbering of writeSimdDataType: su picks ".s" or ".u" by U, f picks a float
    // width by bit 20, and sha stands for a fixed ".32".
    enum { su = 6, f = 7, none = 8, sha = 9 };
    const char *mnemonic = nullptr;
    uint32_t kind = su, layout = 0;
    static const char *const pairs[8][2]
        = {{"vhadd", "vqadd"}, {"vrhadd", nullptr}, {"vhsub", "vqsub"}, {"vcgt", "vcge"},
            {"vshl", "vqshl"}, {"vrshl", "vqrshl"}, {"vmax", "vmin"}, {"vabd", "vaba"}};
    static const char *const logic[2][4]
        = {{"vand", "vbic", "vorr", "vorn"}, {"veor", "vbsl", "vbit", "vbif"}};
    switch (opc) {
    case 1:
        if (B) {
            mnemonic = logic[U][size], kind = none;
            // An OR of a register with itself is a plain copy, written as vmov with one source.
            if (!U && size == 2 && bits(w, 19, 16) == bits(w, 3, 0) && bit(w, 7) == bit(w, 5))
                mnemonic = "vmov", layout = 5;
            break;
        }
        mnemonic = pairs[1][0];
        break;
    case 0:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        mnemonic = pairs[opc][B];
        // Shifts by register take the value from m and the amount from n, so m is written first.
        layout = opc == 4 || opc == 5 ? 1 : 0;
        break;
    case 8:
        mnemonic = !B ? (U ? "vsub" : "vadd") : (U ? "vceq" : "vtst");
        kind = B && !U ? 5 : 2;
        break;
    case 9:
        mnemonic = B ? "vmul" : U ? "vmls" : "vmla";
        kind = B && U ? 4 : 2;
        break;
    case 10:
        mnemonic = B ? "vpmin" : "vpmax";
        break;
    case 11:
        mnemonic = !B ? (U ? "vqrdmulh" : "vqdmulh") : (U ? "vqrdmlah" : "vpadd");
        kind = B && !U ? 2 : 0;
        break;
    case 12:
        if (!B) {
            static const char *const hashes[2][4] = {{"sha1c", "sha1p", "sha1m", "sha1su0"},
                {"sha256h", "sha256h2", "sha256su1", nullptr}};
            mnemonic = hashes[U][size], kind = sha;
        } else {
            mnemonic = U ? "vqrdmlsh" : high ? "vfms" : "vfma";
            kind = U ? 0 : f;
        }
        break;
    case 13:
        mnemonic = !B ? (U ? (high ? "vabd" : "vpadd") : (high ? "vsub" : "vadd"))
                      : (U           ? "vmul"
                              : high ? "vmls"
                                     : "vmla");
        kind = f;
        break;
    case 14:
        mnemonic = !B ? (U ? (high ? "vcgt" : "vcge") : "vceq")
            : U       ? (high ? "vacgt" : "vacge")
                      : nullptr;
        kind = f;
        break;
    default:
        mnemonic = !B ? (U ? (high ? "vpmin" : "vpmax") : (high ? "vmin" : "vmax"))
                      : (U           ? (high ? "vminnm" : "vmaxnm")
                              : high ? "vrsqrts"
                                     : "vrecps");
        kind = f;
        break;
    }
    // The null entry in the hash table is reported as undefined; other unnamed combinations keep
    // their raw word.
    if (!mnemonic)
        return opc == 12 ? thumb2Undefined() : writeInstructionWord();
    writeMnemonic(mnemonic, false);
    if (kind == su)
        writeSimdDataType(U ? 1 : 0, size);
    else if (kind == f)
        writeSimdDataType(3, bit(w, 20) ? 1 : 2);
    else if (kind == sha)
        writeText(".32");
    else if (kind != none)
        writeSimdDataType(kind, size);
    writeSimdOperands(w, layout);
}
