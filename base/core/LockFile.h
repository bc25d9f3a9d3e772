#pragma once
// Lock files that coordinate the suite's processes: a process owns the lock while it
// holds an advisory write lock on the whole file, so a crashed owner never blocks anyone.
#include <QFile>
#include <functional>

namespace QTx {

// One non-blocking whole-file lock request, exclusive (write) or shared (read).
bool tryLockFile(QFile &file, bool exclusive);
// Removes this process's lock on the whole file.
bool unlockFile(QFile &file);
// Retries tryLockFile every 10 ms, timeoutMs / 10 times at most.
bool lockFile(QFile &file, unsigned timeoutMs, bool exclusive);

// The retry loop of the lock waits: one attempt, then one more after each 10 ms
// sleep while fewer than timeoutMs / 10 retries were made. The result of the last attempt.
bool waitForLock(const std::function<bool()> &attempt, unsigned timeoutMs);

// Owns a lock file: creates it when taking the lock, removes it when giving the lock up.
class LockFile
{
public:
    explicit LockFile(const QString &fileName);
    virtual ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    bool tryLock();
    bool lock(unsigned timeoutMs);
    void release();
    bool isLocked() const { return locked; }

private:
    bool lockedFileHasName() const;

    QFile file;
    bool locked = false;
};

} // namespace QTx
