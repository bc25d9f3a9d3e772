#pragma once
// Bookmark rows of one file in line order, and the bookmarks window's services over its rows that
// the editors rely on. The list does not own its rows.
#include <QList>

class BookmarkItem;
class Path;
class Q3ListView;

class BookmarkList : public QList<BookmarkItem *>
{
public:
    // Ascending by line; rows of one line keep their order.
    void sortByLine();
};

// Bookmarks of the file below the given line move down by count lines.
void bookmarkLinesInserted(Q3ListView *view, const Path &file, int line, int count);
// The first row, in the view's order, with the number; null when there is none.
BookmarkItem *findBookmark(Q3ListView *view, int number);
// A new list of the file's rows sorted by line; the caller owns the list.
BookmarkList *bookmarksInFile(Q3ListView *view, const Path &file);
