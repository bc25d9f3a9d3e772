#pragma once
// The main window's answers to the debugger's callbacks: the disassembly and stepping settings,
// errors shown by the window and source lines from the window's per-session cache.
#include <base/core/Path.h>
#include <base/memmap/SymbolicDebuggerInterfaceHelpers.h>

class CorvelWindow;

class CorvelWindowDebuggerHelperFunctions : public SymbolicDebuggerInterfaceHelpers
{
public:
    explicit CorvelWindowDebuggerHelperFunctions(CorvelWindow *window) : window(window) {}

    // "Environment/Debugger/Disassembly Show Labels" and "Environment/Debugger/Disassembly Show Source".
    bool disassemblyShowLabels() const override;
    bool disassemblyShowSource(uint64_t address, int instructionSet) const override;
    QString sourceLineText(const QString &file, int line) const override;
    // "Environment/Debugger/Step Using Hardware Step".
    bool stepUsingHardwareStep() const;
    void reportError(const QString &text);
    // Line `line` (1-based) of the file; empty below 1 or past its end.
    QString sourceLine(const Path &file, int line);
    // The threads window's script answers: the current thread's storage (none when it gives 0,
    // so the debugger asks the program's run time) and a task's name.
    bool threadLocalStorageBase(uint64_t &base) const override;
    QString taskName(uint32_t value) const override;
    // "Environment/Debugger/Maximum Backtrace Calls".
    int maximumBacktraceCalls() const;

private:
    CorvelWindow *window;
};
