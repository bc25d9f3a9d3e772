#include "PackageExtractionRun.h"

#include <base/core/DirectoryCreation.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

PackageExtractionRun::PackageExtractionRun(const QString &directory) : folder(directory) {}

bool PackageExtractionRun::makeFolders(const QStringList &path)
{
    if (path.size() < 2)
        return QTx::makePath(QDir(folder));
    // The deepest folder this run made already: everything above it stands.
    int from = 0;
    QString relative;
    for (int i = path.size() - 2; i >= 0; --i) {
        QString above = QStringList(path.mid(0, i + 1)).join(QLatin1Char('/'));
        if (made.contains(above)) {
            from = i + 1;
            relative = std::move(above);
            break;
        }
    }
    for (int i = from; i + 1 < path.size(); ++i) {
        if (i > 0)
            relative += QLatin1Char('/');
        relative += path[i];
        const QByteArray local = QFile::encodeName(folder + QLatin1Char('/') + relative);
        // The mode a folder is made with everywhere, which the creation mask narrows.
        if (mkdir(local.constData(), 0777) == 0) {
            made.insert(relative);
            continue;
        }
        if (errno == EEXIST)
            continue;
        // Only the extraction folder itself may be missing above the first folder.
        if (errno != ENOENT || i > 0 || !QTx::makePath(QDir(folder)) || mkdir(local.constData(), 0777) != 0)
            return false;
        made.insert(relative);
    }
    return true;
}
