/*
 * Removes, renames, links, copies, measures and compresses files and directory trees with POSIX
 * calls and Qt, reporting through return values. Names reach the system calls in the local 8-bit
 * encoding, and the remove functions normalise them first. Copying and measuring recurse with a
 * set of visited directories that their public entry points create for each call. Compression
 * holds whole files in memory and stores its result through an AtomicFile.
 */
#include "FileSystemOperations.h"

#include "AtomicFile.h"
#include "DirectoryCreation.h"
#include "FileFunctions.h"
#include "Path.h"
#include "VisitedDirectories.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QByteArray systemName(const QString &path)
{
    return Path::normalised(path).toLocal8Bit();
}

// Removes what the open directory holds, pipes, sockets and broken links too; true when all of it
// went. Entries are examined without following links and subdirectories opened with O_NOFOLLOW, so
// a link (even one swapped in meanwhile) is removed as a name and what it points at stays.
bool removeEntriesAt(int directoryDescriptor)
{
    // On success the stream owns the descriptor and closedir() closes it; only on failure is it
    // closed by hand. Callers give the descriptor away and must not close it.
    DIR *directory = fdopendir(directoryDescriptor);
    if (!directory) {
        close(directoryDescriptor);
        return false;
    }
    // All names are gathered before anything is removed, since changing a directory while reading
    // it can make readdir skip entries.
    std::vector<std::string> names;
    // readdir returns null both at the end and on an error. Only errno tells them apart, so it is
    // cleared first and examined right after the loop.
    errno = 0;
    while (const dirent *entry = readdir(directory)) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    bool removed = errno == 0;
    const int at = dirfd(directory);
    // An entry that is gone already, removed by someone else, is no failure.
    const auto gone = [](int result) { return result == 0 || errno == ENOENT; };
    for (const std::string &name : names) {
        struct stat status;
        if (fstatat(at, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            removed = removed && errno == ENOENT;
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            // When the subdirectory cannot be opened, its removal is still tried, which succeeds
            // if it is empty.
            const int sub = openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0)
                removeEntriesAt(sub);
            // What stayed inside makes the directory's own removal fail.
            removed = gone(unlinkat(at, name.c_str(), AT_REMOVEDIR)) && removed;
        } else {
            // The call stands left of &&, so it runs even after an earlier failure and as much as
            // possible is removed.
            removed = gone(unlinkat(at, name.c_str(), 0)) && removed;
        }
    }
    // `at` belongs to this stream, so it may be closed only after the last entry is dealt with.
    closedir(directory);
    return removed;
}

bool isDotEntry(const QString &name)
{
    return name == QLatin1String(".") || name == QLatin1String("..");
}

// Both directories must exist beforehand. The first failure ends the whole copy, and what was
// copied until then stays.
bool copyTree(const QString &source, const QString &destination, VisitedDirectories &visited)
{
    const QFileInfo sourceInfo(source), destinationInfo(destination);
    if (!sourceInfo.isDir() || !destinationInfo.isDir())
        return false;
    // A directory reached again through a link is copied once; a destination inside the source is never copied into itself.
    visited.firstVisit(destination);
    if (!visited.firstVisit(source))
        return true;
    const QDir destinationDirectory(destination);
    const QFileInfoList entries = QDir(source).entryInfoList();
    for (const QFileInfo &entry : entries) {
        if (isDotEntry(entry.fileName()))
            continue;
        if (entry.isDir()) {
            QFileInfo target(destination + QLatin1Char('/') + entry.fileName());
            if (!target.exists()) {
                destinationDirectory.mkdir(entry.fileName());
                // QFileInfo remembers its first answer; without the refresh the new directory
                // would still count as missing and the copy would fail.
                target.refresh();
            }
            if (!target.isDir() || !copyTree(entry.absoluteFilePath(), target.absoluteFilePath(), visited))
                return false;
        } else if (entry.isFile()) {
            // The destination is a directory, so copyFile adds the file's name itself. Entries
            // that are neither directory nor file, such as pipes and broken links, are passed over
            // without failing the copy.
            if (!QTx::copyFile(entry.absoluteFilePath(), destination, false))
                return false;
        }
    }
    return true;
}

qint64 treeSize(const QString &directory, VisitedDirectories &visited)
{
    if (!visited.firstVisit(directory))
        return 0;
    qint64 total = 0;
    const QStringList names = QDir(directory).entryList();
    for (const QString &name : names) {
        if (isDotEntry(name))
            continue;
        const QFileInfo entry(directory + QLatin1Char('/') + name);
        if (entry.isDir())
            total += treeSize(entry.filePath(), visited);
        // A subdirectory counts its content and its own size: one of 4096 bytes holding a 100-byte
        // file adds 4196. The top directory's own size is not included.
        total += entry.size();
    }
    return total;
}

// The eight bytes that compressFile puts before its data; isCompressedFile and decompressFile
// accept exactly these.
const char compressedHeader[8] = {'\x7A', '\xF4', '\x31', '\xB2', '\x01', '\x00', '\x00', '\x00'};

// zlib cannot expand data by more than about 1032 to 1, so a larger claimed length is a damaged file.
const qint64 maximumExpansion = 1032;

bool readWholeFile(const QString &path, QByteArray &content)
{
    QFile file(path);
    // The content must fit a QByteArray, whose length is an int.
    if (!file.open(QIODevice::ReadOnly) || file.size() >= INT_MAX)
        return false;
    content = file.readAll();
    // readAll() has no error result of its own, so a broken reading is recognised here. `content`
    // may then hold a part and must not be used.
    return file.error() == QFileDevice::NoError;
}

// Two parts let the header and the data be written without joining them in memory; an empty second
// part adds nothing.
bool writeWholeFile(const QString &path, const QByteArray &first, const QByteArray &second = QByteArray())
{
    AtomicFile file(path);
    return file.open(0666) && file.write(first.constData(), size_t(first.size()))
           && file.write(second.constData(), size_t(second.size())) && file.commit();
}

}

namespace QTx {

bool removeFile(const QString &path)
{
    // Removes a link itself, not what it points at.
    return unlink(systemName(path).constData()) == 0;
}

bool removeRegularFile(const QString &path)
{
    const QByteArray name = systemName(path);
    struct stat status;
    // lstat does not follow links, so a link is judged as a link. Directories, pipes, sockets and
    // devices are refused.
    return lstat(name.constData(), &status) == 0 && (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)) &&
           unlink(name.constData()) == 0;
}

bool removeEmptyDirectory(const QString &path)
{
    return rmdir(systemName(path).constData()) == 0;
}

// Empties the directory but leaves it standing; a missing one counts as success.
bool removeDirectoryTree(const QString &directory)
{
    // The directory asked for may be reached through a link (a user directory kept on another
    // disk): what it holds is removed; only links found inside are never followed.
    const int descriptor = open(systemName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT;
    return removeEntriesAt(descriptor);
}

bool removeDirectoryAndContents(const QString &directory)
{
    // The result is not needed, because rmdir fails if anything is left inside. A missing
    // directory is a success for this call but makes the whole function return false.
    removeDirectoryTree(directory);
    return removeEmptyDirectory(directory);
}

bool removeEmptyDirectories(const QString &directory)
{
    // Climbs towards the root: with /a/b/c empty and another file in /a, it removes c, then b, and
    // stops at /a.
    QDir current(directory);
    while (current.exists()) {
        if (!current.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            break;
        // Should the directory hold something the listing left out, such as a hidden file, rmdir
        // refuses and the climb ends here.
        if (!removeEmptyDirectory(current.absolutePath()) || !current.cdUp())
            break;
    }
    return true;
}

bool removeFileInDirectory(const QString &directory, const QString &name)
{
    // Resolved against the directory instead of changing into it, so a missing directory removes nothing elsewhere.
    if (!QFileInfo(directory).isDir())
        return false;
    return removeFile(QDir::isAbsolutePath(name) ? name : directory + QLatin1Char('/') + name);
}

bool renameFile(const QString &source, const QString &destination, bool overwrite)
{
    const QByteArray from = source.toLocal8Bit(), to = destination.toLocal8Bit();
    // rename(2) replaces atomically, so the old destination is never lost when the rename fails.
    if (overwrite)
        return rename(from.constData(), to.constData()) == 0;
    // The check for an existing destination and the rename are one step in the kernel, so a file
    // created in between is not overwritten.
    if (renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors say that the kernel or file system does not support the flag, and only they
    // lead to the separate check below. Others, such as EEXIST, are final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat status;
    // lstat also finds a broken link at the destination, which counts as taken.
    return lstat(to.constData(), &status) != 0 && rename(from.constData(), to.constData()) == 0;
}

bool changeDirectory(const QString &path)
{
    // The working directory belongs to the whole process, so relative paths change meaning for all
    // threads.
    return chdir(path.toLocal8Bit().constData()) == 0;
}

QString currentDirectory()
{
    // With a null buffer the C library allocates one of the needed size, which must be freed after
    // the text is copied.
    char *directory = getcwd(nullptr, 0);
    if (!directory)
        return QString();
    const QString result = QString::fromLocal8Bit(directory);
    free(directory);
    return result;
}

bool createSymbolicLink(const QString &target, const QString &link)
{
    // The target is stored as given and need not exist; a relative one is resolved from the link's
    // own directory.
    return symlink(target.toLocal8Bit().constData(), link.toLocal8Bit().constData()) == 0;
}

QString readSymbolicLink(const QString &link)
{
    char buffer[4096];
    // readlink adds no terminating zero, so the length has to be passed on to the conversion.
    const ssize_t length = readlink(link.toLocal8Bit().constData(), buffer, sizeof buffer - 1);
    if (length < 0)
        return QString();
    return QString::fromLocal8Bit(buffer, int(length));
}

// Returns chmod's own result, 0 for success, unlike the bool functions around it; setWritable
// compares it with 0.
int setFileMode(const QString &path, int mode)
{
    return chmod(path.toLocal8Bit().constData(), mode_t(mode));
}

qint64 fileTime(const QString &path)
{
    struct stat status;
    // A failure gives 0, the same value as a file dated at the epoch.
    if (stat(path.toLocal8Bit().constData(), &status) != 0)
        return 0;
    return qint64(status.st_mtime);
}

bool setFileTimes(const QString &path, const QDateTime &modified, const QDateTime &accessed)
{
    // utimensat wants the access time first, the reverse of the parameter order here. Zero
    // initialisation leaves the nanoseconds at 0.
    struct timespec times[2] = {};
    times[0].tv_sec = time_t(accessed.toSecsSinceEpoch());
    times[1].tv_sec = time_t(modified.toSecsSinceEpoch());
    return utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, 0) == 0;
}

FILE *fopenFile(const QString &path, const char *mode)
{
    return fopen(path.toLocal8Bit().constData(), mode);
}

mode_t creationMask()
{
    // The mask can only be read by setting it, so it is 0 for the whole process until the next
    // line puts it back.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

bool makeDirectory(const QString &path)
{
    return makePath(QDir(path));
}

bool copyDirectory(const QString &source, const QString &destination)
{
    VisitedDirectories visited;
    return copyTree(source, destination, visited);
}

qint64 directorySize(const QString &directory)
{
    VisitedDirectories visited;
    return treeSize(directory, visited);
}

void rotateBackups(const QString &path, int count)
{
    if (count <= 0)
        return;
    const auto numbered = [&path](int n) { return path + QLatin1Char('.') + QString::number(n); };
    // With a count of 3, .3 is deleted, .2 becomes .3, .1 becomes .2 and the file itself becomes
    // .1. The order runs from the highest number down because QFile::rename does not overwrite an
    // existing file.
    if (QFile::exists(numbered(count)))
        QFile::remove(numbered(count));
    for (int n = count - 1; n >= 1; --n) {
        if (QFile::exists(numbered(n)))
            QFile::rename(numbered(n), numbered(n + 1));
    }
    QFile::rename(path, numbered(1));
}

bool isCompressedFile(const QString &path)
{
    QFile file(path);
    // A file shorter than eight bytes gives a shorter array, which compares unequal.
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray(compressedHeader, 8);
}

bool compressFile(const QString &source, const QString &destination)
{
    QByteArray content;
    // An empty source is refused, so no compressed file is made from it.
    if (!readWholeFile(source, content) || content.isEmpty())
        return false;
    // The level -1 is zlib's default. qCompress puts the original length in four bytes before its
    // data, which decompressFile reads.
    return writeWholeFile(destination, QByteArray(compressedHeader, 8), qCompress(content, -1));
}

bool decompressFile(const QString &source, const QString &destination)
{
    QByteArray content;
    if (!readWholeFile(source, content) || content.size() < 8 || !content.startsWith(QByteArray(compressedHeader, 8)))
        return false;
    const QByteArray packed = content.mid(8);
    if (packed.size() < 4)
        return false;
    const auto *length = reinterpret_cast<const unsigned char *>(packed.constData());
    // The highest byte comes first: 00 01 00 00 means 65536. Widening the first byte before the
    // shift keeps values from 0x80 up positive.
    const qint64 claimed = qint64(length[0]) << 24 | length[1] << 16 | length[2] << 8 | length[3];
    // Tested before qUncompress, which allocates by the claimed length. 100 packed bytes allow a
    // claim of at most 103200.
    if (claimed > qint64(packed.size()) * maximumExpansion)
        return false;
    const QByteArray unpacked = qUncompress(packed);
    // A null result means damaged data. Nothing has been written so far, so the destination is
    // still as it was.
    if (unpacked.isNull())
        return false;
    return writeWholeFile(destination, unpacked);
}

}
