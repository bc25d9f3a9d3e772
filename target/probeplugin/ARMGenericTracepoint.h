#pragma once
// A trace start or stop point that a probe plug-in keeps: it reaches the probe only when a trace
// capture starts, and it never stops the core.
#include "ARMGenericDebugInterface.h"
#include "debugger/breakpoints/ARMRangedBreakpoint.h"

class ARMGenericTracepoint : public ARMRangedBreakpoint
{
public:
    ARMGenericTracepoint(ARMGenericDebugInterface *plugin, uint32_t start, uint32_t length, uint32_t value,
                         uint32_t mask, int ignoreCount, uint32_t flags);

    void removeFromTarget() override {}
    void insertIntoTarget() override;
    bool checkHit(uint32_t, bool &) override { return false; }
    bool matches(uint32_t) override { return false; }
    bool isPrimaryFlagSet() const override { return false; }
    uint32_t startAddress() const override { return start; }

private:
    ARMGenericDebugInterface *plugin;
};
