// Which instructions of a block run inline and the flags each reads and writes, with the IT state through the block.
#include "BlockEmitter.h"

#ifdef BLOCK_TRANSLATOR_HOST

namespace translation {

// The instructions run inline, the flags they read and write; all others call out.
Plan BlockEmitter::plan(const DecodedInstruction &i) const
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
    // Inline with a slow path that calls out, where every flag is live; leaves: it may branch.
    auto withSlowPath = [&p, &inlined](bool leaves) {
        inlined(NZCV, 0);
        p.memory = true;
        p.leaves = leaves;
        return p;
    };
    if (i.execute == e.thumbImmediate8)
        return inlined(0, f[0] == 0 ? NZ : NZCV);
    if (i.execute == e.thumbAddSubtractImmediate3 || i.execute == e.thumbAddSubtractRegister)
        return inlined(0, NZCV);
    // An LSR or ASR by none shifts by 32.
    if (i.execute == e.thumbShiftImmediate && f[0] < 3)
        return f[1] == 0 && f[0] == 0 ? inlined(0, NZ) : inlined(0, NZC);
    if (i.execute == e.thumbNop || i.execute == e.nop)
        return inlined(0, 0);
    if (i.execute == e.thumbDataProcessingRegister) {
        switch (f[0]) {
        case 0: case 1: case 8: case 12: case 13: case 14: case 15: return inlined(0, NZ);
        case 9: case 10: case 11: return inlined(0, NZCV);
        case 5: case 6: return inlined(C, NZCV);
        // A shift by none keeps C.
        case 2: case 3: case 4: case 7: return inlined(C, NZC);
        default: return p;
        }
    }
    if (i.execute == e.thumbHighRegisterOperation && f[0] < 3 && f[1] != 15 && plain(f[2]))
        return inlined(0, f[0] == 1 ? NZCV : 0);
    // MOV SP, Rm: a new SP outside watched bounds takes the slow path.
    if (i.execute == e.thumbHighRegisterOperation && f[0] == 2 && plain(f[1]) && f[2] == 13)
        return withSlowPath(false);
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
    if (popsPC(i) || loadsPC(i) || branchesByTable(i))
        return withSlowPath(true);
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
    if (i.execute == e.thumbAdjustStackPointer || (i.execute == e.thumbBranchExchange && !f[2] && plain(f[1]))) {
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
    // ADD and SUB of the SP to the SP: a new SP outside watched bounds takes the slow path.
    if (i.execute == e.thumb2DataProcessingModifiedImmediate && (f[0] == 8 || f[0] == 13) && !f[1] && f[2] == 13
        && f[3] == 13)
        return withSlowPath(false);
    if (i.execute == e.thumb2DataProcessingShiftedRegister || i.execute == e.thumb2DataProcessingModifiedImmediate) {
        const uint32_t op = f[0], Rn = f[2], Rd = f[3];
        const bool S = f[1], move = (op == 2 || op == 3) && Rn == 15;
        const bool withCarry = op == 10 || op == 11;
        const bool arithmetic = op == 8 || op == 13 || op == 14 || withCarry, logical = op <= 4;
        const bool compare = S && Rd == 15 && (op == 0 || op == 4 || op == 8 || op == 13);
        const bool shifted = i.execute == e.thumb2DataProcessingShiftedRegister;
        // RRX shifts C in.
        const uint8_t carryIn = withCarry || (shifted && f[5] == 3 && !f[4]) ? C : 0;
        if (!(arithmetic || logical) || !(plain(Rd) || compare) || !(move || Rn != 15)
            || (shifted && !(plain(f[6]) && !f[7])))
            return p;
        if (!S)
            return inlined(carryIn, 0);
        if (arithmetic)
            return inlined(carryIn, NZCV);
        // A logical operation's carry is the shifter's: known for an immediate, kept for LSL #0,
        // the last bit out for any other shift.
        if (!shifted)
            return inlined(0, immediateCarry(f[4]) < 0 ? NZ : NZC);
        return f[4] == 0 && f[5] == 0 ? inlined(0, NZ) : inlined(carryIn, NZC);
    }
    if (i.execute == e.thumb2SaturateBitField && (f[0] == 2 || f[0] == 6) && plain(f[1]) && plain(f[2])
        && f[3] + f[4] + 1 <= 32)
        return inlined(0, 0);
    // BFI, and BFC (Rn 15); an msb below the lsb changes nothing, as the executor has it.
    if (i.execute == e.thumb2SaturateBitField && f[0] == 3 && (plain(f[1]) || f[1] == 15) && plain(f[2]))
        return inlined(0, 0);
    if (((i.execute == e.reverseBytes && f[0] != 2) && plain(f[1]) && plain(f[2]))
        || ((i.execute == e.countLeadingZeros || i.execute == e.reverseBits) && plain(f[0]) && plain(f[1])))
        return inlined(0, 0);
    if (i.execute == e.thumb2MoveWide && !f[1] && plain(f[2]))
        return inlined(0, 0);
    if ((i.execute == e.multiplyAccumulate && !f[0] && plain(f[1]) && plain(f[2]) && plain(f[3]) && plain(f[4]))
        || (i.execute == e.multiplySubtract && plain(f[0]) && plain(f[1]) && plain(f[2]) && plain(f[3]))
        || (i.execute == e.multiply && !f[0] && plain(f[1]) && plain(f[2]) && plain(f[3]))
        || ((i.execute == e.unsignedMultiplyLong || i.execute == e.signedMultiplyLong) && !f[0] && plain(f[1])
            && plain(f[2]) && plain(f[3]) && plain(f[4])))
        return inlined(0, 0);
    if (i.execute == e.thumb2AddSubtractWide && f[1] == (f[0] ? 2u : 0u) && plain(f[3]))
        return inlined(0, 0);
    if (i.execute == e.thumb2AddSubtractWide && f[1] == (f[0] ? 2u : 0u) && f[2] == 13 && f[3] == 13)
        return withSlowPath(false);
    if (i.execute == e.thumb2ShiftRegister && !f[4] && plain(f[2]) && plain(f[3]) && plain(f[5]))
        return f[1] ? inlined(C, NZC) : inlined(0, 0);
    // SXTH, UXTH, SXTB and UXTB with their rotation, and the forms that add them to Rn.
    if (i.execute == e.extendAndAdd && (f[1] == 15 || (plain(f[1]) && t.dsp)) && (f[0] <= 1 || f[0] >= 4) && plain(f[2])
        && plain(f[4]))
        return inlined(0, 0);
    // SMUL<x><y> and SMLA<x><y>, the latter setting Q where its sum overflows.
    if (t.dsp && ((i.execute == e.signedMultiplyHalfwords && plain(f[0]) && plain(f[1]) && plain(f[4]))
                  || (i.execute == e.signedMultiplyAccumulateHalfwords && plain(f[0]) && plain(f[1]) && plain(f[2])
                      && plain(f[5]))))
        return inlined(0, 0);
    if ((i.execute == e.unsignedMultiplyAccumulateLong || i.execute == e.signedMultiplyAccumulateLong) && !f[0]
        && plain(f[1]) && plain(f[2]) && plain(f[3]) && plain(f[4]) && f[1] != f[2])
        return inlined(0, 0);
    // A zero divisor (which may trap) and a signed -1 (which the host traps on) take the slow path.
    if ((i.execute == e.thumb2Divide && plain(f[1]) && plain(f[2]) && plain(f[3])) || dualList(i))
        return withSlowPath(false);
    return p;
}

bool BlockEmitter::planIfThen()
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
                  || i.execute == e.thumbBranchExchange || popsPC(i) || loadsPC(i) || branchesByTable(i)) && it)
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

} // namespace translation

#endif
