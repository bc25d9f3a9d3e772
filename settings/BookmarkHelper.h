#pragma once
// What bookmark and history views need to show a place: the icon for its file.
class Path;
class QPixmap;

class BookmarkHelper
{
public:
    virtual ~BookmarkHelper();
    virtual QPixmap iconForPath(const Path &path) const = 0;
};
