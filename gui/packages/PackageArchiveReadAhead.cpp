#include "PackageArchiveReadAhead.h"

#include <cerrno>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PackageArchiveReadAhead::PackageArchiveReadAhead(std::vector<QByteArray> paths, qint64 heldLimit)
    : paths(std::move(paths)), heldLimit(heldLimit), contents(this->paths.size())
{
    try {
        reader = std::thread([this] { readAll(); });
    } catch (const std::system_error &) {
        // No thread to be had: nothing is read ahead, and every file is read as it is written.
        done = this->paths.size();
    }
}

PackageArchiveReadAhead::~PackageArchiveReadAhead()
{
    stopping = true;
    wake(readerWaits);
    if (reader.joinable())
        reader.join();
}

void PackageArchiveReadAhead::wake(const std::atomic<bool> &waiting)
{
    if (!waiting)
        return;
    // Taking the lock orders the wake after the waiter's last look at the state.
    { const std::lock_guard<std::mutex> lock(mutex); }
    changed.notify_all();
}

QByteArray PackageArchiveReadAhead::take(size_t index)
{
    if (done <= index) {
        std::unique_lock<std::mutex> lock(mutex);
        takerWaits = true;
        changed.wait(lock, [&] { return done > index; });
        takerWaits = false;
    }
    QByteArray bytes;
    bytes.swap(contents[index]);
    held -= bytes.size();
    wake(readerWaits);
    return bytes;
}

void PackageArchiveReadAhead::readAll()
{
    for (size_t i = 0; i < paths.size() && !stopping; ++i) {
        QByteArray bytes;
        if (!paths[i].isEmpty()) {
            if (held >= heldLimit) {
                std::unique_lock<std::mutex> lock(mutex);
                readerWaits = true;
                changed.wait(lock, [&] { return stopping || held < heldLimit; });
                readerWaits = false;
            }
            if (stopping)
                break;
            bytes = readSmallFile(paths[i]);
        }
        held += bytes.size();
        contents[i].swap(bytes);
        done = i + 1;
        wake(takerWaits);
    }
    // Whatever was not read is taken as not read.
    done = paths.size();
    wake(takerWaits);
}

QByteArray PackageArchiveReadAhead::readSmallFile(const QByteArray &path)
{
    // Non-blocking, so that a named pipe put where the file was cannot stall the run.
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return QByteArray();
    struct stat status;
    QByteArray bytes;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= largestFile) {
        // One byte more than the size is asked for: a regular file's read stops short only at its end.
        const qint64 size = qint64(status.st_size);
        bytes = QByteArray(int(size + 1), Qt::Uninitialized);
        qint64 total = 0;
        for (;;) {
            const size_t wanted = size_t(size + 1 - total);
            const ssize_t got = ::read(descriptor, bytes.data() + total, wanted);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                total = -1;
                break;
            }
            total += got;
            if (size_t(got) < wanted || total > size)
                break;
        }
        // A file that grew past its size is read again as it is written, which reports it.
        if (total < 0 || total > size)
            bytes = QByteArray();
        else
            bytes.resize(int(total));
    }
    close(descriptor);
    return bytes;
}
