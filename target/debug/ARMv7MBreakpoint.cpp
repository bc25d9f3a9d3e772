/*
 * Sets up a breakpoint of length 1 and records its owner and comparator index.
 */
#include "ARMv7MBreakpoint.h"

ARMv7MBreakpoint::ARMv7MBreakpoint(uint32_t unitIndex, ARMv7MBreakpoints *unitOwner, uint32_t address,
                                   int ignoreCount, uint32_t flags)
    : ARMRangedBreakpoint(address, 1, 0, 0, ignoreCount, flags), unitOwner(unitOwner), unitIndex(unitIndex)
{
}
