#include "PackageArchive.h"

#include "PackageArchiveCompressedInputFile.h"
#include "PackageArchiveCompressedOutputFile.h"
#include "PackageArchiveIOFile.h"
#include "PackageArchiveReadAhead.h"
#include "PackageExtractionRun.h"

#include <base/core/DirectoryCreation.h>
#include <base/core/FileFunctions.h>
#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <base/core/DiffEngine.h>

#include <typeinfo>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <QScopeGuard>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const quint32 layoutAMagic = 0x71F5C6B1;
const quint32 layoutBMagic = 0xB231F47A;
const quint32 contentMagic = 0x4152C3C8;
const int version1Record = 1040;

quint32 le32(const unsigned char *at)
{
    return qFromLittleEndian<quint32>(at);
}

std::string text8(const QString &text)
{
    return text.toLatin1().toStdString();
}

QDateTime fromSeconds(quint32 seconds)
{
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
}

quint32 seconds(const QDateTime &time)
{
    return time.isValid() ? quint32(time.toSecsSinceEpoch()) : 0;
}

void readExactly(PackageArchiveIOFileInterface &stream, void *buffer, int length, const char *failure)
{
    if (stream.read(buffer, length) != length)
        throw HException(failure);
}

void writeExactly(PackageArchiveIOFileInterface &stream, const void *buffer, int length, const char *failure)
{
    if (stream.write(buffer, length) != length)
        throw HException(failure);
}

void writeHeader(FILE *file, const unsigned char *bytes, size_t length)
{
    if (fwrite(bytes, 1, length, file) != length) {
        fclose(file);
        throw HException("cannot write header");
    }
}

// Members pass through buffers of this size, never whole.
const int blockSize = 16384;

// What saving needs of a disk file's status: its size (-1 where it has none) and which file it is.
struct DiskFileStatus
{
    qint64 size = -1;
    dev_t device = 0;
    ino_t inode = 0;
};

// The status of each named disk file; many are asked on a few threads at once, since each answer
// waits on the file system more than on the processor.
std::vector<DiskFileStatus> diskStatuses(const std::vector<QByteArray> &paths)
{
    std::vector<DiskFileStatus> statuses(paths.size());
    const auto measure = [&](size_t from, size_t to) {
        struct stat status;
        for (size_t i = from; i < to; ++i)
            if (!paths[i].isEmpty() && stat(paths[i].constData(), &status) == 0)
                statuses[i] = {qint64(status.st_size), status.st_dev, status.st_ino};
    };
    const size_t perThread = 512;
    const size_t threads = std::min<size_t>({4, std::max(1u, std::thread::hardware_concurrency()),
                                             (paths.size() + perThread - 1) / perThread});
    std::vector<std::thread> helpers;
    const size_t share = threads ? (paths.size() + threads - 1) / threads : 0;
    for (size_t t = 1; t < threads; ++t) {
        const size_t from = t * share, to = std::min(paths.size(), (t + 1) * share);
        try {
            helpers.emplace_back(measure, from, to);
        } catch (const std::system_error &) {
            measure(from, to); // no thread to be had: this one asks for the share
        }
    }
    measure(0, std::min(paths.size(), share));
    for (std::thread &helper : helpers)
        helper.join();
    return statuses;
}

// A disk file is recorded as it is at saving, which may differ from when it was added.
qint64 savedSize(const PackageArchiveFile &member, qint64 diskSize)
{
    return member.record().kind == DiskFile && diskSize >= 0 ? diskSize : qint64(member.size());
}

std::string tooLarge(const QString &name, qint64 size)
{
    return "cannot add file " + text8(name) + ": its " + std::to_string(size) +
           " bytes are more than the package format's limit of " + std::to_string(PackageArchive::formatLimit) +
           " bytes a file";
}

// A hole where the block is all zeros, so that sparse files stay sparse; `hole` says which it was.
bool writeBlock(int descriptor, const char *bytes, int length, bool &hole)
{
    hole = std::all_of(bytes, bytes + length, [](char byte) { return byte == 0; });
    if (hole)
        return lseek(descriptor, length, SEEK_CUR) >= 0;
    while (length > 0) {
        const ssize_t written = ::write(descriptor, bytes, size_t(length));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        length -= int(written);
    }
    return true;
}

// What a file of the disk is when it is none of the kinds a member is made of.
const char *diskKind(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISDIR(mode))
        return "a folder";
    return "of an unknown file type";
}

std::string notAMemberKind(const QString &path, mode_t mode)
{
    return "cannot add " + text8(path) + ": it is " + diskKind(mode) +
           ", and a package holds only regular files and symbolic links (folders are walked)";
}

} // namespace

PackageArchiveData::~PackageArchiveData() = default;

PackageArchive::PackageArchive(const QString &fileName) : d(std::make_unique<PackageArchiveData>())
{
    if (!fileName.isEmpty()) {
        d->fileName = fileName;
        open(fileName, 0, false);
    }
}

PackageArchive::~PackageArchive()
{
    clear();
}

PackageArchiveIOFileInterface *PackageArchive::createInputFile(int compression, FILE *file)
{
    if (compression == 0)
        return new PackageArchiveCompressedGzInputFile(file);
    if (compression == 1)
        return new PackageArchiveCompressedBzInputFile(file);
    fclose(file);
    throw HException("unsupported compression algorithm");
}

PackageArchiveIOFileInterface *PackageArchive::createOutputFile(int compression, FILE *file, int level)
{
    if (compression == 0)
        return new PackageArchiveCompressedGzOutputFile(file, level);
    if (compression == 1)
        return new PackageArchiveCompressedBzOutputFile(file, level);
    fclose(file);
    throw HException("unsupported compression algorithm");
}

void PackageArchive::writeUserHeader(FILE *) {}

void PackageArchive::readUserHeader(FILE *) {}

PackageArchiveIOFileInterface *PackageArchive::openStream(const QString &path, unsigned startOffset, int &version,
                                                          quint32 &count)
{
    version = 0;
    count = 0;
    FILE *file = QTx::fopenFile(path, "rb");
    if (!file)
        return nullptr;
    if (startOffset != 0)
        fseek(file, long(startOffset), SEEK_SET);
    readUserHeader(file);
    unsigned char header[8];
    if (fread(header, 1, sizeof header, file) != sizeof header) {
        fclose(file);
        return nullptr;
    }
    const quint32 magic = le32(header);
    if (magic == layoutAMagic) {
        const quint16 word = qFromLittleEndian<quint16>(header + 4);
        d->compression = word >> 12;
        version = word & 0xFFF;
        std::unique_ptr<PackageArchiveIOFileInterface> stream(createInputFile(d->compression, file));
        // Version 1 is only ever written in the other layout, whose content header holds the count.
        return version == 2 ? stream.release() : nullptr;
    }
    if (magic == layoutBMagic) {
        unsigned char bound[4];
        if (fread(bound, 1, sizeof bound, file) != sizeof bound) {
            fclose(file);
            return nullptr;
        }
        std::unique_ptr<PackageArchiveIOFileInterface> stream(createInputFile(0, file));
        unsigned char content[8];
        try {
            if (stream->read(content, sizeof content) != int(sizeof content) || le32(content) != contentMagic)
                return nullptr;
        } catch (const HException &) {
            return nullptr;
        }
        version = 1;
        count = le32(content + 4);
        return stream.release();
    }
    std::unique_ptr<PackageArchiveIOFileInterface> stream(new PackageArchiveIOFile(file));
    if (magic != contentMagic)
        return nullptr;
    version = 1;
    count = le32(header + 4);
    return stream.release();
}

bool PackageArchive::isPackageArchive(const QString &path)
{
    PackageArchive probe;
    int version = 0;
    quint32 count = 0;
    std::unique_ptr<PackageArchiveIOFileInterface> stream(probe.openStream(path, 0, version, count));
    return stream != nullptr;
}

void PackageArchive::membersChanged()
{
    d->index.clear();
    d->rules.reset();
}

void PackageArchive::clear()
{
    membersChanged();
    d->firstByName.clear();
    d->firstByNameBuilt = false;
    d->files.clear();
    // Nothing may read the stream ahead once it is gone.
    if (d->run)
        d->run->readAhead.reset();
    d->stream.reset();
}

void PackageArchive::reopen(unsigned startOffset, bool buildIndex)
{
    open(d->fileName, startOffset, buildIndex);
}

void PackageArchive::open(const QString &path, unsigned startOffset, bool buildIndex)
{
    clear();
    if (!QFileInfo::exists(path))
        throw HException(text8(path) + " does not exist");
    quint32 count = 0;
    d->stream.reset(openStream(path, startOffset, d->version, count));
    if (!d->stream)
        throw HException("unsupported package file format");
    if (d->version != 1 && d->version != 2)
        throw HException("unsupported package file version");
    if (d->version == 2) {
        unsigned char header[20];
        readExactly(*d->stream, header, sizeof header, "bad header");
        count = le32(header);
    }
    checkCount(path, startOffset, count);
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        quint32 offset, size, mode, time;
        if (d->version == 2) {
            unsigned char record[18];
            readExactly(*d->stream, record, sizeof record, "bad table of contents");
            const quint16 length = qFromLittleEndian<quint16>(record);
            QByteArray bytes(length, '\0');
            readExactly(*d->stream, bytes.data(), length, "bad table of contents");
            const int nul = bytes.indexOf('\0');
            name = QString::fromLatin1(nul < 0 ? bytes : bytes.left(nul));
            offset = le32(record + 2);
            size = le32(record + 6);
            mode = le32(record + 10);
            time = le32(record + 14);
        } else {
            unsigned char record[version1Record];
            readExactly(*d->stream, record, sizeof record, "bad table of contents");
            // A name field without its terminator ends with the field.
            name = QString::fromLatin1(reinterpret_cast<const char *>(record), int(strnlen(reinterpret_cast<const char *>(record), 1024)));
            offset = le32(record + 1024);
            size = le32(record + 1028);
            mode = record[1032] ? 0444 : 0666;
            time = le32(record + 1036);
        }
        auto member = std::make_unique<PackageArchiveFile>(name, size, mode, fromSeconds(time));
        member->record().kind = ArchiveData;
        member->record().dataOffset = offset;
        append(std::move(member), buildIndex);
    }
}

void PackageArchive::checkCount(const QString &path, unsigned startOffset, quint32 count) const
{
    // Uncompressed, every record must lie in the file as it is, so reading them costs what the file
    // holds. Compressed, no real table packs more than a few records into one byte, while a forged
    // one would make a file of kilobytes cost gigabytes of members.
    const PackageArchiveIOFileInterface &stream = *d->stream;
    if (typeid(stream) == typeid(PackageArchiveIOFile))
        return;
    const qint64 available = QFileInfo(path).size() - qint64(startOffset);
    if (qint64(count) > 4 * available)
        throw HException("bad table of contents: it claims " + std::to_string(count) + " files, more than the " +
                         std::to_string(available) + " bytes of " + text8(path) + " can hold");
}

void PackageArchive::append(std::unique_ptr<PackageArchiveFile> member, bool buildIndex)
{
    if (buildIndex) {
        const auto at = std::lower_bound(d->index.begin(), d->index.end(), member->name(),
                                         [](PackageArchiveFile *f, const QString &n) { return f->nameLessThan(n); });
        d->index.insert(at, member.get());
    }
    d->firstByNameBuilt = false;
    d->files.push_back(std::move(member));
}

PackageArchiveFile *PackageArchive::findFile(const QString &name) const
{
    if (!d->index.empty()) {
        const auto at = std::lower_bound(d->index.begin(), d->index.end(), name,
                                         [](PackageArchiveFile *f, const QString &n) { return f->nameLessThan(n); });
        return at != d->index.end() && (*at)->name() == name ? *at : nullptr;
    }
    if (!d->firstByNameBuilt) {
        d->firstByName.clear();
        d->firstByName.reserve(int(d->files.size()));
        for (const auto &member : d->files)
            if (!d->firstByName.contains(member->name()))
                d->firstByName.insert(member->name(), member.get());
        d->firstByNameBuilt = true;
    }
    return d->firstByName.value(name);
}

namespace {

// A case-sensitive wildcard on whole member names. A "*" and plain characters after it, as the
// description's pattern is, is a test of how the name ends, which costs far less than the
// expression on an archive of many members.
class MemberPattern
{
public:
    explicit MemberPattern(const QString &pattern) : wildcard(pattern, Qt::CaseSensitive, QRegExp::Wildcard)
    {
        const QString rest = pattern.mid(1);
        const auto special = [](QChar c) { return c == '*' || c == '?' || c == '[' || c == '\\'; };
        if (pattern.startsWith(QLatin1Char('*')) && std::none_of(rest.begin(), rest.end(), special))
            suffix = rest;
    }
    bool matches(const QString &name) const { return suffix.isNull() ? wildcard.exactMatch(name) : name.endsWith(suffix); }

private:
    QRegExp wildcard;
    QString suffix;
};

} // namespace

std::vector<PackageArchiveFile *> PackageArchive::findMatching(const QString &pattern) const
{
    std::vector<PackageArchiveFile *> found;
    const MemberPattern wildcard(pattern);
    for (const auto &member : d->files)
        if (wildcard.matches(member->name()))
            found.push_back(member.get());
    return found;
}

PackageArchiveFile *PackageArchive::findFirstMatching(const QString &pattern) const
{
    const MemberPattern wildcard(pattern);
    for (const auto &member : d->files)
        if (wildcard.matches(member->name()))
            return member.get();
    return nullptr;
}

PackageArchiveFile *PackageArchive::findPackageDescription() const
{
    return findFirstMatching(QStringLiteral("*_package.xml"));
}

const qint64 PackageArchive::heldLimit = std::numeric_limits<int>::max() - blockSize;

QByteArray PackageArchive::fileContents(const QString &name) const
{
    return fileContents(findFile(name));
}

QByteArray PackageArchive::fileContents(const PackageArchiveFile *member) const
{
    if (!member)
        return QByteArray();
    const PackageArchiveFilePrivate &record = member->record();
    if (record.kind == MemoryData)
        return record.data;
    // A size the stream cannot back up fails on reading, before a buffer of that size is made.
    QByteArray bytes;
    readContents(member, [&](const char *block, int length) {
        if (bytes.size() + qint64(length) > heldLimit)
            throw HException("cannot read file " + text8(member->name()) + ": it is too large to be held in memory");
        bytes.append(block, length);
    });
    return bytes;
}

qint64 PackageArchive::readContents(const PackageArchiveFile *member, const ContentSink &sink) const
{
    return copyContents(member, -1, sink);
}

qint64 PackageArchive::copyContents(const PackageArchiveFile *member, qint64 expected, const ContentSink &sink) const
{
    if (!member)
        return 0;
    const PackageArchiveFilePrivate &record = member->record();
    char block[blockSize];
    qint64 total = 0;
    switch (record.kind) {
    case MemoryData:
        for (; total < record.data.size(); total += blockSize)
            sink(record.data.constData() + total, int(qMin<qint64>(blockSize, record.data.size() - total)));
        return record.data.size();
    case DiskFile: {
        // Read straight through a descriptor: a buffered file would only copy the blocks once more.
        // Non-blocking, so that a named pipe put where the file was cannot stall the run.
        const int descriptor = QTx::openFile(record.sourcePath, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
        if (descriptor < 0)
            throw HException("cannot read file " + text8(member->name()));
        try {
            struct stat status;
            if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
                throw HException("cannot read file " + text8(member->name()) + ": " + text8(record.sourcePath) +
                                 " is no longer a regular file");
            while (expected < 0 || total <= expected) {
                const ssize_t got = read(descriptor, block, blockSize);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0)
                    throw HException("cannot read file " + text8(member->name()));
                if (got == 0)
                    break;
                sink(block, int(got));
                total += got;
            }
        } catch (...) {
            close(descriptor);
            throw;
        }
        close(descriptor);
        return total;
    }
    case ArchiveData:
        while (total < qint64(record.size)) {
            const int got = readPart(member, total, block, blockSize);
            sink(block, got);
            total += got;
        }
        return total;
    case NoData:
        break;
    }
    return 0;
}

int PackageArchive::readPart(const PackageArchiveFile *member, qint64 position, char *buffer, int length) const
{
    const PackageArchiveFilePrivate &record = member->record();
    const int wanted = int(qBound<qint64>(0, qint64(member->size()) - position, length));
    switch (record.kind) {
    case MemoryData:
        memcpy(buffer, record.data.constData() + position, size_t(wanted));
        return wanted;
    case DiskFile: {
        QFile file(record.sourcePath);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(position))
            throw HException("cannot read file " + text8(member->name()));
        return int(qMax<qint64>(0, file.read(buffer, wanted)));
    }
    case ArchiveData:
        if (d->run && d->run->readAhead) {
            const int got = d->run->readAhead->take(record.dataOffset + quint32(position), wanted, buffer);
            if (got == wanted)
                return wanted;
            if (got >= 0)
                throw HException("cannot read file " + text8(member->name()) + " from archive");
            // Read otherwise than ahead: from here on the stream is read here alone.
            d->run->readAhead.reset();
        }
        // Reading on from where the last part ended costs no seek in the compressed stream.
        if (d->stream)
            d->stream->seek(record.dataOffset + quint32(position));
        if (!d->stream || d->stream->read(buffer, wanted) != wanted)
            throw HException("cannot read file " + text8(member->name()) + " from archive");
        return wanted;
    case NoData:
        break;
    }
    return 0;
}

PackageArchiveFile *PackageArchive::addFile(const QString &diskPath)
{
    return addFile(diskPath, diskPath);
}

PackageArchiveFile *PackageArchive::addFile(const QString &diskPath, const QString &memberName)
{
    struct stat status;
    if (d->dereferenceSymbolicLinks) {
        // Only asked, not opened: a file is opened once, when it is saved. What is no regular file
        // (a named pipe, a socket) is refused for what it is below.
        const QByteArray local = diskPath.toLocal8Bit();
        if (stat(local.constData(), &status) != 0 ||
            (S_ISREG(status.st_mode) && faccessat(AT_FDCWD, local.constData(), R_OK, AT_EACCESS) != 0))
            throw HException("cannot read " + text8(diskPath));
    } else if (lstat(diskPath.toLocal8Bit().constData(), &status) != 0) {
        throw HException("cannot lstat " + text8(diskPath));
    }
    // Only a regular file or a link makes a member; a device, a pipe or a socket has no contents to keep.
    if (!S_ISREG(status.st_mode) && !(S_ISLNK(status.st_mode) && !d->dereferenceSymbolicLinks))
        throw HException(notAMemberKind(diskPath, status.st_mode));
    if (qint64(status.st_size) > formatLimit)
        throw HException(tooLarge(memberName, qint64(status.st_size)));
    const quint32 mode = quint32(status.st_mode) & 0xF1FF;
    const QDateTime time = fromSeconds(quint32(status.st_mtime));
    PackageArchiveFile *member = findFile(memberName);
    if (member) {
        member->setSize(quint32(status.st_size));
        member->setMode(mode);
        member->setDateTime(time);
    } else {
        d->files.push_back(std::make_unique<PackageArchiveFile>(memberName, quint32(status.st_size), mode, time));
        member = d->files.back().get();
        noteNewName(member);
    }
    membersChanged();
    if (member->isSymbolicLink()) {
        member->record().setData(QTx::readSymbolicLink(diskPath).toUtf8());
    } else {
        member->record().kind = DiskFile;
        member->record().sourcePath = diskPath;
    }
    return member;
}

PackageArchiveFile *PackageArchive::addData(const QByteArray &bytes, const QDateTime &time, quint32 mode,
                                            const QString &name, bool atFront)
{
    PackageArchiveFile *member = findFile(name);
    membersChanged();
    if (member) {
        member->setMode(mode);
        member->setDateTime(time);
    } else {
        auto made = std::make_unique<PackageArchiveFile>(name, quint32(bytes.size()), mode, time);
        member = made.get();
        d->files.insert(atFront ? d->files.begin() : d->files.end(), std::move(made));
        noteNewName(member);
    }
    member->record().setData(bytes);
    return member;
}

bool PackageArchive::removeFile(const QString &name)
{
    for (const auto &member : d->files)
        if (member->name() == name)
            return removeFile(member.get());
    return false;
}

bool PackageArchive::removeFile(PackageArchiveFile *member)
{
    const auto at = std::find_if(d->files.begin(), d->files.end(), [member](const auto &f) { return f.get() == member; });
    if (at == d->files.end())
        return false;
    membersChanged();
    d->firstByNameBuilt = false;
    d->files.erase(at);
    return true;
}

// A member added under a name that no member had is the first of its name, wherever it stands.
void PackageArchive::noteNewName(PackageArchiveFile *member)
{
    if (d->firstByNameBuilt)
        d->firstByName.insert(member->name(), member);
}

void PackageArchive::save(int level)
{
    save(d->fileName, level);
}

void PackageArchive::save(const QString &path, int level)
{
    if (d->version != 1 && d->version != 2)
        throw HException("unsupported package file version");
    level = level < 0 ? 7 : qMin(level, 9);
    const quint32 count = quint32(d->files.size());
    std::vector<quint32> sizes;
    // The disk files' names in the file system's encoding, for their sizes and their reading.
    std::vector<QByteArray> diskPaths(d->files.size());
    for (size_t i = 0; i < d->files.size(); ++i)
        if (d->files[i]->record().kind == DiskFile)
            diskPaths[i] = QFile::encodeName(d->files[i]->record().sourcePath);
    const std::vector<DiskFileStatus> onDisk = diskStatuses(diskPaths);
    // Opening the output empties it, so a member read from that same file would be lost with the archive.
    struct stat output;
    if (stat(path.toLocal8Bit().constData(), &output) == 0)
        for (size_t i = 0; i < onDisk.size(); ++i)
            if (onDisk[i].size >= 0 && onDisk[i].device == output.st_dev && onDisk[i].inode == output.st_ino)
                throw HException("cannot save " + text8(path) + ": it is the file packed as " +
                                 text8(d->files[i]->name()));
    // Every size and position is 32 bits wide: what they cannot describe is refused before a byte is written.
    quint64 end = d->version == 2 ? 20 + 18 * quint64(count) : 8 + quint64(version1Record) * count;
    for (const auto &member : d->files)
        end += d->version == 2 ? quint64(member->name().size()) : 0;
    for (size_t i = 0; i < d->files.size(); ++i) {
        const PackageArchiveFile *member = d->files[i].get();
        const qint64 size = savedSize(*member, onDisk[i].size);
        if (size > formatLimit)
            throw HException(tooLarge(member->name(), size));
        end += quint64(size);
        if (end > quint64(formatLimit))
            throw HException("cannot save " + text8(path) + ": with file " + text8(member->name()) +
                             " its contents pass the package format's limit of " + std::to_string(formatLimit) +
                             " bytes");
        sizes.push_back(quint32(size));
    }
    // The small disk files are read while the table of contents is compressed.
    for (size_t i = 0; i < d->files.size(); ++i)
        if (sizes[i] > PackageArchiveReadAhead::largestFile)
            diskPaths[i].clear();
    PackageArchiveReadAhead readAhead(std::move(diskPaths));
    FILE *file = QTx::fopenFile(path, "wb");
    if (!file)
        throw HException("cannot open output file");
    writeUserHeader(file);
    std::unique_ptr<PackageArchiveIOFileInterface> stream;
    quint32 offset;
    if (d->version == 2) {
        unsigned char header[8] = {};
        qToLittleEndian<quint32>(layoutAMagic, header);
        qToLittleEndian<quint16>(quint16((d->compression << 12) | 2), header + 4);
        writeHeader(file, header, sizeof header);
        stream.reset(createOutputFile(d->compression, file, level));
        unsigned char content[20] = {};
        qToLittleEndian<quint32>(count, content);
        writeExactly(*stream, content, sizeof content, "cannot write header2");
        offset = 20 + 18 * count;
        for (const auto &member : d->files)
            offset += quint32(member->name().size());
        for (size_t i = 0; i < d->files.size(); ++i) {
            const PackageArchiveFile *member = d->files[i].get();
            const QByteArray name = member->name().toLatin1();
            if (member->name().size() > 65535)
                throw HException("filename too long");
            unsigned char record[18];
            qToLittleEndian<quint16>(quint16(name.size()), record);
            qToLittleEndian<quint32>(offset, record + 2);
            qToLittleEndian<quint32>(sizes[i], record + 6);
            qToLittleEndian<quint32>(member->mode(), record + 10);
            qToLittleEndian<quint32>(seconds(member->dateTime()), record + 14);
            writeExactly(*stream, record, sizeof record, "cannot write table of contents");
            writeExactly(*stream, name.constData(), name.size(), "cannot write table of contents filename");
            offset += sizes[i];
        }
    } else {
        quint32 bound = 2080 * count;
        for (quint32 size : sizes)
            bound += size;
        unsigned char header[12];
        qToLittleEndian<quint32>(layoutBMagic, header);
        qToLittleEndian<quint32>(1, header + 4);
        qToBigEndian<quint32>(bound + bound / 100 + 13, header + 8);
        writeHeader(file, header, sizeof header);
        stream.reset(createOutputFile(0, file, level));
        unsigned char content[8];
        qToLittleEndian<quint32>(contentMagic, content);
        qToLittleEndian<quint32>(count, content + 4);
        writeExactly(*stream, content, sizeof content, "cannot write header2");
        offset = 8 + version1Record * count;
        for (size_t i = 0; i < d->files.size(); ++i) {
            const PackageArchiveFile *member = d->files[i].get();
            if (member->name().size() > 1023)
                throw HException("filename too long");
            unsigned char record[version1Record] = {};
            const QByteArray name = member->name().toLatin1();
            memcpy(record, name.constData(), size_t(name.size()));
            qToLittleEndian<quint32>(offset, record + 1024);
            qToLittleEndian<quint32>(sizes[i], record + 1028);
            record[1032] = member->isReadOnly() ? 1 : 0;
            qToLittleEndian<quint32>(seconds(member->dateTime()), record + 1036);
            writeExactly(*stream, record, sizeof record, "cannot write table of contents");
            offset += sizes[i];
        }
    }
    for (size_t i = 0; i < d->files.size(); ++i) {
        qint64 written;
        const QByteArray held = readAhead.take(i);
        if (!held.isNull()) {
            writeExactly(*stream, held.constData(), held.size(), "cannot write file");
            written = held.size();
        } else {
            written = copyContents(d->files[i].get(), sizes[i], [&stream](const char *bytes, int length) {
                writeExactly(*stream, bytes, length, "cannot write file");
            });
        }
        // Every later member's offset rests on this size; a file that changed in between is refused.
        if (written != qint64(sizes[i]))
            throw HException("cannot write file " + text8(d->files[i]->name()) + ": it changed while being saved");
    }
    stream->finish();
}

bool PackageArchive::isSafeMemberName(const QString &name)
{
    return PackageExtractionRules::staysInside(name, PackageExtractionRules::parts(name));
}

void PackageArchive::checkExtractableKind(const PackageArchiveFile &member)
{
    if (!member.isRegularFile() && !member.isSymbolicLink())
        throw HException("refusing to extract " + text8(member.name()) + ": it is " + member.otherKind() +
                         ", and only regular files and symbolic links are extracted");
}

PackageExtractionRules PackageArchive::extractionRules(const QString &directory, bool diskFolderLinks,
                                                       const std::function<bool(const PackageArchiveFile &)> &taken) const
{
    PackageExtractionRules rules(directory, diskFolderLinks);
    for (const auto &member : d->files)
        if (!taken || taken(*member))
            rules.enter(member->name(), member->isSymbolicLink(),
                        member->isSymbolicLink() ? QString::fromUtf8(fileContents(member.get())) : QString());
    return rules;
}

const PackageExtractionRules &PackageArchive::rulesFor(const QString &directory) const
{
    if (!d->rules || d->rulesDirectory != directory) {
        d->rules = std::make_unique<PackageExtractionRules>(extractionRules(directory, true));
        d->rulesDirectory = directory;
    }
    return *d->rules;
}

void PackageArchive::checkExtractable(const PackageArchiveFile *member, const QString &directory) const
{
    rulesFor(directory).check(member->name());
}

void PackageArchive::checkAllExtractable(const QString &directory, bool markedOnly) const
{
    for (const auto &member : d->files)
        if (!markedOnly || member->isMarked())
            checkExtractableKind(*member);
    if (!markedOnly) {
        rulesFor(directory).checkAll();
        return;
    }
    extractionRules(directory, true, [](const PackageArchiveFile &member) { return member.isMarked(); }).checkAll();
}

namespace {

// Runs the creation, and once more after making the folders when a folder is missing.
template <typename Create> int createWithDirectory(const std::function<void()> &makeFolders, Create create)
{
    int result = create();
    if (result < 0 && errno == ENOENT) {
        makeFolders();
        result = create();
    }
    return result;
}

} // namespace

void PackageArchive::extractFile(const PackageArchiveFile *member, const QString &destination, bool overwrite) const
{
    extractFile(member, destination, overwrite, [&destination] { QTx::makePath(QFileInfo(destination).absoluteDir()); });
}

void PackageArchive::extractFile(const PackageArchiveFile *member, const QString &destination, bool overwrite,
                                 const std::function<void()> &makeFolders) const
{
    checkExtractableKind(*member);
    // A file made with the mode it ends with, which the creation mask leaves whole, needs no change
    // of mode after its bytes are written.
    const mode_t mode = mode_t(extractedMode(*member));
    const bool createdWithMode = (mode & creationMask()) == 0;
    // Writes the member's bytes and mode through the descriptor, closes it, and gives the file at
    // `filePath` the member's times: after the last write, so that nothing moves them again.
    const auto writeTo = [&](int descriptor, bool modeSet, const QString &filePath) {
        // The file is made empty and zero blocks are left as holes, so a member that ends in one
        // would come out short: only then is the size set after the last block.
        bool written = true, endsInHole = false;
        try {
            const qint64 size = readContents(member, [&](const char *bytes, int length) {
                if (written && !writeBlock(descriptor, bytes, length, endsInHole))
                    written = false;
            });
            written = written && (!endsInHole || ftruncate(descriptor, off_t(size)) == 0);
        } catch (...) {
            close(descriptor);
            throw;
        }
        const bool moded = modeSet || fchmod(descriptor, mode) == 0;
        const bool closed = close(descriptor) == 0;
        if (!written || !closed)
            throw HException("cannot write to output file " + text8(destination));
        if (!moded)
            throw HException("cannot set mode of output file " + text8(destination));
        // Times need only ownership, so a read-only member takes them as well; a file that keeps
        // the time of its extraction is still whole, so a failure here is no failure of the member.
        QTx::setFileTimes(filePath, member->dateTime(), member->dateTime());
    };
    const QByteArray path = destination.toLocal8Bit();
    const QByteArray linkTarget =
        member->isSymbolicLink() ? QString::fromUtf8(fileContents(member)).toLocal8Bit() : QByteArray();
    // Where nothing stands yet the member is made in place: an exclusive creation never follows a
    // link standing at the target, and a failed write removes what it made.
    const int made = createWithDirectory(makeFolders, [&] {
        return member->isSymbolicLink() ? symlink(linkTarget.constData(), path.constData())
                                        : ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                                 createdWithMode ? mode : mode_t(0600));
    });
    if (made >= 0) {
        if (member->isSymbolicLink())
            return;
        try {
            writeTo(made, createdWithMode, destination);
        } catch (...) {
            unlink(path.constData());
            throw;
        }
        return;
    }
    if (errno != EEXIST)
        throw HException((member->isSymbolicLink() ? "cannot create symbolic link " : "cannot create output file ") +
                         text8(destination));
    if (!overwrite)
        throw HException("cannot overwrite file " + text8(destination));
    // Over a file already there the member is written beside it and renamed over it, so that a run
    // that dies half-way leaves the old file, never part of the new one; the rename replaces a link
    // standing at the target rather than writing where it points.
    QByteArray temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        throw HException("cannot create output file " + text8(destination));
    try {
        if (member->isSymbolicLink()) {
            close(descriptor);
            unlink(temporary.constData());
            if (symlink(linkTarget.constData(), temporary.constData()) != 0)
                throw HException("cannot create symbolic link " + text8(destination));
        } else {
            writeTo(descriptor, false, QString::fromLocal8Bit(temporary));
        }
        if (rename(temporary.constData(), path.constData()) != 0)
            throw HException("cannot create output file " + text8(destination));
    } catch (...) {
        unlink(temporary.constData());
        throw;
    }
}

quint32 PackageArchive::extractedMode(const PackageArchiveFile &member) const
{
    // The first layout keeps only whether a file was read-only: the rest is the creation mask's to say.
    if (d->version == 1)
        return (member.isReadOnly() ? 0444u : 0666u) & ~creationMask();
    return member.mode() & 0x1FF;
}

quint32 PackageArchive::creationMask() const
{
    // Asked once an archive: reading the mask means setting it twice.
    if (d->creationMask < 0)
        d->creationMask = int(QTx::creationMask());
    return quint32(d->creationMask);
}

void PackageArchive::extractFileToDirectory(const PackageArchiveFile *member, const QString &directory,
                                            bool overwrite) const
{
    if (!member)
        return;
    const QString destination = directory + QLatin1Char('/') + member->name();
    PackageExtractionRun *run = d->run && d->run->directory() == directory ? d->run : nullptr;
    if (!run) {
        checkExtractable(member, directory);
        extractFile(member, destination, overwrite);
        return;
    }
    rulesFor(directory).check(member->name(), run->madeFolders());
    extractFile(member, destination, overwrite, [&] {
        if (!run->makeFolders(PackageExtractionRules::parts(member->name())))
            QTx::makePath(QFileInfo(destination).absoluteDir());
    });
}

void PackageArchive::extractAll(const QString &directory, bool overwrite) const
{
    extractMembers(directory, overwrite, false, MemberCall());
}

void PackageArchive::extractAll(const QString &directory, bool overwrite, const MemberCall &announce) const
{
    extractMembers(directory, overwrite, false, announce);
}

void PackageArchive::extractMarked(const QString &directory, bool overwrite) const
{
    extractMembers(directory, overwrite, true, MemberCall());
}

void PackageArchive::extractMembers(const QString &directory, bool overwrite, bool markedOnly,
                                    const MemberCall &announce) const
{
    checkAllExtractable(directory, markedOnly);
    const auto taken = [markedOnly](const PackageArchiveFile &member) { return !markedOnly || member.isMarked(); };
    if (std::none_of(d->files.begin(), d->files.end(), [&](const auto &member) { return taken(*member); }))
        return;
    // Made before the run, as the first member's check would make them: they read the links'
    // targets from the stream.
    rulesFor(directory);
    std::unique_ptr<PackageExtractionRun> run;
    if (d->run) {
        // Started from another extraction's announcement: the stream is read in turn from here on.
        d->run->readAhead.reset();
    } else {
        run = std::make_unique<PackageExtractionRun>(directory);
        std::vector<PackageArchiveStreamReadAhead::Span> spans;
        for (const auto &member : d->files)
            if (taken(*member) && member->record().kind == ArchiveData && member->size() > 0)
                spans.push_back({member->record().dataOffset, member->size()});
        if (d->stream && !spans.empty())
            run->readAhead = std::make_unique<PackageArchiveStreamReadAhead>(*d->stream, std::move(spans), blockSize);
        d->run = run.get();
    }
    const auto ended = qScopeGuard([&] {
        if (run)
            d->run = nullptr;
    });
    for (const auto &member : d->files) {
        if (!taken(*member))
            continue;
        if (announce)
            announce(*member);
        extractFileToDirectory(member.get(), directory, overwrite);
    }
}

namespace {

// Up to the first NUL byte, one line per "\n"; an empty text has no lines. One character per byte,
// so that the listing gives every line back exactly as stored, in whatever encoding it has.
QStringList contentLines(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    const QString text = QString::fromLatin1(nul < 0 ? bytes : bytes.left(nul));
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace

int PackageArchive::compare(const PackageArchive &first, const PackageArchive &second, bool showDifferences,
                            bool compareTimes, bool compareAttributes, int *reported)
{
    int differences = 0;
    const auto report = [&differences](const std::string &line) {
        printf("%s\n", line.c_str());
        ++differences;
    };
    if (first.version() != second.version())
        report("file format version differs");
    if (first.compression() != second.compression())
        report("compression algorithm differs");
    QSet<QString> seen;
    for (const auto &a : first.files()) {
        const PackageArchiveFile *b = second.findFile(a->name());
        if (!b) {
            report(text8(a->name()) + " only in " + text8(first.fileName()));
            continue;
        }
        bool differ = a->size() != b->size();
        if (!differ) {
            // Piece by piece, so that members of any size compare in little memory; the other member
            // is read to its end whatever is found, so a damaged one is an error, not a difference.
            char theirs[blockSize];
            qint64 at = 0;
            first.readContents(a.get(), [&](const char *ours, int length) {
                const bool whole = second.readPart(b, at, theirs, length) == length;
                differ = differ || !whole || memcmp(ours, theirs, size_t(length)) != 0;
                at += length;
            });
        }
        if (differ) {
            report(text8(a->name()) + " differs");
            if (showDifferences) {
                const QStringList theirs = contentLines(second.fileContents(b));
                writeNormalDiff(stdout, contentLines(first.fileContents(a.get())), theirs);
            }
        }
        if (compareTimes && a->dateTime() != b->dateTime())
            report(text8(a->name()) + " modification time is different");
        if (compareAttributes && a->mode() != b->mode())
            report(text8(a->name()) + " attributes are different");
        seen.insert(a->name());
    }
    for (const auto &b : second.files())
        if (!seen.contains(b->name()))
            report(text8(b->name()) + " only in " + text8(second.fileName()));
    if (reported)
        *reported = differences;
    return 0;
}
