/*
 * Supplies the ARM and Thumb patterns, and does nothing when a breakpoint is removed.
 */
#include "ARMDISoftwareBreakpoint.h"

void ARMDISoftwareBreakpoint::removeFromTarget()
{
}

uint32_t ARMDISoftwareBreakpoint::armBreakpointInstruction() const
{
    return 0xDFFFDFFF;
}

uint32_t ARMDISoftwareBreakpoint::thumbBreakpointInstruction() const
{
    return 0xFFFFDFFF;
}
