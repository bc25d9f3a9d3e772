#pragma once
// The breakpoints of one ARM target or debug interface, in insertion order, with those hit at the
// last stop. The list owns its breakpoints; the hit list only refers to them.
#include "ARMRangedBreakpoint.h"

#include <vector>

class ARMBreakpointList
{
public:
    ARMBreakpointList() = default;
    ARMBreakpointList(const ARMBreakpointList &) = delete;
    ARMBreakpointList &operator=(const ARMBreakpointList &) = delete;

    bool add(ARMRangedBreakpoint *breakpoint);
    // Unlinks without deleting; false when the breakpoint was not listed.
    bool remove(ARMRangedBreakpoint *breakpoint);
    void deleteAll(bool onlyTemporary);
    // Takes the breakpoints out of the target, then deletes them, also when a removal throws.
    void removeAllFromTarget(bool onlyTemporary);
    void insertAllIntoTarget();
    bool collectHits(uint32_t address, bool &ignoredHit);
    // Adds the data breakpoints whose range holds an accessed address the target reported, as
    // their ignore counts let the access count; ignoredHit when one was passed for its count.
    bool collectAccessHits(uint32_t address, bool &ignoredHit);
    void clearHits();
    // A hit found by the target itself (a simulator's data watchpoint); listed once.
    void addHit(ARMRangedBreakpoint *breakpoint);
    ARMRangedBreakpoint *find(uint32_t address) const;
    ARMRangedBreakpoint *findContaining(uint32_t address, bool anyKind) const;

    const std::vector<ARMRangedBreakpoint *> &all() const { return breakpoints; }
    const std::vector<ARMRangedBreakpoint *> &hitList() const { return hits; }

private:
    // A temporary breakpoint on the address of a user breakpoint, or of an earlier temporary one,
    // shares its planting: each address is planted and removed once.
    bool sharesPlanting(const ARMRangedBreakpoint *breakpoint) const;

    std::vector<ARMRangedBreakpoint *> breakpoints;
    std::vector<ARMRangedBreakpoint *> hits;
};
