#pragma once
// The base of the rows of a history list that stand for one bookmark: the bookmark itself and
// a row height of its own that survives the list setting the row up again.
#include <gui/lists/CorvelListViewItem.h>
#include <project/diagnostics/Bookmark.h>

class HistoryListViewItem : public CorvelListViewItem
{
public:
    HistoryListViewItem(Q3ListView *parent, Q3ListViewItem *after, const Bookmark &bookmark);
    HistoryListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const Bookmark &bookmark);

    // A full copy: dates, tags and unique id included.
    Bookmark bookmark() const { return place; }
    // The bookmark the row holds, for lookups that keep no copy.
    const Bookmark &heldBookmark() const { return place; }
    // Keeps the height, applies it and has the list measure the row again.
    void setRowHeight(int height);
    int rowHeight() const { return keptHeight; }

protected:
    Bookmark place;

private:
    int keptHeight = 0;
};
