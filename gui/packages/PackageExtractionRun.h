#pragma once
// One extraction of many members below a folder, from its first member to its last. The folders
// it makes itself are known to stay folders for its later members: none of its members can put a
// link or a file in a folder's place (a link or a file is only ever made where nothing stands, or
// renamed over a file), so they are not looked at again. Folders that were there before it, and
// everything a member's check finds missing, are looked at for every member, as a single
// extraction looks. The members' contents are decompressed ahead of it on a thread of their own.
#include "PackageArchiveStreamReadAhead.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class PackageExtractionRun
{
public:
    explicit PackageExtractionRun(const QString &directory);

    const QString &directory() const { return folder; }
    // By the relative path the extraction rules give them.
    const QSet<QString> &madeFolders() const { return made; }
    // Makes the folders above a member whose name has these parts (its folders and file), noting
    // those it makes; false when one cannot be made.
    bool makeFolders(const QStringList &path);

    // Null when nothing is read ahead, or no longer.
    std::unique_ptr<PackageArchiveStreamReadAhead> readAhead;

private:
    const QString folder;
    QSet<QString> made;
};
