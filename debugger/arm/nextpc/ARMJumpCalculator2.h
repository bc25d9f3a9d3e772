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
    uint32_t readByte(uint32_t address) override;
    uint32_t readHalfWord(uint32_t address) override;
    uint32_t readWord(uint32_t address) override;

    ARMTargetInterface *target;
};
