/*
 * Keeps exact file pairs in one map and directory pairs, derived from them, in a list. Lookups in
 * the two are separate: lookup() consults only the files and mapDirectory() only the directories.
 * Only the file pairs are written out as text; reading them back derives the directories again.
 */
#include "DebugSearchFileMap.h"

namespace {
// Empty components are kept: the leading one of an absolute path is a component like any other.
QStringList components(const Path &path)
{
    // An empty path has no components, not one empty one that every absolute root would match.
    const QString text = path.toString();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('/'));
}
}

void DebugSearchFileMap::addMapping(const Path &debuggerPath, const Path &localPath, bool deriveDirectory)
{
    // A second pair for the same debugger path replaces the local path, but a directory derived
    // from the earlier pair stays.
    files.insert(debuggerPath, localPath);
    if (!deriveDirectory)
        return;
    QStringList debuggerPrefix = components(debuggerPath), localPrefix = components(localPath);
    int removed = 0;
    // For /build/app/a.c and /home/me/app/a.c this drops a.c and app, leaving /build mapped to
    // /home/me.
    while (!debuggerPrefix.isEmpty() && !localPrefix.isEmpty() && debuggerPrefix.last() == localPrefix.last()) {
        debuggerPrefix.removeLast();
        localPrefix.removeLast();
        ++removed;
    }
    // No directory pair follows when the last components differ or when one path is used up
    // entirely.
    if (removed == 0 || debuggerPrefix.isEmpty() || localPrefix.isEmpty())
        return;
    for (const DirectoryMapping &mapping : directories)
        if (mapping.from == debuggerPrefix)
            return;
    directories.append({debuggerPrefix, localPrefix});
}

int DebugSearchFileMap::removeFileMapping(const Path &debuggerPath)
{
    return files.remove(debuggerPath) > 0 ? 1 : 0;
}

void DebugSearchFileMap::removeMapping(const QString &text)
{
    if (removeFileMapping(Path(text)))
        return;
    const QStringList from = components(Path(text));
    for (int i = 0; i < directories.size(); ++i)
        if (directories[i].from == from) {
            directories.removeAt(i);
            return;
        }
}

bool DebugSearchFileMap::lookup(const Path &debuggerPath, Path &localPath) const
{
    const auto it = files.constFind(debuggerPath);
    if (it == files.constEnd())
        return false;
    localPath = it.value();
    return true;
}

QString DebugSearchFileMap::mapDirectory(const Path &debuggerPath) const
{
    const QStringList parts = components(debuggerPath);
    const DirectoryMapping *best = nullptr;
    int bestCount = 0;
    // The longest run of equal leading components wins, and a tie keeps the earlier mapping. With
    // /build to /home/me, /build/lib/b.c matches two components, the empty one and build, and
    // gives /home/me/lib/b.c. A run shorter than the mapping's whole directory counts too.
    for (const DirectoryMapping &mapping : directories) {
        int count = 0;
        while (count < parts.size() && count < mapping.from.size() && parts[count] == mapping.from[count])
            ++count;
        if (count > bestCount) {
            best = &mapping;
            bestCount = count;
        }
    }
    if (!best)
        return QString();
    return (best->to + parts.mid(bestCount)).join(QLatin1Char('/'));
}

void DebugSearchFileMap::setFromStringList(const QStringList &list)
{
    clear();
    for (int i = 0; i + 1 < list.size(); i += 2)
        addMapping(Path(list[i]), Path(list[i + 1]), true);
}

QStringList DebugSearchFileMap::toStringList() const
{
    // Pairs come out in key order, so after a reload the first key, not the first pair added,
    // decides between pairs that derive the same debugger directory.
    QStringList list;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        list << it.key().toString() << it.value().toString();
    return list;
}

void DebugSearchFileMap::clear()
{
    files.clear();
    directories.clear();
}
