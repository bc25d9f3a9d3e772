/*
 * Executes the branches, register shifts, system instructions and coprocessor transfers that the
 * decoder hands over. Register 15 reads ahead of the running instruction, by eight bytes in ARM
 * state and four in Thumb state, so immediate branches add their offset to that value. Where a
 * branch target may come from register 14, it is read before the link address is written there. A
 * change of state is made before the new program counter is written. The status word holds the IT
 * state, which thumbIfThen sets and itCondition advances.
 */
#include "ARMInstructionSetSimulator.h"

#include "ARMArchitecture.h"

ARMInstructionSetSimulator::ARMInstructionSetSimulator(int architecture)
    : ARMInstructionSetDecoder(architecture)
{
    // Bit number condition of passingConditions[flags] tells whether that condition passes, with
    // N, Z, C and V as bits 3 to 0 of flags. Flags 6 (Z and C set) pass conditions 0, 2, 5, 7, 9,
    // 10, 13 and 14, giving 0x66A5. Condition 15 passes on v5TE alone.
    for (uint32_t flags = 0; flags < 16; ++flags) {
        const bool n = flags >> 3, z = (flags >> 2) & 1, c = (flags >> 1) & 1, v = flags & 1;
        const bool passes[16] = {z, !z, c, !c, n, !n, v, !v, c && !z, !c || z, n == v, n != v,
                                 !z && n == v, z || n != v, true, architecture == v5TE};
        passingConditions[flags] = 0;
        for (int condition = 0; condition < 16; ++condition)
            passingConditions[flags] |= uint16_t(passes[condition]) << condition;
    }
}

ARMInstructionSetSimulator::~ARMInstructionSetSimulator() = default;

bool ARMInstructionSetSimulator::isMProfile() const
{
    return armArchitectureIsMProfile(ARMArchitecture(architecture));
}

bool ARMInstructionSetSimulator::hasInterworkingLoads() const { return architecture != v4T; }

bool ARMInstructionSetSimulator::hasDSP() const
{
    return architecture != v4T && architecture != v6M && architecture != v7M
           && architecture != v8M_Baseline;
}

// A false answer means undefinedInstruction has already been called, so the caller has nothing
// left to do but return.
bool ARMInstructionSetSimulator::dspInstructionAllowed()
{
    if (hasDSP())
        return true;
    undefinedInstruction();
    return false;
}

bool ARMInstructionSetSimulator::conditionPassed(int condition) { return conditionHolds(condition); }

// Gives the current instruction's condition and moves the IT state on, so a second call for the
// same instruction would skip a step. A state of 0x0C gives condition 0 and becomes 0x18; the next
// call gives condition 1, finds the low four bits equal to 8 and clears the state. After that the
// answer is 14, always.
int ARMInstructionSetSimulator::itCondition()
{
    uint32_t status = statusWord();
    // The state is split in the status word: its upper six bits sit in bits 15 to 10, its lower
    // two in bits 26 and 25. The mask 0x0600FC00 covers both parts.
    uint32_t it = ((status >> 8) & 0xFC) | ((status >> 25) & 3);
    if (!it) {
        insideITBlock = 0;
        return 14;
    }
    insideITBlock = 1;
    const int condition = int(it >> 4);
    it = (it & 0xF) == 8 ? 0 : (it & 0xE0) | ((it << 1) & 0x1F);
    status = (status & ~0x0600FC00u) | ((it & 0xFC) << 8) | ((it & 3) << 25);
    setStatusWord(status);
    return condition;
}

void ARMInstructionSetSimulator::thumbIfThen(uint32_t firstCondition, uint32_t mask)
{
    // Baseline cores have no IT instruction, and their decoder never consults the IT state.
    if (architecture == v6M || architecture == v8M_Baseline) {
        undefinedInstruction();
        return;
    }
    const uint32_t it = (firstCondition << 4) | mask;
    const uint32_t status = statusWord() & ~0x0600FC00u;
    setStatusWord(status | ((it & 0xFC) << 8) | ((it & 3) << 25));
}

// ---------------------------------------------------------------------------------------
// Flags and shifts

void ARMInstructionSetSimulator::setQOnOverflow(uint32_t a, uint32_t b, uint32_t result)
{
    // An addition overflows when both operands share a sign that the result lacks: 0x7FFFFFFF + 1
    // gives 0x80000000, and the top bit of the expression is 1. Q is sticky: this method sets it
    // and never clears it.
    if ((~(a ^ b) & (a ^ result)) >> 31)
        setFlagQ(true);
}

ARMInstructionSetSimulator::Shifted ARMInstructionSetSimulator::shiftRegister(uint32_t value, uint32_t type,
                                                                              uint32_t n)
{
    // Only the low byte of the amount counts, so 0x100 is a shift by 0 and leaves both value and
    // carry alone.
    n &= 0xFF;
    if (n == 0)
        return {value, carryFlag()};
    switch (type) {
    case LSL:
        // Shifting a 32-bit value by 32 or more is undefined in C++, so those amounts are answered
        // separately. At exactly 32 the carry is the last bit pushed out; beyond that it is 0.
        if (n < 32)
            return {value << n, bool((value >> (32 - n)) & 1)};
        return {0, n == 32 && (value & 1)};
    case LSR:
        if (n < 32)
            return {value >> n, bool((value >> (n - 1)) & 1)};
        return {0, n == 32 && (value >> 31)};
    case ASR:
        if (n < 32)
            return {uint32_t(int32_t(value) >> n), bool((value >> (n - 1)) & 1)};
        return {uint32_t(int32_t(value) >> 31), bool(value >> 31)};
    default: {
        // A rotation by a non-zero multiple of 32 returns the value unchanged but still sets the
        // carry from bit 31; it is handled apart because 32 - r would be a shift by 32.
        const uint32_t r = n & 31;
        if (r == 0)
            return {value, bool(value >> 31)};
        return {(value >> r) | (value << (32 - r)), bool((value >> (r - 1)) & 1)};
    }
    }
}

// ---------------------------------------------------------------------------------------
// Program counter writes

void ARMInstructionSetSimulator::branchExchange(uint32_t target)
{
    // Bit 0 of the target selects the state and is not part of the address: 0x8001 continues at
    // 0x8000 in Thumb state.
    setThumbState(target & 1);
    writeRegister(15, target & ~1u);
}

void ARMInstructionSetSimulator::loadPC(uint32_t value, bool multiple)
{
    if (!hasInterworkingLoads()) {
        const bool thumb = isThumbState();
        // Without interworking the state stays, and low bits are dropped: a multiple load in Thumb
        // state may resume at any halfword, the other cases at a word.
        writeRegister(15, value & (multiple && thumb ? ~1u : ~3u));
        return;
    }
    if (value & 1) {
        setThumbState(true);
        writeRegister(15, value & ~1u);
    } else {
        setThumbState(false);
        writeRegister(15, multiple ? value & ~3u : value);
    }
}

void ARMInstructionSetSimulator::writeRegisterOrLoadPC(uint32_t Rt, uint32_t value, bool multiple)
{
    if (Rt == 15)
        loadPC(value, multiple);
    else
        setReg(Rt, value);
}

uint32_t ARMInstructionSetSimulator::storeValue(uint32_t Rt)
{
    if (Rt != 15)
        return reg(Rt);
    // In ARM state a stored program counter is twelve bytes past the instruction: eight from the
    // read and four added here.
    return readRegister(15) + (isThumbState() ? 0 : 4);
}

// ---------------------------------------------------------------------------------------
// Branches

void ARMInstructionSetSimulator::armBranch(bool link, uint32_t imm24)
{
    const uint32_t pc = readRegister(15);
    if (link)
        writeRegister(14, pc - 4);
    // Shifting left by 8 brings the offset's sign to bit 31, and the arithmetic shift by 6 leaves
    // it times 4. 0xFFFFFE becomes -8, which cancels the read-ahead and branches to the
    // instruction itself.
    branchTo(pc + (uint32_t(int32_t(imm24 << 8) >> 6)));
}

void ARMInstructionSetSimulator::armBranchLinkExchangeImmediate(bool H, uint32_t imm24)
{
    const uint32_t target = readRegister(15) + (uint32_t(int32_t(imm24 << 8) >> 6)) + (H ? 2 : 0);
    writeRegister(14, nextInstructionAddress());
    setThumbState(true);
    branchTo(target);
}

void ARMInstructionSetSimulator::armBranchExchange(uint32_t kind, uint32_t Rm)
{
    // Rm is read before the link address is written, as it may be register 14 itself.
    const uint32_t target = reg(Rm);
    if (kind == 3)
        writeRegister(14, nextInstructionAddress());
    branchExchange(target);
}

void ARMInstructionSetSimulator::thumbBranchExchange(bool link, uint32_t Rm, bool nonSecure)
{
    if (nonSecure && isMProfile()) {
        secureBranch(link, Rm);
        return;
    }
    const uint32_t target = reg(Rm);
    // Bit 0 marks the return address as Thumb code, so that a later branchExchange comes back in
    // Thumb state.
    if (link)
        writeRegister(14, nextInstructionAddress() | 1);
    branchExchange(target);
}

void ARMInstructionSetSimulator::secureBranch(bool, uint32_t) { undefinedInstruction(); }

void ARMInstructionSetSimulator::thumbCompareBranchZero(bool nonZero, uint32_t offset, uint32_t Rn)
{
    if ((reg(Rn) != 0) == nonZero)
        branchTo(readRegister(15) + offset);
}

void ARMInstructionSetSimulator::thumbConditionalBranch(uint32_t cond, uint32_t imm8)
{
    // imm8 is a signed count of halfwords: 0xFE is -2, or -4 bytes, which branches to the
    // instruction itself.
    if (conditionPassed(int(cond)))
        branchTo(readRegister(15) + uint32_t(int32_t(int8_t(imm8)) * 2));
}

void ARMInstructionSetSimulator::thumbBranch(uint32_t imm11)
{
    branchTo(readRegister(15) + (uint32_t(int32_t(imm11 << 21) >> 20)));
}

void ARMInstructionSetSimulator::thumbBranchLinkPrefix(uint32_t imm11)
{
    // Register 14 carries the upper part of the offset, sign-extended and times 4096, to the
    // suffix that follows; the suffix adds its own eleven bits times 2. A register 14 changed in
    // between would send the call elsewhere.
    writeRegister(14, readRegister(15) + (uint32_t(int32_t(imm11 << 21) >> 9)));
}

void ARMInstructionSetSimulator::thumbBranchLinkSuffix(uint32_t imm11)
{
    const uint32_t target = readRegister(14) + imm11 * 2;
    writeRegister(14, nextInstructionAddress() | 1);
    branchTo(target);
}

void ARMInstructionSetSimulator::thumbBranchLinkExchangeSuffix(uint32_t imm11)
{
    const uint32_t target = (readRegister(14) + imm11 * 2) & ~3u;
    writeRegister(14, nextInstructionAddress() | 1);
    setThumbState(false);
    branchTo(target);
}

void ARMInstructionSetSimulator::thumb2Branch(int32_t offset) { branchTo(readRegister(15) + uint32_t(offset)); }

void ARMInstructionSetSimulator::thumb2BranchLink(int32_t offset)
{
    const uint32_t target = readRegister(15) + uint32_t(offset);
    writeRegister(14, nextInstructionAddress() | 1);
    branchTo(target);
}

void ARMInstructionSetSimulator::thumb2BranchLinkExchange(int32_t offset)
{
    // alignedPC keeps the target on a word boundary, as ARM state needs; the plain program counter
    // may be at a halfword.
    const uint32_t target = alignedPC() + uint32_t(offset);
    writeRegister(14, nextInstructionAddress() | 1);
    setThumbState(false);
    branchTo(target);
}

void ARMInstructionSetSimulator::thumb2ConditionalBranch(uint32_t cond, int32_t offset)
{
    if (conditionPassed(int(cond)))
        branchTo(readRegister(15) + uint32_t(offset));
}

void ARMInstructionSetSimulator::thumb2BranchExchangeJazelle(uint32_t Rm) { branchExchange(reg(Rm)); }

void ARMInstructionSetSimulator::thumb2BranchFuture(uint32_t) {}

void ARMInstructionSetSimulator::thumb2SecureGateway()
{
    // SG belongs to the Armv8-M Security Extension: the A/R profile has no such instruction.
    if (!isMProfile()) {
        undefinedInstruction();
        return;
    }
    secureGateway();
}

// ---------------------------------------------------------------------------------------
// Exception-generating, hint and barrier forms

void ARMInstructionSetSimulator::breakpointInstruction(uint32_t)
{
    // The PC stays on the instruction: running again stops at it again.
    branchTo(currentInstructionAddress());
    stopExecution();
}
void ARMInstructionSetSimulator::armBreakpoint(uint32_t imm12, uint32_t imm4) { breakpointInstruction((imm12 << 4) | imm4); }
void ARMInstructionSetSimulator::thumbBreakpoint(uint32_t imm8) { breakpointInstruction(imm8); }
void ARMInstructionSetSimulator::armSupervisorCall(uint32_t) { supervisorCall(); }
void ARMInstructionSetSimulator::thumbSupervisorCall(uint32_t) { supervisorCall(); }
void ARMInstructionSetSimulator::armSecureMonitorCall(uint32_t) { secureMonitorCall(); }
void ARMInstructionSetSimulator::thumb2SecureMonitorCall(uint32_t) { secureMonitorCall(); }
void ARMInstructionSetSimulator::armUndefined() { undefinedInstruction(); }
void ARMInstructionSetSimulator::thumbUndefined() { undefinedInstruction(); }
void ARMInstructionSetSimulator::thumb2Undefined() { undefinedInstruction(); }
void ARMInstructionSetSimulator::armSetEndianness(bool E) { setFlagE(E); }
void ARMInstructionSetSimulator::thumbSetEndianness(bool E) { setFlagE(E); }
void ARMInstructionSetSimulator::thumb2ExceptionReturn(uint32_t Rn, uint32_t imm8)
{
    if (isMProfile()) {
        undefinedInstruction();
        return;
    }
    // The return is a flag-setting subtraction, Rn minus imm8, into register 15; the current carry
    // goes along because the immediate is not shifted.
    dataProcessing(2, true, Rn, 15, {imm8, carryFlag()});
}

void ARMInstructionSetSimulator::nop() {}
void ARMInstructionSetSimulator::thumbNop() {}
void ARMInstructionSetSimulator::thumbSendEvent() {}
void ARMInstructionSetSimulator::thumbWaitForEvent() {}
// Waiting finishes at once, so execution goes on with the next instruction and no interrupt is
// needed.
void ARMInstructionSetSimulator::thumbWaitForInterrupt() {}
void ARMInstructionSetSimulator::thumbYield() {}
void ARMInstructionSetSimulator::sendEvent() {}
void ARMInstructionSetSimulator::waitForEvent() {}
void ARMInstructionSetSimulator::waitForInterrupt() {}
void ARMInstructionSetSimulator::yield() {}
void ARMInstructionSetSimulator::sendEventLocal() {}
void ARMInstructionSetSimulator::errorSynchronizationBarrier() {}
void ARMInstructionSetSimulator::speculativeDataBarrier() {}
void ARMInstructionSetSimulator::authenticate() {}
void ARMInstructionSetSimulator::branchTargetIdentification() {}
void ARMInstructionSetSimulator::pointerAuthentication() {}
void ARMInstructionSetSimulator::pointerAuthenticationBranchTarget() {}
void ARMInstructionSetSimulator::debugHint(uint32_t) {}
void ARMInstructionSetSimulator::clearExclusive() { exclusiveOpen = false; }
void ARMInstructionSetSimulator::dataSynchronizationBarrier(uint32_t) {}
void ARMInstructionSetSimulator::dataMemoryBarrier(uint32_t) {}
void ARMInstructionSetSimulator::instructionSynchronizationBarrier(uint32_t) { instructionBarrier(); }
void ARMInstructionSetSimulator::armPreload(bool, bool, bool, bool, uint32_t, uint32_t) {}
void ARMInstructionSetSimulator::thumb2PreloadLiteral(bool, bool, uint32_t) {}
void ARMInstructionSetSimulator::thumb2PreloadImmediate12(bool, uint32_t, uint32_t, uint32_t) {}
void ARMInstructionSetSimulator::thumb2PreloadNegativeImmediate8(bool, uint32_t, uint32_t, uint32_t) {}
void ARMInstructionSetSimulator::thumb2PreloadRegister(bool, uint32_t, uint32_t, uint32_t, uint32_t) {}

// ---------------------------------------------------------------------------------------
// Coprocessor forms go to the coprocessor interface.

void ARMInstructionSetSimulator::coprocessorLoadStore(uint32_t, bool P, bool U, bool D, bool W, bool L, uint32_t Rn,
                                                      uint32_t CRd, uint32_t coprocessor, uint32_t imm8)
{
    const uint32_t original = Rn == 15 ? alignedPC() : reg(Rn);
    // Before v6 a coprocessor transfer works from its base's word, and the writeback follows from
    // it; later cores fault on an unaligned address, as they do for every word of these forms.
    const uint32_t base = architecture == v4T || architecture == v5TE ? original & ~3u : original;
    const uint32_t offsetAddress = U ? base + imm8 * 4 : base - imm8 * 4;
    uint32_t address = P ? offsetAddress : base;
    // A refusal (the Undefined Instruction exception, or NOCP on the M profile) abandons the
    // instruction before any register changes, so that its handler can emulate it, or enable
    // the coprocessor and run it again.
    if (!loadStore(P, U, D, W, L, CRd, coprocessor, imm8))
        return;
    if (W)
        setReg(Rn, offsetAddress);
    try {
        bool more;
        do {
            uint32_t word = 0;
            // A load has its word before the coprocessor takes it, while a store must get the word
            // from the coprocessor before memory can be written. transferWord also tells whether
            // another word follows, so at least one is moved.
            if (L) {
                word = engineReadWord(address);
                more = transferWord(word);
            } else {
                more = transferWord(word);
                engineWriteWord(address, word);
            }
            address += 4;
        } while (more);
    } catch (...) {
        // A transfer that faults (an access error or an alignment fault) leaves the base as it
        // was, so the instruction can run again.
        if (W)
            setReg(Rn, original);
        throw;
    }
}

void ARMInstructionSetSimulator::coprocessorMoveTwoRegisters(uint32_t, bool L, uint32_t Rt2, uint32_t Rt,
                                                             uint32_t coprocessor, uint32_t opc1, uint32_t CRm)
{
    if (L) {
        uint32_t first = 0, second = 0;
        readRegisterPair(first, second, coprocessor, opc1, CRm);
        setReg(Rt, first);
        setReg(Rt2, second);
    } else {
        writeRegisterPair(reg(Rt), reg(Rt2), coprocessor, opc1, CRm);
    }
}

void ARMInstructionSetSimulator::coprocessorDataProcessing(uint32_t, uint32_t opc1, uint32_t CRn, uint32_t CRd,
                                                           uint32_t coprocessor, uint32_t opc2, uint32_t CRm)
{
    dataOperation(opc1, CRn, CRd, coprocessor, opc2, CRm);
}

void ARMInstructionSetSimulator::coprocessorMoveRegister(uint32_t, uint32_t opc1, bool L, uint32_t CRn, uint32_t Rt,
                                                         uint32_t coprocessor, uint32_t opc2, uint32_t CRm)
{
    if (!L) {
        writeRegister(opc1, CRn, reg(Rt), coprocessor, opc2, CRm);
        return;
    }
    uint32_t value = 0;
    readRegister(opc1, CRn, value, coprocessor, opc2, CRm);
    // Register 15 as destination means the flags: the top four bits replace N, Z, C and V, and the
    // program counter is untouched. 0x60000000 sets Z and C and clears N and V.
    if (Rt == 15)
        setStatusWord((statusWord() & 0x0FFFFFFFu) | (value & 0xF0000000u));
    else
        setReg(Rt, value);
}
