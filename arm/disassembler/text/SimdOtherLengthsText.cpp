// Text of the Advanced SIMD forms with bit 23 set and bit 4 clear: long, wide and narrow
// three-register operations, multiplies by a scalar, VEXT, the table lookups, VDUP from a
// scalar and the two-register operations, with the cryptographic ones among them.
#include "ARMBitFields.h"
#include "ARMInstructionSetDisassembler.h"

using namespace ARMBitFields;

// Decodes the remaining vector space by narrowing it step by step. writeSimdOtherLengths first
// separates sizes 0 to 2, where bit 6 tells three-register forms from multiplies by a scalar, and
// then divides size 3 by U and the opcode into extract, table lookup, duplicate and two-register
// operations. Each test relies on the ones before it having returned, so their order matters.
// writeSimdByScalar and writeSimdTwoRegisters finish their own groups, and both read the register
// fields from the word again.
void ARMInstructionSetDisassembler::writeSimdByScalar(
    uint32_t w, const char *mnemonic, uint32_t kind, uint32_t size, bool longForm)
{
    uint32_t d = bit(w, 22) * 16 + bits(w, 15, 12), n = bit(w, 7) * 16 + bits(w, 19, 16),
             Vm = bits(w, 3, 0), M = bit(w, 5);
    writeMnemonic(mnemonic, false);
    writeSimdDataType(kind, size);
    writeChar(' ');
    // Long forms produce a q register from a d source whatever bit 6 says; the others take the
    // length of both registers from that bit.
    if (longForm) {
        writeQuadRegister(d >> 1);
        writeText(", ");
        writeDoubleRegister(n);
    } else {
        writeVectorRegister(bit(w, 6), d);
        writeText(", ");
        writeVectorRegister(bit(w, 6), n);
    }
    // With M set and Vm 11, 16-bit elements give d3[3] and 32-bit ones d11[1].
    writeText(", ");
    // Halfword scalars live in d0 to d7, their index takes M and the top bit of Vm.
    if (size == 1)
        writeScalar(Vm & 7, M * 2 + (Vm >> 3));
    else
        writeScalar(Vm, M);
}

void ARMInstructionSetDisassembler::writeSimdOtherLengths(bool U, uint32_t w)
{
    uint32_t opc = bits(w, 11, 8), size = bits(w, 21, 20);
    uint32_t signedness = U ? 1 : 0;
    // Size 3 is not an element size here but marks the other groups, which is why it is excluded
    // before bit 6 is looked at.
    if (size != 3 && !bit(w, 6)) {
        static const char *const names[16]
            = {"vaddl", "vaddw", "vsubl", "vsubw", nullptr, "vabal", nullptr, "vabdl", "vmlal",
                "vqdmlal", "vmlsl", "vqdmlsl", "vmull", "vqdmull", "vmull", nullptr};
        // Layout numbers of writeSimdOperands: 2 is long (q, d, d), 4 wide (q, q, d) and 3 narrow
        // (d, q, q).
        static const uint32_t layouts[16] = {2, 4, 2, 4, 3, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2};
        if (opc == 15)
            return writeInstructionWord();
        // The null names at 4 and 6 are filled in here, because U selects rounding for these two
        // rather than signedness.
        const char *mnemonic = opc == 4 ? (U ? "vraddhn" : "vaddhn")
            : opc == 6                  ? (U ? "vrsubhn" : "vsubhn")
                                        : names[opc];
        writeMnemonic(mnemonic, false);
        // These return the high half of each result, and the type names the wider source: size 0
        // is written as ".i16". In the other branch, opc 14 is the polynomial multiply.
        if (opc == 4 || opc == 6)
            writeSimdDataType(2, size + 1);
        else
            writeSimdDataType(opc == 14 ? 4 : signedness, size);
        return writeSimdOperands(w, layouts[opc]);
    }
    if (size != 3) {
        // By scalar: bit 6 is always set, U tells Q for the forms of one length.
        static const struct {
            const char *mnemonic;
            uint32_t kind; // 0 to 5 as the data types, 6 signed or unsigned, 7 signed only
            // Also decides what U means: signedness for the long forms, register length for the
            // others.
            bool longForm;
        } scalars[16] = {{"vmla", 2, false}, {"vmla", 3, false}, {"vmlal", 6, true},
            {"vqdmlal", 7, true}, {"vmls", 2, false}, {"vmls", 3, false}, {"vmlsl", 6, true},
            {"vqdmlsl", 7, true}, {"vmul", 2, false}, {"vmul", 3, false}, {"vmull", 6, true},
            {"vqdmull", 7, true}, {"vqdmulh", 0, false}, {"vqrdmulh", 0, false},
            {"vqrdmlah", 0, false}, {"vqrdmlsh", 0, false}};
        const auto &form = scalars[opc];
        // The saturating doubling long multiplies exist only for signed elements, so U set leaves
        // no instruction.
        if (form.kind == 7 && U)
            return thumb2Undefined();
        uint32_t kind = form.kind == 6 ? signedness : form.kind == 7 ? 0 : form.kind;
        // writeSimdByScalar reads the length from bit 6, so for forms of one length that bit is
        // replaced by U before the word is passed on.
        return writeSimdByScalar(
            form.longForm ? w : (w & ~0x40u) | uint32_t(U) << 6, form.mnemonic, kind, size,
            form.longForm);
    }
    // For the extract, opc is not an operation but the byte position at which the result starts.
    if (!U) {
        writeMnemonic("vext", false);
        writeText(".8");
        writeSimdOperands(w, 0);
        writeText(", #");
        return writeImmediate(opc);
    }
    // Matches opc 8 to 11, whose low two bits are the table length minus one: n 4 with opc 10
    // lists d4 to d6.
    if (opc >> 2 == 2) {
        uint32_t n = bit(w, 7) * 16 + bits(w, 19, 16), last = n + (opc & 3);
        writeMnemonic(bit(w, 6) ? "vtbx" : "vtbl", false);
        writeText(".8 ");
        writeDoubleRegister(bit(w, 22) * 16 + bits(w, 15, 12));
        // A table running past d31 would name registers that do not exist.
        if (last > 31) {
            writeText(", {invalid register list}, ");
        } else {
            writeText(", {");
            for (uint32_t k = n; k <= last; ++k) {
                if (k > n)
                    writeText(", ");
                writeDoubleRegister(k);
            }
            writeText("}, ");
        }
        return writeDoubleRegister(bit(w, 5) * 16 + bits(w, 3, 0));
    }
    if (opc == 12) {
        uint32_t imm4 = bits(w, 19, 16);
        // The lowest set bit of imm4 gives the element size; the bits above it the index.
        uint32_t scale = imm4 & 1 ? 0 : imm4 & 2 ? 1 : imm4 & 4 ? 2 : 3;
        // An imm4 of 0 or 8 has none of the three size bits set and so names no element. As a
        // valid case, imm4 6 gives scale 1 and index 1, a 16-bit element.
        if (scale == 3)
            return writeInstructionWord();
        writeMnemonic("vdup", false);
        writeSimdDataType(5, scale);
        writeChar(' ');
        writeVectorRegister(bit(w, 6), bit(w, 22) * 16 + bits(w, 15, 12));
        writeText(", ");
        return writeScalar(bit(w, 5) * 16 + bits(w, 3, 0), imm4 >> (scale + 1));
    }
    // Reached only with size 3 and U set; opc 13 to 15 remain and keep their raw word.
    if (opc < 8)
        return writeSimdTwoRegisters(w);
    writeInstructionWord();
}

// opc1 selects a group and opc2 a row in it. Each group fills in the mnemonic, type kind and
// layout, and the common end writes them. A group that leaves the mnemonic null gets the raw word.
void ARMInstructionSetDisassembler::writeSimdTwoRegisters(uint32_t w)
{
    uint32_t sz = bits(w, 19, 18), opc1 = bits(w, 17, 16), opc2 = bits(w, 10, 7);
    bool Q = bit(w, 6);
    // Type kinds past the data types: 6 none, 7 ".32", 8 ".f16" or ".f32" by sz bit 1,
    // 9 the conversion text; narrowing forms take sz + 1.
    enum { digits = 5, none = 6, word = 7, rounding = 8, conversion = 9 };
    const char *mnemonic = nullptr, *types = nullptr;
    uint32_t kind = none, size = sz, layout = 5;
    bool zero = false, narrow = false, crypto = false;
    switch (opc1) {
    case 0: {
        static const char *const names[16] = {"vrev64", "vrev32", "vrev16", nullptr, "vpaddl",
            "vpaddl", "aese", "aesmc", "vcls", "vclz", "vcnt", "vmvn", "vpadal", "vpadal", "vqabs",
            "vqneg"};
        static const uint32_t kinds[16]
            = {digits, digits, digits, none, 0, 1, digits, digits, 0, 0, digits, none, 0, 1, 0, 0};
        // The AES rows have no length to choose, so Q selects the operation instead: aese or aesd,
        // aesmc or aesimc.
        mnemonic = opc2 == 6 && Q ? "aesd" : opc2 == 7 && Q ? "aesimc" : names[opc2];
        kind = kinds[opc2], crypto = opc2 == 6 || opc2 == 7;
        break;
    }
    case 1: {
        static const char *const names[8]
            = {"vcgt", "vcge", "vceq", "vcle", "vclt", "sha1h", "vabs", "vneg"};
        static const uint32_t kinds[8] = {0, 0, 2, 0, 0, digits, 0, 0};
        // The upper half of opc2 repeats the same eight rows for floating-point elements.
        bool isFloat = opc2 >= 8;
        uint32_t row = opc2 & 7;
        // sha1h exists only in the integer half and with Q set; leaving the switch here keeps the
        // mnemonic null.
        if (row == 5 && (isFloat || !Q))
            break;
        mnemonic = names[row], kind = isFloat ? 3 : kinds[row];
        // The first five rows compare with zero, an operand that must be written although no field
        // holds it.
        zero = row < 5, crypto = row == 5;
        break;
    }
    case 2: {
        static const char *const names[16]
            = {"vswp", "vtrn", "vuzp", "vzip", "vmovn", "vqmovn", "vshll", "sha1su1", "vrintn",
                "vrintx", "vrinta", "vrintz", "vcvt", "vrintm", "vcvt", "vrintp"};
        static const uint32_t kinds[16] = {none, digits, digits, digits, 2, 0, 2, word, rounding,
            rounding, rounding, rounding, conversion, rounding, conversion, rounding};
        mnemonic = names[opc2], kind = kinds[opc2];
        // Both lengthen a d register into a q register, so a set Q has no meaning for them.
        if ((opc2 == 6 || opc2 == 14) && Q)
            return thumb2Undefined();
        if (opc2 == 4 || opc2 == 5) {
            narrow = true, layout = 8;
            // With Q the row moves on to the next variant: vmovn becomes vqmovun with a signed
            // source, and vqmovn changes from signed to unsigned.
            if (Q)
                mnemonic = opc2 == 4 ? "vqmovun" : "vqmovn", kind = opc2 == 4 ? 0 : 1;
        } else if (opc2 == 6) {
            layout = 7;
        } else if (opc2 == 7) {
            mnemonic = Q ? "sha256su0" : "sha1su1", crypto = true;
        } else if (opc2 == 12) {
            types = Q ? ".bf16.f32" : ".f16.f32", layout = 8;
        } else if (opc2 == 14) {
            types = ".f32.f16", layout = 7;
        }
        // No elements are wider than 64 bits, so neither narrowing nor lengthening has sz 3.
        if ((narrow || opc2 == 6) && sz == 3)
            return thumb2Undefined();
        break;
    }
    default:
        if (opc2 < 8) {
            static const char *const names[4] = {"vcvta", "vcvtn", "vcvtp", "vcvtm"};
            static const char *const types16[2] = {".s16.f16", ".u16.f16"};
            static const char *const types32[2] = {".s32.f32", ".u32.f32"};
            // Only half and single precision convert here, as sz 1 and 2.
            if (sz != 1 && sz != 2)
                return thumb2Undefined();
            mnemonic = names[opc2 >> 1], kind = conversion;
            // The low bit of opc2 selects an unsigned result; the two bits above it have already
            // chosen the rounding mode.
            types = (sz == 1 ? types16 : types32)[opc2 & 1];
        } else if (opc2 < 12) {
            mnemonic = opc2 & 1 ? "vrsqrte" : "vrecpe", kind = 3;
            size = sz == 1 ? 1 : 2;
            if (opc2 < 10 && sz != 1)
                kind = 1;
        } else {
            static const char *const types16[4] = {".f16.s16", ".f16.u16", ".s16.f16", ".u16.f16"};
            static const char *const types32[4] = {".f32.s32", ".f32.u32", ".s32.f32", ".u32.f32"};
            mnemonic = "vcvt", kind = conversion;
            types = sz == 1 ? types16[opc2 - 12] : sz == 2 ? types32[opc2 - 12] : nullptr;
        }
        break;
    }
    // Tested before any output, so an unnamed row leaves no partial text ahead of the raw word.
    if (!mnemonic)
        return writeInstructionWord();
    writeMnemonic(mnemonic, false);
    if (kind == word)
        writeText(".32");
    else if (kind == rounding)
        writeText(sz & 2 ? ".f32" : ".f16");
    else if (kind == conversion && types)
        writeText(types);
    else if (kind < none)
        writeSimdDataType(kind, narrow ? size + 1 : size);
    // The cryptographic operations always work on q registers.
    writeSimdOperands(crypto ? w | 0x40u : w, layout);
    if (zero)
        writeText(", #0");
    else if (opc1 == 2 && opc2 == 6) {
        // This vshll always shifts by the full element width, which the shift-by-immediate
        // encoding cannot express: sz 1 gives #16.
        writeText(", #");
        writeImmediate(8u << sz);
    }
}
