#pragma once
// The hardware breakpoints of the ARM11 debug layer: an instruction breakpoint in a breakpoint
// register pair and a watchpoint in a watchpoint pair, each holding its pair while it exists.
#include "ARMDebugPairBreakpoint.h"

class ARMv6Breakpoint : public ARMDebugPairBreakpoint
{
public:
    using ARMDebugPairBreakpoint::ARMDebugPairBreakpoint;
};

class ARMv6InstructionBreakpoint : public ARMv6Breakpoint
{
public:
    ARMv6InstructionBreakpoint(uint32_t unitIndex, ARMDebugRegisterPairs *unitOwner, uint32_t address,
                                uint32_t controlValue, int ignoreCount, uint32_t flags)
        : ARMv6Breakpoint(Instruction, unitIndex, unitOwner, address, controlValue, ignoreCount, flags)
    {
    }
};

// Hit on the watchpoint entry (2); the stop is after the access, so no address matches.
class ARMv6DataBreakpoint : public ARMv6Breakpoint
{
public:
    ARMv6DataBreakpoint(uint32_t unitIndex, ARMDebugRegisterPairs *unitOwner, uint32_t address,
                         uint32_t controlValue, int ignoreCount, uint32_t flags)
        : ARMv6Breakpoint(Watchpoint, unitIndex, unitOwner, address, controlValue, ignoreCount, flags, {2})
    {
    }
};
