/*
 * Fills in the record behind one archive member and names the types that are neither plain files
 * nor links. A new member has no data source until setData, or code holding the record, gives it
 * one.
 */
#include "PackageArchiveFile.h"

void PackageArchiveFilePrivate::setData(const QByteArray &bytes)
{
    data = bytes;
    kind = MemoryData;
    size = quint32(bytes.size());
}

PackageArchiveFile::PackageArchiveFile(const QString &name, quint32 size, quint32 mode, const QDateTime &time)
    : d(std::make_unique<PackageArchiveFilePrivate>())
{
    d->name = name;
    d->size = size;
    d->mode = mode;
    d->time = time;
}

PackageArchiveFile::~PackageArchiveFile() = default;

const char *PackageArchiveFile::otherKind() const
{
    if (isRegularFile() || isSymbolicLink())
        return "";
    // The top four mode bits hold the type: octal 040755 is 0x41ED, which masks to 0x4000, a
    // folder.
    switch (d->mode & 0xF000) {
    case 0x1000:
        return "a named pipe";
    case 0x2000:
        return "a character device";
    case 0x4000:
        return "a folder";
    case 0x6000:
        return "a block device";
    case 0xC000:
        return "a socket";
    default:
        return "of an unknown file type";
    }
}
