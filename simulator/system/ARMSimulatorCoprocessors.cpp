// The A/R engine's coprocessors: the CP15 system-control words, the CP14 debug communications
// channel and the floating-point unit on 10 and 11; every other coprocessor is undefined.
#include "ARMArchitecture.h"
#include "ARMSimulator.h"
#include "ExceptionRaised.h"

// Routes coprocessor accesses by number: 10 and 11 go to the floating-point unit when one is
// present, 15 to the array of cp15 words and 14 to the debug channel. The channel is a pair of
// one-word mailboxes, each with a full flag, that pass data between host and target. A handler
// that returns false makes its caller raise the undefined-instruction exception. Multi-word loads
// and stores are started by loadStore and then moved through transferWord.
bool ARMSimulator::channelAccess(bool write, uint32_t CRn, uint32_t CRm, uint32_t &value)
{
    // Both flags are set before the registers are decoded, so even an access refused below marks
    // the channel as used and ends the block.
    debugChannel = true;
    leaveBlock = true;
    const bool v6Channel = architecture == v6 || architecture == v6T2 || architecture == v7R
                           || architecture == v7A || architecture == v8A || architecture == v8R;
    if (!v6Channel && architecture != v4T && architecture != v5TE) {
        // No channel on this architecture: reads give 0 and writes do nothing.
        if (!write)
            value = 0;
        return true;
    }
    // The status register (DBGDSCR, or the older control register) and the data register.
    const uint32_t statusCRn = 0, statusCRm = v6Channel ? 1 : 0;
    // The data register is c0, c5 from v6 on and c1, c0 before it, so an MCR to c0, c5 is refused
    // on v5TE.
    const uint32_t dataCRn = v6Channel ? 0 : 1, dataCRm = v6Channel ? 5 : 0;
    if (!write && CRn == statusCRn && CRm == statusCRm) {
        // With only a target word waiting, the newer layout reads 0x20000000 and the older one
        // 0x10000002.
        value = v6Channel ? (hostToTargetFull ? 1u << 30 : 0) | (targetToHostFull ? 1u << 29 : 0)
                          : 0x10000000u | (hostToTargetFull ? 1u : 0) | (targetToHostFull ? 2u : 0);
        return true;
    }
    // A write to the status register also ends here, because only its read is handled above.
    if (CRn != dataCRn || CRm != dataCRm)
        return false;
    // A write replaces a word the host has not yet taken, so target code has to poll the status
    // first. A read clears the full flag but keeps the word, and reading again returns the same
    // value.
    if (write)
        targetToHostWord = value, targetToHostFull = true;
    else
        value = hostToTargetWord, hostToTargetFull = false;
    return true;
}

namespace {

bool floatingPointCoprocessor(uint32_t coprocessor) { return coprocessor == 10 || coprocessor == 11; }
// The 8- and 16-bit lane moves of coprocessor 11 need the vector register file.
bool laneMove(uint32_t coprocessor, uint32_t opc1, uint32_t opc2)
{
    // The 32-bit moves have opc1 0 or 1 and the low bits of opc2 clear, so they are not counted as
    // lane moves.
    return coprocessor == 11 && ((opc1 & 6) || (opc2 & 3));
}

} // namespace

void ARMSimulator::registerTransferNotImplemented()
{
    notImplemented("AdvancedSIMD Register Transfer");
    // Abandons the instruction so that no core register receives a value.
    throw ExceptionRaised{};
}

void ARMSimulator::dataOperation(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { undefinedInstruction(); }

bool ARMSimulator::checkFloatingPointAccess()
{
    // Bits 20 to 23 of this word (c1, c0, 2) hold the access fields of coprocessors 10 and 11. A
    // non-zero value in them is enough; with all four clear the instruction is undefined even
    // though a unit is present.
    if (fpuPresent && (cp15[cp15Index(1, 0, 0, 2)] >> 20) & 0xF)
        return true;
    undefinedInstruction();
    return false;
}

void ARMSimulator::writeRegister(uint32_t opc1, uint32_t CRn, uint32_t value, uint32_t coprocessor, uint32_t opc2,
                                 uint32_t CRm)
{
    if (floatingPointCoprocessor(coprocessor) && fpuPresent) {
        if (laneMove(coprocessor, opc1, opc2))
            registerTransferNotImplemented();
        else if (!moveToFloatingPoint(coprocessor, opc1, CRn, opc2, value))
            undefinedInstruction();
    } else if (coprocessor == 15) {
        // Masking keeps each field within its encoded width before it forms the index. The value
        // is stored unfiltered, so a later read returns exactly what was written.
        cp15[cp15Index(CRn & 15, opc1 & 7, CRm & 15, opc2 & 7)] = value;
        // The system-control words decide what later instructions do: the block ends here.
        leaveBlock = true;
    } else if (coprocessor != 14 || !channelAccess(true, CRn, CRm, value))
        undefinedInstruction();
}

void ARMSimulator::readRegister(uint32_t opc1, uint32_t CRn, uint32_t &value, uint32_t coprocessor, uint32_t opc2,
                                uint32_t CRm)
{
    // A refused read still leaves a defined 0 in value.
    value = 0;
    if (floatingPointCoprocessor(coprocessor) && fpuPresent) {
        if (laneMove(coprocessor, opc1, opc2))
            registerTransferNotImplemented();
        else if (!moveFromFloatingPoint(coprocessor, opc1, CRn, opc2, value))
            undefinedInstruction();
    } else if (coprocessor == 15)
        value = cp15[cp15Index(CRn & 15, opc1 & 7, CRm & 15, opc2 & 7)];
    else if (coprocessor != 14 || !channelAccess(false, CRn, CRm, value))
        undefinedInstruction();
}

void ARMSimulator::writeRegisterPair(uint32_t first, uint32_t second, uint32_t coprocessor, uint32_t opc1, uint32_t CRm)
{
    // Pair moves to any other coprocessor, 14 and 15 included, stop as not implemented and throw,
    // unlike single moves, which raise the undefined-instruction exception.
    if (!floatingPointCoprocessor(coprocessor) || !fpuPresent)
        registerTransferNotImplemented();
    else if (!moveToFloatingPointPair(coprocessor, opc1, CRm, first, second))
        undefinedInstruction();
}

void ARMSimulator::readRegisterPair(uint32_t &first, uint32_t &second, uint32_t coprocessor, uint32_t opc1, uint32_t CRm)
{
    first = second = 0;
    if (!floatingPointCoprocessor(coprocessor) || !fpuPresent)
        registerTransferNotImplemented();
    else if (!moveFromFloatingPointPair(coprocessor, opc1, CRm, first, second))
        undefinedInstruction();
}

bool ARMSimulator::loadStore(bool P, bool U, bool D, bool W, bool L, uint32_t CRd, uint32_t coprocessor, uint32_t imm8)
{
    // True means a transfer is under way and its words may follow; on false the exception has
    // already been raised.
    if (fpuPresent && startFloatingPointTransfer(P, U, D, W, L, CRd, coprocessor, imm8))
        return true;
    undefinedInstruction();
    return false;
}

// Takes no address or register number, so it depends on the transfer that loadStore started.
bool ARMSimulator::transferWord(uint32_t &word) { return transferFloatingPointWord(word); }
