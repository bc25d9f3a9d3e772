// The breakpoints window's look-ups by source line, address and text, the moves between rows,
// the editors' line edits and the end of a debug session.
#include "BreakpointWindow.h"

#include <hostdebug/GDBBreakpoint.h>
#include <mainwindow/CorvelWindow.h>

#include <debugger/breakpoints/DebuggerBreakpoint.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>
#include <widget/CodeEdit.h>

namespace {
// Address breakpoints are told apart by their text alone: a row reading "0x8000" counts, one
// reading "main.c:12" doesn't. A change to the text format of rows therefore also changes
// findBreakpoint and debuggingStopped.
bool isAddressRow(const Q3ListViewItem *row)
{
    return row->text(0).startsWith(QLatin1String("0x"));
}
} // namespace

uint64_t BreakpointWindow::placedAddress(const DebuggerBreakpoint *placed)
{
    // The breakpoint slot holds 32 bits, which a position-independent host program's addresses pass.
    if (const auto *host = dynamic_cast<const GDBBreakpoint *>(placed))
        return host->fullAddress();
    return placed->address();
}

// Searches top-level rows only, since groups sit directly under the list. Null when no group has
// exactly this name.
BreakpointGroupItem *BreakpointWindow::findGroup(const QString &name) const
{
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling())
        if (row->rtti() == BreakpointGroupItem::Rtti && row->text(0) == name)
            return static_cast<BreakpointGroupItem *>(row);
    return nullptr;
}

// Works in two passes. The rows' own locations are compared first, which needs no debugger; only
// when none matches is the line turned into an address and compared with the address rows.
BreakpointListItem *BreakpointWindow::findBreakpoint(const Path &path, int line) const
{
    const QList<BreakpointListItem *> rows = breakpointRows();
    for (BreakpointListItem *row : rows)
        if (row->matchesLocation(path, line))
            return row;
    // An address breakpoint set in the disassembly shows on the source line of its address.
    SymbolicDebuggerInterface *debugger = currentDebugger();
    // The second pass needs a running session with files loaded, because a line has an address
    // only through the debugger's symbols.
    if (!isDebugging() || !debugger || debugger->loadedFiles().isEmpty())
        return nullptr;
    const QPair<QString, Path> mapped = mainWindow->mapDebugFilePath(path);
    if (mapped.second.isEmpty())
        return nullptr;
    // All bits set is the debugger's answer for a line without an address, so it must not be
    // compared with the rows.
    const uint64_t address = debugger->sourceLineToAddresses(mapped.first, mapped.second, line);
    if (address == ~uint64_t(0))
        return nullptr;
    // Only address rows count here. Without that test a source breakpoint placed at the same
    // address would be reported for a line it was not set on.
    for (BreakpointListItem *row : rows)
        if (DebuggerBreakpoint *placed = row->currentDebuggerBreakpoint(debugger);
            placed && isAddressRow(row) && placedAddress(placed) == address)
            return row;
    return nullptr;
}

// Unlike the second pass of findBreakpoint this accepts a row of either kind, as long as it has a
// breakpoint in the current debugger. Null outside a session.
BreakpointListItem *BreakpointWindow::findBreakpointAtAddress(uint64_t address) const
{
    SymbolicDebuggerInterface *debugger = currentDebugger();
    if (!isDebugging() || !debugger)
        return nullptr;
    for (BreakpointListItem *row : breakpointRows())
        if (DebuggerBreakpoint *placed = row->currentDebuggerBreakpoint(debugger); placed && placedAddress(placed) == address)
            return row;
    return nullptr;
}

BreakpointListItem *BreakpointWindow::findBreakpointByText(const QString &text) const
{
    for (BreakpointListItem *row : breakpointRows())
        if (row->text(0) == text)
            return row;
    return nullptr;
}

// Null for no row, for a group and for an exception row, whose type is false (updateExceptions
// makes those). Callers can pass the list's selection unchecked.
BreakpointListItem *BreakpointWindow::asSourceBreakpoint(Q3ListViewItem *row)
{
    if (!row || row->rtti() != BreakpointListItem::Rtti)
        return nullptr;
    auto *breakpoint = static_cast<BreakpointListItem *>(row);
    return breakpoint->type ? breakpoint : nullptr;
}

namespace {
// Writes trace on both paths, so the caller's variable is set even without a row; state 0 then
// stands for no breakpoint.
int stateOf(const BreakpointListItem *row, bool &trace)
{
    trace = row && row->isTracePoint();
    return row ? row->state() : 0;
}
} // namespace

int BreakpointWindow::lineBreakpointState(const Path &path, int line, bool &trace) const
{
    return stateOf(findBreakpoint(path, line), trace);
}

int BreakpointWindow::addressBreakpointState(uint64_t address, bool &trace) const
{
    return stateOf(findBreakpointAtAddress(address), trace);
}

// The tip is left untouched when the line has no breakpoint.
bool BreakpointWindow::marginTip(const Path &path, int line, QString &tip) const
{
    const BreakpointListItem *row = findBreakpoint(path, line);
    if (!row)
        return false;
    tip = row->tipText(currentDebugger());
    return true;
}

void BreakpointWindow::selectBreakpointAt(const Path &path, int line)
{
    if (BreakpointListItem *row = findBreakpoint(path, line))
        showRow(row);
}

void BreakpointWindow::goToSource()
{
    const BreakpointListItem *row = asSourceBreakpoint(list->selectedItem());
    if (!row || !mainWindow || !row->expression.isEmpty() || row->location.isEmpty() || row->line == 0)
        return;
    const QPair<QString, Path> mapped = mainWindow->mapDebugFilePath(row->location);
    if (CodeEdit *edit = mainWindow->showSourceLocation(mapped.first, mapped.second)) {
        mainWindow->activateEditor(edit);
        edit->gotoLine(row->line, -1);
    }
}

// Steps along siblings. Without a selection, or after the last sibling, it starts again at the
// first row of the list. A group can be selected on the way; goToSource ignores it.
void BreakpointWindow::nextBreakpoint()
{
    Q3ListViewItem *selected = list->selectedItem();
    Q3ListViewItem *next = selected && selected->nextSibling() ? selected->nextSibling() : list->firstChild();
    if (!next)
        return;
    list->setSelected(next, true);
    list->setCurrentItem(next);
    goToSource();
}

// Moves by itemAbove, so it follows the rows as displayed and can step from a group's first
// breakpoint to the group. At the top it wraps to the last item.
void BreakpointWindow::previousBreakpoint()
{
    Q3ListViewItem *selected = list->selectedItem();
    Q3ListViewItem *above = selected ? selected->itemAbove() : nullptr;
    if (!above)
        above = list->lastItem();
    if (!above)
        return;
    list->setSelected(above, true);
    list->setCurrentItem(above);
    goToSource();
}

// A breakpoint on the insertion line itself moves too: with 2 lines inserted at 10, a row on 10
// goes to 12 and one on 9 stays.
void BreakpointWindow::linesInserted(const Path &path, int line, int count)
{
    for (BreakpointListItem *row : breakpointRows())
        if (row->location == path && row->line >= line) {
            row->line += count;
            row->updateText();
        }
}

void BreakpointWindow::editorLinesChanged(const Path &path, int line, int delta)
{
    if (delta > 0) {
        linesInserted(path, line, delta);
        return;
    }
    // A breakpoint on a deleted line goes with it rather than landing on an unrelated line above.
    const int deleted = -delta;
    for (BreakpointListItem *row : breakpointRows()) {
        if (row->location != path || row->line < line)
            continue;
        if (row->line < line + deleted) {
            setItemState(row, BreakpointListItem::Removed);
        } else {
            row->line -= deleted;
            row->updateText();
        }
    }
    updateEditorMarkers();
}

// Rows outlive the session but their debugger breakpoints don't, so the rows that stay drop their
// references.
void BreakpointWindow::debuggingStopped(bool deleteAddressBreakpoints)
{
    // The loop runs over the returned list, not along sibling links, so deleting a row doesn't
    // break the step to the next.
    for (BreakpointListItem *row : breakpointRows()) {
        if (deleteAddressBreakpoints && isAddressRow(row))
            delete row;
        else
            row->forgetDebuggerBreakpoints();
    }
    // Parked rows were collected by parkRemovedRow; they let go of the debugger's breakpoints
    // before they are deleted.
    for (BreakpointListItem *row : parkedRows)
        row->forgetDebuggerBreakpoints();
    deleteParkedRows();
}

// The stop marking runs without a session as well, since markStopLocation first clears the old hit
// marks and only then looks for a new one.
void BreakpointWindow::refreshDebugState()
{
    if (currentDebugger() && isDebugging())
        updateEditorMarkers();
    markStopLocation();
}
