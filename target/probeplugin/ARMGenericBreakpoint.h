#pragma once
// A breakpoint or watchpoint that a probe plug-in keeps in the probe: planting and removing it
// are plug-in calls, and a stop at its start address is its hit.
#include "ARMGenericDebugInterface.h"
#include "debugger/breakpoints/ARMRangedBreakpoint.h"

class ARMGenericBreakpoint : public ARMRangedBreakpoint
{
public:
    ARMGenericBreakpoint(ARMGenericDebugInterface *plugin, uint32_t start, uint32_t length, uint32_t value,
                         uint32_t mask, int ignoreCount, uint32_t flags);

    void removeFromTarget() override;
    // A failed insertion marks the breakpoint not set, with the plug-in's text.
    void insertIntoTarget() override;
    bool checkHit(uint32_t address, bool &ignoredHit) override;
    bool matches(uint32_t address) override;
    uint32_t startAddress() const override { return start; }

    // The low address bits the probe ignores: 2^k - 1 for the largest power of two dividing the size.
    static unsigned addressMaskOf(uint32_t size);
    // 7, plus the read (8) and write (16) flags as set.
    static unsigned accessCodeOf(uint32_t flags);

private:
    bool instruction() const { return flags & Execute; }

    ARMGenericDebugInterface *plugin;
};
