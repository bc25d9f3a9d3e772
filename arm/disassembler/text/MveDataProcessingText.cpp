// Text of the MVE vector data processing: the instruction-form operation of
// ARMInstructionSetDisassembler for this class, with the reductions and the predication forms
// (VPT, VCMP, VPST, VPNOT); the element-wise forms have their own file.
#include "ARMBitFields.h"
#include "ARMInstructionSetDisassembler.h"
#include "MveEncodingPattern.h"

#include <cstring>

using namespace ARMBitFields;

namespace {

// How a reduction's suffix follows from the word.
enum ReductionSuffix {
    typedSize,       // .s or .u by U, the size by bits 19..18
    signedSize,      // .s, the size by bits 19..18
    typed32,         // .s32 or .u32 by U
    signed32,        // .s32
    floatByU,        // .f32, or .f16 with U set
    absoluteList,    // s8 s16 s32 u8 u16 u32 at 3 * U + the size
    dualTypedSize,   // .s or .u by U; 8 with bit 8 set, else 16 or 32 by bit 16
    typedBit16,      // .s or .u by U, 16 or 32 by bit 16
    signedBit16,     // .s, 16 or 32 by bit 16
    subtractSize,    // .s8 with U set, else .s16 or .s32 by bit 16
};

// The core registers and vectors that follow the mnemonic.
enum ReductionOperands {
    registerVector,             // Rda, Qm
    registerPairVector,         // RdaLo, RdaHi, Qm
    registerVectors,            // Rda, Qn, Qm
    registerPairVectors,        // RdaLo, RdaHi, Qn, Qm
};

// Which fields the operands come from.
enum ReductionFields {
    addFields,       // Rda or RdaLo bits 15..12, RdaHi bits 22..19, Qm bits 3..1
    vectorFields,    // Rda bits 15..12, Qn N:bits 19..17, Qm M:bits 3..1
    dualFields,      // RdaLo bits 15..13 * 2, RdaHi bits 22..20 * 2 + 1, Qn bits 19..17, Qm bits 3..1
    roundingFields,  // as the dual ones, with Qn N:bits 19..17
};

struct ReductionRow {
    MveEncodingPattern pattern;
    const char *name;
    ReductionSuffix suffix;
    ReductionOperands operands;
    ReductionFields fields;
    // Bits 22..20 = 111 belong to the one-register rows.
    bool notHigh7 = false;
};

// clang-format off
constexpr ReductionRow reductionRows[] = {
    {{"111x11101111ss01", "...x1111000x...0"}, "vaddv", typedSize, registerVector, addFields},
    {{"111x11101111ss01", "...x1111001x...0"}, "vaddva", typedSize, registerVector, addFields},
    {{"111x11101hhhxx01", "...x1111000x...0"}, "vaddlv", typed32, registerPairVector, addFields, true},
    {{"111x11101hhhxx01", "...x1111001x...0"}, "vaddlva", typed32, registerPairVector, addFields, true},
    {{"111x11101110ss10", "...x111100xx...0"}, "vmaxv", typedSize, registerVector, vectorFields},
    {{"111x11101110ss10", "...x111110xx...0"}, "vminv", typedSize, registerVector, vectorFields},
    {{"111x11101110ss00", "...x111100xx...0"}, "vmaxav", signedSize, registerVector, vectorFields},
    {{"111x11101110ss00", "...x111110xx...0"}, "vminav", signedSize, registerVector, vectorFields},
    {{"111x111011101110", "...x111100xx...0"}, "vmaxnmv", floatByU, registerVector, vectorFields},
    {{"111x111011101110", "...x111110xx...0"}, "vminnmv", floatByU, registerVector, vectorFields},
    {{"111x111011101100", "...x111100xx...0"}, "vmaxnmav", floatByU, registerVector, vectorFields},
    {{"111x111011101100", "...x111110xx...0"}, "vminnmav", floatByU, registerVector, vectorFields},
    {{"111x11101xssxxx0", "...x1111x0xx...1"}, "vabav", absoluteList, registerVectors, vectorFields},
    {{"111011101111xxx0", "...x1111x0xx...1"}, "vabav", absoluteList, registerVectors, vectorFields},
    {{"111x11101111xxx0", "...01111x00x...0"}, "vmladav", dualTypedSize, registerVectors, dualFields},
    {{"111x11101111xxxx", "...01110x00x...0"}, "vmladav", dualTypedSize, registerVectors, dualFields},
    {{"111x11101111xxx0", "...01111x01x...0"}, "vmladava", dualTypedSize, registerVectors, dualFields},
    {{"111x11101111xxxx", "...01110x01x...0"}, "vmladava", dualTypedSize, registerVectors, dualFields},
    {{"111x11101111xxx0", "...11111x00x...0"}, "vmladavx", dualTypedSize, registerVectors, dualFields},
    {{"111x11101111xxxx", "...11110x00x...0"}, "vmladavx", dualTypedSize, registerVectors, dualFields},
    {{"111x11101111xxx0", "...11111x01x...0"}, "vmladavax", dualTypedSize, registerVectors, dualFields},
    {{"111x11101111xxxx", "...11110x01x...0"}, "vmladavax", dualTypedSize, registerVectors, dualFields},
    // The 8-bit VMLSDAV forms set U with bit 16 clear.
    {{"111x11101111xxxx", "...01110x00x...1"}, "vmlsdav", subtractSize, registerVectors, dualFields},
    {{"111x11101111xxxx", "...01110x01x...1"}, "vmlsdava", subtractSize, registerVectors, dualFields},
    {{"111x11101111xxxx", "...11110x00x...1"}, "vmlsdavx", subtractSize, registerVectors, dualFields},
    {{"111x11101111xxxx", "...11110x01x...1"}, "vmlsdavax", subtractSize, registerVectors, dualFields},
    {{"111x11101hhhxxxx", "...01110x00x...0"}, "vmlaldav", typedBit16, registerPairVectors, dualFields, true},
    {{"111x11101hhhxxxx", "...01110x01x...0"}, "vmlaldava", typedBit16, registerPairVectors, dualFields, true},
    {{"111x11101hhhxxxx", "...11110x00x...0"}, "vmlaldavx", typedBit16, registerPairVectors, dualFields, true},
    {{"111x11101hhhxxxx", "...11110x01x...0"}, "vmlaldavax", typedBit16, registerPairVectors, dualFields, true},
    {{"111011101hhhxxxx", "...01110x00x...1"}, "vmlsldav", signedBit16, registerPairVectors, dualFields, true},
    {{"111011101hhhxxxx", "...01110x01x...1"}, "vmlsldava", signedBit16, registerPairVectors, dualFields, true},
    {{"111011101hhhxxxx", "...11110x00x...1"}, "vmlsldavx", signedBit16, registerPairVectors, dualFields, true},
    {{"111011101hhhxxxx", "...11110x01x...1"}, "vmlsldavax", signedBit16, registerPairVectors, dualFields, true},
    {{"111x11101ssxxxx0", "...x1111x00x...0"}, "vrmlaldavh", typed32, registerPairVectors, roundingFields},
    {{"111x11101ssxxxx0", "...01111x01x...0"}, "vrmlaldavha", typed32, registerPairVectors, roundingFields},
    {{"111x11101ssxxxx0", "...11111x01x...0"}, "vrmlaldavhax", typed32, registerPairVectors, roundingFields},
    {{"111111101hhhxxx0", "...01110x00x...1"}, "vrmlsldavh", signed32, registerPairVectors, roundingFields, true},
    {{"111111101hhhxxx0", "...01110x01x...1"}, "vrmlsldavha", signed32, registerPairVectors, roundingFields, true},
    {{"111111101hhhxxx0", "...11110x00x...1"}, "vrmlsldavhx", signed32, registerPairVectors, roundingFields, true},
    {{"111111101hhhxxx0", "...11110x01x...1"}, "vrmlsldavhax", signed32, registerPairVectors, roundingFields, true},
};
// clang-format on

// The row's own conditions beyond its pattern.
bool reductionApplies(const ReductionRow &row, uint32_t word)
{
    if (row.notHigh7 && bits(word, 22, 20) == 7)
        return false;
    if (row.suffix == subtractSize && bit(word, 28) && bit(word, 16))
        return false;
    return true;
}

const char *reductionSuffix(const ReductionRow &row, uint32_t word, char *buffer)
{
    static const char *const sizes[3] = {"8", "16", "32"};
    static const char *const absoluteTypes[6] = {".s8", ".s16", ".s32", ".u8", ".u16", ".u32"};
    bool U = bit(word, 28);
    const char *bySize16 = bit(word, 16) ? "32" : "16";
    const char *letter = U ? ".u" : ".s";
    const char *size = sizes[bits(word, 19, 18) % 3];
    switch (row.suffix) {
    case typedSize: break;
    case signedSize: letter = ".s"; break;
    case typed32: return U ? ".u32" : ".s32";
    case signed32: return ".s32";
    case floatByU: return U ? ".f16" : ".f32";
    case absoluteList: return absoluteTypes[bits(word, 21, 20) == 3 ? 3 : 3 * U + bits(word, 21, 20)];
    case dualTypedSize: size = bit(word, 8) ? "8" : bySize16; break;
    case typedBit16: size = bySize16; break;
    case signedBit16: letter = ".s"; size = bySize16; break;
    case subtractSize: letter = ".s"; size = U ? "8" : bySize16; break;
    }
    std::strcpy(buffer, letter);
    std::strcat(buffer, size);
    return buffer;
}

} // namespace

bool ARMInstructionSetDisassembler::writeMveReduction(uint32_t word)
{
    const ReductionRow *row = nullptr;
    for (const ReductionRow &r : reductionRows)
        if (r.pattern.matches(word) && reductionApplies(r, word)) {
            row = &r;
            break;
        }
    if (!row)
        return false;
    char mnemonic[24], suffix[8];
    std::strcpy(mnemonic, row->name);
    std::strcat(mnemonic, reductionSuffix(*row, word, suffix));
    uint32_t Rda = bits(word, 15, 12), RdaHi = bits(word, 22, 20) * 2 + 1;
    uint32_t Qn = bit(word, 7) << 3 | bits(word, 19, 17), Qm = bit(word, 5) << 3 | bits(word, 3, 1);
    switch (row->fields) {
    case addFields:
        RdaHi = bits(word, 22, 19);
        Qm = bits(word, 3, 1);
        break;
    case vectorFields: break;
    case dualFields:
        Qn = bits(word, 19, 17);
        [[fallthrough]];
    case roundingFields:
        Rda = bits(word, 15, 13) * 2;
        Qm = bits(word, 3, 1);
        break;
    }
    writeMnemonic(mnemonic, false);
    writeChar(' ');
    writeRegister(Rda);
    if (row->operands == registerPairVector || row->operands == registerPairVectors) {
        writeText(", ");
        writeRegister(RdaHi);
    }
    if (row->operands == registerVectors || row->operands == registerPairVectors) {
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
