/*
 * Reserves its comparator in the owner from construction to destruction, separately from
 * insertion, so a removed breakpoint still keeps its unit.
 */
#pragma once
// An instruction breakpoint in one FPB code comparator.
#include "ARMv7MBreakpoint.h"

class ARMv7MInstructionBreakpoint : public ARMv7MBreakpoint
{
public:
    ARMv7MInstructionBreakpoint(uint32_t unitIndex, ARMv7MBreakpoints *unitOwner, uint32_t address,
                                int ignoreCount, uint32_t flags);
    ~ARMv7MInstructionBreakpoint() override;

    void insertIntoTarget() override;
    void removeFromTarget() override;
    bool matches(uint32_t address) override;
};
