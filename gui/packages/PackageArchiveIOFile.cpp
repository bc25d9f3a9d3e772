/*
 * Passes reads, writes and seeks straight to a C file that it owns and closes when deleted.
 */
#include "PackageArchiveIOFile.h"

PackageArchiveIOFileInterface::~PackageArchiveIOFileInterface() = default;

PackageArchiveIOFile::PackageArchiveIOFile(FILE *file) : file(file) {}

PackageArchiveIOFile::~PackageArchiveIOFile()
{
    if (file)
        fclose(file);
}

int PackageArchiveIOFile::read(void *buffer, int length)
{
    // A negative length must stop here: converted to size_t it would ask for a huge read.
    return length <= 0 ? 0 : int(fread(buffer, 1, size_t(length), file));
}

int PackageArchiveIOFile::write(const void *buffer, int length)
{
    return length <= 0 ? 0 : int(fwrite(buffer, 1, size_t(length), file));
}

void PackageArchiveIOFile::seek(quint32 position)
{
    fseek(file, long(position), SEEK_SET);
}
