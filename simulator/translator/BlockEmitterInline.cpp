// The data operations, shifts, branches and other instructions run inline.
#include "BlockEmitter.h"

#include <utility>

#ifdef BLOCK_TRANSLATOR_HOST

namespace translation {

// The shifted register operand into ecx, as shiftImmediate gives its value.
void BlockEmitter::shiftedOperand(uint32_t type, uint32_t amount, uint32_t Rm, bool carryOut)
{
    // A rotate whose carry no one takes needs no copy first.
    if (type == 3 && amount && !carryOut && hostRotatesWithoutFlags()) {
        // cacheIndex gives a negative index for a guest register with no host register; its value
        // then comes from its slot in memory. RORX reads either and leaves the host flags alone.
        // An amount of 0 can't come here, since type 3 with 0 means RRX.
        const int k = cacheIndex(Rm);
        k >= 0 ? a.rorx(x86::ecx, cacheRegister(size_t(k)), imm(amount)) : a.rorx(x86::ecx, slot(Rm), imm(amount));
        return;
    }
    // The shifts below work on a copy, so that the host register kept for Rm isn't changed.
    loadGuest(x86::ecx, Rm);
    // A shift by 32 carries out bit 31; any other leaves its last bit out in the host carry.
    if (carryOut && !amount && (type == 1 || type == 2)) {
        // An amount of 0 stands for 32 in LSR and ASR. The bit has to be taken before the shift:
        // the SAR by 31 below gives the same result as one by 32, but would leave bit 30 in the
        // host carry.
        a.bt(x86::ecx, imm(31));
        a.setc(x86::r9b);
    }
    // RRX: C in at the top, bit 0 out.
    if (type == 3 && !amount) {
        // RCR by one rotates through the host carry, so carryIn must come directly before it. With
        // C set, 0x00000002 becomes 0x80000001 and 0 goes out.
        carryIn(false);
        a.rcr(x86::ecx, imm(1));
        if (carryOut)
            a.setc(x86::r9b);
        return;
    }
    switch (type) {
    case 0:
        if (amount)
            a.shl(x86::ecx, imm(amount));
        break;
    case 1:
        // The host takes a 32-bit shift count modulo 32, so a shift by 32 would leave the value as
        // it was. The zero is therefore written outright.
        if (amount)
            a.shr(x86::ecx, imm(amount));
        else
            a.mov(x86::ecx, imm(0));
        break;
    case 2:
        a.sar(x86::ecx, imm(amount ? amount : 31));
        break;
    default:
        a.ror(x86::ecx, imm(amount));
        break;
    }
    // LSL #0 has no carry out and leaves r9b unset, so a caller must not ask for one there. The
    // 32-bit right shifts and RRX have set r9b above.
    if (carryOut && amount)
        a.setc(x86::r9b);
}

// Rebuilds the host flags a shift would leave, from the final result and the carry that
// shiftedOperand put in r9b. It is needed where a later operation, such as an AND, has overwritten
// the carry. Its callers store the flags as FlagSource::Shift.
void BlockEmitter::shifterFlags(size_t index, const x86::Gp &result)
{
    if (!plans[index].flagsNeeded)
        return;
    // CF from r9b, then SF and ZF from an increment, which keeps CF.
    a.add(x86::r9b, imm(0xFF));
    // r9b is 0 or 1: 1 + 0xFF carries out of the byte and 0 + 0xFF doesn't. The decrement lets the
    // increment bring the value back: a result of 0 goes to 0xFFFFFFFF and back to 0, which sets
    // ZF, and the register ends unchanged.
    a.dec(result);
    a.inc(result);
}

// The 32-bit data operations: the second operand is in ecx, or the immediate. Rd 15 with S is
// the comparison (TST, TEQ, CMN, CMP), which writes only the flags.
bool BlockEmitter::dataOperation(size_t index, uint32_t op, bool S, uint32_t Rn, uint32_t Rd, bool immediate,
                            uint32_t value, int carry, bool shifterCarry, int Rm)
{
    // The operations that read the immediate or the register as it is take it so; the others
    // from ecx.
    const bool readsAsItIs = !((op == 2 || op == 3) && Rn == 15) && op != 1 && op != 3 && op != 14;
    // MOV, MVN, BIC, ORN and RSB store, invert or overwrite their second operand, so they need it
    // in ecx. With neither an immediate nor an Rm of 0 or more, the caller has already left the
    // shifted operand in ecx.
    const bool asItIs = immediate && readsAsItIs, registerAsItIs = Rm >= 0 && readsAsItIs;
    if (immediate && !asItIs)
        a.mov(x86::ecx, imm(value));
    if (Rm >= 0 && !registerAsItIs)
        loadGuest(x86::ecx, uint32_t(Rm));
    const Operand source =
        asItIs ? Operand(imm(value)) : registerAsItIs ? guest(uint32_t(Rm)) : Operand(x86::ecx);
    // Rn 15 turns ORR into MOV and ORN into MVN: there is no first operand, and ecx holds the
    // result once it is inverted for MVN.
    if ((op == 2 || op == 3) && Rn == 15) {
        if (op == 3)
            a.not_(x86::ecx);
        if (S && shifterCarry) {
            // The flags are made before the result is stored and recorded after it, so storeGuest
            // must not change the host flags. The same order is relied on throughout these
            // functions.
            shifterFlags(index, x86::ecx);
            storeGuest(Rd, x86::ecx);
            storeFlags(FlagSource::Shift, index);
            return true;
        }
        storeGuest(Rd, x86::ecx);
        if (S) {
            // Neither a move nor NOT sets host flags, so the TEST provides N and Z. The carry goes
            // to storeFlags separately, as TEST clears CF.
            a.test(x86::ecx, x86::ecx);
            storeFlags(FlagSource::Logical, index, carry);
        }
        return true;
    }
    FlagSource flags = FlagSource::Logical;
    // An operation into its own first operand, kept in a host register, works there.
    const int host = cacheIndex(Rn);
    // RSB is left out because its difference forms in ecx and comes back through eax. In a
    // comparison with a different Rn, Rd is 15, so the result lands in eax and Rn's host register
    // keeps its value.
    const bool inPlace = Rd == Rn && host >= 0 && op != 14;
    const x86::Gp result = inPlace ? cacheRegister(size_t(host)) : x86::Gp(x86::eax);
    if (!inPlace)
        loadGuest(x86::eax, Rn);
    using Id = x86::Inst::Id;
    switch (op) {
    case 0: a.emit(Id::kIdAnd, result, source); break;
    case 1: a.not_(x86::ecx); a.and_(result, x86::ecx); break;
    case 2: a.emit(Id::kIdOr, result, source); break;
    case 3: a.not_(x86::ecx); a.or_(result, x86::ecx); break;
    case 4: a.emit(Id::kIdXor, result, source); break;
    case 8: a.emit(Id::kIdAdd, result, source); flags = FlagSource::Add; break;
    // carryIn sets the host carry that the next instruction consumes, so nothing that changes
    // flags may come between them. ADC wants C itself, SBB its inverse: with C clear, 5 - 3 in SBC
    // takes one more away and gives 1.
    case 10: carryIn(false); a.emit(Id::kIdAdc, result, source); flags = FlagSource::Add; break;
    case 11: carryIn(true); a.emit(Id::kIdSbb, result, source); flags = FlagSource::Subtract; break;
    case 13: a.emit(Id::kIdSub, result, source); flags = FlagSource::Subtract; break;
    // The operands change places: with Rn 3 and operand 10, ecx becomes 10 - 3 = 7. The move to
    // eax leaves the flags of the subtraction intact.
    case 14: a.sub(x86::ecx, x86::eax); a.mov(x86::eax, x86::ecx); flags = FlagSource::Subtract; break;
    default: return false;
    }
    // AND, OR and XOR clear the host carry, so the shifter's bit, still in r9b, is put back. An
    // addition or subtraction makes its own carry and skips this.
    if (S && shifterCarry && flags == FlagSource::Logical) {
        shifterFlags(index, result);
        flags = FlagSource::Shift;
    }
    // An operation done in place has already written Rd, and a comparison has no register to
    // write.
    if (!inPlace && !(S && Rd == 15))
        storeGuest(Rd, x86::eax);
    // The immediate's carry has a meaning only for a logical operation; -1 passes none.
    if (S)
        storeFlags(flags, index, flags == FlagSource::Logical ? carry : -1);
    return true;
}

// Leaves the block for the target if the condition holds, and goes on behind it if not. The
// condition comes from the cheapest place that has it: a pending operation fused with the branch,
// flags kept in host registers, or the general test.
void BlockEmitter::conditionalBranch(size_t index, uint32_t cond, uint32_t targetAddress)
{
    // The flags still pending must come from the instruction directly before this one, or from the
    // one before that when pending.saved is set. Any other distance takes the paths below.
    if (pending.active && pending.index + (pending.saved ? 2 : 1) == index)
        return fusedBranch(index, cond, targetAddress);
    Label notTaken = a.newLabel();
    if (kept.active) {
        // The jump goes around the exit, so it takes the opposite condition. The host condition
        // depends on the operation that made the flags, because a host subtract leaves the inverse
        // of the guest's C.
        jumpOnKept(x86::negateCond(x86::CondCode(hostCondition(kept.source, cond))), notTaken);
    } else {
        jumpUnlessPasses(cond, notTaken);
    }
    count(index);
    exitAfter(index, targetAddress, true);
    a.bind(notTaken);
    // Not taken inside the block, every later exit writes the state of its own instruction.
    if (index + 1 == block.instructions.size())
        exitAfter(index, next(block.instructions[index]), false);
}

// Rotates Rm, widens its low byte or halfword to 32 bits and adds Rn, where 15 stands for no
// addend. With Rm 0xAABBCCDD and a rotation of 8, the rotated word is 0xDDAABBCC: the byte forms
// give 0xCC unsigned or 0xFFFFFFCC signed.
void BlockEmitter::extend(bool isSigned, bool halfword, uint32_t Rm, uint32_t Rd, uint32_t rotation, uint32_t Rn)
{
    loadGuest(x86::eax, Rm);
    if (rotation)
        a.ror(x86::eax, imm(rotation));
    if (isSigned)
        halfword ? a.movsx(x86::eax, x86::ax) : a.movsx(x86::eax, x86::al);
    else
        halfword ? a.movzx(x86::eax, x86::ax) : a.movzx(x86::eax, x86::al);
    if (Rn != 15)
        a.emit(x86::Inst::kIdAdd, x86::eax, guest(Rn));
    storeGuest(Rd, x86::eax);
}

// Emits byte and bit reversal, leading zero count and bit field insert or clear. It returns false
// for anything else, so that emitInline can go on with its own tests.
bool BlockEmitter::bitOperation(const DecodedInstruction &i)
{
    const uint32_t *f = i.fields;
    if (i.execute == e.reverseBytes) {
        // Fields: op (REV, REV16, -, REVSH), Rm, Rd.
        loadGuest(x86::eax, f[1]);
        if (f[0] == 3) {
            // Swaps the two low bytes only: 0x0180 becomes 0x8001, which extends to 0xFFFF8001.
            a.ror(x86::ax, imm(8));
            a.movsx(x86::eax, x86::ax);
        } else {
            // REV16 swaps bytes within each halfword. From 0x11223344 the full reversal gives
            // 0x44332211, and the rotation by 16 puts the halves back in place: 0x22114433.
            a.bswap(x86::eax);
            if (f[0] == 1)
                a.ror(x86::eax, imm(16));
        }
        storeGuest(f[2], x86::eax);
        return true;
    }
    if (i.execute == e.reverseBits) {
        // Fields: Rd, Rm. The bytes reversed, then the nibbles, pairs and bits within each.
        loadGuest(x86::eax, f[1]);
        a.bswap(x86::eax);
        // Each round swaps neighbouring groups of 4, 2 and then 1 bits. Bit 0 alone, 0x00000001,
        // is 0x01000000 after the byte swap, then 0x10000000, 0x40000000 and 0x80000000.
        for (const auto &[shift, mask] : {std::pair{4u, 0x0F0F0F0Fu}, {2u, 0x33333333u}, {1u, 0x55555555u}}) {
            a.mov(x86::ecx, x86::eax);
            a.shr(x86::eax, imm(shift));
            a.and_(x86::ecx, imm(mask));
            a.and_(x86::eax, imm(mask));
            a.shl(x86::ecx, imm(shift));
            a.or_(x86::eax, x86::ecx);
        }
        storeGuest(f[0], x86::eax);
        return true;
    }
    if (i.execute == e.countLeadingZeros) {
        // Fields: Rd, Rm. BSR gives the highest set bit; 63 stands in for none, giving 32.
        a.mov(x86::edx, imm(63));
        // BSR sets ZF for a zero source, and the conditional move then replaces its result. XOR
        // with 31 is 31 - n for n from 0 to 31: 0x00010000 has its highest bit at 16 and gives 15.
        a.emit(x86::Inst::kIdBsr, x86::eax, guest(f[1]));
        a.cmovz(x86::eax, x86::edx);
        a.xor_(x86::eax, imm(31));
        storeGuest(f[0], x86::eax);
        return true;
    }
    if (i.execute == e.thumb2SaturateBitField && f[0] == 3) {
        // Fields: 3, Rn (15 for BFC), Rd, lsb, msb.
        const uint32_t Rn = f[1], Rd = f[2], lsb = f[3], msb = f[4];
        // A field that ends below its start changes nothing: no code is emitted, yet the
        // instruction counts as handled.
        if (msb < lsb)
            return true;
        // A field of 32 bits gets its mask apart, because shifting a 32-bit value by 32 is
        // undefined in C++. With lsb 4 and msb 11 the width is 8 and the mask 0xFF0.
        const uint32_t width = msb - lsb + 1, mask = (width == 32 ? 0xFFFFFFFFu : (1u << width) - 1) << lsb;
        loadGuest(x86::eax, Rd);
        a.and_(x86::eax, imm(~mask));
        if (Rn != 15) {
            loadGuest(x86::ecx, Rn);
            if (lsb)
                a.shl(x86::ecx, imm(lsb));
            a.and_(x86::ecx, imm(mask));
            a.or_(x86::eax, x86::ecx);
        }
        storeGuest(Rd, x86::eax);
        return true;
    }
    return false;
}

// Adds to or subtracts from the SP. The new value waits in r10d until stackInBounds has accepted
// it, and only then does writeBase store it, so the slow path still finds the old SP.
void BlockEmitter::moveStack(size_t index, bool subtract, uint32_t value)
{
    loadGuest(x86::eax, 13);
    a.lea(x86::r10d, x86::dword_ptr(x86::rax, subtract ? -int32_t(value) : int32_t(value)));
    stackInBounds(slowPaths[index]);
    writeBase(13);
}

void BlockEmitter::tableBranch(size_t index, const DecodedInstruction &i)
{
    // Fields: L, Rn, Rt, -, op (TBB, TBH), Rm; the target is the PC and twice the entry.
    const uint32_t *f = i.fields;
    // A Thumb instruction reads the PC as its own address plus 4.
    const uint32_t pc = i.address + 4;
    const bool halfword = f[4];
    loadGuest(x86::ecx, f[5]);
    if (f[1] == 15)
        a.mov(x86::eax, imm(pc));
    else
        loadGuest(x86::eax, f[1]);
    // The index is scaled by the entry size, 2 for TBH and 1 for TBB. Writing eax cuts the sum to
    // 32 bits, so a guest address wraps around as it should and the upper half of rax is clear for
    // the access.
    a.lea(x86::eax, x86::dword_ptr(x86::rax, x86::rcx, halfword ? 1 : 0));
    hostBytes(index, true, halfword ? 2 : 1);
    halfword ? a.movzx(x86::r9d, x86::word_ptr(x86::rdx, x86::rax)) : a.movzx(x86::r9d, x86::byte_ptr(x86::rdx, x86::rax));
    // An entry of 5 with a PC of 0x1004 gives 0x1004 + 10 = 0x100E. The target stays in Thumb
    // state, so it goes to branchToLoaded without thumbTargetOnly.
    a.lea(x86::r9d, x86::dword_ptr(x86::r9, x86::r9, 0, int32_t(pc)));
    branchToLoaded(index);
}

// Puts the guest's C into the host carry, or its inverse where a borrow is wanted, for an ADC, SBB
// or RCR that follows at once. It looks first at a carry still in the host flags, then at kept
// flags, and last at the status word.
void BlockEmitter::carryIn(bool borrow)
{
    if (hostCarry != FlagSource::None) {
        // After a subtract the host carry is the inverse of C, which is already what a borrow
        // needs. It is complemented only when the form at hand and the form wanted differ. The
        // carry is then marked as used up, since the next operation overwrites it.
        if ((hostCarry == FlagSource::Subtract) != borrow)
            a.cmc();
        hostCarry = FlagSource::None;
        return;
    }
    // A subtract borrows the inverse of the guest's C: that is what a kept subtract left in CF
    // (bit 8 of r11d, from ah).
    if (kept.active && (flagsOf(kept.source, kept.carry) & C)) {
        // The carry of a kept logical operation is known at translation time, so it is set as a
        // constant: a carry of 1 gives STC for an ADC and CLC for an SBB.
        if (kept.source == FlagSource::Logical) {
            bool(kept.carry) != borrow ? a.stc() : a.clc();
            return;
        }
        a.bt(x86::r11d, imm(8));
        if ((kept.source == FlagSource::Subtract) != borrow)
            a.cmc();
        return;
    }
    // The guest's C is bit 29 of the status word.
    a.bt(slot(16), imm(29));
    if (borrow)
        a.cmc();
}

// Shifts Rn by a register amount. eax gets the result and bit 0 of edx the last bit out, while r9d
// keeps the whole amount for the rotation and for the test for zero. Both sources are read before
// Rd is written, so Rd may be either of them.
void BlockEmitter::registerShift(size_t index, uint32_t type, uint32_t Rn, uint32_t Rm, uint32_t Rd)
{
    // The amount is Rm's low byte, in r9d; shifts of 64 or more give what 63 gives. The logical
    // and arithmetic ones run in 64 bits so that the last bit out lands in a known place.
    loadGuest(x86::r9d, Rm);
    a.movzx(x86::r9d, x86::r9b);
    // ecx becomes the smaller of the amount and 63. The host takes a 64-bit shift count modulo 64,
    // so an amount of 64 would otherwise shift by nothing.
    a.mov(x86::ecx, imm(63));
    a.cmp(x86::r9d, x86::ecx);
    a.cmovb(x86::ecx, x86::r9d);
    loadGuest(x86::eax, Rn);
    switch (type) {
    case 0:
        // The last bit out of a left shift lands in bit 32. 0x80000001 shifted by 1 is 0x100000002
        // in rdx: the result is 2 and the carry 1. For 32 the old bit 0 is there, and for more a
        // zero.
        a.mov(x86::edx, x86::eax);
        a.shl(x86::rdx, x86::cl);
        a.mov(x86::eax, x86::edx);
        a.shr(x86::rdx, imm(32));
        break;
    case 1:
    case 2:
        // The value starts one place higher, so that the last bit out ends in bit 0 with the
        // result above it. For 6 by 2, 12 >> 2 is 3: the carry is 1 and the result 3 >> 1 = 1.
        type == 1 ? a.mov(x86::edx, x86::eax) : a.movsxd(x86::rdx, x86::eax);
        a.shl(x86::rdx, imm(1));
        type == 1 ? a.shr(x86::rdx, x86::cl) : a.sar(x86::rdx, x86::cl);
        a.mov(x86::r8, x86::rdx);
        a.sar(x86::r8, imm(1));
        a.mov(x86::eax, x86::r8d);
        break;
    default:
        // By the whole amount, which the host takes modulo 32 as the rotation does.
        a.mov(x86::ecx, x86::r9d);
        a.ror(x86::eax, x86::cl);
        a.mov(x86::edx, x86::eax);
        a.shr(x86::edx, imm(31));
        break;
    }
    a.and_(x86::edx, imm(1));
    storeGuest(Rd, x86::eax);
    if (!plans[index].flagsNeeded)
        return;
    // N and Z from the result; C the last bit out, kept by a shift of none.
    Label keep = a.newLabel(), nonZero = a.newLabel();
    // These flags go straight into the status word instead of through storeFlags, because whether
    // C changes depends on an amount known only at run time. The mask clears N and Z and keeps the
    // rest, V included.
    loadGuest(x86::r8d, 16);
    a.and_(x86::r8d, imm(0x3FFFFFFFu));
    a.test(x86::r9d, x86::r9d);
    a.jz(keep);
    a.and_(x86::r8d, imm(~(1u << 29)));
    a.shl(x86::edx, imm(29));
    a.or_(x86::r8d, x86::edx);
    a.bind(keep);
    a.mov(x86::edx, x86::eax);
    a.and_(x86::edx, imm(0x80000000u));
    a.or_(x86::r8d, x86::edx);
    a.test(x86::eax, x86::eax);
    a.jnz(nonZero);
    a.or_(x86::r8d, imm(1u << 30));
    a.bind(nonZero);
    a.mov(slot(16), x86::r8d);
}

void BlockEmitter::popReturn(size_t index, const DecodedInstruction &i)
{
    // The list leaves out the PC, which is the added one. For POP {r4, r5, pc} it has two
    // registers, so size is 12 and the return address is read at offset 8, the highest word.
    const uint32_t list = popList(i), size = 4 * uint32_t(__builtin_popcount(list) + 1);
    loadGuest(x86::eax, 13);
    a.lea(x86::r10d, x86::dword_ptr(x86::rax, int32_t(size)));
    stackInBounds(slowPaths[index]);
    hostBytes(index, true, size);
    // The return address decides before anything is written: an Arm-state one, or an exception
    // or function return, is the executor's.
    a.mov(x86::r9d, x86::dword_ptr(x86::rdx, x86::rax, 0, int32_t(size - 4)));
    thumbTargetOnly(index);
    copyList(true, list);
    // r9d must still hold the return address after the copy and the write to the SP, as
    // branchToLoaded takes it from there.
    writeBase(13);
    branchToLoaded(index);
}

// Loads the PC from the address in eax. writeBack is the base register that takes the new base in
// r10d, or -1 for none. The base is written only after the checks on the address and the target,
// so a slow path starts from the old one.
void BlockEmitter::loadPC(size_t index, int writeBack)
{
    if (writeBack == 13)
        stackInBounds(slowPaths[index]);
    hostBytes(index, true, 4);
    a.mov(x86::r9d, x86::dword_ptr(x86::rdx, x86::rax));
    thumbTargetOnly(index);
    if (writeBack >= 0)
        writeBase(uint32_t(writeBack));
    branchToLoaded(index);
}

// Sends a target in r9d to the slow path if bit 0 is clear, which asks for Arm state, or if it is
// 0xFE000000 or above, where the return values lie. It must come before the instruction changes
// any guest state.
void BlockEmitter::thumbTargetOnly(size_t index)
{
    a.test(x86::r9d, imm(1));
    a.jz(slowPaths[index]);
    a.cmp(x86::r9d, imm(0xFE000000u));
    a.jae(slowPaths[index]);
}

// Ends the block at the address in r9d. Bit 0 marks Thumb state and isn't part of the PC, so it is
// cleared before the PC's slot is written.
void BlockEmitter::branchToLoaded(size_t index)
{
    a.and_(x86::r9d, imm(~1u));
    a.mov(slot(15), x86::r9d);
    count(index);
    indirectExit(index);
}

// Finds the instruction's form by comparing its execute handler and emits host code for it; false
// means that it has no inline form here. The order of the tests matters where forms share a
// handler: shifts by register come before the other register operations, and bitOperation takes
// bit field inserts before the extracts.
bool BlockEmitter::emitInline(size_t index, const DecodedInstruction &i)
{
    const uint32_t *f = i.fields;
    const uint32_t pc = i.address + 4;
    if (i.execute == e.thumbImmediate8) {
        const uint32_t op = f[0], Rdn = f[1], imm8 = f[2];
        if (op == 0) {
            a.mov(x86::eax, imm(imm8));
            storeGuest(Rdn, x86::eax);
            // A move sets no host flags, so the TEST makes N and Z. No carry is passed to
            // storeFlags, as this MOV leaves C alone.
            a.test(x86::eax, x86::eax);
            storeFlags(FlagSource::Logical, index);
            return true;
        }
        // Rdn's host register, where it has one, takes the operation itself.
        const int host = cacheIndex(Rdn);
        const x86::Gp d = host >= 0 ? cacheRegister(size_t(host)) : x86::Gp(x86::eax);
        if (host < 0)
            loadGuest(x86::eax, Rdn);
        if (op == 2)
            a.add(d, imm(imm8));
        else if (op == 1)
            a.cmp(d, imm(imm8));
        else
            a.sub(d, imm(imm8));
        // Only a value worked out in eax still has to be stored, and a comparison (op 1) stores
        // nothing.
        if (op != 1 && host < 0)
            storeGuest(Rdn, x86::eax);
        storeFlags(op == 2 ? FlagSource::Add : FlagSource::Subtract, index);
        return true;
    }
    if (i.execute == e.thumbAddSubtractImmediate3 || i.execute == e.thumbAddSubtractRegister) {
        const bool add = f[0], immediate = i.execute == e.thumbAddSubtractImmediate3;
        const uint32_t Rn = f[2], Rd = f[3];
        // Working in eax keeps Rd untouched until both operands are read, so Rd may be the same
        // register as the second operand.
        loadGuest(x86::eax, Rn);
        if (immediate)
            add ? a.add(x86::eax, imm(f[1])) : a.sub(x86::eax, imm(f[1]));
        else
            a.emit(add ? x86::Inst::kIdAdd : x86::Inst::kIdSub, x86::eax, guest(f[1]));
        storeGuest(Rd, x86::eax);
        storeFlags(add ? FlagSource::Add : FlagSource::Subtract, index);
        return true;
    }
    if (i.execute == e.thumbShiftImmediate) {
        const uint32_t op = f[0], amount = f[1], Rm = f[2], Rd = f[3];
        // An amount of 0 means 32 for LSR and ASR, which shiftedOperand handles. LSL #0 is a plain
        // move and keeps C, so it is recorded as a logical operation further down.
        if (amount == 0 && op) {
            shiftedOperand(op, 0, Rm, true);
            shifterFlags(index, x86::ecx);
            storeGuest(Rd, x86::ecx);
            storeFlags(FlagSource::Shift, index);
            return true;
        }
        loadGuest(x86::eax, Rm);
        if (amount == 0) {
            storeGuest(Rd, x86::eax);
            a.test(x86::eax, x86::eax);
            storeFlags(FlagSource::Logical, index);
            return true;
        }
        // The host shift leaves the last bit out in CF and N and Z in SF and ZF, which is just
        // what FlagSource::Shift stands for.
        op == 0 ? a.shl(x86::eax, imm(amount)) : op == 1 ? a.shr(x86::eax, imm(amount)) : a.sar(x86::eax, imm(amount));
        storeGuest(Rd, x86::eax);
        storeFlags(FlagSource::Shift, index);
        return true;
    }
    if (i.execute == e.thumbDataProcessingRegister && shiftsByRegister(f[0])) {
        // Ops 2, 3 and 4 become shift types 0, 1 and 2 (LSL, LSR, ASR), and op 7 becomes 3 (ROR).
        // Rdn is both the value shifted and the destination.
        registerShift(index, f[0] == 7 ? 3 : f[0] - 2, f[2], f[1], f[2]);
        return true;
    }
    if (i.execute == e.thumb2ShiftRegister) {
        // Fields: type, S, Rn, Rd, 0, Rm.
        registerShift(index, f[0], f[2], f[5], f[3]);
        return true;
    }
    if (i.execute == e.thumbDataProcessingRegister) {
        const uint32_t op = f[0], Rm = f[1], Rdn = f[2];
        // Rdn's host register, where it has one, takes the operations that read Rdn itself; CMN
        // adds in eax.
        const int host = op == 9 || op == 11 || op == 15 ? -1 : cacheIndex(Rdn);
        const x86::Gp d = host >= 0 ? cacheRegister(size_t(host)) : x86::Gp(x86::eax);
        if (host < 0)
            loadGuest(x86::eax, Rdn);
        // Rm as it is, where the operation only reads it.
        const Operand m = guest(Rm);
        // Negate, BIC and MVN take Rm from a copy in ecx; BIC inverts it there, which must not
        // reach Rm itself.
        if (op == 9 || op == 14 || op == 15)
            loadGuest(x86::ecx, Rm);
        FlagSource source = FlagSource::Logical;
        bool writes = true;
        using Id = x86::Inst::Id;
        switch (op) {
        case 0: a.emit(Id::kIdAnd, d, m); break;
        case 1: a.emit(Id::kIdXor, d, m); break;
        // TEST takes a memory operand only in first place, so Rm, which may be in its slot, goes
        // first. The order makes no difference to the flags.
        case 8: a.emit(Id::kIdTest, m, d); writes = false; break;
        case 9: a.xor_(x86::eax, x86::eax); a.sub(x86::eax, x86::ecx); source = FlagSource::Subtract; break;
        case 10: a.emit(Id::kIdCmp, d, m); writes = false; source = FlagSource::Subtract; break;
        case 11: a.emit(Id::kIdAdd, d, m); writes = false; source = FlagSource::Add; break;
        case 12: a.emit(Id::kIdOr, d, m); break;
        case 5: carryIn(false); a.emit(Id::kIdAdc, d, m); source = FlagSource::Add; break;
        case 6: carryIn(true); a.emit(Id::kIdSbb, d, m); source = FlagSource::Subtract; break;
        // The host multiply leaves SF and ZF undefined, so they come from a test of the product.
        case 13: a.emit(Id::kIdImul, d, m); a.test(d, d); break;
        case 14: a.not_(x86::ecx); a.and_(d, x86::ecx); break;
        default: a.mov(x86::eax, x86::ecx); a.not_(x86::eax); a.test(x86::eax, x86::eax); break;
        }
        if (writes && host < 0)
            storeGuest(Rdn, x86::eax);
        storeFlags(source, index);
        return true;
    }
    if (i.execute == e.thumbHighRegisterOperation) {
        const uint32_t op = f[0], Rm = f[1], Rdn = f[2];
        if (Rdn == 13) {
            loadGuest(x86::r10d, Rm);
            stackInBounds(slowPaths[index]);
            writeBase(13);
            return true;
        }
        // Rm straight from its host register, where it has one, or from its slot into Rdn's.
        const int k = cacheIndex(Rm);
        // A host instruction can have only one memory operand, so Rm is read from its slot only
        // when Rdn has a host register. A move (op 2) is left out because storeGuest is given a
        // register.
        const bool fromSlot = k < 0 && op != 2 && cacheIndex(Rdn) >= 0;
        const Operand m = k >= 0 ? Operand(cacheRegister(size_t(k))) : fromSlot ? Operand(slot(Rm)) : Operand(x86::ecx);
        if (k < 0 && !fromSlot)
            loadGuest(x86::ecx, Rm);
        if (op == 2) {
            storeGuest(Rdn, k >= 0 ? cacheRegister(size_t(k)) : x86::Gp(x86::ecx));
        } else if (op == 0) {
            a.emit(x86::Inst::kIdAdd, guest(Rdn), m);
        } else {
            a.emit(x86::Inst::kIdCmp, guest(Rdn), m);
            storeFlags(FlagSource::Subtract, index);
        }
        return true;
    }
    // The emitter wrote the IT state it sets before it.
    if (i.execute == e.thumbIfThen || i.execute == e.thumbNop || i.execute == e.nop)
        return true;
    if (i.execute == e.thumbExtend) {
        // Fields: op (SXTH, SXTB, UXTH, UXTB), Rm, Rd.
        extend(f[0] < 2, !(f[0] & 1), f[1], f[2], 0);
        return true;
    }
    if (i.execute == e.thumbAddressGenerate) {
        const bool pcRelative = f[0];
        const uint32_t Rd = f[1], offset = f[2] * 4;
        if (pcRelative) {
            // The PC is aligned down to a word first. At address 0x1002 it reads 0x1006, so an
            // offset of 8 gives 0x1004 + 8 = 0x100C, a constant known at translation time.
            storeGuest(Rd, uint32_t((pc & ~3u) + offset));
        } else {
            loadGuest(x86::eax, 13);
            a.add(x86::eax, imm(offset));
            storeGuest(Rd, x86::eax);
        }
        return true;
    }
    if (i.execute == e.thumbLoadStoreImmediate) {
        const bool byte = f[0], load = f[1];
        // Offsets are counted in units of the access size: bytes as they are, words times 4.
        baseAddress(f[3], byte ? f[2] : f[2] * 4);
        memoryAccess(index, load, byte ? 1 : 4, false, slot(f[4]));
        return true;
    }
    if (i.execute == e.thumbLoadStoreHalfwordImmediate) {
        baseAddress(f[2], f[1] * 2);
        memoryAccess(index, f[0], 2, false, slot(f[3]));
        return true;
    }
    if (i.execute == e.thumbLoadStoreStackRelative) {
        baseAddress(13, f[2] * 4);
        memoryAccess(index, f[0], 4, false, slot(f[1]));
        return true;
    }
    if (i.execute == e.thumbLoadStoreRegisterOffset) {
        // STR, STRH, STRB, LDRSB, LDR, LDRH, LDRB, LDRSH
        static const uint8_t sizes[8] = {4, 2, 1, 1, 4, 2, 1, 2};
        const uint32_t op = f[0];
        loadGuest(x86::eax, f[2]);
        a.emit(x86::Inst::kIdAdd, x86::eax, guest(f[1]));
        // Ops 0 to 2 store and the rest load; 3 and 7 extend the sign of what they load.
        memoryAccess(index, op >= 3, sizes[op], op == 3 || op == 7, slot(f[3]));
        return true;
    }
    if (wideTransfer(i)) {
        static const uint8_t sizes[3] = {1, 2, 4};
        if (i.execute == e.thumb2LoadStoreImmediate12) {
            baseAddress(f[3], f[5]);
        } else if (i.execute == e.thumb2LoadStoreNegativeImmediate8) {
            // The subtraction wraps modulo 2^32, so adding the offset to the base takes f[5] away.
            baseAddress(f[3], 0u - f[5]);
        } else if (i.execute == e.thumb2LoadStoreRegisterOffset) {
            loadGuest(x86::eax, f[3]);
            loadGuest(x86::ecx, f[6]);
            if (f[5])
                a.shl(x86::ecx, imm(f[5]));
            a.add(x86::eax, x86::ecx);
        } else {
            loadGuest(x86::eax, f[3]);
            // Fields U, imm8: the new base; post-indexed forms access at the old one.
            a.lea(x86::r10d, x86::dword_ptr(x86::rax, f[5] ? int32_t(f[6]) : -int32_t(f[6])));
            if (i.execute == e.thumb2LoadStorePreIndexed)
                a.mov(x86::eax, x86::r10d);
        }
        // A load into the PC ends the block, so it goes through the checks in loadPC instead of a
        // normal memory access.
        if (f[4] == 15)
            loadPC(index, writesBack(i) ? int(f[3]) : -1);
        else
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
    if (popsPC(i)) {
        popReturn(index, i);
        return true;
    }
    if (branchesByTable(i)) {
        tableBranch(index, i);
        return true;
    }
    if (bitOperation(i))
        return true;
    if (const uint32_t list = dualList(i)) {
        // Fields: P, U, W, L, Rn, Rt, Rt2: Rt's word comes first.
        const uint32_t Rn = f[4], offset = f[7] * 4;
        if (Rn == 15)
            a.mov(x86::eax, imm(pc & ~3u));
        else
            loadGuest(x86::eax, Rn);
        a.lea(x86::r10d, x86::dword_ptr(x86::rax, f[1] ? int32_t(offset) : -int32_t(offset)));
        // With P set the access is at the new base in r10d; otherwise it stays at the old one,
        // whatever W says.
        if (f[0])
            a.mov(x86::eax, x86::r10d);
        if (f[2] && Rn == 13)
            stackInBounds(slowPaths[index]);
        // The list is a set of registers and can't tell which of the two comes first, so the last
        // argument does. For Rt 5 and Rt2 4, Rt's word is still the lower one.
        memoryAccess(index, f[3], 8, false, slot(0), f[2] ? int(Rn) : -1, list, f[5] > f[6]);
        return true;
    }
    if (const uint32_t list = multipleList(i)) {
        const bool wide = i.execute == e.thumb2LoadStoreMultiple, stack = i.execute == e.thumbPushPop;
        // PUSH decrements before, POP increments after; both write the SP back.
        const bool load = wide ? f[3] : f[0], decrement = wide ? bool(f[0]) : stack && !f[0];
        const uint32_t Rn = wide ? f[4] : stack ? 13 : f[1], size = 4 * uint32_t(__builtin_popcount(list));
        // The 16-bit load multiple writes its base back only if the base isn't in the list, since
        // the loaded value would otherwise be lost. A store writes it back in either case.
        const bool writeBack = wide ? bool(f[2]) : stack || !(load && ((list >> Rn) & 1));
        loadGuest(x86::eax, Rn);
        a.lea(x86::r10d, x86::dword_ptr(x86::rax, decrement ? -int32_t(size) : int32_t(size)));
        if (Rn == 13)
            stackInBounds(slowPaths[index]);
        // The words lie upwards from the lowest address, so a decrementing form starts at the new
        // base. A PUSH of three registers from 0x2000 starts at 0x1FF4.
        if (decrement)
            a.mov(x86::eax, x86::r10d);
        memoryAccess(index, load, size, false, slot(0), writeBack ? int(Rn) : -1, list);
        return true;
    }
    if (i.execute == e.vfpLoadStore) {
        floatingPointTransfer(index, i);
        return true;
    }
    // The move forms share a handler with the arithmetic, so they have to be picked out before it.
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
        moveStack(index, !f[0], f[1] * 4);
        return true;
    }
    if (i.execute == e.thumbBranchExchange) {
        // BX or BLX of a Thumb address below the return values: the PC it gives is known only here.
        loadGuest(x86::eax, f[1]);
        a.test(x86::eax, imm(1));
        a.jz(slowPaths[index]);
        a.cmp(x86::eax, imm(0xFE000000u));
        a.jae(slowPaths[index]);
        a.and_(x86::eax, imm(~1u));
        a.mov(slot(15), x86::eax);
        // LR is written after the target was read into eax, so a BLX through LR itself works. Bit
        // 0 is set in the link so that a return stays in Thumb state.
        if (f[0])
            storeGuest(14, uint32_t(next(i) | 1));
        count(index);
        indirectExit(index);
        return true;
    }
    if (i.execute == e.thumb2Branch || i.execute == e.thumb2BranchLink) {
        if (i.execute == e.thumb2BranchLink)
            storeGuest(14, uint32_t(next(i) | 1));
        count(index);
        exitAfter(index, wideTarget(i, 0), true);
        return true;
    }
    if (i.execute == e.thumbCompareBranchZero) {
        // Fields: nonZero, offset, Rn.
        count(index);
        Label notTaken = a.newLabel();
        // The compare works on host flags only; the instruction changes none of the guest's. The
        // jump that follows skips the exit, so it tests the opposite: equal to zero for the
        // nonZero form.
        a.emit(x86::Inst::kIdCmp, guest(f[2]), imm(0));
        f[0] ? a.je(notTaken) : a.jne(notTaken);
        exitAfter(index, pc + f[1], true);
        a.bind(notTaken);
        if (index + 1 == block.instructions.size())
            exitAfter(index, next(i), false);
        return true;
    }
    if (i.execute == e.thumb2DataProcessingShiftedRegister) {
        // A logical operation that sets flags takes C from the shifter, unless it shifts by LSL #0.
        const bool shifterCarry = f[1] && f[0] <= 4 && (f[4] || f[5]);
        // Fields: op, S, Rn, Rd, amount, type, Rm. A register unshifted is read where it lies.
        if (!f[4] && !f[5])
            return dataOperation(index, f[0], f[1], f[2], f[3], false, 0, -1, false, int(f[6]));
        // A rotated register moved without flags goes straight to Rd's host register.
        const int k = cacheIndex(f[3]);
        // This is MOV with ROR by a nonzero amount; amount 0 would be RRX, which needs the carry.
        // It saves the trip through ecx and touches no host flags.
        if (f[0] == 2 && f[2] == 15 && !f[1] && f[5] == 3 && f[4] && hostRotatesWithoutFlags() && k >= 0
            && f[3] != 13) {
            const int m = cacheIndex(f[6]);
            m >= 0 ? a.rorx(cacheRegister(size_t(k)), cacheRegister(size_t(m)), imm(f[4]))
                   : a.rorx(cacheRegister(size_t(k)), slot(f[6]), imm(f[4]));
            return true;
        }
        shiftedOperand(f[5], f[4], f[6], shifterCarry);
        return dataOperation(index, f[0], f[1], f[2], f[3], false, 0, -1, shifterCarry);
    }
    if (i.execute == e.thumb2DataProcessingModifiedImmediate) {
        bool produced = false, carry = false;
        const uint32_t value = ARMInstructionSetDecoder::thumbExpandImmediate(f[4], &produced, &carry);
        if (f[3] == 13 && !f[1]) {
            moveStack(index, f[0] == 13, value);
            return true;
        }
        // immediateCarry gives the carry that goes with the encoded immediate; dataOperation
        // passes it on only for logical operations.
        return dataOperation(index, f[0], f[1], f[2], f[3], true, value, immediateCarry(f[4]));
    }
    if (i.execute == e.thumb2SaturateBitField) {
        const uint32_t Rn = f[1], Rd = f[2], lsb = f[3], width = f[4] + 1;
        loadGuest(x86::eax, Rn);
        // All 32 bits are taken as they are. The case stands apart because 1u << 32 is undefined.
        if (width == 32) {
            // lsb is 0 here.
        } else if (f[0] == 6) {
            if (lsb)
                a.shr(x86::eax, imm(lsb));
            a.and_(x86::eax, imm((1u << width) - 1));
        } else {
            // The field goes to the top, then comes down with its sign. For lsb 4, width 8 and
            // 0x00000F80, the left shift by 20 gives 0xF8000000 and the right shift by 24 gives
            // 0xFFFFFFF8. The unsigned form gives 0xF8.
            a.shl(x86::eax, imm(32 - width - lsb));
            a.sar(x86::eax, imm(32 - width));
        }
        storeGuest(Rd, x86::eax);
        return true;
    }
    if (i.execute == e.thumb2MoveWide) {
        const bool top = f[0];
        const uint32_t Rd = f[2], value = f[3];
        if (top) {
            loadGuest(x86::eax, Rd);
            // MOVT replaces the upper halfword and keeps the lower one; MOVW sets the whole
            // register, with the upper half zero.
            a.and_(x86::eax, imm(0xFFFF));
            a.or_(x86::eax, imm(value << 16));
            storeGuest(Rd, x86::eax);
        } else {
            storeGuest(Rd, uint32_t(value));
        }
        return true;
    }
    if (i.execute == e.multiplyAccumulate || i.execute == e.multiply || i.execute == e.multiplySubtract) {
        // Fields: S, Rd, Ra, Rm, Rn; S, Rd, Rm, Rn; Rd, Ra, Rm, Rn.
        const bool subtract = i.execute == e.multiplySubtract, accumulate = i.execute == e.multiplyAccumulate;
        const uint32_t *operands = subtract ? f : f + 1;
        const uint32_t Rd = operands[0], Rm = operands[accumulate || subtract ? 2 : 1],
                       Rn = operands[accumulate || subtract ? 3 : 2];
        loadGuest(x86::eax, Rn);
        // The low 32 bits of a product are the same for signed and unsigned operands, so one
        // multiply serves all three forms.
        a.emit(x86::Inst::kIdImul, x86::eax, guest(Rm));
        if (accumulate) {
            a.emit(x86::Inst::kIdAdd, x86::eax, guest(operands[1]));
        } else if (subtract) {
            // The result is Ra less the product, so Ra goes into ecx to be subtracted from.
            loadGuest(x86::ecx, operands[1]);
            a.sub(x86::ecx, x86::eax);
            a.mov(x86::eax, x86::ecx);
        }
        storeGuest(Rd, x86::eax);
        return true;
    }
    if (i.execute == e.unsignedMultiplyLong || i.execute == e.signedMultiplyLong
        || i.execute == e.unsignedMultiplyAccumulateLong || i.execute == e.signedMultiplyAccumulateLong) {
        const uint32_t RdHi = f[1], RdLo = f[2], Rm = f[3], Rn = f[4];
        const bool isUnsigned = i.execute == e.unsignedMultiplyLong || i.execute == e.unsignedMultiplyAccumulateLong;
        loadGuest(x86::eax, Rn);
        loadGuest(x86::ecx, Rm);
        isUnsigned ? a.mul(x86::edx, x86::eax, x86::ecx) : a.imul(x86::edx, x86::eax, x86::ecx);
        if (i.execute == e.unsignedMultiplyAccumulateLong || i.execute == e.signedMultiplyAccumulateLong) {
            // The low words are added first and their carry goes into the high words through ADC,
            // so nothing between the two may change the host carry.
            a.emit(x86::Inst::kIdAdd, x86::eax, guest(RdLo));
            a.emit(x86::Inst::kIdAdc, x86::edx, guest(RdHi));
        }
        storeGuest(RdLo, x86::eax);
        storeGuest(RdHi, x86::edx);
        return true;
    }
    if (i.execute == e.signedMultiplyHalfwords || i.execute == e.signedMultiplyAccumulateHalfwords) {
        // Fields: Rd, Rm, M, N, Rn; Rd, Ra, Rm, M, N, Rn. The top halfword where M or N says so.
        const bool accumulate = i.execute == e.signedMultiplyAccumulateHalfwords;
        const uint32_t *operands = accumulate ? f + 2 : f + 1;
        const uint32_t Rd = f[0], Rm = operands[0], Rn = operands[3];
        loadGuest(x86::eax, Rn);
        // N picks the half of Rn and M, below, the half of Rm. The shift by 16 brings down the top
        // half with its sign, and the product of two signed halfwords fits in 32 bits.
        operands[2] ? a.sar(x86::eax, imm(16)) : a.movsx(x86::eax, x86::ax);
        loadGuest(x86::ecx, Rm);
        operands[1] ? a.sar(x86::ecx, imm(16)) : a.movsx(x86::ecx, x86::cx);
        a.imul(x86::eax, x86::ecx);
        if (accumulate) {
            Label inRange = a.newLabel();
            a.emit(x86::Inst::kIdAdd, x86::eax, guest(f[1]));
            // Only the addition can overflow. The sum then wraps, and bit 27 of the status word,
            // the sticky Q flag, is set; it isn't cleared here when there is no overflow.
            a.jno(inRange);
            a.or_(slot(16), imm(1u << 27));
            a.bind(inRange);
        }
        storeGuest(Rd, x86::eax);
        return true;
    }
    if (i.execute == e.extendAndAdd) {
        // Fields: op (SXTH, UXTH, -, -, SXTB, UXTB), Rn (15), Rd, rotation, Rm.
        extend(!(f[0] & 1), f[0] < 2, f[4], f[2], f[3] * 8, f[1]);
        return true;
    }
    if (i.execute == e.thumb2Divide) {
        // Fields: isUnsigned, Rn, Rd, Rm.
        const bool isUnsigned = f[0];
        loadGuest(x86::ecx, f[3]);
        a.test(x86::ecx, x86::ecx);
        // The host faults on a division by zero, and on 0x80000000 / -1, whose quotient doesn't
        // fit. A zero divisor, and any signed division by -1, therefore goes to the slow path
        // before anything is written.
        a.jz(slowPaths[index]);
        if (!isUnsigned) {
            a.cmp(x86::ecx, imm(-1));
            a.je(slowPaths[index]);
        }
        loadGuest(x86::eax, f[1]);
        if (isUnsigned) {
            // The host divides the 64-bit value in edx:eax, so edx must extend the dividend: with
            // zeros for unsigned, with its sign for signed.
            a.xor_(x86::edx, x86::edx);
            a.div(x86::edx, x86::eax, x86::ecx);
        } else {
            a.cdq(x86::edx, x86::eax);
            a.idiv(x86::edx, x86::eax, x86::ecx);
        }
        storeGuest(f[2], x86::eax);
        return true;
    }
    if (i.execute == e.thumb2AddSubtractWide) {
        const bool subtract = f[0];
        const uint32_t Rn = f[2], Rd = f[3], value = f[4];
        if (Rd == 13) {
            moveStack(index, subtract, value);
            return true;
        }
        if (Rn == 15) {
            // Rn 15 gives an address relative to the word-aligned PC, which is a constant of the
            // translation.
            storeGuest(Rd, uint32_t(subtract ? (pc & ~3u) - value : (pc & ~3u) + value));
            return true;
        }
        loadGuest(x86::eax, Rn);
        subtract ? a.sub(x86::eax, imm(value)) : a.add(x86::eax, imm(value));
        storeGuest(Rd, x86::eax);
        return true;
    }
    return false;
}

} // namespace translation

#endif
