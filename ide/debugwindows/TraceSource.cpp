/*
 * Carries trace requests to the ARM debugger and converts where the two sides differ: the sense of
 * the filter flag, signed against unsigned counts, and inclusive against half-open line ranges.
 */
#include "TraceSource.h"

#include <debugger/arm/core/ARMDebugger.h>

bool DebuggerTrace::traceEnabled()
{
    return debugger->traceEnabled();
}

void DebuggerTrace::setTraceEnabled(bool on)
{
    debugger->enableTrace(on);
}

void DebuggerTrace::resetTrace()
{
    debugger->clearTrace();
}

// The sources of an ARM target are its cores: a target of one core offers no choice.
QStringList DebuggerTrace::traceSourceNames()
{
    return debugger->coreNames();
}

void DebuggerTrace::selectTraceSource(const QString &name)
{
    debugger->selectCore(name);
}

void DebuggerTrace::setTraceFilter(bool include, const QStringList &names)
{
    // The debugger's flag means exclude, so include mode passes false.
    debugger->setTraceFilter(!include, names);
}

uint32_t DebuggerTrace::traceEntryCount(int kindMask)
{
    // A negative count from the debugger reads as no entries.
    return uint32_t(qMax(0, debugger->traceEventCount(kindMask)));
}

void DebuggerTrace::seekTraceEntry(int kindMask, int64_t start)
{
    debugger->seekTraceEvent(kindMask, int(qMax<int64_t>(0, start)));
}

bool DebuggerTrace::nextTraceEntry(int kindMask, uint64_t &address, uint64_t &timestamp, QString &description,
                                   int &kind, uint32_t &number)
{
    int entry = 0;
    if (!debugger->nextTraceEvent(kindMask, address, timestamp, description, kind, entry))
        return false;
    number = uint32_t(entry);
    return true;
}

bool DebuggerTrace::sourceLineRange(uint64_t address, uint64_t &low, uint64_t &high)
{
    Path file;
    int32_t line = 0;
    uint32_t start = 0, end = 0;
    if (!debugger->lineRangeAt(uint32_t(address), file, line, start, end))
        return false;
    low = start;
    // The end from the debugger is inclusive: 0x100 to 0x103 becomes [0x100, 0x104). Widening
    // before the addition keeps an end of 0xFFFFFFFF from wrapping to 0.
    high = uint64_t(end) + 1;
    return true;
}
