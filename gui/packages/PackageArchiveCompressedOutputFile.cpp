/*
 * Compresses written bytes with zlib or bzip2 into an open file. The zlib variant gathers writes
 * into blocks and compresses each on a worker thread while the caller fills the next; the bzip2
 * variant compresses in the calling thread. A caller ends with finish(), which completes the
 * stream and reports failures; destroying an unfinished object also ends the stream, but swallows
 * the HException of a failure.
 */
#include "PackageArchiveCompressedOutputFile.h"

#include <base/core/HException.h>

#include <cstring>

PackageArchiveCompressedOutputFile::PackageArchiveCompressedOutputFile(FILE *file, int level)
    : PackageArchiveIOFile(file), level(level)
{
}

int PackageArchiveCompressedOutputFile::write(const void *buffer, int length)
{
    return length <= 0 ? 0 : writeCompressed(buffer, length);
}

void PackageArchiveCompressedOutputFile::finish()
{
    if (ended)
        return;
    // Set before ending, so that if this throws, the destructor does not try to end the same
    // stream again.
    ended = true;
    endCompression();
    if (fflush(file) != 0)
        throw HException("error writing to compressed stream");
}

void PackageArchiveCompressedOutputFile::endQuietly()
{
    if (ended)
        return;
    ended = true;
    try {
        endCompression();
    } catch (const HException &) {
        // Only a stream abandoned after another failure ends here; that failure is the one reported.
    }
}

PackageArchiveCompressedGzOutputFile::PackageArchiveCompressedGzOutputFile(FILE *file, int level)
    : PackageArchiveCompressedOutputFile(file, level)
{
    startCompression();
}

void PackageArchiveCompressedGzOutputFile::startCompression()
{
    memset(&stream, 0, sizeof stream);
    if (deflateInit(&stream, level) != Z_OK)
        throw HException("cannot initialise deflate");
}

namespace {

// Large enough that the hand-over costs little beside compressing a block.
const size_t gatheredBlock = 256 * 1024;

} // namespace

PackageArchiveCompressedGzOutputFile::~PackageArchiveCompressedGzOutputFile()
{
    // The worker uses the compressor and the file, so it ends before either does.
    if (worker.valid())
        worker.wait();
    // Called here and not in the base destructor, where the virtual endCompression() would no
    // longer reach this class.
    endQuietly();
    deflateEnd(&stream);
}

void PackageArchiveCompressedGzOutputFile::waitForWorker()
{
    // get() rethrows what the worker threw, so a failed block surfaces at the next hand-over or at
    // the end. It also leaves the future invalid, so no block is waited for twice.
    if (worker.valid())
        worker.get();
}

void PackageArchiveCompressedGzOutputFile::deflateInto(int flush)
{
    int result;
    do {
        unsigned char output[16384];
        stream.next_out = output;
        stream.avail_out = sizeof output;
        result = deflate(&stream, flush);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            throw HException("error compressing stream");
        const size_t produced = sizeof output - stream.avail_out;
        // Without Z_FINISH the loop stops once the input is used up; deflate may still hold output
        // back, which a later call emits. With Z_FINISH it runs until the stream's end is written,
        // even for empty input.
        if (fwrite(output, 1, produced, file) != produced)
            throw HException("error writing to compressed stream");
    } while (flush == Z_FINISH ? result != Z_STREAM_END : stream.avail_in > 0);
}

int PackageArchiveCompressedGzOutputFile::writeCompressed(const void *buffer, int length)
{
    const char *bytes = static_cast<const char *>(buffer);
    gathered.insert(gathered.end(), bytes, bytes + length);
    if (gathered.size() < gatheredBlock)
        return length;
    // At most one block is in work, which keeps the output in order. The worker owns
    // `compressing`, the compressor and the file until this wait returns; only `gathered` may be
    // touched meanwhile. With writes of 100 KiB, the third brings 300 KiB together and hands all
    // of it over.
    waitForWorker();
    gathered.swap(compressing);
    gathered.clear();
    worker = std::async(std::launch::async, [this] {
        stream.next_in = reinterpret_cast<Bytef *>(compressing.data());
        stream.avail_in = uInt(compressing.size());
        deflateInto(Z_NO_FLUSH);
    });
    return length;
}

void PackageArchiveCompressedGzOutputFile::endCompression()
{
    // The last full block must be through the compressor before the remainder, which is less than
    // a block, follows it.
    waitForWorker();
    stream.next_in = reinterpret_cast<Bytef *>(gathered.data());
    stream.avail_in = uInt(gathered.size());
    deflateInto(Z_FINISH);
    gathered.clear();
}

PackageArchiveCompressedBzOutputFile::PackageArchiveCompressedBzOutputFile(FILE *file, int level)
    : PackageArchiveCompressedOutputFile(file, level)
{
    startCompression();
}

void PackageArchiveCompressedBzOutputFile::startCompression()
{
    int error = BZ_OK;
    stream = BZ2_bzWriteOpen(&error, file, level, 0, 30);
    if (error != BZ_OK) {
        stream = nullptr;
        throw HException("cannot initialise deflate");
    }
}

PackageArchiveCompressedBzOutputFile::~PackageArchiveCompressedBzOutputFile()
{
    endQuietly();
}

int PackageArchiveCompressedBzOutputFile::writeCompressed(const void *buffer, int length)
{
    int error = BZ_OK;
    BZ2_bzWrite(&error, stream, const_cast<void *>(buffer), length);
    if (error != BZ_OK)
        throw HException("error writing to compressed stream");
    return length;
}

void PackageArchiveCompressedBzOutputFile::endCompression()
{
    int error = BZ_OK;
    BZ2_bzWriteClose(&error, stream, 0, nullptr, nullptr);
    // The close call has released the handle even when it reports an error, so it is forgotten
    // before throwing.
    stream = nullptr;
    if (error != BZ_OK)
        throw HException("error compressing stream");
}
