/*
 * Makes the jump calculator the debug layers' step calculator and answers where one instruction
 * goes, with its condition evaluated and calls followed.
 */
#include "ARMJumpStepCalculator.h"

void ARMJumpStepCalculator::install()
{
    ARMDebugInterface::setStepCalculatorMaker(
        [](int architecture, ARMTargetInterface *target) {
            return std::make_unique<ARMJumpStepCalculator>(architecture, target);
        });
}

bool ARMJumpStepCalculator::isWideThumb(uint16_t first)
{
    // Top bits 11101, 11110 and 11111 open a 32-bit instruction: 0xF000 does, 0xE7FE does not.
    return (first & 0xF800) >= 0xE800;
}

bool ARMJumpStepCalculator::branches(ARMRegisters &registers, uint32_t address, uint32_t instruction, bool thumb,
                                     uint32_t &target, bool &thumbAfter)
{
    bool known = false, secondHalf = false;
    uint32_t next = 0;
    int set = thumb ? 2 : 1;
    bool transfers = false;
    if (thumb && instruction > 0xFFFF) {
        // A 32-bit Thumb instruction goes in as its two halves.
        calculator.computeNextPC(&registers, address, instruction >> 16, true, true, known, next, set, secondHalf);
        // The address stays the first half's; secondHalf, carried over from the call above, makes
        // this one finish the instruction.
        transfers = calculator.computeNextPC(&registers, address, instruction & 0xFFFF, true, true, known, next, set,
                                             secondHalf);
    } else {
        transfers = calculator.computeNextPC(&registers, address, instruction, true, true, known, next, set, secondHalf);
    }
    // A transfer to an unknown address is answered as no branch, with target and thumbAfter left
    // untouched.
    if (!transfers || !known)
        return false;
    target = next;
    thumbAfter = set == 2;
    return true;
}
