/*
 * Tests the lower-cased form of each name word by word, gathers the highlight ranges during the
 * same pass, and drops the half-filled result when a word is missing.
 */
#include "ConfigurationIterator.h"

#include <gui/groups/ShellHost.h>
#include <gui/icons/IconCatalogue.h>

#include <algorithm>

QList<MatchResult> ConfigurationIterator::match(const QString &filter) const
{
    const QStringList words = filter.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QPixmap icon = catalogueIcon("Configure").pixmap(16, 16);
    QStringList names = ShellHost::current()->configurationNames();
    // QString's operator< compares code units, so upper case sorts before lower case.
    std::sort(names.begin(), names.end());
    QList<MatchResult> results;
    for (const QString &name : names) {
        const QString lower = name.toLower();
        MatchResult result;
        int found = 0;
        for (const QString &word : words) {
            int at = lower.indexOf(word);
            // Adds one for a word however often it occurs. For "de bug" and the name "Debug",
            // found reaches 2 and the ranges are (0, 2) and (2, 3).
            found += at >= 0;
            for (; at >= 0; at = lower.indexOf(word, at + word.size()))
                result.highlights.append({at, int(word.size())});
        }
        if (found != words.size())
            continue;
        if (words.isEmpty())
            result.highlights.append({0, 0});
        result.text = name;
        result.icon = icon;
        results.append(result);
    }
    return results;
}
