#pragma once
// A watchpoint in the ARMv8-M DWT: one comparator, or a pair for a data value (linked value
// comparator) or an address range (limit comparator).
#include "ARMv7MBreakpoint.h"

class ARMv8MDataBreakpoint : public ARMv7MBreakpoint
{
public:
    ARMv8MDataBreakpoint(uint32_t unitIndex, ARMv7MBreakpoints *unitOwner, uint32_t address, uint32_t length,
                         uint32_t dataValue, uint32_t dataMask, int ignoreCount, uint32_t flags);
    ~ARMv8MDataBreakpoint() override;

    // The function word a request is programmed with, from its flags, length and data value.
    static uint32_t functionFor(uint32_t flags, uint32_t length, bool dataValue);

    void insertIntoTarget() override;
    void removeFromTarget() override;
    bool checkHit(uint32_t address, bool &ignoredHit) override;
    bool matches(uint32_t address) override;

    // A data-value or range watchpoint: ACTION is "trigger only" on its first comparator.
    bool isPair() const { return !(functionValue & 0x10); }
    uint32_t comparatorBlock(uint32_t comparator) const { return comparatorBase + 16 * comparator; }

    uint32_t comparatorBase = 0xE0001020;
    uint32_t *usedMask;
    uint32_t functionValue;
    int32_t dataMask;
    uint32_t dataValue;
};
