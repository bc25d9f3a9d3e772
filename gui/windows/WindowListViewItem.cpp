/*
 * Ties a list row to its editor and orders rows by asking ShellHost for line counts and sizes, not
 * by the shown text; other columns use the base class.
 */
#include "WindowListViewItem.h"

#include <gui/groups/ShellHost.h>

WindowListViewItem::WindowListViewItem(Q3ListView *parent, QWidget *editor)
    : CorvelListViewItem(parent, nullptr), edit(editor)
{
}

WindowListViewItem::WindowListViewItem(Q3ListViewItem *parent, QWidget *editor)
    : CorvelListViewItem(parent, nullptr), edit(editor)
{
}

int WindowListViewItem::compare(Q3ListViewItem *other, int column, bool) const
{
    auto *row = dynamic_cast<WindowListViewItem *>(other);
    if (row && (column == 1 || column == 2)) {
        ShellHost *host = ShellHost::current();
        // Worked out in 64 bits and cut to -1, 0 or 1: a size difference of 4294967296 returned as
        // int would become 0 and look equal.
        const qint64 difference = column == 1 ? qint64(host->lineCount(edit)) - host->lineCount(row->edit)
                                              : host->fileSize(edit) - host->fileSize(row->edit);
        return difference < 0 ? -1 : difference > 0 ? 1 : 0;
    }
    // The base always compares as for an ascending sort, whatever the direction.
    return CorvelListViewItem::compare(other, column, true);
}
