// Text of the later additions to the floating-point and vector instructions: VSEL, VMAXNM,
// VMINNM, the directed roundings and conversions, VINS and VMOVX; the complex, widening
// half-precision, BFloat16, dot-product and matrix-multiply forms.
#include "ARMBitFields.h"
#include "ARMInstructionSetDisassembler.h"

using namespace ARMBitFields;

namespace {

// Writes floating-point and vector extension instructions by splitting the word once into
// ExtensionRegisters and then testing selector bits until a form fits. vfpExtension covers the
// scalar forms and simdExtension the vector ones, where helpers write the mnemonic, the type and
// the first two operands, ending in a separator, and the caller adds the last operand. Members are
// initialised in declaration order, so Vd to M must stay declared ahead of d, n and m, which are
// computed from them. Those are double register numbers, D = 1 and Vd = 3 giving 19; a quad number
// is half of one.
struct ExtensionRegisters {
    uint32_t Vd, Vn, Vm, D, N, M, d, n, m;
    bool Q;
    explicit ExtensionRegisters(uint32_t word)
        : Vd(bits(word, 15, 12))
        , Vn(bits(word, 19, 16))
        , Vm(bits(word, 3, 0))
        , D(bit(word, 22))
        , N(bit(word, 7))
        , M(bit(word, 5))
        , d(D * 16 + Vd)
        , n(N * 16 + Vn)
        , m(M * 16 + Vm)
        , Q(bit(word, 6))
    {
    }
};

} // namespace

void ARMInstructionSetDisassembler::writeScalar(uint32_t number, uint32_t index)
{
    writeDoubleRegister(number);
    writeChar('[');
    writeDecimal(index);
    writeChar(']');
}

// n and Sn are two readings of the same field bits: the quad form takes a double register as its
// source, the other form a single one.
void ARMInstructionSetDisassembler::writeWidening(
    bool subtract, bool quad, uint32_t d, uint32_t n, uint32_t Sn)
{
    writeMnemonic(subtract ? "vfmsl" : "vfmal", false);
    writeText(".f16 ");
    if (quad) {
        writeQuadRegister(d >> 1);
        writeText(", ");
        writeDoubleRegister(n);
    } else {
        writeDoubleRegister(d);
        writeText(", ");
        writeSingleRegister(Sn);
    }
    writeText(", ");
}

void ARMInstructionSetDisassembler::vfpExtension(uint32_t word)
{
    ExtensionRegisters r(word);
    // Vn doubles as an opcode in the forms that have no second source, hence opc2.
    uint32_t precision = bits(word, 11, 8), opc2 = r.Vn, select = bits(word, 21, 20);
    bool dbl = precision == 11;
    const char *suffix = dbl ? ".f64" : (precision == 8 || precision == 9) ? ".f16" : ".f32";
    // A single register keeps its extra bit at the bottom, a double at the top: D = 1 and Vd = 3
    // are s7 here but d19 in ExtensionRegisters.
    uint32_t Sd = r.Vd * 2 + r.D, Sn = r.Vn * 2 + r.N, Sm = r.Vm * 2 + r.M;
    auto writeOperands = [&](bool three) {
        writeText(suffix);
        writeChar(' ');
        writeFloatRegister(!dbl, dbl ? r.d : Sd);
        if (three) {
            writeText(", ");
            writeFloatRegister(!dbl, dbl ? r.n : Sn);
        }
        writeText(", ");
        writeFloatRegister(!dbl, dbl ? r.m : Sm);
    };
    if (!bit(word, 23)) {
        static const char *const names[4] = {"vseleq", "vselvs", "vselge", "vselgt"};
        writeMnemonic(names[select], false);
        writeOperands(true);
    } else if (select == 0) {
        writeMnemonic(r.Q ? "vminnm" : "vmaxnm", false);
        writeOperands(true);
    } else if (select == 3 && opc2 == 0) {
        writeMnemonic(r.N ? "vins" : "vmovx", false);
        writeText(".f16 ");
        writeSingleRegister(Sd);
        writeText(", ");
        writeSingleRegister(Sm);
    } else if (select == 3 && opc2 >= 8 && opc2 <= 11) {
        static const char *const names[4] = {"vrinta", "vrintn", "vrintp", "vrintm"};
        writeMnemonic(names[opc2 - 8], false);
        writeOperands(false);
    } else if (select == 3 && opc2 >= 12) {
        static const char *const names[4] = {"vcvta", "vcvtn", "vcvtp", "vcvtm"};
        // The integer result goes to a single register even when the source is a double, so only
        // the source follows dbl.
        writeConversion(
            names[opc2 - 12], r.N ? ".s32" : ".u32", suffix, true, Sd, !dbl, dbl ? r.m : Sm);
    } else {
        // No instruction has these selectors: the bytes stay exact.
        writeInstructionWord();
    }
}

void ARMInstructionSetDisassembler::simdExtension(uint32_t word)
{
    ExtensionRegisters r(word);
    uint32_t group = bits(word, 11, 8), select = bits(word, 21, 20);
    bool byElement = bit(word, 25), B = bit(word, 4);
    static const char *const rotations[4] = {", #0", ", #90", ", #180", ", #270"};
    auto writeThree = [&](const char *mnemonic, const char *type, bool quad) {
        writeMnemonic(mnemonic, false);
        writeText(type);
        writeChar(' ');
        writeVectorRegister(quad, r.d);
        writeText(", ");
        writeVectorRegister(quad, r.n);
        writeText(", ");
    };
    if (group == 8) {
        if (!byElement && !B) {
            writeThree(bit(word, 21) ? "vcmla" : "vcadd", bit(word, 20) ? ".f32" : ".f16", r.Q);
            writeVectorRegister(r.Q, r.m);
            // Bits 24..23 count quarter turns, so 3 is #270. The by-element form below has its
            // size in bit 23 and takes the turn from bits 21..20.
            writeText(rotations[bits(word, 24, 23)]);
        } else if (byElement && !B) {
            bool single = bit(word, 23);
            writeThree("vcmla", single ? ".f32" : ".f16", r.Q);
            // M is the register's top bit for .f32 but the element index for .f16: M = 1 and Vm =
            // 2 give d18[0] or d2[1].
            writeScalar(single ? r.m : r.Vm, single ? 0 : r.M);
            writeText(rotations[select]);
        } else if (!bit(word, 23) && !bit(word, 21)) {
            writeWidening(bit(word, 20), r.Q, r.d, r.n, r.Vn * 2 + r.N);
            // Vm's top bit moves into the index, leaving three bits for the register: M = 1 and Vm
            // = 10 give d2[3] for quad, s5[1] otherwise.
            if (r.Q) {
                writeScalar(r.Vm & 7, r.M * 2 + (r.Vm >> 3));
            } else {
                writeSingleRegister((r.Vm & 7) * 2 + r.M);
                writeChar('[');
                writeDecimal(r.Vm >> 3);
                writeChar(']');
            }
        } else if (!bit(word, 23) && select == 3) {
            writeThree(r.Q ? "vfmat" : "vfmab", ".bf16", true);
            // The element index is M:Vm<3>, 0 to 3.
            if (byElement)
                writeScalar(r.Vm & 7, r.M * 2 + (r.Vm >> 3));
            else
                writeQuadRegister(r.m >> 1);
        } else if (select == 2) {
            // Subtraction is bit 23 in this form, bit 20 in the by-element one.
            writeWidening(bit(word, 23), r.Q, r.d, r.n, r.Vn * 2 + r.N);
            if (r.Q)
                writeDoubleRegister(r.m);
            else
                writeSingleRegister(r.Vm * 2 + r.M);
        } else {
            armUndefined();
        }
        return;
    }
    // A mnemonic still null after the tests means no form matched, and control drops to
    // armUndefined at the end.
    const char *mnemonic = nullptr, *type = nullptr;
    uint32_t op = bits(word, 24, 23);
    if (group == 12 && r.Q) {
        if (op == 0 && select == 0 && !B) {
            mnemonic = "vmmla", type = ".bf16";
        } else if (!bit(word, 24) && select == 2 && !(bit(word, 23) && B)) {
            mnemonic = bit(word, 23) ? "vusmmla" : B ? "vummla" : "vsmmla";
            type = B ? ".u8" : ".s8";
        }
        if (mnemonic) {
            writeThree(mnemonic, type, true);
            writeQuadRegister(r.m >> 1);
            return;
        }
    } else if (group == 13) {
        if (op == 0 && select == 0 && !B) {
            mnemonic = "vdot", type = ".bf16";
        } else if (!bit(word, 24) && select == 2) {
            mnemonic = bit(word, 23) ? "vusdot" : B ? "vudot" : "vsdot";
            // The mixed-sign vusdot is .s8 whatever B is; B picks the type only for the same-sign
            // forms.
            type = !bit(word, 23) && B ? ".u8" : ".s8";
        } else if (bit(word, 23) && select == 0) {
            mnemonic = B ? "vsudot" : "vusdot";
            type = B ? ".u8" : ".s8";
        }
        if (mnemonic) {
            writeThree(mnemonic, type, r.Q);
            // An element here is four bytes, so a double holds two: M alone is the index and all
            // of Vm the register.
            if (byElement)
                writeScalar(r.Vm, r.M);
            else
                writeVectorRegister(r.Q, r.m);
            return;
        }
    }
    armUndefined();
}
