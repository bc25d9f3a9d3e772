// Text of the MVE element-wise operations: the arithmetic on vectors and on a vector and a
// scalar, the complex forms, the widening and narrowing moves and shifts, the shifts by a
// scalar and the incrementing and decrementing duplicates.
#include "ARMBitFields.h"
#include "ARMInstructionSetDisassembler.h"
#include "MveEncodingPattern.h"

#include <cstring>

using namespace ARMBitFields;

namespace {

// How a row's suffix follows from the word.
enum Suffix {
    none,
    signedSize,      // .s and the size
    typedSize,       // .s or .u by U and the size
    integerSize,     // .i and the size
    unsignedSize,    // .u and the size
    bareSize,        // the size alone
    floatByU,        // .f32, or .f16 with U set
    floatSwapped,    // .f16, or .f32 with U set
    integer32,       // .i32
    polynomialLong,  // typed, or .p8/.p16 by U for size 3
    doublingLong,    // .s16, or .s32 with U set
    narrowMove,      // .i16 for size 0, else .i32
    saturatingNarrow,
    saturatingNarrowUnsigned,
    halfConversion,  // .f16.f32, or .f32.f16 with U set
};

// The operands that follow the mnemonic.
enum Operands {
    vectors3,         // Qd, Qn, Qm
    halfRotation,     // Qd, Qn, Qm and #90 or #270 by T
    quarterRotation,  // Qd, Qn, Qm and #0 to #270 by T and bit 0
    vectorsScalar,    // Qd, Qn, Rm
    vectorScalar,     // Qd, Rm
    vectors2,         // Qd, Qm
    narrowingShift,   // Qd, Qm, #shift
    wholeCarryShift,  // Qd, Rm, #1 to #32
    wrappingDuplicate,
    widening,         // VMOVL, or VSHLL by an immediate
    wideningBySize,   // VSHLL by the element size
};

struct VectorRow {
    MveEncodingPattern pattern;
    const char *name;
    Suffix suffix;
    Operands operands;
    // With U set the row wants bit 5 set.
    bool unsignedWantsBit5 = false;
    // The widening rows' name when they shift by more than nothing.
    const char *shiftedName = nullptr;
};

// clang-format off
constexpr VectorRow vectorRows[] = {
    // VMOVNB and VMOVNT win over VCMUL.
    {{"111111100x11ssxx", "...01110100x...1"}, "vmovnb", narrowMove, vectors2},
    {{"111111100x11ssxx", "...11110100x...1"}, "vmovnt", narrowMove, vectors2},
    // Three vectors.
    {{"111011100xssxxx0", "...01110x0xx...0"}, "vqdmladh", signedSize, vectors3},
    {{"111011100xssxxx0", "...11110x0xx...0"}, "vqdmladhx", signedSize, vectors3},
    {{"111011100xssxxx0", "...01110x0xx...1"}, "vqrdmladh", signedSize, vectors3},
    {{"111011100xssxxx0", "...11110x0xx...1"}, "vqrdmladhx", signedSize, vectors3},
    {{"111111100xssxxx0", "...01110x0xx...0"}, "vqdmlsdh", signedSize, vectors3},
    {{"111111100xssxxx0", "...11110x0xx...0"}, "vqdmlsdhx", signedSize, vectors3},
    {{"111111100xssxxx0", "...01110x0xx...1"}, "vqrdmlsdh", signedSize, vectors3},
    {{"111111100xssxxx0", "...11110x0xx...1"}, "vqrdmlsdhx", signedSize, vectors3},
    {{"111x11100xssxxx1", "...01110x0xx...1"}, "vmulh", typedSize, vectors3},
    {{"111x11100xssxxx1", "...11110x0xx...1"}, "vrmulh", typedSize, vectors3},
    {{"111x11100xxxxxx1", "...01110x0xx...0"}, "vmullb", polynomialLong, vectors3},
    {{"111x11100xxxxxx1", "...11110x0xx...0"}, "vmullt", polynomialLong, vectors3},
    {{"111x11100x11xxx0", "...01111x0xx...1"}, "vqdmullb", doublingLong, vectors3},
    {{"111x11100x11xxx0", "...11111x0xx...1"}, "vqdmullt", doublingLong, vectors3},
    {{"111x11100x11xxx0", "...01111x11x...x"}, "vqdmullb", doublingLong, vectorsScalar},
    {{"111x11100x11xxx0", "...11111x11x...x"}, "vqdmullt", doublingLong, vectorsScalar},
    {{"111011100x11xxx0", "...01111x0xx...0"}, "vadc", integer32, vectors3},
    {{"111011100x11xxx0", "...11111x0xx...0"}, "vadci", integer32, vectors3},
    {{"111111100x11xxx0", "...01111x0xx...0"}, "vsbc", integer32, vectors3},
    {{"111111100x11xxx0", "...11111x0xx...0"}, "vsbci", integer32, vectors3},
    {{"111111100x11xxx1", "...01111x0xx...1"}, "vpsel", none, vectors3},
    {{"111011100xssxxx0", "...x1111x0xx...0"}, "vhcadd", signedSize, halfRotation},
    {{"111111100xssxxx0", "...x1111x0xx...0"}, "vcadd", integerSize, halfRotation},
    {{"111x11100x11xxx0", "...x1110x0xx...x"}, "vcmul", floatSwapped, quarterRotation},
    // A vector and a scalar.
    {{"111x11100x11xxx0", "...01111x10x...x"}, "vadd", floatByU, vectorsScalar},
    {{"111011100xssxxx1", "...01111x10x...x"}, "vadd", integerSize, vectorsScalar},
    {{"111x11100x11xxx0", "...11111x10x...x"}, "vsub", floatByU, vectorsScalar},
    {{"111011100xssxxx1", "...11111x10x...x"}, "vsub", integerSize, vectorsScalar},
    {{"111x11100xssxxx0", "...01111x10x...x"}, "vhadd", typedSize, vectorsScalar},
    {{"111x11100xssxxx0", "...11111x10x...x"}, "vhsub", typedSize, vectorsScalar},
    {{"111x11100xssxxx0", "...01111x11x...x"}, "vqadd", typedSize, vectorsScalar},
    {{"111x11100xssxxx0", "...11111x11x...x"}, "vqsub", typedSize, vectorsScalar},
    {{"111x11100x11xxx1", "...01110x11x...x"}, "vmul", floatByU, vectorsScalar},
    {{"111011100xssxxx1", "...11110x11x...x"}, "vmul", integerSize, vectorsScalar},
    {{"111x11100xssxxx1", "...01110x10x...x"}, "vmla", typedSize, vectorsScalar},
    {{"111x11100xssxxx1", "...11110x10x...x"}, "vmlas", typedSize, vectorsScalar},
    {{"111x11100x11xxx1", "...01110x10x...x"}, "vfma", floatByU, vectorsScalar},
    {{"111x11100x11xxx1", "...11110x10x...x"}, "vfmas", floatByU, vectorsScalar},
    {{"111011100xssxxx1", "...01110x11x...x"}, "vqdmulh", signedSize, vectorsScalar},
    {{"111111100xssxxx1", "...01110x11x...x"}, "vqrdmulh", signedSize, vectorsScalar},
    {{"111x11100xssxxx0", "...01110x11x...x"}, "vqdmlah", signedSize, vectorsScalar},
    {{"111x11100xssxxx0", "...01110x10x...x"}, "vqrdmlah", signedSize, vectorsScalar},
    {{"111x11100xssxxx0", "...11110x11x...x"}, "vqdmlash", signedSize, vectorsScalar},
    {{"111x11100xssxxx0", "...11110x10x...x"}, "vqrdmlash", signedSize, vectorsScalar},
    {{"111111100xssxxx1", "...11110x11x...x"}, "vbrsr", bareSize, vectorsScalar},
    {{"111x11100x11ss01", "...11110011x...x"}, "vshl", typedSize, vectorScalar},
    {{"111x11100x11ss11", "...11110011x...x"}, "vrshl", typedSize, vectorScalar},
    {{"111x11100x11ss01", "...11110111x...x"}, "vqshl", typedSize, vectorScalar},
    {{"111x11100x11ss11", "...11110111x...x"}, "vqrshl", typedSize, vectorScalar},
    {{"111011100xssxxx1", "...01111x11x...x"}, "viwdup", unsignedSize, wrappingDuplicate},
    {{"111011100xssxxx1", "...11111x11x...x"}, "vdwdup", unsignedSize, wrappingDuplicate},
    // Two vectors: widening, narrowing and shifts by an immediate.
    {{"111x11101x1xxxxx", "...0111101xx...0"}, "vmovlb", typedSize, widening, false, "vshllb"},
    {{"111x11101x1xxxxx", "...1111101xx...0"}, "vmovlt", typedSize, widening, false, "vshllt"},
    {{"111x11100x11ss01", "...0111000xx...1"}, "vshllb", typedSize, wideningBySize},
    {{"111x11100x11ss01", "...1111000xx...1"}, "vshllt", typedSize, wideningBySize},
    {{"111x11100x11ss11", "...0111000xx...1"}, "vqmovnb", saturatingNarrow, vectors2},
    {{"111x11100x11ss11", "...1111000xx...1"}, "vqmovnt", saturatingNarrow, vectors2},
    {{"111011100x11ss01", "...0111010xx...1"}, "vqmovunb", saturatingNarrowUnsigned, vectors2},
    {{"111011100x11ss01", "...1111010xx...1"}, "vqmovunt", saturatingNarrowUnsigned, vectors2},
    {{"111011101x0xxxxx", "...0111111xx...1"}, "vshrnb", integerSize, narrowingShift},
    {{"111011101x0xxxxx", "...1111111xx...1"}, "vshrnt", integerSize, narrowingShift},
    {{"111111101x0xxxxx", "...0111111xx...1"}, "vrshrnb", integerSize, narrowingShift},
    {{"111111101x0xxxxx", "...1111111xx...1"}, "vrshrnt", integerSize, narrowingShift},
    {{"111x11101x0xxxxx", "...0111101xx...0"}, "vqshrnb", typedSize, narrowingShift},
    {{"111x11101x0xxxxx", "...1111101xx...0"}, "vqshrnt", typedSize, narrowingShift},
    {{"111x11101x0xxxxx", "...0111101xx...1"}, "vqrshrnb", typedSize, narrowingShift},
    {{"111x11101x0xxxxx", "...1111101xx...1"}, "vqrshrnt", typedSize, narrowingShift},
    {{"111011101x0xxxxx", "...0111111xx...0"}, "vqshrunb", signedSize, narrowingShift},
    {{"111011101x0xxxxx", "...1111111xx...0"}, "vqshrunt", signedSize, narrowingShift},
    {{"111111101x0xxxxx", "...0111111xx...0"}, "vqrshrunb", signedSize, narrowingShift},
    {{"111111101x0xxxxx", "...1111111xx...0"}, "vqrshrunt", signedSize, narrowingShift},
    {{"111011101x1xxxxx", "...x1111110x...x"}, "vshlc", none, wholeCarryShift},
    {{"111x11100x11ss11", "...0111010xx...1"}, "vmaxa", signedSize, vectors2, true},
    {{"111x11100x11ss11", "...1111010xx...1"}, "vmina", signedSize, vectors2, true},
    {{"111x11100x111111", "...0111010xx...1"}, "vmaxnma", floatByU, vectors2},
    {{"111x11100x111111", "...1111010xx...1"}, "vminnma", floatByU, vectors2},
    {{"111x11100x111111", "...0111000xx...1"}, "vcvtb", halfConversion, vectors2},
    {{"111x11100x111111", "...1111000xx...1"}, "vcvtt", halfConversion, vectors2},
};
// clang-format on

const char *const elementSizes[4] = {"8", "16", "32", "64"};

// The type letter of the suffixes that end in the element size; null for the others.
const char *typeLetter(Suffix suffix, bool U)
{
    switch (suffix) {
    case signedSize: return ".s";
    case typedSize:
    case polynomialLong: return U ? ".u" : ".s";
    case integerSize: return ".i";
    case unsignedSize: return ".u";
    case bareSize: return ".";
    default: return nullptr;
    }
}

// The whole suffix of the others, high being bits 19..18.
const char *fixedSuffix(Suffix suffix, bool U, uint32_t high)
{
    static const char *const saturatingTypes[4] = {".s16", ".s32", ".u16", ".u32"};
    switch (suffix) {
    case floatByU: return U ? ".f16" : ".f32";
    case floatSwapped: return U ? ".f32" : ".f16";
    case integer32: return ".i32";
    case doublingLong: return U ? ".s32" : ".s16";
    case narrowMove: return high ? ".i32" : ".i16";
    case saturatingNarrow: return saturatingTypes[2 * U + high];
    case saturatingNarrowUnsigned: return saturatingTypes[high];
    case halfConversion: return U ? ".f32.f16" : ".f16.f32";
    default: return "";
    }
}

// The row's own conditions beyond its pattern, and the sizes that have no element: such a word
// matches no row. A narrowing or widening shift has a valid range only where its size field
// names an element.
bool rowApplies(const VectorRow &row, uint32_t word)
{
    uint32_t high = bits(word, 19, 18);
    if (row.unsignedWantsBit5 && bit(word, 28) && !bit(word, 5))
        return false;
    // The signed move that widens no size is still read, as "??"; a shift of no size is not.
    if (row.operands == widening)
        return bits(word, 20, 19) != 0 || (!bit(word, 28) && bits(word, 18, 16) == 0);
    if (row.operands == narrowingShift)
        return bits(word, 20, 19) != 0;
    if (row.operands == wideningBySize)
        return high != 2;
    if (row.suffix == saturatingNarrow || row.suffix == saturatingNarrowUnsigned)
        return high < 2;
    return true;
}

} // namespace

void ARMInstructionSetDisassembler::writeMveThreeRegisterForm(
    const char *mnemonic, uint32_t qd, uint32_t qn, uint32_t m, bool mIsVector)
{
    writeMveTwoRegisterForm(mnemonic, qd, qn, true);
    writeText(", ");
    if (mIsVector)
        writeQuadRegister(m);
    else
        writeRegister(m);
}

void ARMInstructionSetDisassembler::writeMveTwoRegisterForm(
    const char *mnemonic, uint32_t qd, uint32_t m, bool mIsVector)
{
    writeMnemonic(mnemonic, false);
    writeChar(' ');
    writeQuadRegister(qd);
    writeText(", ");
    if (mIsVector)
        writeQuadRegister(m);
    else
        writeRegister(m);
}

bool ARMInstructionSetDisassembler::writeMveVectorOperation(uint32_t word)
{
    const VectorRow *row = nullptr;
    for (const VectorRow &r : vectorRows)
        if (r.pattern.matches(word) && rowApplies(r, word)) {
            row = &r;
            break;
        }
    if (!row)
        return false;
    bool U = bit(word, 28), T = bit(word, 12);
    uint32_t size = row->pattern.size(word), high = bits(word, 19, 18);
    uint32_t Qd = bit(word, 22) << 3 | bits(word, 15, 13), Qn = bit(word, 7) << 3 | bits(word, 19, 17),
             Qm = bit(word, 5) << 3 | bits(word, 3, 1), Rm = bits(word, 3, 0);
    // The widening forms: bits 20..16 hold the size and the shift, no shift is VMOVL.
    uint32_t shift = 0;
    bool byte = bits(word, 20, 19) == 1;
    if (row->operands == widening) {
        size = byte ? 0 : 1;
        shift = byte ? bits(word, 18, 16) : bits(word, 19, 16);
    } else if (row->operands == wideningBySize) {
        size = bit(word, 18);
        shift = size ? 16 : 8;
    } else if (row->operands == narrowingShift) {
        // Bit 20 set narrows 32-bit elements by 16 to 1, else 16-bit ones by 8 to 1.
        size = bit(word, 20) ? 2 : 1;
        shift = (bit(word, 20) ? 32 : 16) - bits(word, 20, 16);
    }

    char mnemonic[24] = {};
    auto append = [&mnemonic](const char *text) { std::strcat(mnemonic, text); };
    // Rm 15 has no odd register above it: that duplicate is VIDUP or VDDUP, without Rm.
    bool wrapping = row->operands == wrappingDuplicate && bits(word, 3, 1) != 7;
    const char *letter = typeLetter(row->suffix, U);
    if (row->operands == widening && bits(word, 20, 19) == 0) {
        append("??");
    } else {
        if (row->operands == wrappingDuplicate && !wrapping)
            append(T ? "vddup" : "vidup");
        else
            append(shift && row->shiftedName ? row->shiftedName : row->name);
        if (row->suffix == polynomialLong && size == 3) {
            append(U ? ".p16" : ".p8");
        } else if (letter) {
            append(letter);
            append(elementSizes[size]);
        } else {
            append(fixedSuffix(row->suffix, U, high));
        }
    }

    switch (row->operands) {
    case vectors3:
    case halfRotation:
    case quarterRotation:
        writeMveThreeRegisterForm(mnemonic, Qd, Qn, Qm, true);
        if (row->operands == halfRotation) {
            writeText(T ? ", #270" : ", #90");
        } else if (row->operands == quarterRotation) {
            static const char *const rotations[4] = {", #0", ", #90", ", #180", ", #270"};
            writeText(rotations[T << 1 | bit(word, 0)]);
        }
        return true;
    case vectorsScalar:
        writeMveThreeRegisterForm(mnemonic, Qd, Qn, Rm, false);
        return true;
    case vectorScalar:
        writeMveTwoRegisterForm(mnemonic, Qd, Rm, false);
        return true;
    case wholeCarryShift:
        writeMveTwoRegisterForm(mnemonic, Qd, Rm, false);
        writeText(", #");
        writeImmediate(bits(word, 20, 16) ? bits(word, 20, 16) : 32);
        return true;
    case wrappingDuplicate:
        writeMnemonic(mnemonic, false);
        writeChar(' ');
        writeQuadRegister(Qd);
        writeText(", ");
        writeRegister(bits(word, 19, 17) * 2);
        if (wrapping) {
            writeText(", ");
            writeRegister(bits(word, 3, 1) * 2 + 1);
        }
        writeText(", #");
        writeImmediate(1u << (bit(word, 7) << 1 | bit(word, 0)));
        return true;
    default:
        writeMveTwoRegisterForm(mnemonic, Qd, Qm, true);
        if (shift) {
            writeText(", #");
            writeImmediate(shift);
        }
        return true;
    }
}
