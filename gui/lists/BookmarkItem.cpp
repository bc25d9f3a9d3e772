#include "BookmarkItem.h"

#include <gui/paint/FillStyle.h>

BookmarkItem::BookmarkItem(Q3ListView *parent, Q3ListViewItem *after) : CorvelListViewItem(parent, after) {}

BookmarkItem::BookmarkItem(Q3ListView *parent, Q3ListViewItem *after, const QString &path, int line, int column,
                           int colour)
    : CorvelListViewItem(parent, after), bookmarkNumber(0), colourId(colour)
{
    setPath(path);
    setLine(line);
    setColumn(column);
    setDragEnabled(true);
}

void BookmarkItem::setColour(int colour)
{
    colourId = colour;
    repaint();
}

const QPixmap *BookmarkItem::pixmap(int column) const
{
    return column == 0 ? FillStyle::pixmap(colourId) : nullptr;
}
