/*
 * The ETM hardware does the matching, so these overrides insert nothing into the target and report
 * no hit, which keeps a tracepoint from ever acting as a breakpoint that stops the core.
 */
#include "ARMETMTracepoint.h"

ARMETMTracepoint::ARMETMTracepoint(uint32_t address, uint32_t size, uint32_t dataValue,
                                   uint32_t dataMask, int extra, uint32_t flags, int comparator)
    : ARMRangedBreakpoint(address, size, dataValue, dataMask, extra, flags), comparator(comparator)
{
}

void ARMETMTracepoint::removeFromTarget()
{
}

void ARMETMTracepoint::insertIntoTarget()
{
}

bool ARMETMTracepoint::checkHit(uint32_t, bool &)
{
    return false;
}

bool ARMETMTracepoint::matches(uint32_t)
{
    return false;
}

bool ARMETMTracepoint::contains(uint32_t) const
{
    return false;
}
