#pragma once
// Compressing content streams of package archives (zlib and bzip2) over an open file. `finish`
// flushes the compressor and reports a failure; a stream deleted unfinished ends it quietly.
#include "PackageArchiveIOFile.h"

#include <bzlib.h>
#include <zlib.h>

#include <cstdio>
#include <future>
#include <vector>

class PackageArchiveCompressedOutputFile : public PackageArchiveIOFile
{
public:
    int write(const void *buffer, int length) override;
    void finish() override;

protected:
    PackageArchiveCompressedOutputFile(FILE *file, int level);
    virtual int writeCompressed(const void *buffer, int length) = 0;
    // Each subclass starts its compressor in its own constructor.
    virtual void startCompression() = 0;
    virtual void endCompression() = 0;
    // Subclasses' destructors call it: the compressor is theirs.
    void endQuietly();

    int level;

private:
    bool ended = false;
};

class PackageArchiveCompressedGzOutputFile : public PackageArchiveCompressedOutputFile
{
public:
    PackageArchiveCompressedGzOutputFile(FILE *file, int level);
    ~PackageArchiveCompressedGzOutputFile() override;

protected:
    int writeCompressed(const void *buffer, int length) override;
    void startCompression() override;
    void endCompression() override;

private:
    void deflateInto(int flush);
    // Waits for the block being compressed, passing on the failure that ended it.
    void waitForWorker();

    z_stream stream;
    // Input gathers into blocks that a worker compresses and writes, while the caller goes on
    // producing the next one; only one block is compressed at a time, in order.
    std::vector<char> gathered;
    std::vector<char> compressing;
    std::future<void> worker;
};

class PackageArchiveCompressedBzOutputFile : public PackageArchiveCompressedOutputFile
{
public:
    PackageArchiveCompressedBzOutputFile(FILE *file, int level);
    ~PackageArchiveCompressedBzOutputFile() override;

protected:
    int writeCompressed(const void *buffer, int length) override;
    void startCompression() override;
    void endCompression() override;

private:
    BZFILE *stream = nullptr;
};
