/*
 * Plants, tests and deletes breakpoints by walking one owning vector in insertion order; a second
 * vector points at those hit. Whatever unlinks or deletes a breakpoint also takes it out of the
 * hits, so no hit outlives its breakpoint. Planting and removal both ask sharesPlanting, so they
 * agree on which breakpoint acts for a shared address as long as the list is unchanged.
 * collectHits begins a new hit list while collectAccessHits and addHit extend it, so at a stop it
 * has to run before them.
 */
#include "ARMBreakpointList.h"

#include <algorithm>

namespace {

bool erase(std::vector<ARMRangedBreakpoint *> &list, const ARMRangedBreakpoint *breakpoint)
{
    const auto found = std::find(list.begin(), list.end(), breakpoint);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

} // namespace

bool ARMBreakpointList::add(ARMRangedBreakpoint *breakpoint)
{
    // Adding a listed breakpoint again changes nothing and still returns true; a second entry
    // would be deleted twice.
    if (std::find(breakpoints.begin(), breakpoints.end(), breakpoint) == breakpoints.end())
        breakpoints.push_back(breakpoint);
    return true;
}

bool ARMBreakpointList::remove(ARMRangedBreakpoint *breakpoint)
{
    erase(hits, breakpoint);
    return erase(breakpoints, breakpoint);
}

void ARMBreakpointList::deleteAll(bool onlyTemporary)
{
    std::vector<ARMRangedBreakpoint *> kept;
    for (ARMRangedBreakpoint *breakpoint : breakpoints) {
        if (onlyTemporary && !breakpoint->isTemporary()) {
            kept.push_back(breakpoint);
            continue;
        }
        erase(hits, breakpoint);
        delete breakpoint;
    }
    breakpoints.swap(kept);
}

bool ARMBreakpointList::sharesPlanting(const ARMRangedBreakpoint *breakpoint) const
{
    if (!breakpoint->isTemporary())
        return false;
    // Temporaries that only share an address among themselves are planted by the first of them,
    // so the planting is neither left behind nor missed.
    bool earlier = true;
    // For two temporaries T1, T2 at one address, T1 meets T2 only after itself and plants, while
    // T2 meets T1 earlier and shares. A user breakpoint counts wherever it stands in the list.
    for (const ARMRangedBreakpoint *other : breakpoints) {
        if (other == breakpoint)
            earlier = false;
        else if (breakpoint->sameAddress(other) && (!other->isTemporary() || earlier))
            return true;
    }
    return false;
}

void ARMBreakpointList::removeAllFromTarget(bool onlyTemporary)
{
    try {
        // Nothing is deleted inside this loop, because sharesPlanting looks at the whole list for
        // each breakpoint.
        for (ARMRangedBreakpoint *breakpoint : breakpoints) {
            if (onlyTemporary && !breakpoint->isTemporary())
                continue;
            if (!sharesPlanting(breakpoint))
                breakpoint->removeFromTarget();
        }
    } catch (...) {
        deleteAll(onlyTemporary);
        throw;
    }
    deleteAll(onlyTemporary);
}

void ARMBreakpointList::insertAllIntoTarget()
{
    for (ARMRangedBreakpoint *breakpoint : breakpoints)
        if (!sharesPlanting(breakpoint))
            breakpoint->insertIntoTarget();
}

bool ARMBreakpointList::collectHits(uint32_t address, bool &ignoredHit)
{
    hits.clear();
    bool anyHit = false;
    // The walk goes on after a hit so that every breakpoint at the address updates its ignore
    // count. A temporary one makes the result true but is not listed. ignoredHit is only ever set
    // here, so the caller clears it beforehand.
    for (ARMRangedBreakpoint *breakpoint : breakpoints) {
        if (!breakpoint->checkHit(address, ignoredHit))
            continue;
        anyHit = true;
        if (!breakpoint->isTemporary())
            addHit(breakpoint);
    }
    return anyHit;
}

bool ARMBreakpointList::collectAccessHits(uint32_t address, bool &ignoredHit)
{
    bool anyHit = false;
    for (ARMRangedBreakpoint *breakpoint : breakpoints) {
        // A plain breakpoint wants the address inside its range and an inverted one outside, so
        // equal answers mean no match.
        if (!(breakpoint->flags & (ARMBreakpoint::DataRead | ARMBreakpoint::DataWrite)) ||
            breakpoint->contains(address) == breakpoint->isInverted())
            continue;
        if (!breakpoint->countAccess()) {
            ignoredHit = true;
            continue;
        }
        anyHit = true;
        addHit(breakpoint);
    }
    return anyHit;
}

void ARMBreakpointList::clearHits() { hits.clear(); }

void ARMBreakpointList::addHit(ARMRangedBreakpoint *breakpoint)
{
    if (std::find(hits.begin(), hits.end(), breakpoint) == hits.end())
        hits.push_back(breakpoint);
}

ARMRangedBreakpoint *ARMBreakpointList::find(uint32_t address) const
{
    for (ARMRangedBreakpoint *breakpoint : breakpoints)
        if (breakpoint->matches(address))
            return breakpoint;
    return nullptr;
}

ARMRangedBreakpoint *ARMBreakpointList::findContaining(uint32_t address, bool anyKind) const
{
    // With anyKind false, temporary breakpoints are passed over.
    for (ARMRangedBreakpoint *breakpoint : breakpoints)
        if (breakpoint->contains(address) && (anyKind || !breakpoint->isTemporary()))
            return breakpoint;
    return nullptr;
}
