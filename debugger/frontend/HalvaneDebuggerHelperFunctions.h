#pragma once
// What the target-connected main window does for the ARM debugger at a stop: it serves the
// program's debug I/O and semihosting requests and answers the stepping setting.
#include <QString>
#include <QStringList>
#include <cstdint>

class TargetMemoryInterface;

class HalvaneDebuggerHelperFunctions
{
public:
    virtual ~HalvaneDebuggerHelperFunctions();
    // One request of the target library; `aligned` is bit 7 of the operation word.
    virtual void debugIORequest(TargetMemoryInterface *memory, uint32_t operation, uint32_t parameter,
                                bool aligned) = 0;
    // The value the program gets back in r0. The second memory is not used; the flags say whether
    // doubles sit on 8-byte boundaries, whether the parameter block has 64-bit fields and whether a
    // formatted write's argument list is an AArch64 va_list.
    virtual uint32_t semihostingRequest(TargetMemoryInterface *memory, TargetMemoryInterface *secondMemory,
                                        uint32_t operation, uint32_t parameter, bool doubleAligned, bool is64Bit,
                                        bool argumentList64Bit) = 0;
    // A command of the target library's communication channel; 0 when served, else -1.
    virtual int debugIOCommand(TargetMemoryInterface *memory, int command, int value, uint32_t address,
                               uint32_t length)
    {
        (void)memory, (void)command, (void)value, (void)address, (void)length;
        return -1;
    }
    // A debug start: the program's files are closed and it gets these arguments.
    virtual void resetDebugIO(const QStringList &arguments) { (void)arguments; }
    // "Environment/Debugger/Step Using Hardware Step".
    virtual bool stepUsingHardwareStep() { return false; }
    // "Environment/Debugger/Maximum Backtrace Calls", 0 to 1024.
    virtual int maxBacktraceCalls() { return 1024; }
    virtual void displayError(const QString &text) = 0;
};
