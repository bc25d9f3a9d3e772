#pragma once
// The bookmarks window's list: a dragged row carries its bookmark.
#include <gui/lists/CorvelListView.h>

class BookmarksWindow;

class BookmarkListView : public CorvelListView
{
    Q_OBJECT

public:
    BookmarkListView(BookmarksWindow *window, const char *name);

    // The selected row's bookmark; null without a selected bookmark.
    Q3DragObject *dragObject() override;
};
