#pragma once
// A file read once and kept while it is unchanged on disk, for files that are read again and
// again, such as target scripts.
#include <QDateTime>
#include <QString>

class CachedFile
{
public:
    // Stores the path, the file's modification time now and the key the reader gave.
    void remember(const QString &path, const QString &key);
    // Whether the entry is for that path and key and the file has not been modified since.
    bool isCurrent(const QString &path, const QString &key) const;

    // What was read from the file.
    QString text;

private:
    QString path;
    QDateTime modified;
    QString key;
};

// The record's text while it is current for the path and key; otherwise the file read anew, in the
// locale's codec, into the record. Throws HException "Cannot open <path>".
QString readCachedTextFile(CachedFile &record, const QString &path, const QString &key);
