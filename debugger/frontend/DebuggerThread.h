#pragma once
// One thread of the debugged program, for a debugger that keeps its own list of threads: the
// threads window shows its cells and its state.
#include <QString>

class DebuggerThread
{
public:
    virtual ~DebuggerThread() = default;
    // The cell of the threads window's column; empty for a column the thread does not fill.
    virtual QString columnText(int) const { return QString(); }
    // 1 waiting, 2 executing, 3 runnable; anything else is no state.
    virtual int state() const = 0;
};
