#pragma once
// The choices of an editor's function or include chooser: the document's list as it stood when the
// chooser opened, narrowed by a substring of the filter and sorted by text, ignoring case.
#include <gui/combos/FileMatcher.h>

#include <QPair>
#include <QVector>

class DocumentListMatcher : public MatchIterator
{
public:
    struct Entry {
        int line;          // 0-based
        QString searched;  // what the filter is looked for in
        QString text;      // what the list shows
        QString name;      // what the editor looks for on the line
    };

    QStringList matches(const QString &filter) const override;
    // The entry that the occurrence-th list row of that text shows, from the last matches given.
    const Entry *entry(const QString &text, int occurrence) const;

protected:
    QVector<Entry> entries;

private:
    mutable QVector<const Entry *> shown;
};
