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
    return backups + QLatin1Char('/') + QString::fromLatin1(QTx::md5Hex(info.path().toLatin1())) + QLatin1Char('/') +
           info.fileName();
}
