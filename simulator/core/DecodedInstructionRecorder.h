/*
 * Turns the callbacks of the instruction decoder into plain data: the overrides for instruction
 * forms take their function from the executor table and hand it, with their arguments, to note. A
 * call of record opens a recording by aiming target at one entry, runs the inherited decoder and
 * clears target again, so the callbacks have somewhere to write only in between. Questions about
 * conditions get fixed answers and leave a mark in the entry, so the real test can wait until the
 * entry is run. No override reads registers, flags or memory, hence the same entry can be run
 * again after these change.
 */
#pragma once
// A decoder that, instead of executing, notes in a DecodedInstruction which form an instruction
// reached, with its fields and whether its condition (or the IT state) is to be asked.
#include "DecodedExecutorTable.h"
#include "DecodedInstructionCache.h"

// Argument order is the contract: fields[0] is the first parameter of an override, fields[1] the
// second, and so on. note takes one function type for all forms and casts its values to uint32_t,
// so the compiler accepts a wrong table member or two swapped registers without complaint. When a
// form changes, its override and the executor reading the fields must change together.
class DecodedInstructionRecorder : public ARMInstructionSetDecoder
{
public:
    // Starts with the table from virtualCalls, so recording works before useExecutors is first
    // called. Only the table's address is kept, which means the table must live as long as the
    // recorder uses it.
    explicit DecodedInstructionRecorder(int architecture)
        : ARMInstructionSetDecoder(architecture), executors(&DecodedExecutorTable::virtualCalls())
    {
    }

    // This is the way in: calling an inherited decode function directly would reach note with
    // target null. One recorder handles one entry at a time, because target and the decoder's
    // halfword state belong to the object and not to the call.
    void record(DecodedInstruction &entry, uint32_t bits, DecodedInstruction::Kind kind);
    bool decodesThumb32() const { return hasThumb32(); }
    // Affects later recordings only. Entries already written hold copies of the function pointers,
    // so DecodedInstructionCache::useExecutors voids them itself.
    void useExecutors(const DecodedExecutorTable &table) { executors = &table; }

    // LDR r1, [r2, #4] has P, U and L set, Rn 2, Rt 1 and imm12 4, and is stored as 1, 1, 0, 0, 1,
    // 2, 1, 4. The sign of the offset stays in U, since imm12 is a magnitude.
    void armLoadStoreImmediate(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt,
                               uint32_t imm12) override
    {
        note(executors->armLoadStoreImmediate, P, U, B, W, L, Rn, Rt, imm12);
    }
    // Ten arguments fill DecodedInstruction::fields completely, as they do in armLoadStoreExtra
    // and coprocessorLoadStore. A form with an eleventh would write past the array unless fields
    // grows first.
    void armLoadStoreRegister(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm5,
                              uint32_t type, uint32_t Rm) override
    {
        note(executors->armLoadStoreRegister, P, U, B, W, L, Rn, Rt, imm5, type, Rm);
    }
    // The recorder knows no address: record receives only bits and kind, and the cache stores the
    // address afterwards. A branch target therefore cannot be worked out here, and imm24 is kept
    // as passed, with no shift, sign extension or addition of the PC.
    void armBranch(bool link, uint32_t imm24) override { note(executors->armBranch, link, imm24); }
    // registerList takes one field as a bit mask, bit n for register n, so the number of registers
    // transferred does not change the number of fields.
    void armLoadStoreMultiple(bool P, bool U, bool S, bool W, bool L, uint32_t Rn, uint32_t registerList) override
    {
        note(executors->armLoadStoreMultiple, P, U, S, W, L, Rn, registerList);
    }
    // rotate and imm8 stay apart instead of being combined into the constant. A flag-setting
    // logical operation takes its carry from the rotation, and a zero rotate leaves the carry
    // unchanged, which the finished constant could not tell.
    void armDataProcessingImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t rotate,
                                    uint32_t imm8) override
    {
        note(executors->armDataProcessingImmediate, opcode, S, Rn, Rd, rotate, imm8);
    }
    // A zero imm5 is stored as zero. In the ARM encoding it means a shift by 32 for LSR and ASR,
    // and RRX for ROR, so it can be understood only together with type.
    void armDataProcessingShiftImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm5,
                                         uint32_t type, uint32_t Rm) override
    {
        note(executors->armDataProcessingShiftImmediate, opcode, S, Rn, Rd, imm5, type, Rm);
    }
    // Rs is the number of the register holding the shift amount, not the amount itself, which may
    // differ at each run of the same entry.
    void armDataProcessingShiftRegister(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t Rs, uint32_t type,
                                        uint32_t Rm) override
    {
        note(executors->armDataProcessingShiftRegister, opcode, S, Rn, Rd, Rs, type, Rm);
    }
    void armSwap(bool B, uint32_t Rn, uint32_t Rt, uint32_t Rt2) override { note(executors->armSwap, B, Rn, Rt, Rt2); }
    // Some arguments are named by bit position because their role depends on op: an exclusive load
    // has its destination in bits 15 to 12, while an exclusive store has its data register in bits
    // 3 to 0.
    void armLoadStoreExclusive(uint32_t op, uint32_t Rn, uint32_t bits15to12, uint32_t bits3to0,
                               uint32_t bits9to8) override
    {
        note(executors->armLoadStoreExclusive, op, Rn, bits15to12, bits3to0, bits9to8);
    }
    void armLoadStoreExtra(bool P, bool U, bool I, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t bits11to8,
                           uint32_t op2, uint32_t bits3to0) override
    {
        note(executors->armLoadStoreExtra, P, U, I, W, L, Rn, Rt, bits11to8, op2, bits3to0);
    }
    void armMoveFromStatus(bool R, uint32_t selector, uint32_t Rd, bool banked) override
    {
        note(executors->armMoveFromStatus, R, selector, Rd, banked);
    }
    void armMoveToStatusImmediate(bool R, uint32_t mask, uint32_t rotate, uint32_t imm8) override
    {
        note(executors->armMoveToStatusImmediate, R, mask, rotate, imm8);
    }
    void armMoveToStatusRegister(bool R, uint32_t selector, uint32_t Rn, bool banked) override
    {
        note(executors->armMoveToStatusRegister, R, selector, Rn, banked);
    }
    void armBranchExchange(uint32_t kind, uint32_t Rm) override { note(executors->armBranchExchange, kind, Rm); }
    // H supplies the halfword part of the offset, as the target is Thumb code: with H set it lies
    // two bytes further than imm24 alone gives.
    void armBranchLinkExchangeImmediate(bool H, uint32_t imm24) override
    {
        note(executors->armBranchLinkExchangeImmediate, H, imm24);
    }
    void coprocessorLoadStore(uint32_t two, bool P, bool U, bool D, bool W, bool L, uint32_t Rn, uint32_t CRd,
                              uint32_t coprocessor, uint32_t imm8) override
    {
        note(executors->coprocessorLoadStore, two, P, U, D, W, L, Rn, CRd, coprocessor, imm8);
    }
    // L is the second field here but the third in coprocessorMoveRegister, where opc1 precedes it.
    // One field layout cannot serve both.
    void coprocessorMoveTwoRegisters(uint32_t two, bool L, uint32_t Rt2, uint32_t Rt, uint32_t coprocessor,
                                     uint32_t opc1, uint32_t CRm) override
    {
        note(executors->coprocessorMoveTwoRegisters, two, L, Rt2, Rt, coprocessor, opc1, CRm);
    }
    void coprocessorDataProcessing(uint32_t two, uint32_t opc1, uint32_t CRn, uint32_t CRd, uint32_t coprocessor,
                                   uint32_t opc2, uint32_t CRm) override
    {
        note(executors->coprocessorDataProcessing, two, opc1, CRn, CRd, coprocessor, opc2, CRm);
    }
    void coprocessorMoveRegister(uint32_t two, uint32_t opc1, bool L, uint32_t CRn, uint32_t Rt, uint32_t coprocessor,
                                 uint32_t opc2, uint32_t CRm) override
    {
        note(executors->coprocessorMoveRegister, two, opc1, L, CRn, Rt, coprocessor, opc2, CRm);
    }
    void countLeadingZeros(uint32_t Rd, uint32_t Rm) override { note(executors->countLeadingZeros, Rd, Rm); }
    void armBreakpoint(uint32_t imm12, uint32_t imm4) override { note(executors->armBreakpoint, imm12, imm4); }
    void armSecureMonitorCall(uint32_t imm4) override { note(executors->armSecureMonitorCall, imm4); }
    // Rm comes before Rn, as in the ARM encoding read from high bits to low, and not as in
    // assembly. MLA r0, r1, r2, r3 has Rd 0, Ra 3, Rm 2 and Rn 1, and gives the fields 0, 0, 3, 2,
    // 1, the first being S.
    void multiplyAccumulate(bool S, uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn) override
    {
        note(executors->multiplyAccumulate, S, Rd, Ra, Rm, Rn);
    }
    void multiplySubtract(uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn) override
    {
        note(executors->multiplySubtract, Rd, Ra, Rm, Rn);
    }
    void multiply(bool S, uint32_t Rd, uint32_t Rm, uint32_t Rn) override { note(executors->multiply, S, Rd, Rm, Rn); }
    // The 64-bit result is named by two registers, high half first. Assembly syntax writes RdLo
    // first, so the order must not be copied from a listing.
    void signedMultiplyLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override
    {
        note(executors->signedMultiplyLong, S, RdHi, RdLo, Rm, Rn);
    }
    void signedMultiplyAccumulateLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override
    {
        note(executors->signedMultiplyAccumulateLong, S, RdHi, RdLo, Rm, Rn);
    }
    // There is no S in this form, so RdHi is fields[0] here but fields[1] in the two unsigned long
    // forms below.
    void unsignedMultiplyAccumulateAccumulateLong(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override
    {
        note(executors->unsignedMultiplyAccumulateAccumulateLong, RdHi, RdLo, Rm, Rn);
    }
    void unsignedMultiplyLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override
    {
        note(executors->unsignedMultiplyLong, S, RdHi, RdLo, Rm, Rn);
    }
    void unsignedMultiplyAccumulateLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn) override
    {
        note(executors->unsignedMultiplyAccumulateLong, S, RdHi, RdLo, Rm, Rn);
    }
    // M and N choose the top or bottom half of Rm and Rn respectively. SMLATB multiplies the top
    // of Rn by the bottom of Rm, so it stores M as 0 and N as 1.
    void signedMultiplyAccumulateHalfwords(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool M, bool N, uint32_t Rn) override
    {
        note(executors->signedMultiplyAccumulateHalfwords, Rd, Ra, Rm, M, N, Rn);
    }
    void signedMultiplyAccumulateWordHalfword(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool M, uint32_t Rn) override
    {
        note(executors->signedMultiplyAccumulateWordHalfword, Rd, Ra, Rm, M, Rn);
    }
    void signedMultiplyWordHalfword(uint32_t Rd, uint32_t Rm, bool M, uint32_t Rn) override
    {
        note(executors->signedMultiplyWordHalfword, Rd, Rm, M, Rn);
    }
    void signedMultiplyAccumulateLongHalfwords(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool M, bool N,
                                               uint32_t Rn) override
    {
        note(executors->signedMultiplyAccumulateLongHalfwords, RdHi, RdLo, Rm, M, N, Rn);
    }
    void signedMultiplyHalfwords(uint32_t Rd, uint32_t Rm, bool M, bool N, uint32_t Rn) override
    {
        note(executors->signedMultiplyHalfwords, Rd, Rm, M, N, Rn);
    }
    // X asks for the halves of Rm to be exchanged before the two products are formed. It can only
    // be noted, since the content of Rm is not known until the run.
    void signedMultiplyAccumulateDual(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool X, uint32_t Rn) override
    {
        note(executors->signedMultiplyAccumulateDual, Rd, Ra, Rm, X, Rn);
    }
    void signedMultiplyAccumulateLongDual(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool X, uint32_t Rn) override
    {
        note(executors->signedMultiplyAccumulateLongDual, RdHi, RdLo, Rm, X, Rn);
    }
    void signedDualMultiplyAdd(uint32_t Rd, uint32_t Rm, bool X, uint32_t Rn) override
    {
        note(executors->signedDualMultiplyAdd, Rd, Rm, X, Rn);
    }
    void signedMultiplySubtractDual(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool X, uint32_t Rn) override
    {
        note(executors->signedMultiplySubtractDual, Rd, Ra, Rm, X, Rn);
    }
    void signedMultiplySubtractLongDual(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool X, uint32_t Rn) override
    {
        note(executors->signedMultiplySubtractLongDual, RdHi, RdLo, Rm, X, Rn);
    }
    void signedDualMultiplySubtract(uint32_t Rd, uint32_t Rm, bool X, uint32_t Rn) override
    {
        note(executors->signedDualMultiplySubtract, Rd, Rm, X, Rn);
    }
    // R is the rounding choice and not a register: when 1, 0x80000000 is added to the product
    // before its top word is taken.
    void signedMostSignificantMultiply(uint32_t Rd, uint32_t Rm, bool R, uint32_t Rn) override
    {
        note(executors->signedMostSignificantMultiply, Rd, Rm, R, Rn);
    }
    void signedMostSignificantMultiplyAccumulate(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool R, uint32_t Rn) override
    {
        note(executors->signedMostSignificantMultiplyAccumulate, Rd, Ra, Rm, R, Rn);
    }
    void signedMostSignificantMultiplySubtract(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool R, uint32_t Rn) override
    {
        note(executors->signedMostSignificantMultiplySubtract, Rd, Ra, Rm, R, Rn);
    }
    void unsignedSumAbsoluteDifferences(uint32_t Rd, uint32_t Rm, uint32_t Rn) override
    {
        note(executors->unsignedSumAbsoluteDifferences, Rd, Rm, Rn);
    }
    void unsignedSumAbsoluteDifferencesAccumulate(uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn) override
    {
        note(executors->unsignedSumAbsoluteDifferencesAccumulate, Rd, Ra, Rm, Rn);
    }
    // isSigned is 1 for SDIV, the opposite sense of isUnsigned in thumb2Divide. The registers
    // differ in order too: Rd, Rm, Rn here against Rn, Rd, Rm there, so an executor for one form
    // would misread the other.
    void armDivide(bool isSigned, uint32_t Rd, uint32_t Rm, uint32_t Rn) override
    {
        note(executors->armDivide, isSigned, Rd, Rm, Rn);
    }
    // An undefined encoding is recorded like another form, with no fields. Noting it raises
    // nothing; the consequence is left to the executor when the entry is run.
    void armUndefined() override { note(executors->armUndefined); }
    void armPermanentlyUndefined(uint32_t imm16) override { note(executors->armPermanentlyUndefined, imm16); }
    void armSupervisorCall(uint32_t imm24) override { note(executors->armSupervisorCall, imm24); }
    // mode is stored even when M is 0, in which case the instruction does not change the mode, so
    // M has to be looked at first. imod is a two-bit code, unlike the single disable flag of
    // thumbChangeProcessorState.
    void armChangeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode) override
    {
        note(executors->armChangeProcessorState, imod, M, A, I, F, mode);
    }
    void armSetEndianness(bool E) override { note(executors->armSetEndianness, E); }
    void armPreload(bool instructionPreload, bool registerForm, bool U, bool R, uint32_t Rn,
                    uint32_t bits11to0) override
    {
        note(executors->armPreload, instructionPreload, registerForm, U, R, Rn, bits11to0);
    }
    // No base register is passed, because SRS addresses through the banked stack pointer of mode.
    // thumb2StoreReturnState differs in having Rn as its third field.
    void armStoreReturnState(bool P, bool U, bool W, uint32_t mode) override
    {
        note(executors->armStoreReturnState, P, U, W, mode);
    }
    void armReturnFromException(bool P, bool U, bool W, uint32_t Rn) override
    {
        note(executors->armReturnFromException, P, U, W, Rn);
    }
    // tb selects both the halves that are combined and the kind of shift, LSL for 0 and ASR for 1.
    // With tb set, an imm5 of 0 means a shift by 32, and it is stored as 0.
    void packHalfword(uint32_t Rn, uint32_t Rd, uint32_t imm5, bool tb, uint32_t Rm) override
    {
        note(executors->packHalfword, Rn, Rd, imm5, tb, Rm);
    }
    void armSaturate(bool isUnsigned, uint32_t saturateTo, uint32_t Rd, uint32_t imm5, bool sh, uint32_t Rn) override
    {
        note(executors->armSaturate, isUnsigned, saturateTo, Rd, imm5, sh, Rn);
    }
    void armSaturate16(bool isUnsigned, uint32_t saturateTo, uint32_t Rd, uint32_t Rn) override
    {
        note(executors->armSaturate16, isUnsigned, saturateTo, Rd, Rn);
    }
    void selectBytes(uint32_t Rn, uint32_t Rd, uint32_t Rm) override { note(executors->selectBytes, Rn, Rd, Rm); }
    // The two bits together name the operation: both are 0 for REV, bit7 alone is 1 for REV16, and
    // both are 1 for REVSH.
    void armReverseBytes(bool bit22, uint32_t Rd, bool bit7, uint32_t Rm) override
    {
        note(executors->armReverseBytes, bit22, Rd, bit7, Rm);
    }
    // msb and lsb are both bit positions: eight bits starting at bit 4 give msb 11 and lsb 4. An
    // Rn of 15 marks the clearing form, BFC, and does not mean the PC.
    void armBitFieldClearInsert(uint32_t msb, uint32_t Rd, uint32_t lsb, uint32_t Rn) override
    {
        note(executors->armBitFieldClearInsert, msb, Rd, lsb, Rn);
    }
    // The size is a width less one and not a position, unlike msb above: eight bits starting at
    // bit 4 give widthMinusOne 7 and lsb 4.
    void armBitFieldExtract(bool isUnsigned, uint32_t widthMinusOne, uint32_t Rd, uint32_t lsb, uint32_t Rn) override
    {
        note(executors->armBitFieldExtract, isUnsigned, widthMinusOne, Rd, lsb, Rn);
    }
    void armMoveWide(bool top, uint32_t Rd, uint32_t imm16) override { note(executors->armMoveWide, top, Rd, imm16); }
    void reverseBits(uint32_t Rd, uint32_t Rm) override { note(executors->reverseBits, Rd, Rm); }

    // No S flag is among the fields. In Thumb this 16-bit form sets the flags outside an IT block
    // and leaves them alone inside one, which depends on the moment of the run and not on the
    // bits.
    void thumbShiftImmediate(uint32_t op, uint32_t imm5, uint32_t Rm, uint32_t Rd) override
    {
        note(executors->thumbShiftImmediate, op, imm5, Rm, Rd);
    }
    void thumbAddSubtractRegister(bool add, uint32_t Rm, uint32_t Rn, uint32_t Rd) override
    {
        note(executors->thumbAddSubtractRegister, add, Rm, Rn, Rd);
    }
    // imm3 sits where thumbAddSubtractRegister has Rm. Both forms store four numbers in matching
    // places, so only the executor tells a constant from a register number.
    void thumbAddSubtractImmediate3(bool add, uint32_t imm3, uint32_t Rn, uint32_t Rd) override
    {
        note(executors->thumbAddSubtractImmediate3, add, imm3, Rn, Rd);
    }
    void thumbImmediate8(uint32_t op, uint32_t Rdn, uint32_t imm8) override
    {
        note(executors->thumbImmediate8, op, Rdn, imm8);
    }
    void thumbDataProcessingRegister(uint32_t op, uint32_t Rm, uint32_t Rdn) override
    {
        note(executors->thumbDataProcessingRegister, op, Rm, Rdn);
    }
    void thumbHighRegisterOperation(uint32_t op, uint32_t Rm, uint32_t Rdn) override
    {
        note(executors->thumbHighRegisterOperation, op, Rm, Rdn);
    }
    void thumbBranchExchange(bool link, uint32_t Rm, bool nonSecure) override
    {
        note(executors->thumbBranchExchange, link, Rm, nonSecure);
    }
    void thumbLoadLiteral(uint32_t Rt, uint32_t imm8) override { note(executors->thumbLoadLiteral, Rt, imm8); }
    void thumbLoadStoreRegisterOffset(uint32_t op, uint32_t Rm, uint32_t Rn, uint32_t Rt) override
    {
        note(executors->thumbLoadStoreRegisterOffset, op, Rm, Rn, Rt);
    }
    // imm5 is stored unscaled. A word access counts in units of four and a byte access in ones, so
    // an imm5 of 3 stands for 12 or 3 bytes depending on the byte field.
    void thumbLoadStoreImmediate(bool byte, bool load, uint32_t imm5, uint32_t Rn, uint32_t Rt) override
    {
        note(executors->thumbLoadStoreImmediate, byte, load, imm5, Rn, Rt);
    }
    // The access size is implied by the form, with a unit of two bytes: an imm5 of 3 means an
    // offset of 6.
    void thumbLoadStoreHalfwordImmediate(bool load, uint32_t imm5, uint32_t Rn, uint32_t Rt) override
    {
        note(executors->thumbLoadStoreHalfwordImmediate, load, imm5, Rn, Rt);
    }
    void thumbLoadStoreStackRelative(bool load, uint32_t Rt, uint32_t imm8) override
    {
        note(executors->thumbLoadStoreStackRelative, load, Rt, imm8);
    }
    // pcRelative chooses between the PC and the stack pointer as base. Only imm8, which counts
    // words, is kept: the first base depends on the address, unknown here, and the second on the
    // run.
    void thumbAddressGenerate(bool pcRelative, uint32_t Rd, uint32_t imm8) override
    {
        note(executors->thumbAddressGenerate, pcRelative, Rd, imm8);
    }
    void thumbAdjustStackPointer(bool add, uint32_t imm7) override
    {
        note(executors->thumbAdjustStackPointer, add, imm7);
    }
    void thumbExtend(uint32_t op, uint32_t Rm, uint32_t Rd) override { note(executors->thumbExtend, op, Rm, Rd); }
    void reverseBytes(uint32_t op, uint32_t Rm, uint32_t Rd) override { note(executors->reverseBytes, op, Rm, Rd); }
    // R adds a ninth register outside the eight-bit list: LR for a push, PC for a pop. A pop with
    // R set is therefore also a branch.
    void thumbPushPop(bool pop, bool R, uint32_t registerList) override
    {
        note(executors->thumbPushPop, pop, R, registerList);
    }
    void thumbBreakpoint(uint32_t imm8) override { note(executors->thumbBreakpoint, imm8); }
    void thumbSetEndianness(bool E) override { note(executors->thumbSetEndianness, E); }
    void thumbChangeProcessorState(bool disable, bool A, bool I, bool F) override
    {
        note(executors->thumbChangeProcessorState, disable, A, I, F);
    }
    void thumbCompareBranchZero(bool nonZero, uint32_t offset, uint32_t Rn) override
    {
        note(executors->thumbCompareBranchZero, nonZero, offset, Rn);
    }
    // This override starts no IT block; it notes the instruction like another form. Instructions
    // after it are recorded without knowing which block they will run in, which is why
    // thumbCondition leaves a mark instead of an answer.
    void thumbIfThen(uint32_t firstCondition, uint32_t mask) override
    {
        note(executors->thumbIfThen, firstCondition, mask);
    }
    void thumbNop() override { note(executors->thumbNop); }
    void thumbSendEvent() override { note(executors->thumbSendEvent); }
    void thumbPermanentlyUndefined(uint32_t imm8) override { note(executors->thumbPermanentlyUndefined, imm8); }
    void thumbWaitForEvent() override { note(executors->thumbWaitForEvent); }
    void thumbWaitForInterrupt() override { note(executors->thumbWaitForInterrupt); }
    void thumbYield() override { note(executors->thumbYield); }
    // No write-back flag is passed. In this encoding a load writes Rn back only if Rn is not in
    // registerList, which can be worked out from the fields.
    void thumbLoadStoreMultiple(bool load, uint32_t Rn, uint32_t registerList) override
    {
        note(executors->thumbLoadStoreMultiple, load, Rn, registerList);
    }
    // cond goes to fields[0] and leaves the entry's own condition alone, so this callback does not
    // request the check that beginInstruction notes. A branch on NE with imm8 0xFE gives the
    // fields 1 and 0xFE; the sign in bit 7 is not extended.
    void thumbConditionalBranch(uint32_t cond, uint32_t imm8) override
    {
        note(executors->thumbConditionalBranch, cond, imm8);
    }
    void thumbSupervisorCall(uint32_t imm8) override { note(executors->thumbSupervisorCall, imm8); }
    void thumbBranch(uint32_t imm11) override { note(executors->thumbBranch, imm11); }
    void thumbBranchLinkExchangeSuffix(uint32_t imm11) override
    {
        note(executors->thumbBranchLinkExchangeSuffix, imm11);
    }
    // Prefix and suffix are forms of their own, each with its eleven bits. Joining the halves into
    // one offset is not done here.
    void thumbBranchLinkPrefix(uint32_t imm11) override { note(executors->thumbBranchLinkPrefix, imm11); }
    void thumbBranchLinkSuffix(uint32_t imm11) override { note(executors->thumbBranchLinkSuffix, imm11); }
    void thumbUndefined() override { note(executors->thumbUndefined); }

    // imm12 is the packed Thumb constant and not its value. Expanding it here would lose whether
    // it was rotated, which decides the carry of a flag-setting logical operation.
    void thumb2DataProcessingModifiedImmediate(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm12) override
    {
        note(executors->thumb2DataProcessingModifiedImmediate, op, S, Rn, Rd, imm12);
    }
    // In this form imm12 is a plain number from 0 to 4095, unlike the packed constant above. S is
    // absent because ADDW and SUBW do not set flags.
    void thumb2AddSubtractWide(bool subtract, uint32_t hw1bits5to4, uint32_t Rn, uint32_t Rd, uint32_t imm12) override
    {
        note(executors->thumb2AddSubtractWide, subtract, hw1bits5to4, Rn, Rd, imm12);
    }
    void thumb2MoveWide(bool top, uint32_t hw1bits5to4, uint32_t Rd, uint32_t imm16) override
    {
        note(executors->thumb2MoveWide, top, hw1bits5to4, Rd, imm16);
    }
    // The last two arguments change meaning with op: hw2bits4to0 is a top bit position for an
    // insertion but a width less one for an extraction. The neutral name warns against reading it
    // before op.
    void thumb2SaturateBitField(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2, uint32_t hw2bits4to0) override
    {
        note(executors->thumb2SaturateBitField, op, Rn, Rd, imm3imm2, hw2bits4to0);
    }
    void thumb2DataProcessingShiftedRegister(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2,
                                             uint32_t type, uint32_t Rm, bool hw2bit15) override
    {
        note(executors->thumb2DataProcessingShiftedRegister, op, S, Rn, Rd, imm3imm2, type, Rm, hw2bit15);
    }
    // These are the same eight parameters in the same order as in
    // thumb2DataProcessingShiftedRegister. Nothing in the fields tells the two forms apart; only
    // the execute pointer does.
    void thumb2ScalarShiftConditionalSelect(uint32_t op, bool S, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2,
                                            uint32_t type, uint32_t Rm, bool hw2bit15) override
    {
        note(executors->thumb2ScalarShiftConditionalSelect, op, S, Rn, Rd, imm3imm2, type, Rm, hw2bit15);
    }
    void thumb2ShiftRegister(uint32_t type, bool S, uint32_t Rn, uint32_t Rd, uint32_t hw2bits6to4,
                             uint32_t Rm) override
    {
        note(executors->thumb2ShiftRegister, type, S, Rn, Rd, hw2bits6to4, Rm);
    }
    void thumb2Divide(bool isUnsigned, uint32_t Rn, uint32_t Rd, uint32_t Rm) override
    {
        note(executors->thumb2Divide, isUnsigned, Rn, Rd, Rm);
    }
    // U is needed because a literal may lie on either side of the PC. There is no Rn, so Rt is
    // fields[4] here but the fifth argument's place changes role in the forms below.
    void thumb2LoadLiteral(bool isSigned, bool U, uint32_t size, bool L, uint32_t Rt, uint32_t imm12) override
    {
        note(executors->thumb2LoadLiteral, isSigned, U, size, L, Rt, imm12);
    }
    // There is no U: this form adds its offset, while thumb2LoadStoreNegativeImmediate8 subtracts
    // it. The direction is thus carried by the choice of executor, and a mix-up of the two would
    // show in no field.
    void thumb2LoadStoreImmediate12(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                    uint32_t imm12) override
    {
        note(executors->thumb2LoadStoreImmediate12, isSigned, size, L, Rn, Rt, imm12);
    }
    void thumb2LoadStoreNegativeImmediate8(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                           uint32_t imm8) override
    {
        note(executors->thumb2LoadStoreNegativeImmediate8, isSigned, size, L, Rn, Rt, imm8);
    }
    void thumb2LoadStoreUnprivileged(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                     uint32_t imm8) override
    {
        note(executors->thumb2LoadStoreUnprivileged, isSigned, size, L, Rn, Rt, imm8);
    }
    // Both directions exist again here, so U returns, placed between Rt and imm8. The pre-indexed
    // form has identical fields; whether the base is updated before or after the access is told by
    // the executor alone.
    void thumb2LoadStorePostIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U,
                                    uint32_t imm8) override
    {
        note(executors->thumb2LoadStorePostIndexed, isSigned, size, L, Rn, Rt, U, imm8);
    }
    void thumb2LoadStorePreIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U,
                                   uint32_t imm8) override
    {
        note(executors->thumb2LoadStorePreIndexed, isSigned, size, L, Rn, Rt, U, imm8);
    }
    // imm2 is the left shift applied to Rm, from 0 to 3: with imm2 2, an index of 5 moves the
    // address by 20.
    void thumb2LoadStoreRegisterOffset(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, uint32_t imm2,
                                       uint32_t Rm) override
    {
        note(executors->thumb2LoadStoreRegisterOffset, isSigned, size, L, Rn, Rt, imm2, Rm);
    }
    void thumb2PreloadLiteral(bool instructionPreload, bool U, uint32_t imm12) override
    {
        note(executors->thumb2PreloadLiteral, instructionPreload, U, imm12);
    }
    void thumb2PreloadImmediate12(bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm12) override
    {
        note(executors->thumb2PreloadImmediate12, instructionPreload, Rn, size, imm12);
    }
    void thumb2PreloadNegativeImmediate8(bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm8) override
    {
        note(executors->thumb2PreloadNegativeImmediate8, instructionPreload, Rn, size, imm8);
    }
    void thumb2PreloadRegister(bool instructionPreload, uint32_t Rn, uint32_t size, uint32_t imm2, uint32_t Rm) override
    {
        note(executors->thumb2PreloadRegister, instructionPreload, Rn, size, imm2, Rm);
    }
    // imm8 counts words, so a value of 3 with U clear means minus 12. Neither the scaling nor the
    // sign is applied to the stored field.
    void thumb2LoadStoreDual(bool P, bool U, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t Rt2,
                             uint32_t imm8) override
    {
        note(executors->thumb2LoadStoreDual, P, U, W, L, Rn, Rt, Rt2, imm8);
    }
    // Rd receives the status of an exclusive store. A load has no such result, yet the field is
    // stored all the same, so L decides whether it counts.
    void thumb2LoadStoreExclusive(bool L, uint32_t Rn, uint32_t Rt, uint32_t Rd, uint32_t imm8) override
    {
        note(executors->thumb2LoadStoreExclusive, L, Rn, Rt, Rd, imm8);
    }
    void thumb2LoadStoreExclusiveOther(bool L, uint32_t Rn, uint32_t Rt, uint32_t hw2bits11to8, uint32_t op,
                                       uint32_t hw2bits3to0) override
    {
        note(executors->thumb2LoadStoreExclusiveOther, L, Rn, Rt, hw2bits11to8, op, hw2bits3to0);
    }
    // P and M are the PC and LR bits of the list, passed apart from registerList. A load with P
    // set is also a branch.
    void thumb2LoadStoreMultiple(bool hw1bit8, bool hw1bit7, bool W, bool L, uint32_t Rn, bool P, bool M,
                                 uint32_t registerList) override
    {
        note(executors->thumb2LoadStoreMultiple, hw1bit8, hw1bit7, W, L, Rn, P, M, registerList);
    }
    void thumb2ReturnFromException(bool increment, bool W, uint32_t Rn) override
    {
        note(executors->thumb2ReturnFromException, increment, W, Rn);
    }
    void thumb2StoreReturnState(bool increment, bool W, uint32_t Rn, uint32_t mode) override
    {
        note(executors->thumb2StoreReturnState, increment, W, Rn, mode);
    }
    // Unlike imm24 of armBranch, offset is a signed number. note casts it to uint32_t, so -4 is
    // stored as 0xFFFFFFFC, and a reader has to convert it back to int32_t before treating it as
    // signed.
    void thumb2Branch(int32_t offset) override { note(executors->thumb2Branch, offset); }
    void thumb2BranchLink(int32_t offset) override { note(executors->thumb2BranchLink, offset); }
    void thumb2BranchLinkExchange(int32_t offset) override { note(executors->thumb2BranchLinkExchange, offset); }
    void thumb2ConditionalBranch(uint32_t cond, int32_t offset) override
    {
        note(executors->thumb2ConditionalBranch, cond, offset);
    }
    void thumb2SecureMonitorCall(uint32_t value) override { note(executors->thumb2SecureMonitorCall, value); }
    void thumb2MoveToStatus(bool R, uint32_t Rn, uint32_t mask, uint32_t SYSm) override
    {
        note(executors->thumb2MoveToStatus, R, Rn, mask, SYSm);
    }
    // The six fields match armChangeProcessorState in order and meaning, including a mode that
    // counts only when M is set.
    void thumb2ChangeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode) override
    {
        note(executors->thumb2ChangeProcessorState, imod, M, A, I, F, mode);
    }
    void thumb2BranchExchangeJazelle(uint32_t Rm) override { note(executors->thumb2BranchExchangeJazelle, Rm); }
    void thumb2ExceptionReturn(uint32_t Rn, uint32_t imm8) override
    {
        note(executors->thumb2ExceptionReturn, Rn, imm8);
    }
    void thumb2MoveFromStatus(bool R, uint32_t Rd, uint32_t hw1bits3to0, uint32_t SYSm) override
    {
        note(executors->thumb2MoveFromStatus, R, Rd, hw1bits3to0, SYSm);
    }
    void thumb2Undefined() override { note(executors->thumb2Undefined); }
    void thumb2PermanentlyUndefined(uint32_t imm16) override { note(executors->thumb2PermanentlyUndefined, imm16); }
    void thumb2SecureGateway() override { note(executors->thumb2SecureGateway); }
    void thumb2TestTarget(uint32_t Rn, uint32_t Rd, bool A, bool T) override
    {
        note(executors->thumb2TestTarget, Rn, Rd, A, T);
    }
    void thumb2LoadAcquireStoreRelease(bool L, uint32_t op, uint32_t hw2bits3to0, uint32_t Rt, uint32_t Rn) override
    {
        note(executors->thumb2LoadAcquireStoreRelease, L, op, hw2bits3to0, Rt, Rn);
    }
    // The word is handed on undivided, so register numbers and constants have to be taken out of
    // fields[0] by the executor.
    void thumb2LowOverheadLoop(uint32_t word) override { note(executors->thumb2LowOverheadLoop, word); }
    void thumb2BranchFuture(uint32_t word) override { note(executors->thumb2BranchFuture, word); }

    // The order is Rn, Rd, Rm here but Rd, Rm, Rn in parallelAddSubtract below. Neighbouring forms
    // are no guide to a layout; the signature is.
    void saturatingAddSubtract(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t Rm) override
    {
        note(executors->saturatingAddSubtract, op, Rn, Rd, Rm);
    }
    void parallelAddSubtract(uint32_t prefix, uint32_t op, uint32_t Rd, uint32_t Rm, uint32_t Rn) override
    {
        note(executors->parallelAddSubtract, prefix, op, Rd, Rm, Rn);
    }
    // An Rn of 15 stands for the plain extension without an addition and not for adding the PC. It
    // is stored like another register number, so the executor must tell the cases apart.
    void extendAndAdd(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t rotation, uint32_t Rm) override
    {
        note(executors->extendAndAdd, op, Rn, Rd, rotation, Rm);
    }
    void crc32Instruction(uint32_t sizeAndC, uint32_t Rn, uint32_t Rd, uint32_t Rm) override
    {
        note(executors->crc32Instruction, sizeAndC, Rn, Rd, Rm);
    }
    // With no arguments, note sets execute and touches no field. The fields keep what the slot
    // held before, so an executor for such a form must not read them.
    void nop() override { note(executors->nop); }
    void sendEvent() override { note(executors->sendEvent); }
    void waitForEvent() override { note(executors->waitForEvent); }
    void waitForInterrupt() override { note(executors->waitForInterrupt); }
    void yield() override { note(executors->yield); }
    void sendEventLocal() override { note(executors->sendEventLocal); }
    void errorSynchronizationBarrier() override { note(executors->errorSynchronizationBarrier); }
    void speculativeDataBarrier() override { note(executors->speculativeDataBarrier); }
    void authenticate() override { note(executors->authenticate); }
    void thumb2AuthenticateRegister(uint32_t Ra, uint32_t Rn, uint32_t Rm, bool branch) override
    {
        note(executors->thumb2AuthenticateRegister, Ra, Rn, Rm, branch);
    }
    void branchTargetIdentification() override { note(executors->branchTargetIdentification); }
    void pointerAuthentication() override { note(executors->pointerAuthentication); }
    void pointerAuthenticationBranchTarget() override { note(executors->pointerAuthenticationBranchTarget); }
    void thumb2PointerAuthenticationGeneric(uint32_t Rd, uint32_t Rn, uint32_t Rm) override
    {
        note(executors->thumb2PointerAuthenticationGeneric, Rd, Rn, Rm);
    }
    void debugHint(uint32_t option) override { note(executors->debugHint, option); }
    void clearExclusive() override { note(executors->clearExclusive); }
    void dataSynchronizationBarrier(uint32_t option) override { note(executors->dataSynchronizationBarrier, option); }
    void dataMemoryBarrier(uint32_t option) override { note(executors->dataMemoryBarrier, option); }
    void instructionSynchronizationBarrier(uint32_t option) override
    {
        note(executors->instructionSynchronizationBarrier, option);
    }
    // U has a field of its own because the ARM and Thumb encodings keep it at different bit
    // positions, while the low 24 bits have the same layout in both.
    void simdDataProcessing(bool U, uint32_t bits23to0) override { note(executors->simdDataProcessing, U, bits23to0); }
    void simdLoadStore(uint32_t bits23to0) override { note(executors->simdLoadStore, bits23to0); }
    void exceptionReturn() override { note(executors->exceptionReturn); }
    void haltOrHypervisorCall(uint32_t imm16, bool hypervisor) override
    {
        note(executors->haltOrHypervisorCall, imm16, hypervisor);
    }
    // This form and the floating-point and vector forms after it store one field, the full word,
    // whose division is left to the executor.
    void simdExtension(uint32_t word) override { note(executors->simdExtension, word); }
    void vfpLoadStore(uint32_t word) override { note(executors->vfpLoadStore, word); }
    void vfpDataProcessing(uint32_t word) override { note(executors->vfpDataProcessing, word); }
    void vfpExtension(uint32_t word) override { note(executors->vfpExtension, word); }
    void vfpMoveSingle(uint32_t word) override { note(executors->vfpMoveSingle, word); }
    void vfpMoveTwoRegisters(uint32_t word) override { note(executors->vfpMoveTwoRegisters, word); }
    void mveLoadStore(uint32_t word) override { note(executors->mveLoadStore, word); }
    void mveDataProcessing(uint32_t word) override { note(executors->mveDataProcessing, word); }
    void mveMoveTwoLanes(uint32_t word) override { note(executors->mveMoveTwoLanes, word); }

    // Returns true whatever c is, since flags at decoding time say nothing about later runs. The
    // condition is kept for then: a c of 0, EQ, sets checksCondition to 1 and condition to 0. Even
    // a c of 14 sets checksCondition, so that flag means the condition was asked for and not that
    // it can fail.
    bool beginInstruction(int c) override
    {
        target->checksCondition = 1;
        target->condition = uint8_t(c);
        return true;
    }
    // Answers 14, the code for always, instead of the condition of an IT block, because the same
    // halfword may run under different IT states. asksIT records that the question came up, so it
    // can be put again at the run. The entry's condition is not changed here.
    int thumbCondition() override
    {
        target->asksIT = 1;
        return 14;
    }

private:
    // Writes the one form an entry can hold; a second call during the same recording would replace
    // execute and overwrite the fields from the first slot on. target must be set, and at most ten
    // arguments fit. Slots beyond those passed are not cleared, so an executor may rely only on as
    // many fields as its form has.
    template <typename... Fields>
    void note(DecodedInstruction::Executor executor, Fields... fields)
    {
        target->execute = executor;
        // The leading zero keeps the array legal when no arguments are passed, as C++ has no
        // arrays of length zero. It is never stored: for a cond of 1 and an offset of -4 the array
        // is 0, 1, 0xFFFFFFFC, and the loop copies the last two to fields[0] and fields[1]. The
        // cast turns a bool into 0 or 1.
        const uint32_t values[] = {0u, static_cast<uint32_t>(fields)...};
        for (size_t i = 0; i < sizeof...(Fields); ++i)
            target->fields[i] = values[i + 1];
    }

    // Entry being recorded, owned by the caller of record; null between recordings.
    DecodedInstruction *target = nullptr;
    // Table in use, not owned. It is consulted while recording, and the chosen pointer is then
    // copied into the entry.
    const DecodedExecutorTable *executors;
};
