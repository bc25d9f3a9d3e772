/*
 * Default answers of the breakpoint handle, which derived breakpoints may override.
 */
#include "DebuggerBreakpoint.h"

DebuggerBreakpoint::~DebuggerBreakpoint() = default;

bool DebuggerBreakpoint::isPermanent() const { return false; }

bool DebuggerBreakpoint::isPrimaryFlagSet() const { return primaryFlag; }
