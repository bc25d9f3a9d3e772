/*
 * Filters stored entries by a case-blind substring and returns them as sorted, highlighted
 * results; subclasses fill the entries.
 */
#include "DocumentListMatcher.h"

#include <gui/icons/IconCatalogue.h>

DocumentListMatcher::DocumentListMatcher(const char *iconName) : icon(catalogueIcon(iconName).pixmap(16, 16)) {}

QList<MatchResult> DocumentListMatcher::match(const QString &filter) const
{
    const QString wanted = filter.toLower();
    QList<MatchResult> results;
    for (const Entry &e : entries) {
        // Every string contains the empty string, so an empty filter keeps all entries.
        if (!e.searched.toLower().contains(wanted))
            continue;
        MatchResult result;
        result.text = e.text;
        // Comes after the text is set, as it works on the result.
        highlightFilter(result, wanted);
        result.name = e.name;
        result.line = e.line;
        result.icon = icon;
        results.append(result);
    }
    sortMatchResults(results);
    return results;
}
