/*
 * Passes the rows' requests on to the breakpoints window and its main window, so that rows reach
 * debuggers, frames and saved exception sets without knowing either.
 */
#include "BreakpointWindowRowOwner.h"
#include "BreakpointWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/arm/core/ARMDebugger.h>

// Null outside a session, even if the window still has a current debugger.
SymbolicDebuggerInterface *BreakpointWindowRowOwner::activeDebugger() const
{
    return window->isDebugging() ? window->currentDebugger() : nullptr;
}

SymbolicDebuggerInterface *BreakpointWindowRowOwner::firstDebugger()
{
    return window->mainWindow ? window->mainWindow->firstDebugger() : nullptr;
}

SymbolicDebuggerInterface *BreakpointWindowRowOwner::nextDebugger()
{
    return window->mainWindow ? window->mainWindow->nextDebugger() : nullptr;
}

QPair<QString, Path> BreakpointWindowRowOwner::mapDebugFilePath(const Path &file)
{
    return window->mainWindow->mapDebugFilePath(file);
}

ElfDwarfFrame *BreakpointWindowRowOwner::currentFrame()
{
    return window->mainWindow->currentFrame();
}

// Sets the catch on an ARM target first, then brings the saved set into line. A group without a
// saved set gets none here.
void BreakpointWindowRowOwner::catchException(BreakpointListItem *row, bool on)
{
    if (auto *arm = dynamic_cast<ARMDebugger *>(window->currentDebugger()))
        arm->setVectorCatch(row->expression, on);
    const auto saved = window->savedExceptions.find(row->group());
    if (saved == window->savedExceptions.end())
        return;
    // The contains test keeps a name from being listed twice.
    if (!on)
        saved->removeAll(row->expression);
    else if (!saved->contains(row->expression))
        saved->append(row->expression);
}

// A row is parked once at most; debuggingStopped empties the list.
void BreakpointWindowRowOwner::parkRemovedRow(BreakpointListItem *row)
{
    if (!window->parkedRows.contains(row))
        window->parkedRows.append(row);
}
