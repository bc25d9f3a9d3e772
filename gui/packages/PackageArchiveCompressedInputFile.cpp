/*
 * Turns a zlib or bzip2 stream inside an open file into bytes addressed by their decompressed
 * position. The base class counts the bytes handed out and serves reads and seeks, while a
 * subclass runs the decompressor. Going back means ending that decompressor, rewinding the file
 * and starting again, so a backward seek costs as much as reading up to the target. The file's own
 * position is shared state: moving it elsewhere between reads would feed the decompressor wrong
 * bytes.
 */
#include "PackageArchiveCompressedInputFile.h"

#include <base/core/HException.h>

#include <cstring>

PackageArchiveCompressedInputFile::PackageArchiveCompressedInputFile(FILE *file)
    : PackageArchiveIOFile(file), start(ftell(file))
{
}

int PackageArchiveCompressedInputFile::read(void *buffer, int length)
{
    if (length <= 0)
        return 0;
    // Both subclasses fill the whole length or throw, so the count is never short and `delivered`
    // stays exact.
    const int count = readDecompressed(buffer, length);
    delivered += quint32(count);
    return count;
}

void PackageArchiveCompressedInputFile::seek(quint32 position)
{
    if (position == delivered)
        return;
    if (position < delivered) {
        endDecompression();
        fseek(file, start, SEEK_SET);
        delivered = 0;
        startDecompression();
    }
    char skip[16384];
    // From 50000 to 70000 this reads 16384 bytes, then 3616. A position past the stream's end
    // makes the read throw, which ends the loop.
    while (delivered < position)
        read(skip, int(qMin<quint32>(sizeof skip, position - delivered)));
}

PackageArchiveCompressedGzInputFile::PackageArchiveCompressedGzInputFile(FILE *file)
    : PackageArchiveCompressedInputFile(file)
{
    startDecompression();
}

PackageArchiveCompressedGzInputFile::~PackageArchiveCompressedGzInputFile()
{
    endDecompression();
}

void PackageArchiveCompressedGzInputFile::startDecompression()
{
    // Clearing also zeroes avail_in, so compressed bytes buffered before a rewind are dropped and
    // the next read fetches from the file again.
    memset(&stream, 0, sizeof stream);
    ended = false;
    if (inflateInit(&stream) != Z_OK)
        throw HException("cannot initialise inflate");
}

int PackageArchiveCompressedGzInputFile::readDecompressed(void *buffer, int length)
{
    stream.next_out = static_cast<Bytef *>(buffer);
    stream.avail_out = uInt(length);
    while (stream.avail_out > 0) {
        // Past the stream's end (trailing bytes in the file) nothing more can come.
        if (ended)
            throw HException("error reading from compressed stream");
        if (stream.avail_in == 0) {
            const size_t count = fread(input, 1, sizeof input, file);
            if (count == 0)
                throw HException("error reading stream");
            stream.next_in = input;
            stream.avail_in = uInt(count);
        }
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END)
            ended = true;
        else if (result != Z_OK)
            throw HException("error reading from compressed stream");
    }
    return length;
}

void PackageArchiveCompressedGzInputFile::endDecompression()
{
    inflateEnd(&stream);
}

PackageArchiveCompressedBzInputFile::PackageArchiveCompressedBzInputFile(FILE *file)
    : PackageArchiveCompressedInputFile(file)
{
    startDecompression();
}

PackageArchiveCompressedBzInputFile::~PackageArchiveCompressedBzInputFile()
{
    // Nothing may escape a destructor; a failed close loses nothing that was read.
    int error = BZ_OK;
    // The stream is null when a restart during a backward seek failed.
    if (stream)
        BZ2_bzReadClose(&error, stream);
}

void PackageArchiveCompressedBzInputFile::startDecompression()
{
    int error = BZ_OK;
    stream = BZ2_bzReadOpen(&error, file, 0, 0, nullptr, 0);
    if (error != BZ_OK) {
        stream = nullptr;
        throw HException("cannot initialise inflate");
    }
}

int PackageArchiveCompressedBzInputFile::readDecompressed(void *buffer, int length)
{
    if (length <= 0)
        return 0;
    int error = BZ_OK;
    const int count = BZ2_bzRead(&error, stream, buffer, length);
    // BZ_STREAM_END is positive, so a request ending exactly at the stream's end passes; one
    // reaching beyond it comes up short and throws.
    if (count != length || error < 0)
        throw HException("error reading from compressed stream");
    return length;
}

void PackageArchiveCompressedBzInputFile::endDecompression()
{
    int error = BZ_OK;
    BZ2_bzReadClose(&error, stream);
    stream = nullptr;
    if (error != BZ_OK)
        throw HException("error decompressing stream");
}
