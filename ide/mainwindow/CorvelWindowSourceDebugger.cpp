/*
 * Answers the source editors' questions about the debug session by asking the main window, whose
 * state decides whether file names are mapped at all.
 */
#include "CorvelWindowSourceDebugger.h"
#include "CorvelWindow.h"

#include <debugger/frontend/SymbolicDebuggerInterface.h>

int CorvelWindowSourceDebugger::debugState()
{
    return window->debugSessionState();
}

QString CorvelWindowSourceDebugger::debuggerFileName(const Path &file)
{
    // Outside a session the file map would remember a lookup that found nothing.
    if (debugState() == 0 || file.isEmpty())
        return QString();
    return window->mapDebugFilePath(file).second.toString();
}

qint64 CorvelWindowSourceDebugger::sourceLineAddress(const Path &file, int line)
{
    SymbolicDebuggerInterface *debugger = debugState() != 0 ? window->debugger() : nullptr;
    if (!debugger || file.isEmpty())
        return -1;
    const QPair<QString, Path> mapped = window->mapDebugFilePath(file);
    // As without a session, -1 says that there is no address; a file the map does not know never
    // reaches the debugger.
    if (mapped.second.isEmpty())
        return -1;
    return qint64(debugger->sourceLineToAddresses(mapped.first, mapped.second, line));
}
