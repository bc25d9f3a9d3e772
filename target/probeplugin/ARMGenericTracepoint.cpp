/*
 * Passes only the start address to the plug-in, with true for a trace start and false for a trace
 * stop; start wins if both flags are set, and neither sends nothing.
 */
#include "ARMGenericTracepoint.h"

ARMGenericTracepoint::ARMGenericTracepoint(ARMGenericDebugInterface *plugin, uint32_t start, uint32_t length,
                                           uint32_t value, uint32_t mask, int ignoreCount, uint32_t flags)
    : ARMRangedBreakpoint(start, length, value, mask, ignoreCount, flags), plugin(plugin)
{
}

void ARMGenericTracepoint::insertIntoTarget()
{
    if (flags & TraceStart)
        plugin->setTracePoint(start, true);
    else if (flags & TraceStop)
        plugin->setTracePoint(start, false);
}
