// Every 16-bit Thumb halfword and a dense sample of the A32 and 32-bit Thumb spaces: each
// decodes to exactly one form without fault, and falls in the class objdump reads it in.
#include "ARMArchitecture.h"
#include "ARMInstructionSetDecoder.h"
#include "PeerTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

// Counts the forms each instruction reaches, the undefined ones apart. UDF is an
// instruction of its own, to objdump and to us.
class ClassifyingDecoder : public ARMInstructionSetDecoder
{
public:
    // The architecture is fixed when the object is made and goes straight to the base class. The
    // three tests each pass a different one, so one word or halfword can be undefined in one test
    // and a real instruction in another.
    explicit ClassifyingDecoder(int architecture) : ARMInstructionSetDecoder(architecture) {}
    // The operands have no names because they are not looked at: a handler records only that it
    // was reached. Each handler must call count exactly once. A call left out leaves forms at 0
    // and a doubled one makes it 2, and both break the tests' check for exactly one form.
    void armLoadStoreImmediate(bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t) override
    {
        count("armLoadStoreImmediate");
    }
    void armLoadStoreRegister(bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("armLoadStoreRegister");
    }
    void armBranch(bool, uint32_t) override { count("armBranch"); }
    void armLoadStoreMultiple(bool, bool, bool, bool, bool, uint32_t, uint32_t) override
    {
        count("armLoadStoreMultiple");
    }
    void armDataProcessingImmediate(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("armDataProcessingImmediate");
    }
    void armDataProcessingShiftImmediate(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("armDataProcessingShiftImmediate");
    }
    void armDataProcessingShiftRegister(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("armDataProcessingShiftRegister");
    }
    void armSwap(bool, uint32_t, uint32_t, uint32_t) override { count("armSwap"); }
    void armLoadStoreExclusive(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("armLoadStoreExclusive");
    }
    void armLoadStoreExtra(bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("armLoadStoreExtra");
    }
    void armMoveFromStatus(bool, uint32_t, uint32_t, bool) override { count("armMoveFromStatus"); }
    void armMoveToStatusImmediate(bool, uint32_t, uint32_t, uint32_t) override { count("armMoveToStatusImmediate"); }
    void armMoveToStatusRegister(bool, uint32_t, uint32_t, bool) override { count("armMoveToStatusRegister"); }
    void armBranchExchange(uint32_t, uint32_t) override { count("armBranchExchange"); }
    void armBranchLinkExchangeImmediate(bool, uint32_t) override { count("armBranchLinkExchangeImmediate"); }
    // The coprocessor forms count as ordinary ones, so their words are compared with objdump.
    // Words that reach the vfp, simd and mve handlers further down are not compared in the two
    // 32-bit tests.
    void coprocessorLoadStore(uint32_t, bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("coprocessorLoadStore");
    }
    void coprocessorMoveTwoRegisters(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("coprocessorMoveTwoRegisters");
    }
    void coprocessorDataProcessing(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("coprocessorDataProcessing");
    }
    void coprocessorMoveRegister(uint32_t, uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("coprocessorMoveRegister");
    }
    void countLeadingZeros(uint32_t, uint32_t) override { count("countLeadingZeros"); }
    void armBreakpoint(uint32_t, uint32_t) override { count("armBreakpoint"); }
    void armSecureMonitorCall(uint32_t) override { count("armSecureMonitorCall"); }
    void multiplyAccumulate(bool, uint32_t, uint32_t, uint32_t, uint32_t) override { count("multiplyAccumulate"); }
    void multiplySubtract(uint32_t, uint32_t, uint32_t, uint32_t) override { count("multiplySubtract"); }
    void multiply(bool, uint32_t, uint32_t, uint32_t) override { count("multiply"); }
    void signedMultiplyLong(bool, uint32_t, uint32_t, uint32_t, uint32_t) override { count("signedMultiplyLong"); }
    void signedMultiplyAccumulateLong(bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("signedMultiplyAccumulateLong");
    }
    void unsignedMultiplyAccumulateAccumulateLong(uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("unsignedMultiplyAccumulateAccumulateLong");
    }
    void unsignedMultiplyLong(bool, uint32_t, uint32_t, uint32_t, uint32_t) override { count("unsignedMultiplyLong"); }
    void unsignedMultiplyAccumulateLong(bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("unsignedMultiplyAccumulateLong");
    }
    void signedMultiplyAccumulateHalfwords(uint32_t, uint32_t, uint32_t, bool, bool, uint32_t) override
    {
        count("signedMultiplyAccumulateHalfwords");
    }
    void signedMultiplyAccumulateWordHalfword(uint32_t, uint32_t, uint32_t, bool, uint32_t) override
    {
        count("signedMultiplyAccumulateWordHalfword");
    }
    void signedMultiplyWordHalfword(uint32_t, uint32_t, bool, uint32_t) override
    {
        count("signedMultiplyWordHalfword");
    }
    void signedMultiplyAccumulateLongHalfwords(uint32_t, uint32_t, uint32_t, bool, bool, uint32_t) override
    {
        count("signedMultiplyAccumulateLongHalfwords");
    }
    void signedMultiplyHalfwords(uint32_t, uint32_t, bool, bool, uint32_t) override
    {
        count("signedMultiplyHalfwords");
    }
    void signedMultiplyAccumulateDual(uint32_t, uint32_t, uint32_t, bool, uint32_t) override
    {
        count("signedMultiplyAccumulateDual");
    }
    void signedMultiplyAccumulateLongDual(uint32_t, uint32_t, uint32_t, bool, uint32_t) override
    {
        count("signedMultiplyAccumulateLongDual");
    }
    void signedDualMultiplyAdd(uint32_t, uint32_t, bool, uint32_t) override { count("signedDualMultiplyAdd"); }
    void signedMultiplySubtractDual(uint32_t, uint32_t, uint32_t, bool, uint32_t) override
    {
        count("signedMultiplySubtractDual");
    }
    void signedMultiplySubtractLongDual(uint32_t, uint32_t, uint32_t, bool, uint32_t) override
    {
        count("signedMultiplySubtractLongDual");
    }
    void signedDualMultiplySubtract(uint32_t, uint32_t, bool, uint32_t) override
    {
        count("signedDualMultiplySubtract");
    }
    void signedMostSignificantMultiply(uint32_t, uint32_t, bool, uint32_t) override
    {
        count("signedMostSignificantMultiply");
    }
    void signedMostSignificantMultiplyAccumulate(uint32_t, uint32_t, uint32_t, bool, uint32_t) override
    {
        count("signedMostSignificantMultiplyAccumulate");
    }
    void signedMostSignificantMultiplySubtract(uint32_t, uint32_t, uint32_t, bool, uint32_t) override
    {
        count("signedMostSignificantMultiplySubtract");
    }
    void unsignedSumAbsoluteDifferences(uint32_t, uint32_t, uint32_t) override
    {
        count("unsignedSumAbsoluteDifferences");
    }
    void unsignedSumAbsoluteDifferencesAccumulate(uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("unsignedSumAbsoluteDifferencesAccumulate");
    }
    void armDivide(bool, uint32_t, uint32_t, uint32_t) override { count("armDivide"); }
    // One of the three names that isUndefined compares in full. If the text passed here were
    // changed without changing it there, undefined words would be tallied as defined ones.
    void armUndefined() override { count("armUndefined"); }
    // This adds to forms but not to undefined, since isUndefined does not match the name. The same
    // goes for thumbPermanentlyUndefined and thumb2PermanentlyUndefined.
    void armPermanentlyUndefined(uint32_t) override { count("armPermanentlyUndefined"); }
    void armSupervisorCall(uint32_t) override { count("armSupervisorCall"); }
    void armChangeProcessorState(uint32_t, bool, bool, bool, bool, uint32_t) override
    {
        count("armChangeProcessorState");
    }
    void armSetEndianness(bool) override { count("armSetEndianness"); }
    void armPreload(bool, bool, bool, bool, uint32_t, uint32_t) override { count("armPreload"); }
    void armStoreReturnState(bool, bool, bool, uint32_t) override { count("armStoreReturnState"); }
    void armReturnFromException(bool, bool, bool, uint32_t) override { count("armReturnFromException"); }
    void packHalfword(uint32_t, uint32_t, uint32_t, bool, uint32_t) override { count("packHalfword"); }
    void armSaturate(bool, uint32_t, uint32_t, uint32_t, bool, uint32_t) override { count("armSaturate"); }
    void armSaturate16(bool, uint32_t, uint32_t, uint32_t) override { count("armSaturate16"); }
    void selectBytes(uint32_t, uint32_t, uint32_t) override { count("selectBytes"); }
    void armReverseBytes(bool, uint32_t, bool, uint32_t) override { count("armReverseBytes"); }
    void armBitFieldClearInsert(uint32_t, uint32_t, uint32_t, uint32_t) override { count("armBitFieldClearInsert"); }
    void armBitFieldExtract(bool, uint32_t, uint32_t, uint32_t, uint32_t) override { count("armBitFieldExtract"); }
    void armMoveWide(bool, uint32_t, uint32_t) override { count("armMoveWide"); }
    void reverseBits(uint32_t, uint32_t) override { count("reverseBits"); }

    void thumbShiftImmediate(uint32_t, uint32_t, uint32_t, uint32_t) override { count("thumbShiftImmediate"); }
    void thumbAddSubtractRegister(bool, uint32_t, uint32_t, uint32_t) override { count("thumbAddSubtractRegister"); }
    void thumbAddSubtractImmediate3(bool, uint32_t, uint32_t, uint32_t) override
    {
        count("thumbAddSubtractImmediate3");
    }
    void thumbImmediate8(uint32_t, uint32_t, uint32_t) override { count("thumbImmediate8"); }
    void thumbDataProcessingRegister(uint32_t, uint32_t, uint32_t) override { count("thumbDataProcessingRegister"); }
    void thumbHighRegisterOperation(uint32_t, uint32_t, uint32_t) override { count("thumbHighRegisterOperation"); }
    void thumbBranchExchange(bool, uint32_t, bool) override { count("thumbBranchExchange"); }
    void thumbLoadLiteral(uint32_t, uint32_t) override { count("thumbLoadLiteral"); }
    void thumbLoadStoreRegisterOffset(uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("thumbLoadStoreRegisterOffset");
    }
    void thumbLoadStoreImmediate(bool, bool, uint32_t, uint32_t, uint32_t) override
    {
        count("thumbLoadStoreImmediate");
    }
    void thumbLoadStoreHalfwordImmediate(bool, uint32_t, uint32_t, uint32_t) override
    {
        count("thumbLoadStoreHalfwordImmediate");
    }
    void thumbLoadStoreStackRelative(bool, uint32_t, uint32_t) override { count("thumbLoadStoreStackRelative"); }
    void thumbAddressGenerate(bool, uint32_t, uint32_t) override { count("thumbAddressGenerate"); }
    void thumbAdjustStackPointer(bool, uint32_t) override { count("thumbAdjustStackPointer"); }
    void thumbExtend(uint32_t, uint32_t, uint32_t) override { count("thumbExtend"); }
    void reverseBytes(uint32_t, uint32_t, uint32_t) override { count("reverseBytes"); }
    void thumbPushPop(bool, bool, uint32_t) override { count("thumbPushPop"); }
    void thumbBreakpoint(uint32_t) override { count("thumbBreakpoint"); }
    void thumbSetEndianness(bool) override { count("thumbSetEndianness"); }
    void thumbChangeProcessorState(bool, bool, bool, bool) override { count("thumbChangeProcessorState"); }
    void thumbCompareBranchZero(bool, uint32_t, uint32_t) override { count("thumbCompareBranchZero"); }
    void thumbIfThen(uint32_t, uint32_t) override { count("thumbIfThen"); }
    void thumbNop() override { count("thumbNop"); }
    void thumbSendEvent() override { count("thumbSendEvent"); }
    void thumbPermanentlyUndefined(uint32_t) override { count("thumbPermanentlyUndefined"); }
    void thumbWaitForEvent() override { count("thumbWaitForEvent"); }
    void thumbWaitForInterrupt() override { count("thumbWaitForInterrupt"); }
    void thumbYield() override { count("thumbYield"); }
    void thumbLoadStoreMultiple(bool, uint32_t, uint32_t) override { count("thumbLoadStoreMultiple"); }
    void thumbConditionalBranch(uint32_t, uint32_t) override { count("thumbConditionalBranch"); }
    void thumbSupervisorCall(uint32_t) override { count("thumbSupervisorCall"); }
    void thumbBranch(uint32_t) override { count("thumbBranch"); }
    void thumbBranchLinkExchangeSuffix(uint32_t) override { count("thumbBranchLinkExchangeSuffix"); }
    void thumbBranchLinkPrefix(uint32_t) override { count("thumbBranchLinkPrefix"); }
    void thumbBranchLinkSuffix(uint32_t) override { count("thumbBranchLinkSuffix"); }
    // EveryThumb16Halfword relies on this text twice: for halfwords undefined to us only, and,
    // when undefined stays 0, for those that only objdump rejects.
    void thumbUndefined() override { count("thumbUndefined"); }

    void thumb2DataProcessingModifiedImmediate(uint32_t, bool, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2DataProcessingModifiedImmediate");
    }
    void thumb2AddSubtractWide(bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2AddSubtractWide");
    }
    void thumb2MoveWide(bool, uint32_t, uint32_t, uint32_t) override { count("thumb2MoveWide"); }
    void thumb2SaturateBitField(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2SaturateBitField");
    }
    void thumb2DataProcessingShiftedRegister(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                             bool) override
    {
        count("thumb2DataProcessingShiftedRegister");
    }
    // The fields arrive already split, yet isDeferred lists this name in full. Words that land
    // here must still reach exactly one form, but the 32-bit Thumb test leaves them out of the
    // comparison with objdump.
    void thumb2ScalarShiftConditionalSelect(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                            bool) override
    {
        count("thumb2ScalarShiftConditionalSelect");
    }
    void thumb2ShiftRegister(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2ShiftRegister");
    }
    void thumb2Divide(bool, uint32_t, uint32_t, uint32_t) override { count("thumb2Divide"); }
    void thumb2LoadLiteral(bool, bool, uint32_t, bool, uint32_t, uint32_t) override { count("thumb2LoadLiteral"); }
    void thumb2LoadStoreImmediate12(bool, uint32_t, bool, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2LoadStoreImmediate12");
    }
    void thumb2LoadStoreNegativeImmediate8(bool, uint32_t, bool, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2LoadStoreNegativeImmediate8");
    }
    void thumb2LoadStoreUnprivileged(bool, uint32_t, bool, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2LoadStoreUnprivileged");
    }
    void thumb2LoadStorePostIndexed(bool, uint32_t, bool, uint32_t, uint32_t, bool, uint32_t) override
    {
        count("thumb2LoadStorePostIndexed");
    }
    void thumb2LoadStorePreIndexed(bool, uint32_t, bool, uint32_t, uint32_t, bool, uint32_t) override
    {
        count("thumb2LoadStorePreIndexed");
    }
    void thumb2LoadStoreRegisterOffset(bool, uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2LoadStoreRegisterOffset");
    }
    void thumb2PreloadLiteral(bool, bool, uint32_t) override { count("thumb2PreloadLiteral"); }
    void thumb2PreloadImmediate12(bool, uint32_t, uint32_t, uint32_t) override { count("thumb2PreloadImmediate12"); }
    void thumb2PreloadNegativeImmediate8(bool, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2PreloadNegativeImmediate8");
    }
    void thumb2PreloadRegister(bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2PreloadRegister");
    }
    void thumb2LoadStoreDual(bool, bool, bool, bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2LoadStoreDual");
    }
    void thumb2LoadStoreExclusive(bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2LoadStoreExclusive");
    }
    void thumb2LoadStoreExclusiveOther(bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2LoadStoreExclusiveOther");
    }
    void thumb2LoadStoreMultiple(bool, bool, bool, bool, uint32_t, bool, bool, uint32_t) override
    {
        count("thumb2LoadStoreMultiple");
    }
    void thumb2ReturnFromException(bool, bool, uint32_t) override { count("thumb2ReturnFromException"); }
    void thumb2StoreReturnState(bool, bool, uint32_t, uint32_t) override { count("thumb2StoreReturnState"); }
    void thumb2Branch(int32_t) override { count("thumb2Branch"); }
    void thumb2BranchLink(int32_t) override { count("thumb2BranchLink"); }
    void thumb2BranchLinkExchange(int32_t) override { count("thumb2BranchLinkExchange"); }
    void thumb2ConditionalBranch(uint32_t, int32_t) override { count("thumb2ConditionalBranch"); }
    void thumb2SecureMonitorCall(uint32_t) override { count("thumb2SecureMonitorCall"); }
    void thumb2MoveToStatus(bool, uint32_t, uint32_t, uint32_t) override { count("thumb2MoveToStatus"); }
    void thumb2ChangeProcessorState(uint32_t, bool, bool, bool, bool, uint32_t) override
    {
        count("thumb2ChangeProcessorState");
    }
    void thumb2BranchExchangeJazelle(uint32_t) override { count("thumb2BranchExchangeJazelle"); }
    void thumb2ExceptionReturn(uint32_t, uint32_t) override { count("thumb2ExceptionReturn"); }
    void thumb2MoveFromStatus(bool, uint32_t, uint32_t, uint32_t) override { count("thumb2MoveFromStatus"); }
    // The 32-bit counterpart of thumbUndefined. It is reached only once the second halfword has
    // been given, because the Thumb sample test expects no form at all after the first.
    void thumb2Undefined() override { count("thumb2Undefined"); }
    void thumb2PermanentlyUndefined(uint32_t) override { count("thumb2PermanentlyUndefined"); }
    void thumb2SecureGateway() override { count("thumb2SecureGateway"); }
    void thumb2TestTarget(uint32_t, uint32_t, bool, bool) override { count("thumb2TestTarget"); }
    void thumb2LoadAcquireStoreRelease(bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2LoadAcquireStoreRelease");
    }
    // This name and thumb2BranchFuture share no prefix with the other deferred forms, so
    // isDeferred spells both out. Renaming the text here would put these words back into the
    // objdump comparison.
    void thumb2LowOverheadLoop(uint32_t) override { count("thumb2LowOverheadLoop"); }
    void thumb2BranchFuture(uint32_t) override { count("thumb2BranchFuture"); }

    void saturatingAddSubtract(uint32_t, uint32_t, uint32_t, uint32_t) override { count("saturatingAddSubtract"); }
    void parallelAddSubtract(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        count("parallelAddSubtract");
    }
    void extendAndAdd(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { count("extendAndAdd"); }
    void crc32Instruction(uint32_t, uint32_t, uint32_t, uint32_t) override { count("crc32Instruction"); }
    void nop() override { count("nop"); }
    void sendEvent() override { count("sendEvent"); }
    void waitForEvent() override { count("waitForEvent"); }
    void waitForInterrupt() override { count("waitForInterrupt"); }
    void yield() override { count("yield"); }
    void sendEventLocal() override { count("sendEventLocal"); }
    void errorSynchronizationBarrier() override { count("errorSynchronizationBarrier"); }
    void speculativeDataBarrier() override { count("speculativeDataBarrier"); }
    void authenticate() override { count("authenticate"); }
    void thumb2AuthenticateRegister(uint32_t, uint32_t, uint32_t, bool) override
    {
        count("thumb2AuthenticateRegister");
    }
    void branchTargetIdentification() override { count("branchTargetIdentification"); }
    void pointerAuthentication() override { count("pointerAuthentication"); }
    void pointerAuthenticationBranchTarget() override { count("pointerAuthenticationBranchTarget"); }
    void thumb2PointerAuthenticationGeneric(uint32_t, uint32_t, uint32_t) override
    {
        count("thumb2PointerAuthenticationGeneric");
    }
    void debugHint(uint32_t) override { count("debugHint"); }
    void clearExclusive() override { count("clearExclusive"); }
    void dataSynchronizationBarrier(uint32_t) override { count("dataSynchronizationBarrier"); }
    void dataMemoryBarrier(uint32_t) override { count("dataMemoryBarrier"); }
    void instructionSynchronizationBarrier(uint32_t) override { count("instructionSynchronizationBarrier"); }
    // The start of the name matters from here on: anything beginning with "simd", "vfp" or "mve"
    // is taken as deferred. A new handler with such a prefix drops out of the 32-bit comparisons
    // without any other change.
    void simdDataProcessing(bool, uint32_t) override { count("simdDataProcessing"); }
    void simdLoadStore(uint32_t) override { count("simdLoadStore"); }
    void exceptionReturn() override { count("exceptionReturn"); }
    void haltOrHypervisorCall(uint32_t, bool) override { count("haltOrHypervisorCall"); }
    void simdExtension(uint32_t) override { count("simdExtension"); }
    void vfpLoadStore(uint32_t) override { count("vfpLoadStore"); }
    void vfpDataProcessing(uint32_t) override { count("vfpDataProcessing"); }
    void vfpExtension(uint32_t) override { count("vfpExtension"); }
    void vfpMoveSingle(uint32_t) override { count("vfpMoveSingle"); }
    void vfpMoveTwoRegisters(uint32_t) override { count("vfpMoveTwoRegisters"); }
    void mveLoadStore(uint32_t) override { count("mveLoadStore"); }
    void mveDataProcessing(uint32_t) override { count("mveDataProcessing"); }
    void mveMoveTwoLanes(uint32_t) override { count("mveMoveTwoLanes"); }
    // Gives the same answer for every instruction and counts nothing, so a call to it does not
    // disturb the check that forms is 1.
    bool beginInstruction(int) override { return true; }
    // A constant, so the answer never depends on an earlier instruction. thumbIfThen only counts
    // in this class and keeps no condition that could be given back here.
    int thumbCondition() override { return 14; }

    // Every handler call raises forms; undefined and deferred count subsets of those calls.
    // Nothing resets them, so a decoder serves for one instruction only and the tests make a new
    // one each time. Once forms is known to be 1, undefined is 0 or 1 and can be passed to
    // Tally::add as a bool.
    int undefined = 0, forms = 0, deferred = 0;

private:
    // Sorts a form by its name alone. "vfpLoadStore" gives forms 1, deferred 1 and undefined 0;
    // "armUndefined" gives forms 1, undefined 1 and deferred 0. No name satisfies both tests, so a
    // deferred word is never also an undefined one.
    void count(const char *name)
    {
        ++forms;
        if (isUndefined(name))
            ++undefined;
        if (isDeferred(name))
            ++deferred;
    }
    // The whole name has to match. A test for names ending in "Undefined" would also catch
    // armPermanentlyUndefined and its two Thumb counterparts, which stand for a real instruction.
    static bool isUndefined(const char *name)
    {
        // Copied into a std::string so that == compares the characters; between two const char
        // pointers it would compare addresses.
        std::string form = name;
        return form == "armUndefined" || form == "thumbUndefined" || form == "thumb2Undefined";
    }
    // Forms that get the whole instruction word: which of their encodings are undefined is
    // for their text to tell, not for the decode tree.
    static bool isDeferred(const char *name)
    {
        // compare(0, n, prefix) looks at no more than the first n characters and copes with
        // shorter names: "nop" against "simd" compares three characters with four and simply
        // differs. The last three names are matched whole.
        std::string form = name;
        return form.compare(0, 3, "vfp") == 0 || form.compare(0, 4, "simd") == 0
               || form.compare(0, 3, "mve") == 0 || form == "thumb2LowOverheadLoop"
               || form == "thumb2BranchFuture" || form == "thumb2ScalarShiftConditionalSelect";
    }
};

struct Sample {
    uint32_t value;
    bool wide;
};

// objdump's class of each unit of a binary blob, by offset: true for undefined.
std::map<uint32_t, bool> peerClasses(const std::vector<uint8_t> &blob, bool thumb)
{
    // Keyed by byte offset in the blob, not by instruction number, so callers multiply their index
    // by 2 or 4. An offset for which objdump gave no line is absent, and the callers' theirs[...]
    // then yields false, the same as a defined instruction.
    std::map<uint32_t, bool> classes;
    // A raw blob has no header or symbols to say what it holds, so the machine has to be named,
    // and Thumb state forced, by option. Without force-thumb the bytes would be read as 32-bit ARM
    // words.
    std::string options = thumb ? "-marm -M force-thumb" : "-marm";
    for (const auto &[offset, line] : PeerTools::objdumpBlob(blob, options)) {
        // objdump marks some undefined encodings in their operands only.
        classes[offset] = line.find("UNDEFINED") != std::string::npos
                          || line.find("\tundefined") != std::string::npos
                          || line.find("<undefined>") != std::string::npos
                          || line.find("??") != std::string::npos;
    }
    return classes;
}

// Where our class and objdump's part. Encodings we call undefined must be undefined to
// objdump too, unless the decode tree's own rules make them so (the `expected` predicate).
// Encodings objdump calls undefined and we do not are counted apart: the tree does not check
// should-be-zero and should-be-one fields, so these are expected where it gives such a
// field to a form; `strict` turns them into failures where every difference is explained.
struct Tally {
    // compared counts every call to add. oursOnly counts only the differences that the predicate
    // does not explain, so it must end at 0. theirsOnly is a plain count that add never treats as
    // a failure.
    size_t compared = 0, oursOnly = 0, theirsOnly = 0;
    std::ostringstream examples;
    // The predicate is a template parameter, so each test can hand in its own lambda. It is asked
    // only about values that are undefined to us and defined to objdump. It may therefore cover a
    // wider range than the real exceptions without hiding any other kind of difference.
    template <typename Expected> void add(bool ours, bool theirs, uint32_t value, Expected expected)
    {
        ++compared;
        // The order of the && terms matters: oursOnly is raised only when all the terms before it
        // hold. The increment also runs past the limit, so a 13th difference is counted but not
        // written out, which keeps the failure message short while the total stays right.
        if (ours && !theirs && !expected(value) && ++oursOnly <= 12)
            examples << std::hex << value << " undefined to us only\n";
        // The predicate is not asked here. The 16-bit test checks this direction itself, and the
        // two sample tests record the total as a property.
        if (!ours && theirs)
            ++theirsOnly;
    }
};

// All halfwords go into one blob and through objdump once, and are then decoded one by one in the
// same order. The index in halfwords is the only link between the two results, so the two vectors
// must grow together.
TEST(EncodingClassTest, EveryThumb16Halfword)
{
    // GTEST_SKIP returns from the test, so without objdump not even the check for exactly one form
    // is made.
    if (!PeerTools::available("arm-none-eabi-objdump"))
        GTEST_SKIP();
    std::vector<uint8_t> blob;
    std::vector<uint32_t> halfwords;
    // The counter is wider than a halfword on purpose: a 16-bit one would wrap from 0xFFFF to 0
    // and never reach the limit.
    for (uint32_t h = 0; h < 0x10000; ++h) {
        // Leaves out 0xE800 and up, the first halves of 32-bit instructions: 0xE7FF >> 11 is 0x1C
        // and stays, 0xE800 >> 11 is 0x1D and goes. Left in, objdump would join such a halfword to
        // the next one, and the offsets would no longer be twice the index.
        if ((h >> 11) >= 0x1D)
            continue;
        halfwords.push_back(h);
        // Low byte first, as little-endian Thumb code is stored: 0xBF00 goes in as 00 BF.
        blob.push_back(static_cast<uint8_t>(h));
        blob.push_back(static_cast<uint8_t>(h >> 8));
    }
    std::map<uint32_t, bool> theirs = peerClasses(blob, true);
    Tally tally;
    for (size_t i = 0; i < halfwords.size(); ++i) {
        // A new decoder for each halfword, so the counters start at 0 and no state is carried over
        // from the halfword before.
        ClassifyingDecoder d(v8_1M_Mainline);
        d.decodeThumb(halfwords[i]);
        // A fatal check: the first halfword that reaches no form, or more than one, ends the test,
        // since its undefined count would mean nothing in the tally.
        ASSERT_EQ(d.forms, 1) << std::hex << halfwords[i];
        // Halfword i lies at byte i * 2 of the blob. In the predicate, 0xBF50 is excused because
        // bits 7..4 are 5, while 0xBF40 with 4 there is not. The second term excuses the whole
        // range 0xB600 to 0xB6FF, but only where the tree itself says undefined.
        tally.add(d.undefined, theirs[static_cast<uint32_t>(i * 2)], halfwords[i], [](uint32_t h) {
            // Hints 5 to 15 and the rest of the 1011 0110 group are undefined to the tree.
            return ((h & 0xFF0F) == 0xBF00 && (h >> 4 & 15) >= 5) || (h & 0xFF00) == 0xB600;
        });
        // BX and BLX pass bits 2..0 on, SETEND its low bits: no other difference.
        bool passedOn = (halfwords[i] & 0xFF00) == 0x4700 || (halfwords[i] & 0xFFF0) == 0xB650;
        // The opposite direction, which Tally only counts. 0x4701 is let through because its high
        // byte is 0x47, and 0xB651 because only its low four bits are free; any other such
        // halfword fails. ADD_FAILURE does not stop the loop, so one run reports them all.
        if (!d.undefined && theirs[static_cast<uint32_t>(i * 2)] && !passedOn)
            ADD_FAILURE() << std::hex << halfwords[i] << " undefined to objdump only";
    }
    // The message gives the number of halfwords compared and at most twelve of the differences, in
    // hexadecimal.
    EXPECT_EQ(tally.oursOnly, 0u) << "of " << tally.compared << "\n" << tally.examples.str();
}

// A spread of 32-bit values: a multiplicative walk over the whole space.
std::vector<uint32_t> sampleWords(size_t count, uint32_t seed)
{
    // The same count and seed always give the same words, so a failure can be repeated. The
    // multiplier is 1 modulo 4 and the increment is odd, which gives the walk its full period of
    // 2^32: no word comes twice in a sample of this size.
    std::vector<uint32_t> words;
    uint32_t value = seed;
    for (size_t i = 0; i < count; ++i) {
        // Pushed before the step, so the seed itself is the first word. Seed 1 gives 1, then
        // 1664525 + 1013904223 = 1015568748. A count of 0 gives an empty vector.
        words.push_back(value);
        // Unsigned arithmetic wraps modulo 2^32, which this walk depends on; with a signed type
        // the overflow would be undefined behaviour.
        value = value * 1664525u + 1013904223u;
    }
    return words;
}

// Samples words of every condition value, 15 included, since the walk does not hold the top four
// bits fixed. One objdump run over the whole blob gives the answers that the loop then looks up.
TEST(EncodingClassTest, SampleOfTheA32Space)
{
    if (!PeerTools::available("arm-none-eabi-objdump"))
        GTEST_SKIP();
    std::vector<uint32_t> words = sampleWords(200000, 1);
    // Each word takes four bytes, lowest first, so the word 1 becomes 01 00 00 00 and word i
    // starts at offset i * 4.
    std::vector<uint8_t> blob;
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            blob.push_back(static_cast<uint8_t>(w >> (8 * i)));
    std::map<uint32_t, bool> theirs = peerClasses(blob, false);
    Tally tally;
    for (size_t i = 0; i < words.size(); ++i) {
        ClassifyingDecoder d(v8A);
        d.decodeARM(words[i]);
        // Checked before the deferred test, so the rule of exactly one form also covers the words
        // that are not compared with objdump.
        ASSERT_EQ(d.forms, 1) << std::hex << words[i];
        // Deferred words are skipped before the tally, so compared comes out lower than the sample
        // size whenever the walk meets any.
        if (!d.deferred)
            tally.add(d.undefined, theirs[static_cast<uint32_t>(i * 4)], words[i], [](uint32_t w) {
                // Shifts bind tighter than &, so this is (w >> 12) & 15. For 0xE1C010D0 it is 1:
                // the third mask below leaves 0xD0 and Rt is odd, so the word is excused. Rt 15
                // needs no term of its own, being odd. None of the masks looks at bits 31..28, so
                // the rules hold for every condition.
                uint32_t Rt = w >> 12 & 15;
                // Coprocessor transfers with P, U and W clear and bit 22 clear; LDRD and
                // STRD with an odd Rt or 14; the miscellaneous group of the S-clear space;
                // the swap group with bits 21..20 set.
                return (w & 0x0FE00000) == 0x0C000000
                       || ((w & 0x0F8000F0) == 0x01000090 && (w >> 20 & 3) != 0)
                       || ((w & 0x0E1000D0) == 0x000000D0 && ((Rt & 1) || Rt == 14))
                       || (w & 0x0D900000) == 0x01000000;
            });
    }
    // A non-fatal check after the loop, so that the property below is recorded even when it fails.
    EXPECT_EQ(tally.oursOnly, 0u) << "of " << tally.compared << "\n" << tally.examples.str();
    // Goes into the test report and cannot fail the test. The cast to int loses nothing, as the
    // count cannot exceed the 200000 words sampled.
    RecordProperty("undefinedToObjdumpOnly", static_cast<int>(tally.theirsOnly));
}

// Differs from the A32 sample in two ways: the words are first moved into the 32-bit Thumb range,
// and each is given to the decoder as two halfwords.
TEST(EncodingClassTest, SampleOfThe32BitThumbSpace)
{
    if (!PeerTools::available("arm-none-eabi-objdump"))
        GTEST_SKIP();
    std::vector<uint32_t> words = sampleWords(200000, 7);
    std::vector<uint8_t> blob;
    // Taken by reference because the words are changed in place; the decoding loop must see the
    // same values that went into the blob. The remainder lies in 0 to 0x17FF, so the first
    // halfword lands in 0xE800 to 0xFFFF: 0x2000 leaves 0x800 and becomes 0xF000.
    for (uint32_t &w : words) {
        // First halfwords from 0xE800 up: the three prefixes.
        w = ((0xE800 + (w >> 16) % 0x1800) << 16) | (w & 0xFFFF);
        // The first halfword goes first and each is stored low byte first, so 0xF0001234 becomes
        // 00 F0 34 12. Storing the value as one little-endian word would put the halves in the
        // wrong order.
        for (uint32_t half : {w >> 16, w & 0xFFFF}) {
            blob.push_back(static_cast<uint8_t>(half));
            blob.push_back(static_cast<uint8_t>(half >> 8));
        }
    }
    std::map<uint32_t, bool> theirs = peerClasses(blob, true);
    Tally tally;
    for (size_t i = 0; i < words.size(); ++i) {
        ClassifyingDecoder d(v8M_Mainline);
        // Both calls must go to the same object: the decoder has to keep the first halfword until
        // the second one completes the instruction.
        d.decodeThumb(words[i] >> 16);
        // Shows that the first halfword was taken as a prefix. If it reached a form by itself, the
        // count after the second call could no longer be tied to the whole instruction.
        EXPECT_EQ(d.forms, 0);
        d.decodeThumb(words[i] & 0xFFFF);
        ASSERT_EQ(d.forms, 1) << std::hex << words[i];
        // As an example of the first exception, 0xF8500040 has 0x7C in its top seven bits, bit 23
        // clear, base register 0, bits 10..8 clear and bits 7..6 equal to 1, so it is excused. For
        // the second, 0xFB01F213 masks to 0xFB00F010; the three register fields that the mask
        // drops may hold anything.
        if (!d.deferred)
            tally.add(d.undefined, theirs[static_cast<uint32_t>(i * 4)], words[i], [](uint32_t w) {
                // Register-offset loads and stores with bits 7..6 of hw2 set; MLS with Ra 15.
                return ((w >> 25) == 0x7C && !(w & 0x00800000) && (w >> 16 & 15) != 15
                        && (w >> 8 & 7) == 0 && (w >> 6 & 3) != 0)
                       || (w & 0xFFF0F0F0) == 0xFB00F010;
            });
    }
    EXPECT_EQ(tally.oursOnly, 0u) << "of " << tally.compared << "\n" << tally.examples.str();
    RecordProperty("undefinedToObjdumpOnly", static_cast<int>(tally.theirsOnly));
}

} // namespace
