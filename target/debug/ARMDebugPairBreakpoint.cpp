/*
 * Manages one breakpoint or watchpoint register pair for as long as the object lives. The kind
 * selects which of the owner's operations and which of its in-use masks apply. Instruction
 * breakpoints are recognised by address, while watchpoints are recognised by the method of entry
 * the owner reports. The owner must outlive the object, because the destructor still updates its
 * mask.
 */
#include "ARMDebugPairBreakpoint.h"

#include "ARMDebugRegisterPairs.h"

#include <algorithm>

ARMDebugPairBreakpoint::ARMDebugPairBreakpoint(Kind kind, uint32_t unitIndex, ARMDebugRegisterPairs *unitOwner,
                                               uint32_t address, uint32_t controlValue, int ignoreCount,
                                               uint32_t flags, std::initializer_list<uint32_t> watchEntries,
                                               uint32_t matchingEntry)
    : ARMRangedBreakpoint(address, 1, 0, 0, ignoreCount, flags), unitOwner(unitOwner), unitIndex(unitIndex),
      controlValue(controlValue), kind(kind), watchEntries(watchEntries), matchingEntry(matchingEntry)
{
    // The shift requires a pair index below 32, which is what freePair returns.
    usedMask() |= 1u << unitIndex;
}

ARMDebugPairBreakpoint::~ARMDebugPairBreakpoint() { usedMask() &= ~(1u << unitIndex); }

// Returning a reference lets the constructor and destructor change the owner's own mask in place.
uint32_t &ARMDebugPairBreakpoint::usedMask() const
{
    return kind == Instruction ? unitOwner->breakpointPairsUsed : unitOwner->watchpointPairsUsed;
}

void ARMDebugPairBreakpoint::insertIntoTarget()
{
    if (kind == Instruction)
        unitOwner->setBreakpointUnit(unitIndex, start, controlValue);
    else
        unitOwner->setWatchpointUnit(unitIndex, start, controlValue);
}

void ARMDebugPairBreakpoint::removeFromTarget()
{
    if (kind == Instruction)
        unitOwner->clearBreakpointUnit(unitIndex);
    else
        unitOwner->clearWatchpointUnit(unitIndex);
}

bool ARMDebugPairBreakpoint::checkHit(uint32_t address, bool &ignoredHit)
{
    if (kind == Instruction)
        return ARMRangedBreakpoint::checkHit(address, ignoredHit);
    // The address plays no part for a watchpoint, and an empty entry list gives no hit. The ignore
    // count is applied to the result as usual.
    const uint32_t entry = unitOwner->methodOfEntry();
    const bool hit = std::find(watchEntries.begin(), watchEntries.end(), entry) != watchEntries.end();
    return applyIgnoreCount(hit, ignoredHit);
}

bool ARMDebugPairBreakpoint::matches(uint32_t address)
{
    if (kind == Watchpoint) {
        if (!matchingEntry || unitOwner->methodOfEntry() != matchingEntry)
            return false;
        // The entry is used up by a match, so a checkHit that depends on it has to run before this
        // call.
        unitOwner->clearMethodOfEntry();
        return true;
    }
    if (flags & ARMInstruction)
        return address == start;
    // Bits 5 to 8 of the control value select bytes within the word. With start 0x8000 and control
    // 0x187 the select is 0xC, so 0x8002 matches and 0x8000 does not. Start must be word-aligned
    // for this comparison to succeed.
    const uint32_t select = controlValue >> 5 & 0xF;
    return (address & ~3u) == start && select == 3u << (address & 2);
}

uint32_t ARMDebugPairBreakpoint::startAddress() const
{
    if (kind == Watchpoint)
        return ARMRangedBreakpoint::startAddress();
    // The register holds a word address, so the upper halfword is recovered from the select: 0xC
    // gives start + 2, while 0x3 and 0xF give start.
    const uint32_t select = controlValue >> 5 & 0xF;
    return !(select & 3) && select != 0xF ? start + 2 : start;
}
