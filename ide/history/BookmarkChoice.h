#pragma once
// The choices of a bookmark's Importance (column 2) and Rating (column 3), indexed by the stored
// number, and how they go into a combo box.
#include <QList>
#include <QPixmap>
#include <QString>

class CorvelComboBox;

struct BookmarkChoice
{
    QPixmap picture; // null for the importance choices
    QString text;
};

// The same entries on every call, made on the first; empty for any other column.
QList<BookmarkChoice> bookmarkChoices(int column);
// Mode 1 adds the texts, mode 0 the pictures with empty texts, mode 2 both.
void addBookmarkChoices(CorvelComboBox *combo, const QList<BookmarkChoice> &choices, int mode);
