#include "CachedFile.h"

#include "HException.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

void CachedFile::remember(const QString &filePath, const QString &keyText)
{
    path = filePath;
    modified = QFileInfo(filePath).lastModified();
    key = keyText;
}

bool CachedFile::isCurrent(const QString &filePath, const QString &keyText) const
{
    const QDateTime now = QFileInfo(filePath).lastModified();
    return path == filePath && now.isValid() && modified == now && key == keyText;
}

QString readCachedTextFile(CachedFile &record, const QString &path, const QString &key)
{
    if (record.isCurrent(path, key))
        return record.text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HException(("Cannot open " + path).toStdString());
    QTextStream stream(&file);
    record.text = stream.readAll();
    // The whole entry follows the file, so that the next read of the same file hits.
    record.remember(path, key);
    return record.text;
}
