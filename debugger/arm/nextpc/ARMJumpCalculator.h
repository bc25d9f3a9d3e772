/*
 * Works out an instruction's successor by letting the inherited decoder dispatch it to virtual
 * handlers and watching what they do to r15. The handlers fall into two groups: those declared
 * without a body here decide about a transfer, while those with empty bodies leave the captured
 * state alone. A handler that runs in the simulator reaches the register accessors, and the
 * address it writes ends up in the captured fields. Those fields describe one instruction at a
 * time, so a single object cannot serve two computations at once. ARMJumpCalculator2 adds what
 * depends on a live target: memory reads and the element count of a tail-predicated loop.
 */
#pragma once
// Answers, for one instruction and the current registers, whether it transfers control and
// where execution continues: the simulator's instruction core run against back ends that
// capture r13-r15 and drop every other effect, so the target never changes.
#include "ARMInstructionSetSimulator.h"

// The header handles the register file only through a pointer, so the full type is needed only
// where that pointer is dereferenced.
class ARMRegisters;

class ARMJumpCalculator : public ARMInstructionSetSimulator
{
public:
    // Marked explicit so that a bare integer cannot turn into a calculator by implicit conversion.
    explicit ARMJumpCalculator(int architecture);

    // True when the instruction transfers control. instructionSet is 1 for ARM, 2 for Thumb;
    // nextPC and instructionSet are valid only when nextKnown. When secondHalf comes back set,
    // call again with the following halfword and secondHalf still set.
    bool computeNextPC(ARMRegisters *registers, uint32_t address, uint32_t instruction, bool evaluate,
                       bool followCalls, bool &nextKnown, uint32_t &nextPC, int &instructionSet,
                       bool &secondHalf);

    using ARMInstructionSetSimulator::readRegister;
    using ARMInstructionSetSimulator::writeRegister;

    // The readers answer from the register file; the writers keep r13-r15 and the Thumb state
    // and drop the rest.
    uint32_t readRegister(int number, bool modeAware = true) override;
    // The default for modeAware is bound to the static type of the object, as with any virtual
    // function, so changing it here does not affect calls made through a base-class pointer or
    // reference.
    void writeRegister(int number, uint32_t value, bool modeAware = true) override;
    uint32_t readStatusRegister() override;
    void writeStatusRegister(uint32_t value) override;
    void restoreStatusFromSPSR() override;
    void alignPC() override;
    int processorMode() override;
    uint32_t readSPSR(int mode) override;
    void writeSPSR(int mode, uint32_t value) override;
    int flagN() override;
    int flagZ() override;
    // Flags matter beyond conditional branches, because they can enter a computed target: with r1
    // = 0x8000, the sum for ADC pc, r1, #0 is 0x8000 when C is 0 and 0x8001 when C is 1.
    int flagC() override;
    int flagV() override;
    bool isThumbState() override;
    int flagQ() override;
    uint32_t flagsGE() override;
    int flagE() override;
    void setFlagsNZ(int32_t result) override;
    void setFlagN(bool value) override;
    void setFlagZ(bool value) override;
    void setFlagC(bool value) override;
    void setFlagV(bool value) override;
    void setThumbState(bool thumb) override;
    void setFlagQ(bool value) override;
    void setFlagsGE(uint32_t value) override;
    void setFlagE(uint32_t value) override;
    uint32_t nextInstructionAddress() override;
    uint32_t currentInstructionAddress() override;

    // Stores vanish here, so running a push or a store with writeback leaves the target's memory
    // as it was. Reads get no such stub in this class: a PC loaded from a stack or table must be
    // the real word, and ARMJumpCalculator2 fetches it with a peek.
    void engineWriteByte(uint32_t, uint32_t) override {}
    void engineWriteHalfWord(uint32_t, uint32_t) override {}
    void engineWriteWord(uint32_t, uint32_t) override {}

    void stopExecution() override {}
    // The entries of the undefined-instruction and supervisor-call exceptions.
    void undefinedInstruction() override;
    // A and R profiles enter a supervisor call at offset 8 of the vectors, so the target is an
    // address. M profile instead loads the handler's address from offset 0x2C of its table
    // (exception 11 times 4), so there the answer depends on memory.
    void supervisorCall() override;
    // Unlike the two entries above, this one leaves r15 alone, so it produces no vector address.
    void secureMonitorCall() override {}
    void pollInterrupt() override {}

    void dataOperation(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    // This six-argument overload is separate from the register-file writer above. It discards its
    // value, so a coprocessor write cannot be mistaken for a write of r15.
    void writeRegister(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    // The value is returned through a reference, so it is zeroed; leaving it untouched would hand
    // the caller whatever its variable held before.
    void readRegister(uint32_t, uint32_t, uint32_t &value, uint32_t, uint32_t, uint32_t) override { value = 0; }
    void writeRegisterPair(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void readRegisterPair(uint32_t &first, uint32_t &second, uint32_t, uint32_t, uint32_t) override { first = second = 0; }
    bool loadStore(bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t) override { return false; }
    bool transferWord(uint32_t &word) override
    {
        // Set even though the answer is false, so a caller that goes on to use the word still
        // finds a defined value.
        word = 0;
        return false;
    }

    bool beginInstruction(int) override { return true; }
    // Says yes to every condition code, so this hook does not suppress a handler. The Thumb
    // conditional branches receive cond as an argument of their own.
    bool conditionPassed(int) override { return true; }
    // The flag is only raised here, not lowered. It has to be clear before each new instruction,
    // or one unsupported form would spoil the answers that follow.
    void notImplemented(const char *) override { notExecutable = true; }
    void breakpointInstruction(uint32_t) override {}
    void changeProcessorState(uint32_t, bool, bool, bool, bool, uint32_t) override {}

    // The forms that can change the flow, each with its own rule for running in the simulator.
    void armLoadStoreImmediate(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt,
                               uint32_t imm12) override;
    // Covers jump tables. For LDR pc, [pc, r3, LSL #2] at 0x8000, r15 reads as 0x8008; with r3 = 3
    // the word at 0x8008 + 12 = 0x8014 is the target.
    void armLoadStoreRegister(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm5,
                              uint32_t type, uint32_t Rm) override;
    // The offset is a signed word count from the instruction's address plus 8: at 0x8000, imm24 =
    // 2 leads to 0x8008 + 8 = 0x8010.
    void armBranch(bool link, uint32_t imm24) override;
    // Bit 15 of the list stands for r15, which is loaded from the highest address. With
    // increment-after, a base of 0x1000 and list 0x8010, r4 comes from 0x1000 and the target from
    // 0x1004.
    void armLoadStoreMultiple(bool P, bool U, bool S, bool W, bool L, uint32_t Rn, uint32_t registerList) override;
    // Rd of 15 alone does not prove a jump: opcodes 8 to 11 are TST, TEQ, CMP and CMN, which have
    // no destination register.
    void armDataProcessingImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t rotate,
                                    uint32_t imm8) override;
    void armDataProcessingShiftImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm5,
                                         uint32_t type, uint32_t Rm) override;
    void armDataProcessingShiftRegister(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t Rs, uint32_t type,
                                        uint32_t Rm) override;
    // Bit 0 of the register selects the state as well as the address: 0x8001 continues at 0x8000
    // in Thumb, whereas 0x8000 continues there in ARM.
    void armBranchExchange(uint32_t kind, uint32_t Rm) override;
    // Always ends in Thumb state, and H supplies the halfword the word offset cannot express: at
    // 0x8000 with imm24 = 1 and H set, the target is 0x8008 + 4 + 2 = 0x800E.
    void armBranchLinkExchangeImmediate(bool H, uint32_t imm24) override;
    // ADD and MOV can name r15 as Rdn and so jump; CMP shares the encoding group but writes no
    // register.
    void thumbHighRegisterOperation(uint32_t op, uint32_t Rm, uint32_t Rdn) override;
    void thumbBranchExchange(bool link, uint32_t Rm, bool nonSecure) override;
    // R adds r15 to a pop but r14 to a push, so only the pop can jump. With list 0x03 and R set,
    // r0 and r1 come from SP and SP + 4, and the target from SP + 8.
    void thumbPushPop(bool pop, bool R, uint32_t registerList) override;
    // Compares the register itself with zero and ignores the flags, so the outcome depends on Rn's
    // current value.
    void thumbCompareBranchZero(bool nonZero, uint32_t offset, uint32_t Rn) override;
    // imm8 is a signed halfword count from the address plus 4: at 0x100, 0xFE means -2, giving
    // 0x104 - 4 = 0x100, a branch to itself.
    void thumbConditionalBranch(uint32_t cond, uint32_t imm8) override;
    void thumbBranch(uint32_t imm11) override;
    // Both suffixes add twice imm11 to the LR left by the first halfword, so the halves must be
    // given in order: LR = 0x9000 and imm11 = 4 give 0x9008. This one also switches to ARM state.
    void thumbBranchLinkExchangeSuffix(uint32_t imm11) override;
    void thumbBranchLinkSuffix(uint32_t imm11) override;
    // In this encoding Rd of 15 with S set turns AND, EOR, ADD and SUB into TST, TEQ, CMN and CMP,
    // so it marks a discarded result and not a jump.
    void thumb2DataProcessingModifiedImmediate(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm12) override;
    void thumb2AddSubtractWide(bool subtract, uint32_t hw1bits5to4, uint32_t Rn, uint32_t Rd, uint32_t imm12) override;
    void thumb2MoveWide(bool top, uint32_t hw1bits5to4, uint32_t Rd, uint32_t imm16) override;
    void thumb2DataProcessingShiftedRegister(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2,
                                             uint32_t type, uint32_t Rm, bool hw2bit15) override;
    // Rt of 15 is a jump for a word load; the byte and halfword encodings with Rt of 15 are hints
    // such as PLD.
    void thumb2LoadLiteral(bool isSigned, bool U, uint32_t size, bool L, uint32_t Rt, uint32_t imm12) override;
    void thumb2LoadStoreImmediate12(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                    uint32_t imm12) override;
    void thumb2LoadStoreNegativeImmediate8(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                           uint32_t imm8) override;
    void thumb2LoadStorePostIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U,
                                    uint32_t imm8) override;
    void thumb2LoadStorePreIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U,
                                   uint32_t imm8) override;
    void thumb2LoadStoreRegisterOffset(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm2,
                                       uint32_t Rm) override;
    // The table branches TBB and TBH belong to this group. For TBB [pc, r0] at 0x8000 with r0 = 2,
    // the byte at 0x8004 + 2 is doubled and added to 0x8004, so a 5 there gives 0x800E.
    void thumb2LoadStoreExclusiveOther(bool L, uint32_t Rn, uint32_t Rt, uint32_t hw2bits11to8, uint32_t op,
                                       uint32_t hw2bits3to0) override;
    // P and M here are the list bits for r15 and r14, unlike the P of the ARM form, which selects
    // pre-indexing.
    void thumb2LoadStoreMultiple(bool hw1bit8, bool hw1bit7, bool W, bool L, uint32_t Rn, bool P, bool M,
                                 uint32_t registerList) override;
    void thumb2Branch(int32_t offset) override;
    void thumb2BranchLink(int32_t offset) override;
    // Goes to ARM state, so the base is rounded down to a word first: at 0x8002 the PC reads
    // 0x8006 and the offset counts from 0x8004.
    void thumb2BranchLinkExchange(int32_t offset) override;
    void thumb2ConditionalBranch(uint32_t cond, int32_t offset) override;
    // ARMJumpCalculator2 fills in tailPredicationElements and then calls this version, so the
    // count must already be in place on entry. When not evaluating, it uses size 7, which gives 0.
    void thumb2LowOverheadLoop(uint32_t word) override;

    // Forms that cannot change the flow and whose effects are of no use here do nothing; the other
    // forms run in the simulator, where a write of r15 they make still gives the next PC.
    void armSwap(bool, uint32_t, uint32_t, uint32_t) override {}
    void armLoadStoreExclusive(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void armLoadStoreExtra(bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void armMoveFromStatus(bool, uint32_t, uint32_t, bool) override {}
    void armMoveToStatusImmediate(bool, uint32_t, uint32_t, uint32_t) override {}
    void armMoveToStatusRegister(bool, uint32_t, uint32_t, bool) override {}
    void coprocessorLoadStore(uint32_t, bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {}
    void coprocessorMoveTwoRegisters(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void coprocessorDataProcessing(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void coprocessorMoveRegister(uint32_t, uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void countLeadingZeros(uint32_t, uint32_t) override {}
    void armBreakpoint(uint32_t, uint32_t) override {}
    void armSecureMonitorCall(uint32_t) override {}
    void multiplyAccumulate(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void multiplySubtract(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void multiply(bool, uint32_t, uint32_t, uint32_t) override {}
    void signedMultiplyLong(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void signedMultiplyAccumulateLong(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void unsignedMultiplyAccumulateAccumulateLong(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void unsignedMultiplyLong(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void unsignedMultiplyAccumulateLong(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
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
    void armChangeProcessorState(uint32_t, bool, bool, bool, bool, uint32_t) override {}
    void armSetEndianness(bool) override {}
    void armStoreReturnState(bool, bool, bool, uint32_t) override {}
    void armReturnFromException(bool, bool, bool, uint32_t) override {}
    void packHalfword(uint32_t, uint32_t, uint32_t, bool, uint32_t) override {}
    void armSaturate(bool, uint32_t, uint32_t, uint32_t, bool, uint32_t) override {}
    void armSaturate16(bool, uint32_t, uint32_t, uint32_t) override {}
    void selectBytes(uint32_t, uint32_t, uint32_t) override {}
    void armReverseBytes(bool, uint32_t, bool, uint32_t) override {}
    // From here through thumbAddressGenerate, the 16-bit encodings give the destination three
    // bits, so they reach r0 to r7 and cannot write r15.
    void thumbShiftImmediate(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumbAddSubtractRegister(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumbAddSubtractImmediate3(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumbImmediate8(uint32_t, uint32_t, uint32_t) override {}
    void thumbDataProcessingRegister(uint32_t, uint32_t, uint32_t) override {}
    void thumbLoadLiteral(uint32_t, uint32_t) override {}
    void thumbLoadStoreRegisterOffset(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumbLoadStoreImmediate(bool, bool, uint32_t, uint32_t, uint32_t) override {}
    void thumbLoadStoreHalfwordImmediate(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumbLoadStoreStackRelative(bool, uint32_t, uint32_t) override {}
    void thumbAddressGenerate(bool, uint32_t, uint32_t) override {}
    void thumbAdjustStackPointer(bool, uint32_t) override {}
    void thumbExtend(uint32_t, uint32_t, uint32_t) override {}
    void reverseBytes(uint32_t, uint32_t, uint32_t) override {}
    void thumbBreakpoint(uint32_t) override {}
    void thumbSetEndianness(bool) override {}
    void thumbChangeProcessorState(bool, bool, bool, bool) override {}
    // IT conditions up to four following instructions without branching itself; nothing about the
    // block is recorded here.
    void thumbIfThen(uint32_t, uint32_t) override {}
    void thumbNop() override {}
    void thumbSendEvent() override {}
    void thumbWaitForEvent() override {}
    void thumbWaitForInterrupt() override {}
    void thumbYield() override {}
    // The list has eight bits for r0 to r7. Among the 16-bit forms, loading r15 from the stack is
    // left to thumbPushPop.
    void thumbLoadStoreMultiple(bool, uint32_t, uint32_t) override {}
    void thumb2SaturateBitField(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumb2ShiftRegister(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumb2LoadStoreUnprivileged(bool, uint32_t, bool, uint32_t, uint32_t, uint32_t) override {}
    void thumb2LoadStoreDual(bool, bool, bool, bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumb2LoadStoreExclusive(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumb2ReturnFromException(bool, bool, uint32_t) override {}
    void thumb2StoreReturnState(bool, bool, uint32_t, uint32_t) override {}
    void thumb2SecureMonitorCall(uint32_t) override {}
    void thumb2MoveToStatus(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumb2BranchExchangeJazelle(uint32_t) override {}
    void thumb2ExceptionReturn(uint32_t, uint32_t) override {}
    void thumb2MoveFromStatus(bool, uint32_t, uint32_t, uint32_t) override {}
    void thumb2Undefined() override {}
    void thumb2SecureGateway() override {}
    void thumb2TestTarget(uint32_t, uint32_t, bool, bool) override {}
    void thumb2LoadAcquireStoreRelease(bool, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void thumb2BranchFuture(uint32_t) override {}
    void saturatingAddSubtract(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void parallelAddSubtract(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void extendAndAdd(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void crc32Instruction(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void sendEventLocal() override {}
    void errorSynchronizationBarrier() override {}
    void speculativeDataBarrier() override {}
    void authenticate() override {}
    void thumb2AuthenticateRegister(uint32_t, uint32_t, uint32_t, bool) override {}
    void branchTargetIdentification() override {}
    void pointerAuthentication() override {}
    void pointerAuthenticationBranchTarget() override {}
    void thumb2PointerAuthenticationGeneric(uint32_t, uint32_t, uint32_t) override {}
    void simdDataProcessing(bool, uint32_t) override {}
    void simdLoadStore(uint32_t) override {}

    // LETP's count-down from the FPSCR's LTPSIZE (16 >> LTPSIZE elements per vector); 0 when
    // the owner cannot read it, and a count it could change is then an unknown transfer.
    unsigned tailPredicationElements = 0;
    // Tells the simulator how much to take off LR per pass. With LTPSIZE 2 a vector has 16 >> 2 =
    // 4 elements, so an LR of 10 loops back with 6, then with 2, and then the loop ends.
    unsigned loopElementCount() override { return loopDecrement; }

    uint32_t instructionAddress = 0;
    uint32_t fallThroughAddress = 0;
    // Must be set before the instruction is dispatched: ARMJumpCalculator2 tests it to decide
    // whether to ask the target for the FPSCR at all.
    bool evaluate = false;
    bool followCalls = false;
    bool transfersControl = false;
    uint32_t writtenPC = 0;
    // Zero is a valid address, so writtenPC cannot show by its value whether r15 was written; this
    // flag does.
    bool pcWritten = false;
    bool armState = false;
    uint32_t capturedSP = 0;
    uint32_t capturedLR = 0;
    // Borrowed from the caller, with no destructor declared here to release it, and null until a
    // register file is supplied.
    ARMRegisters *registers = nullptr;

private:
    // A transfer the simulator runs only when evaluating, and one it always runs.
    bool transferWhenEvaluating(bool transfers);
    bool transferAlways(bool transfers);
    // A store with Rt of 15 only reads the PC, hence the test of L. The helper sees neither size
    // nor signedness, just the direction and the register.
    bool isLoadOfPC(bool L, uint32_t Rt) { return transferWhenEvaluating(L && Rt == 15); }
    // The exception entry: the fixed A/R vector, or the M-profile vector table entry.
    void enterVector(uint32_t arVector, uint32_t mVectorOffset);

    // Set when the simulator met a form it cannot execute.
    bool notExecutable = false;
    // Starts at 1, the step of a plain LE, which counts single iterations and not vector elements.
    unsigned loopDecrement = 1;
};
