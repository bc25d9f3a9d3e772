/*
 * Builds the drag object from the selected row; no selection, or a row that is not a BookmarkItem,
 * fails the cast and yields null.
 */
#include "BookmarkListView.h"
#include "BookmarksWindow.h"

#include <gui/help/BookmarkDragObject.h>
#include <gui/lists/BookmarkItem.h>
#include <project/diagnostics/Bookmark.h>

BookmarkListView::BookmarkListView(BookmarksWindow *window, const char *name) : CorvelListView(window, name) {}

Q3DragObject *BookmarkListView::dragObject()
{
    auto *item = dynamic_cast<BookmarkItem *>(selectedItem());
    return item ? makeLinkDragObject(this, nullptr, BookmarkItem::toBookmark(*item)) : nullptr;
}
