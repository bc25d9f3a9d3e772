/*
 * Supplies the ARM and Thumb instruction patterns, and does nothing when a breakpoint is removed.
 */
#include "ARMArch5SoftwareBreakpoint.h"

void ARMArch5SoftwareBreakpoint::removeFromTarget()
{
}

uint32_t ARMArch5SoftwareBreakpoint::armBreakpointInstruction() const
{
    return 0xE1200070;
}

uint32_t ARMArch5SoftwareBreakpoint::thumbBreakpointInstruction() const
{
    return 0xFFFFBE00;
}
