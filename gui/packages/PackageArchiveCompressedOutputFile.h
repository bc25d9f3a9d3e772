#pragma once
// Compressing content streams of package archives (zlib and bzip2) over an open file. `finish`
// flushes the compressor and reports a failure; a stream deleted unfinished ends it quietly.
#include "PackageArchiveIOFileInterface.h"

#include <bzlib.h>
#include <zlib.h>

#include <cstdio>

class PackageArchiveCompressedOutputFile : public PackageArchiveIOFileInterface
{
public:
    ~PackageArchiveCompressedOutputFile() override;
    int read(void *buffer, int length) override;
    int write(const void *buffer, int length) override;
    void seek(quint32 position) override;
    void finish() override;

protected:
    explicit PackageArchiveCompressedOutputFile(FILE *file);
    virtual int writeCompressed(const void *buffer, int length) = 0;
    virtual void endCompression() = 0;
    // Subclasses' destructors call it: the compressor is theirs.
    void endQuietly();

    FILE *file;
    bool ended = false;
};

class PackageArchiveCompressedGzOutputFile : public PackageArchiveCompressedOutputFile
{
public:
    PackageArchiveCompressedGzOutputFile(FILE *file, int level);
    ~PackageArchiveCompressedGzOutputFile() override;

protected:
    int writeCompressed(const void *buffer, int length) override;
    void endCompression() override;

private:
    void deflateInto(int flush);

    z_stream stream;
};

class PackageArchiveCompressedBzOutputFile : public PackageArchiveCompressedOutputFile
{
public:
    PackageArchiveCompressedBzOutputFile(FILE *file, int level);
    ~PackageArchiveCompressedBzOutputFile() override;

protected:
    int writeCompressed(const void *buffer, int length) override;
    void endCompression() override;

private:
    BZFILE *stream = nullptr;
};
