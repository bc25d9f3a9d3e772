// Text of the floating-point transfers: VLDR/VSTR, the load/store multiples with VPUSH, VPOP
// and FLDMX/FSTMX, VLLDM/VLSTM, VSCCLRM, the core-register and lane moves, VDUP, VMRS/VMSR and
// the MVE two-lane move.
#include "ARMArchitecture.h"
#include "ARMBitFields.h"
#include "ARMInstructionSetDisassembler.h"

#include <initializer_list>

using namespace ARMBitFields;

namespace {

const char *floatSystemRegister(uint32_t number)
{
    static const char *const names[16] = {"fpsid", "fpscr", "fpscr_nzcvqc", "???", "???", "mvfr2",
        "mvfr1", "mvfr0", "fpexc", "???", "???", "???", "vpr", "p0", "fpcxt_ns", "fpcxt_s"};
    return names[number & 15];
}

} // namespace

void ARMInstructionSetDisassembler::writeFloatRegisterRange(
    bool single, uint32_t first, uint32_t count)
{
    writeChar('{');
    if (count == 0 || first + count > 32) {
        writeText("invalid register list");
    } else {
        writeFloatRegister(single, first);
        if (count > 1) {
            writeChar('-');
            writeFloatRegister(single, first + count - 1);
        }
    }
    writeChar('}');
}

void ARMInstructionSetDisassembler::vfpLoadStore(uint32_t word)
{
    bool P = bit(word, 24), U = bit(word, 23), W = bit(word, 21), L = bit(word, 20);
    uint32_t Rn = bits(word, 19, 16), imm8 = bits(word, 7, 0), precision = bits(word, 11, 8);
    bool single = precision != 11, half = precision == 9;
    uint32_t first
        = single ? bits(word, 15, 12) * 2 + bit(word, 22) : bit(word, 22) * 16 + bits(word, 15, 12);
    uint32_t count = single ? imm8 : imm8 >> 1;
    if (P && U && W) {
        armUndefined();
    } else if (!P && !U && W) {
        writeMnemonic(L ? "vlldm" : "vlstm", false);
        writeChar(' ');
        writeRegister(Rn);
    } else if (!P && U && !W && Rn == 15 && L && !armState && (single || !(imm8 & 1))) {
        // VSCCLRM is a load of the Thumb space only, its double form has an even imm8; A32,
        // stores and the odd form keep their VLDM, VSTM and FLDMX texts.
        writeMnemonic("vscclrm", false);
        writeText(" {");
        for (uint32_t i = 0; i < count; ++i) {
            writeText(i ? ", " : " ");
            writeFloatRegister(single, first + i);
        }
        writeText(count ? ", vpr }" : " vpr }");
    } else if (P && !W) {
        writeMnemonic(L ? "vldr" : "vstr", false);
        if (half)
            writeText(".s16");
        writeChar(' ');
        writeFloatRegister(single, first);
        writeText(", ");
        uint32_t offset = imm8 * (half ? 2 : 4);
        if (Rn != 15 || (U && imm8 == 0)) {
            writeChar('[');
            writeRegister(Rn);
            if (imm8 != 0) {
                writeText(U ? ", #" : ", #-");
                writeImmediate(offset);
            }
            writeChar(']');
        } else if (imm8 == 0) {
            writeText("[pc, #-0]");
        } else {
            uint32_t pc = (armState ? instructionAddress + 8 : instructionAddress + 2) & ~3u;
            writePcRelativeLiteral(offset, U ? pc + offset : pc - offset,
                precision == 11 ? 8
                    : half      ? 2
                                : 4,
                !U);
        }
    } else if (!single && (imm8 & 1)) {
        static const char *const names[2][2][2] = {{{"fstmia", "fstmdb"}, {"fldmia", "fldmdb"}},
            {{"fstmea", "fstmfd"}, {"fldmfd", "fldmea"}}};
        writeText(names[Rn == 13][L][P]);
        writeMnemonic("x", false);
        writeChar(' ');
        writeRegister(Rn);
        writeText(W ? "!, " : ", ");
        writeFloatRegisterRange(single, first, count);
    } else if (Rn == 13 && W && P != L) {
        writeMnemonic(L ? "vpop" : "vpush", false);
        writeChar(' ');
        writeFloatRegisterRange(single, first, count);
    } else {
        static const char *const names[2][2] = {{"vstmia", "vstmdb"}, {"vldmia", "vldmdb"}};
        writeMnemonic(names[L][P], false);
        writeChar(' ');
        writeRegister(Rn);
        writeText(W ? "!, " : ", ");
        writeFloatRegisterRange(single, first, count);
    }
}

void ARMInstructionSetDisassembler::vfpMoveSingle(uint32_t word)
{
    uint32_t opc1 = bits(word, 23, 21), precision = bits(word, 11, 8), Vn = bits(word, 19, 16);
    uint32_t Rt = bits(word, 15, 12);
    bool L = bit(word, 20);
    if (precision == 9 || precision == 10) {
        if (opc1 == 0 && bits(word, 6, 5) == 0) {
            uint32_t Sn = Vn * 2 + bit(word, 7);
            writeMnemonic("vmov", false);
            writeText(precision == 9 ? ".f16 " : " ");
            if (L) {
                writeRegister(Rt);
                writeText(", ");
            }
            writeSingleRegister(Sn);
            if (!L) {
                writeText(", ");
                writeRegister(Rt);
            }
        } else if (opc1 == 7) {
            if (L && Rt == 15) {
                writeMnemonic("fmstat", false);
            } else if (L) {
                writeMnemonic("vmrs", false);
                writeChar(' ');
                writeRegister(Rt);
                writeText(", ");
                writeText(floatSystemRegister(Vn));
            } else {
                writeMnemonic("vmsr", false);
                writeChar(' ');
                writeText(floatSystemRegister(Vn));
                writeText(", ");
                writeRegister(Rt);
            }
        } else {
            armUndefined();
        }
        return;
    }
    uint32_t n = Vn + 16 * bit(word, 7);
    if (!L && bit(word, 23)) {
        bool B = bit(word, 22), E = bit(word, 5);
        if (B && E) {
            armUndefined();
            return;
        }
        writeMnemonic("vdup", false);
        writeText(B ? ".8 " : E ? ".16 " : ".32 ");
        writeVectorRegister(bit(word, 21), n + 8 * bit(word, 6));
        writeText(", ");
        writeRegister(Rt);
        return;
    }
    uint32_t size, index;
    if (bit(word, 22)) {
        size = 8;
        index = bit(word, 21) << 2 | bits(word, 6, 5);
    } else if (bit(word, 5)) {
        size = 16;
        index = bit(word, 21) << 1 | bit(word, 6);
    } else {
        size = 32;
        index = bit(word, 21);
    }
    // A d register above d15 has no q-register lane in MVE: it keeps its d-register scalar.
    bool lanes = architecture == v8_1M_Mainline && !bit(word, 7);
    if (lanes)
        index |= (Vn & 1) << (size == 8 ? 3 : size == 16 ? 2 : 1);
    writeMnemonic("vmov", false);
    writeText(!L || size == 32 ? "." : bit(word, 23) ? ".u" : ".s");
    writeDecimal(size);
    writeChar(' ');
    if (L) {
        writeRegister(Rt);
        writeText(", ");
    }
    if (lanes)
        writeQuadRegister(Vn >> 1);
    else
        writeDoubleRegister(n);
    writeChar('[');
    writeDecimal(index);
    writeChar(']');
    if (!L) {
        writeText(", ");
        writeRegister(Rt);
    }
}

void ARMInstructionSetDisassembler::vfpMoveTwoRegisters(uint32_t word)
{
    bool single = bits(word, 11, 8) == 10;
    uint32_t m
        = single ? bits(word, 3, 0) * 2 + bit(word, 5) : bit(word, 5) * 16 + bits(word, 3, 0);
    auto writeFloat = [this, single, m] {
        writeFloatRegister(single, m);
        if (single) {
            writeText(", ");
            writeSingleRegister(m + 1);
        }
    };
    writeMnemonic("vmov", false);
    writeChar(' ');
    if (bit(word, 20)) {
        writeRegisterPair(bits(word, 15, 12), bits(word, 19, 16));
        writeText(", ");
        writeFloat();
    } else {
        writeFloat();
        writeText(", ");
        writeRegisterPair(bits(word, 15, 12), bits(word, 19, 16));
    }
}

void ARMInstructionSetDisassembler::mveMoveTwoLanes(uint32_t word)
{
    if (bit(word, 28) || bit(word, 24) || bit(word, 23) || bit(word, 21) || bit(word, 12)
        || !bit(word, 8)) {
        mveDataProcessing(word);
        return;
    }
    uint32_t q = bits(word, 15, 13), high = bit(word, 4) ? 3 : 2;
    auto writeLanes = [this, q, high] {
        for (uint32_t lane : {high, high - 2}) {
            writeQuadRegister(q);
            writeChar('[');
            writeDecimal(lane);
            writeText(lane == high ? "], " : "]");
        }
    };
    writeMnemonic("vmov", false);
    writeChar(' ');
    if (bit(word, 20)) {
        writeLanes();
        writeText(", ");
        writeRegisterPair(bits(word, 3, 0), bits(word, 19, 16));
    } else {
        writeRegisterPair(bits(word, 3, 0), bits(word, 19, 16));
        writeText(", ");
        writeLanes();
    }
}
