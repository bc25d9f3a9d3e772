// Breakpoints of the GDB session: GDB keeps them, the debugger keeps GDB's number for each, and a
// file's line table, read from GDB once, decides which lines can hold one.
#include "GDBHostDebugger.h"

#include "DebugAccess.h"

#include <toolchain/gcc/hostdebug/GDBMIRecord.h>
#include <toolchain/gcc/hostdebug/GDBMIResult.h>

#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>


// Both kinds of breakpoint end here, so location must arrive as finished, quoted arguments. The
// result is null unless GDB answers done and describes the breakpoint; otherwise breakpoints owns
// the new object until deleteBreakpoint or endDebugSession frees it.
GDBBreakpoint *GDBHostDebugger::insertBreakpoint(const QString &location)
{
    GDBMIResult reply;
    if (sendCommand(QStringLiteral("-break-insert ") + location, &reply) != QLatin1String("done") ||
        !reply.find(QStringLiteral("bkpt")))
        return nullptr;
    auto *breakpoint =
        new GDBBreakpoint(reply.string(QStringLiteral("bkpt.number")), reply.string(QStringLiteral("bkpt.addr")));
    breakpoints.push_back(breakpoint);
    return breakpoint;
}

DebuggerBreakpoint *GDBHostDebugger::setSourceBreakpoint(const QString &program, const Path &file, int32_t line, int,
                                                         bool, bool, const QString &, const QString &)
{
    // A line GDB knows no code of takes no breakpoint, and GDB is not asked.
    if (sourceLineToAddresses(program, file, line) == ~uint64_t(0))
        return nullptr;
    DebugAccess access(*this);
    return insertBreakpoint(QStringLiteral("--source %1 --line %2").arg(encodeCString(file.toString())).arg(line));
}

DebuggerBreakpoint *GDBHostDebugger::setExpressionBreakpoint(const EvaluationContext &context, const QString &location,
                                                             const QString &, int, bool, bool, const QString &,
                                                             const QString &)
{
    DebugAccess access(*this);
    selectFrame(context.frame);
    // The user's text stays one argument, so it cannot add options of its own.
    return insertBreakpoint(encodeCString(location));
}

// Takes null or a breakpoint of another class without effect. The object leaves both collections
// before it is freed, since hitBreakpoints hands out the pointers it finds there.
void GDBHostDebugger::deleteBreakpoint(DebuggerBreakpoint *breakpoint)
{
    auto *gdbBreakpoint = dynamic_cast<GDBBreakpoint *>(breakpoint);
    if (!gdbBreakpoint)
        return;
    const auto at = std::find(breakpoints.begin(), breakpoints.end(), gdbBreakpoint);
    if (at != breakpoints.end())
        breakpoints.erase(at);
    hitBreakpointSet.erase(gdbBreakpoint);
    // The number is read from the object, so this must come before the delete.
    sendCommand(QStringLiteral("-break-delete ") + gdbBreakpoint->number(), nullptr);
    delete gdbBreakpoint;
}

std::set<DebuggerBreakpoint *> GDBHostDebugger::hitBreakpoints()
{
    return {hitBreakpointSet.begin(), hitBreakpointSet.end()};
}

// Gives the lowest address of the line's code, or all bits set when there is no session or no
// code; setSourceBreakpoint and setNextStatement both refuse such a line.
uint64_t GDBHostDebugger::sourceLineToAddresses(const QString &, const Path &file, int32_t line)
{
    if (!gdbProcess)
        return ~uint64_t(0);
    // The tables of all files are dropped at once, and a file's table is read again when next
    // asked for.
    if (lineMapStale) {
        sourceAddressMap.clear();
        lineMapStale = false;
    }
    bool created = false;
    sourceAddressMap.fileEntry(file, true, created);
    // The entry exists from the first question on, even if GDB fails or lists nothing, so GDB is
    // asked once per file until the map is cleared.
    if (created) {
        GDBMIResult reply;
        if (sendCommand(QStringLiteral("-symbol-list-lines ") + encodeCString(file.toString()), &reply) ==
            QLatin1String("done"))
            for (GDBMIResult *entry : reply.findAll(QStringLiteral("lines.*")))
                sourceAddressMap.addLine(file, entry->string(QStringLiteral("line")).toInt(),
                                         entry->string(QStringLiteral("pc")).toULongLong(nullptr, 0));
    }
    uint64_t address = 0;
    return sourceAddressMap.lowestLineAddress(file, line, address) ? address : ~uint64_t(0);
}
