#pragma once
// Files that end in zero bytes, which a writer that leaves a hole for every zero block must still
// give their whole size: the one table the round trips of every extraction path share. Header-only.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

struct ZeroTailFile
{
    const char *name;
    // Bytes that are not zero, then that many zero bytes.
    int data;
    qint64 zeros;
    // The zeros are a hole of the file on disk rather than written.
    bool sparse = false;

    qint64 size() const { return data + zeros; }
    // The bytes the file holds: a pattern without zeros, then the zeros.
    QByteArray bytes() const
    {
        QByteArray all(int(size()), '\0');
        for (int i = 0; i < data; ++i)
            all[i] = char(1 + i % 251);
        return all;
    }
    bool write(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        if (sparse)
            return file.write(bytes().left(data)) == data && file.resize(size());
        return file.write(bytes()) == size();
    }
};

// Ends of 1, 4,095, 4,096, 65,536 and 100,003 zero bytes, a 64 KiB zero-padded image, an all-zero
// file, an empty one and a sparse one.
inline const std::vector<ZeroTailFile> &zeroTailFiles()
{
    static const std::vector<ZeroTailFile> files = {
        {"one-zero.bin", 5000, 1},
        {"page-less-one.bin", 5000, 4095},
        {"page.bin", 5000, 4096},
        {"zeros-64k.bin", 3000, 65536},
        {"zeros-100003.bin", 7, 100003},
        {"firmware.img", 20000, 65536 - 20000},
        {"all-zero.bin", 0, 100003},
        {"empty.bin", 0, 0},
        {"sparse.bin", 10, (1 << 20) - 10, true},
    };
    return files;
}
