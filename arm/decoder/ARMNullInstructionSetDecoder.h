/*
 * Absorbs the operations that the decode tree of ARMInstructionSetDecoder calls once it has split
 * an instruction into fields. A derived analyser inherits the whole decoding walk and replaces
 * just the operations that matter to it, while the other calls end in the empty bodies here. The
 * two hooks at the end do more than nothing, because the tree uses their results: beginInstruction
 * decides whether an operation is called, and thumbCondition supplies the condition it is called
 * under. The class adds no state of its own, so what an operation can read besides its arguments,
 * such as condition or halfwordPending, lives in the base.
 */
#pragma once
// A decoder whose every instruction-form operation does nothing: the base of the code
// analysers, which override only the forms they look at.
#include "ARMInstructionSetDecoder.h"

// The parameters are unnamed, so their order has to be taken from the calls in the decode tree.
// Many lists repeat one type, and two swapped registers still compile. An analyser should mark its
// own versions override: a function whose parameter list differs in one type would otherwise hide
// the one here, and the tree would go on calling the empty body.
class ARMNullInstructionSetDecoder : public ARMInstructionSetDecoder
{
public:
    // The tree compares the architecture with values such as v4T or v6M to accept or reject forms,
    // so an analyser must be built for the architecture of the code it reads. Halfword 0xB100, for
    // example, is undefined for v6M but a compare-and-branch for v8M_Baseline.
    explicit ARMNullInstructionSetDecoder(int architecture)
        : ARMInstructionSetDecoder(architecture)
    {
    }

    void armLoadStoreImmediate(bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t) override {}
    void armLoadStoreRegister(bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {}
    void armBranch(bool, uint32_t) override {}
    void armLoadStoreMultiple(bool, bool, bool, bool, bool, uint32_t, uint32_t) override {}
    void armDataProcessingImmediate(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void armDataProcessingShiftImmediate(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void armDataProcessingShiftRegister(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void armSwap(bool, uint32_t, uint32_t, uint32_t) override {}
    void armLoadStoreExclusive(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void armLoadStoreExtra(bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void armMoveFromStatus(bool, uint32_t, uint32_t, bool) override {}
    void armMoveToStatusImmediate(bool, uint32_t, uint32_t, uint32_t) override {}
    void armMoveToStatusRegister(bool, uint32_t, uint32_t, bool) override {}
    void armBranchExchange(uint32_t, uint32_t) override {}
    void armBranchLinkExchangeImmediate(bool, uint32_t) override {}
    void coprocessorLoadStore(uint32_t, bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {}
    void coprocessorMoveTwoRegisters(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void coprocessorDataProcessing(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void coprocessorMoveRegister(uint32_t, uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    // The Thumb tree passes the destination first and the source second.
    void countLeadingZeros(uint32_t, uint32_t) override {}
    void armBreakpoint(uint32_t, uint32_t) override {}
    void armSecureMonitorCall(uint32_t) override {}
    // The registers arrive as destination, accumulator, Rm, Rn, with Rn last. The leading flag is
    // false from the Thumb tree, whose 32-bit multiplies cannot set flags; multiplySubtract has no
    // such flag at all.
    void multiplyAccumulate(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void multiplySubtract(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void multiply(bool, uint32_t, uint32_t, uint32_t) override {}
    // The long multiplies take the high destination register before the low one, the reverse of
    // the order in assembler text.
    void signedMultiplyLong(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void signedMultiplyAccumulateLong(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void unsignedMultiplyAccumulateAccumulateLong(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void unsignedMultiplyLong(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void unsignedMultiplyAccumulateLong(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    // The two flags are M and then N: the first picks the top half of Rm, the second the top half
    // of Rn. Rn itself follows them as the last argument.
    void signedMultiplyAccumulateHalfwords(uint32_t, uint32_t, uint32_t, bool, bool, uint32_t) override {}
    void signedMultiplyAccumulateWordHalfword(uint32_t, uint32_t, uint32_t, bool, uint32_t) override {}
    void signedMultiplyWordHalfword(uint32_t, uint32_t, bool, uint32_t) override {}
    void signedMultiplyAccumulateLongHalfwords(uint32_t, uint32_t, uint32_t, bool, bool, uint32_t) override {}
    void signedMultiplyHalfwords(uint32_t, uint32_t, bool, bool, uint32_t) override {}
    void signedMultiplyAccumulateDual(uint32_t, uint32_t, uint32_t, bool, uint32_t) override {}
    void signedMultiplyAccumulateLongDual(uint32_t, uint32_t, uint32_t, bool, uint32_t) override {}
    void signedDualMultiplyAdd(uint32_t, uint32_t, bool, uint32_t) override {}
    void signedMultiplySubtractDual(uint32_t, uint32_t, uint32_t, bool, uint32_t) override {}
    void signedMultiplySubtractLongDual(uint32_t, uint32_t, uint32_t, bool, uint32_t) override {}
    void signedDualMultiplySubtract(uint32_t, uint32_t, bool, uint32_t) override {}
    void signedMostSignificantMultiply(uint32_t, uint32_t, bool, uint32_t) override {}
    void signedMostSignificantMultiplyAccumulate(uint32_t, uint32_t, uint32_t, bool, uint32_t) override {}
    void signedMostSignificantMultiplySubtract(uint32_t, uint32_t, uint32_t, bool, uint32_t) override {}
    void unsignedSumAbsoluteDifferences(uint32_t, uint32_t, uint32_t) override {}
    void unsignedSumAbsoluteDifferencesAccumulate(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void armDivide(bool, uint32_t, uint32_t, uint32_t) override {}
    void armUndefined() override {}
    void armSupervisorCall(uint32_t) override {}
    void armChangeProcessorState(uint32_t, bool, bool, bool, bool, uint32_t) override {}
    void armSetEndianness(bool) override {}
    void armPreload(bool, bool, bool, bool, uint32_t, uint32_t) override {}
    void armStoreReturnState(bool, bool, bool, uint32_t) override {}
    void armReturnFromException(bool, bool, bool, uint32_t) override {}
    void packHalfword(uint32_t, uint32_t, uint32_t, bool, uint32_t) override {}
    void armSaturate(bool, uint32_t, uint32_t, uint32_t, bool, uint32_t) override {}
    void armSaturate16(bool, uint32_t, uint32_t, uint32_t) override {}
    void selectBytes(uint32_t, uint32_t, uint32_t) override {}
    void armReverseBytes(bool, uint32_t, bool, uint32_t) override {}
    void armBitFieldClearInsert(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void armBitFieldExtract(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void armMoveWide(bool, uint32_t, uint32_t) override {}
    // The destination comes first here, whereas reverseBytes takes an operation, then the source,
    // then the destination. Copying the argument order from one to the other swaps the registers.
    void reverseBits(uint32_t, uint32_t) override {}

    // The operation is 0, 1 or 2 for LSL, LSR or ASR, because the tree sends the value 3 to the
    // add and subtract forms. The 5-bit amount, the source and the destination follow.
    void thumbShiftImmediate(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    // The flag is true for an addition: the tree inverts the instruction bit, which is set for a
    // subtraction. The same holds for the 3-bit immediate form and for thumbAdjustStackPointer.
    void thumbAddSubtractRegister(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumbAddSubtractImmediate3(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumbImmediate8(uint32_t, uint32_t, uint32_t) override {}
    void thumbDataProcessingRegister(uint32_t, uint32_t, uint32_t) override {}
    // The operation is 0 for ADD, 1 for CMP and 2 for MOV. The value 3 goes to
    // thumbBranchExchange, and MOV r8, r8 goes to thumbNop. The source register comes before the
    // destination.
    void thumbHighRegisterOperation(uint32_t, uint32_t, uint32_t) override {}
    void thumbBranchExchange(bool, uint32_t, bool) override {}
    void thumbLoadLiteral(uint32_t, uint32_t) override {}
    void thumbLoadStoreRegisterOffset(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    // The flags are byte and then load. The 5-bit offset is the raw field, so a word access has to
    // multiply it by 4: field 3 means byte offset 12.
    void thumbLoadStoreImmediate(bool, bool, uint32_t, uint32_t, uint32_t) override {}
    void thumbLoadStoreHalfwordImmediate(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumbLoadStoreStackRelative(bool, uint32_t, uint32_t) override {}
    void thumbAddressGenerate(bool, uint32_t, uint32_t) override {}
    void thumbAdjustStackPointer(bool, uint32_t) override {}
    void thumbExtend(uint32_t, uint32_t, uint32_t) override {}
    void reverseBytes(uint32_t, uint32_t, uint32_t) override {}
    void thumbPushPop(bool, bool, uint32_t) override {}
    void thumbBreakpoint(uint32_t) override {}
    void thumbSetEndianness(bool) override {}
    void thumbChangeProcessorState(bool, bool, bool, bool) override {}
    // Unlike the load and store offsets, this one is already in bytes, an even number from 0 to
    // 126, and the register comes after it.
    void thumbCompareBranchZero(bool, uint32_t, uint32_t) override {}
    void thumbIfThen(uint32_t, uint32_t) override {}
    void thumbNop() override {}
    void thumbSendEvent() override {}
    void thumbWaitForEvent() override {}
    void thumbWaitForInterrupt() override {}
    void thumbYield() override {}
    void thumbLoadStoreMultiple(bool, uint32_t, uint32_t) override {}
    // The condition is 0 to 13, and the offset is the raw 8-bit field, neither sign-extended nor
    // doubled. Field 0xFE therefore stands for -4 bytes.
    void thumbConditionalBranch(uint32_t, uint32_t) override {}
    void thumbSupervisorCall(uint32_t) override {}
    void thumbBranch(uint32_t) override {}
    // The suffix and prefix forms each receive 11 raw bits of one halfword. An analyser that needs
    // the target must keep the prefix's bits until the suffix arrives.
    void thumbBranchLinkExchangeSuffix(uint32_t) override {}
    void thumbBranchLinkPrefix(uint32_t) override {}
    void thumbBranchLinkSuffix(uint32_t) override {}
    void thumbUndefined() override {}

    // The last argument is the 12-bit encoded constant, not its value; the receiver has to expand
    // it.
    void thumb2DataProcessingModifiedImmediate(uint32_t, bool, uint32_t, uint32_t, uint32_t) override {}
    void thumb2AddSubtractWide(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumb2MoveWide(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumb2SaturateBitField(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumb2DataProcessingShiftedRegister(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                             bool) override
    {}
    void thumb2ScalarShiftConditionalSelect(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                            bool) override
    {}
    void thumb2ShiftRegister(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    // The flag is true for UDIV and false for SDIV, followed by dividend, destination and divisor.
    void thumb2Divide(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumb2LoadLiteral(bool, bool, uint32_t, bool, uint32_t, uint32_t) override {}
    void thumb2LoadStoreImmediate12(bool, uint32_t, bool, uint32_t, uint32_t, uint32_t) override {}
    void thumb2LoadStoreNegativeImmediate8(bool, uint32_t, bool, uint32_t, uint32_t, uint32_t) override {}
    void thumb2LoadStoreUnprivileged(bool, uint32_t, bool, uint32_t, uint32_t, uint32_t) override {}
    // The flag before the 8-bit offset is true when the offset is added and false when it is
    // subtracted. The pre-indexed form uses the same order.
    void thumb2LoadStorePostIndexed(bool, uint32_t, bool, uint32_t, uint32_t, bool, uint32_t) override {}
    void thumb2LoadStorePreIndexed(bool, uint32_t, bool, uint32_t, uint32_t, bool, uint32_t) override {}
    void thumb2LoadStoreRegisterOffset(bool, uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumb2PreloadLiteral(bool, bool, uint32_t) override {}
    void thumb2PreloadImmediate12(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumb2PreloadNegativeImmediate8(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumb2PreloadRegister(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumb2LoadStoreDual(bool, bool, bool, bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumb2LoadStoreExclusive(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumb2LoadStoreExclusiveOther(bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    // The register list comes in three pieces: a flag for r15, a flag for r14, and a 13-bit mask
    // for r0 to r12.
    void thumb2LoadStoreMultiple(bool, bool, bool, bool, uint32_t, bool, bool, uint32_t) override {}
    void thumb2ReturnFromException(bool, bool, uint32_t) override {}
    void thumb2StoreReturnState(bool, bool, uint32_t, uint32_t) override {}
    // The 32-bit branches receive a finished signed offset, in contrast to the raw fields of the
    // 16-bit ones.
    void thumb2Branch(int32_t) override {}
    void thumb2BranchLink(int32_t) override {}
    void thumb2BranchLinkExchange(int32_t) override {}
    void thumb2ConditionalBranch(uint32_t, int32_t) override {}
    void thumb2SecureMonitorCall(uint32_t) override {}
    void thumb2MoveToStatus(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumb2ChangeProcessorState(uint32_t, bool, bool, bool, bool, uint32_t) override {}
    void thumb2BranchExchangeJazelle(uint32_t) override {}
    void thumb2ExceptionReturn(uint32_t, uint32_t) override {}
    void thumb2MoveFromStatus(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumb2Undefined() override {}
    void thumb2SecureGateway() override {}
    void thumb2TestTarget(uint32_t, uint32_t, bool, bool) override {}
    // The base register comes last here, after the status field and the transferred register,
    // while the exclusive forms above take it right after the load flag.
    void thumb2LoadAcquireStoreRelease(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumb2LowOverheadLoop(uint32_t) override {}
    void thumb2BranchFuture(uint32_t) override {}

    void saturatingAddSubtract(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void parallelAddSubtract(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void extendAndAdd(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    // The operation combines size and polynomial: its low bit selects CRC32C, and the rest is 0, 1
    // or 2 for byte, halfword or word. The value 5 is thus CRC32C of a word.
    void crc32Instruction(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void nop() override {}
    void sendEvent() override {}
    void waitForEvent() override {}
    void waitForInterrupt() override {}
    void yield() override {}
    void sendEventLocal() override {}
    void errorSynchronizationBarrier() override {}
    void speculativeDataBarrier() override {}
    void authenticate() override {}
    void thumb2AuthenticateRegister(uint32_t, uint32_t, uint32_t, bool) override {}
    void branchTargetIdentification() override {}
    void pointerAuthentication() override {}
    void pointerAuthenticationBranchTarget() override {}
    void thumb2PointerAuthenticationGeneric(uint32_t, uint32_t, uint32_t) override {}
    void debugHint(uint32_t) override {}
    void clearExclusive() override {}
    void dataSynchronizationBarrier(uint32_t) override {}
    void dataMemoryBarrier(uint32_t) override {}
    void instructionSynchronizationBarrier(uint32_t) override {}
    void simdDataProcessing(bool, uint32_t) override {}
    void simdLoadStore(uint32_t) override {}
    void exceptionReturn() override {}
    // The flag tells the two callers apart: false comes with the 6-bit operand of the 16-bit halt,
    // true with the 16-bit operand of the 32-bit hypervisor call.
    void haltOrHypervisorCall(uint32_t, bool) override {}
    void simdExtension(uint32_t) override {}
    void vfpLoadStore(uint32_t) override {}
    void vfpDataProcessing(uint32_t) override {}
    void vfpExtension(uint32_t) override {}
    void vfpMoveSingle(uint32_t) override {}
    void vfpMoveTwoRegisters(uint32_t) override {}
    void mveLoadStore(uint32_t) override {}
    void mveDataProcessing(uint32_t) override {}
    void mveMoveTwoLanes(uint32_t) override {}

    // True lets the tree go on to the operation. With false an analyser would see none of the
    // instructions that pass this check.
    bool beginInstruction(int) override { return true; }
    // 14 is the "always" condition. No IT block is followed here, so an analyser that needs the
    // real condition inside one has to override this together with thumbIfThen.
    int thumbCondition() override { return 14; }
};
