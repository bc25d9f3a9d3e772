#pragma once
// The XScale hardware breakpoints: an instruction breakpoint in IBCR0 or IBCR1 and a data
// breakpoint in DBR0 or DBR1 with its two DBCON mode bits, each taking its unit from its
// construction to its destruction.
#include "debugger/breakpoints/ARMRangedBreakpoint.h"

class ARMXScaleDebugInterface;

class ARMXScaleBreakpoint : public ARMRangedBreakpoint
{
public:
    ARMXScaleBreakpoint(ARMXScaleDebugInterface *unitOwner, uint32_t unit, uint32_t address, int ignoreCount,
                        uint32_t flags);

    ARMXScaleDebugInterface *unitOwner;
    uint32_t unit;
};

class ARMXScaleInstructionBreakpoint : public ARMXScaleBreakpoint
{
public:
    ARMXScaleInstructionBreakpoint(ARMXScaleDebugInterface *unitOwner, uint32_t unit, uint32_t address,
                                   int ignoreCount, uint32_t flags);
    ~ARMXScaleInstructionBreakpoint() override;

    void insertIntoTarget() override;
    void removeFromTarget() override;
    bool matches(uint32_t address) override { return address == start; }
};

class ARMXScaleDataBreakpoint : public ARMXScaleBreakpoint
{
public:
    // DBCON modes: 1 store, 2 any access, 3 load.
    ARMXScaleDataBreakpoint(ARMXScaleDebugInterface *unitOwner, uint32_t unit, uint32_t address, int ignoreCount,
                            uint32_t flags);
    ~ARMXScaleDataBreakpoint() override;

    void insertIntoTarget() override;
    void removeFromTarget() override;
    // The stop comes after the access: no address is the one that hit.
    bool matches(uint32_t) override { return false; }

    const uint32_t mode;

private:
    void writeMode(uint32_t value);
};
