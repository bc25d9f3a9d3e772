/*
 * Copies a frame into its caller's starting state and keeps the mask of lost registers, where
 * clearing bit 4 makes r4 known again.
 */
#include "ARMFrame.h"

ARMFrame::ARMFrame(const ARMRegisters &values) : registers(std::make_unique<ARMRegisters>(values)) {}

std::unique_ptr<ARMFrame> ARMFrame::callerCopy() const
{
    auto caller = std::make_unique<ARMFrame>(*registers);
    caller->program = program;
    caller->unavailableRegisters = unavailableRegisters;
    return caller;
}

void ARMFrame::setRegisterAvailable(int number, bool available)
{
    // Numbers past r15 have no bit in the mask.
    if (number < 0 || number > 15)
        return;
    const uint32_t bit = uint32_t(1) << number;
    unavailableRegisters = available ? unavailableRegisters & ~bit : unavailableRegisters | bit;
}
