#include "CcfrontTemporaries.h"

#include "ErrorRecord.h"
#include "HException.h"

#include <QTextStream>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Kept as bytes so that the signal handler needs no allocation to find the directory.
char removablePath[4096];

// Removes a directory and everything below it with plain system calls: at exit they cost a few
// microseconds where Qt's directory walk costs the better part of a millisecond, and the signal
// handler may use them.
void removeTree(int parent, const char *name)
{
    const int descriptor = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0) {
        if (DIR *dir = fdopendir(descriptor)) {
            while (dirent *entry = readdir(dir)) {
                if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
                    continue;
                if (unlinkat(descriptor, entry->d_name, 0) != 0 && errno == EISDIR)
                    removeTree(descriptor, entry->d_name);
            }
            closedir(dir);
        } else {
            close(descriptor);
        }
    }
    unlinkat(parent, name, AT_REMOVEDIR);
}

void onSignal(int signalNumber)
{
    if (removablePath[0])
        removeTree(AT_FDCWD, removablePath);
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
        if (pattern.size() >= int(sizeof removablePath))
            throw HException("cannot create a temporary directory in " + base.toStdString());
        // An interrupt between making the directory and recording it would leave it behind: the
        // signals wait until the handler knows what to remove.
        sigset_t interrupts, previous;
        sigemptyset(&interrupts);
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&interrupts, signalNumber);
        sigprocmask(SIG_BLOCK, &interrupts, &previous);
        const bool made = mkdtemp(pattern.data()) != nullptr;
        if (made) {
            memcpy(removablePath, pattern.constData(), pattern.size() + 1);
            for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
                signal(signalNumber, onSignal);
        }
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (!made)
            throw HException("cannot create a temporary directory in " + base.toStdString());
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
    removeTree(AT_FDCWD, removablePath);
    removablePath[0] = 0;
    path.clear();
}

void exitDriver(int status)
{
    ErrorRecord::current()->stream->flush();
    fflush(stdout);
    fflush(stderr);
    CcfrontTemporaries::instance().remove();
    // Nothing of the driver's is left to write: the project lives in memory only and the streams
    // are flushed, so the objects' destructors would only spend time on memory the process gives
    // back anyway.
    _exit(status);
}
