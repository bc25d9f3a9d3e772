#include "InstallationDate.h"

#include <base/core/InstallDirectories.h>

#include <QFileInfo>

namespace {
QDateTime &keptDate()
{
    static QDateTime date;
    return date;
}
}

void updateInstallationDate(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    // Not every file system records a creation time.
    const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    QDateTime &kept = keptDate();
    if (kept.isNull() || created < kept)
        kept = created;
}

QDateTime installationDate()
{
    static const bool offered = [] {
        const QString root = QTx::installDirectory();
        for (const char *folder : {"bin", "html", "html/images", "include", "lib"})
            updateInstallationDate(root + QLatin1Char('/') + QLatin1String(folder));
        return true;
    }();
    (void)offered;
    return keptDate();
}
