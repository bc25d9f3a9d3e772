/*
 * Gives the path of a document's recovery copy and deletes copies that are too old, looking one
 * folder level below the backup directory.
 */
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
    for (const QFileInfo &folder : QDir(backups).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool deleted = false;
        // Whole days count: a copy of exactly the keep time's age stays, whatever its hour.
        for (const QFileInfo &copy : QDir(folder.filePath()).entryInfoList(QDir::Files | QDir::Hidden))
            if (copy.lastModified().daysTo(now) > keepDays)
                deleted = QFile::remove(copy.filePath()) || deleted;
        // Folders that lost no copy are left alone; rmpath refuses a folder that still holds
        // something and otherwise goes on to parents left empty.
        if (deleted)
            QDir().rmpath(folder.filePath());
    }
}
