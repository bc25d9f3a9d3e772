#include "DocumentListMatcher.h"

#include <algorithm>

QStringList DocumentListMatcher::matches(const QString &filter) const
{
    const QString wanted = filter.toLower();
    shown.clear();
    for (const Entry &e : entries)
        if (e.searched.toLower().contains(wanted))
            shown.append(&e);
    // Equal texts keep the document's order, so the first of them is the first in the document.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Entry *a, const Entry *b) { return a->text.toLower() < b->text.toLower(); });
    QStringList texts;
    for (const Entry *e : shown)
        texts.append(e->text);
    return texts;
}

const DocumentListMatcher::Entry *DocumentListMatcher::entry(const QString &text, int occurrence) const
{
    for (const Entry *e : shown)
        if (e->text == text && occurrence-- == 0)
            return e;
    return nullptr;
}
