#pragma once
// One member of a package archive: its name (a relative path with "/"), size, mode and time, and
// where its bytes come from (the archive's content stream, a disk file or memory).
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

enum PackageArchiveFileKind { NoData = 0, ArchiveData = 1, DiskFile = 2, MemoryData = 3 };

struct PackageArchiveFilePrivate {
    PackageArchiveFileKind kind = NoData;
    QString name;
    QString sourcePath;
    quint32 dataOffset = 0;
    quint32 size = 0;
    quint32 mode = 0;
    QDateTime time;
    bool marked = false;
    QByteArray data;

    // Memory data also sets the kind and the size.
    void setData(const QByteArray &bytes);
};

class PackageArchiveFile
{
public:
    PackageArchiveFile(const QString &name, quint32 size, quint32 mode, const QDateTime &time);
    virtual ~PackageArchiveFile();

    const QString &name() const { return d->name; }
    bool nameLessThan(const QString &other) const { return d->name < other; }
    quint32 size() const { return d->size; }
    void setSize(quint32 size) { d->size = size; }
    quint32 mode() const { return d->mode; }
    void setMode(quint32 mode) { d->mode = mode; }
    bool isReadOnly() const { return (d->mode & 0222) == 0; }
    bool isSymbolicLink() const { return (d->mode & 0xF000) == 0xA000; }
    // A plain file: the regular-file type, or no type at all (the first layout keeps none, and
    // members made from bytes often carry only permission bits).
    bool isRegularFile() const { return (d->mode & 0xF000) == 0 || (d->mode & 0xF000) == 0x8000; }
    // What else the type bits say the member is ("a named pipe", "a character device", ...), for
    // the message that refuses it; empty for a plain file or a symbolic link.
    const char *otherKind() const;
    const QDateTime &dateTime() const { return d->time; }
    void setDateTime(const QDateTime &time) { d->time = time; }
    bool isMarked() const { return d->marked; }
    void mark() { d->marked = true; }

    PackageArchiveFilePrivate &record() { return *d; }
    const PackageArchiveFilePrivate &record() const { return *d; }

private:
    std::unique_ptr<PackageArchiveFilePrivate> d;
};
