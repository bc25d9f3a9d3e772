#include "AtomicFile.h"

#include "FileObservations.h"
#include "FileSystemOperations.h"
#include "Path.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporaries being written, for a signal handler to remove: fixed storage, since a handler may
// neither allocate nor take locks.
constexpr int TemporarySlots = 8;
constexpr size_t TemporaryPathBytes = 4096;
std::atomic<bool> signalCleanUp{false};
std::atomic<bool> slotUsed[TemporarySlots];
char slotPath[TemporarySlots][TemporaryPathBytes];

int claimSlot(const QByteArray &path)
{
    if (!signalCleanUp || size_t(path.size()) >= TemporaryPathBytes)
        return -1;
    for (int i = 0; i < TemporarySlots; ++i) {
        bool expected = false;
        if (slotUsed[i].compare_exchange_strong(expected, true)) {
            std::memcpy(slotPath[i], path.constData(), size_t(path.size()) + 1);
            return i;
        }
    }
    return -1;
}

void releaseSlot(int slot)
{
    if (slot >= 0)
        slotUsed[slot] = false;
}

extern "C" void removeTemporariesAndEnd(int signalNumber)
{
    for (int i = 0; i < TemporarySlots; ++i)
        if (slotUsed[i])
            unlink(slotPath[i]);
    std::signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

// The disk takes each 4 MiB of the file as soon as it is written, so that the flush of the commit
// finds little left: on a large file the flush took as long as the writing.
void startWriteBack(int descriptor, ssize_t written)
{
    constexpr off_t Step = off_t(4) << 20;
    const off_t end = lseek(descriptor, 0, SEEK_CUR);
    const off_t before = end - off_t(written);
    if (end >= 0 && end / Step > before / Step)
        sync_file_range(descriptor, before / Step * Step, (end / Step - before / Step) * Step, SYNC_FILE_RANGE_WRITE);
}

QString temporaryPrefix(const QFileInfo &info)
{
    return QLatin1String(".") + info.fileName() + QLatin1Char('.');
}

} // namespace

AtomicFile::AtomicFile(const QString &name) : target(name) {}

void AtomicFile::removeStaleTemporaries(const QString &name)
{
    const QFileInfo info(QTx::canonicalPath(name));
    const QString prefix = temporaryPrefix(info);
    const QRegularExpression pattern(QLatin1Char('^') + QRegularExpression::escape(prefix) +
                                     QLatin1String("([0-9]+)\\.[A-Za-z0-9]{6}$"));
    const QDir folder(info.path());
    for (const QString &entry : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch())
            continue;
        const pid_t owner = pid_t(match.captured(1).toLong());
        if (owner != getpid() && kill(owner, 0) != 0 && errno == ESRCH)
            unlink(folder.filePath(entry).toLocal8Bit().constData());
    }
}

void AtomicFile::removeTemporariesOnSignals()
{
    if (signalCleanUp.exchange(true))
        return;
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signalNumber, removeTemporariesAndEnd);
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::discard()
{
    if (descriptor >= 0) {
        close(descriptor);
        descriptor = -1;
    }
    if (!temporary.isEmpty()) {
        unlink(temporary.toLocal8Bit().constData());
        temporary.clear();
    }
    releaseSlot(signalSlot);
    signalSlot = -1;
}

bool AtomicFile::open(mode_t newFileMode)
{
    discard();
    inPlace = false;
    // Replace what a link points at, not the link itself.
    target = QTx::canonicalPath(target);
    const QByteArray name = target.toLocal8Bit();
    // The permission check that opening the file itself for writing would make; non-blocking so a pipe cannot stall it.
    const int probe = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    nlink_t links = 1;
    if (probe >= 0) {
        struct stat status;
        const bool regular = fstat(probe, &status) == 0 && S_ISREG(status.st_mode);
        close(probe);
        if (!regular)
            return false;
        replacing = true;
        fileMode = status.st_mode & 07777;
        owner = status.st_uid;
        group = status.st_gid;
        links = status.st_nlink;
    } else if (errno == ENOENT) {
        replacing = false;
        fileMode = newFileMode & ~QTx::creationMask();
    } else {
        return false;
    }
    // A new file would leave the other names of a hard-linked one with the old content.
    if (links == 1 && makeTemporary())
        return true;
    if (!replacing)
        return false;
    descriptor = memfd_create(QFileInfo(target).fileName().toLocal8Bit().constData(), MFD_CLOEXEC);
    inPlace = descriptor >= 0;
    return inPlace;
}

bool AtomicFile::makeTemporary()
{
    const QFileInfo info(target);
    QByteArray pattern = (info.path() + QLatin1Char('/') + temporaryPrefix(info) + QString::number(getpid()) +
                          QLatin1String(".XXXXXX"))
                             .toLocal8Bit();
    descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    signalSlot = claimSlot(pattern);
    temporary = QString::fromLocal8Bit(pattern);
    // Only the superuser may give a file to another owner, or to a group it is not in: a file that
    // could not be given back is written in place.
    if (replacing && fchown(descriptor, owner, group) != 0) {
        discard();
        return false;
    }
    return true;
}

bool AtomicFile::write(const void *bytes, size_t count)
{
    const char *p = static_cast<const char *>(bytes);
    while (descriptor >= 0 && count > 0) {
        const ssize_t written = ::write(descriptor, p, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        p += written;
        count -= size_t(written);
        // Bytes held apart for an in-place write have no disk of their own to be written back to.
        if (!inPlace)
            startWriteBack(descriptor, written);
    }
    return descriptor >= 0;
}

void AtomicFile::setMode(mode_t mode)
{
    fileMode = mode & 07777;
}

void AtomicFile::setTimes(time_t accessTime, time_t modificationTime)
{
    times[0].tv_sec = accessTime;
    times[1].tv_sec = modificationTime;
    haveTimes = true;
}

bool AtomicFile::commit()
{
    FileObservations::spoil();
    if (descriptor < 0)
        return false;
    const bool ok = inPlace ? overwriteTarget() : replaceTarget();
    discard();
    return ok;
}

bool AtomicFile::replaceTarget()
{
    bool ok = fchmod(descriptor, fileMode) == 0 && fsync(descriptor) == 0;
    if (ok && haveTimes)
        ok = futimens(descriptor, times) == 0;
    ok = close(descriptor) == 0 && ok;
    descriptor = -1;
    if (ok)
        ok = rename(temporary.toLocal8Bit().constData(), target.toLocal8Bit().constData()) == 0;
    if (ok) {
        temporary.clear();
        releaseSlot(signalSlot);
        signalSlot = -1;
    }
    return ok;
}

bool AtomicFile::overwriteTarget()
{
    const off_t size = lseek(descriptor, 0, SEEK_CUR);
    const int output = ::open(target.toLocal8Bit().constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (output < 0)
        return false;
    struct stat status;
    bool ok = size >= 0 && fstat(output, &status) == 0 && S_ISREG(status.st_mode);
    // The space is taken before the old bytes are touched, so that a full disk leaves them whole.
    if (ok && size > 0 && fallocate(output, 0, 0, size) != 0 && errno != EOPNOTSUPP) {
        ftruncate(output, status.st_size);
        ok = false;
    }
    for (off_t offset = 0; ok && offset < size;) {
        const ssize_t copied = sendfile(output, descriptor, &offset, size_t(size - offset));
        ok = copied > 0 || (copied < 0 && errno == EINTR);
    }
    ok = ok && ftruncate(output, size) == 0;
    // Another owner's file keeps its mode unless a change was asked for, which only the owner may make.
    if (ok && fileMode != (status.st_mode & 07777))
        ok = fchmod(output, fileMode) == 0;
    ok = ok && fsync(output) == 0;
    if (ok && haveTimes)
        ok = futimens(output, times) == 0;
    return close(output) == 0 && ok;
}
