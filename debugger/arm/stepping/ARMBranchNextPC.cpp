/*
 * Decodes one A32 or Thumb instruction and tells whether it moves the pc, where to, and in which
 * instruction set. computeNextPC fills in the fall-through answer and hands over to the decoder
 * for the set, which changes it through branch for targets fixed in the encoding, or through
 * computed for targets held in registers or memory. Registers and target memory are read only with
 * evaluate, at the instruction the core is stopped on. A scan ahead must call in address order
 * with the same result object, because the IT block state and the captured stack pointer carry
 * over between calls.
 */
#include "ARMBranchNextPC.h"

#include "target/arm/ARMRegisters.h"
#include "target/memory/TargetMemoryInterface.h"

namespace {

constexpr unsigned always = 14;

// Flipping the sign bit and subtracting it wraps negative offsets modulo 2^32, so adding one to an
// address moves back. For example 0x1FE in 9 bits becomes 0xFE - 0x100, which is -2.
uint32_t signExtend(uint32_t value, int bits)
{
    const uint32_t sign = 1u << (bits - 1);
    return (value ^ sign) - sign;
}

int bitCount(uint32_t value)
{
    return __builtin_popcount(value);
}

} // namespace

// Conditions come in pairs whose low bit inverts the test: 12 passes when Z is clear and N equals
// V, 13 in every other case. 14 and 15 return before the inversion, which would otherwise make 15
// fail.
bool ARMBranchNextPC::conditionPasses(unsigned condition, uint32_t status)
{
    const bool n = status >> 31 & 1, z = status >> 30 & 1, c = status >> 29 & 1, v = status >> 28 & 1;
    bool result;
    switch (condition >> 1) {
    case 0: result = z; break;
    case 1: result = c; break;
    case 2: result = n; break;
    case 3: result = v; break;
    case 4: result = c && !z; break;
    case 5: result = n == v; break;
    case 6: result = !z && n == v; break;
    default: return true;
    }
    return condition & 1 ? !result : result;
}

void ARMBranchNextPC::computeNextPC(ARMRegisters &registers, uint32_t address, uint32_t instruction,
                                    int instructionSet, bool evaluate, bool followCalls, ARMNextPC &result)
{
    // This must be taken before the result is cleared: when scanning ahead, the stack pointer
    // captured at the stop exists only in the result passed in.
    const uint32_t capturedSP = evaluate ? registers.readRegister(13) : result.capturedSP;
    result = ARMNextPC();
    result.capturedSP = capturedSP;
    result.instructionSet = instructionSet;
    result.nextKnown = true;
    if (instructionSet == 1) {
        result.nextPC = address + 4;
        arm(registers, address, instruction, evaluate, followCalls, result);
    } else if (instruction > 0xFFFF) {
        result.nextPC = address + 4;
        thumb32(registers, address, instruction, evaluate, followCalls, result);
    } else if ((instruction >> 11) >= 0x1D) {
        // Top five bits of 0x1D to 0x1F mark the first half of a 32-bit instruction: 0xF000 gives
        // 0x1E, while the 16-bit branch 0xE7FE gives 0x1C. The caller must ask again with both
        // halves joined. The IT count is untouched here, so the pair counts as one instruction.
        result.secondHalf = true;
        result.nextPC = address + 4;
    } else {
        result.nextPC = address + 2;
        thumb16(registers, address, instruction, evaluate, followCalls, result);
    }
}

unsigned ARMBranchNextPC::itCondition(ARMRegisters &registers, bool evaluate)
{
    if (evaluate) {
        const uint32_t status = registers.readRegister(16);
        // The status register keeps the IT state in two pieces: its bits 1 and 0 are at 26 and 25,
        // its bits 7 to 2 at 15 to 10.
        const uint32_t it = (status >> 25 & 3) | (status >> 8 & 0xFC);
        // Drops whatever an earlier, abandoned scan left behind.
        scanRemaining = 0;
        if ((it & 0xF) == 0)
            return always;
        // The lowest set bit of the mask marks the block's end. A mask of 8 means this is the last
        // instruction and leaves 0, a mask of 4 leaves 1.
        scanRemaining = 3 - __builtin_ctz(it & 0xF);
        scanCondition = it >> 4;
        return it >> 4;
    }
    if (scanRemaining == 0)
        return always;
    // Then and else instructions get the same stored condition. That is enough for a scan, which
    // does not judge flags and needs to know only that the transfer is conditional.
    --scanRemaining;
    return scanCondition;
}

void ARMBranchNextPC::branch(uint32_t status, unsigned condition, bool evaluate, uint32_t target,
                             int instructionSet, ARMNextPC &result)
{
    // A failed condition leaves the fall-through answer of computeNextPC in place.
    if (condition < always && evaluate && !conditionPasses(condition, status))
        return;
    result.transfers = true;
    // The flags at an instruction further on are not known yet, so the transfer is reported
    // without a target; the step planner then plants its breakpoint on the branch itself.
    if (condition < always && !evaluate) {
        result.nextKnown = false;
        return;
    }
    result.nextPC = target;
    result.instructionSet = instructionSet;
}

// The target is a callable that runs only after evaluate and the condition have passed. A scan
// ahead therefore never reads registers or memory that the instructions in between may still
// change.
template <class Target>
void ARMBranchNextPC::computed(uint32_t status, unsigned condition, bool evaluate, bool interworking,
                               int currentSet, Target target, ARMNextPC &result)
{
    if (condition < always && evaluate && !conditionPasses(condition, status))
        return;
    result.transfers = true;
    if (!evaluate) {
        result.nextKnown = false;
        return;
    }
    const uint32_t value = target();
    result.instructionSet = interworking ? (value & 1 ? 2 : 1) : currentSet;
    // Bit 0 picks the set and is not part of the address: 0x101 with interworking gives Thumb at
    // 0x100. Without interworking the current set stays, whatever the bit says.
    result.nextPC = value & (result.instructionSet == 2 ? ~1u : ~3u);
}

uint32_t ARMBranchNextPC::readRegister(ARMRegisters &registers, unsigned number, uint32_t address,
                                       int instructionSet)
{
    // An instruction that reads the pc sees it ahead of its own address, by 4 in Thumb and by 8 in
    // ARM state.
    if (number == 15)
        return address + (instructionSet == 2 ? 4 : 8);
    return registers.readRegister(int(number));
}

void ARMBranchNextPC::thumb16(ARMRegisters &registers, uint32_t address, uint32_t instruction, bool evaluate,
                              bool followCalls, ARMNextPC &result)
{
    const uint32_t status = evaluate ? registers.readRegister(16) : 0;
    // Needed for each instruction, branch or not, because the call also counts down the IT block.
    const unsigned condition = itCondition(registers, evaluate);
    auto reg = [&](unsigned n) { return readRegister(registers, n, address, 2); };
    if ((instruction & 0xFF00) == 0xBF00 && (instruction & 0xF)) {
        // IT: the instructions it covers are conditional for the scan that follows.
        scanCondition = instruction >> 4 & 0xF;
        // A mask of 8 covers one instruction, 4 covers two and 1 covers four.
        scanRemaining = 4 - __builtin_ctz(instruction & 0xF);
    } else if ((instruction & 0xF000) == 0xD000 && (instruction & 0x0E00) != 0x0E00) {
        // This form carries its own condition in bits 11 to 8. The values 14 and 15 there encode
        // other instructions and are kept out by the test above.
        branch(status, instruction >> 8 & 0xF, evaluate, address + 4 + signExtend((instruction & 0xFF) << 1, 9), 2,
               result);
    } else if ((instruction & 0xF800) == 0xE000) {
        // The offset counts from address + 4, so 0xE7FE, with an offset of -4, branches to itself.
        branch(status, condition, evaluate, address + 4 + signExtend((instruction & 0x7FF) << 1, 12), 2, result);
    } else if ((instruction & 0xFF87) == 0x4700 || ((instruction & 0xFF87) == 0x4780 && followCalls)) {
        const unsigned rm = instruction >> 3 & 0xF;
        computed(status, condition, evaluate, true, 2, [&] { return reg(rm); }, result);
    } else if ((instruction & 0xFF87) == 0x4687 || (instruction & 0xFF87) == 0x4487) {
        const unsigned rm = instruction >> 3 & 0xF;
        const bool add = (instruction & 0xFF00) == 0x4400;
        // A move or add into pc stays in Thumb, unlike bx; the add takes the pc as address + 4.
        computed(status, condition, evaluate, false, 2, [&] { return reg(rm) + (add ? address + 4 : 0); }, result);
    } else if ((instruction & 0xFF00) == 0xBD00) {
        // The pc is popped from above the low registers: 0xBD10 restores r4 and pc, so the return
        // address is at the stack pointer + 4.
        const uint32_t offset = 4 * uint32_t(bitCount(instruction & 0xFF));
        computed(status, condition, evaluate, true, 2,
                 [&] { return memory->peekUint32(registers.readRegister(13) + offset); }, result);
    } else if ((instruction & 0xF500) == 0xB100) {
        // Compare-and-branch only goes forward: 0xB108 tests r0 and goes to address + 6 when it is
        // zero. It depends on a register instead of the flags, so it bypasses branch and judges
        // itself.
        const uint32_t target = address + 4 + ((instruction >> 3 & 0x1F) << 1) + ((instruction >> 9 & 1) << 6);
        const bool nonZero = instruction & 0x800;
        result.transfers = true;
        if (!evaluate)
            result.nextKnown = false;
        else if ((registers.readRegister(int(instruction & 7)) != 0) == nonZero)
            result.nextPC = target;
        else
            result.transfers = false;
    }
}

void ARMBranchNextPC::thumb32(ARMRegisters &registers, uint32_t address, uint32_t instruction, bool evaluate,
                              bool followCalls, ARMNextPC &result)
{
    const uint32_t status = evaluate ? registers.readRegister(16) : 0;
    const unsigned condition = itCondition(registers, evaluate);
    const uint32_t hw1 = instruction >> 16, hw2 = instruction & 0xFFFF;
    auto reg = [&](unsigned n) { return readRegister(registers, n, address, 2); };
    if ((hw1 & 0xF800) == 0xF000 && (hw2 & 0x8000)) {
        const uint32_t s = hw1 >> 10 & 1, j1 = hw2 >> 13 & 1, j2 = hw2 >> 11 & 1;
        // Bits 15, 14 and 12 tell the forms apart: 0x8000 is the conditional branch, 0x9000 the
        // plain one, 0xD000 a call that stays in Thumb and 0xC000 a call into ARM code.
        const uint32_t kind = hw2 & 0xD000;
        if (kind == 0x8000) {
            // Values 14 and 15 in this field belong to other instructions, such as barriers, which
            // fall through.
            const unsigned cond = hw1 >> 6 & 0xF;
            if ((cond & 0xE) == 0xE)
                return;
            const uint32_t offset = s << 20 | j2 << 19 | j1 << 18 | (hw1 & 0x3F) << 12 | (hw2 & 0x7FF) << 1;
            branch(status, cond, evaluate, address + 4 + signExtend(offset, 21), 2, result);
            return;
        }
        // The two top offset bits are stored combined with the sign and must be undone first; the
        // conditional form above uses its bits as they are.
        const uint32_t i1 = !(j1 ^ s), i2 = !(j2 ^ s);
        const uint32_t offset =
            signExtend(s << 24 | i1 << 23 | i2 << 22 | (hw1 & 0x3FF) << 12 | (hw2 & 0x7FF) << 1, 25);
        if (kind == 0x9000)
            branch(status, condition, evaluate, address + 4 + offset, 2, result);
        else if (followCalls && kind == 0xD000)
            branch(status, condition, evaluate, address + 4 + offset, 2, result);
        else if (followCalls && kind == 0xC000)
            branch(status, condition, evaluate, ((address + 4) & ~3u) + offset, 1, result);
    } else if (((hw1 & 0xFFD0) == 0xE890 || (hw1 & 0xFFD0) == 0xE910) && (hw2 & 0x8000)) {
        const unsigned rn = hw1 & 0xF;
        const bool decrement = (hw1 & 0xFFD0) == 0xE910;
        // The highest-numbered register is loaded from the highest address, so pc is the last
        // word. With six registers counting up from the base it is at base + 20; counting down it
        // is at base - 4.
        const uint32_t count = uint32_t(bitCount(hw2));
        computed(status, condition, evaluate, true, 2, [&] {
            const uint32_t base = reg(rn);
            return memory->peekUint32(decrement ? base - 4 : base + 4 * (count - 1));
        }, result);
    } else if ((hw1 & 0xFFF0) == 0xF8D0 && (hw2 >> 12) == 15) {
        const unsigned rn = hw1 & 0xF;
        computed(status, condition, evaluate, true, 2, [&] { return memory->peekUint32(reg(rn) + (hw2 & 0xFFF)); },
                 result);
    } else if ((hw1 & 0xFFF0) == 0xF850 && (hw2 >> 12) == 15 && ((hw2 & 0x800) || (hw2 & 0xFC0) == 0)) {
        const unsigned rn = hw1 & 0xF;
        computed(status, condition, evaluate, true, 2, [&] {
            if ((hw2 & 0x800) == 0)
                return memory->peekUint32(reg(rn) + (reg(hw2 & 0xF) << (hw2 >> 4 & 3)));
            const uint32_t offset = hw2 & 0xFF;
            // A post-indexed load reads at the unchanged base, and the offset applies only to the
            // write-back.
            const bool pre = hw2 & 0x400, up = hw2 & 0x200;
            return memory->peekUint32(pre ? (up ? reg(rn) + offset : reg(rn) - offset) : reg(rn));
        }, result);
    } else if ((hw1 & 0xFFF0) == 0xE8D0 && (hw2 & 0xFFE0) == 0xF000) {
        const unsigned rn = hw1 & 0xF, rm = hw2 & 0xF;
        const bool half = hw2 & 0x10;
        computed(status, condition, evaluate, false, 2, [&] {
            // Table entries count halfwords from the end of this instruction: at 0x100, a byte
            // entry of 3 leads to 0x104 + 6 = 0x10A.
            const uint32_t entry = half ? memory->peekUint16(reg(rn) + 2 * reg(rm)) : memory->peekUint8(reg(rn) + reg(rm));
            return address + 4 + 2 * entry;
        }, result);
    }
}

void ARMBranchNextPC::arm(ARMRegisters &registers, uint32_t address, uint32_t instruction, bool evaluate,
                          bool followCalls, ARMNextPC &result)
{
    const uint32_t status = evaluate ? registers.readRegister(16) : 0;
    const unsigned condition = instruction >> 28;
    auto reg = [&](unsigned n) { return readRegister(registers, n, address, 1); };
    const uint32_t offset24 = signExtend((instruction & 0xFFFFFF) << 2, 26);
    if (condition == 0xF) {
        // Condition field 15 marks an encoding that has no condition, hence always. The call
        // switches to Thumb, and bit 24 adds 2 so that it can reach a halfword-aligned target.
        if ((instruction & 0x0E000000) == 0x0A000000 && followCalls)
            branch(status, always, evaluate, address + 8 + offset24 + (instruction >> 23 & 2), 2, result);
    } else if ((instruction & 0x0E000000) == 0x0A000000) {
        // Bit 24 is the link bit: a call that is not followed counts as falling through to the
        // next instruction.
        if (!(instruction & 0x01000000) || followCalls)
            branch(status, condition, evaluate, address + 8 + offset24, 1, result);
    } else if ((instruction & 0x0FFFFFD0) == 0x012FFF10) {
        if (!(instruction & 0x20) || followCalls)
            computed(status, condition, evaluate, true, 1, [&] { return reg(instruction & 0xF); }, result);
    } else if ((instruction & 0x0E108000) == 0x08108000) {
        // A load-multiple into pc (a pop); a store-multiple that includes r15 leaves the flow alone.
        const unsigned rn = instruction >> 16 & 0xF;
        const uint32_t count = uint32_t(bitCount(instruction & 0xFFFF));
        const bool pre = instruction & 0x01000000, up = instruction & 0x00800000;
        computed(status, condition, evaluate, true, 1, [&] {
            const uint32_t base = reg(rn);
            // The lowest address depends on the direction and on whether the base moves first, and
            // pc is again the topmost word. Three registers counting down, base moved first, start
            // at base - 12 with pc at base - 4.
            const uint32_t lowest = up ? base + (pre ? 4 : 0) : base - 4 * count + (pre ? 0 : 4);
            return memory->peekUint32(lowest + 4 * (count - 1));
        }, result);
    } else if ((instruction & 0x0C50F000) == 0x0410F000) {
        const unsigned rn = instruction >> 16 & 0xF;
        const bool registerOffset = instruction & 0x02000000;
        if (registerOffset && (instruction & 0xFF0) != 0 && (instruction & 0x60) != 0) {
            // Only an offset shifted left by a constant is worked out below; with another shift
            // type the transfer is reported without a target.
            result.transfers = true, result.nextKnown = false;
            return;
        }
        computed(status, condition, evaluate, true, 1, [&] {
            const uint32_t offset =
                registerOffset ? reg(instruction & 0xF) << (instruction >> 7 & 0x1F) : instruction & 0xFFF;
            const bool pre = instruction & 0x01000000, up = instruction & 0x00800000;
            // For example 0xE51FF004 loads from its own address + 8 - 4, the word right after the
            // instruction.
            return memory->peekUint32(pre ? (up ? reg(rn) + offset : reg(rn) - offset) : reg(rn));
        }, result);
    } else if ((instruction & 0x0FEFFFF0) == 0x01A0F000) {
        // Unlike the Thumb move into pc, this one lets bit 0 of the value choose the instruction
        // set.
        computed(status, condition, evaluate, true, 1, [&] { return reg(instruction & 0xF); }, result);
    } else if ((instruction & 0x0C00F000) == 0x0000F000 && (instruction & 0x01900000) != 0x01000000) {
        // Other data processing into pc (switch tables, exception returns): where it goes is not worked out.
        result.transfers = true, result.nextKnown = false;
    }
}
