#pragma once
// The x86-64 code of one decoded Thumb block: which instructions run inline and the flags each
// needs, the passes round the block and its exits, flags, memory, floating point and the inline
// instructions, each in a file of its own.
#include "ARMInstructionSetDecoder.h"
#include "BlockTranslator.h"
#include "DecodedExecutorTable.h"

#include <cstdint>
#include <vector>

#if defined(__x86_64__) && defined(QUENMARK_HAS_ASMJIT)
#include <asmjit/x86.h>
#define BLOCK_TRANSLATOR_HOST 1
#endif

#ifdef BLOCK_TRANSLATOR_HOST

namespace translation {

using namespace asmjit;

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

inline Imm address(const void *pointer) { return imm(uint64_t(reinterpret_cast<uintptr_t>(pointer))); }

class BlockEmitter
{
public:
    BlockEmitter(const TranslationTarget &target, const DecodedBlock &block, std::vector<TranslatedExit> &exits,
            x86::Assembler &a)
        : t(target), block(block), exits(exits), a(a), e(*target.executors)
    {
    }

    bool emit();
    // Where a linked exit enters, once emitted; and one that keeps the flags in r11d.
    const Label &linkedEntry() const { return linked; }
    const Label &keptEntry() const { return linkedKept; }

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
    // A block that may read the flags before it sets them all takes them in r11d, as an add
    // leaves them: from the status word where it is entered at linked, as they are at
    // linkedKept, where a linked exit that keeps them in r11d enters. A loop of it keeps them
    // across its back edges: its passes begin at top with them there, a pass that could not
    // keep them stores them and begins at unkeptTop, which takes them from the status word.
    // A block that sets them all first needs none: a linked exit goes on without storing them.
    bool takesKept = false, keepsRound = false;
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
    // Flags an inline operation left in r11d (lahf and seto) that the status word does not hold
    // yet: a reader, an exit and a call-out store them first, a writer of them all drops them.
    struct Kept {
        bool active = false;
        FlagSource source = FlagSource::None;
        int carry = -1;
    } kept;
    // An add or a subtract whose flags only the ADC or SBC right after it reads leaves its carry
    // in the host carry for it, stored nowhere: CF is C after an add, the borrow after a subtract.
    FlagSource hostCarry = FlagSource::None;
    // Whether the instruction at k is such an ADC or SBC: nothing it emits before the carry is
    // taken touches the host flags (no shift of its operand, no IT state to write).
    bool takesHostCarry(size_t k) const
    {
        if (k >= block.instructions.size())
            return false;
        const Plan &p = plans[k];
        const DecodedInstruction &i = block.instructions[k];
        return p.kind == Plan::Inline && !p.insideIT && p.itBefore == p.itAfter && carriesIn(i)
               && (i.execute != e.thumb2DataProcessingShiftedRegister || (!i.fields[4] && !i.fields[5]));
    }
    // What was kept as each instruction began, for its slow path to store before it calls out.
    std::vector<Kept> keptAt;
    std::vector<Label> slowPaths, continuations;
    Label top, unkeptTop, finish, linked, linkedKept;
    // In a block with IT: what the engine's inside-IT note is known to say, or -1.
    int noted = -1;

    static constexpr int32_t statusOffset = 16 * 4;
    x86::Mem slot(uint32_t n) const { return x86::dword_ptr(x86::rbx, int32_t(n * 4)); }
    // The guest registers the block names most (in its loop above all), each kept in a host
    // register instead of its slot: writes go to the host register alone, and the slots take
    // them before an exit or a call out, which find the slots as they must be; what a call out
    // may have written is read back after it. The SP, which the register file banks, is
    // written to its slot as well.
    static constexpr size_t cacheSize = 4;
    static constexpr uint32_t uncached = ~0u;
    uint32_t cachedGuest[cacheSize] = {uncached, uncached, uncached, uncached};
    static x86::Gp cacheRegister(size_t k)
    {
        static const x86::Gp hosts[cacheSize] = {x86::ebp, x86::r12d, x86::edi, x86::r15d};
        return hosts[k];
    }
    // The instruction count the chain began with, in the first block's frame.
    static x86::Mem entryCount() { return x86::dword_ptr(x86::rsp); }
    // The most instructions the chain may complete, beside it.
    static x86::Mem budget() { return x86::dword_ptr(x86::rsp, 4); }
    void chooseCached();
    int cacheIndex(uint32_t n) const
    {
        for (size_t k = 0; k < cacheSize; ++k)
            if (cachedGuest[k] == n && n != uncached)
                return int(k);
        return -1;
    }
    // Guest register n into to, from its host register where it has one.
    void loadGuest(const x86::Gp &to, uint32_t n)
    {
        const int k = cacheIndex(n);
        k >= 0 ? a.mov(to, cacheRegister(size_t(k))) : a.mov(to, slot(n));
    }
    // Guest register n as an operand: its host register where it has one, else its slot.
    Operand guest(uint32_t n) const
    {
        const int k = cacheIndex(n);
        return k >= 0 ? Operand(cacheRegister(size_t(k))) : Operand(slot(n));
    }
    // The same as loadGuest for a slot given as memory (a store's source).
    void loadGuest(const x86::Gp &to, const x86::Mem &from)
    {
        const int k = slotCacheIndex(from);
        k >= 0 ? a.mov(to, cacheRegister(size_t(k))) : a.mov(to, from);
    }
    // The host register of the slot given as memory, or -1.
    int slotCacheIndex(const x86::Mem &m) const
    {
        if (m.hasBaseReg() && m.baseId() == x86::Gp::kIdBx && !m.hasIndex() && m.offset() % 4 == 0)
            return cacheIndex(uint32_t(m.offset() / 4));
        return -1;
    }
    // A write of guest register n, to its host register where it has one, else (and for the
    // SP also) its slot.
    void storeGuest(uint32_t n, const x86::Gp &from)
    {
        const int k = cacheIndex(n);
        if (k < 0 || n == 13)
            a.mov(slot(n), from);
        if (k >= 0)
            a.mov(cacheRegister(size_t(k)), from);
    }
    void storeGuest(uint32_t n, uint32_t value)
    {
        const int k = cacheIndex(n);
        if (k < 0 || n == 13)
            a.mov(slot(n), imm(value));
        if (k >= 0)
            a.mov(cacheRegister(size_t(k)), imm(value));
    }
    // The same for a slot given as memory (a load's destination).
    void storeGuest(const x86::Mem &to, const x86::Gp &from)
    {
        const int k = slotCacheIndex(to);
        k >= 0 ? a.mov(cacheRegister(size_t(k)), from) : a.mov(to, from);
    }
    // The slots from the host registers, before anything that reads them.
    void storeCached()
    {
        for (size_t k = 0; k < cacheSize; ++k)
            if (cachedGuest[k] != uncached && cachedGuest[k] != 13)
                a.mov(slot(cachedGuest[k]), cacheRegister(k));
    }
    // The host registers from the slots, after anything that may have written them.
    void reloadCached()
    {
        for (size_t k = 0; k < cacheSize; ++k)
            if (cachedGuest[k] != uncached)
                a.mov(cacheRegister(k), slot(cachedGuest[k]));
    }
    // The registers that are plain slots on the M profile: not the SP, not the PC.
    static bool plain(uint32_t n) { return n < 13 || n == 14; }

    Plan plan(const DecodedInstruction &instruction) const;
    // Follows the IT state through the block as the interpreter advances it; false when an IT
    // instruction stands inside another's block.
    bool planIfThen();
    // The status word's IT bits as the state they hold.
    void writeIfThenState(uint8_t state);
    void jumpUnlessPasses(uint32_t cond, const Label &label);
    // Whether an exit after the instruction at index may go on without the run loop: no IT block
    // is open. A call that ends the run or pends an exception leaves the block at once.
    bool goesOn(size_t index) const { return plans[index].itAfter == 0; }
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
               || i.execute == e.thumb2Branch || i.execute == e.thumb2BranchLink || i.execute == e.thumbBranchExchange
               || popsPC(i) || loadsPC(i) || branchesByTable(i);
    }
    // carry: a constant C a logical operation sets, or -1.
    void storeFlags(FlagSource source, size_t index, int carry = -1);
    // The guest's flags from the host flags the operation left, merged into the status word.
    void writeFlags(FlagSource source, int carry);
    // The host condition that is the guest condition after the source's operation, or -1.
    static int hostCondition(FlagSource source, uint32_t cond);
    // Rebuilds and stores the flags that lahf and seto kept in r11d.
    void writeSavedFlags(FlagSource source, int carry);
    // The same from the host flags as lahf and seto leave them in from.
    void packFlags(const x86::Gp &from, FlagSource source, int carry);
    // Keeps the host flags the source's operation left in r11d instead of storing them.
    void keepFlags(FlagSource source, int carry);
    // Stores what is kept; it stays kept, and the status word now agrees with it.
    void storeKept();
    // Before the instruction at index: stores what is kept, or drops it, unless the instruction
    // runs with it kept (it neither reads nor writes flags, or is a conditional branch, an ADC or
    // an SBC that reads r11d, or is an access whose slow path stores it).
    void settleKept(size_t index);
    // The flags the source's operation sets.
    static uint8_t flagsOf(FlagSource source, int carry)
    {
        switch (source) {
        case FlagSource::Add:
        case FlagSource::Subtract: return NZCV;
        case FlagSource::Shift: return NZC;
        case FlagSource::Logical: return carry >= 0 ? NZC : NZ;
        default: return 0;
        }
    }
    // The host flags as lahf and seto kept them in r11d.
    void restoreHostFlags();
    // To label where the host condition holds of the flags kept in r11d; the host flags are
    // theirs afterwards only where the condition reads the overflow flag.
    void jumpOnKept(x86::CondCode condition, const Label &label);
    // r14: the pages of the engine's window, or while a data watchpoint is set ones that serve
    // no access, so that every access calls out and the executor shows it to the watchpoints.
    // Keeps eax.
    void selectWindow();
    bool floatingPoint(const DecodedInstruction &i) const
    {
        return i.execute == e.vfpDataProcessing || i.execute == e.vfpMoveSingle || i.execute == e.vfpLoadStore;
    }
    void fusedBranch(size_t index, uint32_t cond, uint32_t targetAddress);
    void goRound(uint32_t count, const Label &to);
    // To the next pass from an exit at count instructions into this one that branches back to
    // the start, the flags kept or stored as the pass there needs them.
    void loopBack(uint32_t count);
    // The flags kept in r11d from the status word, as an add leaves them.
    void keepStatusFlags();
    // Flags kept from an add or a subtract, as the add would leave them.
    void keptAsAdd();
    void restoreRegisters();
    // From an exit at count instructions into the pass to pc, on to the successor's code when
    // linked; else notes the link to fill in.
    // keptFlags: the flags are in r11d as an add leaves them, and the status word lacks them.
    void chain(uint32_t count, bool keptFlags = false);
    // The same through the link rsi points to; falls through to unlinked with rsi kept.
    void followLink(uint32_t count, const Label &unlinked, bool keptFlags = false);
    // After an indirect branch at index, the PC slot and eax holding its target: on through the
    // jump cache where it knows the target, else back to the run, which links the slot.
    void indirectExit(size_t index);
    // writeState: the interpreter's last-instruction state is this instruction's (an inline one).
    // loop: whether a branch to the block's start may go round again.
    void exitAfter(size_t index, uint32_t pc, bool passed, bool writeState = true, bool loop = true);
    // The same once the PC slot holds where execution goes on.
    void leaveAfter(size_t index, bool passed, bool writeState);
    // The access of size bytes at eax to or from reg; writeBack: the base register that takes
    // r10d after it, or -1. Accesses of more than four bytes need word alignment only.
    // list: the registers of an LDM or STM, which reg does not name then, lowest first unless
    // highestFirst (an LDRD or STRD whose first register is the higher).
    void memoryAccess(size_t index, bool load, uint32_t size, bool isSigned, const x86::Mem &reg, int writeBack = -1,
                      uint32_t list = 0, bool highestFirst = false);
    // The address register n plus offset into eax, as memoryAccess takes it.
    void baseAddress(uint32_t n, uint32_t offset);
    // The checks of an access of size bytes at eax that reaches the window's host bytes, eax
    // kept: rdx holds what takes rax to them; any other access takes the slow path.
    void hostBytes(size_t index, bool load, uint32_t size);
    // A POP whose list holds the PC, with a Thumb return address below the return values; the
    // executor serves the others, and exception and function returns.
    void popReturn(size_t index, const DecodedInstruction &instruction);
    // POP with the PC, or its 32-bit form (LDM of plain registers and the PC from the SP written back).
    bool popsPC(const DecodedInstruction &i) const
    {
        const uint32_t *f = i.fields;
        if (i.execute == e.thumbPushPop)
            return f[0] && f[1];
        // Fields: hw1bit8, hw1bit7, W, L, Rn, P, M, list.
        return i.execute == e.thumb2LoadStoreMultiple && !f[0] && f[1] && f[2] && f[3] && f[4] == 13 && f[5] && !f[6]
               && !(f[7] & 0x2000u);
    }
    // The registers such a POP loads below the PC.
    uint32_t popList(const DecodedInstruction &i) const
    {
        return i.execute == e.thumbPushPop ? i.fields[2] & 0xFF : i.fields[7] & 0x1FFFu;
    }
    // TBB and TBH from a plain base or the PC, by a plain index.
    bool branchesByTable(const DecodedInstruction &i) const
    {
        const uint32_t *f = i.fields;
        return i.execute == e.thumb2LoadStoreExclusiveOther && f[0] && f[4] <= 1 && (plain(f[1]) || f[1] == 15)
               && plain(f[5]);
    }
    void tableBranch(size_t index, const DecodedInstruction &instruction);
    // An LDR of a word into the PC (a return, or a jump through a table) from a plain base or the
    // SP, with an immediate offset or one in a plain register.
    bool loadsPC(const DecodedInstruction &i) const
    {
        const uint32_t *f = i.fields;
        return wideTransfer(i) && f[4] == 15 && f[2] && f[1] == 2 && !f[0] && (plain(f[3]) || f[3] == 13)
               && (i.execute != e.thumb2LoadStoreRegisterOffset || plain(f[6]));
    }
    // The load of such an LDR from the address in eax; writeBack: the base register that takes
    // r10d after it, or -1. Only a Thumb target below the return values goes on as a branch.
    void loadPC(size_t index, int writeBack);
    // With the target in r9d: the slow path unless it is a Thumb one below the return values.
    void thumbTargetOnly(size_t index);
    // The PC from r9d, on to the block there.
    void branchToLoaded(size_t index);
    // The registers of an LDRD or STRD run inline (two plain ones, from a plain base, the SP or
    // the PC, that a write-back does not also load), or 0.
    uint32_t dualList(const DecodedInstruction &i) const
    {
        if (i.execute != e.thumb2LoadStoreDual)
            return 0;
        // Fields: P, U, W, L, Rn, Rt, Rt2, imm8.
        const uint32_t *f = i.fields, Rn = f[4], Rt = f[5], Rt2 = f[6];
        if (!(f[0] || f[2]) || !plain(Rt) || !plain(Rt2) || Rt == Rt2 || !(plain(Rn) || Rn == 13 || Rn == 15)
            || (f[2] && (Rn == Rt || Rn == Rt2 || Rn == 15)))
            return 0;
        return (1u << Rt) | (1u << Rt2);
    }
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
    // RORX: a rotate into another register that leaves the host flags alone.
    static bool hostRotatesWithoutFlags()
    {
        static const bool has = CpuInfo::host().features().x86().hasBMI2();
        return has;
    }
    // Moves size bytes, a multiple of four, between the host bytes at rdx + rax and reg on.
    void copyWords(bool load, uint32_t size, const x86::Mem &reg);
    // The same for the registers of a list, lowest first unless highestFirst.
    void copyList(bool load, uint32_t list, bool highestFirst = false);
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
    // carryOut: the shifter's carry goes to r9b too.
    void shiftedOperand(uint32_t type, uint32_t amount, uint32_t Rm, bool carryOut = false);
    // N and Z from result, C from the shifter's carry in r9b, as a shift leaves them.
    void shifterFlags(size_t index, const x86::Gp &result);
    // SXTB, SXTH, UXTB or UXTH of Rm rotated right by rotation bits into Rd, added to Rn unless
    // it is 15.
    void extend(bool isSigned, bool halfword, uint32_t Rm, uint32_t Rd, uint32_t rotation, uint32_t Rn = 15);
    // REV, REV16, REVSH, RBIT, CLZ, BFI and BFC.
    bool bitOperation(const DecodedInstruction &instruction);
    // ADD or SUB of a value to the SP into the SP, as the register file writes it.
    void moveStack(size_t index, bool subtract, uint32_t value);
    // The host carry as ADC (or, with borrow, SBC) takes the guest's C.
    void carryIn(bool borrow);
    // An ADC or SBC, which reads C through carryIn alone.
    bool carriesIn(const DecodedInstruction &i) const
    {
        const uint32_t op = i.fields[0];
        return (i.execute == e.thumbDataProcessingRegister && (op == 5 || op == 6))
               || ((i.execute == e.thumb2DataProcessingShiftedRegister
                    || i.execute == e.thumb2DataProcessingModifiedImmediate)
                   && (op == 10 || op == 11));
    }
    // LSL, LSR, ASR or ROR (type 0 to 3) of Rn by Rm into Rd, with N, Z and C where the plan
    // needs them.
    void registerShift(size_t index, uint32_t type, uint32_t Rn, uint32_t Rm, uint32_t Rd);
    // The 16-bit data operations that shift by a register: LSL, LSR, ASR, ROR.
    static bool shiftsByRegister(uint32_t op) { return (op >= 2 && op <= 4) || op == 7; }
    // carry: the constant C of a logical operation with an immediate, or -1; shifterCarry: C is
    // the shifter's, in r9b. Rm: the second operand is that guest register as it stands, not ecx.
    bool dataOperation(size_t index, uint32_t op, bool S, uint32_t Rn, uint32_t Rd, bool immediate, uint32_t value,
                       int carry, bool shifterCarry = false, int Rm = -1);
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
    // Whether the instruction is a direct branch, conditional or not, to the address.
    bool branchesTo(const DecodedInstruction &i, uint32_t targetAddress) const
    {
        return (i.execute == e.thumbConditionalBranch && conditionalTarget(i) == targetAddress)
               || (i.execute == e.thumbBranch && branchTarget(i) == targetAddress)
               || (i.execute == e.thumb2ConditionalBranch && wideTarget(i, 1) == targetAddress)
               || (i.execute == e.thumb2Branch && wideTarget(i, 0) == targetAddress);
    }
};

} // namespace translation

#endif
