/*
 * Plants and removes one breakpoint through whichever debug kit the target has, Cortex-M first,
 * else Cortex-A. The inserted flag ties the methods together: it turns a repeated insert or
 * removal into a no-op, and matches answers true just while it is set. checkHit passes the address
 * comparison on to the base class's ignore count.
 */
#include "ARMSTLinkBreakpoint.h"

#include "ARMSTLinkTargetInterface.h"
#include "CortexADbg.h"
#include "CortexMDbg.h"

ARMSTLinkBreakpoint::ARMSTLinkBreakpoint(ARMSTLinkTargetInterface *target, uint32_t start, uint32_t size,
                                         uint32_t value, uint32_t mask, int ignoreCount, uint32_t flags,
                                         bool hardware, int accessPort)
    : ARMRangedBreakpoint(start, size, value, mask, ignoreCount, flags), target(target), accessPort(accessPort),
      hardware(hardware)
{
}

void ARMSTLinkBreakpoint::insertIntoTarget()
{
    if (inserted)
        return;
    if (CortexMDbg *kit = target->cortexMDbg())
        kit->InsertBreakpoint(start, 1, accessPort,
                              hardware ? CortexMDbg::HARDWARE_BREAKPOINT : CortexMDbg::SOFTWARE_BREAKPOINT);
    else if (CortexADbg *kitA = target->cortexADbg())
        aProfile([&] { kitA->SetBreakpoint(start, kind(), !(flags & 0x20)); });
    // Set after the kit's call, so an exception from it leaves the breakpoint marked as not
    // inserted.
    inserted = true;
}

void ARMSTLinkBreakpoint::removeFromTarget()
{
    if (!inserted)
        return;
    if (CortexMDbg *kit = target->cortexMDbg())
        kit->RemoveBreakpoint(start, 1, accessPort,
                              hardware ? CortexMDbg::HARDWARE_BREAKPOINT : CortexMDbg::SOFTWARE_BREAKPOINT);
    else if (CortexADbg *kitA = target->cortexADbg())
        aProfile([&] { kitA->ClearBreakpoint(start, kind()); });
    inserted = false;
}

int ARMSTLinkBreakpoint::kind() const
{
    return hardware ? CortexADbg::HARDWARE_BREAKPOINT : CortexADbg::SOFTWARE_BREAKPOINT;
}

template <class Change>
void ARMSTLinkBreakpoint::aProfile(Change change)
{
    // A software breakpoint changes memory, which the core reaches only while halted.
    if (!hardware)
        target->beginMemoryAccess();
    change();
    if (!hardware)
        target->endMemoryAccess();
}

bool ARMSTLinkBreakpoint::checkHit(uint32_t address, bool &ignoredHit)
{
    return applyIgnoreCount(address == start, ignoredHit);
}

bool ARMSTLinkBreakpoint::matches(uint32_t address)
{
    // A breakpoint taken off the target no longer claims a stop at its address.
    return inserted && address == start;
}
