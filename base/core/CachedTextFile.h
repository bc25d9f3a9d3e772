#pragma once
// A text file read once and kept while it is unchanged on disk, for files that are read again and
// again, such as target scripts.
#include <QDateTime>
#include <QString>

struct CachedTextFile
{
    QString path;
    QDateTime modified;
    QString key;
    QString text;
};

// The record's text while path, key and the file's modification time still match; otherwise the
// file read anew (in the locale's codec) into the record. Throws HException "Cannot open <path>".
QString readCachedTextFile(CachedTextFile &record, const QString &path, const QString &key);
