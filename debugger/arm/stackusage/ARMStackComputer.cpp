/*
 * Keeps a running stack offset that starts at 0 on function entry and goes negative as the stack
 * grows down. scan fetches each instruction and hands it to computeNextPC, whose decoding calls
 * the overrides here; they move spOffset for the pushes, pops and adjustments they recognise.
 * After each instruction scan compares spOffset with the lowest value so far and decides whether
 * to go on. The mode-change overrides set stopped instead, and push also fills savedOffsets and
 * lrOffset, measured from the same origin.
 */
#include "ARMStackComputer.h"

#include "ARMRegisters.h"
#include "ElfSymbol.h"

#include <bitset>

namespace {

constexpr uint32_t SP = 13;

int countOf(uint32_t list) { return int(std::bitset<32>(list).count()); }

} // namespace

ARMStackComputer::ARMStackComputer(int architecture) : ARMJumpCalculator(architecture) {}

unsigned ARMStackComputer::computeStackUsage(ElfSymbol *function, uint32_t length)
{
    // registers must already point at a register file, because the Thumb state is set through it
    // before scan assigns it. A symbol of another type leaves that state as it was.
    if (const auto *armSymbol = dynamic_cast<const ARMElfSymbol *>(function))
        registers->setThumbState(armSymbol->instructionSet == 1);
    const uint32_t start = uint32_t(function->address());
    // scan answers 0 or less, so the negated value is a plain byte count; a zero length gives 0.
    return unsigned(-scan(registers, start, start + length));
}

int ARMStackComputer::scan(ARMRegisters *registerFile, uint32_t start, uint32_t end)
{
    registers = registerFile;
    spOffset = 0;
    stopped = false;
    int lowest = 0;
    if (start >= end)
        return 0;
    uint32_t a = start;
    while (!stopped) {
        // Read anew for each instruction, since it picks both the fetch width and the step.
        const bool thumb = registers->isThumbState();
        bool nextKnown = false, secondHalf = false;
        uint32_t nextPC = 0;
        int instructionSet = 0;
        const uint32_t instruction = thumb ? engineReadHalfWord(a) : engineReadWord(a);
        bool transfers = computeNextPC(registers, a, instruction, a == start, true, nextKnown, nextPC, instructionSet,
                                       secondHalf);
        uint32_t size = thumb ? 2 : 4;
        // A 32-bit Thumb instruction needs both halfwords: the first call asks for the second
        // half, and the second call supplies it from a + 2.
        if (secondHalf) {
            transfers = computeNextPC(registers, a, engineReadHalfWord(a + 2), a == start, true, nextKnown, nextPC,
                                      instructionSet, secondHalf);
            size = 4;
        }
        a += size;
        // An unchanged offset lets the walk go on, a rise ends it. PUSH {r4-r7, lr}; SUB sp, #16;
        // BL gives -20, then -36, and the BL ends the walk through transfers.
        if (spOffset < lowest) {
            lowest = spOffset;
            if (a >= end)
                break;
        } else if (spOffset > lowest || a >= end) {
            break;
        }
        if (transfers)
            break;
    }
    return lowest;
}

uint32_t ARMStackComputer::readRegister(int number, bool)
{
    if (number == 15)
        return instructionAddress + (armState ? 8 : 4);
    // No register contents are tracked, so the others, r13 included, read as all ones.
    return 0xFFFFFFFF;
}

void ARMStackComputer::writeRegister(int number, uint32_t value, bool)
{
    // Nothing is written to the register file here; a write to r15 is just noted as a control
    // transfer.
    if (number == 13)
        capturedSP = value;
    else if (number == 15)
        transfersControl = true;
}

void ARMStackComputer::push(uint32_t registerList)
{
    // The lowest-numbered register gets the lowest address. For {r4-r7, lr} from offset 0, n is 5:
    // r4 lands at -4 * 4 - 4 = -20, r7 at -8 and r14 at -4, and spOffset becomes -20.
    const int n = countOf(registerList);
    const int o = spOffset;
    int k = 0;
    for (int r = 0; r < 16; ++r) {
        if (!(registerList & (1u << r)))
            continue;
        ++k;
        // r14 sits at its own place in the block, below a listed r15, which has no entry.
        const int offset = o - 4 * (n - k) - 4;
        if (r < 14)
            savedOffsets[r] = offset;
        else if (r == 14)
            lrOffset = offset;
    }
    spOffset = o - 4 * n;
}

void ARMStackComputer::transferMultiple(bool P, bool U, bool W, bool L, uint32_t Rn, uint32_t registerList)
{
    // Without writeback the stack pointer keeps its value, whatever is transferred.
    if (Rn != SP || !W)
        return;
    if (!P && U && L)
        spOffset += 4 * countOf(registerList);
    else if (P && !U && !L)
        push(registerList);
}

void ARMStackComputer::armLoadStoreImmediate(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt,
                                             uint32_t imm12)
{
    // Matches the single-register push STR Rt, [sp, #-4]! and pop LDR Rt, [sp], #4. Post-indexing
    // always writes back, so the pop has W clear. The decrement comes before the store, so the new
    // offset is also the saved register's slot.
    if (Rn == SP && !B && imm12 == 4) {
        if (P && !U && W && !L) {
            spOffset -= 4;
            if (Rt == 14)
                lrOffset = spOffset;
            else if (Rt < 14)
                savedOffsets[Rt] = spOffset;
        } else if (!P && U && !W && L) {
            spOffset += 4;
        }
    }
    ARMJumpCalculator::armLoadStoreImmediate(P, U, B, W, L, Rn, Rt, imm12);
}

void ARMStackComputer::armLoadStoreMultiple(bool P, bool U, bool S, bool W, bool L, uint32_t Rn,
                                            uint32_t registerList)
{
    transferMultiple(P, U, W, L, Rn, registerList);
    ARMJumpCalculator::armLoadStoreMultiple(P, U, S, W, L, Rn, registerList);
}

void ARMStackComputer::armDataProcessingImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd,
                                                  uint32_t rotate, uint32_t imm8)
{
    constexpr uint32_t SUB = 2, ADD = 4;
    if (Rn == SP && Rd == SP && (opcode == ADD || opcode == SUB)) {
        const uint32_t amount = 2 * rotate;
        // The immediate is imm8 rotated right by twice the rotate field: imm8 1 with rotate 11
        // gives 1 << 10 = 1024. Zero is split off because a shift by 32 is undefined.
        const uint32_t value = amount ? (imm8 >> amount) | (imm8 << (32 - amount)) : imm8;
        spOffset += opcode == ADD ? int(value) : -int(value);
    }
    ARMJumpCalculator::armDataProcessingImmediate(opcode, S, Rn, Rd, rotate, imm8);
}

void ARMStackComputer::armMoveToStatusImmediate(bool R, uint32_t mask, uint32_t, uint32_t)
{
    // Bit 0 of the mask selects the CPSR control field, which holds the mode bits. Another mode
    // may have its own banked r13, so offsets could no longer be compared.
    if (!R && (mask & 1))
        stopped = true;
}

void ARMStackComputer::armMoveToStatusRegister(bool R, uint32_t selector, uint32_t, bool banked)
{
    // The banked form writes another mode's register and leaves the current mode alone, so the
    // walk goes on.
    if (!R && !banked && (selector & 1))
        stopped = true;
}

void ARMStackComputer::armChangeProcessorState(uint32_t, bool M, bool, bool, bool, uint32_t)
{
    // M says that a mode operand is present; a CPS that just masks interrupts has it clear and
    // does not stop the walk.
    if (M)
        stopped = true;
}

void ARMStackComputer::thumb2ChangeProcessorState(uint32_t, bool M, bool, bool, bool, uint32_t)
{
    if (M)
        stopped = true;
}

void ARMStackComputer::thumb2MoveToStatus(bool R, uint32_t, uint32_t mask, uint32_t)
{
    // M-profile MSR writes special registers, never a processor mode.
    if (!isMProfile() && !R && (mask & 1))
        stopped = true;
}

// Remembered for directlyAfterIT, which makes the Thumb handlers that ask it skip a stack change
// in the instruction right after the IT.
void ARMStackComputer::thumbIfThen(uint32_t, uint32_t) { itAddress = instructionAddress; }

void ARMStackComputer::thumbAdjustStackPointer(bool add, uint32_t imm7)
{
    // imm7 counts words: SUB sp, #16 arrives as 4.
    if (!directlyAfterIT())
        spOffset += add ? int(4 * imm7) : -int(4 * imm7);
}

void ARMStackComputer::thumbPushPop(bool pop, bool R, uint32_t registerList)
{
    if (!directlyAfterIT()) {
        // The R bit stands for r15 in a pop and is not counted: after PUSH {r4, lr}, POP {r4, pc}
        // moves the offset from -8 to -4, a rise that already ends the scan. In a push it stands
        // for r14, bit 14 of the list.
        if (pop)
            spOffset += 4 * countOf(registerList & 0xFF);
        else
            push((registerList & 0xFF) | (R ? 0x4000 : 0));
    }
    ARMJumpCalculator::thumbPushPop(pop, R, registerList);
}

void ARMStackComputer::thumb2LoadStoreMultiple(bool hw1bit8, bool hw1bit7, bool W, bool L, uint32_t Rn, bool P,
                                               bool M, uint32_t registerList)
{
    if (!directlyAfterIT()) {
        // P here is the r15 bit of the list, not the addressing bit that transferMultiple calls P;
        // that one is hw1bit8.
        const uint32_t list = registerList | (M ? 0x4000u : 0) | (P ? 0x8000u : 0);
        // Bits 8-7 of the first halfword: 01 increment after, 10 decrement before.
        transferMultiple(hw1bit8, hw1bit7, W, L, Rn, list);
    }
    ARMJumpCalculator::thumb2LoadStoreMultiple(hw1bit8, hw1bit7, W, L, Rn, P, M, registerList);
}

void ARMStackComputer::thumb2LoadStorePreIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                                 bool U, uint32_t imm8)
{
    if (!directlyAfterIT() && !isSigned && size == 2 && !L && Rn == SP && !U && imm8 == 4)
        spOffset -= 4;
    ARMJumpCalculator::thumb2LoadStorePreIndexed(isSigned, size, L, Rn, Rt, U, imm8);
}

void ARMStackComputer::coprocessorLoadStore(uint32_t two, bool P, bool U, bool D, bool W, bool L, uint32_t Rn,
                                            uint32_t CRd, uint32_t coprocessor, uint32_t imm8)
{
    // Coprocessors 10 and 11 are the floating-point unit, so these are VPUSH and VPOP. imm8 counts
    // words: VPUSH {d8, d9} has 4 and lowers the offset by 16.
    if ((coprocessor == 10 || coprocessor == 11) && Rn == SP && W) {
        if (P && !U)
            spOffset -= int(4 * imm8);
        else if (!P && U)
            spOffset += int(4 * imm8);
    }
    ARMJumpCalculator::coprocessorLoadStore(two, P, U, D, W, L, Rn, CRd, coprocessor, imm8);
}
