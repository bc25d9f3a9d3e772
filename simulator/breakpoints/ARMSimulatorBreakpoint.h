#pragma once
// A breakpoint or data watchpoint of the simulator: nothing is planted in memory, the engine
// compares instruction addresses and tests every engine access against the watchpoints.
#include "ARMRangedBreakpoint.h"

class ARMSimulatorBreakpoint : public ARMRangedBreakpoint
{
public:
    ARMSimulatorBreakpoint(uint32_t start, uint32_t length, uint32_t value, uint32_t mask, int ignoreCount,
                           uint32_t flags);

    void removeFromTarget() override {}
    void insertIntoTarget() override {}
    // The engine finds its breakpoints by its own address array, never through the list.
    bool matches(uint32_t) override { return false; }
    // Whether an engine access hits this watchpoint; with an ignore count n every n-th one does.
    bool matchesAccess(uint32_t address, uint32_t accessValue, uint32_t accessSize, bool read);
};
