// The breakpoints window's rows in the debugger: the rows carry their states into the debug
// sessions through the window; all rows are placed again in hardware-first order.
#include "BreakpointWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <gui/lists/BreakpointListItem.h>

#include <algorithm>

SymbolicDebuggerInterface *BreakpointWindow::currentDebugger() const
{
    return mainWindow ? mainWindow->debugger() : nullptr;
}

bool BreakpointWindow::isDebugging() const
{
    // A load into the target counts: the rows are placed before the program runs.
    return mainWindow && (mainWindow->targetBusy() || mainWindow->debugSessionState() != 0);
}

void BreakpointWindow::setItemState(BreakpointListItem *row, int state)
{
    emit sourceBreakpointStateChanged(row->location, row->line);
    row->setState(state);
}

int BreakpointWindow::updateEditorMarkers()
{
    const QList<BreakpointListItem *> rows = breakpointRows();
    // Named hardware units first, then any hardware unit, then software breakpoints.
    const auto rank = [](const BreakpointListItem *row) {
        return !row->useHWbreakpoint ? 2 : row->hardwareBreakpoint.isEmpty() ? 1 : 0;
    };
    for (int pass = 0; pass < 3; ++pass)
        for (BreakpointListItem *row : rows)
            if (rank(row) == pass)
                row->reapplyState();
    const QList<BreakpointListItem *> parked = parkedRows;
    for (BreakpointListItem *row : parked)
        row->reapplyState();
    emit breakpointsChanged();
    return int(std::count_if(rows.begin(), rows.end(), [](const BreakpointListItem *row) {
        return row->type && row->state() == BreakpointListItem::Enabled;
    }));
}

void BreakpointWindow::replaceBreakpoint(BreakpointListItem *row)
{
    if (isDebugging() && row->debuggerBreakpoint(currentDebugger()) && row->parent()) {
        auto *copy = new BreakpointListItem(*row);
        showRow(copy);
        setItemState(copy, BreakpointListItem::Enabled);
        row->setState(BreakpointListItem::Removed);
    } else {
        setItemState(row, BreakpointListItem::Enabled);
    }
    updateEditorMarkers();
}
