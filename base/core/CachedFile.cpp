#include "CachedFile.h"

#include "HException.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

void CachedFile::remember(const QString &filePath, const QString &keyText)
{
    path = filePath;
    key = keyText;
    modified = QFileInfo(filePath).lastModified();
}

bool CachedFile::isCurrent(const QString &filePath, const QString &keyText) const
{
    const QDateTime now = QFileInfo(filePath).lastModified();
    return path == filePath && key == keyText && now.isValid() && modified == now;
}

QString readCachedTextFile(CachedFile &entry, const QString &path, const QString &key)
{
    if (entry.isCurrent(path, key))
        return entry.text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HException(("Cannot open " + path).toStdString());
    QTextStream stream(&file);
    entry.text = stream.readAll();
    // The whole entry follows the file, so that the next read of the same file hits.
    entry.remember(path, key);
    return entry.text;
}
