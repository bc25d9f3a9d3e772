#pragma once
// What the target-connected main window does for the ARM debugger at a stop: it serves the
// program's debug I/O and semihosting requests and answers the stepping setting.
#include <QString>
#include <cstdint>

class TargetMemoryInterface;

class HalvaneDebuggerHelperFunctions
{
public:
    virtual ~HalvaneDebuggerHelperFunctions();
    // One request of the target library; `aligned` is bit 7 of the operation word.
    virtual void debugIORequest(TargetMemoryInterface *memory, uint32_t operation, uint32_t parameter,
                                bool aligned) = 0;
    // The value the program gets back in r0.
    virtual uint32_t semihostRequest(TargetMemoryInterface *memory, uint32_t r0, uint32_t r1) = 0;
    // "Environment/Debugger/Step Using Hardware Step".
    virtual bool stepUsingHardwareStep() { return false; }
    // "Environment/Debugger/Maximum Backtrace Calls", 0 to 1024.
    virtual int maxBacktraceCalls() { return 1024; }
    virtual void displayError(const QString &text) = 0;
};
