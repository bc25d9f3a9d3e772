// The M engine's floating-point side: the CPACR check with lazy state preservation, the frame's
// floating-point part, and coprocessors 10 and 11 through the coprocessor interface (every other
// coprocessor is absent: NOCP).
#include "CM3Simulator.h"

namespace {

constexpr uint32_t LSPACT = 1, THREAD = 8, HFRDY = 16, LSPEN = 1u << 30, ASPEN = 1u << 31;

bool floatingPointCoprocessor(uint32_t coprocessor) { return coprocessor == 10 || coprocessor == 11; }

} // namespace

// Runs after the coprocessor number test and before the register move in the entry points below,
// so an access first settles any state still owed to an earlier frame. It can change FPCCR, the
// control byte and fpscr, so it is not a mere query.
bool CM3Simulator::checkFloatingPointAccess()
{
    if (!fpuPresent || !((systemWord(CPACR) >> 20) & 0xF))
        usageFault(NOCP);
    const uint32_t fpccr = systemWord(FPCCR);
    if (fpccr & LSPACT) {
        // The registers still hold the interrupted code's values here, so they go to the address
        // recorded in FPCAR before the current instruction can change them. The store must also
        // precede the FPDSCR load below, or that new fpscr would be saved in place of the
        // interrupted one.
        storeCallerSavedFloatingPoint(systemWord(FPCAR));
        setSystemWord(FPCCR, fpccr & ~LSPACT);
    }
    const uint8_t control = specialByte(controlByteShift);
    if ((fpccr & ASPEN) && !(control & controlFPCA)) {
        fpscr = systemWord(FPDSCR) & fpscrWritable;
        setSpecialByte(controlByteShift, control | controlFPCA);
    }
    return true;
}

void CM3Simulator::stackFloatingPoint(uint32_t frame, bool fromThread)
{
    // Lazy stacking records just the address and leaves the registers alone; the store happens at
    // the next floating-point access, if one comes. The area begins 32 bytes, eight words, into
    // the frame.
    const uint32_t fpccr = systemWord(FPCCR);
    if (fpccr & LSPEN) {
        setSystemWord(FPCAR, frame + 32);
        const bool ready = executionPriority() >= 0;
        setSystemWord(FPCCR, (fpccr & ~(THREAD | HFRDY)) | LSPACT | (fromThread ? THREAD : 0) | (ready ? HFRDY : 0));
        return;
    }
    storeCallerSavedFloatingPoint(frame + 32);
}

void CM3Simulator::storeCallerSavedFloatingPoint(uint32_t area)
{
    for (uint32_t n = 0; n < 16; ++n)
        engineWriteWord(area + 4 * n, fpRegisters[n]);
    engineWriteWord(area + 64, fpscr);
    // The first sixteen registers and the status word lose their values once stored, while the
    // upper sixteen keep theirs.
    for (uint32_t n = 0; n < 16; ++n)
        fpRegisters[n] = marker;
    fpscr = marker & fpscrWritable;
}

void CM3Simulator::unstackFloatingPoint(uint32_t frame)
{
    const uint32_t fpccr = systemWord(FPCCR);
    if (fpccr & LSPACT) {
        // The handler never touched the unit: the registers still hold the interrupted state.
        setSystemWord(FPCCR, fpccr & ~LSPACT);
        return;
    }
    // Registers change once all seventeen reads have completed: sixteen registers, then the status
    // word at frame + 96.
    uint32_t values[17];
    for (uint32_t n = 0; n < 17; ++n)
        values[n] = engineReadWord(frame + 32 + 4 * n);
    for (uint32_t n = 0; n < 16; ++n)
        fpRegisters[n] = values[n];
    fpscr = values[16] & fpscrWritable;
}

void CM3Simulator::writeRegister(uint32_t opc1, uint32_t CRn, uint32_t value, uint32_t coprocessor, uint32_t opc2,
                                 uint32_t)
{
    // Short-circuiting sets the order: a foreign coprocessor faults without triggering a lazy
    // store, and the move runs after the access check.
    if (!floatingPointCoprocessor(coprocessor) || !checkFloatingPointAccess()
        || !moveToFloatingPoint(coprocessor, opc1, CRn, opc2, value))
        usageFault(NOCP);
}

void CM3Simulator::readRegister(uint32_t opc1, uint32_t CRn, uint32_t &value, uint32_t coprocessor, uint32_t opc2,
                                uint32_t)
{
    value = 0;
    if (!floatingPointCoprocessor(coprocessor) || !checkFloatingPointAccess()
        || !moveFromFloatingPoint(coprocessor, opc1, CRn, opc2, value))
        usageFault(NOCP);
}

void CM3Simulator::writeRegisterPair(uint32_t first, uint32_t second, uint32_t coprocessor, uint32_t opc1, uint32_t CRm)
{
    if (!floatingPointCoprocessor(coprocessor) || !checkFloatingPointAccess()
        || !moveToFloatingPointPair(coprocessor, opc1, CRm, first, second))
        usageFault(NOCP);
}

void CM3Simulator::readRegisterPair(uint32_t &first, uint32_t &second, uint32_t coprocessor, uint32_t opc1, uint32_t CRm)
{
    first = second = 0;
    if (!floatingPointCoprocessor(coprocessor) || !checkFloatingPointAccess()
        || !moveFromFloatingPointPair(coprocessor, opc1, CRm, first, second))
        usageFault(NOCP);
}

// This decodes and arms the transfer; the words themselves move through transferWord, whose false
// result marks the last one.
bool CM3Simulator::loadStore(bool P, bool U, bool D, bool W, bool L, uint32_t CRd, uint32_t coprocessor, uint32_t imm8)
{
    if (!floatingPointCoprocessor(coprocessor) || !checkFloatingPointAccess()
        || !startFloatingPointTransfer(P, U, D, W, L, CRd, coprocessor, imm8))
        usageFault(NOCP);
    return true;
}

bool CM3Simulator::transferWord(uint32_t &word) { return transferFloatingPointWord(word); }
