/*
 * Tests a path against a folder twice, first by its cleaned text and then with links resolved, and
 * returns the absolute path only if both tests pass. Both sides are resolved alike, so a folder
 * that is itself reached through a link still contains its files.
 */
#include "ContainedPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool isWithin(const QString &directory, const QString &path)
{
    // The added slash keeps out siblings: for "/a/b", "/a/b/c" passes but "/a/bc" does not.
    return path == directory || path.startsWith(directory.endsWith(QLatin1Char('/')) ? directory
                                                                                        : directory + QLatin1Char('/'));
}

// The canonical form of the deepest part of the path that exists, with the rest appended.
QString resolvedThroughLinks(const QString &path)
{
    QString existing = path;
    QString rest;
    // With only "/p" on disk, "/p/a/b" ends as existing "/p" and rest "/a/b".
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return path;
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
    }
    const QString canonical = QFileInfo(existing.isEmpty() ? QStringLiteral("/") : existing).canonicalFilePath();
    return canonical.isEmpty() ? path : QDir::cleanPath(canonical + rest);
}
}

QString containedPath(const QString &directory, const QString &path)
{
    if (directory.isEmpty() || path.isEmpty())
        return QString();
    const QStringList parts = QDir::fromNativeSeparators(path).split(QLatin1Char('/'));
    // Tested before cleaning, which would fold "a/../b" into "b".
    if (parts.contains(QStringLiteral("..")))
        return QString();
    const QString base = QDir::cleanPath(QDir(directory).absolutePath());
    const QString absolute = QDir::cleanPath(QDir(base).absoluteFilePath(path));
    if (!isWithin(base, absolute))
        return QString();
    if (!isWithin(resolvedThroughLinks(base), resolvedThroughLinks(absolute)))
        return QString();
    return absolute;
}
