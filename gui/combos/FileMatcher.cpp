/*
 * Splits a typed path at its last separator, turns the rest into a wildcard and lists the
 * directory with it, so the file system does the matching.
 */
#include "FileMatcher.h"

#include <QDir>

QList<MatchResult> FileMatcher::match(const QString &filter) const
{
    const int slash = qMax(filter.lastIndexOf(QLatin1Char('/')), filter.lastIndexOf(QLatin1Char('\\')));
    QString directory;
    QString pattern = QStringLiteral("*");
    // A trailing separator leaves no name to match, so the pattern stays "*".
    if (!filter.isEmpty() && slash == filter.size() - 1) {
        directory = filter;
    } else {
        directory = slash >= 0 ? filter.left(slash) : QStringLiteral(".");
        const QString base = filter.mid(slash + 1);
        // Only the part before the first dot counts: "src/main.c" lists "main*" in "src". Without
        // a dot, left(-1) keeps the whole name.
        pattern = base.left(base.indexOf(QLatin1Char('.'))) + QLatin1Char('*');
    }
    // For "/na" the part before the slash is empty, which means the root.
    const QFileInfo where(directory.isEmpty() ? QStringLiteral("/") : directory);
    if (!where.isDir())
        return {};
    QString prefix = where.canonicalFilePath();
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot;
    if (selectorMode != 1)
        filters |= QDir::Files;
    QDir listing(prefix, QString(), QDir::Unsorted, filters);
    // Qt's name-filter rule: ";" separates patterns when present, else blanks do.
    listing.setNameFilters(QDir::nameFiltersFromString(pattern));
    QList<MatchResult> results;
    for (const QString &entry : listing.entryList()) {
        MatchResult result;
        result.text = prefix + entry;
        results.append(result);
    }
    return results;
}
