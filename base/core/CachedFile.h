#pragma once
// A file read once and kept while it is unchanged on disk, for files that are read again and
// again, such as target scripts.
#include <QDateTime>
#include <QString>

class CachedFile
{
public:
    // Stores the path and the file's modification time now.
    void remember(const QString &path);
    // Whether the entry is for that path and the file has not been modified since.
    bool isCurrent(const QString &path) const;

    // What was read from the file.
    QString text;

private:
    QString path;
    QDateTime modified;
};

// The entry's text while it is current; otherwise the file read anew (as UTF-8) into the entry.
// Throws HException "Cannot open <path>".
QString readCachedFile(CachedFile &cache, const QString &path);
