#pragma once
// The uncompressed content stream: the archive's bytes read and written as they lie in the file,
// positions counting from the file's first byte. The compressing and decompressing streams build
// on it for the file they own.
#include "PackageArchiveIOFileInterface.h"

#include <cstdio>

class PackageArchiveIOFile : public PackageArchiveIOFileInterface
{
public:
    explicit PackageArchiveIOFile(FILE *file);
    ~PackageArchiveIOFile() override;
    int read(void *buffer, int length) override;
    int write(const void *buffer, int length) override;
    void seek(quint32 position) override;

protected:
    FILE *file;
};
