// The passes round a block: the code of each instruction, the exits with their chaining to successors, and the calls out.
#include "BlockEmitter.h"

#include <array>
#include <cstddef>

#ifdef BLOCK_TRANSLATOR_HOST

namespace translation {

bool BlockEmitter::emit()
{
    plans.reserve(block.instructions.size());
    for (const DecodedInstruction &instruction : block.instructions)
        plans.push_back(plan(instruction));
    if (block.holdsIfThen && !planIfThen())
        return false;
    // Backwards: a flag an instruction writes is needed when something after it may read it
    // before another write, or the block ends first. A branch that reads no flag (CBZ, CBNZ)
    // skips the writers after it when taken: there every flag is live. Whatever calls out
    // (the low-overhead loops among them) reads them all.
    liveAfter.assign(plans.size(), NZCV);
    uint8_t live = NZCV;
    for (size_t i = plans.size(); i-- > 0;) {
        Plan &p = plans[i];
        liveAfter[i] = live;
        p.flagsNeeded = p.writes & live;
        live = p.leaves ? uint8_t(NZCV) : uint8_t((live & ~p.kills()) | p.reads);
    }
    liveAtStart = live;
    takesKept = liveAtStart;
    for (size_t k = 0; k < plans.size() && takesKept; ++k)
        keepsRound = keepsRound || (plans[k].kind == Plan::Inline && branchesTo(block.instructions[k], block.start));

    top = a.newLabel();
    unkeptTop = a.newLabel();
    finish = a.newLabel();
    linked = a.newLabel();
    linkedKept = a.newLabel();
    a.push(x86::rbx);
    a.push(x86::r12);
    a.push(x86::r13);
    a.push(x86::r14);
    a.push(x86::r15);
    a.push(x86::rbp);
    // The calls out find the stack aligned; the frame keeps the entry count for the exits and
    // the budget, which the blocks of a chain share, leaving edi and r15d to guest registers.
    a.sub(x86::rsp, 8);
    a.mov(entryCount(), x86::edi);
    a.mov(budget(), x86::esi);
    a.mov(x86::rbx, address(t.registerFile));
    selectWindow();
    // A linked exit comes here with the saved registers of the chain's first block kept, and
    // the register file and the window its blocks share.
    a.bind(linked);
    if (takesKept)
        keepStatusFlags();
    a.bind(linkedKept);
    a.mov(x86::r13d, x86::edx);
    chooseCached();
    reloadCached();
    a.bind(top);
    const size_t last = block.instructions.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        slowPaths.push_back(a.newLabel());
        continuations.push_back(a.newLabel());
        const DecodedInstruction &instruction = block.instructions[i];
        const Plan &p = plans[i];
        settleKept(i);
        keptAt.push_back(kept);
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
        if (p.conditional() && kept.active) {
            restoreHostFlags();
            a.j(x86::negateCond(x86::CondCode(hostCondition(kept.source, p.itCondition))), skip);
        } else if (p.conditional()) {
            jumpUnlessPasses(p.itCondition, skip);
        }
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
            if (keptAt[i].active)
                writeSavedFlags(keptAt[i].source, keptAt[i].carry);
            emitFallback(i, block.instructions[i]);
            a.jmp(continuations[i]);
        }
    }
    if (keepsRound) {
        a.bind(unkeptTop);
        keepStatusFlags();
        a.jmp(top);
    }
    // eax holds the count; the caller adds it to its own.
    a.bind(finish);
    restoreRegisters();
    a.ret();
    return true;
}

void BlockEmitter::selectWindow()
{
    a.mov(x86::r14, address(t.pages));
    if (!t.watchpointCount)
        return;
    a.mov(x86::rcx, address(t.watchpointCount));
    a.cmp(x86::dword_ptr(x86::rcx), imm(0));
    a.mov(x86::rcx, address(SimHostMemoryPages::unserved()));
    a.cmovne(x86::r14, x86::rcx);
}

void BlockEmitter::restoreRegisters()
{
    a.add(x86::rsp, 8);
    a.pop(x86::rbp);
    a.pop(x86::r15);
    a.pop(x86::r14);
    a.pop(x86::r13);
    a.pop(x86::r12);
    a.pop(x86::rbx);
}

void BlockEmitter::chain(uint32_t count, bool keptFlags)
{
    if (exits.size() == exits.capacity())
        return;
    const TranslatedExit *exit = &exits.emplace_back();
    Label unlinked = a.newLabel();
    a.mov(x86::rsi, address(exit));
    followLink(count, unlinked, keptFlags);
    a.bind(unlinked);
    a.mov(x86::rax, address(t.exitTaken));
    a.mov(x86::qword_ptr(x86::rax), x86::rsi);
}

void BlockEmitter::followLink(uint32_t count, const Label &unlinked, bool keptFlags)
{
    a.mov(x86::rax, address(t.chaining));
    a.cmp(x86::byte_ptr(x86::rax), imm(0));
    a.je(unlinked);
    a.mov(x86::ecx, x86::dword_ptr(x86::rsi, int32_t(offsetof(TranslatedExit, generation))));
    a.mov(x86::rax, address(t.generation));
    a.cmp(x86::ecx, x86::dword_ptr(x86::rax));
    a.jne(unlinked);
    // In 64 bits: a budget near the top of the count does not wrap.
    a.lea(x86::rdx, x86::qword_ptr(x86::r13, int32_t(count)));
    a.mov(x86::ecx, x86::dword_ptr(x86::rsi, int32_t(offsetof(TranslatedExit, length))));
    a.add(x86::rcx, x86::rdx);
    a.mov(x86::eax, budget());
    a.cmp(x86::rcx, x86::rax);
    a.ja(unlinked);
    if (block.holdsIfThen) {
        Label keep = a.newLabel();
        a.cmp(x86::byte_ptr(x86::rsi, int32_t(offsetof(TranslatedExit, plain))), imm(0));
        a.je(keep);
        a.mov(x86::rax, address(t.insideITBlock));
        a.mov(x86::byte_ptr(x86::rax), imm(0));
        a.bind(keep);
    }
    // The frame keeps where the chain began and its budget, edx is the successor's start.
    if (keptFlags) {
        a.movzx(x86::eax, x86::byte_ptr(x86::rsi, int32_t(offsetof(TranslatedExit, keptOffset))));
        a.add(x86::rax, x86::qword_ptr(x86::rsi, int32_t(offsetof(TranslatedExit, code))));
    } else {
        a.mov(x86::rax, x86::qword_ptr(x86::rsi, int32_t(offsetof(TranslatedExit, code))));
    }
    a.jmp(x86::rax);
}

void BlockEmitter::indirectExit(size_t index)
{
    storeKept();
    storeCached();
    if (t.jumps && goesOn(index)) {
        Label miss = a.newLabel(), unlinked = a.newLabel();
        a.mov(x86::eax, slot(15));
        a.mov(x86::ecx, x86::eax);
        a.shr(x86::ecx, 1);
        a.and_(x86::ecx, imm(t.jumpSlots - 1));
        a.shl(x86::rcx, 5);
        a.mov(x86::rsi, address(t.jumps));
        a.add(x86::rsi, x86::rcx);
        a.cmp(x86::dword_ptr(x86::rsi, int32_t(offsetof(TranslatedJump, address))), x86::eax);
        a.jne(miss);
        followLink(uint32_t(index + 1), unlinked);
        // The slot is this target's from now on, unlinked until the run links it.
        a.bind(miss);
        a.mov(x86::dword_ptr(x86::rsi, int32_t(offsetof(TranslatedJump, address))), x86::eax);
        a.mov(x86::dword_ptr(x86::rsi, int32_t(offsetof(TranslatedJump, exit) + offsetof(TranslatedExit, generation))),
              imm(0));
        a.bind(unlinked);
        a.mov(x86::rax, address(t.exitTaken));
        a.mov(x86::qword_ptr(x86::rax), x86::rsi);
    }
    leaveAfter(index, true, true);
}

// After count instructions of a pass, back to the start while another whole pass fits in the
// budget; the code after it runs when none does.
void BlockEmitter::goRound(uint32_t count, const Label &to)
{
    a.add(x86::r13d, imm(count));
    a.lea(x86::eax, x86::dword_ptr(x86::r13, int32_t(block.instructions.size())));
    a.cmp(x86::eax, budget());
    a.jbe(to);
    a.sub(x86::r13d, imm(count));
}

void BlockEmitter::loopBack(uint32_t count)
{
    if (!keepsRound) {
        goRound(count, top);
        return;
    }
    if (kept.active && (kept.source == FlagSource::Add || kept.source == FlagSource::Subtract)) {
        keptAsAdd();
        goRound(count, top);
        return;
    }
    storeKept();
    goRound(count, unkeptTop);
}

void BlockEmitter::keptAsAdd()
{
    // A subtract's borrow is the inverse of an add's carry.
    if (kept.source == FlagSource::Subtract) {
        a.xor_(x86::r11d, imm(0x100));
        kept.source = FlagSource::Add;
    }
}

void BlockEmitter::keepStatusFlags()
{
    // NZCV (bits 3 to 0 of the status word's top four) to SF 15, ZF 14, CF 8 and OF 0: one
    // multiply by 2^12 + 2^7 + 1 places copies that do not overlap.
    a.mov(x86::r11d, slot(16));
    a.shr(x86::r11d, imm(28));
    a.imul(x86::r11d, x86::r11d, imm(0x1081));
    a.and_(x86::r11d, imm(0xC101));
    kept = Kept{true, FlagSource::Add, -1};
}

void BlockEmitter::writeIfThenState(uint8_t state)
{
    a.and_(slot(16), imm(~0x0600FC00u));
    if (const uint32_t bits = (uint32_t(state & 0xFC) << 8) | (uint32_t(state & 3) << 25))
        a.or_(slot(16), imm(bits));
}

void BlockEmitter::jumpUnlessPasses(uint32_t cond, const Label &label)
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
void BlockEmitter::exitAfter(size_t index, uint32_t pc, bool passed, bool writeState, bool loop)
{
    const uint32_t count = uint32_t(index + 1);
    const bool looping = loop && loopsBack(index, pc);
    // What the code after this exit finds kept, whatever the way round the loop changed.
    const Kept before = kept;
    // Round the loop the kept flags are stored only where the block may read them before
    // setting them again; the exit after the loop stores them anyway.
    const bool storedFirst =
        looping && kept.active && !keepsRound && (flagsOf(kept.source, kept.carry) & liveAtStart);
    if (storedFirst)
        storeKept();
    if (looping)
        loopBack(count);
    // Flags kept as an add or a subtract leaves them go on kept to a linked successor.
    const bool chained = pc != block.start && goesOn(index);
    const bool keptOn = chained && !storedFirst && kept.active
                        && (kept.source == FlagSource::Add || kept.source == FlagSource::Subtract);
    if (!storedFirst && !keptOn)
        storeKept();
    storeCached();
    if (keptOn) {
        keptAsAdd();
        chain(count, true);
        storeKept();
    } else if (chained) {
        chain(count);
    }
    a.mov(slot(15), imm(pc));
    leaveAfter(index, passed, writeState);
    kept = before;
}

void BlockEmitter::leaveAfter(size_t index, bool passed, bool writeState)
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
    a.sub(x86::eax, entryCount());  // the loops gone round so far
    a.add(x86::eax, imm(count));
    a.jmp(finish);
}

void BlockEmitter::count(size_t index)
{
    if (!t.countSlot)
        return;
    a.mov(x86::rax, address(t.countSlot(t.engine, block.instructions[index].address + 1)));
    a.mov(x86::rcx, x86::qword_ptr(x86::rax));
    a.lea(x86::rcx, x86::qword_ptr(x86::rcx, 1));
    a.mov(x86::qword_ptr(x86::rax), x86::rcx);
}

void BlockEmitter::emitFallback(size_t index, const DecodedInstruction &instruction)
{
    storeCached();
    // r11d keeps the flags: the call may clobber it, so it is restored; the stack stays aligned.
    a.push(x86::r11);
    a.sub(x86::rsp, 8);
    a.mov(x86::rdi, address(t.engine));
    a.mov(x86::rsi, address(&instruction));
    a.lea(x86::edx, x86::dword_ptr(x86::r13, int32_t(index)));
    const auto fallback = block.holdsIfThen ? t.fallbackAskingIT : t.fallback;
    a.mov(x86::rax, imm(uint64_t(reinterpret_cast<uintptr_t>(fallback))));
    a.call(x86::rax);
    a.add(x86::rsp, 8);
    a.pop(x86::r11);
    // The call may have set or cleared a watchpoint.
    selectWindow();
    Label goOn = a.newLabel(), leave = a.newLabel();
    a.test(x86::eax, x86::eax);
    a.jz(goOn);
    a.cmp(x86::eax, imm(1));
    a.jne(leave);
    // It branched: the executor set the PC and the last-condition state.
    a.mov(x86::eax, x86::r13d);
    a.sub(x86::eax, entryCount());
    a.add(x86::eax, imm(uint32_t(index + 1)));
    a.jmp(finish);
    a.bind(leave);
    a.mov(x86::eax, x86::r13d);
    a.sub(x86::eax, entryCount());
    a.add(x86::eax, imm(uint32_t(index + 1) | BlockTranslator::leaveBit));
    a.jmp(finish);
    a.bind(goOn);
    reloadCached();
}

namespace {

// The registers a 16-bit instruction names in its register fields (16 for a field it lacks),
// by the field layout of its format.
std::array<uint32_t, 3> narrowRegisters(uint32_t b)
{
    const uint32_t low = b & 7, middle = (b >> 3) & 7, high = (b >> 6) & 7, upper = (b >> 8) & 7;
    switch (b >> 11) {
    case 4: case 5: case 6: case 7:   // MOV, CMP, ADD, SUB of an 8-bit immediate
    case 9:                           // LDR from the PC
    case 20:                          // ADR
    case 24: case 25:                 // LDM, STM
        return {upper, 16, 16};
    case 18: case 19:                 // LDR and STR from the SP
    case 21:                          // ADD to the SP
        return {upper, 13, 16};
    case 22: case 23:                 // PUSH, POP, ADD and SUB of the SP, the rest
        return {(b & 0x600) == 0x400 || (b & 0xF00) == 0 ? 13u : 16u, 16, 16};
    case 3:                           // ADD and SUB of a register or a 3-bit immediate
        return {low, middle, b & 0x400 ? 16 : high};
    case 8:
        if (b & 0x400)                // ADD, CMP, MOV of high registers, BX
            return {(b >> 4 & 8) | low, (b >> 3) & 15, 16};
        return {low, middle, 16};     // the data operations of two low registers
    case 10: case 11:                 // loads and stores at a register offset
        return {low, middle, high};
    case 26: case 27: case 28:        // branches
        return {16, 16, 16};
    default:                          // shifts, loads and stores at an immediate, the rest
        return {low, middle, 16};
    }
}

// The same for a 32-bit instruction, its first halfword in the high half: the forms a compiler
// emits most; none for the others.
std::array<uint32_t, 4> wideRegisters(uint32_t b)
{
    const uint32_t high = b >> 16, low = b & 0xFFFF;
    const uint32_t n = high & 0xF, t = low >> 12, d = (low >> 8) & 0xF, m = low & 0xF;
    if ((high & 0xF800) == 0xF000 && !(low & 0x8000))   // data operations with an immediate
        return {n, d, 16, 16};
    if ((high & 0xFE00) == 0xEA00 || (high & 0xFF00) == 0xFA00)   // and with registers
        return {n, d, m, 16};
    if ((high & 0xFE40) == 0xE840)   // LDRD, STRD and the exclusives
        return {n, t, d, 16};
    if ((high & 0xFE40) == 0xE800)   // LDM, STM
        return {n, 16, 16, 16};
    if ((high & 0xFE00) == 0xF800)   // single loads and stores, at a register offset or not
        return {n, t, !(high & 0x80) && !(low & 0xFC0) ? m : 16, 16};
    if ((high & 0xFF00) == 0xFB00)   // multiplies, divisions
        return {n, t, d, m};
    return {16, 16, 16, 16};
}

} // namespace

void BlockEmitter::chooseCached()
{
    // Which registers the instructions name, those up to a branch back to the block's start
    // counting as the many passes of a loop. The choice changes the speed only.
    size_t loopEnd = 0;
    for (size_t k = 0; k < block.instructions.size(); ++k) {
        const DecodedInstruction &i = block.instructions[k];
        if (plans[k].kind == Plan::Inline && branchesTo(i, block.start))
            loopEnd = k + 1;
    }
    uint32_t mentions[16] = {};
    for (size_t k = 0; k < block.instructions.size(); ++k) {
        if (plans[k].kind != Plan::Inline)
            continue;
        const DecodedInstruction &i = block.instructions[k];
        const uint32_t b = i.bits, weight = k < loopEnd ? 8 : 1;
        if (i.kind == DecodedInstruction::T16) {
            for (const uint32_t n : narrowRegisters(b))
                if (n < 16)
                    mentions[n] += weight;
        } else {
            for (const uint32_t n : wideRegisters(b))
                if (n < 16)
                    mentions[n] += weight;
        }
    }
    for (size_t c = 0; c < cacheSize; ++c) {
        uint32_t best = uncached;
        for (uint32_t n = 0; n < 15; ++n)
            if ((plain(n) || n == 13) && cacheIndex(n) < 0 && mentions[n] >= 2
                && (best == uncached || mentions[n] > mentions[best]))
                best = n;
        cachedGuest[c] = best;
    }
}

} // namespace translation

#endif
