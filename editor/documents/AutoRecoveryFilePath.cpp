#include "AutoRecoveryFilePath.h"

#include <base/core/FileFunctions.h>
#include <base/core/Path.h>
#include <base/core/UserDirectories.h>

#include <QFileInfo>

QString autoRecoveryFilePath(const Path &file)
{
    const QFileInfo info(file.toString());
    const QString backups = corvelUserDirectory() + QStringLiteral("/backups");
    if (info.isRelative())
        return backups + QStringLiteral("/unsaved/") + info.fileName();
    // The digest is of the whole directory path: a Latin-1 copy would turn every character it
    // lacks into the same one, and documents of different directories into one backup.
    return backups + QLatin1Char('/') + QString::fromLatin1(QTx::md5Hex(info.path().toUtf8())) + QLatin1Char('/') +
           info.fileName();
}
