#pragma once
// A hardware breakpoint or watchpoint of the ARM7/ARM9 layer in one of the two EmbeddedICE
// watchpoint units; the unit is taken from construction to destruction, inserted or not.
#include "debugger/breakpoints/ARMRangedBreakpoint.h"

class ARMDIDebugInterface;

class ARMDIHardwareBreakpoint : public ARMRangedBreakpoint
{
public:
    ARMDIHardwareBreakpoint(int unit, uint32_t addressMask, ARMDIDebugInterface *layer, uint32_t address,
                            uint32_t length, uint32_t dataValue, uint32_t dataMask, int ignoreCount, uint32_t flags);
    ~ARMDIHardwareBreakpoint() override;

    void removeFromTarget() override;
    void insertIntoTarget() override;
    bool matches(uint32_t address) override;

    ARMDIDebugInterface *debugInterface;
    int unit;
    uint32_t controlValue = 0x100;
    uint32_t controlMask = 0xFFFFFFFF;
    uint32_t addressValue;
    uint32_t addressMask;
};
