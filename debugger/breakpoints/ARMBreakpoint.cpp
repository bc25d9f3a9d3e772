/*
 * Sets the remaining and the reload count together, also from the constructor, so a new ignore
 * count starts afresh whatever was already counted down.
 */
#include "ARMBreakpoint.h"

ARMBreakpoint::ARMBreakpoint(int ignoreCount, uint32_t flags) : flags(flags) { setIgnoreCount(ignoreCount); }

int ARMBreakpoint::remainingIgnoreCount() const { return remainingIgnore; }

bool ARMBreakpoint::isPermanent() const { return flags & Permanent; }

void ARMBreakpoint::setIgnoreCount(int n)
{
    remainingIgnore = n;
    ignoreCount = n;
}

void ARMBreakpoint::setTemporary(bool on)
{
    if (on)
        flags |= Temporary;
    else
        flags &= ~uint32_t(Temporary);
}
