#pragma once
// A breakpoint that owns one comparator of an M-profile breakpoint unit from its construction to
// its destruction.
#include "debugger/breakpoints/ARMRangedBreakpoint.h"

class ARMv7MBreakpoints;

class ARMv7MBreakpoint : public ARMRangedBreakpoint
{
public:
    ARMv7MBreakpoint(uint32_t unitIndex, ARMv7MBreakpoints *unitOwner, uint32_t address, int ignoreCount,
                     uint32_t flags);

    ARMv7MBreakpoints *unitOwner;
    uint32_t unitIndex;
};
