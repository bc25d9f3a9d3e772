// Text of the A32 branches, status registers and system instructions: the instruction-form
// operations of ARMInstructionSetDisassembler for this class (the SMC, UDF and SVC texts serve
// Thumb too).
#include "ARMInstructionSetDisassembler.h"

// Turns decoded fields of A32 branch, status register and system instructions into assembly text,
// appended piece by piece. The order of the write calls is the order of the text, so each
// operation starts with its mnemonic and then adds its operands. The two MSR prefix writers stop
// after the comma and leave the source operand to their caller, while instructions with a single
// immediate go through one shared helper. Immediate branches compute an absolute target from
// instructionAddress, which must therefore already hold the address of the instruction being
// written.
void ARMInstructionSetDisassembler::writeMsrStatusPrefix(bool R, uint32_t mask)
{
    writeMnemonic("msr", false);
    writeChar(' ');
    writeStatusRegister(R, mask);
    writeText(", ");
}

void ARMInstructionSetDisassembler::writeMsrBankedPrefix(bool R, uint32_t selector)
{
    writeMnemonic("msr", false);
    writeChar(' ');
    writeBankedRegister(R, selector);
    writeText(", ");
}

void ARMInstructionSetDisassembler::writeMnemonicImmediate(const char *mnemonic, bool wide,
                                                           uint32_t value)
{
    writeMnemonic(mnemonic, wide);
    writeText(" #");
    writeImmediate(value);
}

// Shifting left by 8 puts the sign bit of imm24 in bit 31, and the arithmetic shift right by 6
// leaves the signed word count times 4. For 0xFFFFFE the offset is -8, which cancels the 8 that
// the A32 program counter reads ahead, so the branch targets itself.
void ARMInstructionSetDisassembler::armBranch(bool link, uint32_t imm24)
{
    int32_t offset = static_cast<int32_t>(imm24 << 8) >> 6;
    writeBranch(link ? "bl" : "b", false, instructionAddress + 8 + offset);
}

// The selector matters only in the banked form. The plain form reads a whole status register, so R
// alone names it.
void ARMInstructionSetDisassembler::armMoveFromStatus(bool R, uint32_t selector, uint32_t Rd,
                                                      bool banked)
{
    writeMnemonicRegisters("mrs", {Rd});
    writeText(", ");
    if (banked)
        writeBankedRegister(R, selector);
    else
        writeText(R ? "spsr" : "cpsr");
}

void ARMInstructionSetDisassembler::armMoveToStatusImmediate(bool R, uint32_t mask, uint32_t rotate,
                                                             uint32_t imm8)
{
    writeMsrStatusPrefix(R, mask);
    // The 4-bit rotate field counts in steps of two: imm8 0xFF with rotate 4 is turned right by 8
    // and shown as 0xFF000000.
    writeHashImmediate(rotateRight(imm8, 2 * rotate));
}

// The meaning of selector depends on banked: it is either a banked register number or the mask of
// status fields to write.
void ARMInstructionSetDisassembler::armMoveToStatusRegister(bool R, uint32_t selector, uint32_t Rn,
                                                            bool banked)
{
    if (banked)
        writeMsrBankedPrefix(R, selector);
    else
        writeMsrStatusPrefix(R, selector);
    writeRegister(Rn);
}

void ARMInstructionSetDisassembler::armBranchExchange(uint32_t kind, uint32_t Rm)
{
    static const char *const mnemonics[4] = {nullptr, "bx", "bxj", "blx"};
    // The range check keeps the null entry for kind 0, and any index past the table, from reaching
    // writeMnemonic.
    if (kind >= 1 && kind <= 3)
        writeMnemonic(mnemonics[kind], false);
    writeChar(' ');
    writeRegister(Rm);
}

void ARMInstructionSetDisassembler::armBranchLinkExchangeImmediate(bool H, uint32_t imm24)
{
    int32_t offset = static_cast<int32_t>(imm24 << 8) >> 6;
    // H supplies the halfword bit of the target, because this form switches to Thumb code, which
    // is 2-byte aligned. At address 0x1000 with imm24 0 and H set, the target is 0x100A.
    writeBranch("blx", false, instructionAddress + 8 + offset + (H ? 2 : 0));
}

void ARMInstructionSetDisassembler::armBreakpoint(uint32_t imm12, uint32_t imm4)
{
    // The comment field is split in the encoding; imm12 0x123 and imm4 0x4 join to 0x1234.
    writeMnemonicImmediate("bkpt", false, imm12 * 16 + imm4);
}

void ARMInstructionSetDisassembler::armSecureMonitorCall(uint32_t imm4)
{
    writeMnemonicImmediate("smc", false, imm4);
}

void ARMInstructionSetDisassembler::thumb2SecureMonitorCall(uint32_t value)
{
    writeMnemonicImmediate("smc", false, value);
}

void ARMInstructionSetDisassembler::armPermanentlyUndefined(uint32_t imm16)
{
    writeMnemonicImmediate("udf", false, imm16);
}

void ARMInstructionSetDisassembler::thumbPermanentlyUndefined(uint32_t imm8)
{
    writeMnemonicImmediate("udf", false, imm8);
}

void ARMInstructionSetDisassembler::armSupervisorCall(uint32_t imm24)
{
    writeMnemonicImmediate("svc", false, imm24);
}

void ARMInstructionSetDisassembler::thumbSupervisorCall(uint32_t imm8)
{
    writeMnemonicImmediate("svc", false, imm8);
}

void ARMInstructionSetDisassembler::armChangeProcessorState(uint32_t imod, bool M, bool A, bool I,
                                                            bool F, uint32_t mode)
{
    writeMnemonic("cps", false);
    // Values below 2 change no interrupt masks, so neither the ie or id suffix nor the flag
    // letters are written, and only a mode can follow.
    if (imod < 2) {
        writeChar(' ');
        if (M)
            writeHashImmediate(mode);
        return;
    }
    writeText(imod == 2 ? "ie " : "id ");
    writeInterruptFlags(A, I, F);
    if (M) {
        writeText(", ");
        writeHashImmediate(mode);
    }
}

void ARMInstructionSetDisassembler::armSetEndianness(bool E)
{
    writeMnemonic("setend", false);
    writeText(E ? " be" : " le");
}

void ARMInstructionSetDisassembler::armStoreReturnState(bool P, bool U, bool W, uint32_t mode)
{
    writeMnemonic("srs", false);
    // The suffix joins direction and timing: U clear with P set gives "db", decrement before.
    writeChar(U ? 'i' : 'd');
    writeChar(P ? 'b' : 'a');
    writeText(W ? " sp!, " : " sp, ");
    writeHashImmediate(mode);
}

void ARMInstructionSetDisassembler::armReturnFromException(bool P, bool U, bool W, uint32_t Rn)
{
    writeMnemonic("rfe", false);
    writeChar(U ? 'i' : 'd');
    writeChar(P ? 'b' : 'a');
    writeChar(' ');
    writeRegister(Rn);
    // Here the writeback mark follows a base register taken from the encoding, whereas SRS uses a
    // fixed sp and carries the mark in its literal text.
    if (W)
        writeChar('!');
}

void ARMInstructionSetDisassembler::exceptionReturn()
{
    writeMnemonic("eret", false);
}

void ARMInstructionSetDisassembler::haltOrHypervisorCall(uint32_t imm16, bool hypervisor)
{
    writeMnemonicImmediate(hypervisor ? "hvc" : "hlt", false, imm16);
}
