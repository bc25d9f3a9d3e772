#include "HostDebugger.h"

#include <cstring>

HostDebugger::HostDebugger(CorvelWindow *window)
    : SymbolicDebuggerInterface(static_cast<CorvelWindowDebuggerHelperFunctions *>(this)),
      CorvelWindowDebuggerHelperFunctions(window)
{
}

void HostDebugger::readMemoryForDisplay(uint64_t, uint32_t length, unsigned char *buffer)
{
    // Nothing is read: the view shows zeros rather than stale bytes.
    if (buffer)
        std::memset(buffer, 0, length);
}
