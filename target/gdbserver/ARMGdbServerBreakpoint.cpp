/*
 * Ties a debugger breakpoint to its server record: the constructor stores the pointer it is given
 * and the destructor hands it back through the server object, which must still exist then.
 */
#include "ARMGdbServerBreakpoint.h"

#include "GdbServerTargetInterfaceImpl.h"

ARMGdbServerBreakpoint::ARMGdbServerBreakpoint(GdbServerTargetInterfaceImpl *server, GdbServerBreakpointRecord *record,
                                               uint32_t start, uint32_t length, uint32_t value, uint32_t mask,
                                               int ignoreCount, uint32_t flags, int kindValue)
    : ARMRangedBreakpoint(start, length, value, mask, ignoreCount, flags), server(server), record(record),
      kindValue(kindValue)
{
}

ARMGdbServerBreakpoint::~ARMGdbServerBreakpoint()
{
    server->releaseBreakpoint(record);
}
