#pragma once
// The source of the choices a narrowing list shows for a typed filter text.
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>

class MatchIterator
{
public:
    struct Match {
        QString text;
        // The matched characters (start, length), drawn in red.
        QList<QPair<int, int>> ranges;
        QPixmap pixmap;
        QString badge;
    };

    virtual ~MatchIterator() = default;
    // The choices for the filter (lower case, simplified), best first.
    virtual QList<Match> matches(const QString &filter) = 0;
};
