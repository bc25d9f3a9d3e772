#include "BuildTargetChecks.h"
#include "FileObservations.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <system_error>
#include <fcntl.h>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct FileTime
{
    bool exists;
    qint64 nanoseconds;
    qint64 size;
    quint32 mode;
    qint64 changed;
};

FileTime described(const struct stat &info)
{
    // The full resolution: an output written in the second its input changed is still older.
    return {true, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, qint64(info.st_size),
            quint32(info.st_mode), qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

FileTime lookAt(const QByteArray &path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0)
        return {false, 0, 0, 0, 0};
    return described(info);
}

// Every answer the checks act on is one a stored build plan must find again.
void observed(const QString &path, const FileTime &time)
{
    if (FileObservations::recording())
        FileObservations::noteState(QFile::encodeName(path),
                                    time.exists ? FileState{true, time.mode, time.nanoseconds, time.size, time.changed}
                                                : FileState{});
}

FileTime lookAt(const QString &path)
{
    return lookAt(QFile::encodeName(path));
}

// What the outermost live FileTimeScope has looked at: file times, and descriptors of the absolute
// directories that held them, so that a file is found from its directory rather than from the root.
// The descriptors go with the answers: a directory replaced under its name must not be looked in.
class ScopeState
{
public:
    ~ScopeState() { clear(); }

    void clear()
    {
        times.clear();
        for (int descriptor : qAsConst(directories))
            ::close(descriptor);
        directories.clear();
    }

    FileTime lookAt(const QString &path)
    {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        const int directory = slash > 0 && path.startsWith(QLatin1Char('/')) ? directoryDescriptor(path.left(slash)) : -1;
        if (directory < 0)
            return ::lookAt(path);
        struct stat info;
        if (::fstatat(directory, QFile::encodeName(path.mid(slash + 1)).constData(), &info, 0) != 0)
            return {false, 0, 0, 0, 0};
        return described(info);
    }

    QHash<QString, FileTime> times;

private:
    // A descriptor of the directory, -1 when it cannot be opened (it is then looked up again next time).
    int directoryDescriptor(const QString &directory)
    {
        const auto it = directories.constFind(directory);
        if (it != directories.constEnd())
            return it.value();
        if (directories.size() >= kMostDirectories)
            return -1;
        const int descriptor = ::open(QFile::encodeName(directory).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (descriptor >= 0)
            directories.insert(directory, descriptor);
        return descriptor;
    }

    // Descriptors are a limited resource; further directories are looked up from the root.
    static constexpr int kMostDirectories = 256;
    QHash<QString, int> directories;
};
ScopeState *scope = nullptr;
}

FileTimeScope::FileTimeScope() : outermost(!scope)
{
    if (outermost)
        scope = new ScopeState;
}

FileTimeScope::~FileTimeScope()
{
    if (outermost) {
        delete scope;
        scope = nullptr;
    }
}

void FileTimeScope::forget(const QString &path)
{
    FileObservations::spoil();
    if (scope)
        scope->times.remove(path);
}

void FileTimeScope::forgetAll()
{
    FileObservations::spoil();
    if (scope)
        scope->clear();
}

void FileTimeScope::lookAhead(const QStringList &paths)
{
    if (!scope)
        return;
    QStringList wanted;
    for (const QString &path : paths)
        if (!path.isEmpty() && !scope->times.contains(path))
            wanted.append(path);
    std::vector<QByteArray> names;
    names.reserve(size_t(wanted.size()));
    for (const QString &path : qAsConst(wanted))
        names.push_back(QFile::encodeName(path));
    std::vector<FileTime> times(names.size());
    scope->times.reserve(scope->times.size() + wanted.size());
    // Workers only call stat on their own slots; the answers are taken in on this thread.
    constexpr size_t kFilesPerWorker = 512;
    constexpr size_t kMostWorkers = 8;
    const size_t workers = std::min({kMostWorkers, size_t(std::max(1u, std::thread::hardware_concurrency())),
                                     names.size() / kFilesPerWorker});
    const size_t parts = std::max<size_t>(workers, 1);
    const auto lookAtPart = [&](size_t part) {
        for (size_t i = names.size() * part / parts; i < names.size() * (part + 1) / parts; ++i)
            times[i] = lookAt(names[i]);
    };
    std::vector<std::thread> threads;
    for (size_t part = 1; part < parts; ++part) {
        try {
            threads.emplace_back(lookAtPart, part);
        } catch (const std::system_error &) {
            lookAtPart(part); // no thread to be had: this one does the part
        }
    }
    lookAtPart(0);
    for (std::thread &thread : threads)
        thread.join();
    for (int i = 0; i < wanted.size(); ++i) {
        scope->times.insert(wanted[i], times[size_t(i)]);
        observed(wanted[i], times[size_t(i)]);
    }
}

bool fileTimeNanoseconds(const QString &path, qint64 &nanoseconds, qint64 *size)
{
    FileTime time;
    if (scope && !path.isEmpty()) {
        auto it = scope->times.constFind(path);
        if (it == scope->times.constEnd()) {
            it = scope->times.insert(path, scope->lookAt(path));
            observed(path, it.value());
        }
        time = it.value();
    } else {
        time = lookAt(path);
        observed(path, time);
    }
    if (!time.exists)
        return false;
    nanoseconds = time.nanoseconds;
    if (size)
        *size = time.size;
    return true;
}

QString resolvedAgainst(const QString &directory, const QString &name)
{
    if (name.startsWith(QLatin1Char('/')) || directory.isEmpty())
        return name;
    return directory + QLatin1Char('/') + name;
}
