/*
 * Reads, writes, copies, compares and checksums whole files through POSIX descriptors and Qt.
 * Content to be stored goes into an AtomicFile whose commit() comes last and gives the result, so
 * mode and times must be set before it. Checksums share one reading loop that passes each piece to
 * a callback. Text is converted by a QTextStream, and on the way out it is encoded fully in memory
 * before the file is replaced.
 */
#include "FileFunctions.h"

#include "AtomicFile.h"
#include "Crc32.h"
#include "DirectoryCreation.h"
#include "FileSystemOperations.h"
#include "MD5Sum.h"
#include "Path.h"
#include "VisitedDirectories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const int copyChunk = 131072;
const size_t readChunk = 65536;

// Reads the file in pieces small enough to stay in the cache and hands each to `consume`;
// false when it cannot be opened or read.
template <class Consume>
bool readInPieces(const QString &name, Consume consume)
{
    const int descriptor = QTx::openFile(name, O_RDONLY, 0);
    if (descriptor < 0)
        return false;
    std::vector<char> piece(readChunk);
    for (;;) {
        // A read may return less than asked, so only `got` bytes are passed on. A regular file of
        // 150000 bytes usually arrives as 65536, 65536 and 18928.
        const ssize_t got = read(descriptor, piece.data(), piece.size());
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file, a negative count an error. Pieces consumed before an error
        // are not taken back, so a caller must drop its running result on false.
        if (got <= 0) {
            close(descriptor);
            return got == 0;
        }
        consume(piece.data(), size_t(got));
    }
}

// Opens the file instead of calling stat on its name, so it also fails for a file this process may
// not read. copyFileTimes and setWritable inherit that condition.
bool sourceStatus(const QString &name, struct stat &status)
{
    const int descriptor = QTx::openFile(name, O_RDONLY, 0);
    if (descriptor < 0)
        return false;
    const bool ok = fstat(descriptor, &status) == 0;
    close(descriptor);
    return ok;
}

// Neither closes the source nor commits the destination; both stay with the caller. On false the
// destination may hold part of the content, and copyFile then returns without commit().
bool copyContent(int source, AtomicFile &destination)
{
    std::vector<char> buffer(copyChunk);
    for (;;) {
        const ssize_t got = read(source, buffer.data(), copyChunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (!destination.write(buffer.data(), size_t(got)))
            return false;
    }
}

// An absolute name wins over the directory; otherwise "/a" and "b.txt" give "/a/b.txt".
QString inDirectory(const QString &directory, const QString &name)
{
    return QDir::isAbsolutePath(name) ? name : directory + QLatin1Char('/') + name;
}

// Goes depth first, in name order ignoring case. The one `visited` is shared by the whole
// recursion, so links that form a loop end it.
void findInTree(const QString &directory, const QString &suffix, QStringList &names, VisitedDirectories &visited)
{
    if (!visited.firstVisit(directory))
        return;
    const QStringList entries = QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                          QDir::Name | QDir::IgnoreCase);
    for (const QString &entry : entries) {
        const QFileInfo info(directory + QLatin1Char('/') + entry);
        // The suffix is what follows the last dot, so "a.tar.gz" matches "gz" but not "tar.gz".
        // Without a dot lastIndexOf gives -1 and mid(0) is the whole name; the extra test keeps a
        // file called "txt" from matching "txt".
        if (info.isDir())
            findInTree(info.absoluteFilePath(), suffix, names, visited);
        else if (info.isFile() && entry.mid(entry.lastIndexOf(QLatin1Char('.')) + 1) == suffix
                 && entry.contains(QLatin1Char('.')))
            names.append(info.absoluteFilePath());
    }
}

// An empty or unknown codec name leaves the stream's default, the locale's codec.
void useCodec(QTextStream &stream, const char *codec)
{
    if (codec && *codec)
        stream.setCodec(codec);
}

}

namespace QTx {

// O_CLOEXEC is added to whatever flags are asked for, so a program started later does not inherit
// the descriptor. The mode counts only when the flags create a file.
int openFile(const QString &name, int flags, int mode)
{
    return open(name.toLocal8Bit().constData(), flags | O_CLOEXEC, mode);
}

bool writeFile(const QString &name, unsigned length, const void *bytes, bool readOnly, time_t time)
{
    AtomicFile file(name);
    if (!file.open(0600) || !file.write(bytes, length))
        return false;
    // Clears the owner's bit alone: 0644 becomes 0444, and 0664 becomes 0464.
    if (readOnly)
        file.setMode(file.mode() & ~mode_t(0200));
    file.setTimes(time, time);
    return file.commit();
}

bool writeFile(const QString &name, const QByteArray &bytes, bool readOnly, time_t time)
{
    return writeFile(name, unsigned(bytes.size()), bytes.constData(), readOnly, time);
}

bool copyFile(const QString &source, const QString &destination, bool makeDirectory)
{
    // exists() follows links, so a broken link as source fails here, before any directory is made.
    if (!QFileInfo::exists(source))
        return false;
    if (makeDirectory)
        makePath(QDir(QFileInfo(destination).absolutePath()));
    // With "/b" an existing directory, copying "/a/x.txt" to "/b" makes the target "/b/x.txt".
    QString target = destination;
    if (QFileInfo(destination).isDir())
        target += QLatin1Char('/') + QFileInfo(source).fileName();
    const int input = openFile(Path::normalised(source), O_RDONLY, 0);
    if (input < 0)
        return false;
    struct stat status;
    AtomicFile output(Path::normalised(target));
    // The steps stop at the first failure, and `status` is used below only when all of them
    // succeeded. The input is closed either way.
    bool ok = fstat(input, &status) == 0 && output.open(0600) && copyContent(input, output);
    close(input);
    if (!ok)
        return false;
    // A source mode of 0666 under a creation mask of 022 gives 0644. The times are passed in whole
    // seconds, unlike in copyFileTimes.
    output.setMode(status.st_mode & ~creationMask());
    output.setTimes(status.st_atime, status.st_mtime);
    return output.commit();
}

bool copyFileTimes(const QString &source, const QString &target)
{
    struct stat status;
    if (!sourceStatus(source, status))
        return false;
    // Keeps the nanoseconds; utimensat takes the access time first, then the modification time.
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    const QByteArray name = target.toLocal8Bit();
    utimensat(AT_FDCWD, name.constData(), times, 0);
    // 07777 drops the file type bits that st_mode carries: 0100664 under a mask of 022 becomes
    // 0644.
    chmod(name.constData(), status.st_mode & 07777 & ~creationMask());
    return true;
}

bool setWritable(const QString &name, bool writable)
{
    const QString normalised = Path::normalised(name);
    struct stat status;
    if (!sourceStatus(normalised, status))
        return false;
    // Only the owner's write bit changes. 0100644 made read-only gives 0444, and making that
    // writable gives 0644 again; group and other bits stay.
    const int mode = int(writable ? status.st_mode | 0200 : status.st_mode & ~mode_t(0200)) & 07777;
    return setFileMode(normalised, mode) == 0;
}

bool isWritableFile(const QString &name)
{
    const QFileInfo info(name);
    return info.isWritable() &&
           (info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

bool setWritableIn(const QString &directory, const QString &name, bool writable)
{
    // Resolved against the directory instead of changing into it, so a missing directory changes nothing elsewhere.
    return QFileInfo(directory).isDir() && setWritable(inDirectory(directory, name), writable);
}

QString makeTemporaryFile(const QString &directory)
{
    // mkostemp writes the chosen name over the six X in this very buffer, so it must be a writable
    // array of our own and holds the result afterwards. The file stays on disk, and removing it is
    // the caller's task.
    QByteArray pattern = (directory + QLatin1String("/tmpXXXXXX")).toLocal8Bit();
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        return QString();
    close(descriptor);
    return QString::fromLocal8Bit(pattern);
}

QString uniqueFileName(const QString &name)
{
    // exists() is false for a broken link, which still occupies the name, hence the second test
    // here and in the loop.
    const QFileInfo info(name);
    if (!info.exists() && !info.isSymLink())
        return name;
    // The number goes before the first dot: "/d/a.tar.gz" gives "/d/a2.tar.gz", then
    // "/d/a3.tar.gz". Nothing is created, so the name is free only as of the check.
    const QString stem = info.path() + QLatin1Char('/') + info.baseName();
    const QString suffix = QLatin1Char('.') + info.completeSuffix();
    for (int n = 2;; ++n) {
        const QString candidate = stem + QString::number(n) + suffix;
        const QFileInfo candidateInfo(candidate);
        if (!candidateInfo.exists() && !candidateInfo.isSymLink())
            return candidate;
    }
}

void findFilesBySuffix(const QString &directory, const QString &suffix, QStringList &names)
{
    // Each search starts with a fresh set; matches are appended to what `names` already holds.
    VisitedDirectories visited;
    findInTree(directory, suffix, names, visited);
}

bool filesEqual(const QString &first, const QString &second)
{
    const QFileInfo a(first), b(second);
    if (!a.exists() || !b.exists() || a.size() != b.size())
        return false;
    QFile one(first), two(second);
    if (!one.open(QIODevice::ReadOnly) || !two.open(QIODevice::ReadOnly))
        return false;
    char x[1024], y[1024];
    for (;;) {
        // The counts must agree and not be negative before memcmp runs, as -1 turned into size_t
        // would be a huge length. At the end both are 0, so two empty files are equal.
        const qint64 got = one.read(x, sizeof x);
        if (got != two.read(y, sizeof y) || got < 0 || memcmp(x, y, size_t(got)) != 0)
            return false;
        if (got == 0)
            return true;
    }
}

bool fileCrc32(const QString &name, uint32_t &checksum)
{
    // `checksum` is written only after the whole file was read; on false it keeps its old value.
    uint32_t running = crc32Start();
    if (!readInPieces(name, [&running](const char *p, size_t n) { running = crc32Update(p, n, running); }))
        return false;
    checksum = crc32Finish(running);
    return true;
}

uint32_t byteArrayCrc32(const QByteArray &bytes)
{
    return crc32(bytes.constData(), size_t(bytes.size()));
}

QByteArray md5Hex(const QByteArray &bytes)
{
    MD5Sum sum(bytes.constData(), size_t(bytes.size()));
    return QByteArray(sum.hexDigest());
}

QByteArray md5Hex(const QString &text)
{
    // The digest covers one Latin-1 byte per character, so for accented letters it differs from a
    // digest of the UTF-8 text.
    return md5Hex(text.toLatin1());
}

QByteArray fileMd5Hex(const QString &name)
{
    MD5Sum sum;
    // An empty result means the file could not be read; a file of no bytes still has a digest.
    if (!readInPieces(name, [&sum](const char *p, size_t n) { sum.update(p, n); }))
        return QByteArray();
    return QByteArray(sum.hexDigest());
}

QString readTextFile(const QString &name, const char *codec)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    useCodec(stream, codec);
    const QString text = stream.readAll();
    // A null reading is replaced, which keeps null as the sign that the file could not be opened.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

bool writeTextFile(const QString &name, const QString &text, const char *codec)
{
    // The stream buffers what it is given and flushes when destroyed. The inner block ends its
    // life before `bytes` is used; otherwise text could be missing.
    QByteArray bytes;
    {
        QTextStream stream(&bytes, QIODevice::WriteOnly);
        useCodec(stream, codec);
        stream << text;
    }
    return replaceFile(name, bytes);
}

bool replaceFile(const QString &name, const QByteArray &bytes)
{
    AtomicFile file(name);
    return file.open(0666) && file.write(bytes.constData(), size_t(bytes.size())) && file.commit();
}

}
