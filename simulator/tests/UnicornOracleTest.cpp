// Random instruction streams stepped one instruction at a time in the simulator and in the
// unicorn library from the same random registers, flags and memory window: every register,
// flag and byte of the window must agree after every instruction.
#include "UnicornPair.h"

#include "ARMArchitecture.h"
#include "ARMNullInstructionSetDecoder.h"
#include "BlockTranslator.h"
#include "CM3Simulator.h"

#include <gtest/gtest.h>
#include <unicorn/unicorn.h>

#include <cstring>
#include <initializer_list>
#include <random>
#include <sstream>

namespace {

// Forms outside the integer, load/store and branch semantics, and those that enter an
// exception: the streams leave them out.
class StreamFilter : public ARMNullInstructionSetDecoder
{
public:
    using ARMNullInstructionSetDecoder::ARMNullInstructionSetDecoder;
    // Verdict on the candidate just decoded. Some handlers only set it and others overwrite it
    // with their own condition, so stream() clears it before each candidate and the step loop
    // builds a new filter. An instruction that reaches no handler setting it is accepted.
    bool rejected = false;

    void armUndefined() override { rejected = true; }
    void armPermanentlyUndefined(uint32_t) override { rejected = true; }
    void thumbUndefined() override { rejected = true; }
    void thumbPermanentlyUndefined(uint32_t) override { rejected = true; }
    void thumb2Undefined() override { rejected = true; }
    void thumb2PermanentlyUndefined(uint32_t) override { rejected = true; }
    void armSupervisorCall(uint32_t) override { rejected = true; }
    void thumbSupervisorCall(uint32_t) override { rejected = true; }
    void armBreakpoint(uint32_t, uint32_t) override { rejected = true; }
    void thumbBreakpoint(uint32_t) override { rejected = true; }
    void armSecureMonitorCall(uint32_t) override { rejected = true; }
    void thumb2SecureMonitorCall(uint32_t) override { rejected = true; }
    // Status register moves are refused whole, reads included: the seeded state covers the flags
    // but no processor mode, mask or special register.
    void armMoveFromStatus(bool, uint32_t, uint32_t, bool) override { rejected = true; }
    void armMoveToStatusImmediate(bool, uint32_t, uint32_t, uint32_t) override { rejected = true; }
    void armMoveToStatusRegister(bool, uint32_t, uint32_t, bool) override { rejected = true; }
    void thumb2MoveToStatus(bool, uint32_t, uint32_t, uint32_t) override { rejected = true; }
    void thumb2MoveFromStatus(bool, uint32_t, uint32_t, uint32_t) override { rejected = true; }
    void armChangeProcessorState(uint32_t, bool, bool, bool, bool, uint32_t) override { rejected = true; }
    void thumbChangeProcessorState(bool, bool, bool, bool) override { rejected = true; }
    void thumb2ChangeProcessorState(uint32_t, bool, bool, bool, bool, uint32_t) override { rejected = true; }
    void armStoreReturnState(bool, bool, bool, uint32_t) override { rejected = true; }
    void armReturnFromException(bool, bool, bool, uint32_t) override { rejected = true; }
    void thumb2ReturnFromException(bool, bool, uint32_t) override { rejected = true; }
    void thumb2StoreReturnState(bool, bool, uint32_t, uint32_t) override { rejected = true; }
    void exceptionReturn() override { rejected = true; }
    void haltOrHypervisorCall(uint32_t, bool) override { rejected = true; }
    void thumb2TestTarget(uint32_t, uint32_t, bool, bool) override { rejected = true; }
    void thumb2SecureGateway() override { rejected = true; }
    void thumb2ExceptionReturn(uint32_t, uint32_t) override { rejected = true; }
    void thumb2BranchExchangeJazelle(uint32_t) override { rejected = true; }
    void thumb2LowOverheadLoop(uint32_t) override { rejected = true; }
    void thumb2BranchFuture(uint32_t) override { rejected = true; }
    void thumb2AuthenticateRegister(uint32_t, uint32_t, uint32_t, bool) override { rejected = true; }
    void thumb2PointerAuthenticationGeneric(uint32_t, uint32_t, uint32_t) override { rejected = true; }
    void crc32Instruction(uint32_t, uint32_t, uint32_t, uint32_t) override { rejected = true; }
    // Coprocessor, floating-point and vector forms go as a group. seed() gives both sides core
    // registers, flags and memory but no floating-point registers, so such instructions would
    // start from state that was not set.
    void coprocessorLoadStore(uint32_t, bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        rejected = true;
    }
    void coprocessorMoveTwoRegisters(uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        rejected = true;
    }
    void coprocessorDataProcessing(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        rejected = true;
    }
    void coprocessorMoveRegister(uint32_t, uint32_t, bool, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        rejected = true;
    }
    void simdDataProcessing(bool, uint32_t) override { rejected = true; }
    void simdLoadStore(uint32_t) override { rejected = true; }
    void simdExtension(uint32_t) override { rejected = true; }
    void vfpLoadStore(uint32_t) override { rejected = true; }
    void vfpDataProcessing(uint32_t) override { rejected = true; }
    void vfpExtension(uint32_t) override { rejected = true; }
    void vfpMoveSingle(uint32_t) override { rejected = true; }
    void vfpMoveTwoRegisters(uint32_t) override { rejected = true; }
    void mveLoadStore(uint32_t) override { rejected = true; }
    void mveDataProcessing(uint32_t) override { rejected = true; }
    void mveMoveTwoLanes(uint32_t) override { rejected = true; }
    // A change of data endianness would alter what later loads and stores in the same stream do,
    // so it is kept out altogether.
    void armSetEndianness(bool) override { rejected = true; }
    void thumbSetEndianness(bool) override { rejected = true; }
    void thumbWaitForInterrupt() override { rejected = true; }
    void thumbWaitForEvent() override { rejected = true; }
    void waitForInterrupt() override { rejected = true; }
    void waitForEvent() override { rejected = true; }
    // unicorn runs some DSP instructions on cores without the extension, where they are undefined.
    bool lacksDsp() const { return architecture == v6M || architecture == v7M || architecture == v8M_Baseline; }
    // With a shift amount of zero, op 1 and op 5 are SSAT16 and USAT16, which belong to the DSP
    // extension. With any other amount they are SSAT and USAT with an arithmetic shift right, and
    // stay in.
    void thumb2SaturateBitField(uint32_t op, uint32_t, uint32_t, uint32_t imm3imm2, uint32_t) override
    {
        rejected = (op == 1 || op == 5) && imm3imm2 == 0 && lacksDsp();
    }
    // A T32 data-processing result in r15 is UNPREDICTABLE but for the compares (TST, TEQ, CMN, CMP).
    static bool t32WritesPC(uint32_t op, bool S, uint32_t Rd)
    {
        // The compares are AND, EOR, ADD and SUB with S set and Rd = 15. So op 13 with S is CMP
        // and passes, while op 13 without S is a SUB into r15 and is refused.
        return Rd == 15 && !(S && (op == 0 || op == 4 || op == 8 || op == 13));
    }
    void thumb2DataProcessingModifiedImmediate(uint32_t op, bool S, uint32_t, uint32_t Rd, uint32_t) override
    {
        rejected = t32WritesPC(op, S, Rd);
    }
    void thumb2DataProcessingShiftedRegister(uint32_t op, bool S, uint32_t, uint32_t Rd, uint32_t, uint32_t, uint32_t,
                                             bool) override
    {
        rejected = t32WritesPC(op, S, Rd);
    }
    // Results written to r15 leave the stream, and exception returns need modes the streams
    // do not model.
    void armDataProcessingImmediate(uint32_t op, bool, uint32_t, uint32_t Rd, uint32_t, uint32_t) override
    {
        // Opcodes 8 to 11 are TST, TEQ, CMP and CMN. They write no register, so an Rd field of 15
        // does not make them a branch and they stay in.
        rejected = Rd == 15 && (op < 8 || op > 11);
    }
    void armDataProcessingShiftImmediate(uint32_t op, bool, uint32_t, uint32_t Rd, uint32_t, uint32_t, uint32_t) override
    {
        rejected = Rd == 15 && (op < 8 || op > 11);
    }
    void armDataProcessingShiftRegister(uint32_t, bool, uint32_t Rn, uint32_t Rd, uint32_t Rs, uint32_t, uint32_t Rm) override
    {
        // Here the compares get no exception: with a shift amount taken from a register, r15 in
        // any of the four fields is UNPREDICTABLE, so any of them refuses the form.
        rejected = Rd == 15 || Rn == 15 || Rs == 15 || Rm == 15;
    }
    void armLoadStoreMultiple(bool, bool, bool S, bool W, bool L, uint32_t Rn, uint32_t list) override
    {
        // S selects user-mode registers or an exception return. With writeback, a load whose list
        // holds the base is refused, and a store only when a lower register is listed too. For Rn
        // = 2 the mask of lower registers is 3: list 0x000C (r2, r3) gives 0 and passes, list
        // 0x000E (r1, r2, r3) gives 2 and is refused.
        rejected = S || (list & 0x8000 && !L) || (W && ((list >> Rn) & 1) && (L || (list & ((1u << Rn) - 1))));
    }
    void thumb2LoadStoreMultiple(bool, bool, bool W, bool L, uint32_t Rn, bool P, bool M, uint32_t list) override
    {
        // T32 is stricter than A32: writeback with the base in the list is refused for loads and
        // stores alike, as are storing r15 and loading r14 and r15 together. P and M arrive apart
        // from the list and are put back at bits 15 and 14 for the count, so list 0x0010 with P
        // counts as two registers and passes, while the same list without P or M is refused.
        rejected = (W && ((list >> Rn) & 1)) || (!L && P) || (L && P && M) || ((list >> 13) & 1) || Rn == 15
                   || __builtin_popcount(list | (P << 15) | (M << 14)) < 2;
    }
    // unicorn's exclusive monitor refuses a store-exclusive without a load-exclusive (a listed
    // deviation); the simulator has none and always stores.
    void thumb2LoadStoreExclusive(bool L, uint32_t, uint32_t, uint32_t, uint32_t) override { rejected = !L; }
    void thumb2LoadStoreExclusiveOther(bool L, uint32_t, uint32_t, uint32_t, uint32_t op, uint32_t) override
    {
        rejected = !L || op > 1;
    }
    // Store ops from 12 up are the exclusive STLEX forms. Of the stores only the plain
    // store-releases below them pass; loads of both kinds stay in.
    void thumb2LoadAcquireStoreRelease(bool L, uint32_t op, uint32_t, uint32_t, uint32_t) override
    {
        rejected = !L && op >= 12;
    }
    // An even op is a store, and for a store bits 9 to 8 are zero only in the plain store-release.
    // Store-exclusives are therefore refused while the loads pass.
    void armLoadStoreExclusive(uint32_t op, uint32_t, uint32_t, uint32_t, uint32_t bits9to8) override
    {
        rejected = !(op & 1) && bits9to8 != 0;
    }
    // T32 stores with the PC as base are UNDEFINED; unicorn stores (a listed deviation).
    void thumb2LoadLiteral(bool, bool, uint32_t, bool L, uint32_t, uint32_t) override { rejected = !L; }
    // unicorn runs an IT block's skipped instructions within the step of the IT (a listed deviation).
    void thumbIfThen(uint32_t, uint32_t) override { rejected = true; }
    void armBranchExchange(uint32_t kind, uint32_t) override { rejected = kind == 2; }
    // UNPREDICTABLE forms: a stored base that is not the lowest register of a writeback list,
    // and stores of r15 (which unicorn stores as +8, a listed deviation).
    void armLoadStoreImmediate(bool P, bool, bool, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t) override
    {
        // Post-indexed forms (P clear) write the base back whatever W says, hence !P || W. With
        // writeback the base may be neither r15 nor the transferred register, since both would
        // then set the same register.
        rejected = (!L && Rt == 15) || ((!P || W) && (Rn == 15 || Rn == Rt));
    }
    void armLoadStoreRegister(bool P, bool, bool, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t, uint32_t,
                              uint32_t Rm) override
    {
        rejected = (!L && Rt == 15) || Rm == 15 || ((!P || W) && (Rn == 15 || Rn == Rt));
    }
    void armLoadStoreExtra(bool P, bool, bool I, bool W, bool, uint32_t Rn, uint32_t Rt, uint32_t, uint32_t,
                           uint32_t Rm) override
    {
        // The doubleword forms transfer Rt and Rt + 1, so Rt = 14 would reach r15 and is refused
        // along with 15, and a base written back must differ from both registers. L is ignored
        // because LDRD is encoded with that bit clear, so it does not tell loads from stores here.
        rejected = Rt >= 14 || (!I && Rm == 15) || ((!P || W) && (Rn == 15 || Rn == Rt || Rn == Rt + 1));
    }
    // Register 15 in a multiply is UNPREDICTABLE.
    void multiply(bool, uint32_t a, uint32_t b, uint32_t c) override { rejected = anyPC({a, b, c}); }
    void multiplyAccumulate(bool, uint32_t a, uint32_t b, uint32_t c, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d});
    }
    void multiplySubtract(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override { rejected = anyPC({a, b, c, d}); }
    void signedMultiplyLong(bool, uint32_t a, uint32_t b, uint32_t c, uint32_t d) override
    {
        // The two halves of a long result must go to different registers. When the first two
        // operands match, a 15 is slipped into the list so that anyPC() also refuses that case: 4
        // and 4 add a 15, while 4 and 5 add a harmless 0. The other long multiplies below do the
        // same.
        rejected = anyPC({a, b, c, d, a == b ? 15u : 0u});
    }
    void unsignedMultiplyLong(bool, uint32_t a, uint32_t b, uint32_t c, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d, a == b ? 15u : 0u});
    }
    void signedMultiplyAccumulateLong(bool, uint32_t a, uint32_t b, uint32_t c, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d, a == b ? 15u : 0u});
    }
    void unsignedMultiplyAccumulateLong(bool, uint32_t a, uint32_t b, uint32_t c, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d, a == b ? 15u : 0u});
    }
    void unsignedMultiplyAccumulateAccumulateLong(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override
    {
        // From here on, lacksDsp() is added where an instruction belongs to the DSP extension on
        // M-profile cores. It names only M-profile architectures, so the A32 streams keep these
        // instructions.
        rejected = anyPC({a, b, c, d, a == b ? 15u : 0u}) || lacksDsp();
    }
    void signedMultiplyAccumulateLongHalfwords(uint32_t a, uint32_t b, uint32_t c, bool, bool, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d, a == b ? 15u : 0u}) || lacksDsp();
    }
    void signedMultiplyAccumulateLongDual(uint32_t a, uint32_t b, uint32_t c, bool, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d, a == b ? 15u : 0u}) || lacksDsp();
    }
    void signedMultiplySubtractLongDual(uint32_t a, uint32_t b, uint32_t c, bool, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d, a == b ? 15u : 0u}) || lacksDsp();
    }
    void packHalfword(uint32_t a, uint32_t b, uint32_t, bool, uint32_t c) override
    {
        rejected = anyPC({a, b, c}) || lacksDsp();
    }
    // No DSP test is needed in the handlers for A32 encodings, because the M-profile streams are
    // decoded as Thumb alone.
    void armSaturate(bool, uint32_t, uint32_t a, uint32_t, bool, uint32_t b) override { rejected = anyPC({a, b}); }
    void armSaturate16(bool, uint32_t, uint32_t a, uint32_t b) override { rejected = anyPC({a, b}); }
    void selectBytes(uint32_t a, uint32_t b, uint32_t c) override { rejected = anyPC({a, b, c}) || lacksDsp(); }
    void armReverseBytes(bool, uint32_t a, bool, uint32_t b) override { rejected = anyPC({a, b}); }
    void reverseBytes(uint32_t, uint32_t a, uint32_t b) override { rejected = anyPC({a, b}); }
    void reverseBits(uint32_t a, uint32_t b) override { rejected = anyPC({a, b}); }
    void countLeadingZeros(uint32_t a, uint32_t b) override { rejected = anyPC({a, b}); }
    // Only the destination is checked: a source field of 15 is the valid encoding of BFC, the form
    // of BFI that clears the field.
    void armBitFieldClearInsert(uint32_t, uint32_t a, uint32_t, uint32_t) override { rejected = anyPC({a}); }
    void armBitFieldExtract(bool, uint32_t, uint32_t a, uint32_t, uint32_t b) override { rejected = anyPC({a, b}); }
    void armMoveWide(bool, uint32_t a, uint32_t) override { rejected = anyPC({a}); }
    void extendAndAdd(uint32_t op, uint32_t Rn, uint32_t a, uint32_t, uint32_t b) override
    {
        // Rn = 15 means that nothing is added, so it is a valid form and is not passed to anyPC().
        // Ops 2 and 3 are SXTB16 and UXTB16; they and the adding forms need the DSP extension. On
        // v7-M, op 4 (SXTB) with Rn = 15 passes, and with Rn = 3 it is refused.
        rejected = anyPC({a, b}) || ((op == 2 || op == 3 || Rn != 15) && lacksDsp());
    }
    void parallelAddSubtract(uint32_t, uint32_t, uint32_t a, uint32_t b, uint32_t c) override
    {
        rejected = anyPC({a, b, c}) || lacksDsp();
    }
    void saturatingAddSubtract(uint32_t, uint32_t a, uint32_t b, uint32_t c) override
    {
        rejected = anyPC({a, b, c}) || lacksDsp();
    }
    void armDivide(bool, uint32_t a, uint32_t b, uint32_t c) override { rejected = anyPC({a, b, c}); }
    // Divide is part of the base instruction set on the M-profile cores that have it, not of the
    // DSP extension, so only r15 is refused.
    void thumb2Divide(bool, uint32_t a, uint32_t b, uint32_t c) override { rejected = anyPC({a, b, c}); }
    void unsignedSumAbsoluteDifferences(uint32_t a, uint32_t b, uint32_t c) override
    {
        rejected = anyPC({a, b, c}) || lacksDsp();
    }
    void unsignedSumAbsoluteDifferencesAccumulate(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d}) || lacksDsp();
    }
    void signedMultiplyAccumulateHalfwords(uint32_t a, uint32_t b, uint32_t c, bool, bool, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d}) || lacksDsp();
    }
    void signedMultiplyAccumulateWordHalfword(uint32_t a, uint32_t b, uint32_t c, bool, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d}) || lacksDsp();
    }
    void signedMultiplyWordHalfword(uint32_t a, uint32_t b, bool, uint32_t c) override
    {
        rejected = anyPC({a, b, c}) || lacksDsp();
    }
    void signedMultiplyHalfwords(uint32_t a, uint32_t b, bool, bool, uint32_t c) override
    {
        rejected = anyPC({a, b, c}) || lacksDsp();
    }
    void signedMultiplyAccumulateDual(uint32_t a, uint32_t b, uint32_t c, bool, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d}) || lacksDsp();
    }
    void signedDualMultiplyAdd(uint32_t a, uint32_t b, bool, uint32_t c) override
    {
        rejected = anyPC({a, b, c}) || lacksDsp();
    }
    void signedMultiplySubtractDual(uint32_t a, uint32_t b, uint32_t c, bool, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d}) || lacksDsp();
    }
    void signedDualMultiplySubtract(uint32_t a, uint32_t b, bool, uint32_t c) override
    {
        rejected = anyPC({a, b, c}) || lacksDsp();
    }
    void signedMostSignificantMultiply(uint32_t a, uint32_t b, bool, uint32_t c) override
    {
        rejected = anyPC({a, b, c}) || lacksDsp();
    }
    void signedMostSignificantMultiplyAccumulate(uint32_t a, uint32_t b, uint32_t c, bool, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d}) || lacksDsp();
    }
    void signedMostSignificantMultiplySubtract(uint32_t a, uint32_t b, uint32_t c, bool, uint32_t d) override
    {
        rejected = anyPC({a, b, c, d}) || lacksDsp();
    }
    void thumb2LoadStoreDual(bool P, bool, bool W, bool L, uint32_t Rn, uint32_t Rt, uint32_t Rt2, uint32_t) override
    {
        // T32 allows neither r13, r14 nor r15 to be trusted here, so the limit is 13 for both
        // registers. A load must name two different registers, and a written-back base must be
        // neither of them: "ldrd r2, r3, [r2], #8" is refused, but the same load from [r2, #8]
        // without writeback passes.
        rejected = Rt >= 13 || Rt2 >= 13 || (L && Rt == Rt2) || ((W || !P) && (Rn == Rt || Rn == Rt2 || Rn == 15));
    }
    // Tells whether one of the operands is 15. Callers may add a 15 of their own to force a
    // refusal, as the long multiplies do for equal result registers.
    static bool anyPC(std::initializer_list<uint32_t> registers)
    {
        for (uint32_t r : registers)
            if (r == 15)
                return true;
        return false;
    }
    void thumbLoadStoreMultiple(bool load, uint32_t Rn, uint32_t list) override
    {
        // A load with its base in the list is well defined, since the loaded value wins. A store
        // is refused if a lower register is listed before the base: with Rn = 3 the mask is 7, so
        // list 0x0A (r1, r3) is refused and list 0x18 (r3, r4) passes.
        rejected = !load && ((list >> Rn) & 1) && (list & ((1u << Rn) - 1));
    }
    // BXNS and BLXNS change the security state, which the seeded state does not describe.
    void thumbBranchExchange(bool, uint32_t, bool nonSecure) override { rejected = nonSecure; }
};

// Before v6 an unaligned word access uses the aligned word (a load rotates it); unicorn
// accesses the unaligned word (a listed deviation). This finds such accesses from the
// registers before the step.
class UnalignedWordLoadProbe : public ARMNullInstructionSetDecoder
{
public:
    // Keeps a reference to the live register file, so the decode must happen before the step:
    // afterwards the base or offset register may hold a new value.
    UnalignedWordLoadProbe(int architecture, ARMRegisters &registers)
        : ARMNullInstructionSetDecoder(architecture), registers(registers)
    {
    }
    // Stays false for an instruction that none of the handlers below covers.
    bool unaligned = false;

    // A post-indexed access (P clear) uses the base alone, so its offset counts as 0. Subtraction
    // wraps modulo 2^32, which leaves the low bits right: base 0x20000102 minus 2 gives
    // 0x20000100, aligned.
    void armLoadStoreImmediate(bool P, bool U, bool B, bool, bool, uint32_t Rn, uint32_t, uint32_t imm12) override
    {
        check(!B, Rn, P ? (U ? imm12 : 0 - imm12) : 0);
    }
    void armLoadStoreRegister(bool P, bool U, bool B, bool, bool, uint32_t Rn, uint32_t, uint32_t imm5,
                              uint32_t type, uint32_t Rm) override
    {
        // Only a plain LSL offset is worked out; any other shift counts as unaligned.
        const uint32_t offset = type == 0 ? registers.readRegister(int(Rm)) << imm5 : 1;
        // A shift other than LSL is passed as unknown, so a word access with one ends the stream
        // even if its address happens to be aligned. That costs some coverage but cannot let an
        // unaligned access through.
        check(!B, Rn, P ? (U ? offset : 0 - offset) : 0, type != 0);
    }
    void armLoadStoreExtra(bool P, bool U, bool I, bool, bool, uint32_t Rn, uint32_t, uint32_t high,
                           uint32_t, uint32_t low) override
    {
        // The immediate is split in two fields of four bits: high 0xA and low 0x5 give 0xA5.
        // Without I, the low field is the number of the offset register instead.
        const uint32_t offset = I ? (high << 4) | low : registers.readRegister(int(low));
        // The mask 1 flags odd addresses only, as halfwords need no more than that. The handler
        // does not look at the transfer size, so a signed byte load from an odd address also ends
        // the stream.
        check(true, Rn, P ? (U ? offset : 0 - offset) : 0, false, 1);
    }
    // The addresses of a multiple transfer differ from the base by multiples of four, so the base
    // alone decides.
    void armLoadStoreMultiple(bool, bool, bool, bool, bool, uint32_t Rn, uint32_t) override { check(true, Rn, 0); }
    void armSwap(bool B, uint32_t Rn, uint32_t, uint32_t) override { check(!B, Rn, 0); }

private:
    // Sets the verdict from the low bits of base plus offset. Base 0x20000103 with offset 1 gives
    // 0x20000104 and is aligned, although neither part is. Byte accesses come with word false and
    // are never flagged.
    void check(bool word, uint32_t Rn, uint32_t offset, bool unknown = false, uint32_t lowBits = 3)
    {
        // Only the low bits of the sum are tested, so adding a multiple of four to the
        // word-aligned A32 PC does not change the answer.
        const uint32_t base = Rn == 15 ? registers.registerValue(15) + 4 : registers.readRegister(int(Rn));
        unaligned = word && (unknown || ((base + offset) & lowBits));
    }
    ARMRegisters &registers;
};

// Makes the random code and the random starting state for one core. Both helpers draw from the
// caller's generator, so the order of the calls decides what each stream holds.
class UnicornOracle : public ::testing::TestWithParam<OracleCase>
{
protected:
    // Draws random encodings and keeps those the filter lets through until codeSize bytes are
    // full. Refused candidates add nothing, so the instructions that stay lie next to each other.
    // The loop relies on the filter accepting a fair share of the draws.
    std::vector<uint8_t> stream(std::mt19937 &random)
    {
        const OracleCase &c = GetParam();
        StreamFilter filter(c.architecture);
        std::vector<uint8_t> bytes;
        while (bytes.size() < UnicornPair::codeSize) {
            uint32_t units[2] = {uint32_t(random()), uint32_t(random())};
            int count = 1;
            filter.rejected = false;
            // A leftover pending halfword would make the decoder take the next candidate as the
            // second half of the one before.
            filter.halfwordPending = false;
            if (!c.thumb) {
                filter.decodeARM(units[0]);
            } else if (random() & 1) {
                // 0x1800 is the distance from 0xE800 to 0x10000, so the first halfword falls in
                // 0xE800 to 0xFFFF, the range that announces a 32-bit T32 instruction.
                units[0] = (0xE800 + (random() % 0x1800)) & 0xFFFF;
                // The second halfword may hold any 16 bits; the decoder has to see both halves
                // before the verdict in rejected counts.
                units[1] &= 0xFFFF;
                count = 2;
                filter.decodeThumb(units[0]);
                filter.decodeThumb(units[1]);
            } else {
                // Values from 0 to 0xE7FF are the 16-bit instructions. About half of the Thumb
                // candidates are drawn from each range, where a plain 16-bit draw would favour the
                // short ones.
                units[0] = random() % 0xE800;
                filter.decodeThumb(units[0]);
            }
            // A 32-bit LDM/STM list with bit 13 (SP) is UNPREDICTABLE; the decoder passes bits 12-0.
            if (count == 2 && (units[0] & 0xFE40) == 0xE800 && (units[1] & 0x2000))
                continue;
            // The 32-bit RBIT, REV and CLZ name their operand twice; differing copies are UNPREDICTABLE.
            if (count == 2 && ((units[0] & 0xFFE0) == 0xFA80 || (units[0] & 0xFFE0) == 0xFAA0)
                && (units[0] & 0xF) != (units[1] & 0xF))
                continue;
            if (filter.rejected)
                continue;
            // Bytes go out low first, and a 32-bit Thumb instruction goes out as two halfwords,
            // the first one first: 0xF8D1 0x2004 becomes D1 F8 04 20.
            for (int i = 0; i < count; ++i)
                for (int b = 0; b < (c.thumb ? 2 : 4); ++b)
                    bytes.push_back(uint8_t(units[i] >> (8 * b)));
        }
        // The last 32-bit Thumb instruction may overrun by two bytes and is then cut in half. The
        // step loop stops four bytes before the end of the code, so the half is not run.
        bytes.resize(UnicornPair::codeSize);
        return bytes;
    }

    // Fills the window, flags and registers from the generator. The draws depend on nothing but
    // the generator, so two pairs seeded from equal generators start in the same state, which the
    // comparison with translated blocks needs.
    void seed(std::mt19937 &random, UnicornPair &pair)
    {
        std::vector<uint8_t> window(UnicornPair::windowSize);
        for (uint8_t &b : window)
            b = uint8_t(random());
        pair.loadWindow(window);
        // The mask keeps N, Z, C, V and Q (bits 31 to 27) and the four GE bits (19 to 16); mode,
        // state and mask bits are left at zero.
        const uint32_t flags = random() & 0xF80F0000u;
        uint32_t registers[15];
        for (int i = 0; i < 15; ++i) {
            registers[i] = random();
            // r13 is a multiple of 8 from the middle of the window, at most 0xFFF * 8 = 0x7FF8
            // above it, so stack accesses are aligned and have room on both sides.
            if (i == 13)
                registers[i] = UnicornPair::windowBase + UnicornPair::windowSize / 2 + (random() % 0x1000) * 8;
            else if (random() % 2)
                registers[i] = UnicornPair::windowBase + 0x1000 + random() % (UnicornPair::windowSize - 0x2000);
        }
        pair.setState(registers, flags);
    }
};

// The simulator's registers, flags and data window.
std::vector<uint32_t> simulatorState(UnicornPair &pair)
{
    // Flattens the state into one vector so that two pairs can be compared with a single ==. It
    // reads the simulator's side only; unicorn's side is compared through difference().
    std::vector<uint32_t> values;
    for (int n = 0; n <= 16; ++n)
        values.push_back(pair.simulator->registerFile.registerValue(n));
    std::vector<uint8_t> window(UnicornPair::windowSize);
    pair.memory.readBytes(UnicornPair::windowBase, UnicornPair::windowSize, window.data());
    // Packs four bytes into each word, lowest first. The top byte is widened before its shift
    // because a value of 0x80 or more shifted by 24 does not fit a signed int.
    for (uint32_t i = 0; i < UnicornPair::windowSize; i += 4)
        values.push_back(uint32_t(window[i]) | window[i + 1] << 8 | window[i + 2] << 16 | uint32_t(window[i + 3]) << 24);
    return values;
}

// For each stream: load the code, seed both sides, then filter, step and compare until the stream
// ends or 64 steps are done. A stream ends early at whatever cannot be compared; that is no
// failure, so the count checked at the end guards against a test that compares next to nothing.
TEST_P(UnicornOracle, RandomStreamsAgreeAfterEveryInstruction)
{
    UnicornPair pair(GetParam());
    // On M-profile cores each stream also runs as one run of blocks translated on their first
    // pass, which must end where the steps that unicorn agreed with ended.
    const bool translated = GetParam().mClass() && BlockTranslator::available();
    // Null for A32 cores and on hosts without a translator, so each later use is guarded and those
    // runs compare single steps alone.
    std::unique_ptr<UnicornPair> blocks = translated ? std::make_unique<UnicornPair>(GetParam()) : nullptr;
    if (blocks)
        blocks->engine->translationThreshold = 0;
    // A fixed seed makes the run repeatable: the stream and step numbers in a failure message lead
    // back to the same instruction.
    std::mt19937 random(12345);
    int compared = 0;
    for (int streamNumber = 0; streamNumber < 1000; ++streamNumber) {
        const std::vector<uint8_t> code = stream(random);
        pair.loadCode(code);
        // Copied after the code is drawn and before seed() advances the generator, so that the
        // second pair gets the same window, flags and registers as the first.
        std::mt19937 again = random;
        seed(random, pair);
        if (blocks) {
            blocks->loadCode(code);
            seed(again, *blocks);
        }
        int streamCompared = 0;
        // Taken before the first step, so a stream that ends at once still has a state to compare:
        // the block run is then asked for 0 instructions and must leave the seeded state as it
        // was.
        std::vector<uint32_t> lastAgreed = simulatorState(pair);
        for (int n = 0; n < 64; ++n) {
            ARMRegisters &file = pair.simulator->registerFile;
            // Bit 0 may carry the Thumb state; it is cleared to get the address of the
            // instruction.
            const uint32_t pc = file.registerValue(15) & ~1u;
            // A branch may leave the code, and the last four bytes are excluded so that a whole
            // 32-bit instruction can be read at the PC.
            if (pc < UnicornPair::codeBase || pc >= UnicornPair::codeBase + UnicornPair::codeSize - 4)
                break;
            // Relies on the architecture constants being ordered by age. The probe decodes the
            // instruction now, while the registers still hold the values it will use.
            if (GetParam().architecture <= int(v5TE) && !file.isThumbState()) {
                UnalignedWordLoadProbe probe(GetParam().architecture, file);
                uint32_t word = 0;
                pair.memory.readWord(pc, word);
                probe.decodeARM(word);
                // The stream ends here instead of skipping the instruction, since both sides have
                // to run the same code from the same PC.
                if (probe.unaligned)
                    break;
            }
            // A branch may land inside a 32-bit instruction: what stands at the PC is filtered again.
            StreamFilter filter(GetParam().architecture);
            // One word covers either form. For Thumb the low half comes first in memory, so bytes
            // D1 F8 04 20 read as 0x2004F8D1: 0xF8D1 is decoded first, and 0x2004 only because the
            // decoder then waits for a second half.
            uint32_t bits = 0;
            pair.memory.readWord(pc, bits);
            if (GetParam().thumb) {
                filter.decodeThumb(bits & 0xFFFF);
                if (filter.halfwordPending)
                    filter.decodeThumb(bits >> 16);
            } else {
                filter.decodeARM(bits);
            }
            if (filter.rejected)
                break;
            // Kept for the failure message: once the step is done the register file shows the
            // results, not the inputs that led to the difference.
            uint32_t before[16];
            for (int i = 0; i < 16; ++i)
                before[i] = file.readRegister(i);
            if (!pair.step())
                break;
            // unicorn ran it: the simulator must not have found it undefined.
            ASSERT_FALSE(pair.tookUndefined()) << "stream " << streamNumber << " step " << n << " at 0x" << std::hex
                                               << pc << ": 0x" << [&] {
                                                      // The message operands are evaluated only when the
                                                      // assertion fails, so this read costs nothing in a
                                                      // passing run.
                                                      uint32_t word = 0;
                                                      pair.memory.readWord(pc, word);
                                                      return word;
                                                  }();
            // The step is neither compared nor counted, so lastAgreed still describes the state
            // before this instruction and the block run stops short of it.
            if (pair.leftStream())
                break;
            const std::string diff = pair.difference(pc);
            ASSERT_EQ(diff, "") << "stream " << streamNumber << " step " << n << " from" << [&] {
                std::ostringstream out;
                for (int i = 0; i < 16; ++i)
                    out << " r" << i << "=0x" << std::hex << before[i] << std::dec;
                return out.str();
            }();
            ++compared;
            ++streamCompared;
            // Copying the whole window after each step is slow, so it is done only when a block
            // run will use it.
            if (blocks)
                lastAgreed = simulatorState(pair);
        }
        // If ten steps agreed and the eleventh left the stream, the blocks run exactly 10
        // instructions and must end in the state after the tenth. The returned count is checked as
        // well, since a block that ran too far or stopped early would make the states
        // incomparable.
        if (blocks) {
            blocks->engine->running = true;
            EXPECT_EQ(blocks->engine->run(uint64_t(streamCompared)), uint64_t(streamCompared)) << "stream " << streamNumber;
            ASSERT_EQ(simulatorState(*blocks), lastAgreed) << "stream " << streamNumber << " in blocks";
        }
    }
    // Asks for more than one compared instruction per stream on average, so a filter that refuses
    // nearly everything does not pass unnoticed.
    EXPECT_GT(compared, 1000);
    if (blocks) {
        // Shows that translated code really ran; otherwise the block comparison could pass on
        // interpreted instructions alone.
        EXPECT_GT(blocks->engine->translatedInstructions, 0u);
    }
}

// Random IT blocks of the forms the translator runs inline (and one that calls out), with the
// flags set between them: unicorn steps an IT block whole, so both run the program whole and
// agree at its end. Ours runs translated from the first pass.
std::string ifThenProgram(std::mt19937 &random)
{
    // The two tables go by the same index, each entry of the second being the opposite of the
    // first. AL is left out because it has no opposite for an "e" slot.
    static const char *const conditions[] = {"eq", "ne", "cs", "cc", "mi", "pl", "vs", "vc",
                                             "hi", "ls", "ge", "lt", "gt", "le"};
    static const char *const inverse[] = {"ne", "eq", "cc", "cs", "pl", "mi", "vc", "vs",
                                          "ls", "hi", "lt", "ge", "le", "gt"};
    // {c}: the condition; r0 holds the window's address throughout.
    static const char *const forms[] = {
        "add{c} r{a}, r{b}, #{3}", "sub{c} r{a}, r{a}, #{8}", "mov{c} r{a}, #{8}", "cmp{c} r{a}, #{8}",
        "cmp{c} r{a}, r{b}", "lsl{c} r{a}, r{b}, #{3}", "and{c} r{a}, r{b}", "eor{c} r{a}, r{b}",
        "mul{c} r{a}, r{b}, r{a}", "adds{c}.w r{a}, r{b}, #{8}", "subs{c}.w r{a}, r{b}, r{a}",
        "ldr{c} r{a}, [r0, #{w}]", "str{c} r{a}, [r0, #{w}]", "ldrb{c} r{a}, [r0, r{i}]", "strh{c} r{a}, [r0, #{h}]",
        "adc{c} r{a}, r{b}", "mov{c} r8, r{a}", "cmp{c} r8, r{b}", "add{c}.w r{a}, r{b}, r{b}, lsl #{3}"};
    // Draws a number from 0 to n - 1; all random choices in the program text go through it.
    auto pick = [&](uint32_t n) { return uint32_t(random() % n); };
    // Picks a form and fills in its places one by one. With condition eq, "add{c} r{a}, r{b},
    // #{3}" may become "addeq r3, r5, #6". The loop ends because no replacement text contains a
    // brace.
    auto instruction = [&](const char *condition) {
        std::string text = forms[pick(sizeof forms / sizeof *forms)];
        for (size_t at; (at = text.find('{')) != std::string::npos;) {
            const char key = text[at + 1];
            std::string value;
            switch (key) {
            case 'c': value = condition; break;
            // Registers r1 to r7 only, so the window address in r0 and the index in r9 are not
            // overwritten.
            case 'a': value = std::to_string(1 + pick(7)); break;
            case 'b': value = std::to_string(1 + pick(7)); break;
            // r9 is the fixed index register. The test sets it to 0x40, which keeps the byte load
            // inside the window.
            case 'i': value = "9"; break;
            // Offsets from 0 to 124 in steps of 4, the reach of the 16-bit LDR and STR; the
            // halfword case below goes from 0 to 62 in steps of 2.
            case 'w': value = std::to_string(4 * pick(32)); break;
            case 'h': value = std::to_string(2 * pick(32)); break;
            case '3': value = std::to_string(pick(8)); break;
            default: value = std::to_string(pick(256)); break;
            }
            text.replace(at, text.find('}', at) - at + 1, value);
        }
        return text + "\n";
    };
    std::string source;
    for (int block = 0; block < 12; ++block) {
        // Fresh flags before each block vary which of its instructions run. Some forms also set
        // flags inside a block, so later conditions there can depend on earlier instructions.
        source += pick(2) ? "cmp r" + std::to_string(1 + pick(7)) + ", r" + std::to_string(1 + pick(7)) + "\n"
                          : "adds r" + std::to_string(1 + pick(7)) + ", #" + std::to_string(pick(256)) + "\n";
        // A block holds one to four instructions, the most an IT instruction can cover.
        const uint32_t c = pick(14), length = 1 + pick(4);
        std::string pattern;
        std::vector<const char *> each{conditions[c]};
        for (uint32_t k = 1; k < length; ++k) {
            const bool then = pick(2);
            // The first instruction always takes the base condition, so only the others add a
            // letter. With eq, length 3 and the draws then and else, the result is "itte eq"
            // followed by instructions on eq, eq and ne.
            pattern += then ? "t" : "e";
            each.push_back(then ? conditions[c] : inverse[c]);
        }
        source += "it" + pattern + " " + conditions[c] + "\n";
        for (const char *condition : each)
            source += instruction(condition);
    }
    // Ours runs on round the branch to itself at the end, where unicorn stops.
    return source + "1: b 1b\n";
}

// Each program runs once in unicorn and once in the simulator from the same state, and only the
// end states are compared. The fixed generator seed makes a failing program come back on the next
// run.
TEST(UnicornIfThen, RandomIfThenBlocksRunTranslatedAgreeWithUnicornRunWhole)
{
    if (!BlockTranslator::available())
        GTEST_SKIP() << "no translator for this host";
    const OracleCase core{"T32_v7M", v7M, Cortex_M3, UC_CPU_ARM_CORTEX_M3, true};
    UnicornPair pair(core);
    pair.engine->translationThreshold = 0;
    std::mt19937 random(86);
    for (int program = 0; program < 40; ++program) {
        const std::string source = ifThenProgram(random);
        const std::vector<uint8_t> code = SimulatorTestBench::assemble(source, "armv7-m", true);
        pair.loadCode(code);
        std::vector<uint8_t> window(UnicornPair::windowSize);
        for (uint8_t &byte : window)
            byte = uint8_t(random());
        pair.loadWindow(window);
        // r0 is the window address that the load and store forms use as their base. The registers
        // r1 to r7 get random values and serve as data only, so they need not be valid addresses.
        uint32_t registers[15] = {UnicornPair::windowBase};
        for (int i = 1; i < 15; ++i)
            registers[i] = i == 9 ? 0x40u : i == 13 ? UnicornPair::windowBase + 0x8000 : uint32_t(random());
        // Only N, Z, C and V are random here, the flags that the conditions test.
        pair.setState(registers, uint32_t(random()) & 0xF0000000u);
        // The address of the closing 16-bit branch to itself, the last two bytes of the code: 100
        // bytes of code give codeBase + 98.
        const uint32_t end = UnicornPair::codeBase + uint32_t(code.size()) - 2;
        // Bit 0 of the start address selects Thumb state. The two zeros mean no time limit and no
        // instruction limit, so unicorn runs until it reaches the final branch.
        ASSERT_EQ(uc_emu_start(pair.uc, UnicornPair::codeBase | 1, end, 0, 0), UC_ERR_OK);
        pair.engine->running = true;
        // The counter runs on across programs, so it is the growth during this run that shows the
        // program was translated.
        const uint64_t before = pair.engine->translatedInstructions;
        // Twelve blocks of at most six instructions (flag setter, IT and four more) make 72 at
        // most, so 200 is enough to reach the final branch. The surplus is spent there and changes
        // no register, flag or memory, so both sides end at the same PC.
        pair.engine->run(200);
        EXPECT_GT(pair.engine->translatedInstructions, before);
        ASSERT_EQ(pair.difference(end), "") << source;
    }
}

// Pairs each simulated core with a unicorn model. v8-M Baseline runs against unicorn's Cortex-M33,
// which has more instructions than Baseline, so the filter has to keep out what Baseline lacks.
// The names become part of the test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Architectures, UnicornOracle,
    ::testing::Values(OracleCase{"A32_v5TE", v5TE, ARM926EJ_S, UC_CPU_ARM_926, false},
                      OracleCase{"A32_v6", v6, ARM1136J_S, UC_CPU_ARM_1136, false},
                      OracleCase{"A32_v7A", v7A, Cortex_A8, UC_CPU_ARM_CORTEX_A8, false},
                      OracleCase{"T32_v6M", v6M, Cortex_M0, UC_CPU_ARM_CORTEX_M0, true},
                      OracleCase{"T32_v7M", v7M, Cortex_M3, UC_CPU_ARM_CORTEX_M3, true},
                      OracleCase{"T32_v7EM", v7EM, Cortex_M4, UC_CPU_ARM_CORTEX_M4, true},
                      OracleCase{"T32_v8MBaseline", v8M_Baseline, Cortex_M23, UC_CPU_ARM_CORTEX_M33, true},
                      OracleCase{"T32_v8MMainline", v8M_Mainline, Cortex_M33, UC_CPU_ARM_CORTEX_M33, true}),
    [](const ::testing::TestParamInfo<OracleCase> &info) { return std::string(info.param.name); });

} // namespace
