/*
 * Describes the decoder's instruction forms as data, so that declarations, forwarding calls and
 * tests can be generated from a single list and cannot drift apart. A user passes two macros and
 * gets one expansion per entry, in the order written. The typed parameter list serves for
 * declaring a method, and the bare argument list for passing the same values on in a call.
 * Operands are mostly raw instruction fields, so scaling, sign extension and special register
 * numbers are largely left to the implementer. Some vector, floating-point and loop forms take the
 * whole instruction word instead.
 */
#pragma once
// The instruction-form operations of the decoder interface, in slot order, as one list that
// the decoder, its implementers and the tests expand: FORM(name, parameters, arguments).
// UNDEFINED_FORM marks the three permanently-undefined forms, whose default forwards to the form named last.
#include <cstdint>

// Both lists are wrapped in parentheses so that their commas do not split the macro arguments; a
// form without operands passes (). Entries expand in slot order, so moving or inserting one shifts
// those after it. Keep the names in both lists in the same order: neighbouring operands often
// share the type uint32_t, and a swap would still compile. Each entry but the last needs its
// trailing backslash, and a line comment inside the list would swallow the entries after it.
// UNDEFINED_FORM takes a fourth argument, the operand-free form to forward to.
#define ARM_INSTRUCTION_FORMS(FORM, UNDEFINED_FORM) \
    FORM(armLoadStoreImmediate, (bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm12), (P, U, B, W, L, Rn, Rt, imm12)) \
    FORM(armLoadStoreRegister, (bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm5, uint32_t type, uint32_t Rm), (P, U, B, W, L, Rn, Rt, imm5, type, Rm)) \
    FORM(armBranch, (bool link, uint32_t imm24), (link, imm24)) \
    FORM(armLoadStoreMultiple, (bool P, bool U, bool S, bool W, bool L, uint32_t Rn, uint32_t registerList), (P, U, S, W, L, Rn, registerList)) \
    FORM(armDataProcessingImmediate, (uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t rotate, uint32_t imm8), (opcode, S, Rn, Rd, rotate, imm8)) \
    FORM(armDataProcessingShiftImmediate, (uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm5, uint32_t type, uint32_t Rm), (opcode, S, Rn, Rd, imm5, type, Rm)) \
    FORM(armDataProcessingShiftRegister, (uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t Rs, uint32_t type, uint32_t Rm), (opcode, S, Rn, Rd, Rs, type, Rm)) \
    FORM(armSwap, (bool B, uint32_t Rn, uint32_t Rt, uint32_t Rt2), (B, Rn, Rt, Rt2)) \
    FORM(armLoadStoreExclusive, (uint32_t op, uint32_t Rn, uint32_t bits15to12, uint32_t bits3to0, uint32_t bits9to8), (op, Rn, bits15to12, bits3to0, bits9to8)) \
    FORM(armLoadStoreExtra, (bool P, bool U, bool I, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t bits11to8, uint32_t op2, uint32_t bits3to0), (P, U, I, W, L, Rn, Rt, bits11to8, op2, bits3to0)) \
    FORM(armMoveFromStatus, (bool R, uint32_t selector, uint32_t Rd, bool banked), (R, selector, Rd, banked)) \
    FORM(armMoveToStatusImmediate, (bool R, uint32_t mask, uint32_t rotate, uint32_t imm8), (R, mask, rotate, imm8)) \
    FORM(armMoveToStatusRegister, (bool R, uint32_t selector, uint32_t Rn, bool banked), (R, selector, Rn, banked)) \
    FORM(armBranchExchange, (uint32_t kind, uint32_t Rm), (kind, Rm)) \
    FORM(armBranchLinkExchangeImmediate, (bool H, uint32_t imm24), (H, imm24)) \
    FORM(coprocessorLoadStore, (uint32_t two, bool P, bool U, bool D, bool W, bool L, uint32_t Rn, uint32_t CRd, uint32_t coprocessor, uint32_t imm8), (two, P, U, D, W, L, Rn, CRd, coprocessor, imm8)) \
    FORM(coprocessorMoveTwoRegisters, (uint32_t two, bool L, uint32_t Rt2, uint32_t Rt, uint32_t coprocessor, uint32_t opc1, uint32_t CRm), (two, L, Rt2, Rt, coprocessor, opc1, CRm)) \
    FORM(coprocessorDataProcessing, (uint32_t two, uint32_t opc1, uint32_t CRn, uint32_t CRd, uint32_t coprocessor, uint32_t opc2, uint32_t CRm), (two, opc1, CRn, CRd, coprocessor, opc2, CRm)) \
    FORM(coprocessorMoveRegister, (uint32_t two, uint32_t opc1, bool L, uint32_t CRn, uint32_t Rt, uint32_t coprocessor, uint32_t opc2, uint32_t CRm), (two, opc1, L, CRn, Rt, coprocessor, opc2, CRm)) \
    FORM(countLeadingZeros, (uint32_t Rd, uint32_t Rm), (Rd, Rm)) \
    FORM(armBreakpoint, (uint32_t imm12, uint32_t imm4), (imm12, imm4)) \
    FORM(armSecureMonitorCall, (uint32_t imm4), (imm4)) \
    FORM(multiplyAccumulate, (bool S, uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn), (S, Rd, Ra, Rm, Rn)) \
    FORM(multiplySubtract, (uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn), (Rd, Ra, Rm, Rn)) \
    FORM(multiply, (bool S, uint32_t Rd, uint32_t Rm, uint32_t Rn), (S, Rd, Rm, Rn)) \
    FORM(signedMultiplyLong, (bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn), (S, RdHi, RdLo, Rm, Rn)) \
    FORM(signedMultiplyAccumulateLong, (bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn), (S, RdHi, RdLo, Rm, Rn)) \
    FORM(unsignedMultiplyAccumulateAccumulateLong, (uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn), (RdHi, RdLo, Rm, Rn)) \
    FORM(unsignedMultiplyLong, (bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn), (S, RdHi, RdLo, Rm, Rn)) \
    FORM(unsignedMultiplyAccumulateLong, (bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn), (S, RdHi, RdLo, Rm, Rn)) \
    FORM(signedMultiplyAccumulateHalfwords, (uint32_t Rd, uint32_t Ra, uint32_t Rm, bool M, bool N, uint32_t Rn), (Rd, Ra, Rm, M, N, Rn)) \
    FORM(signedMultiplyAccumulateWordHalfword, (uint32_t Rd, uint32_t Ra, uint32_t Rm, bool M, uint32_t Rn), (Rd, Ra, Rm, M, Rn)) \
    FORM(signedMultiplyWordHalfword, (uint32_t Rd, uint32_t Rm, bool M, uint32_t Rn), (Rd, Rm, M, Rn)) \
    FORM(signedMultiplyAccumulateLongHalfwords, (uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool M, bool N, uint32_t Rn), (RdHi, RdLo, Rm, M, N, Rn)) \
    FORM(signedMultiplyHalfwords, (uint32_t Rd, uint32_t Rm, bool M, bool N, uint32_t Rn), (Rd, Rm, M, N, Rn)) \
    FORM(signedMultiplyAccumulateDual, (uint32_t Rd, uint32_t Ra, uint32_t Rm, bool X, uint32_t Rn), (Rd, Ra, Rm, X, Rn)) \
    FORM(signedMultiplyAccumulateLongDual, (uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool X, uint32_t Rn), (RdHi, RdLo, Rm, X, Rn)) \
    FORM(signedDualMultiplyAdd, (uint32_t Rd, uint32_t Rm, bool X, uint32_t Rn), (Rd, Rm, X, Rn)) \
    FORM(signedMultiplySubtractDual, (uint32_t Rd, uint32_t Ra, uint32_t Rm, bool X, uint32_t Rn), (Rd, Ra, Rm, X, Rn)) \
    FORM(signedMultiplySubtractLongDual, (uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool X, uint32_t Rn), (RdHi, RdLo, Rm, X, Rn)) \
    FORM(signedDualMultiplySubtract, (uint32_t Rd, uint32_t Rm, bool X, uint32_t Rn), (Rd, Rm, X, Rn)) \
    FORM(signedMostSignificantMultiply, (uint32_t Rd, uint32_t Rm, bool R, uint32_t Rn), (Rd, Rm, R, Rn)) \
    FORM(signedMostSignificantMultiplyAccumulate, (uint32_t Rd, uint32_t Ra, uint32_t Rm, bool R, uint32_t Rn), (Rd, Ra, Rm, R, Rn)) \
    FORM(signedMostSignificantMultiplySubtract, (uint32_t Rd, uint32_t Ra, uint32_t Rm, bool R, uint32_t Rn), (Rd, Ra, Rm, R, Rn)) \
    FORM(unsignedSumAbsoluteDifferences, (uint32_t Rd, uint32_t Rm, uint32_t Rn), (Rd, Rm, Rn)) \
    FORM(unsignedSumAbsoluteDifferencesAccumulate, (uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn), (Rd, Ra, Rm, Rn)) \
    FORM(armDivide, (bool isSigned, uint32_t Rd, uint32_t Rm, uint32_t Rn), (isSigned, Rd, Rm, Rn)) \
    FORM(armUndefined, (), ()) \
    UNDEFINED_FORM(armPermanentlyUndefined, (uint32_t imm16), (imm16), armUndefined) \
    FORM(armSupervisorCall, (uint32_t imm24), (imm24)) \
    FORM(armChangeProcessorState, (uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode), (imod, M, A, I, F, mode)) \
    FORM(armSetEndianness, (bool E), (E)) \
    FORM(armPreload, (bool instructionPreload, bool registerForm, bool U, bool R, uint32_t Rn, uint32_t bits11to0), (instructionPreload, registerForm, U, R, Rn, bits11to0)) \
    FORM(armStoreReturnState, (bool P, bool U, bool W, uint32_t mode), (P, U, W, mode)) \
    FORM(armReturnFromException, (bool P, bool U, bool W, uint32_t Rn), (P, U, W, Rn)) \
    FORM(packHalfword, (uint32_t Rn, uint32_t Rd, uint32_t imm5, bool tb, uint32_t Rm), (Rn, Rd, imm5, tb, Rm)) \
    FORM(armSaturate, (bool isUnsigned, uint32_t saturateTo, uint32_t Rd, uint32_t imm5, bool sh, uint32_t Rn), (isUnsigned, saturateTo, Rd, imm5, sh, Rn)) \
    FORM(armSaturate16, (bool isUnsigned, uint32_t saturateTo, uint32_t Rd, uint32_t Rn), (isUnsigned, saturateTo, Rd, Rn)) \
    FORM(selectBytes, (uint32_t Rn, uint32_t Rd, uint32_t Rm), (Rn, Rd, Rm)) \
    FORM(armReverseBytes, (bool bit22, uint32_t Rd, bool bit7, uint32_t Rm), (bit22, Rd, bit7, Rm)) \
    FORM(armBitFieldClearInsert, (uint32_t msb, uint32_t Rd, uint32_t lsb, uint32_t Rn), (msb, Rd, lsb, Rn)) \
    FORM(armBitFieldExtract, (bool isUnsigned, uint32_t widthMinusOne, uint32_t Rd, uint32_t lsb, uint32_t Rn), (isUnsigned, widthMinusOne, Rd, lsb, Rn)) \
    FORM(armMoveWide, (bool top, uint32_t Rd, uint32_t imm16), (top, Rd, imm16)) \
    FORM(reverseBits, (uint32_t Rd, uint32_t Rm), (Rd, Rm)) \
    FORM(thumbShiftImmediate, (uint32_t op, uint32_t imm5, uint32_t Rm, uint32_t Rd), (op, imm5, Rm, Rd)) \
    FORM(thumbAddSubtractRegister, (bool add, uint32_t Rm, uint32_t Rn, uint32_t Rd), (add, Rm, Rn, Rd)) \
    FORM(thumbAddSubtractImmediate3, (bool add, uint32_t imm3, uint32_t Rn, uint32_t Rd), (add, imm3, Rn, Rd)) \
    FORM(thumbImmediate8, (uint32_t op, uint32_t Rdn, uint32_t imm8), (op, Rdn, imm8)) \
    FORM(thumbDataProcessingRegister, (uint32_t op, uint32_t Rm, uint32_t Rdn), (op, Rm, Rdn)) \
    FORM(thumbHighRegisterOperation, (uint32_t op, uint32_t Rm, uint32_t Rdn), (op, Rm, Rdn)) \
    FORM(thumbBranchExchange, (bool link, uint32_t Rm, bool nonSecure), (link, Rm, nonSecure)) \
    FORM(thumbLoadLiteral, (uint32_t Rt, uint32_t imm8), (Rt, imm8)) \
    FORM(thumbLoadStoreRegisterOffset, (uint32_t op, uint32_t Rm, uint32_t Rn, uint32_t Rt), (op, Rm, Rn, Rt)) \
    FORM(thumbLoadStoreImmediate, (bool byte, bool load, uint32_t imm5, uint32_t Rn, uint32_t Rt), (byte, load, imm5, Rn, Rt)) \
    FORM(thumbLoadStoreHalfwordImmediate, (bool load, uint32_t imm5, uint32_t Rn, uint32_t Rt), (load, imm5, Rn, Rt)) \
    FORM(thumbLoadStoreStackRelative, (bool load, uint32_t Rt, uint32_t imm8), (load, Rt, imm8)) \
    FORM(thumbAddressGenerate, (bool pcRelative, uint32_t Rd, uint32_t imm8), (pcRelative, Rd, imm8)) \
    FORM(thumbAdjustStackPointer, (bool add, uint32_t imm7), (add, imm7)) \
    FORM(thumbExtend, (uint32_t op, uint32_t Rm, uint32_t Rd), (op, Rm, Rd)) \
    FORM(reverseBytes, (uint32_t op, uint32_t Rm, uint32_t Rd), (op, Rm, Rd)) \
    FORM(thumbPushPop, (bool pop, bool R, uint32_t registerList), (pop, R, registerList)) \
    FORM(thumbBreakpoint, (uint32_t imm8), (imm8)) \
    FORM(thumbSetEndianness, (bool E), (E)) \
    FORM(thumbChangeProcessorState, (bool disable, bool A, bool I, bool F), (disable, A, I, F)) \
    FORM(thumbCompareBranchZero, (bool nonZero, uint32_t offset, uint32_t Rn), (nonZero, offset, Rn)) \
    FORM(thumbIfThen, (uint32_t firstCondition, uint32_t mask), (firstCondition, mask)) \
    FORM(thumbNop, (), ()) \
    FORM(thumbSendEvent, (), ()) \
    UNDEFINED_FORM(thumbPermanentlyUndefined, (uint32_t imm8), (imm8), thumbUndefined) \
    FORM(thumbWaitForEvent, (), ()) \
    FORM(thumbWaitForInterrupt, (), ()) \
    FORM(thumbYield, (), ()) \
    FORM(thumbLoadStoreMultiple, (bool load, uint32_t Rn, uint32_t registerList), (load, Rn, registerList)) \
    FORM(thumbConditionalBranch, (uint32_t cond, uint32_t imm8), (cond, imm8)) \
    FORM(thumbSupervisorCall, (uint32_t imm8), (imm8)) \
    FORM(thumbBranch, (uint32_t imm11), (imm11)) \
    FORM(thumbBranchLinkExchangeSuffix, (uint32_t imm11), (imm11)) \
    FORM(thumbBranchLinkPrefix, (uint32_t imm11), (imm11)) \
    FORM(thumbBranchLinkSuffix, (uint32_t imm11), (imm11)) \
    FORM(thumbUndefined, (), ()) \
    FORM(thumb2DataProcessingModifiedImmediate, (uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm12), (op, S, Rn, Rd, imm12)) \
    FORM(thumb2AddSubtractWide, (bool subtract, uint32_t hw1bits5to4, uint32_t Rn, uint32_t Rd, uint32_t imm12), (subtract, hw1bits5to4, Rn, Rd, imm12)) \
    FORM(thumb2MoveWide, (bool top, uint32_t hw1bits5to4, uint32_t Rd, uint32_t imm16), (top, hw1bits5to4, Rd, imm16)) \
    FORM(thumb2SaturateBitField, (uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2, uint32_t hw2bits4to0), (op, Rn, Rd, imm3imm2, hw2bits4to0)) \
    FORM(thumb2DataProcessingShiftedRegister, (uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2, uint32_t type, uint32_t Rm, bool hw2bit15), (op, S, Rn, Rd, imm3imm2, type, Rm, hw2bit15)) \
    FORM(thumb2ScalarShiftConditionalSelect, (uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2, uint32_t type, uint32_t Rm, bool hw2bit15), (op, S, Rn, Rd, imm3imm2, type, Rm, hw2bit15)) \
    FORM(thumb2ShiftRegister, (uint32_t type, bool S, uint32_t Rn, uint32_t Rd, uint32_t hw2bits6to4, uint32_t Rm), (type, S, Rn, Rd, hw2bits6to4, Rm)) \
    FORM(thumb2Divide, (bool isUnsigned, uint32_t Rn, uint32_t Rd, uint32_t Rm), (isUnsigned, Rn, Rd, Rm)) \
    FORM(thumb2LoadLiteral, (bool isSigned, bool U, uint32_t size, bool L, uint32_t Rt, uint32_t imm12), (isSigned, U, size, L, Rt, imm12)) \
    FORM(thumb2LoadStoreImmediate12, (bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm12), (isSigned, size, L, Rn, Rt, imm12)) \
    FORM(thumb2LoadStoreNegativeImmediate8, (bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm8), (isSigned, size, L, Rn, Rt, imm8)) \
    FORM(thumb2LoadStoreUnprivileged, (bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm8), (isSigned, size, L, Rn, Rt, imm8)) \
    FORM(thumb2LoadStorePostIndexed, (bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U, uint32_t imm8), (isSigned, size, L, Rn, Rt, U, imm8)) \
    FORM(thumb2LoadStorePreIndexed, (bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U, uint32_t imm8), (isSigned, size, L, Rn, Rt, U, imm8)) \
    FORM(thumb2LoadStoreRegisterOffset, (bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm2, uint32_t Rm), (isSigned, size, L, Rn, Rt, imm2, Rm)) \
    FORM(thumb2PreloadLiteral, (bool instructionPreload, bool U, uint32_t imm12), (instructionPreload, U, imm12)) \
    FORM(thumb2PreloadImmediate12, (bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm12), (instructionPreload, Rn, size, imm12)) \
    FORM(thumb2PreloadNegativeImmediate8, (bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm8), (instructionPreload, Rn, size, imm8)) \
    FORM(thumb2PreloadRegister, (bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm2, uint32_t Rm), (instructionPreload, Rn, size, imm2, Rm)) \
    FORM(thumb2LoadStoreDual, (bool P, bool U, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t Rt2, uint32_t imm8), (P, U, W, L, Rn, Rt, Rt2, imm8)) \
    FORM(thumb2LoadStoreExclusive, (bool L, uint32_t Rn, uint32_t Rt, uint32_t Rd, uint32_t imm8), (L, Rn, Rt, Rd, imm8)) \
    FORM(thumb2LoadStoreExclusiveOther, (bool L, uint32_t Rn, uint32_t Rt, uint32_t hw2bits11to8, uint32_t op, uint32_t hw2bits3to0), (L, Rn, Rt, hw2bits11to8, op, hw2bits3to0)) \
    FORM(thumb2LoadStoreMultiple, (bool hw1bit8, bool hw1bit7, bool W, bool L, uint32_t Rn, bool P, bool M, uint32_t registerList), (hw1bit8, hw1bit7, W, L, Rn, P, M, registerList)) \
    FORM(thumb2ReturnFromException, (bool increment, bool W, uint32_t Rn), (increment, W, Rn)) \
    FORM(thumb2StoreReturnState, (bool increment, bool W, uint32_t Rn, uint32_t mode), (increment, W, Rn, mode)) \
    FORM(thumb2Branch, (int32_t offset), (offset)) \
    FORM(thumb2BranchLink, (int32_t offset), (offset)) \
    FORM(thumb2BranchLinkExchange, (int32_t offset), (offset)) \
    FORM(thumb2ConditionalBranch, (uint32_t cond, int32_t offset), (cond, offset)) \
    FORM(thumb2SecureMonitorCall, (uint32_t value), (value)) \
    FORM(thumb2MoveToStatus, (bool R, uint32_t Rn, uint32_t mask, uint32_t SYSm), (R, Rn, mask, SYSm)) \
    FORM(thumb2ChangeProcessorState, (uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode), (imod, M, A, I, F, mode)) \
    FORM(thumb2BranchExchangeJazelle, (uint32_t Rm), (Rm)) \
    FORM(thumb2ExceptionReturn, (uint32_t Rn, uint32_t imm8), (Rn, imm8)) \
    FORM(thumb2MoveFromStatus, (bool R, uint32_t Rd, uint32_t hw1bits3to0, uint32_t SYSm), (R, Rd, hw1bits3to0, SYSm)) \
    FORM(thumb2Undefined, (), ()) \
    UNDEFINED_FORM(thumb2PermanentlyUndefined, (uint32_t imm16), (imm16), thumb2Undefined) \
    FORM(thumb2SecureGateway, (), ()) \
    FORM(thumb2TestTarget, (uint32_t Rn, uint32_t Rd, bool A, bool T), (Rn, Rd, A, T)) \
    FORM(thumb2LoadAcquireStoreRelease, (bool L, uint32_t op, uint32_t hw2bits3to0, uint32_t Rt, uint32_t Rn), (L, op, hw2bits3to0, Rt, Rn)) \
    FORM(thumb2LowOverheadLoop, (uint32_t word), (word)) \
    FORM(thumb2BranchFuture, (uint32_t word), (word)) \
    FORM(saturatingAddSubtract, (uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t Rm), (op, Rn, Rd, Rm)) \
    FORM(parallelAddSubtract, (uint32_t prefix, uint32_t op, uint32_t Rd, uint32_t Rm, uint32_t Rn), (prefix, op, Rd, Rm, Rn)) \
    FORM(extendAndAdd, (uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t rotation, uint32_t Rm), (op, Rn, Rd, rotation, Rm)) \
    FORM(crc32Instruction, (uint32_t sizeAndC, uint32_t Rn, uint32_t Rd, uint32_t Rm), (sizeAndC, Rn, Rd, Rm)) \
    FORM(nop, (), ()) \
    FORM(sendEvent, (), ()) \
    FORM(waitForEvent, (), ()) \
    FORM(waitForInterrupt, (), ()) \
    FORM(yield, (), ()) \
    FORM(sendEventLocal, (), ()) \
    FORM(errorSynchronizationBarrier, (), ()) \
    FORM(speculativeDataBarrier, (), ()) \
    FORM(authenticate, (), ()) \
    FORM(thumb2AuthenticateRegister, (uint32_t Ra, uint32_t Rn, uint32_t Rm, bool branch), (Ra, Rn, Rm, branch)) \
    FORM(branchTargetIdentification, (), ()) \
    FORM(pointerAuthentication, (), ()) \
    FORM(pointerAuthenticationBranchTarget, (), ()) \
    FORM(thumb2PointerAuthenticationGeneric, (uint32_t Rd, uint32_t Rn, uint32_t Rm), (Rd, Rn, Rm)) \
    FORM(debugHint, (uint32_t option), (option)) \
    FORM(clearExclusive, (), ()) \
    FORM(dataSynchronizationBarrier, (uint32_t option), (option)) \
    FORM(dataMemoryBarrier, (uint32_t option), (option)) \
    FORM(instructionSynchronizationBarrier, (uint32_t option), (option)) \
    FORM(simdDataProcessing, (bool U, uint32_t bits23to0), (U, bits23to0)) \
    FORM(simdLoadStore, (uint32_t bits23to0), (bits23to0)) \
    FORM(exceptionReturn, (), ()) \
    FORM(haltOrHypervisorCall, (uint32_t imm16, bool hypervisor), (imm16, hypervisor)) \
    FORM(simdExtension, (uint32_t word), (word)) \
    FORM(vfpLoadStore, (uint32_t word), (word)) \
    FORM(vfpDataProcessing, (uint32_t word), (word)) \
    FORM(vfpExtension, (uint32_t word), (word)) \
    FORM(vfpMoveSingle, (uint32_t word), (word)) \
    FORM(vfpMoveTwoRegisters, (uint32_t word), (word)) \
    FORM(mveLoadStore, (uint32_t word), (word)) \
    FORM(mveDataProcessing, (uint32_t word), (word)) \
    FORM(mveMoveTwoLanes, (uint32_t word), (word))
