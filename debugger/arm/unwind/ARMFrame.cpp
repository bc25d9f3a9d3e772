#include "ARMFrame.h"

ARMFrame::ARMFrame(const ARMRegisters &values) : registers(std::make_unique<ARMRegisters>(values)) {}

std::unique_ptr<ARMFrame> ARMFrame::callerCopy() const
{
    auto caller = std::make_unique<ARMFrame>(*registers);
    caller->program = program;
    return caller;
}
