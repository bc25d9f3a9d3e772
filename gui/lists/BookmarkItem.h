#pragma once
// A row of the bookmarks window: a file position with its colour marker, its number (1 to 9 for
// the numbered bookmarks) and a free text; rows sort by colour, by place or by that text.
#include "CorvelListViewItem.h"

#include <QObject>

class Bookmark;

class BookmarkItem : public QObject, public CorvelListViewItem
{
    Q_OBJECT
    // What a session file keeps of the row, in this order.
    Q_PROPERTY(QString extra READ extra WRITE setExtra)
    Q_PROPERTY(QString path READ path WRITE setPath)
    Q_PROPERTY(int line READ line WRITE setLine)
    Q_PROPERTY(int column READ column WRITE setColumn)
    Q_PROPERTY(int number READ number WRITE setNumber)
    Q_PROPERTY(int color READ color WRITE setColor)
public:
    // A row without a position: null texts and -1 for line, column, number and colour.
    BookmarkItem(Q3ListView *parent, Q3ListViewItem *after);
    // A draggable, unnumbered row for the file position in the colour (a fill style id).
    BookmarkItem(Q3ListView *parent, Q3ListViewItem *after, const QString &path, int line, int column, int color);

    void setExtra(const QString &text) { extraText = text; }
    void setColor(int color);
    // A null path makes the row undraggable.
    void setPath(const QString &text);
    void setLine(int line);
    void setColumn(int column);
    void setNumber(int number);

    const QString &extra() const { return extraText; }
    const QString &path() const { return pathText; }
    int line() const { return lineNumber; }
    int column() const { return columnNumber; }
    int number() const { return bookmarkNumber; }
    int color() const { return colorId; }
    // The row's place as a history record, made by the record's own constructor from a row.
    static Bookmark toBookmark(const BookmarkItem &item);
    // Column 1 is "file : line" with the line counted from 1, column 2 the free text.
    QString text(int column) const override;
    // The colour marker in column 0.
    const QPixmap *pixmap(int column) const override;
    int compare(Q3ListViewItem *other, int column, bool ascending) const override;

private:
    QString extraText;
    QString pathText;
    int lineNumber = -1;
    int columnNumber = -1;
    int bookmarkNumber = -1;
    int colorId = -1;
};
