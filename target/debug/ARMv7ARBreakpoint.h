#pragma once
// The hardware breakpoints of the Cortex-A/R debug layer: an instruction breakpoint in a breakpoint
// register pair and a watchpoint in a watchpoint pair, each holding its pair while it exists.
#include "ARMDebugPairBreakpoint.h"

class ARMv7ARBreakpoint : public ARMDebugPairBreakpoint
{
public:
    using ARMDebugPairBreakpoint::ARMDebugPairBreakpoint;
};

class ARMv7ARInstructionBreakpoint : public ARMv7ARBreakpoint
{
public:
    ARMv7ARInstructionBreakpoint(uint32_t unitIndex, ARMDebugRegisterPairs *unitOwner, uint32_t address,
                                  uint32_t controlValue, int ignoreCount, uint32_t flags)
        : ARMv7ARBreakpoint(Instruction, unitIndex, unitOwner, address, controlValue, ignoreCount, flags)
    {
    }
};

// Hit on the asynchronous (2) or synchronous (10) watchpoint entry; a synchronous one stops at the access.
class ARMv7ARDataBreakpoint : public ARMv7ARBreakpoint
{
public:
    ARMv7ARDataBreakpoint(uint32_t unitIndex, ARMDebugRegisterPairs *unitOwner, uint32_t address,
                           uint32_t controlValue, int ignoreCount, uint32_t flags)
        : ARMv7ARBreakpoint(Watchpoint, unitIndex, unitOwner, address, controlValue, ignoreCount, flags, {2, 10}, 10)
    {
    }
};
