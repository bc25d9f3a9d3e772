/*
 * Holds a bookmark's position, colour and texts, and tells the list view when a change affects
 * what it shows. Lines and columns are stored counting from 0 and raised by one for display and
 * for the history record. Sorting falls through from colour to place to free text, so rows equal
 * in one key are ordered by the next.
 */
#include "BookmarkItem.h"

#include <gui/paint/FillStyle.h>
#include <gui/q3/Q3ListView.h>
#include <project/diagnostics/Bookmark.h>

#include <QFileInfo>

BookmarkItem::BookmarkItem(Q3ListView *parent, Q3ListViewItem *after) : CorvelListViewItem(parent, after) {}

BookmarkItem::BookmarkItem(Q3ListView *parent, Q3ListViewItem *after, const QString &path, int line, int column,
                           int color)
    : CorvelListViewItem(parent, after), bookmarkNumber(0), colorId(color)
{
    setPath(path);
    setLine(line);
    setColumn(column);
    setDragEnabled(true);
}

void BookmarkItem::setColor(int color)
{
    colorId = color;
    repaint();
}

void BookmarkItem::setPath(const QString &text)
{
    setDragEnabled(!text.isEmpty());
    pathText = text;
    widthChanged();
    repaint();
}

void BookmarkItem::setLine(int line)
{
    lineNumber = line;
    widthChanged();
    repaint();
}

void BookmarkItem::setColumn(int column)
{
    columnNumber = column;
    widthChanged();
}

void BookmarkItem::setNumber(int number)
{
    bookmarkNumber = number;
    // Sorts the view again on every number change; a row outside a view only stores the number.
    if (listView())
        listView()->sort();
}

QString BookmarkItem::text(int column) const
{
    if (column == 1)
        return QStringLiteral("%1 : %2").arg(QFileInfo(pathText).fileName()).arg(lineNumber + 1);
    if (column == 2)
        return extraText;
    return QString();
}

const QPixmap *BookmarkItem::pixmap(int column) const
{
    return column == 0 ? FillStyle::pixmap(colorId) : nullptr;
}

int BookmarkItem::compare(Q3ListViewItem *other, int column, bool ascending) const
{
    const auto *o = dynamic_cast<const BookmarkItem *>(other);
    if (!o)
        return -1;
    if (column == 0) {
        if (colorId != o->colorId)
            return colorId < o->colorId ? -1 : 1;
        // Equal colours continue as if column 1 had been asked for.
        column = 1;
    }
    if (column == 1) {
        if (const int byPath = pathText.compare(o->pathText))
            return byPath < 0 ? -1 : 1;
        if (lineNumber != o->lineNumber)
            return lineNumber < o->lineNumber ? -1 : 1;
        column = 2;
    }
    return Q3ListViewItem::compare(other, column, ascending);
}

// Titled with the line's text or, without one, the file's name (the record's own fallback).
Bookmark::Bookmark(const BookmarkItem &item)
    : Bookmark(item.path(), item.line() + 1, item.column() + 1, item.extra(), 0, item.color(), 0, QString(), 0)
{
    // Read once so that the three time fields of the record are identical.
    const QDateTime now = QDateTime::currentDateTime();
    for (int column : {23, 7, 8})
        setData(column, now);
}

Bookmark BookmarkItem::toBookmark(const BookmarkItem &item)
{
    return Bookmark(item);
}
