#include "CachedFile.h"

#include "HException.h"

#include <QFile>
#include <QFileInfo>

void CachedFile::remember(const QString &filePath)
{
    path = filePath;
    modified = QFileInfo(filePath).lastModified();
}

bool CachedFile::isCurrent(const QString &filePath) const
{
    const QDateTime now = QFileInfo(filePath).lastModified();
    return path == filePath && now.isValid() && modified == now;
}

QString readCachedFile(CachedFile &cache, const QString &path)
{
    if (cache.isCurrent(path))
        return cache.text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HException(("Cannot open " + path).toStdString());
    cache.text = QString::fromUtf8(file.readAll());
    // The whole entry follows the file, so that the next read of the same file hits.
    cache.remember(path);
    return cache.text;
}
