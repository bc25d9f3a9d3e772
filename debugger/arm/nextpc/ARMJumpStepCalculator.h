#pragma once
// The jump calculator as the targets' debug layers ask it for their base single step: where the
// instruction at the PC goes next.
#include "ARMJumpCalculator2.h"
#include "target/trace/ARMDebugInterface.h"

class ARMJumpStepCalculator : public ARMStepCalculator
{
public:
    ARMJumpStepCalculator(int architecture, ARMTargetInterface *target) : calculator(architecture, target) {}

    // Installs it as the debug layers' calculator.
    static void install();

    bool isWideThumb(uint16_t first) override;
    bool branches(ARMRegisters &registers, uint32_t address, uint32_t instruction, bool thumb, uint32_t &target,
                  bool &thumbAfter) override;

private:
    ARMJumpCalculator2 calculator;
};
