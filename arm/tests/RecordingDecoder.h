/*
 * Turns the operations of an instruction decoder into strings that a test can compare, without
 * executing or computing anything. The overrides hand their arguments unchanged, in parameter
 * order, to one private formatter, which appends the result to a shared list. The two control
 * queries also leave an entry there, but they answer with a fixed or a caller-set value. The list
 * can then be joined into a single text that leaves those two out. It grows until its owner clears
 * it, so it has to be emptied between instructions if each is to be looked at alone.
 */
#pragma once
// A decoder that records every operation it is called with as "name(arg, ...)", with
// booleans as 0 and 1 and signed offsets in decimal; beginInstruction answers from a flag.
#include "ARMInstructionSetDecoder.h"

#include <string>
#include <vector>

// The strings passed to record are typed by hand and nothing ties them to the method names, so a
// renamed operation needs its string changed too. The override keyword does catch a signature that
// no longer matches the base. None of the overrides calls the base class's own version, so
// recording is all that happens.
class RecordingDecoder : public ARMInstructionSetDecoder
{
public:
    // The architecture is only passed on; no override here looks at it, so the recording itself
    // works the same for any value.
    explicit RecordingDecoder(int architecture) : ARMInstructionSetDecoder(architecture) {}

    // The offset has no sign in the record: its direction stays in U and its size in imm12. A load
    // of r0 from r1 minus 4 reads "armLoadStoreImmediate(1, 0, 0, 0, 1, 1, 0, 4)", with 0 for U
    // and a plain 4 at the end.
    void armLoadStoreImmediate(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt,
                               uint32_t imm12) override
    {
        record("armLoadStoreImmediate", {P, U, B, W, L, Rn, Rt, imm12});
    }
    void armLoadStoreRegister(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm5,
                              uint32_t type, uint32_t Rm) override
    {
        record("armLoadStoreRegister", {P, U, B, W, L, Rn, Rt, imm5, type, Rm});
    }
    // imm24 is unsigned and is not sign-extended here, so a backward branch with the field
    // 0xfffffe is recorded as 16777214 and not as -2.
    void armBranch(bool link, uint32_t imm24) override { record("armBranch", {link, imm24}); }
    // The register list is a bit mask written in decimal: r4 and lr are 0x4010, so the last
    // argument reads 16400.
    void armLoadStoreMultiple(bool P, bool U, bool S, bool W, bool L, uint32_t Rn, uint32_t registerList) override
    {
        record("armLoadStoreMultiple", {P, U, S, W, L, Rn, registerList});
    }
    // The rotation and the eight-bit value stay two numbers; the constant they form is not worked
    // out. A call with rotate 4 and imm8 255 ends in "4, 255)".
    void armDataProcessingImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t rotate,
                                    uint32_t imm8) override
    {
        record("armDataProcessingImmediate", {opcode, S, Rn, Rd, rotate, imm8});
    }
    void armDataProcessingShiftImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm5,
                                         uint32_t type, uint32_t Rm) override
    {
        record("armDataProcessingShiftImmediate", {opcode, S, Rn, Rd, imm5, type, Rm});
    }
    // Rs sits where armDataProcessingShiftImmediate has imm5 and the other arguments agree, so two
    // such records can differ in nothing but the name. That is why the name has to be part of the
    // comparison.
    void armDataProcessingShiftRegister(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t Rs, uint32_t type,
                                        uint32_t Rm) override
    {
        record("armDataProcessingShiftRegister", {opcode, S, Rn, Rd, Rs, type, Rm});
    }
    void armSwap(bool B, uint32_t Rn, uint32_t Rt, uint32_t Rt2) override { record("armSwap", {B, Rn, Rt, Rt2}); }
    // Parameters named by bit positions are raw fields. They are recorded without regard to op, so
    // an expected string has to hold the field values and not the registers or options they may
    // stand for.
    void armLoadStoreExclusive(uint32_t op, uint32_t Rn, uint32_t bits15to12, uint32_t bits3to0,
                               uint32_t bits9to8) override
    {
        record("armLoadStoreExclusive", {op, Rn, bits15to12, bits3to0, bits9to8});
    }
    // The low byte of the encoding arrives as two separate nibbles with op2 between them. An
    // immediate offset of 0x34 with op2 1 therefore ends in "3, 1, 4)" and is not joined to 52.
    void armLoadStoreExtra(bool P, bool U, bool I, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t bits11to8,
                           uint32_t op2, uint32_t bits3to0) override
    {
        record("armLoadStoreExtra", {P, U, I, W, L, Rn, Rt, bits11to8, op2, bits3to0});
    }
    // R is a flag here and not a register number, and banked comes last. Both read 0 or 1 in the
    // record, whereas selector is a plain number.
    void armMoveFromStatus(bool R, uint32_t selector, uint32_t Rd, bool banked) override
    {
        record("armMoveFromStatus", {R, selector, Rd, banked});
    }
    void armMoveToStatusImmediate(bool R, uint32_t mask, uint32_t rotate, uint32_t imm8) override
    {
        record("armMoveToStatusImmediate", {R, mask, rotate, imm8});
    }
    void armMoveToStatusRegister(bool R, uint32_t selector, uint32_t Rn, bool banked) override
    {
        record("armMoveToStatusRegister", {R, selector, Rn, banked});
    }
    void armBranchExchange(uint32_t kind, uint32_t Rm) override { record("armBranchExchange", {kind, Rm}); }
    // H is kept apart from imm24, so the halfword part of the target is not added into the
    // recorded offset.
    void armBranchLinkExchangeImmediate(bool H, uint32_t imm24) override
    {
        record("armBranchLinkExchangeImmediate", {H, imm24});
    }
    // In the coprocessor operations two is an integer and not a flag, so it is recorded with
    // whatever value it has, while the real flags read 0 or 1.
    void coprocessorLoadStore(uint32_t two, bool P, bool U, bool D, bool W, bool L, uint32_t Rn, uint32_t CRd,
                              uint32_t coprocessor, uint32_t imm8) override
    {
        record("coprocessorLoadStore", {two, P, U, D, W, L, Rn, CRd, coprocessor, imm8});
    }
    void coprocessorMoveTwoRegisters(uint32_t two, bool L, uint32_t Rt2, uint32_t Rt, uint32_t coprocessor,
                                     uint32_t opc1, uint32_t CRm) override
    {
        record("coprocessorMoveTwoRegisters", {two, L, Rt2, Rt, coprocessor, opc1, CRm});
    }
    void coprocessorDataProcessing(uint32_t two, uint32_t opc1, uint32_t CRn, uint32_t CRd, uint32_t coprocessor,
                                   uint32_t opc2, uint32_t CRm) override
    {
        record("coprocessorDataProcessing", {two, opc1, CRn, CRd, coprocessor, opc2, CRm});
    }
    // L comes third here but second in coprocessorMoveTwoRegisters; an expected string copied from
    // one to the other needs its arguments moved.
    void coprocessorMoveRegister(uint32_t two, uint32_t opc1, bool L, uint32_t CRn, uint32_t Rt, uint32_t coprocessor,
                                 uint32_t opc2, uint32_t CRm) override
    {
        record("coprocessorMoveRegister", {two, opc1, L, CRn, Rt, coprocessor, opc2, CRm});
    }
    // The destination comes first, as in reverseBits. reverseBytes has the source before the
    // destination, so clearing up r1 from r2 style expectations need care: this one gives
    // "countLeadingZeros(1, 2)", while reverseBytes ends in "2, 1)".
    void countLeadingZeros(uint32_t Rd, uint32_t Rm) override { record("countLeadingZeros", {Rd, Rm}); }
    // The immediate is recorded in its two encoded parts: 0x1234 gives "armBreakpoint(291, 4)",
    // since 0x123 is 291. armPermanentlyUndefined takes its immediate whole and would show 4660
    // for the same value.
    void armBreakpoint(uint32_t imm12, uint32_t imm4) override { record("armBreakpoint", {imm12, imm4}); }
    void armSecureMonitorCall(uint32_t imm4) override { record("armSecureMonitorCall", {imm4}); }
    // The multiply operations put Rd first and Rn last, unlike the data-processing ones above,
    // where Rn comes before Rd.
    void multiplyAccumulate(bool S, uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn) override
    {
        record("multiplyAccumulate", {S, Rd, Ra, Rm, Rn});
    }
    void multiplySubtract(uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn) override
    {
        record("multiplySubtract", {Rd, Ra, Rm, Rn});
    }
    void multiply(bool S, uint32_t Rd, uint32_t Rm, uint32_t Rn) override { record("multiply", {S, Rd, Rm, Rn}); }
    // In the long multiplies the high half of the result precedes the low half, so a result in
    // r1:r0 is recorded with "1, 0".
    void signedMultiplyLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override
    {
        record("signedMultiplyLong", {S, RdHi, RdLo, Rm, Rn});
    }
    void signedMultiplyAccumulateLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override
    {
        record("signedMultiplyAccumulateLong", {S, RdHi, RdLo, Rm, Rn});
    }
    // This long multiply has no S argument, so its record starts directly with RdHi and is one
    // value shorter than those of its neighbours.
    void unsignedMultiplyAccumulateAccumulateLong(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override
    {
        record("unsignedMultiplyAccumulateAccumulateLong", {RdHi, RdLo, Rm, Rn});
    }
    void unsignedMultiplyLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override
    {
        record("unsignedMultiplyLong", {S, RdHi, RdLo, Rm, Rn});
    }
    void unsignedMultiplyAccumulateLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override
    {
        record("unsignedMultiplyAccumulateLong", {S, RdHi, RdLo, Rm, Rn});
    }
    // The two halfword selectors stand together between Rm and Rn. They are flags, so the six
    // values of the record are four register numbers with two values of 0 or 1 in the fourth and
    // fifth places.
    void signedMultiplyAccumulateHalfwords(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool M, bool N, uint32_t Rn) override
    {
        record("signedMultiplyAccumulateHalfwords", {Rd, Ra, Rm, M, N, Rn});
    }
    // Only one selector is passed here, which makes the record one value shorter than that of
    // signedMultiplyAccumulateHalfwords.
    void signedMultiplyAccumulateWordHalfword(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool M, uint32_t Rn) override
    {
        record("signedMultiplyAccumulateWordHalfword", {Rd, Ra, Rm, M, Rn});
    }
    void signedMultiplyWordHalfword(uint32_t Rd, uint32_t Rm, bool M, uint32_t Rn) override
    {
        record("signedMultiplyWordHalfword", {Rd, Rm, M, Rn});
    }
    void signedMultiplyAccumulateLongHalfwords(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool M, bool N,
                                               uint32_t Rn) override
    {
        record("signedMultiplyAccumulateLongHalfwords", {RdHi, RdLo, Rm, M, N, Rn});
    }
    void signedMultiplyHalfwords(uint32_t Rd, uint32_t Rm, bool M, bool N, uint32_t Rn) override
    {
        record("signedMultiplyHalfwords", {Rd, Rm, M, N, Rn});
    }
    void signedMultiplyAccumulateDual(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool X, uint32_t Rn) override
    {
        record("signedMultiplyAccumulateDual", {Rd, Ra, Rm, X, Rn});
    }
    void signedMultiplyAccumulateLongDual(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool X, uint32_t Rn) override
    {
        record("signedMultiplyAccumulateLongDual", {RdHi, RdLo, Rm, X, Rn});
    }
    void signedDualMultiplyAdd(uint32_t Rd, uint32_t Rm, bool X, uint32_t Rn) override
    {
        record("signedDualMultiplyAdd", {Rd, Rm, X, Rn});
    }
    void signedMultiplySubtractDual(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool X, uint32_t Rn) override
    {
        record("signedMultiplySubtractDual", {Rd, Ra, Rm, X, Rn});
    }
    void signedMultiplySubtractLongDual(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool X, uint32_t Rn) override
    {
        record("signedMultiplySubtractLongDual", {RdHi, RdLo, Rm, X, Rn});
    }
    void signedDualMultiplySubtract(uint32_t Rd, uint32_t Rm, bool X, uint32_t Rn) override
    {
        record("signedDualMultiplySubtract", {Rd, Rm, X, Rn});
    }
    // R is a flag between two register numbers and reads 0 or 1; it is easily mistaken for a
    // register when a failing comparison is read.
    void signedMostSignificantMultiply(uint32_t Rd, uint32_t Rm, bool R, uint32_t Rn) override
    {
        record("signedMostSignificantMultiply", {Rd, Rm, R, Rn});
    }
    void signedMostSignificantMultiplyAccumulate(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool R, uint32_t Rn) override
    {
        record("signedMostSignificantMultiplyAccumulate", {Rd, Ra, Rm, R, Rn});
    }
    void signedMostSignificantMultiplySubtract(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool R, uint32_t Rn) override
    {
        record("signedMostSignificantMultiplySubtract", {Rd, Ra, Rm, R, Rn});
    }
    void unsignedSumAbsoluteDifferences(uint32_t Rd, uint32_t Rm, uint32_t Rn) override
    {
        record("unsignedSumAbsoluteDifferences", {Rd, Rm, Rn});
    }
    void unsignedSumAbsoluteDifferencesAccumulate(uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn) override
    {
        record("unsignedSumAbsoluteDifferencesAccumulate", {Rd, Ra, Rm, Rn});
    }
    // The flag has the opposite sense to that of thumb2Divide, and the registers are in another
    // order. A signed r1 = r2 / r3 is "armDivide(1, 1, 3, 2)" here and "thumb2Divide(0, 2, 1, 3)"
    // there.
    void armDivide(bool isSigned, uint32_t Rd, uint32_t Rm, uint32_t Rn) override
    {
        record("armDivide", {isSigned, Rd, Rm, Rn});
    }
    // The empty list still yields parentheses, so the record is "armUndefined()" and not the bare
    // name.
    void armUndefined() override { record("armUndefined", {}); }
    void armPermanentlyUndefined(uint32_t imm16) override { record("armPermanentlyUndefined", {imm16}); }
    void armSupervisorCall(uint32_t imm24) override { record("armSupervisorCall", {imm24}); }
    void armChangeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode) override
    {
        record("armChangeProcessorState", {imod, M, A, I, F, mode});
    }
    void armSetEndianness(bool E) override { record("armSetEndianness", {E}); }
    // bits11to0 is passed whole for both forms; registerForm tells how it has to be read, and the
    // recorder does not split it.
    void armPreload(bool instructionPreload, bool registerForm, bool U, bool R, uint32_t Rn,
                    uint32_t bits11to0) override
    {
        record("armPreload", {instructionPreload, registerForm, U, R, Rn, bits11to0});
    }
    // The base register is not an argument here, while thumb2StoreReturnState does pass one, so
    // the two records are not parallel.
    void armStoreReturnState(bool P, bool U, bool W, uint32_t mode) override
    {
        record("armStoreReturnState", {P, U, W, mode});
    }
    void armReturnFromException(bool P, bool U, bool W, uint32_t Rn) override
    {
        record("armReturnFromException", {P, U, W, Rn});
    }
    void packHalfword(uint32_t Rn, uint32_t Rd, uint32_t imm5, bool tb, uint32_t Rm) override
    {
        record("packHalfword", {Rn, Rd, imm5, tb, Rm});
    }
    // saturateTo and sh are recorded as they arrive. No width is adjusted and no shift is applied,
    // so the expected text must follow the caller's convention.
    void armSaturate(bool isUnsigned, uint32_t saturateTo, uint32_t Rd, uint32_t imm5, bool sh, uint32_t Rn) override
    {
        record("armSaturate", {isUnsigned, saturateTo, Rd, imm5, sh, Rn});
    }
    void armSaturate16(bool isUnsigned, uint32_t saturateTo, uint32_t Rd, uint32_t Rn) override
    {
        record("armSaturate16", {isUnsigned, saturateTo, Rd, Rn});
    }
    void selectBytes(uint32_t Rn, uint32_t Rd, uint32_t Rm) override { record("selectBytes", {Rn, Rd, Rm}); }
    // The two selecting bits are split by Rd: a byte swap within halfwords from r2 to r1 has bit22
    // clear and bit7 set, and reads "armReverseBytes(0, 1, 1, 2)".
    void armReverseBytes(bool bit22, uint32_t Rd, bool bit7, uint32_t Rm) override
    {
        record("armReverseBytes", {bit22, Rd, bit7, Rm});
    }
    // The field's upper end is recorded as a bit number here, but as a width less one in
    // armBitFieldExtract. Eight bits from bit 4 show as 11 with lsb 4 here, and as 7 with lsb 4
    // there.
    void armBitFieldClearInsert(uint32_t msb, uint32_t Rd, uint32_t lsb, uint32_t Rn) override
    {
        record("armBitFieldClearInsert", {msb, Rd, lsb, Rn});
    }
    void armBitFieldExtract(bool isUnsigned, uint32_t widthMinusOne, uint32_t Rd, uint32_t lsb, uint32_t Rn) override
    {
        record("armBitFieldExtract", {isUnsigned, widthMinusOne, Rd, lsb, Rn});
    }
    void armMoveWide(bool top, uint32_t Rd, uint32_t imm16) override { record("armMoveWide", {top, Rd, imm16}); }
    void reverseBits(uint32_t Rd, uint32_t Rm) override { record("reverseBits", {Rd, Rm}); }

    // From here on the narrow Thumb forms mostly name the destination last, the reverse of the
    // order in which assembly text is written: shifting r2 by 3 into r1 ends in "3, 2, 1)".
    void thumbShiftImmediate(uint32_t op, uint32_t imm5, uint32_t Rm, uint32_t Rd) override
    {
        record("thumbShiftImmediate", {op, imm5, Rm, Rd});
    }
    void thumbAddSubtractRegister(bool add, uint32_t Rm, uint32_t Rn, uint32_t Rd) override
    {
        record("thumbAddSubtractRegister", {add, Rm, Rn, Rd});
    }
    // imm3 stands where thumbAddSubtractRegister has Rm. The value 2 can thus mean the number 2 or
    // r2, and the name decides.
    void thumbAddSubtractImmediate3(bool add, uint32_t imm3, uint32_t Rn, uint32_t Rd) override
    {
        record("thumbAddSubtractImmediate3", {add, imm3, Rn, Rd});
    }
    // Rdn is both operand and destination, so it is recorded once although the instruction uses it
    // twice.
    void thumbImmediate8(uint32_t op, uint32_t Rdn, uint32_t imm8) override
    {
        record("thumbImmediate8", {op, Rdn, imm8});
    }
    void thumbDataProcessingRegister(uint32_t op, uint32_t Rm, uint32_t Rdn) override
    {
        record("thumbDataProcessingRegister", {op, Rm, Rdn});
    }
    void thumbHighRegisterOperation(uint32_t op, uint32_t Rm, uint32_t Rdn) override
    {
        record("thumbHighRegisterOperation", {op, Rm, Rdn});
    }
    void thumbBranchExchange(bool link, uint32_t Rm, bool nonSecure) override
    {
        record("thumbBranchExchange", {link, Rm, nonSecure});
    }
    // The immediate is not scaled or added to any address by the recorder; the number in the text
    // is the argument itself.
    void thumbLoadLiteral(uint32_t Rt, uint32_t imm8) override { record("thumbLoadLiteral", {Rt, imm8}); }
    void thumbLoadStoreRegisterOffset(uint32_t op, uint32_t Rm, uint32_t Rn, uint32_t Rt) override
    {
        record("thumbLoadStoreRegisterOffset", {op, Rm, Rn, Rt});
    }
    void thumbLoadStoreImmediate(bool byte, bool load, uint32_t imm5, uint32_t Rn, uint32_t Rt) override
    {
        record("thumbLoadStoreImmediate", {byte, load, imm5, Rn, Rt});
    }
    void thumbLoadStoreHalfwordImmediate(bool load, uint32_t imm5, uint32_t Rn, uint32_t Rt) override
    {
        record("thumbLoadStoreHalfwordImmediate", {load, imm5, Rn, Rt});
    }
    void thumbLoadStoreStackRelative(bool load, uint32_t Rt, uint32_t imm8) override
    {
        record("thumbLoadStoreStackRelative", {load, Rt, imm8});
    }
    void thumbAddressGenerate(bool pcRelative, uint32_t Rd, uint32_t imm8) override
    {
        record("thumbAddressGenerate", {pcRelative, Rd, imm8});
    }
    void thumbAdjustStackPointer(bool add, uint32_t imm7) override { record("thumbAdjustStackPointer", {add, imm7}); }
    void thumbExtend(uint32_t op, uint32_t Rm, uint32_t Rd) override { record("thumbExtend", {op, Rm, Rd}); }
    void reverseBytes(uint32_t op, uint32_t Rm, uint32_t Rd) override { record("reverseBytes", {op, Rm, Rd}); }
    // The extra register is a flag beside the mask and not a bit in it. Pushing r4 and lr gives
    // "thumbPushPop(0, 1, 16)", where armLoadStoreMultiple would have both in one mask.
    void thumbPushPop(bool pop, bool R, uint32_t registerList) override
    {
        record("thumbPushPop", {pop, R, registerList});
    }
    void thumbBreakpoint(uint32_t imm8) override { record("thumbBreakpoint", {imm8}); }
    void thumbSetEndianness(bool E) override { record("thumbSetEndianness", {E}); }
    void thumbChangeProcessorState(bool disable, bool A, bool I, bool F) override
    {
        record("thumbChangeProcessorState", {disable, A, I, F});
    }
    // Though named an offset, this one is unsigned, so no minus sign can appear in the record.
    void thumbCompareBranchZero(bool nonZero, uint32_t offset, uint32_t Rn) override
    {
        record("thumbCompareBranchZero", {nonZero, offset, Rn});
    }
    // Recording is the sole effect: no state is kept for the instructions that follow, and
    // thumbCondition goes on giving the same answer.
    void thumbIfThen(uint32_t firstCondition, uint32_t mask) override { record("thumbIfThen", {firstCondition, mask}); }
    // The narrow hints have names of their own, so "thumbNop()" does not match the "nop()"
    // recorded further down, nor "thumbYield()" the "yield()".
    void thumbNop() override { record("thumbNop", {}); }
    void thumbSendEvent() override { record("thumbSendEvent", {}); }
    void thumbPermanentlyUndefined(uint32_t imm8) override { record("thumbPermanentlyUndefined", {imm8}); }
    void thumbWaitForEvent() override { record("thumbWaitForEvent", {}); }
    void thumbWaitForInterrupt() override { record("thumbWaitForInterrupt", {}); }
    void thumbYield() override { record("thumbYield", {}); }
    void thumbLoadStoreMultiple(bool load, uint32_t Rn, uint32_t registerList) override
    {
        record("thumbLoadStoreMultiple", {load, Rn, registerList});
    }
    // The field is unsigned and not extended: 0xfe is recorded as 254. thumb2ConditionalBranch, by
    // contrast, takes a signed offset.
    void thumbConditionalBranch(uint32_t cond, uint32_t imm8) override
    {
        record("thumbConditionalBranch", {cond, imm8});
    }
    void thumbSupervisorCall(uint32_t imm8) override { record("thumbSupervisorCall", {imm8}); }
    void thumbBranch(uint32_t imm11) override { record("thumbBranch", {imm11}); }
    void thumbBranchLinkExchangeSuffix(uint32_t imm11) override { record("thumbBranchLinkExchangeSuffix", {imm11}); }
    // Prefix and suffix are separate operations with separate entries, and the recorder does not
    // join their two immediates into one target.
    void thumbBranchLinkPrefix(uint32_t imm11) override { record("thumbBranchLinkPrefix", {imm11}); }
    void thumbBranchLinkSuffix(uint32_t imm11) override { record("thumbBranchLinkSuffix", {imm11}); }
    void thumbUndefined() override { record("thumbUndefined", {}); }

    // imm12 is the modified constant in its encoded form; the value it expands to does not appear
    // in the record.
    void thumb2DataProcessingModifiedImmediate(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm12) override
    {
        record("thumb2DataProcessingModifiedImmediate", {op, S, Rn, Rd, imm12});
    }
    void thumb2AddSubtractWide(bool subtract, uint32_t hw1bits5to4, uint32_t Rn, uint32_t Rd, uint32_t imm12) override
    {
        record("thumb2AddSubtractWide", {subtract, hw1bits5to4, Rn, Rd, imm12});
    }
    void thumb2MoveWide(bool top, uint32_t hw1bits5to4, uint32_t Rd, uint32_t imm16) override
    {
        record("thumb2MoveWide", {top, hw1bits5to4, Rd, imm16});
    }
    // imm3imm2 is one argument and so one number in the text, while hw2bits4to0 is recorded raw
    // whatever op selects.
    void thumb2SaturateBitField(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2, uint32_t hw2bits4to0) override
    {
        record("thumb2SaturateBitField", {op, Rn, Rd, imm3imm2, hw2bits4to0});
    }
    void thumb2DataProcessingShiftedRegister(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2,
                                             uint32_t type, uint32_t Rm, bool hw2bit15) override
    {
        record("thumb2DataProcessingShiftedRegister", {op, S, Rn, Rd, imm3imm2, type, Rm, hw2bit15});
    }
    // The argument list equals that of thumb2DataProcessingShiftedRegister, so again only the name
    // separates the two records.
    void thumb2ScalarShiftConditionalSelect(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2,
                                            uint32_t type, uint32_t Rm, bool hw2bit15) override
    {
        record("thumb2ScalarShiftConditionalSelect", {op, S, Rn, Rd, imm3imm2, type, Rm, hw2bit15});
    }
    // The shift type leads here instead of standing next to Rm, and hw2bits6to4 is recorded so
    // that a test can see those bits too.
    void thumb2ShiftRegister(uint32_t type, bool S, uint32_t Rn, uint32_t Rd, uint32_t hw2bits6to4,
                             uint32_t Rm) override
    {
        record("thumb2ShiftRegister", {type, S, Rn, Rd, hw2bits6to4, Rm});
    }
    void thumb2Divide(bool isUnsigned, uint32_t Rn, uint32_t Rd, uint32_t Rm) override
    {
        record("thumb2Divide", {isUnsigned, Rn, Rd, Rm});
    }
    void thumb2LoadLiteral(bool isSigned, bool U, uint32_t size, bool L, uint32_t Rt, uint32_t imm12) override
    {
        record("thumb2LoadLiteral", {isSigned, U, size, L, Rt, imm12});
    }
    // The single loads and stores from here to the register-offset form share their first five
    // arguments: isSigned, size, L, Rn and Rt. Only what follows differs from form to form.
    void thumb2LoadStoreImmediate12(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                    uint32_t imm12) override
    {
        record("thumb2LoadStoreImmediate12", {isSigned, size, L, Rn, Rt, imm12});
    }
    // The direction lies in the method's name alone: an offset of -4 is recorded as 4. The
    // unprivileged form has the same argument list.
    void thumb2LoadStoreNegativeImmediate8(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                           uint32_t imm8) override
    {
        record("thumb2LoadStoreNegativeImmediate8", {isSigned, size, L, Rn, Rt, imm8});
    }
    void thumb2LoadStoreUnprivileged(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                     uint32_t imm8) override
    {
        record("thumb2LoadStoreUnprivileged", {isSigned, size, L, Rn, Rt, imm8});
    }
    // U comes directly before imm8, as in the pre-indexed form. Moving back by 4 therefore ends in
    // "0, 4)" in both.
    void thumb2LoadStorePostIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U,
                                    uint32_t imm8) override
    {
        record("thumb2LoadStorePostIndexed", {isSigned, size, L, Rn, Rt, U, imm8});
    }
    void thumb2LoadStorePreIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U,
                                   uint32_t imm8) override
    {
        record("thumb2LoadStorePreIndexed", {isSigned, size, L, Rn, Rt, U, imm8});
    }
    void thumb2LoadStoreRegisterOffset(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm2,
                                       uint32_t Rm) override
    {
        record("thumb2LoadStoreRegisterOffset", {isSigned, size, L, Rn, Rt, imm2, Rm});
    }
    void thumb2PreloadLiteral(bool instructionPreload, bool U, uint32_t imm12) override
    {
        record("thumb2PreloadLiteral", {instructionPreload, U, imm12});
    }
    // In the preloads size follows Rn, whereas in the loads and stores above it precedes Rn.
    void thumb2PreloadImmediate12(bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm12) override
    {
        record("thumb2PreloadImmediate12", {instructionPreload, Rn, size, imm12});
    }
    void thumb2PreloadNegativeImmediate8(bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm8) override
    {
        record("thumb2PreloadNegativeImmediate8", {instructionPreload, Rn, size, imm8});
    }
    void thumb2PreloadRegister(bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm2, uint32_t Rm) override
    {
        record("thumb2PreloadRegister", {instructionPreload, Rn, size, imm2, Rm});
    }
    void thumb2LoadStoreDual(bool P, bool U, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t Rt2,
                             uint32_t imm8) override
    {
        record("thumb2LoadStoreDual", {P, U, W, L, Rn, Rt, Rt2, imm8});
    }
    void thumb2LoadStoreExclusive(bool L, uint32_t Rn, uint32_t Rt, uint32_t Rd, uint32_t imm8) override
    {
        record("thumb2LoadStoreExclusive", {L, Rn, Rt, Rd, imm8});
    }
    void thumb2LoadStoreExclusiveOther(bool L, uint32_t Rn, uint32_t Rt, uint32_t hw2bits11to8, uint32_t op,
                                       uint32_t hw2bits3to0) override
    {
        record("thumb2LoadStoreExclusiveOther", {L, Rn, Rt, hw2bits11to8, op, hw2bits3to0});
    }
    // P and M stand between Rn and the mask as values of their own, so registers they select have
    // to be looked for there and not in registerList.
    void thumb2LoadStoreMultiple(bool hw1bit8, bool hw1bit7, bool W, bool L, uint32_t Rn, bool P, bool M,
                                 uint32_t registerList) override
    {
        record("thumb2LoadStoreMultiple", {hw1bit8, hw1bit7, W, L, Rn, P, M, registerList});
    }
    void thumb2ReturnFromException(bool increment, bool W, uint32_t Rn) override
    {
        record("thumb2ReturnFromException", {increment, W, Rn});
    }
    void thumb2StoreReturnState(bool increment, bool W, uint32_t Rn, uint32_t mode) override
    {
        record("thumb2StoreReturnState", {increment, W, Rn, mode});
    }
    // The offset is signed and keeps its sign through the conversion to long long: -4 gives
    // "thumb2Branch(-4)". Were the parameter unsigned, the same bits would read 4294967292.
    void thumb2Branch(int32_t offset) override { record("thumb2Branch", {offset}); }
    void thumb2BranchLink(int32_t offset) override { record("thumb2BranchLink", {offset}); }
    void thumb2BranchLinkExchange(int32_t offset) override { record("thumb2BranchLinkExchange", {offset}); }
    void thumb2ConditionalBranch(uint32_t cond, int32_t offset) override
    {
        record("thumb2ConditionalBranch", {cond, offset});
    }
    void thumb2SecureMonitorCall(uint32_t value) override { record("thumb2SecureMonitorCall", {value}); }
    // The source register comes second and the mask third; thumb2MoveFromStatus has the
    // destination second and raw bits third, with SYSm last in both.
    void thumb2MoveToStatus(bool R, uint32_t Rn, uint32_t mask, uint32_t SYSm) override
    {
        record("thumb2MoveToStatus", {R, Rn, mask, SYSm});
    }
    // The arguments are those of armChangeProcessorState in the same order, so the prefix of the
    // name is what tells the two instruction sets apart.
    void thumb2ChangeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode) override
    {
        record("thumb2ChangeProcessorState", {imod, M, A, I, F, mode});
    }
    void thumb2BranchExchangeJazelle(uint32_t Rm) override { record("thumb2BranchExchangeJazelle", {Rm}); }
    void thumb2ExceptionReturn(uint32_t Rn, uint32_t imm8) override { record("thumb2ExceptionReturn", {Rn, imm8}); }
    void thumb2MoveFromStatus(bool R, uint32_t Rd, uint32_t hw1bits3to0, uint32_t SYSm) override
    {
        record("thumb2MoveFromStatus", {R, Rd, hw1bits3to0, SYSm});
    }
    void thumb2Undefined() override { record("thumb2Undefined", {}); }
    void thumb2PermanentlyUndefined(uint32_t imm16) override { record("thumb2PermanentlyUndefined", {imm16}); }
    void thumb2SecureGateway() override { record("thumb2SecureGateway", {}); }
    void thumb2TestTarget(uint32_t Rn, uint32_t Rd, bool A, bool T) override
    {
        record("thumb2TestTarget", {Rn, Rd, A, T});
    }
    void thumb2LoadAcquireStoreRelease(bool L, uint32_t op, uint32_t hw2bits3to0, uint32_t Rt, uint32_t Rn) override
    {
        record("thumb2LoadAcquireStoreRelease", {L, op, hw2bits3to0, Rt, Rn});
    }
    // A word is recorded whole, in unsigned decimal: 0xee000000 reads 3992977408. An expected
    // string written in hexadecimal would not match.
    void thumb2LowOverheadLoop(uint32_t word) override { record("thumb2LowOverheadLoop", {word}); }
    void thumb2BranchFuture(uint32_t word) override { record("thumb2BranchFuture", {word}); }

    void saturatingAddSubtract(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t Rm) override
    {
        record("saturatingAddSubtract", {op, Rn, Rd, Rm});
    }
    // prefix and op stay two numbers, and Rn comes last here but directly after op in
    // saturatingAddSubtract.
    void parallelAddSubtract(uint32_t prefix, uint32_t op, uint32_t Rd, uint32_t Rm, uint32_t Rn) override
    {
        record("parallelAddSubtract", {prefix, op, Rd, Rm, Rn});
    }
    void extendAndAdd(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t rotation, uint32_t Rm) override
    {
        record("extendAndAdd", {op, Rn, Rd, rotation, Rm});
    }
    // sizeAndC is one combined number; the recorder does not separate its parts.
    void crc32Instruction(uint32_t sizeAndC, uint32_t Rn, uint32_t Rd, uint32_t Rm) override
    {
        record("crc32Instruction", {sizeAndC, Rn, Rd, Rm});
    }
    // These hints carry no arguments and have no instruction-set prefix, so the text does not show
    // which instruction set they were decoded from.
    void nop() override { record("nop", {}); }
    void sendEvent() override { record("sendEvent", {}); }
    void waitForEvent() override { record("waitForEvent", {}); }
    void waitForInterrupt() override { record("waitForInterrupt", {}); }
    void yield() override { record("yield", {}); }
    void sendEventLocal() override { record("sendEventLocal", {}); }
    void errorSynchronizationBarrier() override { record("errorSynchronizationBarrier", {}); }
    void speculativeDataBarrier() override { record("speculativeDataBarrier", {}); }
    void authenticate() override { record("authenticate", {}); }
    void thumb2AuthenticateRegister(uint32_t Ra, uint32_t Rn, uint32_t Rm, bool branch) override
    {
        record("thumb2AuthenticateRegister", {Ra, Rn, Rm, branch});
    }
    void branchTargetIdentification() override { record("branchTargetIdentification", {}); }
    void pointerAuthentication() override { record("pointerAuthentication", {}); }
    void pointerAuthenticationBranchTarget() override { record("pointerAuthenticationBranchTarget", {}); }
    void thumb2PointerAuthenticationGeneric(uint32_t Rd, uint32_t Rn, uint32_t Rm) override
    {
        record("thumb2PointerAuthenticationGeneric", {Rd, Rn, Rm});
    }
    void debugHint(uint32_t option) override { record("debugHint", {option}); }
    void clearExclusive() override { record("clearExclusive", {}); }
    void dataSynchronizationBarrier(uint32_t option) override { record("dataSynchronizationBarrier", {option}); }
    void dataMemoryBarrier(uint32_t option) override { record("dataMemoryBarrier", {option}); }
    void instructionSynchronizationBarrier(uint32_t option) override
    {
        record("instructionSynchronizationBarrier", {option});
    }
    // U is passed apart from the 24 bits, while simdLoadStore has the bits alone.
    void simdDataProcessing(bool U, uint32_t bits23to0) override { record("simdDataProcessing", {U, bits23to0}); }
    void simdLoadStore(uint32_t bits23to0) override { record("simdLoadStore", {bits23to0}); }
    void exceptionReturn() override { record("exceptionReturn", {}); }
    // One operation covers two instructions, told apart by the closing flag: an immediate of 1
    // gives "haltOrHypervisorCall(1, 1)" or "haltOrHypervisorCall(1, 0)".
    void haltOrHypervisorCall(uint32_t imm16, bool hypervisor) override
    {
        record("haltOrHypervisorCall", {imm16, hypervisor});
    }
    void simdExtension(uint32_t word) override { record("simdExtension", {word}); }
    void vfpLoadStore(uint32_t word) override { record("vfpLoadStore", {word}); }
    void vfpDataProcessing(uint32_t word) override { record("vfpDataProcessing", {word}); }
    void vfpExtension(uint32_t word) override { record("vfpExtension", {word}); }
    void vfpMoveSingle(uint32_t word) override { record("vfpMoveSingle", {word}); }
    void vfpMoveTwoRegisters(uint32_t word) override { record("vfpMoveTwoRegisters", {word}); }
    void mveLoadStore(uint32_t word) override { record("mveLoadStore", {word}); }
    void mveDataProcessing(uint32_t word) override { record("mveDataProcessing", {word}); }
    void mveMoveTwoLanes(uint32_t word) override { record("mveMoveTwoLanes", {word}); }

    // The entry is made before the answer is given, so the query shows in calls even when dispatch
    // is false. The condition goes into the text but has no influence on the answer.
    bool beginInstruction(int condition) override
    {
        calls.push_back("beginInstruction(" + std::to_string(condition) + ")");
        return dispatch;
    }
    // Written without parentheses, unlike the other entries, and forms compares with exactly this
    // spelling; changing one means changing both. The answer is 14 at all times, whatever was
    // recorded before.
    int thumbCondition() override
    {
        calls.push_back("thumbCondition");
        return 14;
    }

    // The calls of one decodeThumb or decodeARM, without the control operations.
    std::string forms() const
    {
        std::string text;
        // The condition varies inside the parentheses, so beginInstruction is matched by its 16
        // characters, while thumbCondition is compared whole. An empty list, or one with only
        // these two, gives an empty text.
        for (const std::string &call : calls)
            if (call.compare(0, 16, "beginInstruction") != 0 && call != "thumbCondition")
                text += (text.empty() ? "" : " ") + call;
        return text;
    }

    // Entries in call order, control queries included. It is public so that a test can read single
    // entries or clear it; nothing in this class empties it.
    std::vector<std::string> calls;
    // The answer of beginInstruction until it is changed; a test may set it to false before
    // decoding.
    bool dispatch = true;

private:
    // long long holds any bool, int32_t or uint32_t exactly, which lets the braced lists mix them
    // without a narrowing error and keeps signed values signed. An unsigned 64-bit argument would
    // not compile in such a list.
    void record(const char *name, const std::vector<long long> &values)
    {
        std::string text = name;
        text += "(";
        // The separator goes before each value but the first, so {1, 16} for armBranch becomes
        // "armBranch(1, 16)".
        for (size_t i = 0; i < values.size(); ++i)
            text += (i ? ", " : "") + std::to_string(values[i]);
        calls.push_back(text + ")");
    }
};
