#pragma once
// A watchpoint, PC match or tracepoint in one comparator of an ARMv6-M/ARMv7-M DWT (the core's or
// a micro trace buffer's); a data-value match also holds comparator 1 for the value.
#include "ARMv7MBreakpoint.h"

class ARMv7MDataBreakpoint : public ARMv7MBreakpoint
{
public:
    ARMv7MDataBreakpoint(uint32_t unitIndex, ARMv7MBreakpoints *unitOwner, uint32_t address, uint32_t length,
                         uint32_t dataValue, uint32_t dataMask, int ignoreCount, uint32_t flags,
                         uint32_t comparatorBase, uint32_t *usedMask, uint32_t maskBits);
    ~ARMv7MDataBreakpoint() override;

    void insertIntoTarget() override;
    void removeFromTarget() override;
    bool checkHit(uint32_t address, bool &ignoredHit) override;
    bool matches(uint32_t address) override;

    bool matchesDataValue() const { return dataMask != -1; }
    uint32_t comparatorBlock(uint32_t comparator) const { return comparatorBase + 16 * comparator; }

    uint32_t comparatorBase;
    uint32_t *usedMask;
    uint32_t functionValue;
    uint32_t maskBits;
    int32_t dataMask;
    uint32_t dataValue;
};
