// Text of the Armv8.1-M scalar instructions of the ORR/MOV register space: the 64-bit and
// one-register saturating and rounding shifts, and the conditional select family with its
// aliases. Combinations without a name keep their bytes as the raw directive: an empty
// text would drop the instruction from written assembler source.
#include "ARMInstructionSetDisassembler.h"

namespace {

const char *selectCondition(uint32_t cond)
{
    return cond >= 14 ? "??" : ARMInstructionSetDisassembler::conditionName(cond);
}

} // namespace

void ARMInstructionSetDisassembler::writeSelectRegister(uint32_t number)
{
    if (number == 15)
        writeText("zr");
    else
        writeRegister(number);
}

void ARMInstructionSetDisassembler::thumb2ScalarShiftConditionalSelect(uint32_t /*op*/, bool S,
    uint32_t Rn, uint32_t Rd, uint32_t imm3imm2, uint32_t type, uint32_t Rm, bool hw2bit15)
{
    uint32_t imm3 = imm3imm2 >> 2 & 7, imm2 = imm3imm2 & 3;
    if (hw2bit15 && Rm != 13) {
        uint32_t cond = imm2 << 2 | type, operation = imm3 & 3;
        static const char *const names[4] = {"csel", "csinc", "csinv", "csneg"};
        static const char *const aliases[4] = {"csel", "cinc", "cinv", "cneg"};
        static const char *const zeroAliases[4] = {"csel", "cset", "csetm", "cneg"};
        bool alias = operation != 0 && Rn == Rm;
        writeMnemonic(!alias ? names[operation]
                : Rn == 15   ? zeroAliases[operation]
                             : aliases[operation],
            false);
        writeChar(' ');
        writeRegister(Rd);
        if (!alias) {
            writeText(", ");
            writeSelectRegister(Rn);
            writeText(", ");
            writeSelectRegister(Rm);
            writeText(", ");
            writeText(selectCondition(cond));
            return;
        }
        if (Rn != 15 || operation == 3) {
            writeText(", ");
            writeSelectRegister(Rn);
        }
        writeText(", ");
        writeText(selectCondition(cond ^ 1));
        return;
    }
    if (!S) {
        writeInstructionWord();
        return;
    }
    bool single = Rd == 14 || Rd == 15, odd = Rn & 1;
    uint32_t low = Rn & ~1u;
    if (!hw2bit15 && Rm == 15) {
        static const char *const pairs[2][4]
            = {{"lsll", "lsrl", "asrl", "sqshll"}, {"uqshll", "urshrl", "srshrl", "sqshll"}};
        static const char *const singles[4] = {"uqshl", "urshr", "srshr", "sqshl"};
        writeMnemonic(single ? singles[type] : pairs[odd][type], false);
        writeChar(' ');
        writeRegister(single ? Rn : low);
        if (!single) {
            writeText(", ");
            writeRegister(Rd);
        }
        writeText(", #");
        writeDecimal(imm3imm2 ? imm3imm2 : 32);
        return;
    }
    // LSLL by r8 to r15 (bit 15 set) is compiled code, not a gap.
    if (Rm != 13 || type == 1 || type == 3) {
        writeInstructionWord();
        return;
    }
    static const char *const pairs[2][2] = {{"lsll", "asrl"}, {"uqrshll", "sqrshrl"}};
    static const char *const singles[2] = {"uqrshl", "sqrshr"};
    writeMnemonic(single ? singles[type >> 1] : pairs[odd][type >> 1], false);
    writeChar(' ');
    writeRegister(single ? Rn : low);
    if (!single) {
        writeText(", ");
        writeRegister(Rd);
        if (odd)
            writeText(imm2 & 2 ? ", #48" : ", #64");
    }
    writeText(", ");
    writeRegister(static_cast<uint32_t>(hw2bit15) << 3 | imm3);
}
