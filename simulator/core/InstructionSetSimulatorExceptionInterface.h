#pragma once
// The exception entries that instruction handlers ask for.
#include <cstdint>

class InstructionSetSimulatorExceptionInterface
{
public:
    virtual ~InstructionSetSimulatorExceptionInterface() = default;

    virtual void stopExecution() = 0;
    virtual void undefinedInstruction() = 0;
    virtual void supervisorCall() = 0;
    virtual void secureMonitorCall() = 0;
    virtual void pollInterrupt() = 0;
};
