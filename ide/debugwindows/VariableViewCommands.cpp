// What the user does to the rows of a variable view besides choosing formats: editing values,
// the data commands, deleting watches and the context menu.
#include "VariableView.h"

#include "VariableViewItem.h"

#include <mainwindow/CorvelWindow.h>

#include <base/link/ParserException.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/menus/CorvelPopupMenu.h>

namespace {
// Every debug window shows the change the debugger made.
void refreshDebugWindows()
{
    if (corvelWindow)
        corvelWindow->refreshDebugValues();
}
} // namespace

// Puts ungrouped text in the value cell before the in-place editor opens, because startRename()
// edits whatever the cell shows. The text comes from the stored value and the row's own format, so
// a row shown in hexadecimal is also edited in hexadecimal. Cancelling the edit brings the grouped
// text back through VariableViewItem::cancelRename().
void VariableView::clickedItem(Q3ListViewItem *item, const QPoint &, int column)
{
    // The rtti check is what makes the static_cast below valid, since a list view can hold other
    // kinds of items.
    if (!item || item->rtti() != VariableViewItem::Rtti)
        return;
    auto *row = static_cast<VariableViewItem *>(item);
    // The editor starts from plain digits. A row that cannot be edited may show an error text in
    // place of its value: that stays.
    if (row->renameEnabled(ValueColumn) && !row->text(ExpressionColumn).isEmpty())
        row->setText(ValueColumn, formatValue(row->value, row->format, false));
    if (column >= 0 && row->renameEnabled(column))
        row->startRename(column);
}

// Turns the edited text into an assignment made by the debugger. Nothing is written to row->value
// here; the row shows the result once the windows are refreshed.
void VariableView::renamedItem(Q3ListViewItem *item, int column, const QString &text)
{
    if (column != ValueColumn || !item || item->rtti() != VariableViewItem::Rtti)
        return;
    auto *row = static_cast<VariableViewItem *>(item);
    SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr;
    try {
        // -1 means that the row follows the default format, so it is resolved before the test for
        // character format below.
        const int format = row->format == -1 ? defaultDisplayFormat() : row->format;
        // A row without a source path asks the debugger where its variable is declared. This comes
        // before rowContext(row) is called, and path and line change only when the lookup
        // succeeds.
        if (row->path.isEmpty() && debugger) {
            Path declared;
            int32_t line = 0;
            if (debugger->declarationAtAddress(row->address, row->expression, declared, line)) {
                row->path = declared;
                row->line = line;
            }
        }
        // Only the part before the first '#' is assigned to: "count#2" gives "count", and an
        // expression without '#' stays whole.
        const QString expression = row->expression.section(QLatin1Char('#'), 0, 0);
        // In character format the code of the first character is the value: "A" assigns 65, "5"
        // assigns 53, and an empty text assigns 0. In the other formats the old value is passed
        // along with the text.
        const ExpressionValue value =
            format == 1 ? ExpressionValue::makeSigned(text.isEmpty() ? 0 : text.at(0).unicode(), int(row->byteSize))
                        : ExpressionValue::fromText(row->value, text);
        if (debugger)
            debugger->assignExpressionValue(rowContext(row), expression, value);
    } catch (const ParserException &) {
        // A rejected value changes nothing; the refresh shows the old one again.
    }
    refreshDebugWindows();
}

QString VariableView::dataCommandExpression(int command, const QString &x)
{
    switch (command) {
    case SetToZero: return x + QStringLiteral("=0");
    case SetToOne: return x + QStringLiteral("=1");
    case Increment: return x + QStringLiteral("++");
    case Decrement: return x + QStringLiteral("--");
    case Invert: return x + QStringLiteral("=~") + x;
    // Negate has no case of its own and ends here: "n" becomes "n=-n".
    default: return x + QStringLiteral("=-") + x;
    }
}

// The command works through the side effect of evaluating an assignment, for example "n++" or
// "n=~n", so the resulting value is dropped. Once a row is selected, the refresh and the raising
// of this view happen even if the debugger rejects the expression.
void VariableView::runDataCommand(DataCommand command)
{
    VariableViewItem *row = selectedRow();
    if (!row)
        return;
    if (SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr) {
        try {
            ExpressionValue ignored;
            debugger->evaluateExpressionValue(rowContext(row), dataCommandExpression(command, row->expression),
                                              ignored);
        } catch (const ParserException &) {
        }
    }
    refreshDebugWindows();
    if (corvelWindow)
        corvelWindow->raiseWindow(this);
}

void VariableView::dataSetToZero() { runDataCommand(SetToZero); }
void VariableView::dataSetToOne() { runDataCommand(SetToOne); }
void VariableView::dataIncrement() { runDataCommand(Increment); }
void VariableView::dataDecrement() { runDataCommand(Decrement); }
void VariableView::dataInvert() { runDataCommand(Invert); }
void VariableView::dataNegate() { runDataCommand(Negate); }

// Deletes a whole watch, even when only one of its members is selected: the loop climbs from the
// selected row to its top-level row. The placeholder row, known by its empty expression text, is
// left alone.
void VariableView::deleteSelectedWatch()
{
    if (!watch)
        return;
    Q3ListViewItem *top = selectedItem() ? selectedItem() : currentItem();
    while (top && top->parent())
        top = top->parent();
    if (top && !top->text(ExpressionColumn).isEmpty() && top->rtti() == VariableViewItem::Rtti) {
        // The neighbour is looked up while the row is still in the list, preferring the one above.
        Q3ListViewItem *next = top->itemAbove();
        if (!next) {
            // itemBelow() of an open row is its first member, which goes stale together with it.
            // Closing the row first makes the next top-level row the neighbour.
            top->setOpen(false);
            next = top->itemBelow();
        }
        static_cast<VariableViewItem *>(top)->markStaleRecursive();
        finishListing();
        if (next) {
            setCurrentItem(next);
            setSelected(next, true);
        }
    }
    selectionChanged(selectedRow());
}

void VariableView::del() { deleteSelectedWatch(); }
void VariableView::deleteWatch() { deleteSelectedWatch(); }

void VariableView::deleteAllWatches()
{
    if (!watch)
        return;
    // clear() takes the placeholder with it, so the new one can be added only afterwards.
    clear();
    ensurePlaceholderRow();
    selectionChanged(selectedRow());
}

void VariableView::contextMenuRequested(Q3ListViewItem *item, const QPoint &point, int)
{
    if (!item || item->rtti() != VariableViewItem::Rtti)
        return;
    clearShortcuts(menu);
    // The first entry selected, so that Return at once carries it out.
    QAction *first = menu->actions().value(0);
    // value(0) gives null for an empty menu. Passing the action to exec() also places the menu so
    // that this entry lies at the clicked point.
    menu->setActiveAction(first);
    menu->exec(point, first);
}
