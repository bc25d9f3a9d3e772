// The Thumb entry and the 16-bit and 32-bit Thumb decode trees of ARMInstructionSetDecoder.
#include "ARMArchitecture.h"
#include "ARMInstructionSetDecoder.h"
#include "ARMBitFields.h"

using namespace ARMBitFields;

namespace {

// Values 0x1D, 0x1E and 0x1F in the top five bits open a 32-bit instruction, while 0x1C is the
// 16-bit branch. So 0xF000 gives 0x1E and needs a second halfword, and 0xE7FE gives 0x1C and
// stands alone.
inline bool startsThumb32(uint32_t h)
{
    return bits(h, 15, 11) >= 0x1D;
}

} // namespace

// Takes one halfword per call, in stream order. A 32-bit instruction needs two calls: the first
// only stores its halfword and sets halfwordPending, the second dispatches the pair. A caller that
// jumps elsewhere between the two would have the new halfword read as the second half of the old
// one.
void ARMInstructionSetDecoder::decodeThumb(uint32_t h)
{
    // Both flags describe the current instruction alone, so they are cleared on each call; the
    // 32-bit BL and BLX paths set isBranchWithLink again before they call their operation.
    isBranch = false;
    isBranchWithLink = false;
    h &= 0xFFFF;
    // Without 32-bit Thumb each halfword is decoded by itself, including the two halves of a BL,
    // and there is no IT block to supply a condition. halfwordPending is not consulted on this
    // path; decodeThumb16 maintains it.
    if (!hasThumb32()) {
        condition = 14;
        if (beginInstruction(14))
            decodeThumb16(h);
        return;
    }
    // These two have no IT block, so their condition is fixed at 14, and they accept only a small
    // set of 32-bit pairs.
    bool baseline = architecture == v6M || architecture == v8M_Baseline;
    if (!halfwordPending) {
        if (startsThumb32(h)) {
            // Neither beginInstruction nor thumbCondition is called for a first halfword, so both
            // run once per instruction rather than once per halfword.
            firstHalfword = h;
            halfwordPending = true;
            return;
        }
        condition = baseline ? 14 : thumbCondition();
        if (beginInstruction(condition))
            decodeThumb16(h);
        return;
    }
    // The pending flag stays set while the pair is dispatched, so that the operations can
    // tell the first halfword's address; it is cleared whatever happens.
    if (baseline && !acceptsBaselinePair(firstHalfword, h)) {
        // A rejected pair is reported without asking beginInstruction, whatever that would have
        // answered.
        thumbUndefined();
    } else {
        condition = baseline ? 14 : thumbCondition();
        if (beginInstruction(condition))
            decodeThumb32(firstHalfword, h);
    }
    halfwordPending = false;
}

// A list of accepted pairs, where f is the first halfword and h the second; what matches no test
// is refused. A 32-bit instruction added to the tree stays undefined on the baseline architectures
// until it is admitted here as well.
bool ARMInstructionSetDecoder::acceptsBaselinePair(uint32_t f, uint32_t h) const
{
    // BL and the system forms pair only with a branch-and-control first halfword.
    const bool branchSpace = bits(f, 15, 11) == 0x1E;
    if (branchSpace && bit(h, 15) && bit(h, 14) && bit(h, 12))
        return true;
    // The accepted values are MSR (0x38, 0x39), the barriers (0x3B) and MRS (0x3E, 0x3F). For
    // 0xF3BF, bits 9 to 4 give 0x3B, so the barriers pass.
    if (branchSpace && bit(h, 15) && !bit(f, 10)) {
        uint32_t op = bits(f, 9, 4);
        if (op == 0x38 || op == 0x39 || op == 0x3B || op == 0x3E || op == 0x3F)
            return true;
    }
    // The tests above serve both baseline architectures; those below add instructions for
    // v8M_Baseline alone.
    if (architecture != v8M_Baseline)
        return false;
    if (!bit(h, 14) && bit(h, 12))
        return true;
    if (f == 0xF3BF && h == 0x8F2F)
        return true;
    // The mask ignores bit 10 and the low four bits, which hold parts of the immediate, and bit 7,
    // which separates MOVW from MOVT. 0xF6C1 is thus reduced to 0xF240 and matches.
    if ((f & 0xFB70) == 0xF240)
        return true;
    // SDIV and UDIV.
    if ((f & 0xFFD0) == 0xFB90 && (h & 0xF0F0) == 0xF0F0)
        return true;
    // The low four bits name the base register, so dropping them accepts each group with any base.
    // The first two groups hold the word-sized exclusive accesses and the test-target instruction.
    uint32_t group = f & 0xFFF0;
    if (group == 0xE840 || group == 0xE850)
        return true;
    if (group == 0xE8C0 || group == 0xE8D0) {
        // 0xF4 and 0xF5 are the byte and halfword exclusives, and 0xFC to 0xFE their acquire and
        // release versions.
        uint32_t op = bits(h, 11, 4);
        if (op == 0xF4 || op == 0xF5 || op == 0xFC || op == 0xFD || op == 0xFE)
            return true;
        // The plain acquire and release accesses have no status register, so the field where an
        // exclusive store names one must be all ones.
        if ((op == 0xF8 || op == 0xF9 || op == 0xFA) && bits(h, 3, 0) == 0xF)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// 16-bit Thumb

void ARMInstructionSetDecoder::decodeThumb16(uint32_t h)
{
    // These slices are taken before the form is known; which of them is a register depends on the
    // case that uses it.
    uint32_t low3 = bits(h, 2, 0), mid3 = bits(h, 5, 3), high3 = bits(h, 10, 8);
    uint32_t imm8 = bits(h, 7, 0);
    switch (bits(h, 15, 13)) {
    case 0:
        // Add and subtract occupy the fourth shift code. 0x1C48 has 3 here, bit 10 set and bit 9
        // clear, so it becomes an addition of 1 to r1 with the result in r0.
        if (bits(h, 12, 11) == 3) {
            if (!bit(h, 10))
                thumbAddSubtractRegister(!bit(h, 9), bits(h, 8, 6), mid3, low3);
            else
                thumbAddSubtractImmediate3(!bit(h, 9), bits(h, 8, 6), mid3, low3);
        } else {
            thumbShiftImmediate(bits(h, 12, 11), bits(h, 10, 6), mid3, low3);
        }
        return;
    case 1:
        thumbImmediate8(bits(h, 12, 11), high3, imm8);
        return;
    case 2:
        if (bits(h, 12, 10) == 0) {
            thumbDataProcessingRegister(bits(h, 9, 6), mid3, low3);
        } else if (bits(h, 12, 10) == 1) {
            uint32_t op = bits(h, 9, 8), Rm = bits(h, 6, 3);
            // The high-register forms keep the top bit of this register in bit 7, away from the
            // other three. In 0x46C0 both Rm and Rdn come out as 8, which is the classic Thumb
            // no-operation and is reported as such below.
            uint32_t Rdn = (bit(h, 7) << 3) | low3;
            if (op != 3) {
                if (op == 2 && Rm == 8 && Rdn == 8)
                    thumbNop();
                else
                    thumbHighRegisterOperation(op, Rm, Rdn);
            } else if (architecture == v4T && bit(h, 7)) {
                // Bit 7 makes this BLX with a register, which v4T does not have.
                thumbUndefined();
            } else {
                thumbBranchExchange(bit(h, 7), Rm, bit(h, 2));
            }
        } else if (bits(h, 12, 11) == 1) {
            thumbLoadLiteral(high3, imm8);
        } else {
            thumbLoadStoreRegisterOffset(bits(h, 11, 9), bits(h, 8, 6), mid3, low3);
        }
        return;
    case 3:
        thumbLoadStoreImmediate(bit(h, 12), bit(h, 11), bits(h, 10, 6), mid3, low3);
        return;
    case 4:
        if (!bit(h, 12))
            thumbLoadStoreHalfwordImmediate(bit(h, 11), bits(h, 10, 6), mid3, low3);
        else
            thumbLoadStoreStackRelative(bit(h, 11), high3, imm8);
        return;
    case 5:
        if (!bit(h, 12))
            thumbAddressGenerate(!bit(h, 11), high3, imm8);
        else
            decodeThumb16Miscellaneous(h);
        return;
    case 6:
        // Conditions 14 and 15 are taken by the permanently undefined instruction and the
        // supervisor call, which leaves 0 to 13 for thumbConditionalBranch.
        if (!bit(h, 12))
            thumbLoadStoreMultiple(bit(h, 11), high3, imm8);
        else if (bits(h, 11, 8) == 0xE)
            thumbPermanentlyUndefined(imm8);
        else if (bits(h, 11, 8) == 0xF)
            thumbSupervisorCall(imm8);
        else
            thumbConditionalBranch(bits(h, 11, 8), imm8);
        return;
    default:
        // With 32-bit Thumb, decodeThumb keeps values 1 to 3 for itself and only the plain branch
        // arrives here. On older architectures the three others are the separately decoded halves
        // of BL and BLX.
        switch (bits(h, 12, 11)) {
        case 0:
            thumbBranch(bits(h, 10, 0));
            return;
        case 1:
            if (architecture == v4T)
                thumbUndefined();
            else
                thumbBranchLinkExchangeSuffix(bits(h, 10, 0));
            halfwordPending = false;
            return;
        case 2:
            thumbBranchLinkPrefix(bits(h, 10, 0));
            // The flag is raised after the prefix operation and lowered after the suffix
            // operation, so it is already set while the suffix operation runs.
            halfwordPending = true;
            return;
        default:
            thumbBranchLinkSuffix(bits(h, 10, 0));
            halfwordPending = false;
            return;
        }
    }
}

// Bits 11 to 8 choose the group within the 0xBxxx halfwords. The architecture is tested inside
// each case, so an encoding that is too new for the core ends as undefined.
void ARMInstructionSetDecoder::decodeThumb16Miscellaneous(uint32_t h)
{
    // Marks the architectures before ARMv6, which lack the extend, byte-reverse, endianness and
    // processor-state instructions.
    bool old = architecture == v4T || architecture == v5TE;
    uint32_t low3 = bits(h, 2, 0), mid3 = bits(h, 5, 3);
    switch (bits(h, 11, 8)) {
    case 0x0:
        // Bit 7 set means subtract, and the amount is in words: 0xB082 passes false and 2, which
        // lowers the stack pointer by 8 bytes.
        thumbAdjustStackPointer(!bit(h, 7), bits(h, 6, 0));
        return;
    // Four values share one form because bit 11 selects the nonzero test and bit 9 is the top bit
    // of the offset. 0xB908 gives offset 2, and 0xBB08 gives 64 + 2 = 66.
    case 0x1:
    case 0x9:
    case 0x3:
    case 0xB:
        // ARMv6 has no 32-bit Thumb and none of the Thumb-2 compare-and-branch forms.
        if (old || architecture == v6 || architecture == v6M)
            thumbUndefined();
        else
            thumbCompareBranchZero(bit(h, 11), (bit(h, 9) ? 64 : 0) + (bits(h, 7, 3) << 1),
                                   low3);
        return;
    case 0x2:
        if (old)
            thumbUndefined();
        else
            thumbExtend(bits(h, 7, 6), mid3, low3);
        return;
    // The halt instruction occupies the byte-reverse code 2, so it must be tested first;
    // reverseBytes then receives 0, 1 or 3.
    case 0xA:
        if (old)
            thumbUndefined();
        else if (bits(h, 15, 6) == 0x2EA)
            haltOrHypervisorCall(bits(h, 5, 0), false);
        else
            reverseBytes(bits(h, 7, 6), mid3, low3);
        return;
    case 0x4:
    case 0x5:
    case 0xC:
    case 0xD:
        // Bit 11 selects pop, and bit 8 adds lr to a push or pc to a pop. 0xB510 is a push with
        // list 0x10 and the extra register, that is r4 and lr.
        thumbPushPop(bit(h, 11), bit(h, 8), bits(h, 7, 0));
        return;
    case 0x6:
        if (old)
            thumbUndefined();
        else if (bits(h, 7, 4) == 5)
            thumbSetEndianness(bit(h, 3));
        else if (bits(h, 7, 5) == 3 && !bit(h, 3))
            thumbChangeProcessorState(bit(h, 4), bit(h, 2), bit(h, 1), bit(h, 0));
        else
            thumbUndefined();
        return;
    case 0xE:
        if (architecture == v4T)
            thumbUndefined();
        else
            thumbBreakpoint(bits(h, 7, 0));
        return;
    case 0xF:
        // A nonzero low half is an IT mask; zero makes the halfword a hint. 0xBF08 therefore opens
        // an IT block with condition 0 and mask 8, while 0xBF00 is a no-operation.
        if (bits(h, 3, 0) != 0) {
            if (old || architecture == v6 || architecture == v6M)
                thumbUndefined();
            else
                thumbIfThen(bits(h, 7, 4), bits(h, 3, 0));
            return;
        }
        // v6M passes this test although it was refused the IT form above: it has the hints but no
        // IT.
        if (old || architecture == v6) {
            thumbUndefined();
            return;
        }
        switch (bits(h, 7, 4)) {
        case 0: thumbNop(); return;
        case 1: thumbYield(); return;
        case 2: thumbWaitForEvent(); return;
        case 3: thumbWaitForInterrupt(); return;
        case 4: thumbSendEvent(); return;
        default: thumbUndefined(); return;
        }
    default:
        thumbUndefined();
        return;
    }
}

// ---------------------------------------------------------------------------------------
// 32-bit Thumb

void ARMInstructionSetDecoder::decodeThumb32(uint32_t hw1, uint32_t hw2)
{
    // Joined in this order because the coprocessor space is decoded from one 32-bit word, with the
    // first halfword on top.
    uint32_t word = (hw1 << 16) | hw2;
    if (bits(hw1, 15, 11) == 0x1E) {
        if (!bit(hw2, 15))
            decodeThumb32Immediate(hw1, hw2);
        else
            decodeThumb32BranchAndControl(hw1, hw2);
        return;
    }
    // The remaining first halfwords start with 0x1D or 0x1F. The two share this split, and the
    // load/store and register decoders separate them by bit 12.
    switch (bits(hw1, 10, 9)) {
    case 0: decodeThumb32LoadStore(hw1, hw2); return;
    case 1: decodeThumb32Register(hw1, hw2); return;
    default: decodeCoprocessorSpace(word); return;
    }
}

void ARMInstructionSetDecoder::decodeThumb32Immediate(uint32_t hw1, uint32_t hw2)
{
    uint32_t Rn = bits(hw1, 3, 0), Rd = bits(hw2, 11, 8);
    // The constant lies in three pieces. For 0xF44F 0x7080 they are 1, 7 and 0x80, giving 0xF80,
    // still in encoded form.
    uint32_t imm12 = (bit(hw1, 10) << 11) | (bits(hw2, 14, 12) << 8) | bits(hw2, 7, 0);
    if (!bit(hw1, 9)) {
        uint32_t op = bits(hw1, 8, 5);
        // These operation codes are unallocated in the modified-immediate space.
        if (op == 5 || op == 6 || op == 7 || op == 9 || op == 12 || op == 15)
            thumb2Undefined();
        else
            thumb2DataProcessingModifiedImmediate(op, bit(hw1, 4), Rn, Rd, imm12);
    } else if (!bit(hw1, 8)) {
        // A wide move has no source register, so the Rn field supplies the top four bits of a
        // 16-bit immediate. 0xF241 0x2034 gives 0x1000 | 0x234 = 0x1234.
        if (bit(hw1, 6))
            thumb2MoveWide(bit(hw1, 7), bits(hw1, 5, 4), Rd, (Rn << 12) | imm12);
        else
            thumb2AddSubtractWide(bit(hw1, 7), bits(hw1, 5, 4), Rn, Rd, imm12);
    } else if (!bit(hw1, 4) && bits(hw1, 7, 5) != 7) {
        // The shift amount or lowest bit is split over two fields. The last argument is passed
        // raw, and its meaning, a width, a top bit or a saturation limit, depends on the
        // operation.
        thumb2SaturateBitField(bits(hw1, 7, 5), Rn, Rd,
                               (bits(hw2, 14, 12) << 2) | bits(hw2, 7, 6), bits(hw2, 4, 0));
    } else {
        thumb2Undefined();
    }
}

void ARMInstructionSetDecoder::decodeThumb32BranchAndControl(uint32_t hw1, uint32_t hw2)
{
    // Computed before the form is known, for the use of B, BL and BLX; the conditional branch has
    // another layout and builds its own offset.
    int32_t offset = thumbBranchOffset(bit(hw1, 10), bit(hw2, 13), bit(hw2, 11),
                                       bits(hw1, 9, 0), bits(hw2, 10, 0));
    if (bit(hw2, 12)) {
        if (!bit(hw2, 14)) {
            thumb2Branch(offset);
        } else {
            // Set before the call so that the operation can already read it.
            isBranchWithLink = true;
            thumb2BranchLink(offset);
        }
        return;
    }
    if (bit(hw2, 14)) {
        // BLX switches to ARM state, where targets are word-aligned, hence the clearing of the low
        // two offset bits. With bit 0 set the same space holds the low-overhead loop and
        // branch-future instructions.
        if (!bit(hw2, 0)) {
            isBranchWithLink = true;
            thumb2BranchLinkExchange(offset & ~3);
        } else if (bits(hw1, 10, 7) == 0) {
            thumb2LowOverheadLoop((hw1 << 16) | hw2);
        } else {
            thumb2BranchFuture((hw1 << 16) | hw2);
        }
        return;
    }
    // Values 14 and 15 are not conditions here; they lead to the miscellaneous control space.
    uint32_t cond = bits(hw1, 9, 6);
    if (cond < 14) {
        // Bits 13 and 11 of the second halfword go in as they stand, as bits 18 and 19. Bit 10 of
        // the first halfword is the sign and fills bits 31 to 20, so with all fields set the
        // result is 0xFFFFFFFE, or -2.
        uint32_t conditional = (bits(hw2, 10, 0) << 1) | (bits(hw1, 5, 0) << 12)
                               | (bit(hw2, 13) << 18) | (bit(hw2, 11) << 19);
        if (bit(hw1, 10))
            conditional |= 0xFFF00000u;
        thumb2ConditionalBranch(cond, static_cast<int32_t>(conditional));
        return;
    }
    decodeThumb32Miscellaneous(hw1, hw2);
}

void ARMInstructionSetDecoder::decodeThumb32Miscellaneous(uint32_t hw1, uint32_t hw2)
{
    uint32_t Rn = bits(hw1, 3, 0);
    // For the permanently undefined instruction and the hypervisor call, the Rn field holds the
    // top four bits of the immediate.
    uint32_t imm16 = (Rn << 12) | bits(hw2, 11, 0);
    switch (bits(hw1, 10, 5)) {
    case 0x1E:
        if (!bit(hw1, 4))
            thumb2BranchExchangeJazelle(Rn);
        else
            thumb2ExceptionReturn(Rn, bits(hw2, 7, 0));
        return;
    case 0x1F:
        thumb2MoveFromStatus(bit(hw1, 4), bits(hw2, 11, 8), Rn, bits(hw2, 7, 0));
        return;
    case 0x1C:
        // The source register comes before the mask here, while the read form above passes its
        // destination first.
        thumb2MoveToStatus(bit(hw1, 4), Rn, bits(hw2, 11, 8), bits(hw2, 7, 0));
        return;
    case 0x1D:
        // With bit 4 set this is the barrier group, chosen by bits 7 to 4: 0xF3BF 0x8F4F has 4
        // there and is a data synchronization barrier with option 15.
        if (bit(hw1, 4)) {
            uint32_t option = bits(hw2, 3, 0);
            switch (bits(hw2, 7, 4)) {
            case 2: clearExclusive(); return;
            case 4: dataSynchronizationBarrier(option); return;
            case 5: dataMemoryBarrier(option); return;
            case 6: instructionSynchronizationBarrier(option); return;
            default: thumb2Undefined(); return;
            }
        }
        // Zero in all three bits means no change of processor state, and the encoding is then a
        // hint. decodeHint returns false for one it does not take.
        if (bits(hw2, 10, 8) != 0)
            thumb2ChangeProcessorState(bits(hw2, 10, 9), bit(hw2, 8), bit(hw2, 7), bit(hw2, 6),
                                       bit(hw2, 5), bits(hw2, 4, 0));
        else if (!decodeHint(bits(hw2, 7, 0)))
            thumb2Undefined();
        return;
    default:
        break;
    }
    // Bit 13 of the second halfword parts the secure monitor call from the permanently undefined
    // instruction. The former places the Rn field lowest: 0xF7F1 0x8000 passes 1, while 0xF7F1
    // 0xA000 passes 0x1000.
    if (bits(hw1, 10, 4) == 0x7F) {
        if (!bit(hw2, 13))
            thumb2SecureMonitorCall(Rn | (bits(hw2, 11, 4) << 4) | (bits(hw2, 3, 0) << 12));
        else
            thumb2PermanentlyUndefined(imm16);
    } else if (bits(hw1, 10, 4) == 0x7E) {
        haltOrHypervisorCall(imm16, true);
    } else {
        thumb2Undefined();
    }
}

void ARMInstructionSetDecoder::decodeThumb32LoadStore(uint32_t hw1, uint32_t hw2)
{
    uint32_t Rn = bits(hw1, 3, 0), Rt = bits(hw2, 15, 12), Rd = bits(hw2, 11, 8);
    bool L = bit(hw1, 4);
    // This must come before the test of bit 12, which these halfwords also have set; otherwise
    // SIMD accesses would be decoded as signed stores.
    if (bits(hw1, 15, 8) == 0xF9 && !bit(hw1, 4)) {
        simdLoadStore((bits(hw1, 7, 0) << 16) | hw2);
        return;
    }
    if (bit(hw1, 12)) {
        decodeThumb32SingleLoadStore(hw1, hw2);
        return;
    }
    if (!bit(hw1, 6)) {
        // Equal bits 8 and 7 are no valid direction for a load or store multiple, and the encoding
        // is used for the exception state instructions instead.
        if (bit(hw1, 8) == bit(hw1, 7)) {
            if (!L)
                thumb2StoreReturnState(bit(hw1, 7), bit(hw1, 5), Rn, bits(hw2, 4, 0));
            else
                thumb2ReturnFromException(bit(hw1, 7), bit(hw1, 5), Rn);
        } else {
            thumb2LoadStoreMultiple(bit(hw1, 8), bit(hw1, 7), bit(hw1, 5), L, Rn, bit(hw2, 15),
                                    bit(hw2, 14), bits(hw2, 12, 0));
        }
        return;
    }
    bool b8 = bit(hw1, 8), b7 = bit(hw1, 7), b5 = bit(hw1, 5);
    uint32_t op = bits(hw2, 7, 4);
    // The tests run from narrow to wide, since the secure gateway and test-target instructions are
    // carved out of the dual and exclusive encodings. Moving a general branch up would swallow
    // them.
    if (b8 && b5 && Rn == 15 && hw2 == 0xE97F) {
        thumb2SecureGateway();
    } else if (!b8 && !b7 && !b5 && !L && Rt == 15) {
        thumb2TestTarget(Rn, Rd, bit(hw2, 7), bit(hw2, 6));
    } else if (!b8 && !b5 && b7
               && (op == 8 || op == 9 || op == 10 || op == 12 || op == 13 || op == 14)) {
        thumb2LoadAcquireStoreRelease(L, op, bits(hw2, 3, 0), Rt, Rn);
    } else if (!b8 && !b5 && !b7) {
        thumb2LoadStoreExclusive(L, Rn, Rt, Rd, bits(hw2, 7, 0));
    } else if (!b8 && !b5) {
        // The table branches also arrive here, as loads with op 0 for bytes and 1 for halfwords,
        // so an implementation cannot treat each call as an exclusive access.
        thumb2LoadStoreExclusiveOther(L, Rn, Rt, Rd, op, bits(hw2, 3, 0));
    } else {
        thumb2LoadStoreDual(b8, b7, b5, L, Rn, Rt, Rd, bits(hw2, 7, 0));
    }
}

void ARMInstructionSetDecoder::decodeThumb32SingleLoadStore(uint32_t hw1, uint32_t hw2)
{
    uint32_t Rn = bits(hw1, 3, 0), Rt = bits(hw2, 15, 12), Rm = bits(hw2, 3, 0);
    bool isSigned = bit(hw1, 8), L = bit(hw1, 4), instructionPreload = bit(hw1, 8);
    uint32_t size = bits(hw1, 6, 5), imm12 = bits(hw2, 11, 0), imm8 = bits(hw2, 7, 0);
    uint32_t imm2 = bits(hw2, 5, 4);
    // A byte or halfword load into r15 is not a load but a memory hint, so it must be separated
    // before a load operation gets it.
    bool preload = Rt == 15 && L && size <= 1;
    // The literal forms go first because bit 7 gives the sign of the offset there, while for other
    // bases it selects the 12-bit immediate form.
    if (Rn == 15) {
        if (preload && size == 0)
            thumb2PreloadLiteral(instructionPreload, bit(hw1, 7), imm12);
        else
            thumb2LoadLiteral(isSigned, bit(hw1, 7), size, L, Rt, imm12);
    } else if (bit(hw1, 7)) {
        if (preload)
            thumb2PreloadImmediate12(instructionPreload, Rn, size, imm12);
        else
            thumb2LoadStoreImmediate12(isSigned, size, L, Rn, Rt, imm12);
    } else if (bits(hw2, 10, 8) == 0) {
        // The shift amount of a register offset is only two bits wide, 0 to 3, and the two bits
        // above it must be zero.
        if (bits(hw2, 7, 6) != 0)
            thumb2Undefined();
        else if (preload)
            thumb2PreloadRegister(instructionPreload, Rn, size, imm2, Rm);
        else
            thumb2LoadStoreRegisterOffset(isSigned, size, L, Rn, Rt, imm2, Rm);
    } else if (!bit(hw2, 8) && bit(hw2, 9)) {
        thumb2LoadStoreUnprivileged(isSigned, size, L, Rn, Rt, imm8);
    } else if (bits(hw2, 9, 8) == 0) {
        // Bit 10 is set whenever this point is reached, since the case with bits 10 to 8 all zero
        // was handled above. The offset is passed as a positive number and is to be subtracted.
        if (preload)
            thumb2PreloadNegativeImmediate8(instructionPreload, Rn, size, imm8);
        else
            thumb2LoadStoreNegativeImmediate8(isSigned, size, L, Rn, Rt, imm8);
    } else if (!bit(hw2, 10)) {
        thumb2LoadStorePostIndexed(isSigned, size, L, Rn, Rt, bit(hw2, 9), imm8);
    } else {
        thumb2LoadStorePreIndexed(isSigned, size, L, Rn, Rt, bit(hw2, 9), imm8);
    }
}

void ARMInstructionSetDecoder::decodeThumb32Register(uint32_t hw1, uint32_t hw2)
{
    uint32_t Rn = bits(hw1, 3, 0), Rd = bits(hw2, 11, 8), Rm = bits(hw2, 3, 0);
    if (!bit(hw1, 12)) {
        uint32_t op = bits(hw1, 8, 5);
        bool S = bit(hw1, 4);
        uint32_t imm5 = (bits(hw2, 14, 12) << 2) | bits(hw2, 7, 6), type = bits(hw2, 5, 4);
        // Two groups are taken out before the general form: halfword packing, and the ORR
        // encodings with Rm 13 or 15 or with bit 15 set, which hold the scalar shifts and
        // conditional selects.
        if (op == 6 && !S)
            packHalfword(Rn, Rd, imm5, bit(hw2, 5), Rm);
        else if (op == 2 && (Rm == 13 || Rm == 15 || bit(hw2, 15)))
            thumb2ScalarShiftConditionalSelect(2, S, Rn, Rd, imm5, type, Rm, bit(hw2, 15));
        else
            thumb2DataProcessingShiftedRegister(op, S, Rn, Rd, imm5, type, Rm, bit(hw2, 15));
        return;
    }
    if (bit(hw1, 8)) {
        if (!bit(hw1, 7))
            decodeThumb32Multiply(hw1, hw2);
        else
            decodeThumb32LongMultiply(hw1, hw2);
        return;
    }
    // All the register forms below need ones in the top four bits of the second halfword, so one
    // test covers them.
    if (bits(hw2, 15, 12) != 15) {
        thumb2Undefined();
        return;
    }
    uint32_t op1 = bits(hw1, 6, 4), op2 = bits(hw2, 6, 4);
    if (!bit(hw1, 7)) {
        if (!bit(hw2, 7))
            thumb2ShiftRegister(bits(hw1, 6, 5), bit(hw1, 4), Rn, Rd, op2, Rm);
        else if (op1 <= 5)
            extendAndAdd(op1, Rn, Rd, bits(hw2, 5, 4), Rm);
        else
            thumb2Undefined();
        return;
    }
    if (!bit(hw2, 7)) {
        // Both tables close the gap at index 3, so that field value 4 becomes 3, and mark
        // unallocated values with -1. The sign is tested before the call because the parameters
        // are unsigned.
        static const int prefixes[8] = {0, 1, 2, -1, 3, 4, 5, -1};
        static const int operations[8] = {0, 1, 2, -1, 3, 4, 5, -1};
        int prefix = prefixes[op2], op = operations[op1];
        if (prefix < 0 || op < 0)
            thumb2Undefined();
        else
            parallelAddSubtract(prefix, op, Rd, Rm, Rn);
        return;
    }
    switch (op1) {
    case 0:
        saturatingAddSubtract(op2 <= 3 ? op2 : 0, Rn, Rd, Rm);
        return;
    case 1:
        // Code 2 in the middle of the byte reversals is the bit reversal, whose operation takes
        // the destination first.
        if (op2 == 0 || op2 == 1 || op2 == 3)
            reverseBytes(op2, Rn, Rd);
        else if (op2 == 2)
            reverseBits(Rd, Rn);
        else
            thumb2Undefined();
        return;
    case 2:
        if (op2 == 0)
            selectBytes(Rn, Rd, Rm);
        else
            thumb2Undefined();
        return;
    case 3:
        if (op2 == 0)
            countLeadingZeros(Rd, Rm);
        else
            thumb2Undefined();
        return;
    case 4:
    case 5:
        // Size and polynomial are folded into one number: op2 of 2 with op1 of 5 gives 2 * 2 + 1 =
        // 5.
        if (op2 <= 2)
            crc32Instruction(op2 * 2 + (op1 == 5 ? 1 : 0), Rn, Rd, Rm);
        else
            thumb2Undefined();
        return;
    default:
        thumb2Undefined();
        return;
    }
}

// Each case returns once it has found its operation; a break means that op2 did not fit and leads
// to the shared undefined call at the end.
void ARMInstructionSetDecoder::decodeThumb32Multiply(uint32_t hw1, uint32_t hw2)
{
    uint32_t Rn = bits(hw1, 3, 0), Ra = bits(hw2, 15, 12), Rd = bits(hw2, 11, 8);
    uint32_t Rm = bits(hw2, 3, 0);
    uint32_t op1 = bits(hw1, 6, 4), op2 = bits(hw2, 6, 4);
    // Register 15 cannot be an accumulator, so the encoding uses it to select the form without
    // one.
    bool noAccumulator = Ra == 15;
    bool N = bit(hw2, 5), M = bit(hw2, 4);
    switch (op1) {
    case 0:
        if (op2 == 0) {
            if (noAccumulator)
                multiply(false, Rd, Rm, Rn);
            else
                multiplyAccumulate(false, Rd, Ra, Rm, Rn);
            return;
        }
        // Multiply-subtract has no form without an accumulator, so Ra equal to 15 falls through to
        // undefined.
        if (op2 == 1 && !noAccumulator) {
            multiplySubtract(Rd, Ra, Rm, Rn);
            return;
        }
        break;
    case 1:
        // The two low bits of op2 are N and M, so the four values cover each pairing of halves:
        // op2 of 2 takes the top of Rn and the bottom of Rm.
        if (op2 <= 3) {
            if (noAccumulator)
                signedMultiplyHalfwords(Rd, Rm, M, N, Rn);
            else
                signedMultiplyAccumulateHalfwords(Rd, Ra, Rm, M, N, Rn);
            return;
        }
        break;
    case 2:
        if (op2 <= 1) {
            if (noAccumulator)
                signedDualMultiplyAdd(Rd, Rm, M, Rn);
            else
                signedMultiplyAccumulateDual(Rd, Ra, Rm, M, Rn);
            return;
        }
        break;
    case 3:
        if (op2 <= 1) {
            if (noAccumulator)
                signedMultiplyWordHalfword(Rd, Rm, M, Rn);
            else
                signedMultiplyAccumulateWordHalfword(Rd, Ra, Rm, M, Rn);
            return;
        }
        break;
    case 4:
        if (op2 <= 1) {
            if (noAccumulator)
                signedDualMultiplySubtract(Rd, Rm, M, Rn);
            else
                signedMultiplySubtractDual(Rd, Ra, Rm, M, Rn);
            return;
        }
        break;
    case 5:
        if (op2 <= 1) {
            if (noAccumulator)
                signedMostSignificantMultiply(Rd, Rm, M, Rn);
            else if (Rd == 15)
                thumb2AuthenticateRegister(Ra, Rn, Rm, M);
            else
                signedMostSignificantMultiplyAccumulate(Rd, Ra, Rm, M, Rn);
            return;
        }
        break;
    case 6:
        // The most significant multiply-subtract always needs an accumulator, which leaves Ra
        // equal to 15 free for the generic pointer authentication code.
        if (op2 <= 1) {
            if (noAccumulator)
                thumb2PointerAuthenticationGeneric(Rd, Rn, Rm);
            else
                signedMostSignificantMultiplySubtract(Rd, Ra, Rm, M, Rn);
            return;
        }
        break;
    default:
        if (op2 == 0) {
            if (noAccumulator)
                unsignedSumAbsoluteDifferences(Rd, Rm, Rn);
            else
                unsignedSumAbsoluteDifferencesAccumulate(Rd, Ra, Rm, Rn);
            return;
        }
        break;
    }
    thumb2Undefined();
}

void ARMInstructionSetDecoder::decodeThumb32LongMultiply(uint32_t hw1, uint32_t hw2)
{
    uint32_t Rn = bits(hw1, 3, 0), RdLo = bits(hw2, 15, 12), RdHi = bits(hw2, 11, 8);
    uint32_t Rm = bits(hw2, 3, 0);
    // op2 is four bits wide here, against three in decodeThumb32Multiply, so the values of the two
    // functions cannot be compared.
    uint32_t op1 = bits(hw1, 6, 4), op2 = bits(hw2, 7, 4);
    bool N = bit(hw2, 5), M = bit(hw2, 4);
    // The shifted tests each cover a range: op2 >> 2 equal to 2 means 8 to 11, with M and N
    // choosing halves, and op2 >> 1 equal to 6 means 12 and 13, with M alone varying. The
    // divisions have a single destination, which sits in the RdHi field, and RdLo is ignored for
    // them.
    if (op1 == 0 && op2 == 0)
        signedMultiplyLong(false, RdHi, RdLo, Rm, Rn);
    else if (op1 == 1 && op2 == 15)
        thumb2Divide(false, Rn, RdHi, Rm);
    else if (op1 == 2 && op2 == 0)
        unsignedMultiplyLong(false, RdHi, RdLo, Rm, Rn);
    else if (op1 == 3 && op2 == 15)
        thumb2Divide(true, Rn, RdHi, Rm);
    else if (op1 == 4 && op2 == 0)
        signedMultiplyAccumulateLong(false, RdHi, RdLo, Rm, Rn);
    else if (op1 == 4 && (op2 >> 2) == 2)
        signedMultiplyAccumulateLongHalfwords(RdHi, RdLo, Rm, M, N, Rn);
    else if (op1 == 4 && (op2 >> 1) == 6)
        signedMultiplyAccumulateLongDual(RdHi, RdLo, Rm, M, Rn);
    else if (op1 == 5 && (op2 >> 1) == 6)
        signedMultiplySubtractLongDual(RdHi, RdLo, Rm, M, Rn);
    else if (op1 == 6 && op2 == 0)
        unsignedMultiplyAccumulateLong(false, RdHi, RdLo, Rm, Rn);
    else if (op1 == 6 && op2 == 6)
        unsignedMultiplyAccumulateAccumulateLong(RdHi, RdLo, Rm, Rn);
    else
        thumb2Undefined();
}
