#include "Settings.h"

#include "FileObservations.h"
#include "FileSystemOperations.h"
#include "LockFile.h"

#include <QFile>
#include <QRegExp>
#include <iterator>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const unsigned lockTimeoutMs = 1000;

} // namespace

bool Settings::FileStamp::operator==(const FileStamp &other) const
{
    return valid == other.valid && device == other.device && inode == other.inode && seconds == other.seconds
           && nanoseconds == other.nanoseconds && size == other.size;
}

Settings::Settings() = default;

Settings::~Settings()
{
    if (path.isEmpty() || !modified)
        return;
    // The last chance for these changes: when the file could not be merged with (it is
    // unreadable), write them all the same; the unreadable file stays as the backup.
    if (!sync() && modified)
        save();
}

QString Settings::fileName() const
{
    return path.toString();
}

QString Settings::lockName() const
{
    return fileName() + QLatin1String(".lck");
}

Settings::FileStamp Settings::currentStamp() const
{
    FileStamp stamp;
    struct stat status;
    if (::stat(QFile::encodeName(fileName()).constData(), &status) != 0)
        return stamp;
    stamp.valid = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.seconds = status.st_mtim.tv_sec;
    stamp.nanoseconds = status.st_mtim.tv_nsec;
    stamp.size = status.st_size;
    return stamp;
}

bool Settings::takeLock(QTx::LockFile &lock) const
{
    // Where this process may not create files it cannot write the settings either, and a
    // read-only settings file (an installation's defaults) must still be readable: no lock then.
    const QByteArray directory = QFile::encodeName(path.directoryPath(true));
    if (::access(directory.constData(), W_OK) != 0 && errno != ENOENT)
        return true;
    return lock.lock(lockTimeoutMs);
}

bool Settings::setFile(const Path &file)
{
    FileObservations::note(file.toString());
    path = file;
    return load();
}

bool Settings::readLocked()
{
    const FileStamp stamp = currentStamp();
    if (!stamp.valid || !readSettingsFile(fileName(), values))
        return false;
    lastModified = stamp;
    modified = false;
    return true;
}

bool Settings::writeLocked()
{
    if (!writeSettingsFile(fileName(), values))
        return false;
    lastModified = currentStamp();
    modified = false;
    // What is in the file now is this process's no longer: a later merge must not carry an
    // old change over a newer one made elsewhere, nor remove a key that was added again.
    for (auto it = values.begin(); it != values.end();) {
        if (it->state == SettingsEntry::Removed) {
            it = values.erase(it);
        } else {
            it->state = SettingsEntry::Stored;
            ++it;
        }
    }
    return true;
}

bool Settings::load()
{
    if (path.isEmpty() || !QFile::exists(fileName()))
        return false;
    QTx::LockFile lock(lockName());
    return takeLock(lock) && readLocked();
}

bool Settings::save()
{
    if (path.isEmpty())
        return false;
    // The directory first: the lock file lives there too.
    QTx::makeDirectory(path.directoryPath(true));
    QTx::LockFile lock(lockName());
    return takeLock(lock) && writeLocked();
}

bool Settings::sync()
{
    if (path.isEmpty())
        return false;
    QTx::makeDirectory(path.directoryPath(true));
    // One lock over the whole comparison, read, merge and write, so that no other process
    // can write between our look at the file and our write.
    QTx::LockFile lock(lockName());
    if (!takeLock(lock))
        return false;
    const FileStamp stamp = currentStamp();
    if (!stamp.valid || stamp == lastModified) {
        if (modified)
            writeLocked();
        return false;
    }
    if (!modified)
        return readLocked();
    SettingsMap merged;
    // An unreadable newer file leaves map and file alone until the next sync.
    if (!readSettingsFile(fileName(), merged))
        return false;
    mergeSettingsChanges(values, merged);
    values.swap(merged);
    lastModified = stamp;
    writeLocked();
    return true;
}

QString Settings::value(const QString &key, const QString &defaultValue) const
{
    const auto it = values.constFind(key);
    return it == values.cend() || it->state == SettingsEntry::Removed ? defaultValue : it->value;
}

void Settings::markChanged(const QString &key, const QString &value)
{
    values.insert(key, SettingsEntry{value, SettingsEntry::Changed});
    modified = true;
}

bool Settings::setValue(const QString &key, const QString &value)
{
    QString previous;
    return setValue(key, value, previous);
}

bool Settings::setValue(const QString &key, const QString &value, QString &previous)
{
    const auto it = values.constFind(key);
    const bool present = it != values.cend() && it->state != SettingsEntry::Removed;
    if (present && it->value == value)
        return true;
    previous = present ? it->value : QString();
    markChanged(key, value);
    return true;
}

bool Settings::take(const QString &key, QString &previous)
{
    const auto it = values.find(key);
    if (it == values.end()) {
        previous = QString();
        return true;
    }
    previous = it->value;
    it->state = SettingsEntry::Removed;
    modified = true;
    return true;
}

bool Settings::remove(const QString &key)
{
    QString previous;
    return take(key, previous);
}

void Settings::removeMatching(const QString &pattern)
{
    const QRegExp wildcard(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
    for (auto it = values.begin(); it != values.end();)
        it = wildcard.exactMatch(it.key()) ? values.erase(it) : std::next(it);
    modified = true;
}

void Settings::clear()
{
    values.clear();
    modified = false;
    if (path.isEmpty())
        return;
    const QString backup = fileName() + QLatin1String(".bak");
    // Clearing goes ahead even when the lock cannot be had: the user asked for it.
    QTx::LockFile lock(lockName());
    takeLock(lock);
    QTx::removeFile(backup);
    QTx::renameFile(fileName(), backup, true);
    QTx::removeFile(fileName());
}
