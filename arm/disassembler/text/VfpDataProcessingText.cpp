// Text of the floating-point data processing: arithmetic, immediate moves, comparisons,
// rounding and every conversion between the half, single, double, integer and fixed-point
// formats, with the precision-suffix helpers the vector texts share.
#include "ARMBitFields.h"
#include "ARMInstructionSetDisassembler.h"

#include <cstdio>

using namespace ARMBitFields;

namespace {

// Magnitudes of the 8-bit floating-point immediate, indexed by imm4L * 8 + imm4H bits 2..0:
// (16 + imm4L) / 16 * 2^e, e = imm4H bits 1..0 + 1, or - 3 when imm4H bit 2 is set.
struct FloatImmediateTable {
    float magnitudes[128] = {};
    constexpr FloatImmediateTable()
    {
        for (int low = 0; low < 16; ++low)
            for (int high = 0; high < 8; ++high) {
                int exponent = (high & 3) + ((high & 4) ? -3 : 1);
                float value = (16.0f + low) / 16.0f;
                for (int e = 0; e < exponent; ++e)
                    value *= 2.0f;
                for (int e = exponent; e < 0; ++e)
                    value /= 2.0f;
                magnitudes[low * 8 + high] = value;
            }
    }
};

constexpr FloatImmediateTable floatImmediates;

struct VfpRegisters {
    bool dbl, single, half;
    uint32_t Sd, Sn, Sm, Dd, Dn, Dm;
    explicit VfpRegisters(uint32_t word)
    {
        uint32_t precision = bits(word, 11, 8);
        dbl = precision == 11;
        half = precision == 8 || precision == 9;
        single = !dbl;
        Sd = bits(word, 15, 12) * 2 + bit(word, 22);
        Sn = bits(word, 19, 16) * 2 + bit(word, 7);
        Sm = bits(word, 3, 0) * 2 + bit(word, 5);
        Dd = bit(word, 22) * 16 + bits(word, 15, 12);
        Dn = bit(word, 7) * 16 + bits(word, 19, 16);
        Dm = bit(word, 5) * 16 + bits(word, 3, 0);
    }
};

} // namespace

void ARMInstructionSetDisassembler::writeFloatImmediate(uint32_t imm8)
{
    char scratch[32];
    std::snprintf(scratch, sizeof scratch, "%s%f", (imm8 & 0x80) ? "-" : "",
        static_cast<double>(floatImmediates.magnitudes[(imm8 & 15) * 8 + (imm8 >> 4 & 7)]));
    writeText(scratch);
}

void ARMInstructionSetDisassembler::writeVfpMnemonic(const char *text, bool single, bool half)
{
    writeMnemonic(text, false);
    writeText(half ? ".f16" : single ? ".f32" : ".f64");
}

void ARMInstructionSetDisassembler::writeVfpRegisterPair(
    const char *text, bool single, uint32_t first, uint32_t second, bool half)
{
    writeVfpMnemonic(text, single, half);
    writeChar(' ');
    writeFloatRegister(single, first);
    writeText(", ");
    writeFloatRegister(single, second);
}

void ARMInstructionSetDisassembler::writeVfpRegister(
    const char *text, bool single, uint32_t number, bool half)
{
    writeVfpMnemonic(text, single, half);
    writeChar(' ');
    writeFloatRegister(single, number);
}

void ARMInstructionSetDisassembler::writeFloatRegister(bool single, uint32_t number)
{
    if (single)
        writeSingleRegister(number);
    else
        writeDoubleRegister(number);
}

void ARMInstructionSetDisassembler::writeConversion(const char *mnemonic, const char *toType,
    const char *fromType, bool firstSingle, uint32_t first, bool secondSingle, uint32_t second)
{
    writeMnemonic(mnemonic, false);
    writeText(toType);
    writeText(fromType);
    writeChar(' ');
    writeFloatRegister(firstSingle, first);
    writeText(", ");
    writeFloatRegister(secondSingle, second);
}

void ARMInstructionSetDisassembler::vfpDataProcessing(uint32_t word)
{
    static const char *const arithmetic[14] = {"vmla", "vmls", "vnmls", "vnmla", "vmul", "vnmul",
        "vadd", "vsub", "vdiv", nullptr, "vfnms", "vfnma", "vfma", "vfms"};
    VfpRegisters r(word);
    uint32_t d = r.single ? r.Sd : r.Dd, n = r.single ? r.Sn : r.Dn, m = r.single ? r.Sm : r.Dm;
    uint32_t operation = bit(word, 23) * 8 + bits(word, 21, 20) * 2 + bit(word, 6);
    if (operation == 9) {
        armUndefined();
        return;
    }
    if (operation < 14) {
        writeVfpRegisterPair(arithmetic[operation], r.single, d, n, r.half);
        writeText(", ");
        writeFloatRegister(r.single, m);
        return;
    }
    if (operation == 14) {
        writeVfpRegister("vmov", r.single, d, r.half);
        writeText(", #");
        writeFloatImmediate(bits(word, 19, 16) << 4 | bits(word, 3, 0));
        return;
    }
    bool op = bit(word, 7);
    const char *precisionType = r.dbl ? ".f64" : r.half ? ".f16" : ".f32";
    switch (bits(word, 19, 16)) {
    case 0:
        writeVfpRegisterPair(op ? "vabs" : "vmov", r.single, d, m, r.half);
        return;
    case 1:
        writeVfpRegisterPair(op ? "vsqrt" : "vneg", r.single, d, m, r.half);
        return;
    case 2:
        writeConversion(
            op ? "vcvtt" : "vcvtb", r.dbl ? ".f64" : ".f32", ".f16", r.single, d, true, r.Sm);
        return;
    case 3:
        writeConversion(op ? "vcvtt" : "vcvtb", r.half ? ".bf16" : ".f16", r.dbl ? ".f64" : ".f32",
            true, r.Sd, r.single, m);
        return;
    case 4:
        writeVfpRegisterPair(op ? "vcmpe" : "vcmp", r.single, d, m, r.half);
        return;
    case 5:
        writeVfpRegister(op ? "vcmpe" : "vcmp", r.single, d, r.half);
        writeText(", #0");
        return;
    case 6:
        writeVfpRegisterPair(op ? "vrintz" : "vrintr", r.single, d, m, r.half);
        return;
    case 7:
        if (!op)
            writeVfpRegisterPair("vrintx", r.single, d, m, r.half);
        else if (r.dbl)
            writeConversion("vcvt", ".f32", ".f64", true, r.Sd, false, r.Dm);
        else
            writeConversion("vcvt", ".f64", ".f32", false, r.Dd, true, r.Sm);
        return;
    case 8:
        writeConversion("vcvt", precisionType, op ? ".s32" : ".u32", r.single, d, true, r.Sm);
        return;
    case 9:
        if (r.dbl && op) {
            writeConversion("vjcvt", ".s32", ".f64", true, r.Sd, false, r.Dm);
            return;
        }
        break;
    case 12:
    case 13:
        writeConversion(op ? "vcvt" : "vcvtr", bit(word, 16) ? ".s32" : ".u32", precisionType, true,
            r.Sd, r.single, m);
        return;
    default:
        break;
    }
    // Fixed-point conversions: the destination is also the source, the fraction bits are
    // the fixed size less the immediate (the unpredictable 16-bit ones above 16 wrap into
    // 0..31, so a count is never negative). A half-precision one names its ".f16".
    uint32_t size = op ? 32 : 16;
    char fixedType[5] = {'.', bit(word, 16) ? 'u' : 's', op ? '3' : '1', op ? '2' : '6', 0};
    const char *floatType = precisionType;
    writeConversion("vcvt", bit(word, 18) ? fixedType : floatType,
        bit(word, 18) ? floatType : fixedType, r.single, d, r.single, d);
    writeText(", #");
    writeDecimal(r.Sm <= size ? size - r.Sm : (size - r.Sm) & 31);
}
