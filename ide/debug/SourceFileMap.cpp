/*
 * Holds exact pairs of paths and, derived from them, an ordered list of root rules. lookup()
 * consults only the pairs and mapByMatchingRoots() only the rules. The text form carries the pairs
 * alone; reading it derives the rules again.
 */
#include "SourceFileMap.h"

namespace {
// Empty components are kept: the leading one of an absolute path is a component like any other.
QStringList components(const Path &path)
{
    // An empty path has no components, not one empty one that every absolute root would match.
    const QString text = path.toString();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('/'));
}
}

void SourceFileMap::insert(const Path &debuggerPath, const Path &localPath, bool deriveRule)
{
    // A second insert for the same path replaces its local path, but rules derived before stay.
    files.insert(debuggerPath, localPath);
    if (!deriveRule)
        return;
    QStringList debuggerPrefix = components(debuggerPath), localPrefix = components(localPath);
    int removed = 0;
    // "/build/src/app/main.c" and "/home/u/app/main.c" lose "main.c" and "app", which leaves the
    // rule "/build/src" to "/home/u".
    while (!debuggerPrefix.isEmpty() && !localPrefix.isEmpty() && debuggerPrefix.last() == localPrefix.last()) {
        debuggerPrefix.removeLast();
        localPrefix.removeLast();
        ++removed;
    }
    if (removed == 0 || debuggerPrefix.isEmpty() || localPrefix.isEmpty())
        return;
    for (const RootRule &rule : rootRules)
        if (rule.first == debuggerPrefix)
            return;
    rootRules.append(RootRule(debuggerPrefix, localPrefix));
}

bool SourceFileMap::lookup(const Path &debuggerPath, Path &localPath) const
{
    // On failure localPath keeps the value it had.
    const auto it = files.constFind(debuggerPath);
    if (it == files.constEnd())
        return false;
    localPath = it.value();
    return true;
}

QString SourceFileMap::mapByMatchingRoots(const Path &debuggerPath) const
{
    const QStringList parts = components(debuggerPath);
    const RootRule *best = nullptr;
    int bestCount = 0;
    for (const RootRule &rule : rootRules) {
        int count = 0;
        while (count < parts.size() && count < rule.first.size() && parts[count] == rule.first[count])
            ++count;
        // The strict comparison lets the first of equally good rules win and passes over rules
        // that match nothing.
        if (count > bestCount) {
            best = &rule;
            bestCount = count;
        }
    }
    if (!best)
        return QString();
    // The whole local prefix is used even for a partial match: with the rule above,
    // "/build/other/y.c" matches two components and becomes "/home/u/other/y.c".
    return (best->second + parts.mid(bestCount)).join(QLatin1Char('/'));
}

void SourceFileMap::setFromList(const QStringList &list)
{
    clear();
    for (int i = 0; i + 1 < list.size(); i += 2)
        insert(Path(list[i]), Path(list[i + 1]), true);
}

QStringList SourceFileMap::toList() const
{
    QStringList list;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        list << it.key().toString() << it.value().toString();
    return list;
}

void SourceFileMap::clear()
{
    files.clear();
    rootRules.clear();
}
