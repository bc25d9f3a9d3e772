#include "LockFile.h"

#include "base/core/SystemServices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QTx {

namespace {

const unsigned retryIntervalMs = 10;

bool requestLock(QFile &file, short type)
{
    struct flock request = {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = 0;
    request.l_len = 0;
    return file.handle() >= 0 && ::fcntl(file.handle(), F_SETLK, &request) == 0;
}

// Another process can remove a lock file between our open and our lock; retrying on the
// new file a few times covers any realistic run of such hand-overs.
const int maximumReopens = 16;

}

bool tryLockFile(QFile &file, bool exclusive)
{
    return requestLock(file, exclusive ? F_WRLCK : F_RDLCK);
}

bool unlockFile(QFile &file)
{
    return requestLock(file, F_UNLCK);
}

bool waitForLock(const std::function<bool()> &attempt, unsigned timeoutMs)
{
    // Counted rather than timed: a time-out of T ms makes exactly T / 10 + 1 attempts,
    // however long each attempt or sleep takes.
    for (unsigned retries = timeoutMs / retryIntervalMs;; --retries) {
        if (attempt())
            return true;
        if (retries == 0)
            return false;
        sleepMilliseconds(int(retryIntervalMs));
    }
}

bool lockFile(QFile &file, unsigned timeoutMs, bool exclusive)
{
    return waitForLock([&file, exclusive] { return tryLockFile(file, exclusive); }, timeoutMs);
}

LockFile::LockFile(const QString &fileName) : file(fileName)
{
}

LockFile::~LockFile()
{
    release();
}

bool LockFile::lockedFileHasName() const
{
    struct stat opened, named;
    return ::fstat(file.handle(), &opened) == 0 && ::stat(QFile::encodeName(file.fileName()).constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool LockFile::tryLock()
{
    if (locked)
        return true;
    for (int reopen = 0; reopen < maximumReopens; ++reopen) {
        if (!file.open(QIODevice::ReadWrite))
            return false;
        if (!tryLockFile(file, true)) {
            file.close();
            return false;
        }
        // The previous owner may have removed the file after we opened it: a lock on
        // that orphan would let a third process lock a new file of the same name too.
        if (lockedFileHasName()) {
            locked = true;
            return true;
        }
        file.close();
    }
    return false;
}

bool LockFile::lock(unsigned timeoutMs)
{
    return waitForLock([this] { return tryLock(); }, timeoutMs);
}

void LockFile::release()
{
    if (!locked)
        return;
    // Remove the name while the lock is still held, so that nobody can lock the file
    // between our unlock and its removal and then lose it to a newly created one.
    if (lockedFileHasName())
        ::unlink(QFile::encodeName(file.fileName()).constData());
    file.close();
    locked = false;
}

} // namespace QTx
