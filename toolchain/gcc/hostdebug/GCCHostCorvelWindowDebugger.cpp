/*
 * Supplies the fixed titles of the thread list, whose order must match the column numbers of the
 * cells.
 */
#include "GCCHostCorvelWindowDebugger.h"
#include "GDBFrame.h"

QStringList GCCHostCorvelWindowDebugger::threadColumns() const
{
    return {QStringLiteral("ID"), QStringLiteral("Location"), QStringLiteral("Address"), QStringLiteral("State")};
}

void GCCHostCorvelWindowDebugger::frameArguments(const GDBFrame &frame, VariableListBuilder &printer) const
{
    frame.listArguments(printer);
}
