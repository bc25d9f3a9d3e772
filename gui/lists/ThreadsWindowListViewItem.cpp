/*
 * Compares thread rows by id in column 0, by number in the columns of a mask shared by all rows,
 * and otherwise through the base class.
 */
#include "ThreadsWindowListViewItem.h"

uint32_t ThreadsWindowListViewItem::numericColumns = 0;

ThreadsWindowListViewItem::ThreadsWindowListViewItem(Q3ListView *parent, Q3ListViewItem *after, uint32_t id)
    : CorvelListViewItem(parent, after), threadId(id)
{
}

int ThreadsWindowListViewItem::compare(Q3ListViewItem *other, int column, bool ascending) const
{
    auto *thread = dynamic_cast<ThreadsWindowListViewItem *>(other);
    if (column == 0) {
        if (!thread)
            return -1;
        return threadId < thread->threadId ? -1 : threadId > thread->threadId ? 1 : 0;
    }
    // The bound keeps the shift within the 32-bit mask. Values compare as signed, so 4294967295
    // counts as -1 and sorts before 0.
    if (column < 32 && (numericColumns & (1u << column))) {
        const int32_t mine = int32_t(text(column).toUInt());
        const int32_t theirs = int32_t(other->text(column).toUInt());
        return mine < theirs ? -1 : mine > theirs ? 1 : 0;
    }
    return CorvelListViewItem::compare(other, column, ascending);
}
