#pragma once
// A hardware breakpoint or watchpoint in one register pair of an A/R-profile or ARM11 debug unit,
// holding the pair from its construction to its destruction. The layers' breakpoint classes differ
// only in the methods of entry that report a watchpoint.
#include "debugger/breakpoints/ARMRangedBreakpoint.h"

#include <initializer_list>
#include <vector>

class ARMDebugRegisterPairs;

class ARMDebugPairBreakpoint : public ARMRangedBreakpoint
{
public:
    enum Kind { Instruction, Watchpoint };
    // A watchpoint hits when the method of entry is one of `watchEntries`, and the stop address
    // matches when it is `matchingEntry` (none when 0).
    ARMDebugPairBreakpoint(Kind kind, uint32_t unitIndex, ARMDebugRegisterPairs *unitOwner, uint32_t address,
                           uint32_t controlValue, int ignoreCount, uint32_t flags,
                           std::initializer_list<uint32_t> watchEntries = {}, uint32_t matchingEntry = 0);
    ~ARMDebugPairBreakpoint() override;

    void insertIntoTarget() override;
    void removeFromTarget() override;
    bool checkHit(uint32_t address, bool &ignoredHit) override;
    bool matches(uint32_t address) override;
    uint32_t startAddress() const override;

    ARMDebugRegisterPairs *unitOwner;
    uint32_t unitIndex;
    uint32_t controlValue;

private:
    uint32_t &usedMask() const;

    Kind kind;
    std::vector<uint32_t> watchEntries;
    uint32_t matchingEntry;
};
