// The data operations, shifts, branches and other instructions run inline.
#include "BlockEmitter.h"

#ifdef BLOCK_TRANSLATOR_HOST

namespace translation {

// The shifted register operand into ecx, as shiftImmediate gives its value; false for RRX.
bool BlockEmitter::shiftedOperand(uint32_t type, uint32_t amount, uint32_t Rm)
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
bool BlockEmitter::dataOperation(size_t index, uint32_t op, bool S, uint32_t Rn, uint32_t Rd, bool immediate,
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

void BlockEmitter::conditionalBranch(size_t index, uint32_t cond, uint32_t targetAddress)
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

bool BlockEmitter::emitInline(size_t index, const DecodedInstruction &i)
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

} // namespace translation

#endif
