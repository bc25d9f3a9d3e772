#pragma once
// The debug session's map from the source paths a program's debug information records to local
// files, with the root rules derived from its pairs that carry a whole build tree over to a local one.
#include <base/core/Path.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

class SourceFileMap
{
public:
    // A rule's debugger prefix and local prefix, as path components.
    using RootRule = QPair<QStringList, QStringList>;

    // With deriveRule, the common trailing components of the two paths are dropped and what is left
    // becomes a root rule, unless a rule with that debugger prefix exists already.
    void insert(const Path &debuggerPath, const Path &localPath, bool deriveRule);
    // False when the path has no pair.
    bool lookup(const Path &debuggerPath, Path &localPath) const;
    // The local path the best matching rule gives; empty when no rule shares a leading component.
    QString mapByMatchingRoots(const Path &debuggerPath) const;
    // Alternating debugger and local paths in key order; an odd last text is ignored when read.
    void setFromList(const QStringList &list);
    QStringList toList() const;
    void clear();

    const QMap<Path, Path> &pairs() const { return files; }
    const QList<RootRule> &rules() const { return rootRules; }

private:
    QMap<Path, Path> files;
    QList<RootRule> rootRules;
};
