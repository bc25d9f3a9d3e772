/*
 * Evaluates the named top-level rows again in place, each in its own context but with the frame
 * given by the caller. A row that fails shows the error as its value, and the pass goes on with
 * the next one.
 */
#include "WatchVariableView.h"

#include "VariableViewItem.h"

#include <base/link/ParserException.h>

void WatchVariableView::rebuild(ElfDwarfFrame *frame)
{
    suspendSorting();
    for (Q3ListViewItem *item = firstChild(); item; item = item->nextSibling()) {
        // Rows without a name have nothing to evaluate.
        if (item->rtti() != VariableViewItem::Rtti || item->text(ExpressionColumn).isEmpty())
            continue;
        auto *row = static_cast<VariableViewItem *>(item);
        setCurrentParent(row);
        EvaluationContext context = rowContext(row);
        context.frame = frame;
        try {
            addExpression(context, row->text(ExpressionColumn), row->expression);
        } catch (const ParserException &error) {
            // Read before the columns are emptied, to tell below whether the same error was
            // already shown; a repeated error is not marked as a change.
            const QString shown = row->text(ValueColumn);
            row->value = ExpressionValue();
            row->typeText.clear();
            for (int column = ValueColumn; column <= TypeColumn; ++column)
                row->setText(column, QString());
            row->setText(ValueColumn, error.text());
            if (shown == error.text())
                row->markUnchanged();
            row->state = VariableViewItem::NotEvaluated;
            row->setRenameEnabled(ValueColumn, false);
            // The members of the old value no longer apply; marked stale, they are left to
            // finishListing().
            for (Q3ListViewItem *child = row->firstChild(); child; child = child->nextSibling())
                if (child->rtti() == VariableViewItem::Rtti)
                    static_cast<VariableViewItem *>(child)->markStaleRecursive();
        }
    }
    resumeSorting();
    finishListing();
}
