// Text of the 32-bit Thumb data processing: the instruction-form operations of
// ARMInstructionSetDisassembler for this class.
#include "ARMInstructionSetDisassembler.h"

namespace {

// Tells which registers go before the last operand: destination and first source, the first source
// alone, or the destination alone.
enum OperandKind { threeRegisters, compare, move };

// One line of naming for an opcode. The caller picks withS or withoutS by the S bit, passes wide
// to writeMnemonic and lets kind choose the registers. The compare rows hold the same name twice,
// because they are chosen when S is set and that S is implied by the mnemonic.
struct Thumb2Row {
    const char *withS;
    const char *withoutS;
    bool wide;
    OperandKind kind;
};

const Thumb2Row unnamedRow = {"???", "???", true, threeRegisters};

// The row of the modified-immediate form.
Thumb2Row modifiedImmediateRow(uint32_t op, bool S, uint32_t Rn, uint32_t Rd)
{
    // A flag-setting operation with destination 15 discards its result and is a comparison. Both
    // conditions are needed: op 13 with S set and Rd 15 is cmp, but with S clear it stays sub.
    bool test = Rd == 15 && S;
    switch (op) {
    case 0:
        if (test)
            return {"tst", "tst", false, compare};
        return {"ands", "and", false, threeRegisters};
    case 1: return {"bics", "bic", false, threeRegisters};
    case 2:
        // Base 15 means that there is no first source: orr turns into mov and orn into mvn, and
        // the move kind keeps register 15 out of the text.
        if (Rn == 15)
            return {"movs", "mov", true, move};
        return {"orrs", "orr", false, threeRegisters};
    case 3:
        if (Rn == 15)
            return {"mvns", "mvn", false, move};
        return {"orns", "orn", false, threeRegisters};
    case 4:
        if (test)
            return {"teq", "teq", false, compare};
        return {"eors", "eor", false, threeRegisters};
    case 8:
        if (test)
            return {"cmn", "cmn", false, compare};
        return {"adds", "add", true, threeRegisters};
    case 10: return {"adcs", "adc", false, threeRegisters};
    case 11: return {"sbcs", "sbc", false, threeRegisters};
    case 13:
        if (test)
            return {"cmp", "cmp", true, compare};
        return {"subs", "sub", true, threeRegisters};
    case 14: return {"rsbs", "rsb", true, threeRegisters};
    default: return unnamedRow;
    }
}

// The row of the shifted-register form (op 2 with Rn 15 is handled apart).
Thumb2Row shiftedRegisterRow(uint32_t op, bool S, uint32_t Rn, uint32_t Rd)
{
    bool test = Rd == 15 && S;
    switch (op) {
    case 0:
        if (test)
            return {"tst", "tst", true, compare};
        return {"ands", "and", true, threeRegisters};
    case 1: return {"bics", "bic", true, threeRegisters};
    case 2: return {"orrs", "orr", true, threeRegisters};
    case 3:
        if (Rn == 15)
            return {"mvns", "mvn", true, move};
        return {"orns", "orn", false, threeRegisters};
    case 4:
        if (test)
            return {"teq", "teq", false, compare};
        return {"eors", "eor", true, threeRegisters};
    case 8:
        if (test)
            return {"cmn", "cmn", true, compare};
        return {"adds", "add", true, threeRegisters};
    case 10: return {"adcs", "adc", true, threeRegisters};
    case 11: return {"sbcs", "sbc", true, threeRegisters};
    case 13:
        if (test)
            return {"cmp", "cmp", true, compare};
        // Subtraction from sp is left without the wide mark, unlike subtraction from any other
        // register.
        return {"subs", "sub", Rn != 13, threeRegisters};
    case 14: return {"rsbs", "rsb", false, threeRegisters};
    default: return unnamedRow;
    }
}

} // namespace

void ARMInstructionSetDisassembler::thumb2DataProcessingModifiedImmediate(uint32_t op, bool S,
                                                                          uint32_t Rn, uint32_t Rd,
                                                                          uint32_t imm12)
{
    bool carryProduced = false, carry = false;
    // Expands the packed constant to the value the instruction works with; for example 0x155
    // stands for 0x00550055. The carry results belong to the flags and do not show in the text.
    uint32_t immediate = thumbExpandImmediate(imm12, &carryProduced, &carry);
    Thumb2Row row = modifiedImmediateRow(op, S, Rn, Rd);
    writeMnemonic(S ? row.withS : row.withoutS, row.wide);
    writeChar(' ');
    if (row.kind == compare)
        writeRegister(Rn);
    else if (row.kind == move)
        writeRegister(Rd);
    else
        writeRegisterOperands({Rd, Rn});
    writeText(", ");
    writeHashImmediate(immediate);
}

void ARMInstructionSetDisassembler::thumb2AddSubtractWide(bool subtract, uint32_t hw1bits5to4,
                                                          uint32_t Rn, uint32_t Rd, uint32_t imm12)
{
    bool addForm = !subtract && hw1bits5to4 == 0;
    bool subtractForm = subtract && hw1bits5to4 == 2;
    // Must come before the adr case. PC minus 0 and PC plus 0 are the same address, so adr text
    // could not tell this encoding from the add form.
    if (Rn == 15 && subtractForm && imm12 == 0) {
        writeMnemonicRegisters("sub", {Rd, 15});
        writeText(", #0");
        return;
    }
    if (Rn == 15 && (addForm || subtractForm)) {
        writeMnemonic("adr", true);
        writeChar(' ');
        writeRegister(Rd);
        writeText(", ");
        // The base is the PC rounded down to a word. With instructionAddress 0x1002 it is 0x1004,
        // so an add form with imm12 8 shows 0x100C. branchTarget has to be set before
        // writeBranchTarget, which takes no argument.
        uint32_t pc = (instructionAddress + 2) & ~3u;
        branchTarget = addForm ? pc + imm12 : pc - imm12;
        writeBranchTarget();
        return;
    }
    // Neither form with the PC as base has no target to show: it keeps its register operands.
    writeMnemonicRegisters(addForm ? "addw" : subtractForm ? "subw" : "???", {Rd, Rn});
    writeText(", ");
    writeHashImmediate(imm12);
}

void ARMInstructionSetDisassembler::thumb2MoveWide(bool top, uint32_t hw1bits5to4, uint32_t Rd,
                                                   uint32_t imm16)
{
    writeMnemonicRegisters(hw1bits5to4 != 0 ? "???" : top ? "movt" : "movw", {Rd});
    writeText(", ");
    writeHashImmediate(imm16);
}

void ARMInstructionSetDisassembler::thumb2SaturateBitField(uint32_t op, uint32_t Rn, uint32_t Rd,
                                                           uint32_t imm3imm2,
                                                           uint32_t hw2bits4to0)
{
    uint32_t imm5 = imm3imm2, field = hw2bits4to0;
    switch (op) {
    case 0:
    case 1:
    case 4:
    case 5: {
        bool isUnsigned = op >= 4;
        // The arithmetic right shift with amount 0 is not a shift but the encoding of the
        // 16-bit-pair form. Op 1 with imm5 0 gives ssat16, with imm5 4 it gives ssat and ", asr
        // #4".
        bool sixteen = (op & 1) && imm5 == 0;
        // The signed forms store the bit count less one, the unsigned forms the count itself: a
        // field of 7 reads as 8 for ssat and as 7 for usat.
        writeSaturate(isUnsigned ? (sixteen ? "usat16" : "usat") : (sixteen ? "ssat16" : "ssat"),
                      isUnsigned ? field : field + 1, Rd, Rn);
        if (imm5 != 0) {
            writeText(op & 1 ? ", asr " : ", lsl ");
            writeHashImmediate(imm5);
        }
        return;
    }
    case 2:
    case 6:
        writeMnemonicRegisters(op == 6 ? "ubfx" : "sbfx", {Rd, Rn});
        writeText(", ");
        writeHashImmediate(imm5);
        writeText(", ");
        // For the extracts the field is the width less one, whereas bfc and bfi below store the
        // top bit, from which the width is worked out. With lowest bit 4 and top bit 11 the width
        // is 11 + 1 - 4 = 8.
        writeHashImmediate(field + 1);
        return;
    case 3:
        // With no source register to insert, the instruction clears the field and just the
        // destination is named.
        if (Rn == 15)
            writeMnemonicRegisters("bfc", {Rd});
        else
            writeMnemonicRegisters("bfi", {Rd, Rn});
        writeText(", ");
        writeHashImmediate(imm5);
        writeText(", ");
        writeHashImmediate(field + 1 - imm5);
        return;
    default:
        return;
    }
}

void ARMInstructionSetDisassembler::thumb2DataProcessingShiftedRegister(
    uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2, uint32_t type, uint32_t Rm,
    bool hw2bit15)
{
    uint32_t imm5 = imm3imm2;
    // Covers both orr and the moves, so it has to run before the move case below.
    if (op == 2 && (Rm == 13 || Rm == 15 || hw2bit15)) {
        thumb2Undefined();
        return;
    }
    if (op == 2 && Rn == 15) {
        // An amount of 0 in a right shift encodes 32: type 1 with imm5 0 prints ", #32". Type 0
        // with 0 is a plain move and type 3 with 0 is rrx; for both the amount stays 0 and is not
        // written.
        uint32_t amount = imm5 == 0 && (type == 1 || type == 2) ? 32 : imm5;
        if (type == 0 && imm5 == 0)
            writeMnemonic(S ? "movs" : "mov", true);
        else if (type == 3 && imm5 == 0)
            writeMnemonic(S ? "rrxs" : "rrx", false);
        else
            writeMnemonic(shiftMnemonic(type, S), type != 3);
        writeChar(' ');
        writeRegisterOperands({Rd, Rm});
        if (amount != 0) {
            writeText(", ");
            writeHashImmediate(amount);
        }
        return;
    }
    if (op == 6) {
        writeMnemonicRegisters(S ? "???" : type == 0 ? "pkhbt" : "pkhtb", {Rd, Rn, Rm});
    } else {
        Thumb2Row row = shiftedRegisterRow(op, S, Rn, Rd);
        writeMnemonic(S ? row.withS : row.withoutS, row.wide);
        writeChar(' ');
        if (row.kind == compare)
            writeRegisterOperands({Rn, Rm});
        else if (row.kind == move)
            writeRegisterOperands({Rd, Rm});
        else
            writeRegisterOperands({Rd, Rn, Rm});
    }
    // Shift suffix shared by the table rows and the pkh instructions. It follows the same zero
    // rules as the move case: lsl #0 is silent, ror #0 becomes rrx, and lsr or asr of 0 is written
    // as 32. So pkhtb with type 2 and imm5 0 ends in ", asr #32".
    switch (type & 3) {
    case 0:
        if (imm5 != 0) {
            writeText(", lsl ");
            writeHashImmediate(imm5);
        }
        break;
    case 3:
        if (imm5 == 0) {
            writeText(", rrx");
            break;
        }
        writeText(", ror ");
        writeHashImmediate(imm5);
        break;
    default:
        writeText(type == 1 ? ", lsr " : ", asr ");
        writeHashImmediate(imm5 == 0 ? 32 : imm5);
        break;
    }
}

void ARMInstructionSetDisassembler::thumb2ShiftRegister(uint32_t type, bool S, uint32_t Rn,
                                                        uint32_t Rd, uint32_t hw2bits6to4,
                                                        uint32_t Rm)
{
    writeMnemonic(hw2bits6to4 != 0 ? "???" : shiftMnemonic(type, S), true);
    writeChar(' ');
    writeRegisterOperands({Rd, Rn, Rm});
}

void ARMInstructionSetDisassembler::thumb2Divide(bool isUnsigned, uint32_t Rn, uint32_t Rd,
                                                 uint32_t Rm)
{
    writeMnemonicRegisters(isUnsigned ? "udiv" : "sdiv", {Rd, Rn, Rm});
}
