/*
 * Turns one ARM or Thumb instruction at a time into lowercase assembler text in a caller's buffer.
 * disassemble() records the address, raw encoding and output cursor, then runs the inherited
 * decoder, which calls back into the overrides that compose the text. Those overrides write
 * through small helpers that end in writeChar(), where the buffer limit is enforced. IT and VPT
 * block state, a pending first halfword and a BL prefix survive between calls, so Thumb halfwords
 * must be passed in program order. Branch targets go through the branchTarget field to a virtual
 * hook, which lets a derived class print something other than the address.
 */
#include "ARMInstructionSetDisassembler.h"

#include "ARMArchitecture.h"

#include <cstdio>
#include <cstring>

namespace {

const char *const conditionNames[16] = {"eq", "ne", "cs", "cc", "mi", "pl", "vs", "vc",
                                        "hi", "ls", "ge", "lt", "gt", "le", "al", "nv"};

// Returns nullptr for a number without a name, which makes writeSpecialRegister() print the number
// itself.
const char *specialRegisterName(uint32_t sysm)
{
    switch (sysm) {
    case 0: return "apsr";
    case 1: return "iapsr";
    case 2: return "eapsr";
    case 3: return "xpsr";
    case 5: return "ipsr";
    case 6: return "epsr";
    case 7: return "iepsr";
    case 8: return "msp";
    case 9: return "psp";
    case 10: return "msplim";
    case 11: return "psplim";
    case 16: return "primask";
    case 17: return "basepri";
    case 18: return "basepri_max";
    case 19: return "faultmask";
    case 20: return "control";
    case 136: return "msp_ns";
    case 137: return "psp_ns";
    case 138: return "msplim_ns";
    case 139: return "psplim_ns";
    case 144: return "primask_ns";
    case 145: return "basepri_ns";
    case 147: return "faultmask_ns";
    case 148: return "control_ns";
    case 152: return "sp_ns";
    default: return nullptr;
    }
}

const char *const bankedNames[32] = {
    "r8_usr", "r9_usr", "r10_usr", "r11_usr", "r12_usr", "sp_usr", "lr_usr", "???",
    "r8_fiq", "r9_fiq", "r10_fiq", "r11_fiq", "r12_fiq", "sp_fiq", "lr_fiq", "???",
    "lr_irq", "sp_irq", "lr_svc", "sp_svc", "lr_abt", "sp_abt", "lr_und", "sp_und",
    "???", "???", "???", "???", "lr_mon", "sp_mon", "elr_hyp", "sp_hyp"};

const char *bankedSpsrName(uint32_t sysm)
{
    switch (sysm) {
    case 14: return "spsr_fiq";
    case 16: return "spsr_irq";
    case 18: return "spsr_svc";
    case 20: return "spsr_abt";
    case 22: return "spsr_und";
    case 28: return "spsr_mon";
    case 30: return "spsr_hyp";
    default: return "???";
    }
}

} // namespace

ARMInstructionSetDisassembler::ARMInstructionSetDisassembler(int architecture)
    : ARMInstructionSetDecoder(architecture), branchTarget(0), armState(false),
      outputCursor(nullptr), outputSpace(0), instructionAddress(0), vptCount(0),
      vptThen{false, false, false, false}, itState(0), rawInstruction(0), rawKind(0),
      branchLinkPrefixAddress(0), branchLinkPrefixSeen(false)
{
}

ARMInstructionSetDisassembler::~ARMInstructionSetDisassembler() = default;

void ARMInstructionSetDisassembler::disassemble(bool arm, uint32_t address, uint32_t instruction,
                                                char *buffer, int size, bool *pending)
{
    armState = arm;
    instructionAddress = address;
    outputCursor = buffer;
    outputSpace = size;
    if (arm) {
        rawInstruction = instruction;
        rawKind = 0;
        decodeARM(instruction);
        *pending = false;
    } else {
        // Bits above the halfword are dropped so they can't leak into rawInstruction when the two
        // halves are joined.
        instruction &= 0xFFFF;
        // The pending state must be read before decodeThumb(), which may change it. With a first
        // half of 0xF000 and a second of 0x8000, rawInstruction becomes 0xF0008000 and rawKind 2.
        bool secondHalf = halfwordPending && hasThumb32();
        rawInstruction = secondHalf ? (firstHalfword << 16) | instruction : instruction;
        rawKind = secondHalf ? 2 : 1;
        // Remembers whether the flag was set before this halfword, so that a prefix decoded right
        // now stays valid for the next call.
        bool prefixBefore = branchLinkPrefixSeen;
        decodeThumb(instruction);
        // Only the halfword right after a BL or BLX first half may complete its target.
        if (prefixBefore)
            branchLinkPrefixSeen = false;
        *pending = halfwordPending;
    }
    // A buffer without room for the NUL gets nothing at all.
    if (size >= 1)
        *outputCursor = 0;
}

// Drops the pending result, so a Thumb halfword that yields no text prints an empty line.
void ARMInstructionSetDisassembler::printInstruction(bool arm, uint32_t address,
                                                     uint32_t instruction)
{
    char buffer[1024] = {};
    bool pending = false;
    disassemble(arm, address, instruction, buffer, sizeof buffer, &pending);
    std::printf("%s\n", buffer);
}

// When this returns false the text has already been written, so nothing more should be added for
// the word.
bool ARMInstructionSetDisassembler::beginInstruction(int condition)
{
    // v4T has no unconditional space: a condition-15 word there is no instruction, and reading it
    // as the always-executed form would show what the processor never runs (objdump agrees).
    if (armState && condition == 15 && architecture == v4T) {
        armUndefined();
        return false;
    }
    return true;
}

// 14 is the "always" condition, outside the 0 to 13 range for which writeMnemonic() adds a suffix.
// Conditions inside an IT block come from itState instead.
int ARMInstructionSetDisassembler::thumbCondition()
{
    return 14;
}

void ARMInstructionSetDisassembler::writeBranchTarget()
{
    writeHex(branchTarget, 8, true);
}

bool ARMInstructionSetDisassembler::showRawPcRelative()
{
    return true;
}

bool ARMInstructionSetDisassembler::useXScaleDspNames()
{
    return false;
}

bool ARMInstructionSetDisassembler::useGpioAndDoubleCoprocessorNames()
{
    return false;
}

bool ARMInstructionSetDisassembler::usePowerQuadNames()
{
    return false;
}

// ---------------------------------------------------------------------------------------
// Text helpers

void ARMInstructionSetDisassembler::writeChar(char c)
{
    // The last byte is kept for the NUL that disassemble() adds, so a size of 5 holds four
    // characters. Longer text is cut off silently.
    if (outputSpace > 1) {
        *outputCursor++ = c;
        --outputSpace;
    }
}

void ARMInstructionSetDisassembler::writeText(const char *text)
{
    while (*text)
        writeChar(*text++);
}

void ARMInstructionSetDisassembler::writeDecimal(uint32_t value)
{
    char digits[12];
    int count = 0;
    // The body runs at least once so that zero prints as "0". Digits come out lowest first and are
    // written back in reverse.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    while (count)
        writeChar(digits[--count]);
}

void ARMInstructionSetDisassembler::writeHex(uint32_t value, unsigned minimumDigits, bool prefix)
{
    char digits[8];
    unsigned count = 0;
    do {
        digits[count++] = "0123456789ABCDEF"[value & 15];
        value >>= 4;
    } while (value);
    // Rounds up to an even number of digits: 0x123 prints as 0123 and zero as 00. An odd count is
    // at most 7, so the extra digit still fits the array.
    if (count & 1)
        digits[count++] = '0';
    if (prefix)
        writeText("0x");
    for (unsigned padding = count; padding < minimumDigits; ++padding)
        writeChar('0');
    while (count)
        writeChar(digits[--count]);
}

void ARMInstructionSetDisassembler::writeImmediate(uint32_t value)
{
    // Values up to 32 print in decimal and larger ones in hex: 32 gives "32", 33 gives "0x21".
    if (value <= 32)
        writeDecimal(value);
    else
        writeHex(value, 0, true);
}

void ARMInstructionSetDisassembler::writeRegister(uint32_t number)
{
    switch (number) {
    case 12: writeText("ip"); return;
    case 13: writeText("sp"); return;
    case 14: writeText("lr"); return;
    case 15: writeText("pc"); return;
    default:
        writeChar('r');
        writeDecimal(number);
        return;
    }
}

void ARMInstructionSetDisassembler::writeDoubleRegister(uint32_t number)
{
    writeChar('d');
    writeDecimal(number);
}

void ARMInstructionSetDisassembler::writeQuadRegister(uint32_t number)
{
    writeChar('q');
    writeDecimal(number);
}

void ARMInstructionSetDisassembler::writeSingleRegister(uint32_t number)
{
    writeChar('s');
    writeDecimal(number);
}

// The number is in d-register numbering even for a quad register, hence the halving: quad with 6
// writes q3.
void ARMInstructionSetDisassembler::writeVectorRegister(bool quad, uint32_t number)
{
    if (quad)
        writeQuadRegister(number >> 1);
    else
        writeDoubleRegister(number);
}

// Collapses consecutive registers into ranges, without the surrounding braces. Mask 0x500F gives
// "r0-r3, ip, lr", a run of two also uses a dash, and an empty mask writes nothing.
void ARMInstructionSetDisassembler::writeRegisterList(uint32_t mask)
{
    bool first = true;
    for (uint32_t r = 0; r < 16; ++r) {
        if (!(mask & (1u << r)))
            continue;
        uint32_t last = r;
        while (last + 1 < 16 && (mask & (1u << (last + 1))))
            ++last;
        if (!first)
            writeText(", ");
        first = false;
        writeRegister(r);
        if (last > r) {
            writeChar('-');
            writeRegister(last);
        }
        // Continues after the run; the loop increment then steps past its last register.
        r = last;
    }
}

// Bit 0 of the mask is c and bit 3 is f, written in that order, so mask 9 on the CPSR gives
// "cpsr_cf".
void ARMInstructionSetDisassembler::writeStatusRegister(bool spsr, uint32_t mask)
{
    writeText(spsr ? "spsr_" : "cpsr_");
    static const char fields[4] = {'c', 'x', 's', 'f'};
    for (int i = 0; i < 4; ++i)
        if (mask & (1u << i))
            writeChar(fields[i]);
}

void ARMInstructionSetDisassembler::writeSpecialRegister(uint32_t sysm, uint32_t apsrMask)
{
    const char *name = specialRegisterName(sysm);
    if (!name) {
        writeDecimal(sysm);
        return;
    }
    writeText(name);
    // Only the status register views, 0 to 7, take a field suffix; names such as msp or primask
    // ignore the mask.
    if (sysm <= 7) {
        static const char *const suffixes[4] = {"", "_g", "_nzcvq", "_nzcvqg"};
        writeText(suffixes[apsrMask & 3]);
    }
}

void ARMInstructionSetDisassembler::writeBankedRegister(bool R, uint32_t sysm)
{
    writeText(R ? bankedSpsrName(sysm) : bankedNames[sysm % 32]);
}

// Returns -2 inside a VPT block, and only then sets the flag. Calling it uses up a block position,
// so it must run once per instruction in the block.
int ARMInstructionSetDisassembler::advanceBlock(bool *vptThenFlag)
{
    if (vptCount != 0) {
        // The count drops before the lookup, so the then/else flags are read from the highest
        // index down to 0.
        --vptCount;
        *vptThenFlag = vptThen[vptCount & 3];
        return -2;
    }
    if (itState != 0) {
        int current = static_cast<int>((itState >> 4) & 15);
        // A low nibble of 8 means only the terminating bit is left, so this was the last
        // instruction. Otherwise the low five bits shift left, moving the next mask bit into bit 0
        // of the condition. For "ite eq", 0x0C yields condition 0 (eq) and becomes 0x18, which
        // yields 1 (ne) and ends the block.
        if ((itState & 15) == 8)
            itState = 0;
        else
            itState = (itState & ~0x1Fu) | ((itState << 1) & 0x1F);
        return current;
    }
    return -1;
}

// Appends the predication that applies: a VPT letter, else the IT condition, else the
// instruction's own condition. It advances the block, so calling it twice for one instruction
// would shift the conditions of those that follow.
void ARMInstructionSetDisassembler::writeMnemonic(const char *text, bool wide)
{
    bool then = false;
    int blockCondition = advanceBlock(&then);
    if (blockCondition == -2) {
        // The VPT letter belongs before the data type, so "vadd.i32" becomes "vaddt.i32".
        const char *dot = std::strchr(text, '.');
        for (const char *p = text; *p && p != dot; ++p)
            writeChar(*p);
        writeChar(then ? 't' : 'e');
        if (dot)
            writeText(dot);
    } else if (blockCondition >= 0) {
        writeText(text);
        writeText(conditionNames[blockCondition]);
    } else {
        writeText(text);
        if (condition >= 0 && condition <= 13)
            writeText(conditionNames[condition]);
    }
    if (wide)
        writeText(".w");
}

uint32_t ARMInstructionSetDisassembler::instructionStart() const
{
    return instructionAddress - (!armState && halfwordPending ? 2 : 0);
}

const char *ARMInstructionSetDisassembler::conditionName(uint32_t condition)
{
    return conditionNames[condition & 15];
}

void ARMInstructionSetDisassembler::writePcRelativeLiteral(uint32_t offset, uint32_t literalAddress,
                                                           int size, bool subtract)
{
    // Recovers the base from the literal's address. Passing the direction separately keeps the
    // sign when the offset is zero, which the address alone could not show.
    writeSignedPcRelativeLiteral(!subtract, offset, subtract ? literalAddress + offset : literalAddress - offset, size);
}

void ARMInstructionSetDisassembler::writeInstructionWord()
{
    bool then = false;
    // The result is unused, but the raw word still takes up a block position; without this call
    // the next instruction would get the wrong condition.
    advanceBlock(&then);
    static const char *const directives[3] = {".inst 0x", ".inst.n 0x", ".inst.w 0x"};
    writeText(directives[rawKind]);
    writeHex(rawInstruction, rawKind == 1 ? 4 : 8, false);
}

void ARMInstructionSetDisassembler::writeBranch(const char *mnemonic, bool wide, uint32_t target)
{
    // Must be stored before writeBranchTarget(), which takes no argument and reads this field.
    branchTarget = target;
    writeMnemonic(mnemonic, wide);
    writeChar(' ');
    writeBranchTarget();
}

// ---------------------------------------------------------------------------------------
// The forms whose text is not family-specific

void ARMInstructionSetDisassembler::armUndefined()
{
    writeText("undefined opcode");
}

void ARMInstructionSetDisassembler::thumbUndefined()
{
    writeText("undefined opcode");
}

void ARMInstructionSetDisassembler::thumb2Undefined()
{
    writeText("undefined opcode");
}

void ARMInstructionSetDisassembler::thumbSetEndianness(bool E)
{
    writeText(E ? "setend be" : "setend le");
}

void ARMInstructionSetDisassembler::writeInterruptFlags(bool A, bool I, bool F)
{
    if (A)
        writeChar('a');
    if (I)
        writeChar('i');
    if (F)
        writeChar('f');
}

void ARMInstructionSetDisassembler::thumbChangeProcessorState(bool disable, bool A, bool I, bool F)
{
    writeText(disable ? "cpsid " : "cpsie ");
    writeInterruptFlags(A, I, F);
}

// imod 2 enables and 3 disables the listed interrupts, while lower values leave just the mode
// change. For example imod 3 with I, F and mode 19 gives "cpsid.w if, #19".
void ARMInstructionSetDisassembler::thumb2ChangeProcessorState(uint32_t imod, bool M, bool A,
                                                               bool I, bool F, uint32_t mode)
{
    writeText("cps");
    if (imod >= 2) {
        writeText(imod == 2 ? "ie.w " : "id.w ");
        writeInterruptFlags(A, I, F);
        if (M) {
            writeText(", #");
            writeImmediate(mode);
        }
    } else {
        writeChar(' ');
        if (M) {
            writeChar('#');
            writeImmediate(mode);
        }
    }
}

void ARMInstructionSetDisassembler::thumbBreakpoint(uint32_t imm8)
{
    writeText("bkpt #");
    writeImmediate(imm8);
}

void ARMInstructionSetDisassembler::thumbIfThen(uint32_t firstCondition, uint32_t mask)
{
    writeText("it");
    // The lowest set mask bit ends the block, and each bit above it adds a letter: t when it
    // equals bit 0 of the condition, e otherwise. With eq, mask 12 gives "ite" and mask 8 plain
    // "it".
    int lowest = (mask & 1) ? 0 : (mask & 2) ? 1 : (mask & 4) ? 2 : 3;
    for (int b = 3; b > lowest; --b)
        writeChar(((mask >> b) & 1) == (firstCondition & 1) ? 't' : 'e');
    writeChar(' ');
    writeText(conditionNames[firstCondition & 15]);
    // Opens the block for the following instructions, in the layout advanceBlock() shifts through.
    itState = ((firstCondition & 15) << 4) | (mask & 15);
}

void ARMInstructionSetDisassembler::thumbConditionalBranch(uint32_t cond, uint32_t imm8)
{
    // The signed halfword count is relative to the instruction's address plus 4, so imm8 0xFE
    // gives -4, a branch to itself.
    int32_t offset = static_cast<int8_t>(imm8) * 2;
    branchTarget = instructionAddress + 4 + offset;
    writeChar('b');
    if (cond != 14)
        writeText(conditionNames[cond & 15]);
    writeChar(' ');
    writeBranchTarget();
}

void ARMInstructionSetDisassembler::thumb2ConditionalBranch(uint32_t cond, int32_t offset)
{
    // instructionAddress is that of the second halfword here, so adding 2 gives the usual first
    // halfword plus 4. With halves at 0x1000 and 0x1002, offset 8 leads to 0x100C.
    branchTarget = instructionAddress + 2 + offset;
    writeChar('b');
    if (cond != 14)
        writeText(conditionNames[cond & 15]);
    writeText(".w ");
    writeBranchTarget();
}

// Writes no text; it keeps the upper part of the target for the second half of the branch.
void ARMInstructionSetDisassembler::thumbBranchLinkPrefix(uint32_t imm11)
{
    // Sign-extends the 11 bits and scales them by 4096 in one step: 0x7FF becomes -4096.
    int32_t high = static_cast<int32_t>(imm11 << 21) >> 9;
    branchTarget = instructionAddress + 4 + high;
    branchLinkPrefixAddress = instructionAddress;
    branchLinkPrefixSeen = true;
}
