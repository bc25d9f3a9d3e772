#pragma once
// The debug session's map from the source paths a program's debug information records to local
// files, with the directory mappings derived from its pairs that carry a whole build tree over to a
// local one.
#include <base/core/Path.h>

#include <QList>
#include <QMap>
#include <QStringList>

class DebugSearchFileMap
{
public:
    // A directory as the debugger names it and the local directory that replaces it, as path components.
    struct DirectoryMapping
    {
        QStringList from, to;
    };

    // With deriveDirectory, the common trailing components of the two paths are dropped and what
    // is left becomes a directory mapping, unless one with that debugger directory exists already.
    void addMapping(const Path &debuggerPath, const Path &localPath, bool deriveDirectory);
    // 1 when the path had a file mapping, else 0.
    int removeFileMapping(const Path &debuggerPath);
    // The file mapping of the text as a path, else the directory mapping whose debugger directory
    // reads the text; nothing when neither exists.
    void removeMapping(const QString &text);
    // False when the path has no file mapping.
    bool lookup(const Path &debuggerPath, Path &localPath) const;
    // The local path the best matching directory gives; empty when none shares a leading component.
    QString mapDirectory(const Path &debuggerPath) const;
    // Alternating debugger and local paths in key order; an odd last text is ignored when read.
    void setFromStringList(const QStringList &list);
    QStringList toStringList() const;
    void clear();

    const QMap<Path, Path> &fileMap() const { return files; }
    const QList<DirectoryMapping> &directoryMap() const { return directories; }

private:
    QMap<Path, Path> files;
    QList<DirectoryMapping> directories;
};
