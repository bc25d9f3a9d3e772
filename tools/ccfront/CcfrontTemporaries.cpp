#include "CcfrontTemporaries.h"

#include "HException.h"

#include <QDir>
#include <csignal>
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
// Kept as bytes so that the signal handler needs no allocation to remove the directory.
char removablePath[4096];

void removeTree(const char *path)
{
    QDir(QString::fromLocal8Bit(path)).removeRecursively();
}

void onSignal(int signalNumber)
{
    // Only the driver's own flat directory: unlink its entries, then the directory.
    if (removablePath[0]) {
        if (DIR *dir = opendir(removablePath)) {
            while (dirent *entry = readdir(dir)) {
                if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
                    continue;
                char file[sizeof removablePath + 256];
                snprintf(file, sizeof file, "%s/%s", removablePath, entry->d_name);
                unlink(file);
            }
            closedir(dir);
        }
        rmdir(removablePath);
    }
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}
} // namespace

CcfrontTemporaries &CcfrontTemporaries::instance()
{
    static CcfrontTemporaries temporaries;
    return temporaries;
}

QString CcfrontTemporaries::directory()
{
    if (path.isEmpty()) {
        const QByteArray base = qgetenv("TMPDIR").isEmpty() ? QByteArray("/tmp") : qgetenv("TMPDIR");
        QByteArray pattern = base + "/ccfront-XXXXXX";
        if (pattern.size() >= int(sizeof removablePath) || !mkdtemp(pattern.data()))
            throw HException("cannot create a temporary directory in " + base.toStdString());
        memcpy(removablePath, pattern.constData(), pattern.size() + 1);
        signal(SIGINT, onSignal);
        signal(SIGTERM, onSignal);
        signal(SIGHUP, onSignal);
        path = QString::fromLocal8Bit(pattern);
    }
    return path;
}

QString CcfrontTemporaries::newFile(const QString &stem, const QString &suffix)
{
    QByteArray pattern = (directory() + QLatin1Char('/') + stem + QStringLiteral("-XXXXXX") + suffix).toLocal8Bit();
    const int descriptor = mkstemps(pattern.data(), suffix.toLocal8Bit().size());
    if (descriptor < 0)
        throw HException("cannot create a temporary file in " + path.toStdString());
    close(descriptor);
    return QString::fromLocal8Bit(pattern);
}

void CcfrontTemporaries::remove()
{
    if (path.isEmpty())
        return;
    removablePath[0] = 0;
    removeTree(path.toLocal8Bit().constData());
    path.clear();
}

void exitDriver(int status)
{
    fflush(stdout);
    fflush(stderr);
    CcfrontTemporaries::instance().remove();
    exit(status);
}
