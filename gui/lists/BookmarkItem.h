#pragma once
// A row of the bookmarks window: a file position with its colour marker in the first column.
#include "CorvelListViewItem.h"

#include <QObject>

class BookmarkItem : public QObject, public CorvelListViewItem
{
    Q_OBJECT

public:
    // A row without a position: null texts and -1 in line, column, number and colour.
    BookmarkItem(Q3ListView *parent, Q3ListViewItem *after);
    // A draggable, unnumbered row for the file position in the colour (a fill style id).
    BookmarkItem(Q3ListView *parent, Q3ListViewItem *after, const QString &path, int line, int column, int colour);

    QString path() const { return filePath; }
    void setPath(const QString &path) { filePath = path; }
    int line() const { return lineNumber; }
    void setLine(int line) { lineNumber = line; }
    int column() const { return columnNumber; }
    void setColumn(int column) { columnNumber = column; }
    int number() const { return bookmarkNumber; }
    void setNumber(int number) { bookmarkNumber = number; }
    int colour() const { return colourId; }
    void setColour(int colour);
    QString extra() const { return extraText; }
    void setExtra(const QString &text) { extraText = text; }

    // The colour's shared swatch in column 0; no pixmap elsewhere.
    const QPixmap *pixmap(int column) const override;

private:
    QString extraText;
    QString filePath;
    int lineNumber = -1;
    int columnNumber = -1;
    int bookmarkNumber = -1;
    int colourId = -1;
};
