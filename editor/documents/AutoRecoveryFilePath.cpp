#include "AutoRecoveryFilePath.h"

#include <base/core/Path.h>
#include <base/core/UserDirectories.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

QString autoRecoveryFilePath(const Path &file)
{
    return backupFilePath(file.toString());
}

void removeExpiredRecoveryCopies(const QString &backups, int keepDays, const QDateTime &now)
{
    if (keepDays == 0)
        return;
    const QDateTime oldest = now.addDays(-keepDays);
    for (const QFileInfo &folder : QDir(backups).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool deleted = false;
        for (const QFileInfo &copy : QDir(folder.filePath()).entryInfoList(QDir::Files | QDir::Hidden))
            if (copy.lastModified() < oldest)
                deleted = QFile::remove(copy.filePath()) || deleted;
        if (deleted)
            QDir().rmpath(folder.filePath());
    }
}
