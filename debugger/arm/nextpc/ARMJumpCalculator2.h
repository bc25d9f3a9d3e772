#pragma once
// The next-PC calculator whose memory reads go to a target: the one the debugger and the
// debug interfaces build.
#include "ARMJumpCalculator.h"

class ARMTargetInterface;

class ARMJumpCalculator2 : public ARMJumpCalculator
{
public:
    ARMJumpCalculator2(int architecture, ARMTargetInterface *target);

    // A failed read raises the target memory's own error to the caller of computeNextPC.
    uint32_t engineReadByte(uint32_t address) override;
    uint32_t engineReadHalfWord(uint32_t address) override;
    uint32_t engineReadWord(uint32_t address) override;
    // LETP counts down by the elements per vector that the core's FPSCR.LTPSIZE selects.
    void thumb2LowOverheadLoop(uint32_t word) override;

    ARMTargetInterface *target;
};
