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
    // Not every file system records a birth time; the status change is then the nearest to a
    // creation, where the last modification may be any later content change.
    const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();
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
