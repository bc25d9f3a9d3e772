/*
 * Forwards the profile's reads to the ARM debugger it was given, which must outlive this object.
 * The calls are passed on as they are, except that count addresses and function names are adjusted
 * on the way.
 */
#include "ExecutionCountSource.h"

#include <debugger/arm/core/ARMDebugger.h>

bool DebuggerExecutionCounts::traceEnabled()
{
    return debugger->traceEnabled();
}

void DebuggerExecutionCounts::collectExecutionCounts()
{
    debugger->firstExecutionCount();
}

uint64_t DebuggerExecutionCounts::executionCountTotal()
{
    return debugger->executionCountTotal();
}

bool DebuggerExecutionCounts::nextExecutionCount(uint64_t &address, uint64_t &count, QString &details)
{
    if (!debugger->nextExecutionCount(address, count, details))
        return false;
    // Bit 0 of an ARM code address can mark Thumb state and is not part of the location: 0x8001
    // becomes 0x8000.
    address &= ~uint64_t(1);
    return true;
}

void DebuggerExecutionCounts::functionNameAt(uint64_t address, QString &name)
{
    // The lookup writes into a local, so nothing a failed one leaves there reaches the caller's
    // name.
    QString found;
    uint64_t start = 0;
    if (debugger->functionSymbolAt(address, found, start))
        name = found;
}

QString DebuggerExecutionCounts::formatAddress(uint64_t address)
{
    return ARMDebugger::codeAddressText(address);
}

void DebuggerExecutionCounts::clearExecutionCounts()
{
    debugger->clearExecutionCounts();
}
