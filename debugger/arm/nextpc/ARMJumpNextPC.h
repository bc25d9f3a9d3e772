#pragma once
// The stepper's next-instruction answers from the jump calculator, which runs the simulator's
// instruction core over the target's registers and memory without changing either.
#include "ARMJumpCalculator2.h"
#include "debugger/arm/stepping/ARMNextPCCalculator.h"

class ARMJumpNextPC : public ARMNextPCCalculator
{
public:
    ARMJumpNextPC(int architecture, ARMTargetInterface *target) : calculator(architecture, target) {}

    void computeNextPC(ARMRegisters &registers, uint32_t address, uint32_t instruction, int instructionSet,
                       bool evaluate, bool followCalls, ARMNextPC &result) override;

private:
    ARMJumpCalculator2 calculator;
};
