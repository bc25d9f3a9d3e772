#pragma once
// The hardware breakpoints of the ARMv8-A debug layer: an instruction breakpoint in a breakpoint
// register pair and a watchpoint in a watchpoint pair, each holding its pair while it exists.
#include "ARMDebugPairBreakpoint.h"

class ARMv8ABreakpoint : public ARMDebugPairBreakpoint
{
public:
    using ARMDebugPairBreakpoint::ARMDebugPairBreakpoint;
};

class ARMv8AInstructionBreakpoint : public ARMv8ABreakpoint
{
public:
    ARMv8AInstructionBreakpoint(uint32_t unitIndex, ARMDebugRegisterPairs *unitOwner, uint32_t address,
                                 uint32_t controlValue, int ignoreCount, uint32_t flags)
        : ARMv8ABreakpoint(Instruction, unitIndex, unitOwner, address, controlValue, ignoreCount, flags)
    {
    }
};

// Hit on the watchpoint halt status (0x2B).
class ARMv8ADataBreakpoint : public ARMv8ABreakpoint
{
public:
    ARMv8ADataBreakpoint(uint32_t unitIndex, ARMDebugRegisterPairs *unitOwner, uint32_t address,
                          uint32_t controlValue, int ignoreCount, uint32_t flags)
        : ARMv8ABreakpoint(Watchpoint, unitIndex, unitOwner, address, controlValue, ignoreCount, flags, {0x2B}, 0x2B)
    {
    }
};
