#pragma once
// A tmpfs of 64 KiB mounted for a test about a full disk, and unmounted at its end. Mounting needs
// root: a test skips when it is not mounted.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <sys/mount.h>

class SmallDisk
{
public:
    SmallDisk() { mountedHere = mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") == 0; }
    ~SmallDisk()
    {
        if (mountedHere)
            umount(where.constData());
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mountedHere; }
    QString path() const { return point.path(); }
    QString filePath(const QString &name) const { return point.filePath(name); }

private:
    QTemporaryDir point;
    const QByteArray where = QFile::encodeName(point.path());
    bool mountedHere = false;
};
