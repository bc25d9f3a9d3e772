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
    // The flags the ADC or SBC after it does not set again are not needed past it.
    if ((source == FlagSource::Add || source == FlagSource::Subtract) && !plans[index].conditional()
        && takesHostCarry(after) && !(plans[index].writes & liveAfter[after] & ~plans[after].kills())) {
        hostCarry = source;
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
    // An instruction of an IT block that sets no flags runs on its condition from what is kept,
    // where the host flags give it.
    if (p.kind == Plan::Inline && p.conditional() && !p.writes && !floatingPoint(i)
        && hostCondition(kept.source, p.itCondition) >= 0)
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
    packFlags(x86::r11d, source, carry);
}

void BlockEmitter::packFlags(const x86::Gp &from, FlagSource source, int carry)
{
    // ah: SF ZF - AF - PF - CF, al: OF; so SF is bit 15, ZF 14, CF 8 and OF 0. One multiply
    // moves them to 31, 30, 29 and 28 (by 16, 16, 21 and 28): what else it makes lies below 28
    // or above 31.
    const bool arithmetic = source == FlagSource::Add || source == FlagSource::Subtract;
    const uint32_t taken = 0xC000u | (source != FlagSource::Logical ? 0x100u : 0) | (arithmetic ? 1u : 0);
    const uint32_t flags = arithmetic ? 0xF0000000u : source == FlagSource::Logical ? 0xC0000000u : 0xE0000000u;
    a.mov(x86::ecx, from);
    a.and_(x86::ecx, imm(taken));
    a.imul(x86::ecx, x86::ecx, imm(0x10210000));
    a.and_(x86::ecx, imm(flags));
    if (source == FlagSource::Subtract)
        a.xor_(x86::ecx, imm(1u << 29));
    uint32_t keep = ~flags;
    if (source == FlagSource::Logical && carry >= 0) {
        keep = 0x1FFFFFFFu;
        if (carry)
            a.or_(x86::ecx, imm(1u << 29));
    }
    a.mov(x86::edx, slot(16));
    a.and_(x86::edx, imm(keep));
    a.or_(x86::edx, x86::ecx);
    a.mov(slot(16), x86::edx);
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
    const auto taken = x86::CondCode(hostCondition(flags.source, cond));
    // Saved flags are in r11d already: the branch tests them there, and neither path takes
    // them from the host flags again.
    if (flags.saved)
        jumpOnKept(x86::negateCond(taken), notTaken);
    else
        a.j(x86::negateCond(taken), notTaken);
    count(index);
    const bool arithmetic = flags.source == FlagSource::Add || flags.source == FlagSource::Subtract;
    if (loopsBack(index, targetAddress) && (keepsRound ? arithmetic : !(writes & liveAtStart))) {
        if (!flags.saved) {
            a.lahf(x86::ah);
            a.seto(x86::al);
            a.mov(x86::r11d, x86::eax);
        }
        kept = Kept{true, flags.source, flags.carry};
        loopBack(uint32_t(index + 1));
        writeSavedFlags(kept.source, kept.carry);
        kept = Kept{};
        exitAfter(index, targetAddress, true, true, false);
    } else if (arithmetic && targetAddress != block.start && goesOn(index)) {
        // On kept, to a successor that may take them so.
        flags.saved ? void(kept = Kept{true, flags.source, flags.carry}) : keepFlags(flags.source, flags.carry);
        exitAfter(index, targetAddress, true);
        kept = Kept{};
    } else {
        flags.saved ? writeSavedFlags(flags.source, flags.carry) : writeFlags(flags.source, flags.carry);
        exitAfter(index, targetAddress, true);
    }
    a.bind(notTaken);
    const bool last = index + 1 == block.instructions.size();
    if (last)
        flags.saved ? writeSavedFlags(flags.source, flags.carry) : writeFlags(flags.source, flags.carry);
    else if (writes & liveAfter[index])
        flags.saved ? void(kept = Kept{true, flags.source, flags.carry}) : keepFlags(flags.source, flags.carry);
    if (last)
        exitAfter(index, next(block.instructions[index]), false);
}

void BlockEmitter::jumpOnKept(x86::CondCode condition, const Label &label)
{
    // Where one host flag decides, its bit of what lahf left in ah: SF 15, ZF 14, CF 8.
    using CC = x86::CondCode;
    uint32_t bit = 0;
    switch (condition) {
    case CC::kE: case CC::kNE: bit = 0x4000; break;
    case CC::kS: case CC::kNS: bit = 0x8000; break;
    case CC::kC: case CC::kNC: bit = 0x100; break;
    default:
        restoreHostFlags();
        a.j(condition, label);
        return;
    }
    a.test(x86::r11d, imm(bit));
    a.j(condition == CC::kE || condition == CC::kS || condition == CC::kC ? CC::kNZ : CC::kZ, label);
}

void BlockEmitter::writeFlags(FlagSource source, int carry)
{
    a.lahf(x86::ah);
    a.seto(x86::al);
    packFlags(x86::eax, source, carry);
}

} // namespace translation

#endif
