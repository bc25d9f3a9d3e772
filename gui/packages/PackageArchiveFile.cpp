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
