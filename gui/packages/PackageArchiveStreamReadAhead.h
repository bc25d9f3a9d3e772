#pragma once
// Decompresses an archive's content stream on a thread of its own, ahead of an extraction that
// reads the members in order: the thread makes exactly the reads the extraction would make (a
// seek and a read of each block of each member), so each block, and each failure, reaches the
// extraction as if it had read the stream itself. A bounded number of blocks is held at once.
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class PackageArchiveIOFileInterface;

class PackageArchiveStreamReadAhead
{
public:
    // The bytes of one member in the stream.
    struct Span {
        quint32 offset;
        quint32 size;
    };
    // Blocks held at most: enough to keep both sides busy, a few megabytes.
    static const int heldBlocks = 256;
    // A full reader waits until no more than this many are held, rather than waking for each block taken.
    static const int resumeBelow = heldBlocks / 2;

    // Reads the spans in order, in blocks of `blockSize` from each span's start. The stream is
    // the thread's alone until this is destroyed.
    PackageArchiveStreamReadAhead(PackageArchiveIOFileInterface &stream, std::vector<Span> spans, int blockSize);
    ~PackageArchiveStreamReadAhead();
    PackageArchiveStreamReadAhead(const PackageArchiveStreamReadAhead &) = delete;
    PackageArchiveStreamReadAhead &operator=(const PackageArchiveStreamReadAhead &) = delete;

    // When the next block read ahead is the `length` bytes at `position`, copies it to the buffer
    // and returns how many bytes the stream gave for it, or throws what reading it threw; -1 when
    // it is another read (or none is left), after which the caller destroys this and reads the
    // stream itself.
    int take(quint32 position, int length, char *buffer);

private:
    struct Block {
        quint32 position = 0;
        int length = 0;
        int got = 0;
        std::exception_ptr failure;
    };
    void readAll();
    // Wakes the other side only when it waits: most blocks are read long before they are taken.
    void wake(const std::atomic<bool> &waiting);

    PackageArchiveIOFileInterface &stream;
    const std::vector<Span> spans;
    const int blockSize;
    // Block i lies in blocks[i % heldBlocks], its bytes at that place of `bytes`; it belongs to the
    // reader until `read` passes i, then to the taker until `taken` does.
    std::vector<Block> blocks;
    std::unique_ptr<char[]> bytes;
    std::atomic<size_t> read{0}, taken{0};
    // The reader has made its last read: every span, or one that failed.
    std::atomic<bool> finished{false};
    std::atomic<bool> stopping{false};
    std::atomic<bool> takerWaits{false}, readerWaits{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::thread reader;
};
