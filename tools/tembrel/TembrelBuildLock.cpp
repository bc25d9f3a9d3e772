#include "TembrelBuildLock.h"

#include "LockFile.h"

#include <QFile>
#include <exception>

TembrelBuildLock::TembrelBuildLock() = default;

TembrelBuildLock::~TembrelBuildLock()
{
    // Unwinding from a failed build: the file stays, so the lock object must not remove it.
    if (std::uncaught_exceptions() > 0)
        (void)lock.release();
}

bool TembrelBuildLock::claim(const QString &path)
{
    lock = std::make_unique<QTx::LockFile>(path);
    // A lock file that cannot be created never becomes free: that is no reason to wait. The probe
    // is closed before the lock is taken, since closing any descriptor of the file would drop it.
    if (!QFile(path).open(QIODevice::ReadWrite))
        return false;
    return lock->lock(300000);
}

void TembrelBuildLock::release()
{
    if (lock)
        lock->release();
}
