// The breakpoints window's rows in the debugger: a state change places an enabled row in the
// current debugger or takes it out; the rows are placed again in hardware-first order.
#include "BreakpointWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/HException.h>
#include <debugger/arm/core/ARMDebugger.h>
#include <debugger/breakpoints/DebuggerBreakpoint.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>

#include <set>

SymbolicDebuggerInterface *BreakpointWindow::currentDebugger() const
{
    return mainWindow ? mainWindow->debugger() : nullptr;
}

bool BreakpointWindow::isDebugging() const
{
    return mainWindow && mainWindow->debugSessionState() != 0;
}

void BreakpointWindow::setItemState(BreakpointListItem *row, int state)
{
    emit sourceBreakpointStateChanged(row->location, row->line);
    applyState(row, state);
}

void BreakpointWindow::placeRow(BreakpointListItem *row, SymbolicDebuggerInterface *debugger)
{
    DebuggerBreakpoint *placed = row->debuggerBreakpoint(debugger);
    if (!placed) {
        const QPair<QString, Path> mapped =
            row->location.isEmpty() || !mainWindow ? QPair<QString, Path>() : mainWindow->mapDebugFilePath(row->location);
        if (!debugger || (mapped.second.isEmpty() && row->expression.isEmpty()))
            return;
        try {
            if (row->expression.isEmpty()) {
                placed = debugger->setSourceBreakpoint(mapped.first, mapped.second, row->line, row->counter,
                                                  row->useHWbreakpoint, false, row->action);
            } else {
                EvaluationScope scope;
                scope.frame = mainWindow->currentFrame();
                scope.source = mapped.second;
                scope.line = row->line;
                placed = debugger->setExpressionBreakpoint(scope, row->expression, row->trigger, row->counter,
                                                      row->useHWbreakpoint, false, row->action);
            }
        } catch (const HException &failure) {
            row->reason = QString::fromStdString(failure.message);
            return;
        }
        if (!placed)
            return;
        row->addDebuggerBreakpoint(debugger, placed);
        row->hardwareUsed = placed->isPermanent();
    }
    row->reason = placed->isSet ? QString() : placed->text;
}

void BreakpointWindow::removeFromDebuggers(BreakpointListItem *row)
{
    // Only a debugger of the running session may still hold the breakpoint.
    SymbolicDebuggerInterface *current = currentDebugger();
    for (const BreakpointListItem::DebuggerPair &pair : row->debuggerBreakpoints())
        if (current && pair.first == current)
            current->deleteBreakpoint(pair.second);
    row->forgetDebuggerBreakpoints();
}

void BreakpointWindow::catchException(BreakpointListItem *row, bool on)
{
    if (auto *arm = dynamic_cast<ARMDebugger *>(currentDebugger()))
        arm->setVectorCatch(row->expression, on);
    const auto saved = savedExceptions.find(row->group());
    if (saved == savedExceptions.end())
        return;
    if (!on)
        saved->removeAll(row->expression);
    else if (!saved->contains(row->expression))
        saved->append(row->expression);
}

void BreakpointWindow::applyState(BreakpointListItem *row, int state)
{
    SymbolicDebuggerInterface *debugger = currentDebugger();
    if (isDebugging() && debugger && !row->type) {
        // An exception row stays while debugging; its state is whether the target catches it.
        if (state == BreakpointListItem::Removed)
            return;
        catchException(row, state != BreakpointListItem::Disabled);
    } else if (isDebugging() && debugger) {
        if (state == BreakpointListItem::Enabled || state == BreakpointListItem::NotPlaced) {
            // Every debug session gets the breakpoint; the row shows the current one's.
            for (SymbolicDebuggerInterface *session = mainWindow->firstDebugger(); session;
                 session = mainWindow->nextDebugger())
                placeRow(row, session);
            state = row->debuggerBreakpoint(debugger) ? BreakpointListItem::Enabled : BreakpointListItem::NotPlaced;
        } else if (state == BreakpointListItem::Removed || state == BreakpointListItem::Disabled) {
            removeFromDebuggers(row);
        }
    }
    row->setState(state);
    if (state != BreakpointListItem::Removed) {
        if (Q3ListViewItem *group = row->parent())
            group->setVisible(true);
        row->setStateIcon(state);
        row->updateText();
        return;
    }
    if (parkedRows.contains(row))
        return;
    Q3ListViewItem *group = row->parent();
    if (group && group->text(0) == QLatin1String("Breakpoints") && group->childCount() == 1)
        group->setVisible(false);
    if (group)
        group->takeItem(row);
    else
        list->takeItem(row);
    parkedRows.append(row);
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
                applyState(row, row->state());
    const QList<BreakpointListItem *> parked = parkedRows;
    for (BreakpointListItem *row : parked)
        applyState(row, BreakpointListItem::Removed);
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
        applyState(row, BreakpointListItem::Removed);
    } else {
        setItemState(row, BreakpointListItem::Enabled);
    }
    updateEditorMarkers();
}
