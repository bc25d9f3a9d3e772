#pragma once
// The "-lock" file of a build: claimed before the build, removed once the build has ended. An
// exception out of the build leaves the file where it is; the end of the process drops the lock.
#include <QString>
#include <memory>

namespace QTx {
class LockFile;
}

class TembrelBuildLock
{
public:
    TembrelBuildLock();
    ~TembrelBuildLock();
    TembrelBuildLock(const TembrelBuildLock &) = delete;
    TembrelBuildLock &operator=(const TembrelBuildLock &) = delete;

    // Waits up to 300 seconds for the lock; false when it is not claimed.
    bool claim(const QString &path);
    // Removes the file and gives the lock up; nothing when none was claimed.
    void release();

private:
    std::unique_ptr<QTx::LockFile> lock;
};
