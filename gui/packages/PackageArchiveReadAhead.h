#pragma once
// Reads the small disk files of an archive being saved on a thread of its own, in member order,
// while the saving thread compresses what comes before them: each file's bytes are held until
// the saving thread takes them, and no more than a bounded amount is held at once.
#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class PackageArchiveReadAhead
{
public:
    // Files larger than this are left to be read as they are written.
    static const qint64 largestFile = 64 * 1024;

    // Enough to keep the compressor fed without holding a large tree in memory.
    static const qint64 heldByDefault = 64 * 1024 * 1024;

    // One path (in the file system's encoding) for each member; an empty one is not read. Reading
    // waits while `heldLimit` bytes or more are held.
    explicit PackageArchiveReadAhead(std::vector<QByteArray> paths, qint64 heldLimit = heldByDefault);
    ~PackageArchiveReadAhead();
    PackageArchiveReadAhead(const PackageArchiveReadAhead &) = delete;
    PackageArchiveReadAhead &operator=(const PackageArchiveReadAhead &) = delete;

    // Waits for the member's file and hands over its bytes; null when it was not read (none
    // asked, a large file, or one that could not be opened or read as a regular file).
    QByteArray take(size_t index);

private:
    void readAll();
    static QByteArray readSmallFile(const QByteArray &path);
    // Wakes the other side only when it waits: most files are read long before they are taken.
    void wake(const std::atomic<bool> &waiting);

    const std::vector<QByteArray> paths;
    const qint64 heldLimit;
    // Member i's bytes belong to the reader until `done` passes i, then to the taker.
    std::vector<QByteArray> contents;
    std::atomic<size_t> done{0};
    std::atomic<qint64> held{0};
    std::atomic<bool> stopping{false};
    std::atomic<bool> takerWaits{false}, readerWaits{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::thread reader;
};
