/*
 * Keeps one process-wide record of the first state seen for each path and marks the run spoilt
 * when a path is later noted in another state. Looking and noting both end in noteState(), which
 * changes the lists under the lock. The spoilt flag is atomic, so it can be read without the lock.
 */
#include "FileObservations.h"

#include <QFile>
#include <QHash>
#include <atomic>
#include <mutex>
#include <sys/stat.h>

namespace {
struct Record
{
    std::mutex lock;
    // Maps a path to its index in `entries`, which keeps the order; both must grow together.
    QHash<QByteArray, int> seen;
    std::vector<FileObservations::Entry> entries;
    std::atomic<bool> spoilt{false};
};
// Created by start() and kept to the process exit: the checks of a build ask from several threads.
Record *record = nullptr;
}

FileState FileState::of(const QByteArray &path)
{
    struct stat info;
    // Any failure of stat counts as missing, not just an absent file. Links are followed.
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0)
        return {};
    // Seconds and nanoseconds join in one number: 5 s and 7 ns give 5000000007.
    return {true, quint32(info.st_mode), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            qint64(info.st_size), qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

bool FileState::isFile() const
{
    return exists && S_ISREG(mode);
}

void FileObservations::start()
{
    // A second call keeps the first record. The pointer itself has no lock, so this belongs before
    // the threads that use it.
    if (!record)
        record = new Record;
}

bool FileObservations::recording()
{
    return record && !record->spoilt;
}

void FileObservations::note(const QString &path)
{
    if (!record || path.isEmpty())
        return;
    const QByteArray name = QFile::encodeName(path);
    {
        // The lock ends with this block because noteState() takes it again and std::mutex is not
        // recursive. It also keeps the disk access outside, and noteState() repeats the test in
        // case another thread was quicker.
        std::lock_guard<std::mutex> guard(record->lock);
        if (record->spoilt || record->seen.contains(name))
            return;
    }
    noteState(name, FileState::of(name));
}

FileState FileObservations::look(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const FileState state = FileState::of(name);
    noteState(name, state);
    return state;
}

void FileObservations::noteState(const QByteArray &path, const FileState &state)
{
    if (!record || path.isEmpty())
        return;
    std::lock_guard<std::mutex> guard(record->lock);
    // A spoilt run keeps no plan: what it would go on noting is of no use.
    if (record->spoilt)
        return;
    const auto seen = record->seen.constFind(path);
    if (seen != record->seen.constEnd()) {
        if (record->entries[size_t(seen.value())].state != state)
            record->spoilt = true;
        return;
    }
    record->seen.insert(path, int(record->entries.size()));
    record->entries.push_back({path, state});
}

void FileObservations::spoil()
{
    if (record)
        record->spoilt = true;
}

bool FileObservations::spoilt()
{
    return record && record->spoilt;
}

std::vector<FileObservations::Entry> FileObservations::entries()
{
    if (!record)
        return {};
    // The caller gets a copy, made while no other thread can add to it.
    std::lock_guard<std::mutex> guard(record->lock);
    return record->entries;
}
