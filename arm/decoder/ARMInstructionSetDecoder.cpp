/*
 * Splits ARM instruction words into bit fields and reports each decoded instruction through a call
 * to one instruction-form method, which gives the implementer its operands. decodeARM resets the
 * per-word state, lets beginInstruction refuse a conditional word, and then picks a group decoder
 * by the high bits. Words with condition 15 take their own path, except on v4T. Group decoders
 * narrow the encoding step by step, so the order of their tests often matters, and unallocated
 * patterns end in an undefined form. The architecture chosen at construction decides which
 * encodings exist. Coprocessor and hint decoding is written to serve 32-bit Thumb as well, and
 * some operation numbers are rearranged so that both instruction sets share a form.
 */
#include "ARMInstructionSetDecoder.h"
#include "ARMBitFields.h"

#include "ARMArchitecture.h"

using namespace ARMBitFields;

namespace {

// The 16-bit immediate of UDF, HLT, HVC and BKPT-like encodings: bits 19..8 then bits 3..0.
inline uint32_t armImmediate16(uint32_t word)
{
    // For 0xE7F123F4 the upper part is 0x123 and the lower part 4, which gives 0x1234.
    return (bits(word, 19, 8) << 4) | bits(word, 3, 0);
}

} // namespace

// Condition 14 means "always", so the state read before the first word is that of an unconditional
// instruction that is no branch.
ARMInstructionSetDecoder::ARMInstructionSetDecoder(int architecture)
    : halfwordPending(false), firstHalfword(0), architecture(architecture), condition(14),
      isBranch(false), isBranchWithLink(false)
{
}

ARMInstructionSetDecoder::~ARMInstructionSetDecoder() = default;

// The default drops the immediate, so an implementer that handles armUndefined alone still
// receives these words. One that wants the immediate overrides this form instead. The two Thumb
// versions below work the same way.
void ARMInstructionSetDecoder::armPermanentlyUndefined(uint32_t)
{
    armUndefined();
}

void ARMInstructionSetDecoder::thumbPermanentlyUndefined(uint32_t)
{
    thumbUndefined();
}

void ARMInstructionSetDecoder::thumb2PermanentlyUndefined(uint32_t)
{
    thumb2Undefined();
}

// Expands the 12-bit modified immediate of 32-bit Thumb into its 32-bit constant. carryProduced
// may be null when the caller does not need the carry; if it is given, carry must be valid too,
// because the rotated case writes it. In the byte-pattern case *carry is left as it was.
uint32_t ARMInstructionSetDecoder::thumbExpandImmediate(uint32_t imm12, bool *carryProduced,
                                                        bool *carry)
{
    uint32_t result;
    // With the top two bits clear the low byte is placed or repeated, not rotated.
    if (bits(imm12, 11, 10) == 0) {
        uint32_t imm8 = bits(imm12, 7, 0);
        // With the byte 0xAB the four cases give 0x000000AB, 0x00AB00AB, 0xAB00AB00 and
        // 0xABABABAB.
        switch (bits(imm12, 9, 8)) {
        case 0: result = imm8; break;
        case 1: result = imm8 | (imm8 << 16); break;
        case 2: result = (imm8 << 8) | (imm8 << 24); break;
        default: result = imm8 * 0x01010101u; break;
        }
        // The byte patterns leave the carry flag alone, which the caller learns from this false.
        if (carryProduced)
            *carryProduced = false;
    } else {
        // Bit 7 of the value is implied to be one, which frees that bit of imm12 to be the lowest
        // bit of the rotation.
        uint32_t value = 0x80 | bits(imm12, 6, 0);
        // One of bits 11 and 10 is set here, so the rotation is 8 to 31 and neither shift below
        // reaches 32. For 0x4FF the value is 0xFF and the rotation 9, which gives 0x7F800000.
        uint32_t rotation = bits(imm12, 11, 7);
        result = (value >> rotation) | (value << ((32 - rotation) & 31));
        // The carry is the top bit of the rotated result: 0x400 expands to 0x80000000 and gives
        // carry 1, while 0x4FF gives carry 0.
        if (carryProduced) {
            *carryProduced = true;
            *carry = bit(result, 31);
        }
    }
    return result;
}

// Builds the signed byte offset of a 32-bit Thumb branch from its scattered fields: S is the sign,
// J1 and J2 give bits 23 and 22, imm10 bits 21 to 12 and imm11 bits 11 to 1. The result is even
// and spans about 16 MB either way. With S, J1 and J2 set, imm10 0x3FF and imm11 0x7FE, it is -4.
int32_t ARMInstructionSetDecoder::thumbBranchOffset(bool S, bool J1, bool J2, uint32_t imm10,
                                                    uint32_t imm11)
{
    uint32_t offset = (imm11 << 1) | (imm10 << 12);
    // J1 and J2 are stored relative to the sign: equal to S means the offset bit is one. A short
    // forward branch therefore has S clear but J1 and J2 set, and both offset bits stay zero.
    if (J1 == S)
        offset |= 1u << 23;
    if (J2 == S)
        offset |= 1u << 22;
    // Fills bits 31 to 24, which extends the sign of the 25-bit offset.
    if (S)
        offset |= 0xFF000000u;
    return static_cast<int32_t>(offset);
}

// Other values give true, including v6M, whose few 32-bit instructions still need decoding as
// pairs, and unknownArchitecture.
bool ARMInstructionSetDecoder::hasThumb32() const
{
    return architecture != v4T && architecture != v5TE && architecture != v6;
}

// ---------------------------------------------------------------------------------------
// A32

void ARMInstructionSetDecoder::decodeARM(uint32_t word)
{
    // Cleared before the early returns below, so a word that is refused or takes the unconditional
    // path does not inherit the branch flags of the word before it.
    isBranch = false;
    isBranchWithLink = false;
    condition = static_cast<int>(word >> 28);
    // Condition 15 selects a separate instruction space from v5 on; on v4T it is still a condition
    // and goes through beginInstruction. The unconditional path records condition 14, because its
    // instructions are not conditional, and does not ask beginInstruction.
    if (condition == 15 && architecture != v4T) {
        condition = 14;
        decodeArmUnconditional(word);
        return;
    }
    // When beginInstruction refuses the word, no form is called, but condition and the cleared
    // branch flags already describe this word.
    if (!beginInstruction(condition))
        return;
    // These bits have the same places in the load and store groups: P for pre-indexing, U for
    // adding the offset, W for write-back and L for load. In the other groups the same positions
    // mean other things, and those decoders extract their own.
    bool P = bit(word, 24), U = bit(word, 23), W = bit(word, 21), L = bit(word, 20);
    uint32_t Rn = bits(word, 19, 16), Rt = bits(word, 15, 12);
    switch (bits(word, 27, 26)) {
    case 2:
        if (bit(word, 25)) {
            // Set before the call so that armBranch can already see it. The offset is passed raw,
            // neither shifted nor sign-extended: 0xEB000001 calls armBranch with link true and
            // imm24 1.
            isBranch = true;
            armBranch(bit(word, 24), bits(word, 23, 0));
        } else {
            armLoadStoreMultiple(P, U, bit(word, 22), W, L, Rn, bits(word, 15, 0));
        }
        return;
    case 3:
        decodeArmCoprocessor(word);
        return;
    case 1:
        if (!bit(word, 25)) {
            armLoadStoreImmediate(P, U, bit(word, 22), W, L, Rn, Rt, bits(word, 11, 0));
        } else if (!bit(word, 4)) {
            // A register offset requires bit 4 to be clear; with bit 4 set the same space holds
            // the media instructions.
            armLoadStoreRegister(P, U, bit(word, 22), W, L, Rn, Rt, bits(word, 11, 7),
                                 bits(word, 6, 5), bits(word, 3, 0));
        } else if (architecture == v4T || architecture == v5TE) {
            // Before v6 there are no media instructions, and just the permanently undefined
            // pattern is told apart. The comparison includes the condition, so it needs condition
            // 14, while decodeArmMedia accepts that pattern under other conditions too.
            if (bits(word, 31, 20) == 0xE7F && bits(word, 7, 4) == 0xF)
                armPermanentlyUndefined(armImmediate16(word));
            else
                armUndefined();
        } else {
            decodeArmMedia(word);
        }
        return;
    default:
        decodeArmDataProcessingAndMiscellaneous(word);
        return;
    }
}

void ARMInstructionSetDecoder::decodeArmUnconditional(uint32_t word)
{
    switch (bits(word, 27, 24)) {
    case 0x1:
        // Bit 16 separates the processor-state change from the endianness change tested next. Both
        // came with v6; v5TE is the one older value to rule out, since decodeARM does not send v4T
        // here.
        if (bits(word, 23, 20) == 0 && !bit(word, 16) && !bit(word, 5)) {
            if (architecture == v5TE)
                armUndefined();
            else
                armChangeProcessorState(bits(word, 19, 18), bit(word, 17), bit(word, 8),
                                        bit(word, 7), bit(word, 6), bits(word, 4, 0));
        } else if (bits(word, 23, 16) == 0x01 && bits(word, 7, 4) == 0) {
            if (architecture == v5TE)
                armUndefined();
            else
                armSetEndianness(bit(word, 9));
        } else {
            armUndefined();
        }
        return;
    case 0x2:
    case 0x3:
        // The two cases differ in bit 24 alone, which is the U operand.
        simdDataProcessing(bit(word, 24), bits(word, 23, 0));
        return;
    case 0x4:
        // With bit 20 clear this is a SIMD element or structure transfer; with it set, the word
        // belongs to the preloads and barriers.
        if (!bit(word, 20)) {
            simdLoadStore(bits(word, 23, 0));
            return;
        }
        decodeArmHintsAndBarriers(word);
        return;
    case 0x5:
    case 0x6:
    case 0x7:
        decodeArmHintsAndBarriers(word);
        return;
    case 0x8:
    case 0x9:
        // Storing the return state has the stack pointer, 13, fixed in the base field and 5 in
        // bits 11 to 8. The matching return has L set, a free base register and 0xA in those bits.
        if (bit(word, 22) && !bit(word, 20) && bits(word, 19, 16) == 0xD
            && bits(word, 11, 8) == 0x5) {
            if (architecture == v5TE)
                armUndefined();
            else
                armStoreReturnState(bit(word, 24), bit(word, 23), bit(word, 21),
                                    bits(word, 4, 0));
        } else if (!bit(word, 22) && bit(word, 20) && bits(word, 11, 8) == 0xA) {
            if (architecture == v5TE)
                armUndefined();
            else
                armReturnFromException(bit(word, 24), bit(word, 23), bit(word, 21),
                                       bits(word, 19, 16));
        } else {
            armUndefined();
        }
        return;
    case 0xA:
    case 0xB:
        // Bit 24 is not a link flag here: it is H, the halfword part of the target address, since
        // the branch switches to Thumb.
        armBranchLinkExchangeImmediate(bit(word, 24), bits(word, 23, 0));
        return;
    case 0xC:
    case 0xD:
    case 0xE:
    case 0xF:
        // Bit 28 is set in these words, so the shared decoder reports them with two equal to 1.
        decodeCoprocessorSpace(word);
        return;
    default:
        armUndefined();
        return;
    }
}

void ARMInstructionSetDecoder::decodeArmHintsAndBarriers(uint32_t word)
{
    // Preloads are recognised first. Bit 24 clear means an instruction preload, hence the
    // negation, and bit 25 a register offset. 0xF5D0F000 is a data preload with U and R set, base
    // 0 and offset 0.
    if (bits(word, 21, 20) == 1) {
        armPreload(!bit(word, 24), bit(word, 25), bit(word, 23), bit(word, 22),
                   bits(word, 19, 16), bits(word, 11, 0));
        return;
    }
    if (bits(word, 22, 20) != 7) {
        armUndefined();
        return;
    }
    // These three architectures have no barrier encodings in this space, so the same words are
    // undefined for them.
    bool noBarriers = architecture == v4T || architecture == v5TE || architecture == v6;
    uint32_t option = bits(word, 3, 0);
    // Bits 7 to 4 choose the operation and the low four bits its option: 0xF57FF05F is a data
    // memory barrier with option 15.
    switch (bits(word, 7, 4)) {
    case 1:
        if (noBarriers || architecture == v6M)
            armUndefined();
        else
            clearExclusive();
        return;
    case 4:
        if (noBarriers)
            armUndefined();
        else
            dataSynchronizationBarrier(option);
        return;
    case 5:
        if (noBarriers)
            armUndefined();
        else
            dataMemoryBarrier(option);
        return;
    case 6:
        if (noBarriers)
            armUndefined();
        else
            instructionSynchronizationBarrier(option);
        return;
    default:
        armUndefined();
        return;
    }
}

void ARMInstructionSetDecoder::decodeArmCoprocessor(uint32_t word)
{
    // Differs from decodeCoprocessorSpace in that the forms get 0 for two, bit 24 beside bit 25
    // means a supervisor call, and no coprocessor number is set aside for simdExtension or the MVE
    // forms.
    uint32_t coprocessor = bits(word, 11, 8);
    bool vfp = coprocessor >= 9 && coprocessor <= 11;
    if (!bit(word, 25)) {
        // A transfer with P, U and W all clear does not exist, so that pattern holds the moves of
        // two registers.
        if (bits(word, 24, 23) != 0 || bit(word, 21)) {
            if (vfp)
                vfpLoadStore(word);
            else
                coprocessorLoadStore(0, bit(word, 24), bit(word, 23), bit(word, 22),
                                     bit(word, 21), bit(word, 20), bits(word, 19, 16),
                                     bits(word, 15, 12), coprocessor, bits(word, 7, 0));
        } else if (architecture == v4T || !bit(word, 22)) {
            // The two-register moves need bit 22 set and came after v4T.
            armUndefined();
        } else if (coprocessor == 10 || coprocessor == 11) {
            vfpMoveTwoRegisters(word);
        } else {
            coprocessorMoveTwoRegisters(0, bit(word, 20), bits(word, 19, 16), bits(word, 15, 12),
                                        coprocessor, bits(word, 7, 4), bits(word, 3, 0));
        }
    } else if (bit(word, 24)) {
        // This test must precede the register and data-processing tests, because the call number
        // covers bits 23 to 0, including bit 4 and the coprocessor field.
        armSupervisorCall(bits(word, 23, 0));
    } else if (bit(word, 4)) {
        if (vfp)
            vfpMoveSingle(word);
        else
            coprocessorMoveRegister(0, bits(word, 23, 21), bit(word, 20), bits(word, 19, 16),
                                    bits(word, 15, 12), coprocessor, bits(word, 7, 5),
                                    bits(word, 3, 0));
    } else if (vfp || coprocessor == 8) {
        vfpDataProcessing(word);
    } else {
        coprocessorDataProcessing(0, bits(word, 23, 20), bits(word, 19, 16), bits(word, 15, 12),
                                  coprocessor, bits(word, 7, 5), bits(word, 3, 0));
    }
}

void ARMInstructionSetDecoder::decodeArmMedia(uint32_t word)
{
    uint32_t Rn = bits(word, 19, 16), Rd = bits(word, 15, 12), Rm = bits(word, 3, 0);
    uint32_t op1 = bits(word, 22, 20);
    switch (bits(word, 24, 23)) {
    case 0: {
        // The two tables turn the A32 encoding into the numbering of parallelAddSubtract, with -1
        // for unallocated patterns. UADD16 has op1 5 and bits 7 to 5 zero, which gives prefix 3
        // and operation 1.
        static const int prefixes[8] = {-1, 0, 1, 2, -1, 3, 4, 5};
        static const int operations[8] = {1, 2, 5, 4, 0, -1, -1, 3};
        int prefix = prefixes[op1], op = operations[bits(word, 7, 5)];
        // Checked before the call because prefix and op are passed as unsigned values, where -1
        // would become a huge number.
        if (prefix < 0 || op < 0)
            armUndefined();
        else
            parallelAddSubtract(prefix, op, Rd, Rm, Rn);
        return;
    }
    case 1:
        // Here and in the saturate test below bit 5 alone is checked of the low opcode bits, since
        // the shift amount fills bits 11 to 7 and bit 6 chooses the kind of shift.
        if (op1 == 0 && !bit(word, 5)) {
            packHalfword(Rn, Rd, bits(word, 11, 7), bit(word, 6), Rm);
        } else if (bit(word, 21) && !bit(word, 5)) {
            armSaturate(bit(word, 22), bits(word, 20, 16), Rd, bits(word, 11, 7), bit(word, 6),
                        Rm);
        } else if (bits(word, 21, 20) == 2 && bits(word, 7, 4) == 3) {
            armSaturate16(bit(word, 22), bits(word, 19, 16), Rd, Rm);
        } else if (op1 == 0 && bits(word, 7, 4) == 0xB) {
            selectBytes(Rn, Rd, Rm);
        } else if (bits(word, 7, 4) == 7) {
            // Renumbers op1 into the order that 32-bit Thumb uses: 6, a byte extended with zeros,
            // becomes 5. Rn is passed on even when it is 15, which means an extension without an
            // addition.
            static const int operations[8] = {2, -1, 4, 0, 3, -1, 5, 1};
            int op = operations[op1];
            if (op < 0)
                armUndefined();
            else
                extendAndAdd(op, Rn, Rd, bits(word, 11, 10), Rm);
        } else if (bits(word, 6, 4) == 3 && bit(word, 22) && !bit(word, 7)) {
            reverseBits(Rd, Rm);
        } else if (bits(word, 6, 4) == 3) {
            // Bits 22 and 7 together tell the implementer which byte reversal it is.
            armReverseBytes(bit(word, 22), Rd, bit(word, 7), Rm);
        } else {
            armUndefined();
        }
        return;
    case 2: {
        // Multiplies of this group keep Rd in bits 19..16 and Ra in bits 15..12.
        uint32_t Ra = Rd, Rs = bits(word, 11, 8);
        // Bit 5 swaps the halfwords in the dual multiplies, but in the most-significant-word
        // multiplies it asks for rounding and is passed as R.
        bool X = bit(word, 5);
        uint32_t destination = Rn;
        // An accumulator field of 15 means there is nothing to accumulate, so a form without Ra is
        // called.
        if (op1 == 0) {
            if (!bit(word, 6)) {
                if (Ra == 15)
                    signedDualMultiplyAdd(destination, Rs, X, Rm);
                else
                    signedMultiplyAccumulateDual(destination, Ra, Rs, X, Rm);
            } else if (Ra == 15) {
                signedDualMultiplySubtract(destination, Rs, X, Rm);
            } else {
                signedMultiplySubtractDual(destination, Ra, Rs, X, Rm);
            }
        } else if (op1 == 1 || op1 == 3) {
            // The divisor is in bits 11 to 8 and the dividend in bits 3 to 0: 0xE710F211 calls
            // armDivide signed with Rd 0, Rm 2 and Rn 1. The accumulator field must be 15.
            if (bits(word, 7, 5) == 0 && Ra == 15)
                armDivide(op1 == 1, destination, Rs, Rm);
            else
                armUndefined();
        } else if (op1 == 4) {
            if (!bit(word, 6))
                signedMultiplyAccumulateLongDual(destination, Ra, Rs, X, Rm);
            else
                signedMultiplySubtractLongDual(destination, Ra, Rs, X, Rm);
        } else if (op1 == 5) {
            // 0 adds the accumulator and 3 subtracts from it; 1 and 2 are unallocated.
            uint32_t kind = bits(word, 7, 6);
            if (kind == 0 && Ra == 15)
                signedMostSignificantMultiply(destination, Rs, X, Rm);
            else if (kind == 0)
                signedMostSignificantMultiplyAccumulate(destination, Ra, Rs, X, Rm);
            else if (kind == 3)
                signedMostSignificantMultiplySubtract(destination, Ra, Rs, X, Rm);
            else
                armUndefined();
        } else {
            armUndefined();
        }
        return;
    }
    default:
        // A field of 15 in bits 15 to 12 again marks the version without an accumulator.
        if (op1 == 0 && bits(word, 7, 5) == 0) {
            if (Rd == 15)
                unsignedSumAbsoluteDifferences(Rn, bits(word, 11, 8), Rm);
            else
                unsignedSumAbsoluteDifferencesAccumulate(Rn, Rd, bits(word, 11, 8), Rm);
        } else if (bits(word, 22, 21) == 2 && bits(word, 6, 5) == 0) {
            armBitFieldClearInsert(bits(word, 20, 16), Rd, bits(word, 11, 7), Rm);
        } else if ((bits(word, 24, 21) & 0xD) == 0xD && bits(word, 6, 5) == 2) {
            armBitFieldExtract(bit(word, 22), bits(word, 20, 16), Rd, bits(word, 11, 7), Rm);
        } else {
            armPermanentlyUndefined(armImmediate16(word));
        }
        return;
    }
}

void ARMInstructionSetDecoder::decodeArmDataProcessingAndMiscellaneous(uint32_t word)
{
    bool S = bit(word, 20);
    uint32_t Rn = bits(word, 19, 16), Rd = bits(word, 15, 12), Rs = bits(word, 11, 8);
    uint32_t Rm = bits(word, 3, 0);
    // Bits 7 and 4 both set cannot be a shift by register, which needs bit 7 clear, so that space
    // holds the multiplies, swaps and extra transfers.
    bool extra = !bit(word, 25) && bit(word, 7) && bit(word, 4);
    // The multiplies must be taken out before the extra transfers, since they also satisfy that
    // condition.
    if (bits(word, 25, 24) == 0 && bits(word, 7, 4) == 9) {
        // Multiplies: Rd or RdHi in bits 19..16, Ra or RdLo in bits 15..12.
        switch (bits(word, 23, 21)) {
        // The form's Rm comes from bits 11 to 8 and its Rn from bits 3 to 0: 0xE0000291 calls
        // multiply with Rd 0, Rm 2 and Rn 1.
        case 0: multiply(S, Rn, Rs, Rm); return;
        case 1: multiplyAccumulate(S, Rn, Rd, Rs, Rm); return;
        case 2:
            // This multiply and the multiply-subtract below have no flag-setting version.
            if (S)
                armUndefined();
            else
                unsignedMultiplyAccumulateAccumulateLong(Rn, Rd, Rs, Rm);
            return;
        case 3:
            if (S)
                armUndefined();
            else
                multiplySubtract(Rn, Rd, Rs, Rm);
            return;
        case 4: unsignedMultiplyLong(S, Rn, Rd, Rs, Rm); return;
        case 5: unsignedMultiplyAccumulateLong(S, Rn, Rd, Rs, Rm); return;
        case 6: signedMultiplyLong(S, Rn, Rd, Rs, Rm); return;
        default: signedMultiplyAccumulateLong(S, Rn, Rd, Rs, Rm); return;
        }
    }
    // Test and compare operations without S would have no effect, so their encodings are reused
    // for the miscellaneous instructions. The extra transfers share bits 24 and 23 and have to be
    // kept out.
    if (bits(word, 24, 23) == 2 && !S && !extra) {
        decodeArmMiscellaneous(word);
        return;
    }
    if (extra) {
        uint32_t op2 = bits(word, 6, 5);
        // Bits 7 to 4 are 9 here: bit 23 chooses the exclusive and ordered accesses, and otherwise
        // bits 21 and 20 must be zero for a swap.
        if (op2 == 0) {
            if (bit(word, 23))
                armLoadStoreExclusive(bits(word, 22, 20), Rn, Rd, Rm, bits(word, 9, 8));
            else if (bits(word, 21, 20) == 0)
                armSwap(bit(word, 22), Rn, Rd, Rm);
            else
                armUndefined();
            return;
        }
        // With the load bit clear, op2 values 2 and 3 are the doubleword transfers. They need an
        // even first register, and not 14, whose partner would be 15: 4 stands for r4 and r5,
        // while 3 is undefined. v4T does not have them.
        if (op2 >= 2 && !S && (architecture == v4T || Rd == 14 || (Rd & 1))) {
            armUndefined();
            return;
        }
        // S is the load bit in this space. Rs and Rm carry the high and low four bits of the
        // offset when bit 22 selects an immediate.
        armLoadStoreExtra(bit(word, 24), bit(word, 23), bit(word, 22), bit(word, 21), S, Rn, Rd,
                          Rs, op2, Rm);
        return;
    }
    // The operands go out unexpanded. In the immediate form the Rs field is half the rotation:
    // 0xE3A01C01 passes rotate 12 and imm8 1, which stands for 1 rotated right by 24, or 0x100.
    uint32_t opcode = bits(word, 24, 21);
    // Moving r0 to itself is the traditional no-operation. The whole word is compared, so the same
    // move under another condition remains an ordinary data-processing instruction.
    if (word == 0xE1A00000u)
        nop();
    else if (bit(word, 25))
        armDataProcessingImmediate(opcode, S, Rn, Rd, Rs, bits(word, 7, 0));
    else if (!bit(word, 4))
        armDataProcessingShiftImmediate(opcode, S, Rn, Rd, bits(word, 11, 7), bits(word, 6, 5),
                                        Rm);
    else
        armDataProcessingShiftRegister(opcode, S, Rn, Rd, Rs, bits(word, 6, 5), Rm);
}

void ARMInstructionSetDecoder::decodeArmMiscellaneous(uint32_t word)
{
    uint32_t op = bits(word, 22, 21);
    uint32_t Rn = bits(word, 19, 16), Rd = bits(word, 15, 12), Rs = bits(word, 11, 8);
    uint32_t Rm = bits(word, 3, 0);
    // Bit 21 clear is a wide move whose upper four immediate bits sit in the Rn field: 0xE3012234
    // passes Rd 2 and 0x1234. With bit 21 set, Rn is the mask of a status write, and a mask of
    // zero turns the word into a hint.
    if (bit(word, 25)) {
        if (!bit(word, 21))
            armMoveWide(bit(word, 22), Rd, (Rn << 12) | bits(word, 11, 0));
        else if (Rn != 0)
            armMoveToStatusImmediate(bit(word, 22), Rn, Rs, bits(word, 7, 0));
        else if (!decodeHint(bits(word, 7, 0)))
            armUndefined();
        return;
    }
    // Bit 4 is clear here, because the caller has taken out the words with bits 7 and 4 both set.
    // What remains are the halfword multiplies, which v4T lacks.
    if (bit(word, 7)) {
        if (architecture == v4T) {
            armUndefined();
            return;
        }
        // M and N choose the top or bottom halfword of the operands taken from bits 11 to 8 and 3
        // to 0.
        bool M = bit(word, 6), N = bit(word, 5);
        switch (op) {
        case 0: signedMultiplyAccumulateHalfwords(Rn, Rd, Rs, M, N, Rm); return;
        case 1:
            // In the word-by-halfword multiplies bit 5 does not choose a halfword: it tells the
            // version without accumulator from the one with it.
            if (!N)
                signedMultiplyAccumulateWordHalfword(Rn, Rd, Rs, M, Rm);
            else
                signedMultiplyWordHalfword(Rn, Rs, M, Rm);
            return;
        case 2: signedMultiplyAccumulateLongHalfwords(Rn, Rd, Rs, M, N, Rm); return;
        default: signedMultiplyHalfwords(Rn, Rs, M, N, Rm); return;
        }
    }
    switch (bits(word, 7, 4)) {
    case 0: {
        bool banked = bit(word, 9);
        // For a banked register bit 8 becomes bit 4 of the selector, so Rn 2 with bit 8 set gives
        // 0x12. Otherwise the selector is the plain Rn field, which is the mask in a status write.
        uint32_t selector = Rn | (banked ? bit(word, 8) << 4 : 0);
        if (!bit(word, 21))
            armMoveFromStatus(bit(word, 22), selector, Rd, banked);
        else
            armMoveToStatusRegister(bit(word, 22), selector, Rm, banked);
        return;
    }
    case 1:
        if (op == 3 && architecture != v4T)
            countLeadingZeros(Rd, Rm);
        else if (op == 1)
            armBranchExchange(1, Rm);
        else
            armUndefined();
        return;
    case 2:
        if (op == 1)
            armBranchExchange(2, Rm);
        else
            armUndefined();
        return;
    case 3:
        if (op == 1 && architecture != v4T)
            armBranchExchange(3, Rm);
        else
            armUndefined();
        return;
    case 4:
        // op is the operand size, byte, halfword or word, so 3 has no meaning. Bit 9 chooses the
        // polynomial and becomes the lowest bit of the operand: a word with bit 9 set gives 5.
        if (op == 3)
            armUndefined();
        else
            crc32Instruction(op * 2 + bit(word, 9), Rn, Rd, Rm);
        return;
    case 5: {
        // Swaps the middle two operations to match the order used by 32-bit Thumb, so that the
        // form sees one numbering from both instruction sets.
        static const uint32_t operations[4] = {0, 2, 1, 3};
        if (architecture == v4T)
            armUndefined();
        else
            saturatingAddSubtract(operations[op], Rn, Rd, Rm);
        return;
    }
    case 6:
        exceptionReturn();
        return;
    // Just the value 7 gets here, since words with bit 7 set have returned above.
    default:
        // The breakpoint number is passed in its two parts, but the halt and hypervisor forms get
        // it joined. For those two op is 0 or 2, so bit 22 tells them apart.
        if (op == 1 && architecture != v4T)
            armBreakpoint(bits(word, 19, 8), Rm);
        else if (op == 3)
            armSecureMonitorCall(Rm);
        else if ((op & 1) == 0
                 && (architecture == v7R || architecture == v7A || architecture == v8A
                     || architecture == v8R))
            haltOrHypervisorCall(armImmediate16(word), bit(word, 22));
        else
            armUndefined();
        return;
    }
}

// ---------------------------------------------------------------------------------------
// Coprocessor space and hints, shared by A32 and 32-bit Thumb

void ARMInstructionSetDecoder::decodeCoprocessorSpace(uint32_t word)
{
    uint32_t coprocessor = bits(word, 11, 8);
    // Bit 28 separates the second set of coprocessor instructions from the first. It is passed
    // along so that one form can serve both.
    uint32_t two = bit(word, 28);
    bool vfp = coprocessor >= 9 && coprocessor <= 11;
    // On v8.1-M Mainline coprocessors 14 and 15 hold the vector extension; on other architectures
    // they stay ordinary coprocessors.
    bool mve = architecture == v8_1M_Mainline && coprocessor >= 14;
    // These numbers are claimed before the division into transfers, moves and data processing,
    // because simdExtension receives the whole word and sorts it out itself. Words with bits 25
    // and 24 both set are left out: there the coprocessor field is part of a SIMD instruction.
    if (bits(word, 25, 24) != 3 && (coprocessor == 8 || coprocessor == 12 || coprocessor == 13)) {
        simdExtension(word);
    } else if (!bit(word, 25)) {
        // As in decodeArmCoprocessor, a transfer needs P, U or W set, and the rest are
        // two-register moves. Floating-point numbers are tested before the MVE ones and the
        // general form comes last.
        if (bits(word, 24, 23) != 0 || bit(word, 21)) {
            if (vfp)
                vfpLoadStore(word);
            else if (mve)
                mveLoadStore(word);
            else
                coprocessorLoadStore(two, bit(word, 24), bit(word, 23), bit(word, 22),
                                     bit(word, 21), bit(word, 20), bits(word, 19, 16),
                                     bits(word, 15, 12), coprocessor, bits(word, 7, 0));
        } else if (coprocessor == 10 || coprocessor == 11) {
            vfpMoveTwoRegisters(word);
        } else if (mve) {
            mveMoveTwoLanes(word);
        } else {
            coprocessorMoveTwoRegisters(two, bit(word, 20), bits(word, 19, 16),
                                        bits(word, 15, 12), coprocessor, bits(word, 7, 4),
                                        bits(word, 3, 0));
        }
    } else if (bit(word, 24)) {
        // For SIMD data processing bit 28 is the U operand and not the mark of the second set.
        if (bit(word, 27))
            simdDataProcessing(two, bits(word, 23, 0));
        else
            armUndefined();
    } else if (bit(word, 4)) {
        if (vfp)
            vfpMoveSingle(word);
        else if (mve)
            mveMoveTwoLanes(word);
        else
            coprocessorMoveRegister(two, bits(word, 23, 21), bit(word, 20), bits(word, 19, 16),
                                    bits(word, 15, 12), coprocessor, bits(word, 7, 5),
                                    bits(word, 3, 0));
    } else if (vfp) {
        // The second set of floating-point data processing has its own form, since its encodings
        // name other operations.
        if (two)
            vfpExtension(word);
        else
            vfpDataProcessing(word);
    } else if (mve) {
        mveDataProcessing(word);
    } else {
        coprocessorDataProcessing(two, bits(word, 23, 20), bits(word, 19, 16), bits(word, 15, 12),
                                  coprocessor, bits(word, 7, 5), bits(word, 3, 0));
    }
}

// Calls the form for a hint number and returns true, or returns false without calling a form, so
// that the caller can report the word as undefined in its own instruction set. No architecture is
// checked here. 0xE320F003 arrives as hint 3 and becomes waitForInterrupt, while 6 has no form and
// returns false.
bool ARMInstructionSetDecoder::decodeHint(uint32_t hint)
{
    switch (hint) {
    case 0: nop(); return true;
    case 1: yield(); return true;
    case 2: waitForEvent(); return true;
    case 3: waitForInterrupt(); return true;
    case 4: sendEvent(); return true;
    case 5: sendEventLocal(); return true;
    case 13: pointerAuthenticationBranchTarget(); return true;
    case 15: branchTargetIdentification(); return true;
    case 16: errorSynchronizationBarrier(); return true;
    case 20: speculativeDataBarrier(); return true;
    case 29: pointerAuthentication(); return true;
    case 45: authenticate(); return true;
    default:
        // The top sixteen numbers are one debug hint with a four-bit option: 0xF5 gives option 5.
        if (hint >= 240 && hint <= 255) {
            debugHint(hint - 240);
            return true;
        }
        return false;
    }
}
