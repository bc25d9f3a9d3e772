#pragma once
// A window that can tell where it stands, for the favourites: its current location as a bookmark.
#include <project/diagnostics/Bookmark.h>

class URLInterface
{
public:
    virtual ~URLInterface() = default;
    virtual Bookmark historyBookmark() = 0;
};
