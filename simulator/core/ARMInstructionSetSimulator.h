#pragma once
// The instruction core shared by both simulator engines, the stepper and the jump calculator:
// one executor per decoder form, reaching processor state only through the four back-end
// interfaces and the virtual operations below, so a subclass can redirect any of them.
#include "ARMInstructionSetDecoder.h"
#include "InstructionSetSimulatorCoprocessorInterface.h"
#include "InstructionSetSimulatorExceptionInterface.h"
#include "InstructionSetSimulatorMemoryInterface.h"
#include "InstructionSetSimulatorRegisterInterface.h"

class ARMInstructionSetSimulator : public InstructionSetSimulatorRegisterInterface,
                                   public InstructionSetSimulatorMemoryInterface,
                                   public InstructionSetSimulatorExceptionInterface,
                                   public InstructionSetSimulatorCoprocessorInterface,
                                   public ARMInstructionSetDecoder
{
public:
    explicit ARMInstructionSetSimulator(int architecture);
    ~ARMInstructionSetSimulator() override;

    using InstructionSetSimulatorRegisterInterface::readRegister;
    using InstructionSetSimulatorRegisterInterface::writeRegister;
    using InstructionSetSimulatorCoprocessorInterface::readRegister;
    using InstructionSetSimulatorCoprocessorInterface::writeRegister;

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
    // The Advanced SIMD floating-point multiply-accumulate group, refused like the rest of
    // Advanced SIMD; the decoder hands these encodings to simdDataProcessing.
    virtual void simdFloatingPointMultiplyAccumulate(uint32_t word);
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

    bool beginInstruction(int condition) override { return conditionPassed(condition); }
    int thumbCondition() override { return itCondition(); }

    // Stops the run with "Instruction not implemented <group>".
    virtual void notImplemented(const char *group) = 0;
    // Called before a division by zero produces its result of 0.
    virtual void divideByZero() {}
    // ISB; neither engine keeps anything that it would have to refetch.
    virtual void instructionBarrier() {}
    // BKPT in either instruction set; the engines stop, a semihosting host may answer instead.
    virtual void breakpointInstruction(uint32_t immediate);
    // The Armv8-M branches with the NS bit and SG; only an M engine with the Security
    // Extension gives them meaning.
    virtual void secureBranch(bool link, uint32_t Rm);
    virtual void secureGateway() {}
    // CPS: imod 2 clears, 3 sets the A, I and F masks; M selects the mode.
    virtual void changeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode);
    virtual bool conditionPassed(int condition);
    virtual int itCondition();
    // Asked before every floating-point instruction; false when it must not run (the check has
    // then raised the exception). Without a floating-point unit nothing runs.
    virtual bool checkFloatingPointAccess() { return false; }
    // Register numbers as single-precision numbers (field:extra bit); false when the coprocessor
    // is not the floating-point unit's, the default's answer after the undefined instruction.
    virtual bool floatingPointDataOperation(uint32_t opcode, uint32_t coprocessor, uint32_t Vd, uint32_t Vn,
                                            uint32_t Vm);
    // The Armv8 group: VSEL, VMAXNM/VMINNM, VRINT and VCVT with a named rounding; op is bit 6.
    virtual void floatingPointExtensionOperation(bool single, uint32_t opc1, uint32_t Vn, uint32_t Vd,
                                                 uint32_t opc2, uint32_t Vm, uint32_t op);
    // Whether the unit has the Armv8 forms (VSEL, VMAXNM, VRINT, VCVT with a named rounding).
    virtual bool hasArmv8FloatingPoint() const { return true; }
    // The amount by which LETP counts down LR.
    virtual unsigned loopElementCount() { return 1; }
    // conditionPassed as the step loop asks it, inline: one table bit per flag combination.
    bool conditionHolds(int condition)
    {
        if (condition == 14) {
            instructionPassed = 1;
            return true;
        }
        if (condition > 15)
            return instructionPassed;
        instructionPassed = (passingConditions[statusWord() >> 28] >> condition) & 1;
        return instructionPassed;
    }

    // Written by conditionPassed and itCondition for the trace and the 16-bit flag rule.
    uint8_t instructionPassed = 1;
    uint8_t insideITBlock = 0;
    // Set while a single-register LDR/STR word or halfword form accesses memory: the only
    // accesses that may be unaligned.
    uint8_t singleAccessForm = 0;
    // The local exclusive monitor: open from a load-exclusive until the next store-exclusive,
    // CLREX, or an exception entry or return.
    bool exclusiveOpen = false;
    uint32_t exclusiveAddress = 0;

protected:
    // Set by an engine whose register operations are the default ones over a plain register
    // file: registers below the limit and the status word are then reached directly.
    uint32_t *directSlots = nullptr;
    uint32_t directRegisterLimit = 0;
    uint32_t directStatusMask = 0;
    uint32_t reg(uint32_t n) { return n < directRegisterLimit ? directSlots[n] : readRegister(int(n)); }
    void setReg(uint32_t n, uint32_t value)
    {
        if (n < directRegisterLimit)
            directSlots[n] = value;
        else
            writeRegister(int(n), value);
    }
    uint32_t statusWord() { return directSlots ? directSlots[16] & directStatusMask : readStatusRegister(); }
    void setStatusWord(uint32_t value)
    {
        if (directSlots)
            directSlots[16] = value & directStatusMask;
        else
            writeStatusRegister(value);
    }
    bool carryFlag() { return (statusWord() >> 29) & 1; }
    // For each value of the NZCV flags, the conditions that pass as bits 0-15.
    uint16_t passingConditions[16];

    struct Shifted {
        uint32_t value;
        bool carry;
    };
    enum ShiftType { LSL = 0, LSR = 1, ASR = 2, ROR = 3 };

    // Inline, as nearly every executor sets flags. One status read and one write for each group.
    void setFlagsNZCV(uint32_t result, bool carry, bool overflow)
    {
        const uint32_t status = statusWord() & 0x0FFFFFFFu;
        setStatusWord(status | (result & 0x80000000u) | (result == 0 ? 1u << 30 : 0)
                            | (carry ? 1u << 29 : 0) | (overflow ? 1u << 28 : 0));
    }
    void setFlagsNZC(uint32_t result, bool carry)
    {
        const uint32_t status = statusWord() & 0x1FFFFFFFu;
        setStatusWord(status | (result & 0x80000000u) | (result == 0 ? 1u << 30 : 0)
                            | (carry ? 1u << 29 : 0));
    }
    void setFlagsNZOnly(uint32_t result)
    {
        const uint32_t status = statusWord() & 0x3FFFFFFFu;
        setStatusWord(status | (result & 0x80000000u) | (result == 0 ? 1u << 30 : 0));
    }
    void setFlagsForAdd(uint32_t a, uint32_t b, uint32_t result)
    {
        const bool carry = ((a & b) | ((a | b) & ~result)) >> 31;
        const bool overflow = (~(a ^ b) & (a ^ result)) >> 31;
        setFlagsNZCV(result, carry, overflow);
    }
    void setFlagsForSubtract(uint32_t a, uint32_t b, uint32_t result)
    {
        const bool carry = ((a & ~b) | (a & ~result) | (~b & ~result)) >> 31;
        const bool overflow = ((a ^ b) & (a ^ result)) >> 31;
        setFlagsNZCV(result, carry, overflow);
    }
    void setQOnOverflow(uint32_t a, uint32_t b, uint32_t result);
    // Inline too: every shifted-register form asks it.
    Shifted shiftImmediate(uint32_t value, uint32_t type, uint32_t n)
    {
        switch (type) {
        case LSL:
            if (n == 0)
                return {value, carryFlag()};
            return {value << n, bool((value >> (32 - n)) & 1)};
        case LSR:
            if (n == 0)
                return {0, bool(value >> 31)};
            return {value >> n, bool((value >> (n - 1)) & 1)};
        case ASR:
            if (n == 0)
                return {uint32_t(int32_t(value) >> 31), bool(value >> 31)};
            return {uint32_t(int32_t(value) >> n), bool((value >> (n - 1)) & 1)};
        default:
            if (n == 0)
                return {(uint32_t(carryFlag()) << 31) | (value >> 1), bool(value & 1)};
            return {(value >> n) | (value << (32 - n)), bool((value >> (n - 1)) & 1)};
        }
    }
    Shifted shiftRegister(uint32_t value, uint32_t type, uint32_t amount);
    uint32_t readWordRotated(uint32_t address);
    // A 16-bit Thumb instruction inside an IT block leaves the flags alone.
    bool thumb16SetsFlags() const { return !insideITBlock; }
    bool hasInterworkingLoads() const;
    bool isMProfile() const;
    bool hasDSP() const;
    // r15 as an executor reads it, with bits 1-0 cleared (literal loads, ADR).
    uint32_t alignedPC() { return readRegister(15) & ~3u; }
    // Only targets at the top of the address space (exception and function returns) mean more
    // than a jump: the others go straight to the plain register file.
    void branchTo(uint32_t target)
    {
        if (directSlots && target < 0xFE000000u)
            directSlots[15] = target;
        else
            writeRegister(15, target);
    }
    void branchExchange(uint32_t target);
    void loadPC(uint32_t value, bool multiple);
    void writeRegisterOrLoadPC(uint32_t Rt, uint32_t value, bool multiple);
    uint32_t storeValue(uint32_t Rt);

    void moveToStatus(bool R, uint32_t mask, uint32_t value);
    // RFE and SRS in both instruction sets: P before, U increment, W write back.
    void returnFromException(bool P, bool U, bool W, uint32_t Rn);
    void storeReturnState(bool P, bool U, bool W, uint32_t mode);
    void dataProcessing(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, Shifted operand);
    void thumb2DataProcessing(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, Shifted operand);
    // size 0 byte, 1 halfword, 2 word, 3 doubleword; the base write comes after the access.
    void singleTransfer(bool load, uint32_t size, bool isSigned, uint32_t address, uint32_t Rt,
                        uint32_t Rt2, bool writeback, uint32_t Rn, uint32_t newBase, bool rotated);
    // singleTransfer's accesses, under the alignment rule already chosen.
    void transferValues(bool load, uint32_t size, bool isSigned, uint32_t address, uint32_t Rt, uint32_t Rt2,
                        bool writeback, uint32_t Rn, uint32_t newBase, bool rotated);
    // The exclusive and acquire/release forms, which must be aligned. A store-exclusive writes
    // 0 to Rd when it stored, 1 when the monitor was not open for the address (nothing stored).
    void orderedTransfer(bool load, uint32_t size, uint32_t address, uint32_t Rt, uint32_t Rt2);
    void exclusiveTransfer(bool load, uint32_t size, uint32_t address, uint32_t Rt, uint32_t Rt2, uint32_t Rd);
    // The DSP instructions, undefined without the extension; false when so.
    bool dspInstructionAllowed();
    // 32-bit Thumb single loads and stores: doublewords and signed stores are unallocated.
    bool singleFormAllocated(bool isSigned, uint32_t size, bool L);
    void transferMultiple(bool P, bool U, bool S, bool W, bool L, uint32_t Rn, uint32_t list);
    void multiplyLong(bool S, uint32_t RdHi, uint32_t RdLo, uint64_t result);
    void saturate(uint32_t Rd, int64_t value, bool isUnsigned, uint32_t bitCount);
    void floatingPointDataProcessing(uint32_t word);
    uint32_t parallelLanes(uint32_t prefix, uint32_t op, uint32_t a, uint32_t b);
    void scalarLongShift(uint32_t op, uint32_t RdaLo, uint32_t RdaHi, uint32_t amount, bool immediate);
};
