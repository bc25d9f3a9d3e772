#include "BlockTranslator.h"

#include "ARMInstructionSetDecoder.h"
#include "DecodedExecutorTable.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#if defined(__x86_64__) && defined(QUENMARK_HAS_ASMJIT)
#include <asmjit/x86.h>
#define BLOCK_TRANSLATOR_HOST 1
#endif

bool BlockTranslator::available()
{
#ifdef BLOCK_TRANSLATOR_HOST
    return true;
#else
    return false;
#endif
}

#ifndef BLOCK_TRANSLATOR_HOST

bool BlockTranslator::translate(DecodedBlock &, const TranslationTarget &) { return false; }

#else

namespace {

using namespace asmjit;

// One runtime for the process: its code memory outlives every engine, and a block's code is
// released when the last owner of the block lets it go.
JitRuntime &runtime()
{
    static JitRuntime *shared = new JitRuntime;
    return *shared;
}

enum Flags : uint8_t { N = 8, Z = 4, C = 2, V = 1, NZ = N | Z, NZC = N | Z | C, NZCV = 15 };

// How an inline instruction leaves the host flags for the guest's: as after an add, after a
// subtract (the carry is the inverted borrow), as a shift leaves them, or N and Z alone.
enum class FlagSource : uint8_t { None, Add, Subtract, Shift, Logical };

// One instruction as the emitter sees it: which flags it reads and writes, and whether it runs
// inline or calls out.
struct Plan {
    enum Kind : uint8_t { Fallback, Inline } kind = Fallback;
    uint8_t reads = NZCV;
    uint8_t writes = 0;
    bool flagsNeeded = true;
    // An inline access whose slow path calls out.
    bool memory = false;
    // It may leave the block (a branch taken), where every flag is live whatever it reads.
    bool leaves = false;
    // The IT state (its eight bits) before and after the instruction, as the interpreter keeps it.
    uint8_t itBefore = 0, itAfter = 0;
    // Inside an IT block, with the condition the IT state gives it.
    bool insideIT = false;
    uint8_t itCondition = 14;
    // Whether it may not run, so the flags it writes may stay as they were.
    bool conditional() const { return insideIT && itCondition != 14; }
    uint8_t kills() const { return conditional() ? 0 : writes; }
};

Imm address(const void *pointer) { return imm(uint64_t(reinterpret_cast<uintptr_t>(pointer))); }

class Emitter
{
public:
    Emitter(const TranslationTarget &target, const DecodedBlock &block, std::vector<TranslatedExit> &exits,
            x86::Assembler &a)
        : t(target), block(block), exits(exits), a(a), e(*target.executors)
    {
    }

    bool emit();

private:
    const TranslationTarget &t;
    const DecodedBlock &block;
    std::vector<TranslatedExit> &exits;
    x86::Assembler &a;
    const DecodedExecutorTable &e;
    std::vector<Plan> plans;
    // The flags live after each instruction, and at the block's start (a loop's back edge).
    std::vector<uint8_t> liveAfter;
    uint8_t liveAtStart = NZCV;
    // A flag-setting instruction whose flags the conditional branch right after it reads from
    // the host flags; each path of the branch stores them where they are live. With saved, one
    // instruction that leaves the flags alone stands between, and r11d keeps the host flags
    // (lahf and seto) across it.
    struct Pending {
        bool active = false;
        size_t index = 0;
        FlagSource source = FlagSource::None;
        int carry = -1;
        bool saved = false;
    } pending;
    // Whether the instruction at k runs inline without reading, writing or leaving anything
    // the flags or the IT state matter to.
    bool flagNeutral(size_t k) const
    {
        const Plan &p = plans[k];
        return p.kind == Plan::Inline && !p.memory && !p.leaves && !p.reads && !p.writes && !p.insideIT
               && p.itBefore == p.itAfter && block.instructions[k].execute != e.thumbIfThen;
    }
    // Whether the instruction at k is a conditional branch that reads the host flags the source left.
    bool fusesWith(size_t k, FlagSource source) const
    {
        return k < block.instructions.size() && plans[k].kind == Plan::Inline && isConditionalBranch(block.instructions[k])
               && hostCondition(source, block.instructions[k].fields[0]) >= 0;
    }
    std::vector<Label> slowPaths, continuations;
    Label top, finish;
    // The first instruction that calls out: a pass that leaves before it ran all inline.
    size_t firstCall = 0;
    // In a block with IT: what the engine's inside-IT note is known to say, or -1.
    int noted = -1;

    static constexpr int32_t statusOffset = 16 * 4;
    x86::Mem slot(uint32_t n) const { return x86::dword_ptr(x86::rbx, int32_t(n * 4)); }
    // The registers that are plain slots on the M profile: not the SP, not the PC.
    static bool plain(uint32_t n) { return n < 13 || n == 14; }

    Plan plan(const DecodedInstruction &instruction) const;
    // Follows the IT state through the block as the interpreter advances it; false when an IT
    // instruction stands inside another's block.
    bool planIfThen();
    // The status word's IT bits as the state they hold.
    void writeIfThenState(uint8_t state);
    void jumpUnlessPasses(uint32_t cond, const Label &label);
    // Whether an exit after the instruction at index may go on without the run loop: nothing
    // before it called out (only that can end the run or pend an exception) and no IT block is open.
    bool goesOn(size_t index) const { return index < firstCall && plans[index].itAfter == 0; }
    // Whether a branch from the instruction at index to the address may go round the block again.
    bool loopsBack(size_t index, uint32_t targetAddress) const
    {
        return targetAddress == block.start && goesOn(index);
    }
    bool emitInline(size_t index, const DecodedInstruction &instruction);
    void emitFallback(size_t index, const DecodedInstruction &instruction);
    // One more execution of the instruction at index, where the engine keeps counts; the host
    // flags stay as they are, since a fused branch may yet read them.
    void count(size_t index);
    bool countsItself(const DecodedInstruction &i) const
    {
        return isConditionalBranch(i) || i.execute == e.thumbBranch || i.execute == e.thumbCompareBranchZero
               || i.execute == e.thumb2Branch || i.execute == e.thumb2BranchLink || i.execute == e.thumbBranchExchange;
    }
    // carry: a constant C a logical operation sets, or -1.
    void storeFlags(FlagSource source, size_t index, int carry = -1);
    // The guest's flags from the host flags the operation left, merged into the status word.
    void writeFlags(FlagSource source, int carry);
    // The host condition that is the guest condition after the source's operation, or -1.
    static int hostCondition(FlagSource source, uint32_t cond);
    // Rebuilds and stores the flags that lahf and seto kept in r11d.
    void writeSavedFlags(FlagSource source, int carry);
    void fusedBranch(size_t index, uint32_t cond, uint32_t targetAddress);
    void goRound(uint32_t count);
    void restoreRegisters();
    // From an exit at count instructions into the pass to pc, on to the successor's code when
    // linked; else notes the link to fill in.
    void chain(uint32_t count);
    // writeState: the interpreter's last-instruction state is this instruction's (an inline one).
    // loop: whether a branch to the block's start may go round again.
    void exitAfter(size_t index, uint32_t pc, bool passed, bool writeState = true, bool loop = true);
    // The same once the PC slot holds where execution goes on.
    void leaveAfter(size_t index, bool passed, bool writeState);
    // The access of size bytes at eax to or from reg; writeBack: the base register that takes
    // r10d after it, or -1. Accesses of more than four bytes need word alignment only.
    // list: the registers of an LDM or STM, which reg does not name then.
    void memoryAccess(size_t index, bool load, uint32_t size, bool isSigned, const x86::Mem &reg, int writeBack = -1,
                      uint32_t list = 0);
    // A VLDR or VSTR, or a VLDM or VSTM of consecutive registers (with the base written back
    // where it is a plain register): the floating-point unit enabled, no lazy state to preserve
    // and its context active, as the executor's access check leaves them; else the slow path.
    void floatingPointTransfer(size_t index, const DecodedInstruction &instruction);
    // The executor's access check as far as it changes nothing; where it would, the slow path.
    void floatingPointReady(const Label &slow);
    void floatingPointArithmetic(size_t index, const DecodedInstruction &instruction);
    // The single-precision moves, which change no flag and round nothing: VMOV between a core
    // register (a plain one) and a single register, between two single registers, and of an
    // immediate; 0 for any other word.
    enum MoveForm { NoMove, CoreMove, RegisterMove, ImmediateMove };
    static MoveForm moveForm(uint32_t word)
    {
        if ((word & 0xFFE00F7Fu) == 0xEE000A10u && plain((word >> 12) & 0xF))
            return CoreMove;
        if ((word & 0xFFBF0FD0u) == 0xEEB00A40u)
            return RegisterMove;
        if ((word & 0xFFB00FF0u) == 0xEEB00A00u)
            return ImmediateMove;
        return NoMove;
    }
    void floatingPointMove(size_t index, const DecodedInstruction &instruction);
    // The data operation's number as the unit numbers them (VMLA 0, VMLS 1, VMUL 4, VNMUL 5,
    // VADD 6, VSUB 7, VDIV 8; VFNMS 10, VFNMA 11, VFMA 12, VFMS 13 where the host fuses them
    // too), or 16 for any other.
    static uint32_t arithmeticOpcode(uint32_t word)
    {
        const uint32_t opcode = ((word >> 23) & 1) << 3 | ((word >> 20) & 3) << 1 | ((word >> 6) & 1);
        const bool known = opcode <= 1 || (opcode >= 4 && opcode <= 8) || (opcode >= 10 && opcode <= 13 && hostFusedMultiplyAdd());
        return ((word >> 8) & 0xF) == 10 && !(word & 0x10) && known ? opcode : 16;
    }
    static bool hostFusedMultiplyAdd()
    {
        static const bool has = CpuInfo::host().features().x86().hasFMA();
        return has;
    }
    // Moves size bytes, a multiple of four, between the host bytes at rdx + rcx and reg on.
    void copyWords(bool load, uint32_t size, const x86::Mem &reg);
    // The same for the registers of a list, lowest first.
    void copyList(bool load, uint32_t list);
    // The base register from r10d; the SP as the register file writes it, with the banked copy
    // of the stack in use (MSP or PSP, in the current security state).
    void writeBase(uint32_t n);
    // While the engine watches the stack bounds, a new SP in r10d outside them takes the slow
    // path, whose executor stops the run after the instruction as the interpreter does.
    void stackInBounds(const Label &slow);
    // The register list of an LDM, STM, PUSH or POP run inline (plain registers from a plain
    // base that a write-back does not also load, or from the SP written back), or 0.
    uint32_t multipleList(const DecodedInstruction &i) const
    {
        uint32_t list = 0, Rn = 0;
        bool load = false, writeBack = true;
        if (i.execute == e.thumbPushPop) {
            // POP with the PC returns: the executor serves it.
            if (i.fields[0] && i.fields[1])
                return 0;
            return (i.fields[2] & 0xFF) | (i.fields[1] ? 0x4000u : 0);
        }
        if (i.execute == e.thumbLoadStoreMultiple) {
            load = i.fields[0];
            Rn = i.fields[1];
            list = i.fields[2] & 0xFF;
            writeBack = !(load && ((list >> Rn) & 1));
        } else if (i.execute == e.thumb2LoadStoreMultiple) {
            const uint32_t *f = i.fields;
            // Increment after, or decrement before; neither the PC nor the SP in the list.
            if ((f[0] == f[1]) || f[5] || f[7] & 0x2000u)
                return 0;
            load = f[3];
            writeBack = f[2];
            Rn = f[4];
            list = (f[7] & 0x1FFFu) | (f[6] ? 0x4000u : 0);
            if (writeBack && ((list >> Rn) & 1))
                return 0;
        } else {
            return 0;
        }
        (void)load;
        return (plain(Rn) || (Rn == 13 && writeBack)) && list ? list : 0;
    }
    struct FloatingPointTransfer {
        bool load, isDouble, P, U, W;
        uint32_t Rn, offset, first, words;
    };
    // The fields of a transfer: the first single register it moves and how many words; none
    // where the executor must serve it.
    FloatingPointTransfer transferFields(uint32_t word) const
    {
        const bool isDouble = ((word >> 8) & 0xF) == 11, D = (word >> 22) & 1;
        const uint32_t Vd = (word >> 12) & 0xF, imm8 = word & 0xFF;
        FloatingPointTransfer transfer{bool((word >> 20) & 1), isDouble, bool((word >> 24) & 1),
                                       bool((word >> 23) & 1), bool((word >> 21) & 1), (word >> 16) & 0xF, imm8 * 4,
                                       isDouble ? 2 * (uint32_t(D) << 4 | Vd) : (Vd << 1 | D), 0};
        const uint32_t coprocessor = (word >> 8) & 0xF;
        if (coprocessor != 10 && coprocessor != 11)
            return transfer;
        if (transfer.P && !transfer.W)
            transfer.words = isDouble ? 2 : 1;
        // Increment after, or decrement before with the base written back; a plain base register.
        else if ((transfer.P != transfer.U) && (transfer.W || !transfer.P) && plain(transfer.Rn)
                 && !(isDouble && (imm8 & 1)))
            transfer.words = imm8;
        if (transfer.first + transfer.words > (isDouble ? 2 * t.fpDoubleRegisters : 32u))
            transfer.words = 0;
        return transfer;
    }
    bool shiftedOperand(uint32_t type, uint32_t amount, uint32_t Rm);
    // carry: the constant C of a logical operation with an immediate, or -1.
    bool dataOperation(size_t index, uint32_t op, bool S, uint32_t Rn, uint32_t Rd, bool immediate, uint32_t value,
                       int carry);
    void conditionalBranch(size_t index, uint32_t cond, uint32_t targetAddress);
    static uint32_t next(const DecodedInstruction &instruction)
    {
        return instruction.address + DecodedBlock::length(instruction);
    }
    // The 32-bit single loads and stores run inline: isSigned, size, L, Rn, Rt lead their fields.
    bool wideTransfer(const DecodedInstruction &i) const
    {
        return i.execute == e.thumb2LoadStoreImmediate12 || i.execute == e.thumb2LoadStoreRegisterOffset
               || i.execute == e.thumb2LoadStoreNegativeImmediate8 || writesBack(i);
    }
    bool writesBack(const DecodedInstruction &i) const
    {
        return i.execute == e.thumb2LoadStorePostIndexed || i.execute == e.thumb2LoadStorePreIndexed;
    }
    // The carry a logical operation with this modified immediate sets, or -1 when it keeps C.
    static int immediateCarry(uint32_t imm12)
    {
        bool produced = false, carry = false;
        ARMInstructionSetDecoder::thumbExpandImmediate(imm12, &produced, &carry);
        return produced ? carry : -1;
    }
    static uint32_t conditionalTarget(const DecodedInstruction &i)
    {
        return i.address + 4 + uint32_t(int32_t(int8_t(i.fields[1])) * 2);
    }
    // The target of a 32-bit branch whose offset is field n.
    static uint32_t wideTarget(const DecodedInstruction &i, int n) { return i.address + 4 + i.fields[n]; }
    bool isConditionalBranch(const DecodedInstruction &i) const
    {
        return i.execute == e.thumbConditionalBranch || i.execute == e.thumb2ConditionalBranch;
    }
    static uint32_t branchTarget(const DecodedInstruction &i)
    {
        return i.address + 4 + uint32_t(int32_t(i.fields[0] << 21) >> 20);
    }
};

// The instructions run inline, the flags they read and write; all others call out.
Plan Emitter::plan(const DecodedInstruction &i) const
{
    Plan p;
    const uint32_t *f = i.fields;
    // Only what the block loop runs unconditionally; conditional branches ask their own condition.
    if (!i.asksIT && i.condition != 14)
        return p;
    auto inlined = [&p](uint8_t reads, uint8_t writes) {
        p.kind = Plan::Inline;
        p.reads = reads;
        p.writes = writes;
        return p;
    };
    if (i.execute == e.thumbImmediate8)
        return inlined(0, f[0] == 0 ? NZ : NZCV);
    if (i.execute == e.thumbAddSubtractImmediate3 || i.execute == e.thumbAddSubtractRegister)
        return inlined(0, NZCV);
    if (i.execute == e.thumbShiftImmediate && f[0] < 3)
        return f[1] == 0 ? (f[0] == 0 ? inlined(0, NZ) : p) : inlined(0, NZC);
    if (i.execute == e.thumbDataProcessingRegister) {
        switch (f[0]) {
        case 0: case 1: case 8: case 12: case 13: case 14: case 15: return inlined(0, NZ);
        case 9: case 10: case 11: return inlined(0, NZCV);
        default: return p;
        }
    }
    if (i.execute == e.thumbHighRegisterOperation && f[0] < 3 && f[1] != 15 && plain(f[2]))
        return inlined(0, f[0] == 1 ? NZCV : 0);
    if (i.execute == e.thumbExtend || i.execute == e.thumbAddressGenerate || i.execute == e.thumbIfThen)
        return inlined(0, 0);
    // Memory may fault or leave the window: the slow path calls out, so every flag is live there.
    if (i.execute == e.thumbLoadStoreImmediate || i.execute == e.thumbLoadStoreRegisterOffset
        || i.execute == e.thumbLoadStoreHalfwordImmediate || i.execute == e.thumbLoadStoreStackRelative
        || (wideTransfer(i) && f[1] < 3 && !(f[0] && (f[1] == 2 || !f[2])) && plain(f[4]) && f[3] != 15
            && (i.execute != e.thumb2LoadStoreRegisterOffset || plain(f[6]))
            && (!writesBack(i) || (plain(f[3]) && f[3] != f[4])))) {
        inlined(NZCV, 0);
        p.memory = true;
        return p;
    }
    // Literal loads into a plain register, and LDM/STM of plain registers from a plain base.
    if ((i.execute == e.thumbLoadLiteral || (i.execute == e.thumb2LoadLiteral && f[3] && f[2] < 3 && plain(f[4])))
        || multipleList(i)) {
        inlined(NZCV, 0);
        p.memory = true;
        return p;
    }
    // A slow path serves what the host unit cannot give exactly.
    if (i.execute == e.vfpDataProcessing && t.fpRegisters && arithmeticOpcode(f[0]) < 16) {
        inlined(NZCV, 0);
        p.memory = true;
        return p;
    }
    if ((i.execute == e.vfpDataProcessing || i.execute == e.vfpMoveSingle) && t.fpRegisters && moveForm(f[0])) {
        inlined(NZCV, 0);
        p.memory = true;
        return p;
    }
    if (i.execute == e.vfpLoadStore && t.fpRegisters && transferFields(f[0]).words) {
        inlined(NZCV, 0);
        p.memory = true;
        return p;
    }
    // Targets at the top of the address space are returns, which the executor serves.
    if (i.execute == e.thumbConditionalBranch && conditionalTarget(i) < 0xFE000000u)
        return inlined(NZCV, 0);
    if ((i.execute == e.thumbBranch && branchTarget(i) < 0xFE000000u)
        || ((i.execute == e.thumb2Branch || i.execute == e.thumb2BranchLink) && wideTarget(i, 0) < 0xFE000000u)) {
        inlined(0, 0);
        p.leaves = true;
        return p;
    }
    if (i.execute == e.thumb2ConditionalBranch && wideTarget(i, 1) < 0xFE000000u)
        return inlined(NZCV, 0);
    // The slow paths serve a new SP outside watched bounds, and returns to Arm state or through
    // EXC_RETURN and FNC_RETURN.
    if (i.execute == e.thumbAdjustStackPointer || (i.execute == e.thumbBranchExchange && !f[0] && !f[2] && plain(f[1]))) {
        inlined(NZCV, 0);
        p.memory = true;
        p.leaves = i.execute == e.thumbBranchExchange;
        return p;
    }
    if (i.execute == e.thumbCompareBranchZero) {
        inlined(0, 0);
        p.leaves = true;
        return p;
    }
    if (i.execute == e.thumb2DataProcessingShiftedRegister || i.execute == e.thumb2DataProcessingModifiedImmediate) {
        const uint32_t op = f[0], Rn = f[2], Rd = f[3];
        const bool S = f[1], move = (op == 2 || op == 3) && Rn == 15;
        const bool arithmetic = op == 8 || op == 13 || op == 14, logical = op <= 4;
        const bool compare = S && Rd == 15 && (op == 0 || op == 4 || op == 8 || op == 13);
        const bool shifted = i.execute == e.thumb2DataProcessingShiftedRegister;
        if (!(arithmetic || logical) || !(plain(Rd) || compare) || !(move || Rn != 15)
            || (shifted && !(plain(f[6]) && !f[7] && (f[5] != 3 || f[4]))))
            return p;
        if (!S)
            return inlined(0, 0);
        if (arithmetic)
            return inlined(0, NZCV);
        // A logical operation's carry is the shifter's: known for an immediate, kept for LSL #0.
        if (!shifted)
            return inlined(0, immediateCarry(f[4]) < 0 ? NZ : NZC);
        return f[4] == 0 && f[5] == 0 ? inlined(0, NZ) : p;
    }
    if (i.execute == e.thumb2SaturateBitField && (f[0] == 2 || f[0] == 6) && plain(f[1]) && plain(f[2])
        && f[3] + f[4] + 1 <= 32)
        return inlined(0, 0);
    if (i.execute == e.thumb2MoveWide && !f[1] && plain(f[2]))
        return inlined(0, 0);
    if ((i.execute == e.multiplyAccumulate && !f[0] && plain(f[1]) && plain(f[2]) && plain(f[3]) && plain(f[4]))
        || (i.execute == e.multiplySubtract && plain(f[0]) && plain(f[1]) && plain(f[2]) && plain(f[3]))
        || (i.execute == e.multiply && !f[0] && plain(f[1]) && plain(f[2]) && plain(f[3]))
        || ((i.execute == e.unsignedMultiplyLong || i.execute == e.signedMultiplyLong) && !f[0] && plain(f[1])
            && plain(f[2]) && plain(f[3]) && plain(f[4])))
        return inlined(0, 0);
    if (i.execute == e.thumb2AddSubtractWide && f[1] == (f[0] ? 2u : 0u) && plain(f[3]) && f[2] != 15)
        return inlined(0, 0);
    return p;
}

bool Emitter::planIfThen()
{
    uint8_t it = 0;
    for (size_t k = 0; k < plans.size(); ++k) {
        const DecodedInstruction &i = block.instructions[k];
        Plan &p = plans[k];
        const uint8_t before = it;
        if (i.asksIT && it) {
            if (i.execute == e.thumbIfThen || (it >> 4) == 15)
                return false;
            it = (it & 0xF) == 8 ? 0 : uint8_t((it & 0xE0) | ((it << 1) & 0x1F));
            // Only the last instruction of an IT block may branch, and B<c> not at all.
            if (((i.execute == e.thumbBranch || i.execute == e.thumb2Branch || i.execute == e.thumb2BranchLink
                  || i.execute == e.thumbBranchExchange) && it)
                || isConditionalBranch(i) || i.execute == e.thumbCompareBranchZero)
                p = Plan{};
            p.insideIT = true;
            p.itCondition = uint8_t(before >> 4);
            // A 16-bit data operation inside an IT block sets no flags, a comparison does.
            const uint32_t op = i.fields[0];
            const bool compares = (i.execute == e.thumbImmediate8 && op == 1)
                                  || (i.execute == e.thumbDataProcessingRegister && (op == 8 || op == 10 || op == 11))
                                  || i.execute == e.thumbHighRegisterOperation;
            if (i.kind == DecodedInstruction::T16 && !compares)
                p.writes = 0;
            if (p.conditional())
                p.reads |= NZCV;
        } else if (i.execute == e.thumbIfThen) {
            it = uint8_t(((i.fields[0] << 4) | i.fields[1]) & 0xFF);
        }
        p.itBefore = before;
        p.itAfter = it;
    }
    return true;
}

bool Emitter::emit()
{
    plans.reserve(block.instructions.size());
    for (const DecodedInstruction &instruction : block.instructions)
        plans.push_back(plan(instruction));
    if (block.holdsIfThen && !planIfThen())
        return false;
    // Backwards: a flag an instruction writes is needed when something after it may read it
    // before another write, or the block ends first. A branch that reads no flag (CBZ, CBNZ)
    // skips the writers after it when taken: there every flag is live. Whatever calls out
    // (the low-overhead loops, TBB and TBH among them) reads them all.
    liveAfter.assign(plans.size(), NZCV);
    uint8_t live = NZCV;
    firstCall = plans.size();
    for (size_t i = plans.size(); i-- > 0;) {
        Plan &p = plans[i];
        if (p.kind == Plan::Fallback)
            firstCall = i;
        liveAfter[i] = live;
        p.flagsNeeded = p.writes & live;
        live = p.leaves ? uint8_t(NZCV) : uint8_t((live & ~p.kills()) | p.reads);
    }
    liveAtStart = live;

    top = a.newLabel();
    finish = a.newLabel();
    a.push(x86::rbx);
    a.push(x86::r12);
    a.push(x86::r13);
    a.push(x86::r14);
    a.push(x86::r15);
    a.mov(x86::rbx, address(t.registerFile));
    a.mov(x86::r12, address(t.engine));
    a.mov(x86::r13d, x86::edx);
    a.mov(x86::r15d, x86::esi);
    a.mov(x86::r14, address(t.window));
    a.bind(top);
    const size_t last = block.instructions.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        slowPaths.push_back(a.newLabel());
        continuations.push_back(a.newLabel());
        const DecodedInstruction &instruction = block.instructions[i];
        const Plan &p = plans[i];
        if (block.holdsIfThen && instruction.asksIT) {
            // The executor notes inside or outside itself.
            if (p.kind == Plan::Inline && noted != int(p.insideIT)) {
                a.mov(x86::rax, address(t.insideITBlock));
                a.mov(x86::byte_ptr(x86::rax), imm(p.insideIT ? 1 : 0));
            }
            noted = p.insideIT;
        }
        if (p.kind == Plan::Fallback) {
            emitFallback(i, instruction);
            a.bind(continuations[i]);
            continue;
        }
        if (p.itAfter != p.itBefore)
            writeIfThenState(p.itAfter);
        Label skip = a.newLabel();
        if (p.conditional())
            jumpUnlessPasses(p.itCondition, skip);
        // The flags were planned for what the plan said: an inline form it cannot emit is a fault.
        if (!emitInline(i, instruction))
            return false;
        // The slow path's executor counts for itself; branches count where they pass.
        if (!countsItself(instruction))
            count(i);
        a.bind(continuations[i]);
        if (p.conditional()) {
            Label passed = a.newLabel();
            if (i == last)
                a.jmp(passed);
            a.bind(skip);
            if (i == last)
                exitAfter(i, next(instruction), false);
            a.bind(passed);
        }
    }
    exitAfter(last, next(block.instructions[last]), true, plans[last].kind == Plan::Inline);
    // The slow paths of the inline memory accesses: the interpreter's executor does the access,
    // asking the IT state as it stood before the instruction.
    for (size_t i = 0; i <= last; ++i) {
        a.bind(slowPaths[i]);
        if (plans[i].kind == Plan::Inline && plans[i].memory) {
            if (plans[i].itAfter != plans[i].itBefore)
                writeIfThenState(plans[i].itBefore);
            emitFallback(i, block.instructions[i]);
            a.jmp(continuations[i]);
        }
    }
    // eax holds the count; the caller adds it to its own.
    a.bind(finish);
    restoreRegisters();
    a.ret();
    return true;
}

void Emitter::restoreRegisters()
{
    a.pop(x86::r15);
    a.pop(x86::r14);
    a.pop(x86::r13);
    a.pop(x86::r12);
    a.pop(x86::rbx);
}

void Emitter::chain(uint32_t count)
{
    if (exits.size() == exits.capacity())
        return;
    const TranslatedExit *exit = &exits.emplace_back();
    Label unlinked = a.newLabel();
    a.mov(x86::rax, address(t.chaining));
    a.cmp(x86::byte_ptr(x86::rax), imm(0));
    a.je(unlinked);
    a.mov(x86::rsi, address(exit));
    a.mov(x86::ecx, x86::dword_ptr(x86::rsi, int32_t(offsetof(TranslatedExit, generation))));
    a.mov(x86::rax, address(t.generation));
    a.cmp(x86::ecx, x86::dword_ptr(x86::rax));
    a.jne(unlinked);
    // In 64 bits: a budget near the top of the count does not wrap.
    a.lea(x86::rdx, x86::qword_ptr(x86::r13, int32_t(count)));
    a.mov(x86::ecx, x86::dword_ptr(x86::rsi, int32_t(offsetof(TranslatedExit, length))));
    a.add(x86::rcx, x86::rdx);
    a.cmp(x86::rcx, x86::r15);
    a.ja(unlinked);
    if (block.holdsIfThen) {
        Label keep = a.newLabel();
        a.cmp(x86::byte_ptr(x86::rsi, int32_t(offsetof(TranslatedExit, plain))), imm(0));
        a.je(keep);
        a.mov(x86::rax, address(t.insideITBlock));
        a.mov(x86::byte_ptr(x86::rax), imm(0));
        a.bind(keep);
    }
    // edi keeps where the chain began, edx is the successor's start.
    a.mov(x86::rax, x86::qword_ptr(x86::rsi, int32_t(offsetof(TranslatedExit, code))));
    a.mov(x86::esi, x86::r15d);
    restoreRegisters();
    a.jmp(x86::rax);
    a.bind(unlinked);
    a.mov(x86::rax, address(t.exitTaken));
    a.mov(x86::rcx, address(exit));
    a.mov(x86::qword_ptr(x86::rax), x86::rcx);
}

// After count instructions of a pass, back to the start while another whole pass fits in the
// budget; the code after it runs when none does.
void Emitter::goRound(uint32_t count)
{
    Label out = a.newLabel();
    a.add(x86::r13d, imm(count));
    a.lea(x86::eax, x86::dword_ptr(x86::r13, int32_t(block.instructions.size())));
    a.cmp(x86::eax, x86::r15d);
    a.ja(out);
    a.jmp(top);
    a.bind(out);
    a.sub(x86::r13d, imm(count));
}

void Emitter::writeIfThenState(uint8_t state)
{
    a.and_(slot(16), imm(~0x0600FC00u));
    if (const uint32_t bits = (uint32_t(state & 0xFC) << 8) | (uint32_t(state & 3) << 25))
        a.or_(slot(16), imm(bits));
}

void Emitter::jumpUnlessPasses(uint32_t cond, const Label &label)
{
    a.mov(x86::eax, slot(16));
    a.shr(x86::eax, 28);
    a.mov(x86::rcx, address(t.passingConditions));
    a.movzx(x86::eax, x86::word_ptr(x86::rcx, x86::rax, 1));
    a.bt(x86::eax, imm(cond));
    a.jnc(label);
}

// Ends the pass after the instruction at index with the PC and the interpreter's last-condition
// state. Where the pass ran inline a branch back to the block's own start goes round again, and
// an exit elsewhere goes on to the linked successor, while the budget allows.
void Emitter::exitAfter(size_t index, uint32_t pc, bool passed, bool writeState, bool loop)
{
    const uint32_t count = uint32_t(index + 1);
    const DecodedInstruction &instruction = block.instructions[index];
    if (loop && loopsBack(index, pc))
        goRound(count);
    if (pc != block.start && goesOn(index))
        chain(count);
    a.mov(slot(15), imm(pc));
    leaveAfter(index, passed, writeState);
}

void Emitter::leaveAfter(size_t index, bool passed, bool writeState)
{
    const uint32_t count = uint32_t(index + 1);
    const DecodedInstruction &instruction = block.instructions[index];
    if (writeState) {
        a.mov(x86::rax, address(t.currentAddress));
        a.mov(x86::dword_ptr(x86::rax), imm(instruction.address));
        a.mov(x86::rax, address(t.condition));
        const Plan &p = plans[index];
        a.mov(x86::dword_ptr(x86::rax), imm(p.insideIT ? p.itCondition : instruction.asksIT ? 14 : instruction.condition));
        a.mov(x86::rax, address(t.instructionPassed));
        a.mov(x86::byte_ptr(x86::rax), imm(passed ? 1 : 0));
    }
    a.mov(x86::eax, x86::r13d);
    a.sub(x86::eax, x86::edi);  // the loops gone round so far
    a.add(x86::eax, imm(count));
    a.jmp(finish);
}

void Emitter::count(size_t index)
{
    if (!t.countSlot)
        return;
    a.mov(x86::rax, address(t.countSlot(t.engine, block.instructions[index].address + 1)));
    a.mov(x86::rcx, x86::qword_ptr(x86::rax));
    a.lea(x86::rcx, x86::qword_ptr(x86::rcx, 1));
    a.mov(x86::qword_ptr(x86::rax), x86::rcx);
}

void Emitter::emitFallback(size_t index, const DecodedInstruction &instruction)
{
    // edi keeps the entry count for the exits: the call may clobber it, so it is restored.
    a.push(x86::rdi);
    a.sub(x86::rsp, 8);
    a.mov(x86::rdi, x86::r12);
    a.mov(x86::rsi, address(&instruction));
    a.lea(x86::edx, x86::dword_ptr(x86::r13, int32_t(index)));
    const auto fallback = block.holdsIfThen ? t.fallbackAskingIT : t.fallback;
    a.mov(x86::rax, imm(uint64_t(reinterpret_cast<uintptr_t>(fallback))));
    a.call(x86::rax);
    a.add(x86::rsp, 8);
    a.pop(x86::rdi);
    Label goOn = a.newLabel(), leave = a.newLabel();
    a.test(x86::eax, x86::eax);
    a.jz(goOn);
    a.cmp(x86::eax, imm(1));
    a.jne(leave);
    // It branched: the executor set the PC and the last-condition state.
    a.mov(x86::eax, x86::r13d);
    a.sub(x86::eax, x86::edi);
    a.add(x86::eax, imm(uint32_t(index + 1)));
    a.jmp(finish);
    a.bind(leave);
    a.mov(x86::eax, x86::r13d);
    a.sub(x86::eax, x86::edi);
    a.add(x86::eax, imm(uint32_t(index + 1) | BlockTranslator::leaveBit));
    a.jmp(finish);
    a.bind(goOn);
}

// The guest's NZCV (or the part the source gives) from the host flags the last operation left.
void Emitter::storeFlags(FlagSource source, size_t index, int carry)
{
    // Inside an IT block a 16-bit operation writes none; one that may not run leaves the host
    // flags to its condition.
    if (source == FlagSource::None || !plans[index].writes)
        return;
    const size_t after = index + 1;
    if (!plans[index].conditional() && fusesWith(after, source)) {
        pending = Pending{true, index, source, carry};
        return;
    }
    if (!plans[index].conditional() && after < block.instructions.size() && flagNeutral(after)
        && fusesWith(after + 1, source)) {
        a.lahf(x86::ah);
        a.seto(x86::al);
        a.mov(x86::r11d, x86::eax);
        pending = Pending{true, index, source, carry, true};
        return;
    }
    if (plans[index].flagsNeeded)
        writeFlags(source, carry);
}

int Emitter::hostCondition(FlagSource source, uint32_t cond)
{
    using CC = x86::CondCode;
    const bool arithmetic = source == FlagSource::Add || source == FlagSource::Subtract;
    const bool carries = arithmetic || source == FlagSource::Shift;
    const bool borrow = source == FlagSource::Subtract;
    switch (cond) {
    case 0: return int(CC::kE);
    case 1: return int(CC::kNE);
    case 2: return carries ? int(borrow ? CC::kNC : CC::kC) : -1;
    case 3: return carries ? int(borrow ? CC::kC : CC::kNC) : -1;
    case 4: return int(CC::kS);
    case 5: return int(CC::kNS);
    case 6: return arithmetic ? int(CC::kO) : -1;
    case 7: return arithmetic ? int(CC::kNO) : -1;
    case 8: return borrow ? int(CC::kA) : -1;
    case 9: return borrow ? int(CC::kBE) : -1;
    case 10: return arithmetic ? int(CC::kGE) : -1;
    case 11: return arithmetic ? int(CC::kL) : -1;
    case 12: return arithmetic ? int(CC::kG) : -1;
    case 13: return arithmetic ? int(CC::kLE) : -1;
    default: return -1;
    }
}

void Emitter::writeSavedFlags(FlagSource source, int carry)
{
    // ah: SF ZF - AF - PF - CF; al: OF.
    uint32_t keep = 0x3FFFFFFFu;
    a.mov(x86::edx, x86::r11d);
    a.shl(x86::edx, 16);
    a.and_(x86::edx, imm(0xC0000000u));
    if (source != FlagSource::Logical) {
        a.mov(x86::esi, x86::r11d);
        a.shr(x86::esi, 8);
        a.and_(x86::esi, imm(1));
        if (source == FlagSource::Subtract)
            a.xor_(x86::esi, imm(1));
        a.shl(x86::esi, 29);
        a.or_(x86::edx, x86::esi);
        keep = 0x1FFFFFFFu;
    } else if (carry >= 0) {
        if (carry)
            a.or_(x86::edx, imm(1u << 29));
        keep = 0x1FFFFFFFu;
    }
    if (source == FlagSource::Add || source == FlagSource::Subtract) {
        a.mov(x86::esi, x86::r11d);
        a.and_(x86::esi, imm(1));
        a.shl(x86::esi, 28);
        a.or_(x86::edx, x86::esi);
        keep = 0x0FFFFFFFu;
    }
    a.mov(x86::ecx, slot(16));
    a.and_(x86::ecx, imm(keep));
    a.or_(x86::ecx, x86::edx);
    a.mov(slot(16), x86::ecx);
}

// The branch after its flag-setting instruction, on the host flags. Round a loop to the block's
// start the flags are stored only if the block reads them before setting them again; they are
// kept in r11d for the exit when the budget ends the loop.
void Emitter::fusedBranch(size_t index, uint32_t cond, uint32_t targetAddress)
{
    const Pending flags = pending;
    pending.active = false;
    const uint8_t writes = plans[flags.index].writes;
    Label notTaken = a.newLabel();
    a.j(x86::negateCond(x86::CondCode(hostCondition(flags.source, cond))), notTaken);
    count(index);
    if (loopsBack(index, targetAddress) && !(writes & liveAtStart)) {
        a.lahf(x86::ah);
        a.seto(x86::al);
        a.mov(x86::r11d, x86::eax);
        goRound(uint32_t(index + 1));
        writeSavedFlags(flags.source, flags.carry);
        exitAfter(index, targetAddress, true, true, false);
    } else {
        writeFlags(flags.source, flags.carry);
        exitAfter(index, targetAddress, true);
    }
    a.bind(notTaken);
    const bool last = index + 1 == block.instructions.size();
    if (last || (writes & liveAfter[index]))
        writeFlags(flags.source, flags.carry);
    if (last)
        exitAfter(index, next(block.instructions[index]), false);
}

void Emitter::writeFlags(FlagSource source, int carry)
{
    a.sets(x86::al);
    a.setz(x86::cl);
    uint32_t keep = 0x3FFFFFFFu;
    if (source == FlagSource::Add || source == FlagSource::Shift)
        a.setc(x86::dl);
    else if (source == FlagSource::Subtract)
        a.setnc(x86::dl);
    if (source == FlagSource::Add || source == FlagSource::Subtract) {
        a.seto(x86::sil);
        keep = 0x0FFFFFFFu;
    } else if (source == FlagSource::Shift) {
        keep = 0x1FFFFFFFu;
    }
    a.movzx(x86::eax, x86::al);
    a.movzx(x86::ecx, x86::cl);
    a.shl(x86::eax, 31);
    a.shl(x86::ecx, 30);
    a.or_(x86::eax, x86::ecx);
    if (keep != 0x3FFFFFFFu) {
        a.movzx(x86::edx, x86::dl);
        a.shl(x86::edx, 29);
        a.or_(x86::eax, x86::edx);
    }
    if (keep == 0x0FFFFFFFu) {
        a.movzx(x86::esi, x86::sil);
        a.shl(x86::esi, 28);
        a.or_(x86::eax, x86::esi);
    }
    if (carry >= 0) {
        keep = 0x1FFFFFFFu;
        if (carry)
            a.or_(x86::eax, imm(1u << 29));
    }
    a.mov(x86::ecx, slot(16));
    a.and_(x86::ecx, imm(keep));
    a.or_(x86::ecx, x86::eax);
    a.mov(slot(16), x86::ecx);
}

// The address is in eax. Plain little-endian memory in the window, aligned, not the engine's
// own space and (for a store) outside decoded code goes straight to the host bytes; anything
// else takes the slow path.
void Emitter::memoryAccess(size_t index, bool load, uint32_t size, bool isSigned, const x86::Mem &reg, int writeBack,
                           uint32_t list)
{
    Label slow = slowPaths[index];
    // While a watchpoint is set every access goes through the executor, which shows it to them.
    a.mov(x86::rsi, address(t.watchpointCount));
    a.cmp(x86::dword_ptr(x86::rsi), imm(0));
    a.jne(slow);
    if (size > 1) {
        a.test(x86::eax, imm(std::min(size, 4u) - 1));
        a.jnz(slow);
    }
    a.cmp(x86::eax, imm(t.profileFloor));
    a.jae(slow);
    a.mov(x86::ecx, x86::eax);
    a.sub(x86::ecx, x86::dword_ptr(x86::r14, int32_t(offsetof(SimMemoryHostBytes, start))));
    a.lea(x86::rsi, x86::qword_ptr(x86::rcx, int32_t(size)));
    a.mov(x86::edx, x86::dword_ptr(x86::r14, int32_t(offsetof(SimMemoryHostBytes, size))));
    a.cmp(x86::rsi, x86::rdx);
    a.ja(slow);
    a.cmp(x86::byte_ptr(x86::r14, int32_t(offsetof(SimMemoryHostBytes, littleEndian))), imm(0));
    a.je(slow);
    a.mov(x86::rdx, x86::qword_ptr(x86::r14, int32_t(offsetof(SimMemoryHostBytes, bytes))));
    if (load) {
        if (size > 4 || list) {
            list ? copyList(true, list) : copyWords(true, size, reg);
            if (writeBack >= 0)
                writeBase(uint32_t(writeBack));
            return;
        }
        if (size == 4)
            a.mov(x86::eax, x86::dword_ptr(x86::rdx, x86::rcx));
        else if (size == 2)
            isSigned ? a.movsx(x86::eax, x86::word_ptr(x86::rdx, x86::rcx))
                     : a.movzx(x86::eax, x86::word_ptr(x86::rdx, x86::rcx));
        else
            isSigned ? a.movsx(x86::eax, x86::byte_ptr(x86::rdx, x86::rcx))
                     : a.movzx(x86::eax, x86::byte_ptr(x86::rdx, x86::rcx));
        if (writeBack >= 0)
            writeBase(uint32_t(writeBack));
        a.mov(reg, x86::eax);
        return;
    }
    a.cmp(x86::byte_ptr(x86::r14, int32_t(offsetof(SimMemoryHostBytes, writable))), imm(0));
    a.je(slow);
    // A store into a granule that holds decoded code drops blocks: the executor does that.
    Label plain = a.newLabel();
    a.mov(x86::rsi, address(t.codeGranules));
    a.mov(x86::rsi, x86::qword_ptr(x86::rsi));
    a.test(x86::rsi, x86::rsi);
    a.jz(plain);
    // Aligned to its size, a store of up to four bytes lies in one granule; a longer one may
    // reach into the next.
    for (const uint32_t end : size > 4 ? std::vector<uint32_t>{0, size - 1} : std::vector<uint32_t>{0}) {
        a.lea(x86::r8d, x86::dword_ptr(x86::rax, int32_t(end)));
        a.shr(x86::r8d, imm(t.granuleShift));
        a.mov(x86::r9d, x86::r8d);
        a.shr(x86::r9d, 6);
        a.mov(x86::r9, x86::qword_ptr(x86::rsi, x86::r9, 3));
        a.bt(x86::r9, x86::r8);
        a.jc(slow);
    }
    a.bind(plain);
    if (size > 4 || list) {
        list ? copyList(false, list) : copyWords(false, size, reg);
        if (writeBack >= 0)
            writeBase(uint32_t(writeBack));
        return;
    }
    a.mov(x86::r8d, reg);
    if (size == 4)
        a.mov(x86::dword_ptr(x86::rdx, x86::rcx), x86::r8d);
    else if (size == 2)
        a.mov(x86::word_ptr(x86::rdx, x86::rcx), x86::r8w);
    else
        a.mov(x86::byte_ptr(x86::rdx, x86::rcx), x86::r8b);
    if (writeBack >= 0)
        writeBase(uint32_t(writeBack));
}

void Emitter::writeBase(uint32_t n)
{
    a.mov(slot(n), x86::r10d);
    if (n != 13)
        return;
    // Slot 17 + PSP, and 22 - 2 * non-secure + PSP: CONTROL.SPSEL is bit 25 of slot 19, the
    // non-secure state bit 1 of slot 32.
    a.mov(x86::eax, slot(19));
    a.shr(x86::eax, 25);
    a.and_(x86::eax, 1);
    a.mov(x86::dword_ptr(x86::rbx, x86::rax, 2, 17 * 4), x86::r10d);
    a.mov(x86::ecx, slot(32));
    a.and_(x86::ecx, 2);
    a.neg(x86::rcx);
    a.add(x86::rcx, x86::rax);
    a.mov(x86::dword_ptr(x86::rbx, x86::rcx, 2, 22 * 4), x86::r10d);
}

void Emitter::stackInBounds(const Label &slow)
{
    if (!t.stackWatched)
        return;
    Label inside = a.newLabel();
    a.mov(x86::rsi, address(t.stackWatched));
    a.cmp(x86::byte_ptr(x86::rsi), imm(0));
    a.je(inside);
    a.mov(x86::rsi, address(t.stackLower));
    a.cmp(x86::r10, x86::qword_ptr(x86::rsi));
    a.jb(slow);
    a.mov(x86::rsi, address(t.stackUpper));
    a.cmp(x86::r10, x86::qword_ptr(x86::rsi));
    a.ja(slow);
    a.bind(inside);
}

void Emitter::copyList(bool load, uint32_t list)
{
    int32_t at = 0;
    for (uint32_t n = 0; n < 15; ++n)
        if ((list >> n) & 1) {
            const x86::Mem bytes = x86::dword_ptr(x86::rdx, x86::rcx, 0, at);
            a.mov(x86::r8d, load ? bytes : slot(n));
            a.mov(load ? slot(n) : bytes, x86::r8d);
            at += 4;
        }
}

void Emitter::copyWords(bool load, uint32_t size, const x86::Mem &reg)
{
    for (uint32_t at = 0; at < size; at += 8) {
        const bool pair = size - at >= 8;
        const x86::Mem bytes = pair ? x86::qword_ptr(x86::rdx, x86::rcx, 0, int32_t(at))
                                    : x86::dword_ptr(x86::rdx, x86::rcx, 0, int32_t(at));
        x86::Mem registers = reg.cloneAdjusted(at);
        registers.setSize(pair ? 8 : 4);
        const x86::Gp value = pair ? x86::Gp(x86::r8) : x86::Gp(x86::r8d);
        a.mov(value, load ? bytes : registers);
        a.mov(load ? registers : bytes, value);
    }
}

void Emitter::floatingPointReady(const Label &slow)
{
    constexpr uint32_t LSPACT = 1, FPCA = 4u << 24;
    a.mov(x86::rax, address(t.cpacr));
    a.test(x86::dword_ptr(x86::rax), imm(0x00F00000));
    a.jz(slow);
    a.mov(x86::rax, address(t.fpccr));
    a.mov(x86::ecx, x86::dword_ptr(x86::rax));
    a.test(x86::ecx, imm(LSPACT));
    a.jnz(slow);
    // ASPEN (the top bit) with the context inactive takes the default FPSCR first.
    Label active = a.newLabel();
    a.test(x86::ecx, x86::ecx);
    a.jns(active);
    a.test(slot(19), imm(FPCA));
    a.jz(slow);
    a.bind(active);
}

void Emitter::floatingPointTransfer(size_t index, const DecodedInstruction &i)
{
    floatingPointReady(slowPaths[index]);
    const FloatingPointTransfer transfer = transferFields(i.fields[0]);
    if (transfer.Rn == 15) {
        const uint32_t base = (i.address + 4) & ~3u;
        a.mov(x86::eax, imm(transfer.U ? base + transfer.offset : base - transfer.offset));
    } else {
        a.mov(x86::eax, slot(transfer.Rn));
        if (transfer.P)
            transfer.U ? a.add(x86::eax, imm(transfer.offset)) : a.sub(x86::eax, imm(transfer.offset));
    }
    int writeBack = -1;
    if (transfer.W) {
        // The new base: decrementing before, the address itself.
        a.lea(x86::r10d, x86::dword_ptr(x86::rax, transfer.U ? int32_t(transfer.offset) : 0));
        writeBack = int(transfer.Rn);
    }
    a.mov(x86::r11, address(t.fpRegisters + transfer.first));
    memoryAccess(index, transfer.load, 4 * transfer.words, false, x86::dword_ptr(x86::r11), writeBack);
}

// Single-precision arithmetic on the host unit (one rounding for the fused forms, as the guest
// rounds them), where its result is the guest's: round to
// nearest without flush-to-zero or default NaN, and no exception but inexact (which sets IXC).
// A NaN, a result as small as the smallest normal (which the guest may find tiny before
// rounding) or any other exception leaves to the executor, which starts again from the
// registers this has not written.
void Emitter::floatingPointMove(size_t index, const DecodedInstruction &i)
{
    floatingPointReady(slowPaths[index]);
    const uint32_t word = i.fields[0], Vd = ((word >> 12) & 0xF) << 1 | ((word >> 22) & 1);
    a.mov(x86::r11, address(t.fpRegisters));
    auto single = [&](uint32_t n) { return x86::dword_ptr(x86::r11, int32_t(4 * n)); };
    switch (moveForm(word)) {
    case CoreMove: {
        const uint32_t Vn = ((word >> 16) & 0xF) << 1 | ((word >> 7) & 1), Rt = (word >> 12) & 0xF;
        a.mov(x86::eax, (word >> 20) & 1 ? single(Vn) : slot(Rt));
        a.mov((word >> 20) & 1 ? slot(Rt) : single(Vn), x86::eax);
        break;
    }
    case RegisterMove:
        a.mov(x86::eax, single((word & 0xF) << 1 | ((word >> 5) & 1)));
        a.mov(single(Vd), x86::eax);
        break;
    default: {
        // The eight bits as a single: sign, NOT(b):b:b:b:b:b:cd for the exponent, efgh then zeros.
        const uint32_t imm8 = ((word >> 12) & 0xF0) | (word & 0xF), b = (imm8 >> 6) & 1;
        const uint32_t value = (imm8 >> 7) << 31 | (b ^ 1) << 30 | (b ? 0x1Fu : 0u) << 25 | ((imm8 >> 4) & 3) << 23
                               | (imm8 & 0xF) << 19;
        a.mov(single(Vd), imm(value));
        break;
    }
    }
}

void Emitter::floatingPointArithmetic(size_t index, const DecodedInstruction &i)
{
    constexpr uint32_t inexact = 0x20, IXC = 0x10;
    const Label slow = slowPaths[index];
    floatingPointReady(slow);
    a.mov(x86::rax, address(t.fpscr));
    a.test(x86::dword_ptr(x86::rax), imm(0x03C00000));
    a.jnz(slow);
    const uint32_t word = i.fields[0], opcode = arithmeticOpcode(word);
    const uint32_t Vd = ((word >> 12) & 0xF) << 1 | ((word >> 22) & 1), Vn = ((word >> 16) & 0xF) << 1 | ((word >> 7) & 1),
                   Vm = (word & 0xF) << 1 | ((word >> 5) & 1);
    auto single = [&](uint32_t n) { return x86::dword_ptr(x86::r11, int32_t(4 * n)); };
    a.mov(x86::r11, address(t.fpRegisters));
    a.sub(x86::rsp, 16);
    a.stmxcsr(x86::dword_ptr(x86::rsp));
    a.mov(x86::dword_ptr(x86::rsp, 4), imm(0x1F80));
    a.ldmxcsr(x86::dword_ptr(x86::rsp, 4));
    a.movd(x86::xmm0, single(Vn));
    a.movd(x86::xmm1, single(Vm));
    if (opcode >= 10) {
        // The addend and the first factor negated as the form says, then one rounding.
        a.movd(x86::xmm2, single(Vd));
        a.mov(x86::r9d, imm(0x80000000u));
        a.movd(x86::xmm3, x86::r9d);
        if (opcode <= 11)
            a.xorps(x86::xmm2, x86::xmm3);
        if (opcode & 1)
            a.xorps(x86::xmm0, x86::xmm3);
        a.vfmadd231ss(x86::xmm2, x86::xmm0, x86::xmm1);
        a.movaps(x86::xmm0, x86::xmm2);
    }
    switch (opcode) {
    case 6: a.addss(x86::xmm0, x86::xmm1); break;
    case 7: a.subss(x86::xmm0, x86::xmm1); break;
    case 8: a.divss(x86::xmm0, x86::xmm1); break;
    case 10: case 11: case 12: case 13: break;
    default: a.mulss(x86::xmm0, x86::xmm1); break;
    }
    // The product of VMLA and VMLS is rounded before the accumulation: it must hold as well.
    if (opcode <= 1) {
        a.movd(x86::r8d, x86::xmm0);
        a.movd(x86::xmm1, single(Vd));
        if (opcode == 1) {
            a.mov(x86::r9d, imm(0x80000000u));
            a.movd(x86::xmm2, x86::r9d);
            a.xorps(x86::xmm0, x86::xmm2);
        }
        a.addss(x86::xmm1, x86::xmm0);
        a.movaps(x86::xmm0, x86::xmm1);
    }
    a.stmxcsr(x86::dword_ptr(x86::rsp, 4));
    a.ldmxcsr(x86::dword_ptr(x86::rsp));
    a.mov(x86::ecx, x86::dword_ptr(x86::rsp, 4));
    a.add(x86::rsp, 16);
    a.test(x86::ecx, imm(0x1F));
    a.jnz(slow);
    a.movd(x86::eax, x86::xmm0);
    if (opcode == 5)
        a.xor_(x86::eax, imm(0x80000000u));
    for (const x86::Gp &value : opcode <= 1 ? std::vector<x86::Gp>{x86::r8d, x86::eax} : std::vector<x86::Gp>{x86::eax}) {
        // Normal and not the smallest: 0x00800001 to 0x7F800000 (an infinity) in magnitude.
        a.mov(x86::edx, value);
        a.and_(x86::edx, imm(0x7FFFFFFF));
        a.sub(x86::edx, imm(0x00800001));
        a.cmp(x86::edx, imm(0x7F800000 - 0x00800001));
        a.ja(slow);
    }
    a.mov(single(Vd), x86::eax);
    Label exact = a.newLabel();
    a.test(x86::ecx, imm(inexact));
    a.jz(exact);
    a.mov(x86::rax, address(t.fpscr));
    a.or_(x86::dword_ptr(x86::rax), imm(IXC));
    a.bind(exact);
}

// The shifted register operand into ecx, as shiftImmediate gives its value; false for RRX.
bool Emitter::shiftedOperand(uint32_t type, uint32_t amount, uint32_t Rm)
{
    a.mov(x86::ecx, slot(Rm));
    switch (type) {
    case 0:
        if (amount)
            a.shl(x86::ecx, imm(amount));
        return true;
    case 1:
        if (amount)
            a.shr(x86::ecx, imm(amount));
        else
            a.xor_(x86::ecx, x86::ecx);
        return true;
    case 2:
        a.sar(x86::ecx, imm(amount ? amount : 31));
        return true;
    default:
        if (!amount)
            return false;
        a.ror(x86::ecx, imm(amount));
        return true;
    }
}

// The 32-bit data operations: the second operand is in ecx, or the immediate. Rd 15 with S is
// the comparison (TST, TEQ, CMN, CMP), which writes only the flags.
bool Emitter::dataOperation(size_t index, uint32_t op, bool S, uint32_t Rn, uint32_t Rd, bool immediate,
                            uint32_t value, int carry)
{
    if (immediate)
        a.mov(x86::ecx, imm(value));
    if ((op == 2 || op == 3) && Rn == 15) {
        if (op == 3)
            a.not_(x86::ecx);
        a.mov(slot(Rd), x86::ecx);
        if (S) {
            a.test(x86::ecx, x86::ecx);
            storeFlags(FlagSource::Logical, index, carry);
        }
        return true;
    }
    FlagSource source = FlagSource::Logical;
    a.mov(x86::eax, slot(Rn));
    switch (op) {
    case 0: a.and_(x86::eax, x86::ecx); break;
    case 1: a.not_(x86::ecx); a.and_(x86::eax, x86::ecx); break;
    case 2: a.or_(x86::eax, x86::ecx); break;
    case 3: a.not_(x86::ecx); a.or_(x86::eax, x86::ecx); break;
    case 4: a.xor_(x86::eax, x86::ecx); break;
    case 8: a.add(x86::eax, x86::ecx); source = FlagSource::Add; break;
    case 13: a.sub(x86::eax, x86::ecx); source = FlagSource::Subtract; break;
    case 14: a.sub(x86::ecx, x86::eax); a.mov(x86::eax, x86::ecx); source = FlagSource::Subtract; break;
    default: return false;
    }
    if (!(S && Rd == 15))
        a.mov(slot(Rd), x86::eax);
    if (S)
        storeFlags(source, index, source == FlagSource::Logical ? carry : -1);
    return true;
}

void Emitter::conditionalBranch(size_t index, uint32_t cond, uint32_t targetAddress)
{
    if (pending.active && pending.index + (pending.saved ? 2 : 1) == index) {
        // OF from al (0x7F + 1 overflows), then SF, ZF and CF from ah.
        if (pending.saved) {
            a.mov(x86::eax, x86::r11d);
            a.add(x86::al, imm(0x7F));
            a.sahf(x86::ah);
        }
        return fusedBranch(index, cond, targetAddress);
    }
    Label notTaken = a.newLabel();
    jumpUnlessPasses(cond, notTaken);
    count(index);
    exitAfter(index, targetAddress, true);
    a.bind(notTaken);
    // Not taken inside the block, every later exit writes the state of its own instruction.
    if (index + 1 == block.instructions.size())
        exitAfter(index, next(block.instructions[index]), false);
}

bool Emitter::emitInline(size_t index, const DecodedInstruction &i)
{
    const uint32_t *f = i.fields;
    const uint32_t pc = i.address + 4;
    if (i.execute == e.thumbImmediate8) {
        const uint32_t op = f[0], Rdn = f[1], imm8 = f[2];
        if (op == 0) {
            a.mov(x86::eax, imm(imm8));
            a.mov(slot(Rdn), x86::eax);
            a.test(x86::eax, x86::eax);
            storeFlags(FlagSource::Logical, index);
            return true;
        }
        a.mov(x86::eax, slot(Rdn));
        if (op == 2)
            a.add(x86::eax, imm(imm8));
        else if (op == 1)
            a.cmp(x86::eax, imm(imm8));
        else
            a.sub(x86::eax, imm(imm8));
        if (op != 1)
            a.mov(slot(Rdn), x86::eax);
        storeFlags(op == 2 ? FlagSource::Add : FlagSource::Subtract, index);
        return true;
    }
    if (i.execute == e.thumbAddSubtractImmediate3 || i.execute == e.thumbAddSubtractRegister) {
        const bool add = f[0], immediate = i.execute == e.thumbAddSubtractImmediate3;
        const uint32_t Rn = f[2], Rd = f[3];
        a.mov(x86::eax, slot(Rn));
        if (immediate)
            add ? a.add(x86::eax, imm(f[1])) : a.sub(x86::eax, imm(f[1]));
        else
            add ? a.add(x86::eax, slot(f[1])) : a.sub(x86::eax, slot(f[1]));
        a.mov(slot(Rd), x86::eax);
        storeFlags(add ? FlagSource::Add : FlagSource::Subtract, index);
        return true;
    }
    if (i.execute == e.thumbShiftImmediate) {
        const uint32_t op = f[0], amount = f[1], Rm = f[2], Rd = f[3];
        a.mov(x86::eax, slot(Rm));
        if (amount == 0) {
            a.mov(slot(Rd), x86::eax);
            a.test(x86::eax, x86::eax);
            storeFlags(FlagSource::Logical, index);
            return true;
        }
        op == 0 ? a.shl(x86::eax, imm(amount)) : op == 1 ? a.shr(x86::eax, imm(amount)) : a.sar(x86::eax, imm(amount));
        a.mov(slot(Rd), x86::eax);
        storeFlags(FlagSource::Shift, index);
        return true;
    }
    if (i.execute == e.thumbDataProcessingRegister) {
        const uint32_t op = f[0], Rm = f[1], Rdn = f[2];
        a.mov(x86::eax, slot(Rdn));
        a.mov(x86::ecx, slot(Rm));
        FlagSource source = FlagSource::Logical;
        bool writes = true;
        switch (op) {
        case 0: a.and_(x86::eax, x86::ecx); break;
        case 1: a.xor_(x86::eax, x86::ecx); break;
        case 8: a.test(x86::eax, x86::ecx); writes = false; break;
        case 9: a.xor_(x86::eax, x86::eax); a.sub(x86::eax, x86::ecx); source = FlagSource::Subtract; break;
        case 10: a.cmp(x86::eax, x86::ecx); writes = false; source = FlagSource::Subtract; break;
        case 11: a.add(x86::eax, x86::ecx); writes = false; source = FlagSource::Add; break;
        case 12: a.or_(x86::eax, x86::ecx); break;
        case 13: a.imul(x86::eax, x86::ecx); a.test(x86::eax, x86::eax); break;
        case 14: a.not_(x86::ecx); a.and_(x86::eax, x86::ecx); break;
        default: a.mov(x86::eax, x86::ecx); a.not_(x86::eax); a.test(x86::eax, x86::eax); break;
        }
        if (writes)
            a.mov(slot(Rdn), x86::eax);
        storeFlags(source, index);
        return true;
    }
    if (i.execute == e.thumbHighRegisterOperation) {
        const uint32_t op = f[0], Rm = f[1], Rdn = f[2];
        a.mov(x86::ecx, slot(Rm));
        if (op == 2) {
            a.mov(slot(Rdn), x86::ecx);
        } else if (op == 0) {
            a.add(slot(Rdn), x86::ecx);
        } else {
            a.cmp(slot(Rdn), x86::ecx);
            storeFlags(FlagSource::Subtract, index);
        }
        return true;
    }
    // The emitter wrote the IT state it sets before it.
    if (i.execute == e.thumbIfThen)
        return true;
    if (i.execute == e.thumbExtend) {
        const uint32_t op = f[0], Rm = f[1], Rd = f[2];
        a.mov(x86::eax, slot(Rm));
        switch (op) {
        case 0: a.movsx(x86::eax, x86::ax); break;
        case 1: a.movsx(x86::eax, x86::al); break;
        case 2: a.movzx(x86::eax, x86::ax); break;
        default: a.movzx(x86::eax, x86::al); break;
        }
        a.mov(slot(Rd), x86::eax);
        return true;
    }
    if (i.execute == e.thumbAddressGenerate) {
        const bool pcRelative = f[0];
        const uint32_t Rd = f[1], offset = f[2] * 4;
        if (pcRelative) {
            a.mov(slot(Rd), imm((pc & ~3u) + offset));
        } else {
            a.mov(x86::eax, slot(13));
            a.add(x86::eax, imm(offset));
            a.mov(slot(Rd), x86::eax);
        }
        return true;
    }
    if (i.execute == e.thumbLoadStoreImmediate) {
        const bool byte = f[0], load = f[1];
        a.mov(x86::eax, slot(f[3]));
        a.add(x86::eax, imm(byte ? f[2] : f[2] * 4));
        memoryAccess(index, load, byte ? 1 : 4, false, slot(f[4]));
        return true;
    }
    if (i.execute == e.thumbLoadStoreHalfwordImmediate) {
        a.mov(x86::eax, slot(f[2]));
        a.add(x86::eax, imm(f[1] * 2));
        memoryAccess(index, f[0], 2, false, slot(f[3]));
        return true;
    }
    if (i.execute == e.thumbLoadStoreStackRelative) {
        a.mov(x86::eax, slot(13));
        a.add(x86::eax, imm(f[2] * 4));
        memoryAccess(index, f[0], 4, false, slot(f[1]));
        return true;
    }
    if (i.execute == e.thumbLoadStoreRegisterOffset) {
        // STR, STRH, STRB, LDRSB, LDR, LDRH, LDRB, LDRSH
        static const uint8_t sizes[8] = {4, 2, 1, 1, 4, 2, 1, 2};
        const uint32_t op = f[0];
        a.mov(x86::eax, slot(f[2]));
        a.add(x86::eax, slot(f[1]));
        memoryAccess(index, op >= 3, sizes[op], op == 3 || op == 7, slot(f[3]));
        return true;
    }
    if (wideTransfer(i)) {
        static const uint8_t sizes[3] = {1, 2, 4};
        a.mov(x86::eax, slot(f[3]));
        if (i.execute == e.thumb2LoadStoreImmediate12) {
            a.add(x86::eax, imm(f[5]));
        } else if (i.execute == e.thumb2LoadStoreNegativeImmediate8) {
            a.sub(x86::eax, imm(f[5]));
        } else if (i.execute == e.thumb2LoadStoreRegisterOffset) {
            a.mov(x86::ecx, slot(f[6]));
            if (f[5])
                a.shl(x86::ecx, imm(f[5]));
            a.add(x86::eax, x86::ecx);
        } else {
            // Fields U, imm8: the new base; post-indexed forms access at the old one.
            a.lea(x86::r10d, x86::dword_ptr(x86::rax, f[5] ? int32_t(f[6]) : -int32_t(f[6])));
            if (i.execute == e.thumb2LoadStorePreIndexed)
                a.mov(x86::eax, x86::r10d);
        }
        memoryAccess(index, f[2], sizes[f[1]], f[0], slot(f[4]), writesBack(i) ? int(f[3]) : -1);
        return true;
    }
    if (i.execute == e.thumbLoadLiteral) {
        a.mov(x86::eax, imm((pc & ~3u) + f[1] * 4));
        memoryAccess(index, true, 4, false, slot(f[0]));
        return true;
    }
    if (i.execute == e.thumb2LoadLiteral) {
        // Fields: isSigned, U, size, L, Rt, imm12.
        a.mov(x86::eax, imm(f[1] ? (pc & ~3u) + f[5] : (pc & ~3u) - f[5]));
        memoryAccess(index, true, 1u << f[2], f[0], slot(f[4]));
        return true;
    }
    if (const uint32_t list = multipleList(i)) {
        const bool wide = i.execute == e.thumb2LoadStoreMultiple, stack = i.execute == e.thumbPushPop;
        // PUSH decrements before, POP increments after; both write the SP back.
        const bool load = wide ? f[3] : f[0], decrement = wide ? bool(f[0]) : stack && !f[0];
        const uint32_t Rn = wide ? f[4] : stack ? 13 : f[1], size = 4 * uint32_t(__builtin_popcount(list));
        const bool writeBack = wide ? bool(f[2]) : stack || !(load && ((list >> Rn) & 1));
        a.mov(x86::eax, slot(Rn));
        a.lea(x86::r10d, x86::dword_ptr(x86::rax, decrement ? -int32_t(size) : int32_t(size)));
        if (Rn == 13)
            stackInBounds(slowPaths[index]);
        if (decrement)
            a.mov(x86::eax, x86::r10d);
        memoryAccess(index, load, size, false, slot(0), writeBack ? int(Rn) : -1, list);
        return true;
    }
    if (i.execute == e.vfpLoadStore) {
        floatingPointTransfer(index, i);
        return true;
    }
    if (moveForm(f[0]) && (i.execute == e.vfpDataProcessing || i.execute == e.vfpMoveSingle)) {
        floatingPointMove(index, i);
        return true;
    }
    if (i.execute == e.vfpDataProcessing) {
        floatingPointArithmetic(index, i);
        return true;
    }
    if (i.execute == e.thumbConditionalBranch) {
        conditionalBranch(index, f[0], conditionalTarget(i));
        return true;
    }
    if (i.execute == e.thumbBranch) {
        count(index);
        exitAfter(index, branchTarget(i), true);
        return true;
    }
    if (i.execute == e.thumb2ConditionalBranch) {
        conditionalBranch(index, f[0], wideTarget(i, 1));
        return true;
    }
    if (i.execute == e.thumbAdjustStackPointer) {
        // Fields: add, imm7.
        a.mov(x86::eax, slot(13));
        a.lea(x86::r10d, x86::dword_ptr(x86::rax, f[0] ? int32_t(f[1] * 4) : -int32_t(f[1] * 4)));
        stackInBounds(slowPaths[index]);
        writeBase(13);
        return true;
    }
    if (i.execute == e.thumbBranchExchange) {
        // BX of a Thumb address below the return values: the PC it gives is known only here.
        a.mov(x86::eax, slot(f[1]));
        a.test(x86::eax, imm(1));
        a.jz(slowPaths[index]);
        a.cmp(x86::eax, imm(0xFE000000u));
        a.jae(slowPaths[index]);
        a.and_(x86::eax, imm(~1u));
        a.mov(slot(15), x86::eax);
        count(index);
        leaveAfter(index, true, true);
        return true;
    }
    if (i.execute == e.thumb2Branch || i.execute == e.thumb2BranchLink) {
        if (i.execute == e.thumb2BranchLink)
            a.mov(slot(14), imm(next(i) | 1));
        count(index);
        exitAfter(index, wideTarget(i, 0), true);
        return true;
    }
    if (i.execute == e.thumbCompareBranchZero) {
        // Fields: nonZero, offset, Rn.
        count(index);
        Label notTaken = a.newLabel();
        a.cmp(slot(f[2]), imm(0));
        f[0] ? a.je(notTaken) : a.jne(notTaken);
        exitAfter(index, pc + f[1], true);
        a.bind(notTaken);
        if (index + 1 == block.instructions.size())
            exitAfter(index, next(i), false);
        return true;
    }
    if (i.execute == e.thumb2DataProcessingShiftedRegister)
        return shiftedOperand(f[5], f[4], f[6]) && dataOperation(index, f[0], f[1], f[2], f[3], false, 0, -1);
    if (i.execute == e.thumb2DataProcessingModifiedImmediate) {
        bool produced = false, carry = false;
        const uint32_t value = ARMInstructionSetDecoder::thumbExpandImmediate(f[4], &produced, &carry);
        return dataOperation(index, f[0], f[1], f[2], f[3], true, value, immediateCarry(f[4]));
    }
    if (i.execute == e.thumb2SaturateBitField) {
        const uint32_t Rn = f[1], Rd = f[2], lsb = f[3], width = f[4] + 1;
        a.mov(x86::eax, slot(Rn));
        if (width == 32) {
            // lsb is 0 here.
        } else if (f[0] == 6) {
            if (lsb)
                a.shr(x86::eax, imm(lsb));
            a.and_(x86::eax, imm((1u << width) - 1));
        } else {
            a.shl(x86::eax, imm(32 - width - lsb));
            a.sar(x86::eax, imm(32 - width));
        }
        a.mov(slot(Rd), x86::eax);
        return true;
    }
    if (i.execute == e.thumb2MoveWide) {
        const bool top = f[0];
        const uint32_t Rd = f[2], value = f[3];
        if (top) {
            a.mov(x86::eax, slot(Rd));
            a.and_(x86::eax, imm(0xFFFF));
            a.or_(x86::eax, imm(value << 16));
            a.mov(slot(Rd), x86::eax);
        } else {
            a.mov(slot(Rd), imm(value));
        }
        return true;
    }
    if (i.execute == e.multiplyAccumulate || i.execute == e.multiply || i.execute == e.multiplySubtract) {
        // Fields: S, Rd, Ra, Rm, Rn; S, Rd, Rm, Rn; Rd, Ra, Rm, Rn.
        const bool subtract = i.execute == e.multiplySubtract, accumulate = i.execute == e.multiplyAccumulate;
        const uint32_t *operands = subtract ? f : f + 1;
        const uint32_t Rd = operands[0], Rm = operands[accumulate || subtract ? 2 : 1],
                       Rn = operands[accumulate || subtract ? 3 : 2];
        a.mov(x86::eax, slot(Rn));
        a.imul(x86::eax, slot(Rm));
        if (accumulate) {
            a.add(x86::eax, slot(operands[1]));
        } else if (subtract) {
            a.mov(x86::ecx, slot(operands[1]));
            a.sub(x86::ecx, x86::eax);
            a.mov(x86::eax, x86::ecx);
        }
        a.mov(slot(Rd), x86::eax);
        return true;
    }
    if (i.execute == e.unsignedMultiplyLong || i.execute == e.signedMultiplyLong) {
        const uint32_t RdHi = f[1], RdLo = f[2], Rm = f[3], Rn = f[4];
        a.mov(x86::eax, slot(Rn));
        a.mov(x86::ecx, slot(Rm));
        i.execute == e.unsignedMultiplyLong ? a.mul(x86::edx, x86::eax, x86::ecx) : a.imul(x86::edx, x86::eax, x86::ecx);
        a.mov(slot(RdLo), x86::eax);
        a.mov(slot(RdHi), x86::edx);
        return true;
    }
    if (i.execute == e.thumb2AddSubtractWide) {
        const bool subtract = f[0];
        const uint32_t Rn = f[2], Rd = f[3], value = f[4];
        a.mov(x86::eax, slot(Rn));
        subtract ? a.sub(x86::eax, imm(value)) : a.add(x86::eax, imm(value));
        a.mov(slot(Rd), x86::eax);
        return true;
    }
    return false;
}

} // namespace

bool BlockTranslator::translate(DecodedBlock &block, const TranslationTarget &target)
{
    if (!block.thumb || block.instructions.empty())
        return false;
    CodeHolder code;
    code.init(runtime().environment());
    x86::Assembler assembler(&code);
    // At most two exits for each instruction: taken and not.
    std::vector<TranslatedExit> exits;
    exits.reserve(2 * block.instructions.size() + 1);
    Emitter emitter(target, block, exits, assembler);
    if (!emitter.emit())
        return false;
    uint32_t (*function)(uint32_t, uint32_t, uint32_t) = nullptr;
    if (runtime().add(&function, &code) != kErrorOk)
        return false;
    block.translated = function;
    block.exits = std::move(exits);
    block.translation = std::shared_ptr<void>(reinterpret_cast<void *>(function),
                                              [](void *code) { runtime().release(code); });
    return true;
}

#endif
