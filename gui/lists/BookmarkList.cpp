/*
 * Walks the rows of a list view to find, collect or move bookmarks. All three services go through
 * one visitor loop, which ignores rows of other kinds. File matches are made between Path objects
 * built from each row's stored text, not between the texts themselves.
 */
#include "BookmarkList.h"

#include "BookmarkItem.h"

#include <base/core/Path.h>
#include <gui/q3/Q3ListView.h>
#include <gui/q3/Q3ListViewItemIterator.h>

#include <algorithm>

namespace {
// The visitor returns false to end the walk early and true to go on.
template <class Visit>
void forEachBookmark(Q3ListView *view, Visit visit)
{
    for (Q3ListViewItemIterator it(view); it.current(); ++it)
        if (auto *bookmark = dynamic_cast<BookmarkItem *>(it.current()))
            if (!visit(bookmark))
                return;
}
} // namespace

void BookmarkList::sortByLine()
{
    std::stable_sort(begin(), end(), [](const BookmarkItem *a, const BookmarkItem *b) { return a->line() < b->line(); });
}

void bookmarkLinesInserted(Q3ListView *view, const Path &file, int line, int count)
{
    forEachBookmark(view, [&](BookmarkItem *bookmark) {
        if (bookmark->line() > line && Path(bookmark->path()) == file)
            bookmark->setLine(bookmark->line() + count);
        return true;
    });
}

BookmarkItem *findBookmark(Q3ListView *view, int number)
{
    BookmarkItem *found = nullptr;
    forEachBookmark(view, [&](BookmarkItem *bookmark) {
        if (bookmark->number() == number)
            found = bookmark;
        return !found;
    });
    return found;
}

BookmarkList *bookmarksInFile(Q3ListView *view, const Path &file)
{
    auto *list = new BookmarkList;
    forEachBookmark(view, [&](BookmarkItem *bookmark) {
        if (Path(bookmark->path()) == file)
            list->append(bookmark);
        return true;
    });
    list->sortByLine();
    return list;
}
