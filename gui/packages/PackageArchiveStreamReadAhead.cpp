#include "PackageArchiveStreamReadAhead.h"

#include "PackageArchiveIOFileInterface.h"

#include <cstring>
#include <system_error>

PackageArchiveStreamReadAhead::PackageArchiveStreamReadAhead(PackageArchiveIOFileInterface &stream,
                                                             std::vector<Span> spans, int blockSize)
    : stream(stream), spans(std::move(spans)), blockSize(blockSize), blocks(heldBlocks),
      bytes(new char[size_t(heldBlocks) * size_t(blockSize)])
{
    try {
        reader = std::thread([this] { readAll(); });
    } catch (const std::system_error &) {
        // No thread to be had: nothing is read ahead, and the extraction reads the stream itself.
        finished = true;
    }
}

PackageArchiveStreamReadAhead::~PackageArchiveStreamReadAhead()
{
    stopping = true;
    wake(readerWaits);
    if (reader.joinable())
        reader.join();
    // A failed read no one took leaves the stream where the extraction would never have left it:
    // it starts again, so that whoever reads it next finds what it holds (or fails as it would).
    if (read > taken) {
        const Block &last = blocks[(read - 1) % heldBlocks];
        if (last.failure || last.got != last.length) {
            try {
                stream.seek(0);
            } catch (...) {
                // The next read of the stream starts it again and reports what stands in the way.
            }
        }
    }
}

void PackageArchiveStreamReadAhead::wake(const std::atomic<bool> &waiting)
{
    if (!waiting)
        return;
    // Taking the lock orders the wake after the waiter's last look at the state.
    { const std::lock_guard<std::mutex> lock(mutex); }
    changed.notify_all();
}

int PackageArchiveStreamReadAhead::take(quint32 position, int length, char *buffer)
{
    const size_t index = taken;
    if (read <= index && !finished) {
        std::unique_lock<std::mutex> lock(mutex);
        takerWaits = true;
        changed.wait(lock, [&] { return read > index || finished; });
        takerWaits = false;
    }
    if (read <= index)
        return -1;
    const Block &block = blocks[index % heldBlocks];
    if (block.position != position || block.length != length)
        return -1;
    const std::exception_ptr failure = block.failure;
    const int got = block.got;
    if (!failure)
        memcpy(buffer, bytes.get() + (index % heldBlocks) * size_t(blockSize), size_t(got));
    taken = index + 1;
    if (read - taken <= size_t(resumeBelow))
        wake(readerWaits);
    if (failure)
        std::rethrow_exception(failure);
    return got;
}

void PackageArchiveStreamReadAhead::readAll()
{
    size_t index = 0;
    for (const Span &span : spans) {
        for (quint32 at = 0; at < span.size && !stopping; at += quint32(blockSize), ++index) {
            if (index - taken >= size_t(heldBlocks)) {
                std::unique_lock<std::mutex> lock(mutex);
                readerWaits = true;
                changed.wait(lock, [&] { return stopping || index - taken <= size_t(resumeBelow); });
                readerWaits = false;
            }
            if (stopping)
                break;
            Block &block = blocks[index % heldBlocks];
            block.position = span.offset + at;
            block.length = int(qMin<quint32>(quint32(blockSize), span.size - at));
            block.got = 0;
            block.failure = nullptr;
            try {
                stream.seek(block.position);
                block.got = stream.read(bytes.get() + (index % heldBlocks) * size_t(blockSize), block.length);
            } catch (...) {
                block.failure = std::current_exception();
            }
            const bool failed = block.failure || block.got != block.length;
            read = index + 1;
            wake(takerWaits);
            // The extraction stops at the first failure: nothing after it is read.
            if (failed) {
                finished = true;
                wake(takerWaits);
                return;
            }
        }
        if (stopping)
            break;
    }
    finished = true;
    wake(takerWaits);
}
