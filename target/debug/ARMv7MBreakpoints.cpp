/*
 * Chooses a hardware comparator for each breakpoint or watchpoint request and returns a breakpoint
 * object that holds it. createBreakpoint tries the FPB for execute requests it can match and
 * otherwise goes to the v7 or v8 DWT path, depending on armv8M. The used masks keep one bit per
 * comparator; they are only tested while choosing, and a v7 DWT object sets and clears its own
 * bits over its lifetime. The counts, revision and armv8M must therefore be filled in before the
 * first request.
 */
#include "ARMv7MBreakpoints.h"

#include "ARMv7MDataBreakpoint.h"
#include "ARMv7MInstructionBreakpoint.h"
#include "ARMv8MDataBreakpoint.h"

#include "debugger/breakpoints/DebuggerBreakpointFailure.h"

namespace {

// ARMv7MDataBreakpoint stores this mask as a signed -1, which its matchesDataValue tests for.
constexpr uint32_t NoDataValue = 0xFFFFFFFF;
constexpr uint32_t DWT_FUNCTION1 = 0xE0001038;
constexpr uint32_t DATAVMATCH = 0x100;
// ID bits of an ARMv8-M comparator's FUNCTION word.
constexpr uint32_t DataValueFeatures = 0xA0000000, AddressLimitFeatures = 0x20000000;

} // namespace

ARMv7MBreakpoints::~ARMv7MBreakpoints() = default;

ARMRangedBreakpoint *ARMv7MBreakpoints::createBreakpoint(uint32_t address, uint32_t length, uint32_t dataValue,
                                                         uint32_t dataMask, int ignoreCount, uint32_t flags)
{
    if (flags & ARMBreakpoint::Execute) {
        if (address < FPBv1Limit || fpbRevision != 0) {
            for (uint32_t n = 0; n < numCodeComparators; ++n)
                if (!(codeComparatorsUsed & 1u << n))
                    return new ARMv7MInstructionBreakpoint(n, this, address, ignoreCount, flags);
            throw DebuggerBreakpointFailure("Not enough hardware instruction breakpoints");
        }
        // The DWT matches the PC where a revision-0 FPB cannot.
        length = 1;
        // Together with length 1 this makes a plain PC match, so any value or range in an execute
        // request is dropped.
        dataMask = NoDataValue;
    }
    if (armv8M)
        return createV8DataBreakpoint(address, length, dataValue, dataMask, ignoreCount, flags);
    return createV7DataBreakpoint(address, length, dataValue, dataMask, ignoreCount, flags, 0);
}

ARMv7MDataBreakpoint *ARMv7MBreakpoints::createV7DataBreakpoint(uint32_t address, uint32_t length,
                                                                uint32_t dataValue, uint32_t dataMask,
                                                                int ignoreCount, uint32_t flags, uint32_t mtbDwtBase)
{
    uint32_t maskBits = 0;
    if (length != 1) {
        // A power of two shares no bit with its predecessor: 8 & 7 is 0, but 6 & 5 is 4 and is
        // refused. Zero would pass that test and then divide by zero below, so it is checked by
        // itself.
        if (length == 0 || (length & (length - 1)) != 0)
            throw DebuggerBreakpointFailure("Invalid ranged hardware breakpoint length");
        // Ends with log2 of the length, the number of low address bits the comparator ignores:
        // length 8 gives 3.
        while ((1u << maskBits) < length)
            ++maskBits;
        if (address % length != 0)
            throw DebuggerBreakpointFailure("Invalid ranged hardware breakpoint address");
    }
    uint32_t *used = mtbDwtBase ? &mtbWatchpointsUsed : &watchpointsUsed;
    const uint32_t base = mtbDwtBase ? mtbDwtBase + 32 : DWT_COMP0;
    const bool dataMatch = dataMask != NoDataValue;
    if (dataMatch) {
        if (dataMask != 0)
            throw DebuggerBreakpointFailure("Masked data values not supported");
        if (!probeDataValueMatch())
            throw DebuggerBreakpointFailure("Data value match breakpoints not supported");
        // Bit 1 stands for comparator 1, which has to be free to hold the value.
        if (*used & 2)
            throw DebuggerBreakpointFailure("Not enough hardware data breakpoints");
    }
    // Searches from the highest comparator down, so comparator 0, which runToAddress borrows, is
    // taken last. A value match skips 1: with four comparators it tries 3, 2, then 0.
    for (uint32_t n = numWatchpoints; n-- > 0;) {
        if ((dataMatch && n == 1) || (*used & 1u << n))
            continue;
        return new ARMv7MDataBreakpoint(n, this, address, length, dataValue, dataMask, ignoreCount, flags, base, used,
                                        maskBits);
    }
    throw DebuggerBreakpointFailure("Not enough hardware data breakpoints");
}

int ARMv7MBreakpoints::freeComparatorPair(uint32_t features)
{
    // Writing the bound as n + 1 keeps a count of zero from wrapping. Four comparators give the
    // pairs 0/1, 1/2 and 2/3.
    for (uint32_t n = 0; n + 1 < numWatchpoints; ++n) {
        if (watchpointsUsed & (3u << n))
            continue;
        const uint32_t function = readUnitRegister(DWT_COMP0 + 8 + 16 * (n + 1));
        if ((function & features) == features)
            return int(n);
    }
    return -1;
}

ARMv8MDataBreakpoint *ARMv7MBreakpoints::createV8DataBreakpoint(uint32_t address, uint32_t length,
                                                                uint32_t dataValue, uint32_t dataMask,
                                                                int ignoreCount, uint32_t flags)
{
    const bool singleSize = length == 1 || length == 2 || length == 4;
    if (singleSize && dataMask == NoDataValue) {
        for (uint32_t n = 0; n < numWatchpoints; ++n)
            if (!(watchpointsUsed & 1u << n))
                return new ARMv8MDataBreakpoint(n, this, address, length, dataValue, dataMask, ignoreCount, flags);
        throw DebuggerBreakpointFailure("Not enough hardware data breakpoints");
    }
    const int n = freeComparatorPair(singleSize ? DataValueFeatures : AddressLimitFeatures);
    if (n < 0)
        throw DebuggerBreakpointFailure(singleSize ? "Not enough hardware data value breakpoints"
                                                   : "Not enough hardware data address limit breakpoints");
    // A pair is known by its lower index. Lengths other than 1, 2 and 4 use the second comparator
    // as the address limit, so they carry no value match.
    return new ARMv8MDataBreakpoint(uint32_t(n), this, address, length, dataValue,
                                    singleSize ? dataMask : NoDataValue, ignoreCount, flags);
}

bool ARMv7MBreakpoints::probeDataValueMatch()
{
    if (numWatchpoints <= 1)
        return false;
    const uint32_t saved = readUnitRegister(DWT_FUNCTION1);
    // An unimplemented bit does not stay set, so reading it back shows whether value matching
    // exists. The saved word is then restored because comparator 1 may be in use.
    writeUnitRegister(DWT_FUNCTION1, saved | DATAVMATCH);
    const bool kept = readUnitRegister(DWT_FUNCTION1) & DATAVMATCH;
    writeUnitRegister(DWT_FUNCTION1, saved);
    return kept;
}

void ARMv7MBreakpoints::clearAllUnits()
{
    // Only the bookkeeping is reset; no unit register is written here.
    codeComparatorsUsed = watchpointsUsed = mtbWatchpointsUsed = 0;
}
