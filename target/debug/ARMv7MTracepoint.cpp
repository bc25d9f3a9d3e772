/*
 * Presents a DWT data breakpoint as a tracepoint, forwarding insertion and removal.
 */
#include "ARMv7MTracepoint.h"

// The base reads the parameter before the member takes it over, so it must not be null.
ARMv7MTracepoint::ARMv7MTracepoint(std::unique_ptr<ARMv7MDataBreakpoint> unit)
    : ARMETMTracepoint(unit->start, unit->length, unit->dataValue, uint32_t(unit->dataMask), 0, unit->flags,
                       int(unit->unitIndex)),
      unit(std::move(unit))
{
}

void ARMv7MTracepoint::insertIntoTarget() { unit->insertIntoTarget(); }
void ARMv7MTracepoint::removeFromTarget() { unit->removeFromTarget(); }
