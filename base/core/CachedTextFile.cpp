#include "CachedTextFile.h"

#include "HException.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QString readCachedTextFile(CachedTextFile &record, const QString &path, const QString &key)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    if (record.path == path && record.key == key && modified.isValid() && record.modified == modified)
        return record.text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HException(("Cannot open " + path).toStdString());
    QTextStream stream(&file);
    record.text = stream.readAll();
    // The whole record follows the file, so that the next read of the same file hits.
    record.path = path;
    record.key = key;
    record.modified = modified;
    return record.text;
}
