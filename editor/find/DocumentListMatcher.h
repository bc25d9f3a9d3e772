#pragma once
// The choices of an editor's function or include chooser: the document's list as it stood when the
// chooser opened, narrowed by a substring of the filter and sorted by text, ignoring case.
#include <base/qtx/MatchIterator.h>

#include <QPair>
#include <QVector>

class DocumentListMatcher : public MatchIterator
{
public:
    // Each with the entry's text, its 0-based line, and as its name what the editor looks for on
    // the line.
    QList<MatchResult> match(const QString &filter) const override;

protected:
    explicit DocumentListMatcher(const char *iconName);

    struct Entry {
        int line;          // 0-based
        QString searched;  // what the filter is looked for in
        QString text;      // what the list shows
        QString name;      // what the editor looks for on the line
    };
    QVector<Entry> entries;

private:
    QPixmap icon;
};
