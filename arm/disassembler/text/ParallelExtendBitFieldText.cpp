// Text of the saturating, parallel, extend, pack, bit-field and reverse instructions: the
// instruction-form operations of ARMInstructionSetDisassembler for this class.
#include "ARMInstructionSetDisassembler.h"

namespace {

// Each method receives instruction fields that are already separated, picks a mnemonic by table or
// flag, and passes the registers on in assembler order, which often differs from the parameter
// order. Values that the encoding stores reduced by one, or as 0 for 32, are restored before they
// are written. The text grows strictly in call order, so a shift or bit range has to follow the
// registers. Field values index the tables directly, so the order of the entries is part of the
// decoding.
const char *const parallelPrefixes[6] = {"s", "q", "sh", "u", "uq", "uh"};
const char *const parallelOperations[6] = {"add8", "add16", "asx", "sub8", "sub16", "sax"};
// Shares its index with extendAdd: a given op names the same extension in both tables, so an entry
// moved in one must be moved in the other.
const char *const extendPlain[6] = {"sxth", "uxth", "sxtb16", "uxtb16", "sxtb", "uxtb"};
const char *const extendAdd[6] = {"sxtah", "uxtah", "sxtab16", "uxtab16", "sxtab", "uxtab"};
// The index times 8 is the rotation; entry 0 is empty because an unrotated operand takes no
// suffix.
const char *const rotations[4] = {"", ", ror #8", ", ror #16", ", ror #24"};
// The low index bit selects the "c" polynomial variant and the bits above it the size: index 3 is
// halfword with "c", "crc32ch".
const char *const crc32Mnemonics[6] = {"crc32b", "crc32cb", "crc32h", "crc32ch", "crc32w",
                                       "crc32cw"};
const char *const saturatingMnemonics[4] = {"qadd", "qdadd", "qsub", "qdsub"};

} // namespace

void ARMInstructionSetDisassembler::packHalfword(uint32_t Rn, uint32_t Rd, uint32_t imm5, bool tb,
                                                 uint32_t Rm)
{
    writeMnemonicRegisters(tb ? "pkhtb" : "pkhbt", {Rd, Rn, Rm});
    // A top-bottom pack by 0 is an arithmetic shift by 32; without the shift an assembler reads
    // a bottom-top pack of swapped operands.
    if (imm5 != 0 || tb) {
        writeText(tb ? ", asr " : ", lsl ");
        writeHashImmediate(imm5 == 0 ? 32 : imm5);
    }
}

// Shared by the ssat and usat forms. Callers pass the bit count as it should read, already
// adjusted, and may append a shift after Rn.
void ARMInstructionSetDisassembler::writeSaturate(const char *mnemonic, uint32_t bitCount,
                                                  uint32_t Rd, uint32_t Rn)
{
    writeMnemonicRegisters(mnemonic, {Rd});
    writeText(", ");
    writeHashImmediate(bitCount);
    writeText(", ");
    writeRegister(Rn);
}

void ARMInstructionSetDisassembler::armSaturate(bool isUnsigned, uint32_t saturateTo, uint32_t Rd,
                                                uint32_t imm5, bool sh, uint32_t Rn)
{
    // The signed field holds the width minus one, the unsigned one the width itself: a field of 7
    // reads #8 for ssat but #7 for usat.
    writeSaturate(isUnsigned ? "usat" : "ssat", isUnsigned ? saturateTo : saturateTo + 1, Rd, Rn);
    // A zero amount means no shift for lsl but a shift by 32 for asr, so sh alone is enough to
    // write the suffix.
    if (imm5 != 0 || sh) {
        writeText(sh ? ", asr " : ", lsl ");
        writeHashImmediate(imm5 == 0 ? 32 : imm5);
    }
}

void ARMInstructionSetDisassembler::armSaturate16(bool isUnsigned, uint32_t saturateTo, uint32_t Rd,
                                                  uint32_t Rn)
{
    // Applies the same signed adjustment as armSaturate, but has no shift, so the text ends with
    // Rn.
    writeSaturate(isUnsigned ? "usat16" : "ssat16", isUnsigned ? saturateTo : saturateTo + 1, Rd,
                  Rn);
}

void ARMInstructionSetDisassembler::selectBytes(uint32_t Rn, uint32_t Rd, uint32_t Rm)
{
    writeMnemonicRegisters("sel", {Rd, Rn, Rm});
}

void ARMInstructionSetDisassembler::armReverseBytes(bool bit22, uint32_t Rd, bool bit7, uint32_t Rm)
{
    // bit22 is tested first and decides alone; bit7 only separates rev16 from rev.
    writeMnemonicRegisters(bit22 ? "revsh" : bit7 ? "rev16" : "rev", {Rd, Rm});
}

void ARMInstructionSetDisassembler::armBitFieldClearInsert(uint32_t msb, uint32_t Rd, uint32_t lsb,
                                                           uint32_t Rn)
{
    // Register 15 as the source marks the clear form, which has no source operand to write.
    if (Rn == 15) {
        writeMnemonicRegisters("bfc", {Rd});
    } else {
        writeMnemonicRegisters("bfi", {Rd, Rn});
    }
    writeText(", #");
    writeDecimal(lsb);
    writeText(", #");
    // The encoding gives the top bit, the syntax wants a width: msb 11 with lsb 4 is written as
    // #4, #8.
    writeDecimal(msb - lsb + 1);
}

void ARMInstructionSetDisassembler::armBitFieldExtract(bool isUnsigned, uint32_t widthMinusOne,
                                                       uint32_t Rd, uint32_t lsb, uint32_t Rn)
{
    writeMnemonicRegisters(isUnsigned ? "ubfx" : "sbfx", {Rd, Rn});
    writeText(", #");
    writeDecimal(lsb);
    writeText(", #");
    // Unlike the insert form, the field is already a width, less one: 7 is written as #8.
    writeDecimal(widthMinusOne + 1);
}

void ARMInstructionSetDisassembler::reverseBits(uint32_t Rd, uint32_t Rm)
{
    writeMnemonicRegisters("rbit", {Rd, Rm});
}

void ARMInstructionSetDisassembler::saturatingAddSubtract(uint32_t op, uint32_t Rn, uint32_t Rd,
                                                          uint32_t Rm)
{
    // These instructions name Rm before Rn, the reverse of the other three-register forms here.
    // The mask keeps the index within the four names.
    writeMnemonicRegisters(saturatingMnemonics[op & 3], {Rd, Rm, Rn});
}

void ARMInstructionSetDisassembler::parallelAddSubtract(uint32_t prefix, uint32_t op, uint32_t Rd,
                                                        uint32_t Rm, uint32_t Rn)
{
    // The name is built in two writes, prefix first: prefix 4 and op 1 give "uqadd16".
    if (prefix < 6)
        writeText(parallelPrefixes[prefix]);
    writeMnemonicRegisters(op < 6 ? parallelOperations[op] : "???", {Rd, Rn, Rm});
}

// Rn 15 means there is nothing to add, so it both selects the plain name and drops Rn from the
// operands: op 1, Rn 15 and rotation 2 give uxth with Rd, Rm and ", ror #16".
void ARMInstructionSetDisassembler::extendAndAdd(uint32_t op, uint32_t Rn, uint32_t Rd,
                                                 uint32_t rotation, uint32_t Rm)
{
    // The 32-bit Thumb forms of the four plain extends are wide, or an assembler would choose
    // their 16-bit form.
    bool wide = halfwordPending && Rn == 15 && (op <= 1 || op >= 4);
    if (op < 6)
        writeMnemonic(Rn == 15 ? extendPlain[op] : extendAdd[op], wide);
    writeChar(' ');
    if (Rn == 15)
        writeRegisterOperands({Rd, Rm});
    else
        writeRegisterOperands({Rd, Rn, Rm});
    writeText(rotations[rotation & 3]);
}

void ARMInstructionSetDisassembler::crc32Instruction(uint32_t sizeAndC, uint32_t Rn, uint32_t Rd,
                                                     uint32_t Rm)
{
    writeMnemonicRegisters(sizeAndC < 6 ? crc32Mnemonics[sizeAndC] : "???", {Rd, Rn, Rm});
}
