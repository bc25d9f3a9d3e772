// The ARM debugger's trace window: the target's trace records as lines of text, filtered by
// kind, core and the function filter.
#include "debugger/arm/core/ARMDebugger.h"

#include "ARMDebuggerTraceEnvironment.h"
#include "ARMTraceEventDecoder.h"

ARMTraceEventDecoder &ARMDebugger::freshTraceDecoder()
{
    traceDecoder = std::make_unique<ARMTraceEventDecoder>(traceEnvironment.get(), isMProfile, selectedCoreId);
    return *traceDecoder;
}

int ARMDebugger::traceEventCount(int filter)
{
    return freshTraceDecoder().traceEventCount(filter);
}

void ARMDebugger::seekTraceEvent(int filter, int position)
{
    freshTraceDecoder().seekTraceEvent(filter, position);
}

bool ARMDebugger::nextTraceEvent(int filter, uint64_t &address, uint64_t &timestamp, QString &text, int &kind,
                                 int &number)
{
    ARMTraceEventDecoder &decoder = traceDecoder ? *traceDecoder : freshTraceDecoder();
    return decoder.nextTraceEvent(filter, address, timestamp, text, kind, number);
}
