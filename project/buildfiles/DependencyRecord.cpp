/*
 * Keeps two tables between builds: the prerequisites found for a file, and the options digest and
 * time stored for a target. The constructor loads both from one binary file in the given
 * directory, lookups and stores then work in memory, and nothing reaches the disk until save is
 * called. Loading is all or nothing: a missing, damaged or differently versioned file leaves both
 * tables empty, so lookups simply find nothing.
 */
#include "DependencyRecord.h"
#include "Crc32.h"
#include "FileObservations.h"
#include "LittleEndianNumbers.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {
constexpr char kMagic[4] = {'Q', 'M', 'D', 'R'};
// decode refuses any other number, so a change to the layout needs a new one here, or old files
// would be misread.
constexpr quint32 kVersion = 2;
// Magic, version and the CRC-32 of everything after it.
constexpr int kHeaderSize = 12;

// The length counts UTF-8 bytes, not characters: "é" is stored with length 2.
void putText(QByteArray &bytes, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    appendLittleEndian(bytes, quint64(utf8.size()), 4);
    bytes.append(utf8);
}

// Reads what putNumber and putText wrote, never past the end: a count that the bytes left cannot
// hold is damage, not an allocation.
class Reader
{
public:
    // Only a reference to the bytes is kept, so they must outlive the reader.
    explicit Reader(const QByteArray &bytes, int from) : bytes(bytes), position(from) {}

    // On failure neither the value nor the position changes.
    bool number(quint64 &value, int size)
    {
        if (bytes.size() - position < size)
            return false;
        value = readLittleEndian(bytes.constData() + position, size);
        position += size;
        return true;
    }
    bool text(QString &value)
    {
        quint64 length = 0;
        // Compared as 64-bit numbers before the cast to int, so a huge damaged length is refused
        // here rather than turning negative below.
        if (!number(length, 4) || quint64(bytes.size() - position) < length)
            return false;
        value = QString::fromUtf8(bytes.constData() + position, int(length));
        position += int(length);
        return true;
    }
    bool atEnd() const { return position == bytes.size(); }
    int left() const { return bytes.size() - position; }

private:
    const QByteArray &bytes;
    int position;
};
}

QString DependencyRecord::recordPath(const QString &directory)
{
    return directory + QStringLiteral("/dependencies.qmdr");
}

DependencyRecord::DependencyRecord(const QString &directory) : directory(directory)
{
    FileObservations::note(recordPath(directory));
    QFile file(recordPath(directory));
    // The result of decode is not needed: after a failure the tables are empty.
    if (file.open(QIODevice::ReadOnly))
        decode(file.readAll());
}

// Size and time must be equal, not merely no newer, so a file replaced by an older copy misses as
// well. On a miss the caller's list is left as it was.
bool DependencyRecord::find(const QString &fileName, const QString &target, qint64 size, qint64 modified,
                            QStringList &prerequisites) const
{
    const auto it = entries.constFind(fileName);
    if (it == entries.constEnd() || it->size != size || it->modified != modified || it->target != target)
        return false;
    prerequisites = it->prerequisites;
    return true;
}

void DependencyRecord::store(const QString &fileName, const QString &target, qint64 size, qint64 modified,
                             const QStringList &prerequisites)
{
    entries.insert(fileName, {target, size, modified, prerequisites});
    changed = true;
}

bool DependencyRecord::findOptions(const QString &target, QByteArray &digest, qint64 &timeBefore) const
{
    const auto it = options.constFind(target);
    if (it == options.constEnd())
        return false;
    digest = it->digest;
    timeBefore = it->timeBefore;
    return true;
}

// Storing the same values again does not mark the record as changed, which lets save skip the
// write.
void DependencyRecord::storeOptions(const QString &target, const QByteArray &digest, qint64 timeBefore)
{
    const auto it = options.constFind(target);
    if (it != options.constEnd() && it->digest == digest && it->timeBefore == timeBefore)
        return;
    options.insert(target, {digest, timeBefore});
    changed = true;
}

QByteArray DependencyRecord::encoded() const
{
    QByteArray body;
    appendLittleEndian(body, quint64(entries.size()), 4);
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        putText(body, it.key());
        putText(body, it->target);
        appendLittleEndian(body, quint64(it->size), 8);
        appendLittleEndian(body, quint64(it->modified), 8);
        appendLittleEndian(body, quint64(it->prerequisites.size()), 4);
        for (const QString &name : it->prerequisites)
            putText(body, name);
    }
    appendLittleEndian(body, quint64(options.size()), 4);
    for (auto it = options.constBegin(); it != options.constEnd(); ++it) {
        putText(body, it.key());
        // Stored as hex because putText converts to UTF-8, which raw digest bytes would not
        // survive unchanged.
        putText(body, QString::fromLatin1(it->digest.toHex()));
        appendLittleEndian(body, quint64(it->timeBefore), 8);
    }
    QByteArray bytes(kMagic, sizeof kMagic);
    appendLittleEndian(bytes, kVersion, 4);
    // The checksum covers the body alone, so the body has to be complete before the header is
    // built.
    appendLittleEndian(bytes, crc32(body.constData(), size_t(body.size())), 4);
    return bytes + body;
}

// Both tables are cleared first and filled only after the last check, so a failure halfway never
// leaves part of a record in use.
bool DependencyRecord::decode(const QByteArray &bytes)
{
    entries.clear();
    options.clear();
    // Starts after the four magic bytes: the version is at 4, the checksum at 8 and the body at
    // 12.
    Reader header(bytes, sizeof kMagic);
    quint64 version = 0;
    quint64 checksum = 0;
    // The size test comes first, since the checksum's length, the size less 12, must not be
    // negative.
    if (bytes.size() < kHeaderSize || !bytes.startsWith(QByteArray(kMagic, sizeof kMagic)) ||
        !header.number(version, 4) || version != kVersion || !header.number(checksum, 4) ||
        checksum != crc32(bytes.constData() + kHeaderSize, size_t(bytes.size() - kHeaderSize)))
        return false;
    Reader reader(bytes, kHeaderSize);
    quint64 count = 0;
    if (!reader.number(count, 4))
        return false;
    QHash<QString, Entry> read;
    for (quint64 i = 0; i < count; ++i) {
        QString name;
        Entry entry;
        quint64 size = 0;
        quint64 modified = 0;
        // With 20 bytes left, at most 5 prerequisites are possible, so a count of 6 is refused
        // before the loop starts.
        quint64 prerequisites = 0;
        // Each prerequisite takes at least its length's four bytes.
        if (!reader.text(name) || !reader.text(entry.target) || !reader.number(size, 8) ||
            !reader.number(modified, 8) || !reader.number(prerequisites, 4) ||
            prerequisites > quint64(reader.left()) / 4)
            return false;
        entry.size = qint64(size);
        entry.modified = qint64(modified);
        for (quint64 p = 0; p < prerequisites; ++p) {
            QString prerequisite;
            if (!reader.text(prerequisite))
                return false;
            entry.prerequisites.append(prerequisite);
        }
        read.insert(name, entry);
    }
    QHash<QString, OptionsEntry> readOptions;
    if (!reader.number(count, 4))
        return false;
    for (quint64 i = 0; i < count; ++i) {
        QString target, digest;
        quint64 timeBefore = 0;
        if (!reader.text(target) || !reader.text(digest) || !reader.number(timeBefore, 8))
            return false;
        readOptions.insert(target, {QByteArray::fromHex(digest.toLatin1()), qint64(timeBefore)});
    }
    // Bytes left over mean the counts do not match the content, so the whole record is dropped.
    if (!reader.atEnd())
        return false;
    entries = read;
    options = readOptions;
    return true;
}

bool DependencyRecord::save()
{
    if (!changed)
        return true;
    // A temporary file renamed over the record, so a reader sees the old record or the new one whole;
    // not flushed to disk, as a record cut short by a crash is only ignored.
    const QString path = recordPath(directory);
    // The process id keeps two processes saving to the same directory from writing into one
    // temporary file.
    const QString temporary = path + QStringLiteral(".") + QString::number(QCoreApplication::applicationPid());
    const QByteArray bytes = encoded();
    FileObservations::spoil();
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The flush passes Qt's buffer to the system, so a write error shows here, before the rename
    // could replace a good record.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // The C function is used because QFile::rename refuses a target that already exists, while
    // POSIX rename replaces it.
    if (!written || ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    // Cleared only after success, so a failed save is tried again by the next call.
    changed = false;
    return true;
}
