#pragma once
// The base of every concrete ARM breakpoint: an address range with a data value and mask, the
// default execution hit test and the planting operations each kind supplies.
#include "ARMBreakpoint.h"

class ARMRangedBreakpoint : public ARMBreakpoint
{
public:
    ARMRangedBreakpoint() = default;
    ARMRangedBreakpoint(uint32_t start, uint32_t length, uint32_t value, uint32_t mask, int ignoreCount,
                        uint32_t flags);

    QString addressText() const override;
    uint32_t address() const override;
    uint32_t size() const override;

    // The execution hit test with the ignore count.
    bool checkHit(uint32_t address, bool &ignoredHit) override;
    // Unsigned 32-bit arithmetic: a range whose end wraps contains nothing.
    bool contains(uint32_t address) const override;
    // Another ranged breakpoint with the same start address.
    bool sameAddress(const ARMBreakpoint *other) const override;
    void dump() const override;
    virtual uint32_t startAddress() const;

    // With an ignore count of n, n hits are ignored and the next stands, then the count restarts.
    bool applyIgnoreCount(bool hit, bool &ignoredHit);
    // A data watchpoint's: with an ignore count of n, every n-th matching access counts.
    bool countAccess();

    uint32_t start = 0xFFFFFFFF;
    uint32_t length = 0;
    uint32_t value = 0;
    uint32_t mask = 0xFFFFFFFF;
};
