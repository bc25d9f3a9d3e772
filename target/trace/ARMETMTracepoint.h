#pragma once
// A trace range, start or stop point or data-trace filter as the ETM programs it: a ranged
// breakpoint that never stops the core, with the first address comparator it took.
#include "debugger/breakpoints/ARMRangedBreakpoint.h"

class ARMETMTracepoint : public ARMRangedBreakpoint
{
public:
    ARMETMTracepoint(uint32_t address, uint32_t size, uint32_t dataValue, uint32_t dataMask,
                     int extra, uint32_t flags, int comparator);

    void removeFromTarget() override;
    void insertIntoTarget() override;
    bool checkHit(uint32_t address, bool &ignoredHit) override;
    bool matches(uint32_t address) override;
    bool contains(uint32_t address) const override;

    bool isStartOrStop() const { return flags & TracepointMask; }
    bool usesRange() const { return length > 4 && !isStartOrStop(); }
    bool comparesData() const { return mask != 0xFFFFFFFF; }

    int comparator;
};
