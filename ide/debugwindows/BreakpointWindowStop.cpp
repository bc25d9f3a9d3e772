// The breakpoints window at a stop of the target: the row of the breakpoint or caught exception
// that stopped it is marked, and the exception group of the session lists what it can catch.
#include "BreakpointWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/arm/core/ARMDebugger.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>

namespace {
BreakpointListItem *exceptionRow(CorvelListView *list, const QString &title, const QString &name)
{
    BreakpointListItem *found = nullptr;
    for (Q3ListViewItem *top = list->firstChild(); top; top = top->nextSibling()) {
        if (top->rtti() != BreakpointGroupItem::Rtti || !static_cast<BreakpointGroupItem *>(top)->exceptionGroup ||
            top->text(0) != title)
            continue;
        for (Q3ListViewItem *row = top->firstChild(); row; row = row->nextSibling())
            if (row->rtti() == BreakpointListItem::Rtti && static_cast<BreakpointListItem *>(row)->expression == name)
                found = static_cast<BreakpointListItem *>(row);
    }
    return found;
}
} // namespace

void BreakpointWindow::markStopLocation()
{
    list->clearSelection();
    const QList<BreakpointListItem *> rows = breakpointRows();
    for (BreakpointListItem *row : rows) {
        row->hit = false;
        row->updateText();
    }
    SymbolicDebuggerInterface *current = currentDebugger();
    const bool active = mainWindow && (isDebugging() || mainWindow->targetBusy());
    BreakpointListItem *marked = nullptr;
    if (active && current) {
        const std::set<DebuggerBreakpoint *> hits = current->hitBreakpoints();
        const auto firstRow = [&rows, current](auto stoppedBy) -> BreakpointListItem * {
            for (BreakpointListItem *row : rows)
                if (DebuggerBreakpoint *placed = row->debuggerBreakpoint(current); placed && stoppedBy(placed))
                    return row;
            return nullptr;
        };
        // The set is ordered by identity; its first member stands for the stop. A target need not
        // count a halt in front of a breakpoint's instruction as its hit.
        if (!hits.empty()) {
            marked = firstRow([first = *hits.begin()](DebuggerBreakpoint *placed) { return placed == first; });
        } else {
            const std::set<DebuggerBreakpoint *> atStop = current->stopBreakpoints();
            marked = firstRow([&atStop](DebuggerBreakpoint *placed) { return atStop.count(placed) > 0; });
        }
        if (!marked && hits.empty()) {
            QString title;
            const QString name = current->stopExceptionName(title);
            if (!name.isEmpty())
                marked = exceptionRow(list, title, name);
        }
    }
    if (marked) {
        marked->hit = true;
        marked->updateText();
        showRow(marked);
        if (marked->stopAll)
            mainWindow->breakExecution(true);
    }
    list->triggerUpdate();
}

void BreakpointWindow::updateExceptions()
{
    auto *arm = dynamic_cast<ARMDebugger *>(currentDebugger());
    if (!arm)
        return;
    QStringList names;
    const QString title = arm->vectorCatchNames(names);
    // A target without vector catch has no exception group at all.
    if (title.isEmpty())
        return;
    BreakpointGroupItem *group = createGroup(title);
    group->exceptionGroup = true;
    group->setPixmap(0, catalogueIcon("DebugInterrupt").pixmap(16, 16));
    while (Q3ListViewItem *row = group->firstChild())
        delete row;
    const QStringList saved = savedExceptions.value(title);
    Q3ListViewItem *after = nullptr;
    for (const QString &name : names) {
        auto *row = new BreakpointListItem(group, after);
        after = row;
        row->type = false;
        row->expression = name;
        const bool caught = saved.isEmpty() ? arm->isVectorCatchEnabled(name) : saved.contains(name);
        row->setState(caught ? BreakpointListItem::Enabled : BreakpointListItem::Disabled);
    }
}
