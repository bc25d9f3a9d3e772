#pragma once
// The debug access of an operation as a scope: a running program is stopped for it and runs on
// when it ends, on every way out, also when the operation throws.
#include "GDBHostDebugger.h"

#include <exception>

class DebugAccess
{
public:
    explicit DebugAccess(GDBHostDebugger &debugger) : debugger(debugger) { debugger.beginDebugAccess(); }
    ~DebugAccess() noexcept(false)
    {
        if (!std::uncaught_exceptions()) {
            debugger.endDebugAccess();
            return;
        }
        // The operation's own failure is the one the caller sees.
        try {
            debugger.endDebugAccess();
        } catch (...) {
        }
    }
    DebugAccess(const DebugAccess &) = delete;
    DebugAccess &operator=(const DebugAccess &) = delete;

private:
    GDBHostDebugger &debugger;
};
