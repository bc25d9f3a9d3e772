// The system instructions of the instruction core: status-register moves, CPS, the exception
// return and state-saving instructions, halts and the Armv8-M and pointer-authentication forms
// that have no effect here.
#include "ARMArchitecture.h"
#include "ARMInstructionSetSimulator.h"

namespace {

// Carries out system instructions by rebuilding the whole status word and storing it once. The MSR
// forms meet in moveToStatus, which filters the written bits by mode and architecture, and the CPS
// forms meet in changeProcessorState. RFE and SRS take their addresses from one shared helper, and
// their Thumb entry points only translate operands. The current mode selects the banked r13, r14
// and SPSR, so the order of register accesses and status writes matters throughout. Forms that are
// not carried out end in notImplemented or undefinedInstruction.
constexpr uint32_t userMode = 0x10, systemMode = 0x1F;

// The byte mask of MSR's c, x, s and f field bits.
uint32_t fieldBytes(uint32_t mask)
{
    // Bit i of the mask selects byte i, so mask 9 (f and c) gives 0xFF0000FF.
    uint32_t bytes = 0;
    for (int i = 0; i < 4; ++i)
        if ((mask >> i) & 1)
            bytes |= 0xFFu << (8 * i);
    return bytes;
}

// RFE and SRS: the first address and the written-back base of the four addressing forms.
void returnStateAddresses(bool P, bool U, uint32_t base, uint32_t &first, uint32_t &writeback)
{
    // The two words lie at first and first + 4 in each form. With base 0x20000100,
    // decrement-before gives first and writeback 0x200000F8, while decrement-after gives first
    // 0x200000FC and the same writeback.
    writeback = U ? base + 8 : base - 8;
    first = U ? (P ? base + 4 : base) : (P ? base - 8 : base - 4);
}

} // namespace

void ARMInstructionSetSimulator::armMoveFromStatus(bool R, uint32_t /*selector*/, uint32_t Rd, bool banked)
{
    if (banked) {
        // Returning before setReg leaves Rd as it was.
        notImplemented("mrs (banked) not implemented");
        return;
    }
    // The execution-state bits (T, J and IT) read as zero.
    setReg(Rd, R ? readSPSR(processorMode()) : statusWord() & 0xF8FF03DFu);
}

void ARMInstructionSetSimulator::moveToStatus(bool R, uint32_t mask, uint32_t value)
{
    const int mode = processorMode();
    uint32_t bytes = fieldBytes(mask);
    if (R) {
        // User and System mode have no SPSR, so a write to it there is dropped without an
        // exception.
        if (mode != userMode && mode != systemMode)
            writeSPSR(mode, (readSPSR(mode) & ~bytes) | (value & bytes));
        return;
    }
    // User mode can change only the top five bits, never the mode or the interrupt masks. From
    // v6T2 on, the privileged mask leaves out bit 5 (T), among others: MSR CPSR_c with 0xFF in
    // Thumb state sets mode 0x1F and keeps T. Earlier architectures take the selected bytes whole.
    if (mode == userMode)
        bytes &= 0xF8000000u;
    else if (architecture >= int(v6T2))
        bytes &= 0xF8FF01DFu;
    setStatusWord((statusWord() & ~bytes) | (value & bytes));
}

void ARMInstructionSetSimulator::armMoveToStatusImmediate(bool R, uint32_t mask, uint32_t rotate, uint32_t imm8)
{
    const uint32_t n = rotate * 2;
    // A zero rotation is handled apart because shifting a 32-bit value by 32 is undefined in C++.
    // With rotate 4 and imm8 0xF0, n is 8 and the value is 0xF0000000.
    moveToStatus(R, mask, n ? (imm8 >> n) | (imm8 << (32 - n)) : imm8);
}

void ARMInstructionSetSimulator::armMoveToStatusRegister(bool R, uint32_t selector, uint32_t Rn, bool banked)
{
    if (banked) {
        notImplemented("msr (banked) not implemented");
        return;
    }
    moveToStatus(R, selector & 0xF, reg(Rn));
}

void ARMInstructionSetSimulator::thumb2MoveToStatus(bool R, uint32_t Rn, uint32_t mask, uint32_t SYSm)
{
    if (SYSm & 0x20) {
        notImplemented("msr (banked) not implemented");
        return;
    }
    moveToStatus(R, mask, reg(Rn));
}

void ARMInstructionSetSimulator::thumb2MoveFromStatus(bool R, uint32_t Rd, uint32_t hw1bits3to0, uint32_t SYSm)
{
    // Bit 5 of SYSm marks the banked form; the selector built here is ignored by the callee.
    armMoveFromStatus(R, (SYSm & 0x10) | hw1bits3to0, Rd, SYSm & 0x20);
}

void ARMInstructionSetSimulator::changeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode)
{
    if (processorMode() == userMode)
        return;
    uint32_t status = statusWord();
    const uint32_t bits = (A ? 0x100u : 0) | (I ? 0x80u : 0) | (F ? 0x40u : 0);
    // Values of imod other than 2 and 3 leave the interrupt masks alone, so a form that only
    // changes the mode passes through to the next test.
    if (imod == 2)
        status &= ~bits;
    else if (imod == 3)
        status |= bits;
    if (M)
        status = (status & ~0x1Fu) | (mode & 0x1F);
    setStatusWord(status);
}

void ARMInstructionSetSimulator::armChangeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode)
{
    changeProcessorState(imod, M, A, I, F, mode);
}

void ARMInstructionSetSimulator::thumbChangeProcessorState(bool disable, bool A, bool I, bool F)
{
    // M is false, so the mode argument 0 is never used.
    changeProcessorState(disable ? 3 : 2, false, A, I, F, 0);
}

void ARMInstructionSetSimulator::thumb2ChangeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode)
{
    changeProcessorState(imod, M, A, I, F, mode);
}

void ARMInstructionSetSimulator::returnFromException(bool P, bool U, bool W, uint32_t Rn)
{
    uint32_t first, writeback;
    returnStateAddresses(P, U, reg(Rn), first, writeback);
    // The writeback comes before the status write, which may change the mode: with Rn 13 a later
    // write would land in another mode's SP.
    if (W)
        setReg(Rn, writeback);
    const uint32_t pc = engineReadWord(first);
    const uint32_t status = engineReadWord(first + 4);
    writeRegister(15, pc);
    writeStatusRegister(status);
}

void ARMInstructionSetSimulator::storeReturnState(bool P, bool U, bool W, uint32_t mode)
{
    // The named mode's banked SP is reached by entering that mode for the access.
    const uint32_t status = statusWord();
    const int current = processorMode();
    // LR and SPSR are fetched before the mode switch below, since afterwards r14 would name the
    // target mode's register.
    const uint32_t lr = reg(14);
    const uint32_t spsr = current == userMode || current == systemMode ? 0 : readSPSR(current);
    // System mode shares its r13 with User mode, so either gives the same stack.
    const uint32_t target = mode == systemMode ? userMode : mode & 0x1F;
    setStatusWord((status & ~0x1Fu) | target);
    const uint32_t base = reg(13);
    uint32_t first, writeback;
    returnStateAddresses(P, U, base, first, writeback);
    // Must happen while the target mode is still entered, or the current mode's SP would be
    // changed instead.
    if (W)
        setReg(13, writeback);
    // The original mode is back before the stores. From IRQ mode, SRSDB sp!, #0x13 with a
    // Supervisor SP of 0x20000100 puts LR at 0x200000F8 and SPSR at 0x200000FC, and IRQ's own SP
    // keeps its value.
    setStatusWord(status);
    engineWriteWord(first, lr);
    if (current != userMode && current != systemMode)
        engineWriteWord(first + 4, spsr);
}

void ARMInstructionSetSimulator::armStoreReturnState(bool P, bool U, bool W, uint32_t mode)
{
    storeReturnState(P, U, W, mode);
}

void ARMInstructionSetSimulator::armReturnFromException(bool P, bool U, bool W, uint32_t Rn)
{
    returnFromException(P, U, W, Rn);
}

void ARMInstructionSetSimulator::thumb2ReturnFromException(bool increment, bool W, uint32_t Rn)
{
    // Thumb has only two of the four forms: increment-after (P 0, U 1) and decrement-before (P 1,
    // U 0).
    returnFromException(!increment, increment, W, Rn);
}

void ARMInstructionSetSimulator::thumb2StoreReturnState(bool increment, bool W, uint32_t, uint32_t mode)
{
    storeReturnState(!increment, increment, W, mode);
}

void ARMInstructionSetSimulator::exceptionReturn() { notImplemented("eret"); }

void ARMInstructionSetSimulator::haltOrHypervisorCall(uint32_t imm16, bool hypervisor)
{
    if (hypervisor)
        notImplemented("hvc");
    else
        breakpointInstruction(imm16);
}

// The attribution result is not computed: only an M engine with the instruction gives it a form.
void ARMInstructionSetSimulator::thumb2TestTarget(uint32_t, uint32_t, bool, bool) { undefinedInstruction(); }
// No register or flag changes, so an authentication cannot fail here.
void ARMInstructionSetSimulator::thumb2AuthenticateRegister(uint32_t, uint32_t, uint32_t, bool) {}
void ARMInstructionSetSimulator::thumb2PointerAuthenticationGeneric(uint32_t, uint32_t, uint32_t) {}
