#pragma once
// The one place that knows how ARM instructions are encoded: it walks the A32, 16-bit and
// 32-bit Thumb, coprocessor, floating-point, vector and MVE encodings from v4T to v8.1-M and
// calls exactly one instruction-form operation with the fields of what it found.
#include <cstdint>

class ARMInstructionSetDecoder
{
public:
    explicit ARMInstructionSetDecoder(int architecture);
    virtual ~ARMInstructionSetDecoder();

    // One A32 word.
    void decodeARM(uint32_t word);
    // One Thumb halfword; while halfwordPending is set afterwards, feed the next halfword.
    void decodeThumb(uint32_t halfword);

    // The 12-bit modified immediate of 32-bit Thumb data processing, expanded to 32 bits.
    static uint32_t thumbExpandImmediate(uint32_t imm12, bool *carryProduced, bool *carry);
    // The signed byte offset of a 32-bit Thumb BL, BLX or unconditional B.
    static int32_t thumbBranchOffset(bool S, bool J1, bool J2, uint32_t imm10, uint32_t imm11);

    // The instruction forms, one operation each, called with the fields of the encoding. A
    // permanently-undefined form forwards by default to the undefined form of its state.
    // A32.
    virtual void armLoadStoreImmediate(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt,
                                       uint32_t imm12) = 0;
    virtual void armLoadStoreRegister(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm5,
                                      uint32_t type, uint32_t Rm) = 0;
    virtual void armBranch(bool link, uint32_t imm24) = 0;
    virtual void armLoadStoreMultiple(bool P, bool U, bool S, bool W, bool L, uint32_t Rn, uint32_t registerList) = 0;
    virtual void armDataProcessingImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t rotate,
                                            uint32_t imm8) = 0;
    virtual void armDataProcessingShiftImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm5,
                                                 uint32_t type, uint32_t Rm) = 0;
    virtual void armDataProcessingShiftRegister(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t Rs,
                                                uint32_t type, uint32_t Rm) = 0;
    virtual void armSwap(bool B, uint32_t Rn, uint32_t Rt, uint32_t Rt2) = 0;
    virtual void armLoadStoreExclusive(uint32_t op, uint32_t Rn, uint32_t bits15to12, uint32_t bits3to0,
                                       uint32_t bits9to8) = 0;
    virtual void armLoadStoreExtra(bool P, bool U, bool I, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t bits11to8,
                                   uint32_t op2, uint32_t bits3to0) = 0;
    virtual void armMoveFromStatus(bool R, uint32_t selector, uint32_t Rd, bool banked) = 0;
    virtual void armMoveToStatusImmediate(bool R, uint32_t mask, uint32_t rotate, uint32_t imm8) = 0;
    virtual void armMoveToStatusRegister(bool R, uint32_t selector, uint32_t Rn, bool banked) = 0;
    virtual void armBranchExchange(uint32_t kind, uint32_t Rm) = 0;
    virtual void armBranchLinkExchangeImmediate(bool H, uint32_t imm24) = 0;
    virtual void coprocessorLoadStore(uint32_t two, bool P, bool U, bool D, bool W, bool L, uint32_t Rn, uint32_t CRd,
                                      uint32_t coprocessor, uint32_t imm8) = 0;
    virtual void coprocessorMoveTwoRegisters(uint32_t two, bool L, uint32_t Rt2, uint32_t Rt, uint32_t coprocessor,
                                             uint32_t opc1, uint32_t CRm) = 0;
    virtual void coprocessorDataProcessing(uint32_t two, uint32_t opc1, uint32_t CRn, uint32_t CRd,
                                           uint32_t coprocessor, uint32_t opc2, uint32_t CRm) = 0;
    virtual void coprocessorMoveRegister(uint32_t two, uint32_t opc1, bool L, uint32_t CRn, uint32_t Rt,
                                         uint32_t coprocessor, uint32_t opc2, uint32_t CRm) = 0;
    virtual void countLeadingZeros(uint32_t Rd, uint32_t Rm) = 0;
    virtual void armBreakpoint(uint32_t imm12, uint32_t imm4) = 0;
    virtual void armSecureMonitorCall(uint32_t imm4) = 0;
    virtual void multiplyAccumulate(bool S, uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn) = 0;
    virtual void multiplySubtract(uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn) = 0;
    virtual void multiply(bool S, uint32_t Rd, uint32_t Rm, uint32_t Rn) = 0;
    virtual void signedMultiplyLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) = 0;
    virtual void signedMultiplyAccumulateLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) = 0;
    virtual void unsignedMultiplyAccumulateAccumulateLong(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) = 0;
    virtual void unsignedMultiplyLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) = 0;
    virtual void unsignedMultiplyAccumulateLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) = 0;
    virtual void signedMultiplyAccumulateHalfwords(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool M, bool N,
                                                   uint32_t Rn) = 0;
    virtual void signedMultiplyAccumulateWordHalfword(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool M, uint32_t Rn) = 0;
    virtual void signedMultiplyWordHalfword(uint32_t Rd, uint32_t Rm, bool M, uint32_t Rn) = 0;
    virtual void signedMultiplyAccumulateLongHalfwords(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool M, bool N,
                                                       uint32_t Rn) = 0;
    virtual void signedMultiplyHalfwords(uint32_t Rd, uint32_t Rm, bool M, bool N, uint32_t Rn) = 0;
    virtual void signedMultiplyAccumulateDual(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool X, uint32_t Rn) = 0;
    virtual void signedMultiplyAccumulateLongDual(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool X, uint32_t Rn) = 0;
    virtual void signedDualMultiplyAdd(uint32_t Rd, uint32_t Rm, bool X, uint32_t Rn) = 0;
    virtual void signedMultiplySubtractDual(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool X, uint32_t Rn) = 0;
    virtual void signedMultiplySubtractLongDual(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool X, uint32_t Rn) = 0;
    virtual void signedDualMultiplySubtract(uint32_t Rd, uint32_t Rm, bool X, uint32_t Rn) = 0;
    virtual void signedMostSignificantMultiply(uint32_t Rd, uint32_t Rm, bool R, uint32_t Rn) = 0;
    virtual void signedMostSignificantMultiplyAccumulate(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool R,
                                                         uint32_t Rn) = 0;
    virtual void signedMostSignificantMultiplySubtract(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool R, uint32_t Rn) = 0;
    virtual void unsignedSumAbsoluteDifferences(uint32_t Rd, uint32_t Rm, uint32_t Rn) = 0;
    virtual void unsignedSumAbsoluteDifferencesAccumulate(uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn) = 0;
    virtual void armDivide(bool isSigned, uint32_t Rd, uint32_t Rm, uint32_t Rn) = 0;
    virtual void armUndefined() = 0;
    virtual void armPermanentlyUndefined(uint32_t imm16);
    virtual void armSupervisorCall(uint32_t imm24) = 0;
    virtual void armChangeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode) = 0;
    virtual void armSetEndianness(bool E) = 0;
    virtual void armPreload(bool instructionPreload, bool registerForm, bool U, bool R, uint32_t Rn,
                            uint32_t bits11to0) = 0;
    virtual void armStoreReturnState(bool P, bool U, bool W, uint32_t mode) = 0;
    virtual void armReturnFromException(bool P, bool U, bool W, uint32_t Rn) = 0;
    virtual void packHalfword(uint32_t Rn, uint32_t Rd, uint32_t imm5, bool tb, uint32_t Rm) = 0;
    virtual void armSaturate(bool isUnsigned, uint32_t saturateTo, uint32_t Rd, uint32_t imm5, bool sh,
                             uint32_t Rn) = 0;
    virtual void armSaturate16(bool isUnsigned, uint32_t saturateTo, uint32_t Rd, uint32_t Rn) = 0;
    virtual void selectBytes(uint32_t Rn, uint32_t Rd, uint32_t Rm) = 0;
    virtual void armReverseBytes(bool bit22, uint32_t Rd, bool bit7, uint32_t Rm) = 0;
    virtual void armBitFieldClearInsert(uint32_t msb, uint32_t Rd, uint32_t lsb, uint32_t Rn) = 0;
    virtual void armBitFieldExtract(bool isUnsigned, uint32_t widthMinusOne, uint32_t Rd, uint32_t lsb,
                                    uint32_t Rn) = 0;
    virtual void armMoveWide(bool top, uint32_t Rd, uint32_t imm16) = 0;
    virtual void reverseBits(uint32_t Rd, uint32_t Rm) = 0;

    // 16-bit Thumb.
    virtual void thumbShiftImmediate(uint32_t op, uint32_t imm5, uint32_t Rm, uint32_t Rd) = 0;
    virtual void thumbAddSubtractRegister(bool add, uint32_t Rm, uint32_t Rn, uint32_t Rd) = 0;
    virtual void thumbAddSubtractImmediate3(bool add, uint32_t imm3, uint32_t Rn, uint32_t Rd) = 0;
    virtual void thumbImmediate8(uint32_t op, uint32_t Rdn, uint32_t imm8) = 0;
    virtual void thumbDataProcessingRegister(uint32_t op, uint32_t Rm, uint32_t Rdn) = 0;
    virtual void thumbHighRegisterOperation(uint32_t op, uint32_t Rm, uint32_t Rdn) = 0;
    virtual void thumbBranchExchange(bool link, uint32_t Rm, bool nonSecure) = 0;
    virtual void thumbLoadLiteral(uint32_t Rt, uint32_t imm8) = 0;
    virtual void thumbLoadStoreRegisterOffset(uint32_t op, uint32_t Rm, uint32_t Rn, uint32_t Rt) = 0;
    virtual void thumbLoadStoreImmediate(bool byte, bool load, uint32_t imm5, uint32_t Rn, uint32_t Rt) = 0;
    virtual void thumbLoadStoreHalfwordImmediate(bool load, uint32_t imm5, uint32_t Rn, uint32_t Rt) = 0;
    virtual void thumbLoadStoreStackRelative(bool load, uint32_t Rt, uint32_t imm8) = 0;
    virtual void thumbAddressGenerate(bool pcRelative, uint32_t Rd, uint32_t imm8) = 0;
    virtual void thumbAdjustStackPointer(bool add, uint32_t imm7) = 0;
    virtual void thumbExtend(uint32_t op, uint32_t Rm, uint32_t Rd) = 0;
    virtual void reverseBytes(uint32_t op, uint32_t Rm, uint32_t Rd) = 0;
    virtual void thumbPushPop(bool pop, bool R, uint32_t registerList) = 0;
    virtual void thumbBreakpoint(uint32_t imm8) = 0;
    virtual void thumbSetEndianness(bool E) = 0;
    virtual void thumbChangeProcessorState(bool disable, bool A, bool I, bool F) = 0;
    virtual void thumbCompareBranchZero(bool nonZero, uint32_t offset, uint32_t Rn) = 0;
    virtual void thumbIfThen(uint32_t firstCondition, uint32_t mask) = 0;
    virtual void thumbNop() = 0;
    virtual void thumbSendEvent() = 0;
    virtual void thumbPermanentlyUndefined(uint32_t imm8);
    virtual void thumbWaitForEvent() = 0;
    virtual void thumbWaitForInterrupt() = 0;
    virtual void thumbYield() = 0;
    virtual void thumbLoadStoreMultiple(bool load, uint32_t Rn, uint32_t registerList) = 0;
    virtual void thumbConditionalBranch(uint32_t cond, uint32_t imm8) = 0;
    virtual void thumbSupervisorCall(uint32_t imm8) = 0;
    virtual void thumbBranch(uint32_t imm11) = 0;
    virtual void thumbBranchLinkExchangeSuffix(uint32_t imm11) = 0;
    virtual void thumbBranchLinkPrefix(uint32_t imm11) = 0;
    virtual void thumbBranchLinkSuffix(uint32_t imm11) = 0;
    virtual void thumbUndefined() = 0;

    // 32-bit Thumb.
    virtual void thumb2DataProcessingModifiedImmediate(uint32_t op, bool S, uint32_t Rn, uint32_t Rd,
                                                       uint32_t imm12) = 0;
    virtual void thumb2AddSubtractWide(bool subtract, uint32_t hw1bits5to4, uint32_t Rn, uint32_t Rd,
                                       uint32_t imm12) = 0;
    virtual void thumb2MoveWide(bool top, uint32_t hw1bits5to4, uint32_t Rd, uint32_t imm16) = 0;
    virtual void thumb2SaturateBitField(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2,
                                        uint32_t hw2bits4to0) = 0;
    virtual void thumb2DataProcessingShiftedRegister(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2,
                                                     uint32_t type, uint32_t Rm, bool hw2bit15) = 0;
    virtual void thumb2ScalarShiftConditionalSelect(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2,
                                                    uint32_t type, uint32_t Rm, bool hw2bit15) = 0;
    virtual void thumb2ShiftRegister(uint32_t type, bool S, uint32_t Rn, uint32_t Rd, uint32_t hw2bits6to4,
                                     uint32_t Rm) = 0;
    virtual void thumb2Divide(bool isUnsigned, uint32_t Rn, uint32_t Rd, uint32_t Rm) = 0;
    virtual void thumb2LoadLiteral(bool isSigned, bool U, uint32_t size, bool L, uint32_t Rt, uint32_t imm12) = 0;
    virtual void thumb2LoadStoreImmediate12(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                            uint32_t imm12) = 0;
    virtual void thumb2LoadStoreNegativeImmediate8(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                                   uint32_t imm8) = 0;
    virtual void thumb2LoadStoreUnprivileged(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                             uint32_t imm8) = 0;
    virtual void thumb2LoadStorePostIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U,
                                            uint32_t imm8) = 0;
    virtual void thumb2LoadStorePreIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U,
                                           uint32_t imm8) = 0;
    virtual void thumb2LoadStoreRegisterOffset(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                               uint32_t imm2, uint32_t Rm) = 0;
    virtual void thumb2PreloadLiteral(bool instructionPreload, bool U, uint32_t imm12) = 0;
    virtual void thumb2PreloadImmediate12(bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm12) = 0;
    virtual void thumb2PreloadNegativeImmediate8(bool instructionPreload, uint32_t Rn, uint32_t size,
                                                 uint32_t imm8) = 0;
    virtual void thumb2PreloadRegister(bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm2,
                                       uint32_t Rm) = 0;
    virtual void thumb2LoadStoreDual(bool P, bool U, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t Rt2,
                                     uint32_t imm8) = 0;
    virtual void thumb2LoadStoreExclusive(bool L, uint32_t Rn, uint32_t Rt, uint32_t Rd, uint32_t imm8) = 0;
    virtual void thumb2LoadStoreExclusiveOther(bool L, uint32_t Rn, uint32_t Rt, uint32_t hw2bits11to8, uint32_t op,
                                               uint32_t hw2bits3to0) = 0;
    virtual void thumb2LoadStoreMultiple(bool hw1bit8, bool hw1bit7, bool W, bool L, uint32_t Rn, bool P, bool M,
                                         uint32_t registerList) = 0;
    virtual void thumb2ReturnFromException(bool increment, bool W, uint32_t Rn) = 0;
    virtual void thumb2StoreReturnState(bool increment, bool W, uint32_t Rn, uint32_t mode) = 0;
    virtual void thumb2Branch(int32_t offset) = 0;
    virtual void thumb2BranchLink(int32_t offset) = 0;
    virtual void thumb2BranchLinkExchange(int32_t offset) = 0;
    virtual void thumb2ConditionalBranch(uint32_t cond, int32_t offset) = 0;
    virtual void thumb2SecureMonitorCall(uint32_t value) = 0;
    virtual void thumb2MoveToStatus(bool R, uint32_t Rn, uint32_t mask, uint32_t SYSm) = 0;
    virtual void thumb2ChangeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode) = 0;
    virtual void thumb2BranchExchangeJazelle(uint32_t Rm) = 0;
    virtual void thumb2ExceptionReturn(uint32_t Rn, uint32_t imm8) = 0;
    virtual void thumb2MoveFromStatus(bool R, uint32_t Rd, uint32_t hw1bits3to0, uint32_t SYSm) = 0;
    virtual void thumb2Undefined() = 0;
    virtual void thumb2PermanentlyUndefined(uint32_t imm16);
    virtual void thumb2SecureGateway() = 0;
    virtual void thumb2TestTarget(uint32_t Rn, uint32_t Rd, bool A, bool T) = 0;
    virtual void thumb2LoadAcquireStoreRelease(bool L, uint32_t op, uint32_t hw2bits3to0, uint32_t Rt, uint32_t Rn) = 0;
    virtual void thumb2LowOverheadLoop(uint32_t word) = 0;
    virtual void thumb2BranchFuture(uint32_t word) = 0;

    // Common to A32 and 32-bit Thumb.
    virtual void saturatingAddSubtract(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t Rm) = 0;
    virtual void parallelAddSubtract(uint32_t prefix, uint32_t op, uint32_t Rd, uint32_t Rm, uint32_t Rn) = 0;
    virtual void extendAndAdd(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t rotation, uint32_t Rm) = 0;
    virtual void crc32Instruction(uint32_t sizeAndC, uint32_t Rn, uint32_t Rd, uint32_t Rm) = 0;
    virtual void nop() = 0;
    virtual void sendEvent() = 0;
    virtual void waitForEvent() = 0;
    virtual void waitForInterrupt() = 0;
    virtual void yield() = 0;
    virtual void sendEventLocal() = 0;
    virtual void errorSynchronizationBarrier() = 0;
    virtual void speculativeDataBarrier() = 0;
    virtual void authenticate() = 0;
    virtual void thumb2AuthenticateRegister(uint32_t Ra, uint32_t Rn, uint32_t Rm, bool branch) = 0;
    virtual void branchTargetIdentification() = 0;
    virtual void pointerAuthentication() = 0;
    virtual void pointerAuthenticationBranchTarget() = 0;
    virtual void thumb2PointerAuthenticationGeneric(uint32_t Rd, uint32_t Rn, uint32_t Rm) = 0;
    virtual void debugHint(uint32_t option) = 0;
    virtual void clearExclusive() = 0;
    virtual void dataSynchronizationBarrier(uint32_t option) = 0;
    virtual void dataMemoryBarrier(uint32_t option) = 0;
    virtual void instructionSynchronizationBarrier(uint32_t option) = 0;
    virtual void simdDataProcessing(bool U, uint32_t bits23to0) = 0;
    virtual void simdLoadStore(uint32_t bits23to0) = 0;
    virtual void exceptionReturn() = 0;
    virtual void haltOrHypervisorCall(uint32_t imm16, bool hypervisor) = 0;
    virtual void simdExtension(uint32_t word) = 0;
    virtual void vfpLoadStore(uint32_t word) = 0;
    virtual void vfpDataProcessing(uint32_t word) = 0;
    virtual void vfpExtension(uint32_t word) = 0;
    virtual void vfpMoveSingle(uint32_t word) = 0;
    virtual void vfpMoveTwoRegisters(uint32_t word) = 0;
    virtual void mveLoadStore(uint32_t word) = 0;
    virtual void mveDataProcessing(uint32_t word) = 0;
    virtual void mveMoveTwoLanes(uint32_t word) = 0;

    // Called before each instruction is dispatched; false skips it.
    virtual bool beginInstruction(int condition) = 0;
    // The condition of the next Thumb instruction (asked only on architectures with IT).
    virtual int thumbCondition() = 0;

    bool halfwordPending;
    uint32_t firstHalfword;
    int architecture;
    int condition;
    bool isBranch;
    bool isBranchWithLink;

protected:
    // v4T, v5TE and v6 pair no halfwords: BL and BLX halves are 16-bit instructions there.
    bool hasThumb32() const;
    void decodeThumb16(uint32_t h);
    void decodeThumb32(uint32_t hw1, uint32_t hw2);
    void decodeCoprocessorSpace(uint32_t word);
    bool decodeHint(uint32_t hint);

private:
    void decodeArmUnconditional(uint32_t word);
    void decodeArmHintsAndBarriers(uint32_t word);
    void decodeArmCoprocessor(uint32_t word);
    void decodeArmMedia(uint32_t word);
    void decodeArmDataProcessingAndMiscellaneous(uint32_t word);
    void decodeArmMiscellaneous(uint32_t word);
    void decodeThumb16Miscellaneous(uint32_t h);
    bool acceptsBaselinePair(uint32_t f, uint32_t h) const;
    void decodeThumb32Immediate(uint32_t hw1, uint32_t hw2);
    void decodeThumb32BranchAndControl(uint32_t hw1, uint32_t hw2);
    void decodeThumb32LoadStore(uint32_t hw1, uint32_t hw2);
    void decodeThumb32SingleLoadStore(uint32_t hw1, uint32_t hw2);
    void decodeThumb32Register(uint32_t hw1, uint32_t hw2);
    void decodeThumb32Miscellaneous(uint32_t hw1, uint32_t hw2);
    void decodeThumb32Multiply(uint32_t hw1, uint32_t hw2);
    void decodeThumb32LongMultiply(uint32_t hw1, uint32_t hw2);
};
