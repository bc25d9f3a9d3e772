/*
 * Builds rows that hold a copy of their bookmark, and applies a row height to the base item while
 * keeping it for rowHeight().
 */
#include "HistoryListViewItem.h"

HistoryListViewItem::HistoryListViewItem(Q3ListView *parent, Q3ListViewItem *after, const Bookmark &bookmark)
    : CorvelListViewItem(parent, after), place(bookmark)
{
}

HistoryListViewItem::HistoryListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const Bookmark &bookmark)
    : CorvelListViewItem(parent, after), place(bookmark)
{
}

void HistoryListViewItem::setRowHeight(int height)
{
    keptHeight = height;
    setHeight(height);
    invalidateHeight();
}
