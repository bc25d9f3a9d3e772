#pragma once
// How a target or debug layer refuses a breakpoint or tracepoint request: the debugger that asked
// catches it and reports the text.
#include "HException.h"

class DebuggerBreakpointFailure : public HException
{
public:
    using HException::HException;
};
