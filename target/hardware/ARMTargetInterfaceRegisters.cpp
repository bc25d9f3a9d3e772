/*
 * Keeps the stored core registers in step with the debug interface: a read has it fetch the
 * register first, and a write stores the value before reporting the change.
 */
#include "ARMTargetInterfaceRegisters.h"

#include "target/trace/ARMDebugInterface.h"

ARMTargetInterfaceRegisters::ARMTargetInterfaceRegisters(bool isARProfile, ARMDebugInterface *debugInterface)
    : ARMRegisters(isARProfile), debugInterface(debugInterface)
{
}

uint32_t ARMTargetInterfaceRegisters::registerValue(int number)
{
    debugInterface->fetchRegister(number);
    return ARMRegisters::registerValue(number);
}

void ARMTargetInterfaceRegisters::setRegisterValue(int number, uint32_t value)
{
    ARMRegisters::setRegisterValue(number, value);
    debugInterface->registerWritten(number, value);
}
