// Text of the MVE vector data processing: the instruction-form operation of
// ARMInstructionSetDisassembler for this class, with the reductions and the predication forms
// (VPT, VCMP, VPST, VPNOT); the element-wise forms have their own file.
#include "ARMBitFields.h"
#include "ARMInstructionSetDisassembler.h"
#include "MveEncodingPattern.h"

#include <cstring>

using namespace ARMBitFields;

namespace {

// One row of the reductions: its encoding and which of them it is.
struct ReductionRow {
    MveEncodingPattern pattern;
    int kind;
};

enum ReductionKind {
    addAcross,
    addLongAcross,
    minMaxAcross,
    absoluteAcross,
    absoluteDifference,
    dualMultiply,
    dualMultiplyLong,
    roundingMultiplyLong
};

const ReductionRow reductionRows[] = {
    {{"111x11101111ss01", "...x111100xx...0"}, addAcross},
    {{"111x11101xxxxx01", "...x111100xx...0"}, addLongAcross},
    // Size 3 is the floating-point form of these.
    {{"111x11101110xx10", "...x1111x0xx...0"}, minMaxAcross},
    {{"111x11101110xx00", "...x1111x0xx...0"}, absoluteAcross},
    {{"111x11101xxxxxx0", "...x1111x0xx...1"}, absoluteDifference},
    {{"111x11101111xxxx", "...x111xx0xx...x"}, dualMultiply},
    {{"111x11101xxxxxxx", "...x1110x0xx...x"}, dualMultiplyLong},
    {{"111x11101xxxxxx0", "...x1111x0xx...0"}, roundingMultiplyLong},
};

} // namespace

bool ARMInstructionSetDisassembler::writeMveReduction(uint32_t word)
{
    const ReductionRow *row = nullptr;
    bool U = bit(word, 28), A = bit(word, 5), X = bit(word, 12);
    uint32_t high = bits(word, 22, 20);
    for (const ReductionRow &r : reductionRows) {
        if (!r.pattern.matches(word))
            continue;
        // The rows' own conditions: the long forms leave bits 22..20 = 111 to the others.
        if ((r.kind == addLongAcross || r.kind == dualMultiplyLong) && high == 7)
            continue;
        if (r.kind == dualMultiply && (bit(word, 8) ? bit(word, 16) : false))
            continue;
        // The subtracting forms mark 8-bit elements with U and have no unsigned form.
        if (r.kind == dualMultiply && bit(word, 0) && (bit(word, 8) || (U && bit(word, 16))))
            continue;
        if (r.kind == roundingMultiplyLong && (bit(word, 16) || bits(word, 22, 21) == 3))
            continue;
        // The unsigned subtracting long form is VRMLSLDAVH, which has bit 16 clear.
        if (r.kind == dualMultiplyLong && U && bit(word, 0) && bit(word, 16))
            continue;
        if (r.kind == absoluteDifference && bits(word, 21, 20) == 3 && (U || !bit(word, 22)))
            continue;
        row = &r;
        break;
    }
    if (!row)
        return false;
    static const char *const sizes[3] = {"8", "16", "32"};
    char mnemonic[20] = {};
    auto append = [&mnemonic](const char *text) { std::strcat(mnemonic, text); };
    uint32_t size = bits(word, 19, 18), Qm = bit(word, 5) << 3 | bits(word, 3, 1);
    uint32_t Qn = bits(word, 19, 17), Rda = bits(word, 15, 12), RdaLo = bits(word, 15, 13) * 2;
    int registers = 1, vectors = 1;
    switch (row->kind) {
    case addAcross:
    case addLongAcross:
        append(row->kind == addAcross ? "vaddv" : "vaddlv");
        append(A ? "a" : "");
        append(U ? ".u" : ".s");
        append(row->kind == addAcross ? sizes[size] : "32");
        Qm = bits(word, 3, 1);
        registers = row->kind == addAcross ? 1 : 2;
        break;
    case minMaxAcross:
    case absoluteAcross: {
        bool absolute = row->kind == absoluteAcross;
        append(bit(word, 7) ? "vmin" : "vmax");
        append(size == 3 ? "nm" : "");
        append(absolute ? "av" : "v");
        if (size == 3)
            append(U ? ".f16" : ".f32");
        else
            append(absolute || !U ? ".s" : ".u");
        append(size == 3 ? "" : sizes[size]);
        break;
    }
    case absoluteDifference: {
        static const char *const types[6] = {".s8", ".s16", ".s32", ".u8", ".u16", ".u32"};
        uint32_t position = bits(word, 21, 20) == 3 ? 3 : 3 * U + bits(word, 21, 20);
        append("vabav");
        append(types[position]);
        Qn = bit(word, 7) << 3 | Qn;
        vectors = 2;
        break;
    }
    default: {
        bool subtract = bit(word, 0), longForm = row->kind != dualMultiply;
        bool rounding = row->kind == roundingMultiplyLong || (longForm && subtract && U);
        if (rounding && row->kind == roundingMultiplyLong && !A)
            X = false;
        append(rounding    ? (subtract ? "vrmlsldavh" : "vrmlaldavh")
                : subtract ? (longForm ? "vmlsldav" : "vmlsdav")
                           : (longForm ? "vmlaldav" : "vmladav"));
        append(A ? "a" : "");
        append(X ? "x" : "");
        append(rounding ? (U && !subtract ? ".u32" : ".s32") : subtract ? ".s" : U ? ".u" : ".s");
        if (!rounding)
            append(!longForm && (bit(word, 8) || (subtract && U)) ? "8" : bit(word, 16) ? "32" : "16");
        // Bit 5 is the accumulate bit; only the rounding forms read bit 7 as N.
        if (rounding)
            Qn = bit(word, 7) << 3 | Qn;
        Qm = bits(word, 3, 1);
        Rda = RdaLo;
        registers = longForm ? 2 : 1;
        vectors = 2;
        break;
    }
    }
    writeMnemonic(mnemonic, false);
    writeChar(' ');
    writeRegister(Rda);
    if (registers == 2) {
        writeText(", ");
        writeRegister(row->kind == addLongAcross ? bits(word, 22, 19) : high * 2 + 1);
    }
    if (vectors == 2) {
        writeText(", ");
        writeQuadRegister(Qn);
    }
    writeText(", ");
    writeQuadRegister(Qm);
    return true;
}

bool ARMInstructionSetDisassembler::writeMvePredication(uint32_t word)
{
    if (bits(word, 31, 29) != 7 || bits(word, 27, 23) != 0x1C || !bit(word, 16)
        || bits(word, 11, 8) != 15)
        return false;
    bool U = bit(word, 28), scalar = bit(word, 6);
    uint32_t size = bits(word, 21, 20), Rm = bits(word, 3, 0);
    bool floating = size == 3;
    if (!floating && !U)
        return false;
    uint32_t mask = bit(word, 22) << 3 | bits(word, 15, 13);
    if (floating && scalar && Rm == 13) {
        if (!U)
            thumb2Undefined();
        else if (mask == 0)
            writeMnemonic("vpnot", false);
        else if (bit(word, 12))
            thumb2Undefined();
        else
            writeVptMnemonic("vpst", mask);
        return true;
    }
    if (!scalar && bit(word, 6))
        return false;
    uint32_t code = bit(word, 12) << 2 | bit(word, 7) << 1 | bit(word, scalar ? 5 : 0);
    static const char *const conditions[8] = {"eq", "cs", "ne", "hi", "ge", "gt", "lt", "le"};
    bool unsigned_ = code == 1 || code == 3;
    if (floating && unsigned_ && !scalar)
        return false;
    static const char *const sizes[3] = {"8", "16", "32"};
    const char *type = floating  ? (U ? ".f16" : ".f32")
        : code == 0 || code == 2 ? ".i"
        : unsigned_              ? ".u"
                                 : ".s";
    // VCMP takes an IT condition after its type (vcmp.i8ne), so the type is part of its
    // mnemonic; VPT never takes one.
    char mnemonic[12] = "vcmp";
    std::strcat(mnemonic, type);
    if (!floating)
        std::strcat(mnemonic, sizes[size]);
    if (mask) {
        writeVptMnemonic("vpt", mask);
        writeText(mnemonic + 4);
    } else {
        writeMnemonic(mnemonic, false);
    }
    writeChar(' ');
    writeText(floating && unsigned_ ? "??" : conditions[code]);
    writeText(", ");
    writeQuadRegister(bits(word, 19, 17));
    writeText(", ");
    if (!scalar)
        writeQuadRegister(bit(word, 5) << 3 | bits(word, 3, 1));
    else if (Rm == 15)
        writeText("zr");
    else
        writeRegister(Rm);
    return true;
}

void ARMInstructionSetDisassembler::mveDataProcessing(uint32_t word)
{
    if (!writeMvePredication(word) && !writeMveReduction(word) && !writeMveVectorOperation(word))
        thumb2Undefined();
}
