#pragma once
// Decompressing content streams of package archives (zlib and bzip2) over an open file. Seeking
// forward decompresses the bytes in between; seeking back restarts from the stream's start.
#include "PackageArchiveIOFile.h"

#include <bzlib.h>
#include <zlib.h>

#include <cstdio>

class PackageArchiveCompressedInputFile : public PackageArchiveIOFile
{
public:
    int read(void *buffer, int length) override;
    void seek(quint32 position) override;

protected:
    // The stream starts at the file's current position.
    explicit PackageArchiveCompressedInputFile(FILE *file);
    // Each subclass starts its decompressor in its own constructor and ends it in its destructor.
    virtual void startDecompression() = 0;
    virtual void endDecompression() = 0;
    virtual int readDecompressed(void *buffer, int length) = 0;

private:
    long start;
    quint32 delivered = 0;
};

class PackageArchiveCompressedGzInputFile : public PackageArchiveCompressedInputFile
{
public:
    explicit PackageArchiveCompressedGzInputFile(FILE *file);
    ~PackageArchiveCompressedGzInputFile() override;

protected:
    void startDecompression() override;
    void endDecompression() override;
    int readDecompressed(void *buffer, int length) override;

private:
    z_stream stream;
    unsigned char input[16384];
    bool ended = false;
};

class PackageArchiveCompressedBzInputFile : public PackageArchiveCompressedInputFile
{
public:
    explicit PackageArchiveCompressedBzInputFile(FILE *file);
    ~PackageArchiveCompressedBzInputFile() override;

protected:
    void startDecompression() override;
    void endDecompression() override;
    int readDecompressed(void *buffer, int length) override;

private:
    BZFILE *stream = nullptr;
};
