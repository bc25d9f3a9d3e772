// Text of the A32 data processing, multiplies and wide moves: the instruction-form operations of
// ARMInstructionSetDisassembler for this class, with the operand pieces the other integer texts
// share.
#include "ARMInstructionSetDisassembler.h"

#include <cstring>

namespace {

// Writes the text of A32 data processing, multiply and wide move instructions, and supplies the
// rotation, shift name, register list and literal helpers they build on. Data processing is table
// driven: the opcode selects a row that gives the mnemonic and says which of Rd and Rn are shown,
// and the calling operation then adds the last operand. Immediate forms may become adr, and
// register moves with a shift become shift mnemonics. Multiplies mostly pass a mnemonic and a
// register list to one helper, with their parameters in encoding order and the list in assembly
// order.
struct DataProcessingOpcode {
    const char *withS;
    const char *withoutS;
    bool hasRd;
    bool hasRn;
};

// Rows follow the 4-bit opcode field, so their order must not change: index 4 is add and index 13
// is mov. The four compare rows repeat one name, because they exist only to set flags and take no
// S suffix. They have no Rd, and the two move rows have no Rn.
const DataProcessingOpcode dataProcessingOpcodes[16] = {
    {"ands", "and", true, true}, {"eors", "eor", true, true}, {"subs", "sub", true, true},
    {"rsbs", "rsb", true, true}, {"adds", "add", true, true}, {"adcs", "adc", true, true},
    {"sbcs", "sbc", true, true}, {"rscs", "rsc", true, true}, {"tst", "tst", false, true},
    {"teq", "teq", false, true}, {"cmp", "cmp", false, true}, {"cmn", "cmn", false, true},
    {"orrs", "orr", true, true}, {"movs", "mov", true, false}, {"bics", "bic", true, true},
    {"mvns", "mvn", true, false}};

// Indexed by the 2-bit shift type. The table has no rrx, which is encoded as ror with a zero
// immediate, so the immediate-shift code tests for it before using a name.
const char *const shiftNames[4] = {"lsl", "lsr", "asr", "ror"};
const char *const shiftMnemonicsWithS[4] = {"lsls", "lsrs", "asrs", "rors"};


// A mnemonic of a base and letters chosen by flags, built in a small scratch area.
class MnemonicBuilder
{
public:
    explicit MnemonicBuilder(const char *base) { std::strcpy(text, base); }
    // Returns the builder itself so that calls chain; the order of the calls is the order of the
    // letters.
    MnemonicBuilder &add(const char *letters)
    {
        std::strcat(text, letters);
        return *this;
    }
    // The pointer refers to storage inside the builder, so it must not outlive it. The callers
    // keep a named local builder until the text is written.
    const char *c_str() const { return text; }

private:
    // Lengths are not checked, so the base and its added letters must fit in 15 characters plus
    // the terminator. The longest result here, such as "smlaltt", takes 7.
    char text[16];
};

} // namespace

const char *ARMInstructionSetDisassembler::shiftMnemonic(uint32_t type, bool S)
{
    return (S ? shiftMnemonicsWithS : shiftNames)[type & 3];
}

// Rotating 0x3F by 30 gives 0xFC: the right shift leaves 0 and the left shift by 2 supplies the
// rest.
uint32_t ARMInstructionSetDisassembler::rotateRight(uint32_t value, uint32_t amount)
{
    amount &= 31;
    // An amount of zero returns early, because the other branch would shift a 32-bit value by 32,
    // which is undefined in C++.
    return amount ? (value >> amount) | (value << (32 - amount)) : value;
}

// The separator goes before every register but the first, so the list ends without a comma and an
// empty list writes nothing.
void ARMInstructionSetDisassembler::writeRegisterOperands(std::initializer_list<uint32_t> registers)
{
    bool first = true;
    for (uint32_t r : registers) {
        if (!first)
            writeText(", ");
        first = false;
        writeRegister(r);
    }
}

void ARMInstructionSetDisassembler::writeMnemonicRegisters(
    const char *mnemonic, std::initializer_list<uint32_t> registers)
{
    writeMnemonic(mnemonic, false);
    writeChar(' ');
    writeRegisterOperands(registers);
}

void ARMInstructionSetDisassembler::writeHashImmediate(uint32_t value)
{
    writeChar('#');
    writeImmediate(value);
}

// The caller supplies base, the program counter value the offset counts from; for example, base
// 0x1008 less offset 0x10 refers to address 0xFF8.
void ARMInstructionSetDisassembler::writeSignedPcRelativeLiteral(bool add, uint32_t offset,
                                                                 uint32_t base, int size)
{
    // A subtracted zero has its own encoding. It is written as -0 so that it stays distinct from
    // an added zero, and no reference is attempted.
    if (!add && offset == 0) {
        writeText("[pc, #-0]");
        return;
    }
    uint32_t address = add ? base + offset : base - offset;
    bool raw = showRawPcRelative();
    // In raw mode the short circuit skips the reference here, so the bracketed operand comes first
    // and the reference is tried after it. Otherwise the brackets are only the fallback for when
    // writeLiteralReference returns false. Either way it is called once.
    if (raw || !writeLiteralReference(address, size)) {
        writeText(add ? "[pc, #" : "[pc, #-");
        writeImmediate(offset);
        writeChar(']');
    }
    if (raw)
        writeLiteralReference(address, size);
}

void ARMInstructionSetDisassembler::writeShiftName(uint32_t type)
{
    writeText(shiftNames[type & 3]);
}

// Leaves a trailing separator after the registers it writes, so the caller must add the final
// operand.
void ARMInstructionSetDisassembler::writeDataProcessingMnemonic(uint32_t opcode, bool S,
                                                                uint32_t Rn, uint32_t Rd)
{
    const DataProcessingOpcode &op = dataProcessingOpcodes[opcode & 15];
    writeMnemonic(S ? op.withS : op.withoutS, false);
    writeChar(' ');
    if (op.hasRd) {
        writeRegister(Rd);
        writeText(", ");
    }
    if (op.hasRn) {
        writeRegister(Rn);
        writeText(", ");
    }
}

void ARMInstructionSetDisassembler::armDataProcessingImmediate(uint32_t opcode, bool S,
                                                               uint32_t Rn, uint32_t Rd,
                                                               uint32_t rotate, uint32_t imm8)
{
    uint32_t immediate = rotateRight(imm8, 2 * rotate);
    // An add or sub on the program counter that sets no flags is shown as adr with its computed
    // target. A sub of zero is excluded, since its target would equal that of an add of zero and
    // the text would no longer tell the two encodings apart.
    if (Rn == 15 && !S && (opcode == 4 || (opcode == 2 && imm8 != 0))) {
        writeMnemonic("adr", false);
        writeChar(' ');
        writeRegister(Rd);
        writeText(", ");
        uint32_t pc = instructionAddress + 8;
        // writeBranchTarget takes no argument, so the address must be in branchTarget before the
        // call. At 0x1000, a sub of 8 gives 0x1008 - 8 = 0x1000. The field keeps this address
        // afterwards.
        branchTarget = opcode == 4 ? pc + immediate : pc - immediate;
        writeBranchTarget();
        return;
    }
    writeDataProcessingMnemonic(opcode, S, Rn, Rd);
    writeHashImmediate(immediate);
}

void ARMInstructionSetDisassembler::armDataProcessingShiftImmediate(uint32_t opcode, bool S,
                                                                    uint32_t Rn, uint32_t Rd,
                                                                    uint32_t imm5, uint32_t type,
                                                                    uint32_t Rm)
{
    // A shift by zero is not encodable for lsr and asr; their zero field means 32. For lsl it
    // means no shift, and for ror it means rrx, both handled below.
    uint32_t shown = imm5 == 0 && (type == 1 || type == 2) ? 32 : imm5;
    // A mov with a shifted register is written under the name of the shift: type 0 with imm5 2
    // gives lsl with Rd, Rm and #2. Only an lsl of zero remains a plain mov.
    if (opcode == 13) {
        if (imm5 == 0 && type == 0) {
            writeDataProcessingMnemonic(opcode, S, Rn, Rd);
            writeRegister(Rm);
            return;
        }
        bool rrx = imm5 == 0 && type == 3;
        writeMnemonic(rrx ? (S ? "rrxs" : "rrx") : shiftMnemonic(type, S),
                      false);
        writeChar(' ');
        writeRegisterOperands({Rd, Rm});
        // rrx rotates by exactly one bit through the carry flag, so it has no amount to show.
        if (!rrx) {
            writeText(", ");
            writeHashImmediate(shown);
        }
        return;
    }
    writeDataProcessingMnemonic(opcode, S, Rn, Rd);
    writeRegister(Rm);
    if (imm5 == 0 && type == 3) {
        // An lsl of zero matches neither branch, which leaves the register bare.
        writeText(", rrx");
    } else if (imm5 != 0 || type != 0) {
        writeText(", ");
        writeShiftName(type);
        writeText(" #");
        writeImmediate(shown);
    }
}

void ARMInstructionSetDisassembler::armDataProcessingShiftRegister(uint32_t opcode, bool S,
                                                                   uint32_t Rn, uint32_t Rd,
                                                                   uint32_t Rs, uint32_t type,
                                                                   uint32_t Rm)
{
    // Unlike the immediate form, a zero field has no special meaning here, because the amount is
    // read from Rs at run time. Every mov of this form is therefore written as a shift, including
    // type 0.
    if (opcode == 13) {
        writeMnemonic(shiftMnemonic(type, S), false);
        writeChar(' ');
        writeRegisterOperands({Rd, Rm, Rs});
        return;
    }
    writeDataProcessingMnemonic(opcode, S, Rn, Rd);
    writeRegister(Rm);
    writeText(", ");
    writeShiftName(type);
    writeChar(' ');
    writeRegister(Rs);
}

void ARMInstructionSetDisassembler::countLeadingZeros(uint32_t Rd, uint32_t Rm)
{
    writeMnemonicRegisters("clz", {Rd, Rm});
}

// Parameters arrive in the order of the encoding, but the text needs the destination, both factors
// and then the addend. Rd 0, Ra 3, Rm 2 and Rn 1 are listed as registers 0, 1, 2, 3.
void ARMInstructionSetDisassembler::multiplyAccumulate(bool S, uint32_t Rd, uint32_t Ra,
                                                       uint32_t Rm, uint32_t Rn)
{
    writeMnemonicRegisters(S ? "mlas" : "mla", {Rd, Rn, Rm, Ra});
}

void ARMInstructionSetDisassembler::multiplySubtract(uint32_t Rd, uint32_t Ra, uint32_t Rm,
                                                     uint32_t Rn)
{
    writeMnemonicRegisters("mls", {Rd, Rn, Rm, Ra});
}

void ARMInstructionSetDisassembler::multiply(bool S, uint32_t Rd, uint32_t Rm, uint32_t Rn)
{
    // Inside an IT block an assembler would choose the 16-bit MUL for these registers.
    bool narrowable = halfwordPending && inItBlock() && Rd < 8 && Rn < 8 && Rm < 8
                      && (Rd == Rm || Rd == Rn);
    writeMnemonic(S ? "muls" : "mul", narrowable);
    writeChar(' ');
    writeRegisterOperands({Rd, Rn, Rm});
}

// The 64-bit result takes two registers, and assembly names the low half first although RdHi comes
// first in the parameters. The other long multiplies swap them in the same way.
void ARMInstructionSetDisassembler::signedMultiplyLong(bool S, uint32_t RdHi, uint32_t RdLo,
                                                       uint32_t Rm, uint32_t Rn)
{
    writeMnemonicRegisters(S ? "smulls" : "smull", {RdLo, RdHi, Rn, Rm});
}

void ARMInstructionSetDisassembler::signedMultiplyAccumulateLong(bool S, uint32_t RdHi,
                                                                 uint32_t RdLo, uint32_t Rm,
                                                                 uint32_t Rn)
{
    writeMnemonicRegisters(S ? "smlals" : "smlal", {RdLo, RdHi, Rn, Rm});
}

// Adds both RdHi and RdLo as separate 32-bit values to the product. There is no flag-setting form,
// hence no S parameter.
void ARMInstructionSetDisassembler::unsignedMultiplyAccumulateAccumulateLong(uint32_t RdHi,
                                                                             uint32_t RdLo,
                                                                             uint32_t Rm,
                                                                             uint32_t Rn)
{
    writeMnemonicRegisters("umaal", {RdLo, RdHi, Rn, Rm});
}

void ARMInstructionSetDisassembler::unsignedMultiplyLong(bool S, uint32_t RdHi, uint32_t RdLo,
                                                         uint32_t Rm, uint32_t Rn)
{
    writeMnemonicRegisters(S ? "umulls" : "umull", {RdLo, RdHi, Rn, Rm});
}

void ARMInstructionSetDisassembler::unsignedMultiplyAccumulateLong(bool S, uint32_t RdHi,
                                                                   uint32_t RdLo, uint32_t Rm,
                                                                   uint32_t Rn)
{
    writeMnemonicRegisters(S ? "umlals" : "umlal", {RdLo, RdHi, Rn, Rm});
}

// N picks the half of Rn and M the half of Rm, top or bottom. The letter for Rn must be added
// first to match the operand order: N clear with M set gives "smlabt".
void ARMInstructionSetDisassembler::signedMultiplyAccumulateHalfwords(uint32_t Rd, uint32_t Ra,
                                                                      uint32_t Rm, bool M, bool N,
                                                                      uint32_t Rn)
{
    MnemonicBuilder m("smla");
    writeMnemonicRegisters(m.add(N ? "t" : "b").add(M ? "t" : "b").c_str(), {Rd, Rn, Rm, Ra});
}

// Only Rm is narrowed to a halfword, so there is one suffix letter; Rn takes part as a full word.
void ARMInstructionSetDisassembler::signedMultiplyAccumulateWordHalfword(uint32_t Rd, uint32_t Ra,
                                                                         uint32_t Rm, bool M,
                                                                         uint32_t Rn)
{
    writeMnemonicRegisters(M ? "smlawt" : "smlawb", {Rd, Rn, Rm, Ra});
}

void ARMInstructionSetDisassembler::signedMultiplyWordHalfword(uint32_t Rd, uint32_t Rm, bool M,
                                                               uint32_t Rn)
{
    writeMnemonicRegisters(M ? "smulwt" : "smulwb", {Rd, Rn, Rm});
}

void ARMInstructionSetDisassembler::signedMultiplyAccumulateLongHalfwords(uint32_t RdHi,
                                                                          uint32_t RdLo,
                                                                          uint32_t Rm, bool M,
                                                                          bool N, uint32_t Rn)
{
    MnemonicBuilder m("smlal");
    writeMnemonicRegisters(m.add(N ? "t" : "b").add(M ? "t" : "b").c_str(), {RdLo, RdHi, Rn, Rm});
}

void ARMInstructionSetDisassembler::signedMultiplyHalfwords(uint32_t Rd, uint32_t Rm, bool M,
                                                            bool N, uint32_t Rn)
{
    MnemonicBuilder m("smul");
    writeMnemonicRegisters(m.add(N ? "t" : "b").add(M ? "t" : "b").c_str(), {Rd, Rn, Rm});
}

// X exchanges the halfwords of Rm before the two products are formed, which the text shows as a
// trailing x.
void ARMInstructionSetDisassembler::signedMultiplyAccumulateDual(uint32_t Rd, uint32_t Ra,
                                                                 uint32_t Rm, bool X, uint32_t Rn)
{
    writeMnemonicRegisters(X ? "smladx" : "smlad", {Rd, Rn, Rm, Ra});
}

void ARMInstructionSetDisassembler::signedMultiplyAccumulateLongDual(uint32_t RdHi, uint32_t RdLo,
                                                                     uint32_t Rm, bool X,
                                                                     uint32_t Rn)
{
    writeMnemonicRegisters(X ? "smlaldx" : "smlald", {RdLo, RdHi, Rn, Rm});
}

// This form has no addend, so it lists three registers where the accumulating form lists four.
void ARMInstructionSetDisassembler::signedDualMultiplyAdd(uint32_t Rd, uint32_t Rm, bool X,
                                                          uint32_t Rn)
{
    writeMnemonicRegisters(X ? "smuadx" : "smuad", {Rd, Rn, Rm});
}

void ARMInstructionSetDisassembler::signedMultiplySubtractDual(uint32_t Rd, uint32_t Ra,
                                                               uint32_t Rm, bool X, uint32_t Rn)
{
    writeMnemonicRegisters(X ? "smlsdx" : "smlsd", {Rd, Rn, Rm, Ra});
}

void ARMInstructionSetDisassembler::signedMultiplySubtractLongDual(uint32_t RdHi, uint32_t RdLo,
                                                                   uint32_t Rm, bool X,
                                                                   uint32_t Rn)
{
    writeMnemonicRegisters(X ? "smlsldx" : "smlsld", {RdLo, RdHi, Rn, Rm});
}

void ARMInstructionSetDisassembler::signedDualMultiplySubtract(uint32_t Rd, uint32_t Rm, bool X,
                                                               uint32_t Rn)
{
    writeMnemonicRegisters(X ? "smusdx" : "smusd", {Rd, Rn, Rm});
}

// R selects rounding of the 64-bit product before its high word is kept, shown as a trailing r.
void ARMInstructionSetDisassembler::signedMostSignificantMultiply(uint32_t Rd, uint32_t Rm, bool R,
                                                                  uint32_t Rn)
{
    writeMnemonicRegisters(R ? "smmulr" : "smmul", {Rd, Rn, Rm});
}

void ARMInstructionSetDisassembler::signedMostSignificantMultiplyAccumulate(uint32_t Rd,
                                                                            uint32_t Ra,
                                                                            uint32_t Rm, bool R,
                                                                            uint32_t Rn)
{
    writeMnemonicRegisters(R ? "smmlar" : "smmla", {Rd, Rn, Rm, Ra});
}

// Ra is the value the product is subtracted from, yet it is written last, as in the accumulating
// form.
void ARMInstructionSetDisassembler::signedMostSignificantMultiplySubtract(uint32_t Rd, uint32_t Ra,
                                                                          uint32_t Rm, bool R,
                                                                          uint32_t Rn)
{
    writeMnemonicRegisters(R ? "smmlsr" : "smmls", {Rd, Rn, Rm, Ra});
}

void ARMInstructionSetDisassembler::unsignedSumAbsoluteDifferences(uint32_t Rd, uint32_t Rm,
                                                                   uint32_t Rn)
{
    writeMnemonicRegisters("usad8", {Rd, Rn, Rm});
}

void ARMInstructionSetDisassembler::unsignedSumAbsoluteDifferencesAccumulate(uint32_t Rd,
                                                                             uint32_t Ra,
                                                                             uint32_t Rm,
                                                                             uint32_t Rn)
{
    writeMnemonicRegisters("usada8", {Rd, Rn, Rm, Ra});
}

// Operand order matters here more than in the multiplies: Rn is the dividend and must precede the
// divisor Rm, although it is the last parameter.
void ARMInstructionSetDisassembler::armDivide(bool isSigned, uint32_t Rd, uint32_t Rm, uint32_t Rn)
{
    writeMnemonicRegisters(isSigned ? "sdiv" : "udiv", {Rd, Rn, Rm});
}

// The immediate is shown as encoded, not moved into place: movt with 0x1234 prints that value even
// though it lands in the upper halfword. movt keeps the lower half of Rd, while movw clears the
// upper half.
void ARMInstructionSetDisassembler::armMoveWide(bool top, uint32_t Rd, uint32_t imm16)
{
    writeMnemonic(top ? "movt" : "movw", false);
    writeChar(' ');
    writeRegister(Rd);
    writeText(", ");
    writeHashImmediate(imm16);
}
