// The guest's flags from the host's, and the branches that read them where the host left them.
#include "BlockEmitter.h"

#ifdef BLOCK_TRANSLATOR_HOST

namespace translation {

// The guest's NZCV (or the part the source gives) from the host flags the last operation left.
void BlockEmitter::storeFlags(FlagSource source, size_t index, int carry)
{
    // Inside an IT block a 16-bit operation writes none; one that may not run leaves the host
    // flags to its condition.
    if (source == FlagSource::None || !plans[index].writes)
        return;
    // Kept flags here are those an ADC or SBC took its carry from: it sets them all again.
    kept.active = false;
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
    // Inside an IT block both paths of a conditional operation must leave the same state.
    if (plans[index].flagsNeeded)
        plans[index].conditional() ? writeFlags(source, carry) : keepFlags(source, carry);
}

void BlockEmitter::keepFlags(FlagSource source, int carry)
{
    a.lahf(x86::ah);
    a.seto(x86::al);
    a.mov(x86::r11d, x86::eax);
    kept = Kept{true, source, carry};
}

void BlockEmitter::storeKept()
{
    if (kept.active)
        writeSavedFlags(kept.source, kept.carry);
}

void BlockEmitter::settleKept(size_t index)
{
    if (!kept.active)
        return;
    const Plan &p = plans[index];
    const DecodedInstruction &i = block.instructions[index];
    // The floating-point forms address their registers through r11.
    const bool plainInline = p.kind == Plan::Inline && !p.conditional() && !floatingPoint(i);
    // ADC and SBC take their carry from what is kept.
    if (plainInline && carriesIn(i))
        return;
    if (plainInline && !p.writes
        && (p.memory || !p.reads || (isConditionalBranch(i) && hostCondition(kept.source, i.fields[0]) >= 0)))
        return;
    const uint8_t flags = flagsOf(kept.source, kept.carry);
    if (!(plainInline && !p.reads && !p.memory && (p.writes & flags) == flags))
        storeKept();
    kept.active = false;
}

void BlockEmitter::restoreHostFlags()
{
    // OF from al (0x7F + 1 overflows), then SF, ZF and CF from ah.
    a.mov(x86::eax, x86::r11d);
    a.add(x86::al, imm(0x7F));
    a.sahf(x86::ah);
}

int BlockEmitter::hostCondition(FlagSource source, uint32_t cond)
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

void BlockEmitter::writeSavedFlags(FlagSource source, int carry)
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
void BlockEmitter::fusedBranch(size_t index, uint32_t cond, uint32_t targetAddress)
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
    if (last)
        writeFlags(flags.source, flags.carry);
    else if (writes & liveAfter[index])
        keepFlags(flags.source, flags.carry);
    if (last)
        exitAfter(index, next(block.instructions[index]), false);
}

void BlockEmitter::writeFlags(FlagSource source, int carry)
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

} // namespace translation

#endif
