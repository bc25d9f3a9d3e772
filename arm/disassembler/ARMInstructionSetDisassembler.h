#pragma once
// The decoder that writes one instruction as lowercase assembler text into its caller's
// buffer, with the number, register and mnemonic helpers every instruction text uses and
// the hooks through which the listing front ends name branch targets and literals.
#include "ARMInstructionSetDecoder.h"

#include <initializer_list>

class ARMInstructionSetDisassembler : public ARMInstructionSetDecoder
{
public:
    explicit ARMInstructionSetDisassembler(int architecture);
    ~ARMInstructionSetDisassembler() override;

    // Writes the instruction's text into buffer (size >= 1, always NUL-terminated). For
    // Thumb, pending tells that the halfword began an instruction whose next halfword must
    // follow; nothing was written for it.
    void disassemble(bool armState, uint32_t address, uint32_t instruction, char *buffer, int size,
                     bool *pending);
    void printInstruction(bool armState, uint32_t address, uint32_t instruction);

    void armLoadStoreImmediate(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt,
                               uint32_t imm12) override;
    void armLoadStoreRegister(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm5,
                              uint32_t type, uint32_t Rm) override;
    void armBranch(bool link, uint32_t imm24) override;
    void armLoadStoreMultiple(bool P, bool U, bool S, bool W, bool L, uint32_t Rn, uint32_t registerList) override;
    void armDataProcessingImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t rotate,
                                    uint32_t imm8) override;
    void armDataProcessingShiftImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm5,
                                         uint32_t type, uint32_t Rm) override;
    void armDataProcessingShiftRegister(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t Rs, uint32_t type,
                                        uint32_t Rm) override;
    void armSwap(bool B, uint32_t Rn, uint32_t Rt, uint32_t Rt2) override;
    void armLoadStoreExclusive(uint32_t op, uint32_t Rn, uint32_t bits15to12, uint32_t bits3to0,
                               uint32_t bits9to8) override;
    void armLoadStoreExtra(bool P, bool U, bool I, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t bits11to8,
                           uint32_t op2, uint32_t bits3to0) override;
    void armMoveFromStatus(bool R, uint32_t selector, uint32_t Rd, bool banked) override;
    void armMoveToStatusImmediate(bool R, uint32_t mask, uint32_t rotate, uint32_t imm8) override;
    void armMoveToStatusRegister(bool R, uint32_t selector, uint32_t Rn, bool banked) override;
    void armBranchExchange(uint32_t kind, uint32_t Rm) override;
    void armBranchLinkExchangeImmediate(bool H, uint32_t imm24) override;
    void coprocessorLoadStore(uint32_t two, bool P, bool U, bool D, bool W, bool L, uint32_t Rn, uint32_t CRd,
                              uint32_t coprocessor, uint32_t imm8) override;
    void coprocessorMoveTwoRegisters(uint32_t two, bool L, uint32_t Rt2, uint32_t Rt, uint32_t coprocessor,
                                     uint32_t opc1, uint32_t CRm) override;
    void coprocessorDataProcessing(uint32_t two, uint32_t opc1, uint32_t CRn, uint32_t CRd, uint32_t coprocessor,
                                   uint32_t opc2, uint32_t CRm) override;
    void coprocessorMoveRegister(uint32_t two, uint32_t opc1, bool L, uint32_t CRn, uint32_t Rt, uint32_t coprocessor,
                                 uint32_t opc2, uint32_t CRm) override;
    void countLeadingZeros(uint32_t Rd, uint32_t Rm) override;
    void armBreakpoint(uint32_t imm12, uint32_t imm4) override;
    void armSecureMonitorCall(uint32_t imm4) override;
    void multiplyAccumulate(bool S, uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn) override;
    void multiplySubtract(uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn) override;
    void multiply(bool S, uint32_t Rd, uint32_t Rm, uint32_t Rn) override;
    void signedMultiplyLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override;
    void signedMultiplyAccumulateLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override;
    void unsignedMultiplyAccumulateAccumulateLong(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override;
    void unsignedMultiplyLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override;
    void unsignedMultiplyAccumulateLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override;
    void signedMultiplyAccumulateHalfwords(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool M, bool N, uint32_t Rn) override;
    void signedMultiplyAccumulateWordHalfword(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool M, uint32_t Rn) override;
    void signedMultiplyWordHalfword(uint32_t Rd, uint32_t Rm, bool M, uint32_t Rn) override;
    void signedMultiplyAccumulateLongHalfwords(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool M, bool N,
                                               uint32_t Rn) override;
    void signedMultiplyHalfwords(uint32_t Rd, uint32_t Rm, bool M, bool N, uint32_t Rn) override;
    void signedMultiplyAccumulateDual(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool X, uint32_t Rn) override;
    void signedMultiplyAccumulateLongDual(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool X, uint32_t Rn) override;
    void signedDualMultiplyAdd(uint32_t Rd, uint32_t Rm, bool X, uint32_t Rn) override;
    void signedMultiplySubtractDual(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool X, uint32_t Rn) override;
    void signedMultiplySubtractLongDual(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool X, uint32_t Rn) override;
    void signedDualMultiplySubtract(uint32_t Rd, uint32_t Rm, bool X, uint32_t Rn) override;
    void signedMostSignificantMultiply(uint32_t Rd, uint32_t Rm, bool R, uint32_t Rn) override;
    void signedMostSignificantMultiplyAccumulate(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool R, uint32_t Rn) override;
    void signedMostSignificantMultiplySubtract(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool R, uint32_t Rn) override;
    void unsignedSumAbsoluteDifferences(uint32_t Rd, uint32_t Rm, uint32_t Rn) override;
    void unsignedSumAbsoluteDifferencesAccumulate(uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn) override;
    void armDivide(bool isSigned, uint32_t Rd, uint32_t Rm, uint32_t Rn) override;
    void armUndefined() override;
    void armPermanentlyUndefined(uint32_t imm16) override;
    void armSupervisorCall(uint32_t imm24) override;
    void armChangeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode) override;
    void armSetEndianness(bool E) override;
    void armPreload(bool instructionPreload, bool registerForm, bool U, bool R, uint32_t Rn,
                    uint32_t bits11to0) override;
    void armStoreReturnState(bool P, bool U, bool W, uint32_t mode) override;
    void armReturnFromException(bool P, bool U, bool W, uint32_t Rn) override;
    void packHalfword(uint32_t Rn, uint32_t Rd, uint32_t imm5, bool tb, uint32_t Rm) override;
    void armSaturate(bool isUnsigned, uint32_t saturateTo, uint32_t Rd, uint32_t imm5, bool sh, uint32_t Rn) override;
    void armSaturate16(bool isUnsigned, uint32_t saturateTo, uint32_t Rd, uint32_t Rn) override;
    void selectBytes(uint32_t Rn, uint32_t Rd, uint32_t Rm) override;
    void armReverseBytes(bool bit22, uint32_t Rd, bool bit7, uint32_t Rm) override;
    void armBitFieldClearInsert(uint32_t msb, uint32_t Rd, uint32_t lsb, uint32_t Rn) override;
    void armBitFieldExtract(bool isUnsigned, uint32_t widthMinusOne, uint32_t Rd, uint32_t lsb, uint32_t Rn) override;
    void armMoveWide(bool top, uint32_t Rd, uint32_t imm16) override;
    void reverseBits(uint32_t Rd, uint32_t Rm) override;

    void thumbShiftImmediate(uint32_t op, uint32_t imm5, uint32_t Rm, uint32_t Rd) override;
    void thumbAddSubtractRegister(bool add, uint32_t Rm, uint32_t Rn, uint32_t Rd) override;
    void thumbAddSubtractImmediate3(bool add, uint32_t imm3, uint32_t Rn, uint32_t Rd) override;
    void thumbImmediate8(uint32_t op, uint32_t Rdn, uint32_t imm8) override;
    void thumbDataProcessingRegister(uint32_t op, uint32_t Rm, uint32_t Rdn) override;
    void thumbHighRegisterOperation(uint32_t op, uint32_t Rm, uint32_t Rdn) override;
    void thumbBranchExchange(bool link, uint32_t Rm, bool nonSecure) override;
    void thumbLoadLiteral(uint32_t Rt, uint32_t imm8) override;
    void thumbLoadStoreRegisterOffset(uint32_t op, uint32_t Rm, uint32_t Rn, uint32_t Rt) override;
    void thumbLoadStoreImmediate(bool byte, bool load, uint32_t imm5, uint32_t Rn, uint32_t Rt) override;
    void thumbLoadStoreHalfwordImmediate(bool load, uint32_t imm5, uint32_t Rn, uint32_t Rt) override;
    void thumbLoadStoreStackRelative(bool load, uint32_t Rt, uint32_t imm8) override;
    void thumbAddressGenerate(bool pcRelative, uint32_t Rd, uint32_t imm8) override;
    void thumbAdjustStackPointer(bool add, uint32_t imm7) override;
    void thumbExtend(uint32_t op, uint32_t Rm, uint32_t Rd) override;
    void reverseBytes(uint32_t op, uint32_t Rm, uint32_t Rd) override;
    void thumbPushPop(bool pop, bool R, uint32_t registerList) override;
    void thumbBreakpoint(uint32_t imm8) override;
    void thumbSetEndianness(bool E) override;
    void thumbChangeProcessorState(bool disable, bool A, bool I, bool F) override;
    void thumbCompareBranchZero(bool nonZero, uint32_t offset, uint32_t Rn) override;
    void thumbIfThen(uint32_t firstCondition, uint32_t mask) override;
    void thumbNop() override;
    void thumbSendEvent() override;
    void thumbPermanentlyUndefined(uint32_t imm8) override;
    void thumbWaitForEvent() override;
    void thumbWaitForInterrupt() override;
    void thumbYield() override;
    void thumbLoadStoreMultiple(bool load, uint32_t Rn, uint32_t registerList) override;
    void thumbConditionalBranch(uint32_t cond, uint32_t imm8) override;
    void thumbSupervisorCall(uint32_t imm8) override;
    void thumbBranch(uint32_t imm11) override;
    void thumbBranchLinkExchangeSuffix(uint32_t imm11) override;
    void thumbBranchLinkPrefix(uint32_t imm11) override;
    void thumbBranchLinkSuffix(uint32_t imm11) override;
    void thumbUndefined() override;

    void thumb2DataProcessingModifiedImmediate(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm12) override;
    void thumb2AddSubtractWide(bool subtract, uint32_t hw1bits5to4, uint32_t Rn, uint32_t Rd, uint32_t imm12) override;
    void thumb2MoveWide(bool top, uint32_t hw1bits5to4, uint32_t Rd, uint32_t imm16) override;
    void thumb2SaturateBitField(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2,
                                uint32_t hw2bits4to0) override;
    void thumb2DataProcessingShiftedRegister(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2,
                                             uint32_t type, uint32_t Rm, bool hw2bit15) override;
    void thumb2ScalarShiftConditionalSelect(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2,
                                            uint32_t type, uint32_t Rm, bool hw2bit15) override;
    void thumb2ShiftRegister(uint32_t type, bool S, uint32_t Rn, uint32_t Rd, uint32_t hw2bits6to4,
                             uint32_t Rm) override;
    void thumb2Divide(bool isUnsigned, uint32_t Rn, uint32_t Rd, uint32_t Rm) override;
    void thumb2LoadLiteral(bool isSigned, bool U, uint32_t size, bool L, uint32_t Rt, uint32_t imm12) override;
    void thumb2LoadStoreImmediate12(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                    uint32_t imm12) override;
    void thumb2LoadStoreNegativeImmediate8(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                           uint32_t imm8) override;
    void thumb2LoadStoreUnprivileged(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                     uint32_t imm8) override;
    void thumb2LoadStorePostIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U,
                                    uint32_t imm8) override;
    void thumb2LoadStorePreIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U,
                                   uint32_t imm8) override;
    void thumb2LoadStoreRegisterOffset(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm2,
                                       uint32_t Rm) override;
    void thumb2PreloadLiteral(bool instructionPreload, bool U, uint32_t imm12) override;
    void thumb2PreloadImmediate12(bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm12) override;
    void thumb2PreloadNegativeImmediate8(bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm8) override;
    void thumb2PreloadRegister(bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm2,
                               uint32_t Rm) override;
    void thumb2LoadStoreDual(bool P, bool U, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t Rt2,
                             uint32_t imm8) override;
    void thumb2LoadStoreExclusive(bool L, uint32_t Rn, uint32_t Rt, uint32_t Rd, uint32_t imm8) override;
    void thumb2LoadStoreExclusiveOther(bool L, uint32_t Rn, uint32_t Rt, uint32_t hw2bits11to8, uint32_t op,
                                       uint32_t hw2bits3to0) override;
    void thumb2LoadStoreMultiple(bool hw1bit8, bool hw1bit7, bool W, bool L, uint32_t Rn, bool P, bool M,
                                 uint32_t registerList) override;
    void thumb2ReturnFromException(bool increment, bool W, uint32_t Rn) override;
    void thumb2StoreReturnState(bool increment, bool W, uint32_t Rn, uint32_t mode) override;
    void thumb2Branch(int32_t offset) override;
    void thumb2BranchLink(int32_t offset) override;
    void thumb2BranchLinkExchange(int32_t offset) override;
    void thumb2ConditionalBranch(uint32_t cond, int32_t offset) override;
    void thumb2SecureMonitorCall(uint32_t value) override;
    void thumb2MoveToStatus(bool R, uint32_t Rn, uint32_t mask, uint32_t SYSm) override;
    void thumb2ChangeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode) override;
    void thumb2BranchExchangeJazelle(uint32_t Rm) override;
    void thumb2ExceptionReturn(uint32_t Rn, uint32_t imm8) override;
    void thumb2MoveFromStatus(bool R, uint32_t Rd, uint32_t hw1bits3to0, uint32_t SYSm) override;
    void thumb2Undefined() override;
    void thumb2PermanentlyUndefined(uint32_t imm16) override;
    void thumb2SecureGateway() override;
    void thumb2TestTarget(uint32_t Rn, uint32_t Rd, bool A, bool T) override;
    void thumb2LoadAcquireStoreRelease(bool L, uint32_t op, uint32_t hw2bits3to0, uint32_t Rt, uint32_t Rn) override;
    void thumb2LowOverheadLoop(uint32_t word) override;
    void thumb2BranchFuture(uint32_t word) override;

    void saturatingAddSubtract(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t Rm) override;
    void parallelAddSubtract(uint32_t prefix, uint32_t op, uint32_t Rd, uint32_t Rm, uint32_t Rn) override;
    void extendAndAdd(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t rotation, uint32_t Rm) override;
    void crc32Instruction(uint32_t sizeAndC, uint32_t Rn, uint32_t Rd, uint32_t Rm) override;
    void nop() override;
    void sendEvent() override;
    void waitForEvent() override;
    void waitForInterrupt() override;
    void yield() override;
    void sendEventLocal() override;
    void errorSynchronizationBarrier() override;
    void speculativeDataBarrier() override;
    void authenticate() override;
    void thumb2AuthenticateRegister(uint32_t Ra, uint32_t Rn, uint32_t Rm, bool branch) override;
    void branchTargetIdentification() override;
    void pointerAuthentication() override;
    void pointerAuthenticationBranchTarget() override;
    void thumb2PointerAuthenticationGeneric(uint32_t Rd, uint32_t Rn, uint32_t Rm) override;
    void debugHint(uint32_t option) override;
    void clearExclusive() override;
    void dataSynchronizationBarrier(uint32_t option) override;
    void dataMemoryBarrier(uint32_t option) override;
    void instructionSynchronizationBarrier(uint32_t option) override;
    void simdDataProcessing(bool U, uint32_t bits23to0) override;
    void simdLoadStore(uint32_t bits23to0) override;
    void exceptionReturn() override;
    void haltOrHypervisorCall(uint32_t imm16, bool hypervisor) override;
    void simdExtension(uint32_t word) override;
    void vfpLoadStore(uint32_t word) override;
    void vfpDataProcessing(uint32_t word) override;
    void vfpExtension(uint32_t word) override;
    void vfpMoveSingle(uint32_t word) override;
    void vfpMoveTwoRegisters(uint32_t word) override;
    void mveLoadStore(uint32_t word) override;
    void mveDataProcessing(uint32_t word) override;
    void mveMoveTwoLanes(uint32_t word) override;

    bool beginInstruction(int condition) override;
    int thumbCondition() override;

    // Text hooks of the front ends.
    virtual void writeBranchTarget();
    virtual bool writeLiteralReference(uint32_t address, int size) = 0;
    virtual bool showRawPcRelative();
    virtual bool useXScaleDspNames();
    virtual bool useGpioAndDoubleCoprocessorNames();
    virtual bool usePowerQuadNames();

    uint32_t branchTarget;
    bool armState;
    char *outputCursor;
    int outputSpace;
    uint32_t instructionAddress;
    int vptCount;
    bool vptThen[4];
    uint32_t itState;

    void writeChar(char c);
    void writeText(const char *text);
    void writeDecimal(uint32_t value);
    void writeHex(uint32_t value, unsigned minimumDigits, bool prefix);
    void writeImmediate(uint32_t value);
    void writeRegister(uint32_t number);
    void writeDoubleRegister(uint32_t number);
    void writeQuadRegister(uint32_t number);
    void writeSingleRegister(uint32_t number);
    void writeVectorRegister(bool quad, uint32_t number);
    void writeRegisterList(uint32_t mask);
    void writeStatusRegister(bool spsr, uint32_t mask);
    void writeSpecialRegister(uint32_t sysm, uint32_t apsrMask);
    void writeBankedRegister(bool R, uint32_t sysm);
    void writeMnemonic(const char *text, bool wide);
    // A PC-relative literal operand by the front ends' rule: raw "[pc, #offset]" and an
    // annotation, or the annotation alone when the hook accounts for it.
    void writePcRelativeLiteral(uint32_t offset, uint32_t literalAddress, int size,
                                bool subtract = false);

    // Floating-point and vector text: the mnemonic with its ".f16", ".f32" or ".f64" suffix,
    // then one or two "s" (single) or "d" registers.
    void writeVfpMnemonic(const char *text, bool single, bool half);
    void writeVfpRegisterPair(const char *text, bool single, uint32_t first, uint32_t second,
                              bool half);
    void writeVfpRegister(const char *text, bool single, uint32_t number, bool half);
    void writeFloatRegister(bool single, uint32_t number);
    // "{first-last}", "{first}" or "{invalid register list}" past the 32 registers.
    void writeFloatRegisterRange(bool single, uint32_t first, uint32_t count);
    // A conversion: the mnemonic, destination and source types, the two registers.
    void writeConversion(const char *mnemonic, const char *toType, const char *fromType,
                         bool firstSingle, uint32_t first, bool secondSingle, uint32_t second);
    // VFMAL/VFMSL.F16 and its first two operands: "qD, dN, " or "dD, sN, ".
    void writeWidening(bool subtract, bool quad, uint32_t d, uint32_t n, uint32_t Sn);
    // The MVE immediate addressing: ", [base, #off]", "]!" or "], #off" by P and W.
    void writeMveAddress(uint32_t word, uint32_t base, bool vectorBase, uint32_t scale);
    // The Advanced SIMD address: "[Rn :align]", "]!" for Rm 13, "], Rm" for other than 15.
    void writeSimdAddress(uint32_t Rn, uint32_t alignment, uint32_t Rm);
    // Advanced SIMD data types (kind 0 ".s", 1 ".u", 2 ".i", 3 ".f", 4 ".p", 5 "." and the digits)
    // and the operand layouts of the data-processing forms.
    void writeSimdDataType(uint32_t kind, uint32_t size);
    void writeSimdOperands(uint32_t bits23to0, uint32_t layout);
    // VMOV, VMVN, VORR and VBIC with a modified immediate.
    void writeSimdModifiedImmediate(bool U, uint32_t bits23to0);
    // A multiply by a scalar: the long form "qD, dN, " or "vD, vN, " with Q in bit 6 (the
    // caller puts the U bit there), then the scalar "dM[index]" of the element size.
    void writeSimdByScalar(uint32_t bits23to0, const char *mnemonic, uint32_t kind, uint32_t size,
                           bool longForm);
    // The shifts by immediate and fixed-point conversions.
    void writeSimdShift(bool U, uint32_t bits23to0);
    // The forms with bit 23 set and bit 4 clear: different lengths, by scalar, VEXT, VTBL and
    // VTBX, VDUP from a scalar and the two-register operations.
    void writeSimdOtherLengths(bool U, uint32_t bits23to0);
    void writeSimdTwoRegisters(uint32_t bits23to0);
    // A d-register scalar: "dN[index]".
    void writeScalar(uint32_t number, uint32_t index);
    // The 8-bit floating-point immediate as "%f" of its value.
    void writeFloatImmediate(uint32_t imm8);
    // The generic coprocessor text's "mnemonic[2][cond] pN, ".
    void writeCoprocessorMnemonic(const char *text, uint32_t two, uint32_t coprocessor);
    // Two core registers: "Rt, Rt2".
    void writeRegisterPair(uint32_t Rt, uint32_t Rt2);
    // A conditional-select source: "zr" for 15, else the core register.
    void writeSelectRegister(uint32_t number);
    // VPT, VCMP, VPST and VPNOT; false for the words of the other MVE forms.
    bool writeMvePredication(uint32_t word);
    // The reductions to one or two core registers; false for other words.
    bool writeMveReduction(uint32_t word);
    // The element-wise, complex, widening, narrowing and shift forms; false for other words.
    bool writeMveVectorOperation(uint32_t word);
    // The mnemonic, "qD, qN, " and "qM" or the core register m.
    void writeMveThreeRegisterForm(const char *mnemonic, uint32_t qd, uint32_t qn, uint32_t m,
                                   bool mIsVector);
    // The mnemonic, "qD, " and "qM" or the core register m.
    void writeMveTwoRegisterForm(const char *mnemonic, uint32_t qd, uint32_t m, bool mIsVector);
    // Opens an MVE VPT block: the mnemonic and its then/else letters from the 4-bit mask.
    void writeVptMnemonic(const char *text, uint32_t mask);

    // The integer instruction texts' shared pieces.
    void writeDataProcessingMnemonic(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd);
    void writeShiftName(uint32_t type);
    void writeLoadStoreMnemonic(bool L, bool byte, bool unprivileged, uint32_t Rt);
    void writeImmediateOffsetAddress(bool P, bool U, bool W, uint32_t Rn, uint32_t offset);
    void writeRegisterOffsetAddress(bool P, bool U, bool W, uint32_t Rn, uint32_t amount,
                                    uint32_t type, uint32_t Rm);
    // The "[Rn...]" of an immediate offset, pre- or post-indexed, with the sign of a subtraction.
    void writeIndexedImmediateAddress(bool P, bool U, bool W, uint32_t Rn, uint32_t offset);
    void writeSingleRegisterPushPop(const char *mnemonic, bool wide, uint32_t Rt);
    // The saturate mnemonic, Rd, "#" bit count and Rn.
    void writeSaturate(const char *mnemonic, uint32_t bitCount, uint32_t Rd, uint32_t Rn);
    void writeMsrStatusPrefix(bool R, uint32_t mask);
    void writeMsrBankedPrefix(bool R, uint32_t selector);
    bool inItBlock() const;
    void writeThumb2LoadStoreMnemonic(bool isSigned, uint32_t size, bool L, bool unprivileged,
                                      bool wide);
    // The mnemonic, Rt, ", [" and Rn.
    void writeThumb2LoadStoreBase(bool isSigned, uint32_t size, bool L, bool unprivileged,
                                  bool wide, uint32_t Rt, uint32_t Rn);
    // A load or store at Rn minus imm8, with or without the width suffix.
    void writeThumb2LoadStoreNegativeOffset(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                            uint32_t imm8, bool wide);
    // Registers separated by ", ".
    void writeRegisterOperands(std::initializer_list<uint32_t> registers);
    // A literal at base plus or minus offset: "[pc, #-0]" alone for a subtracted zero, else
    // the literal rule with the sign in the raw operand.
    void writeSignedPcRelativeLiteral(bool add, uint32_t offset, uint32_t base, int size);
    // The mnemonic (not wide), a blank and the registers.
    void writeMnemonicRegisters(const char *mnemonic, std::initializer_list<uint32_t> registers);
    // The mnemonic, " #" and the value by writeImmediate.
    void writeMnemonicImmediate(const char *mnemonic, bool wide, uint32_t value);
    // ", [Rn]" or ", [Rn, #offset]".
    void writeThumbImmediateAddress(uint32_t Rn, uint32_t offset);
    // "[Rn, Rm]" or "[Rn, Rm, lsl #imm2]".
    void writeThumb2RegisterOffset(uint32_t Rn, uint32_t imm2, uint32_t Rm);
    // ", [Rn]".
    void writeRegisterAddress(uint32_t Rn);
    // True for the M-profile architectures, whose MRS and MSR name special registers.
    bool isMProfile() const;
    // "lsl" to "ror", or "lsls" to "rors" with S.
    static const char *shiftMnemonic(uint32_t type, bool S);
    static uint32_t rotateRight(uint32_t value, uint32_t amount);
    // "#" and the value by writeImmediate.
    void writeHashImmediate(uint32_t value);

    static const char *conditionName(uint32_t condition);
    // Address of the instruction's first byte (for a 32-bit Thumb instruction, of its
    // first halfword while the second is being written).
    uint32_t instructionStart() const;

protected:
    // The instruction as it stands in memory, for the forms whose text is still the raw
    // directive: ".inst", ".inst.n" or ".inst.w" and the value, an encoding any ARM
    // assembler reads back into the same bytes.
    void writeInstructionWord();
    // "a", "i" and "f" for the set flags of CPS.
    void writeInterruptFlags(bool A, bool I, bool F);
    // Stores a branch target and writes it through the hook.
    void writeBranch(const char *mnemonic, bool wide, uint32_t target);

private:
    // Consumes one position of an IT or VPT block; the condition of the IT position, or -1.
    int advanceBlock(bool *vptThenFlag);

    uint32_t rawInstruction;
    int rawKind; // 0 A32 word, 1 16-bit Thumb, 2 32-bit Thumb
    // Address of the first half of a two-halfword BL awaiting its second half, so a second
    // half never takes the target of an unrelated earlier branch.
    uint32_t branchLinkPrefixAddress;
    bool branchLinkPrefixSeen;
};
