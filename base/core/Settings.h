#pragma once
// The settings store: one XML settings file kept in memory as a sorted map and shared with the
// suite's other processes through its lock file, merging this process's changes into newer versions.
#include "Path.h"
#include "SettingsFile.h"

#include <QString>

namespace QTx {
class LockFile;
}

class Settings
{
public:
    Settings();
    // Writes this process's changes, merged into the file as it is now.
    virtual ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    bool setFile(const Path &file);
    // False, with everything unchanged, for a missing, locked, unreadable or malformed file.
    bool load();
    // Writes the map over the file. False when the lock was not obtained or the new file did not
    // reach the disk whole; the changes then stay pending for the next sync.
    bool save();
    // Writes pending changes, merging them into the file first when another process changed it.
    // True when the file had been changed by someone else and was read again.
    bool sync();

    QString value(const QString &key, const QString &defaultValue = QString()) const;
    bool setValue(const QString &key, const QString &value);
    // `previous` gets the value replaced, a null text for a new key, and stays as it was when
    // the value is already set.
    bool setValue(const QString &key, const QString &value, QString &previous);
    bool take(const QString &key, QString &previous);
    bool remove(const QString &key);
    // Forgets every key that the wildcard pattern matches in full, without removing it from
    // newer versions of the file.
    void removeMatching(const QString &pattern);
    // Empties the map and moves the file to its backup.
    void clear();

    bool isModified() const { return modified; }
    // This process's changes stay in memory only: neither a sync nor the destructor writes them.
    void discardPendingChanges() { modified = false; }
    Path file() const { return path; }

private:
    // One version of the settings file: each save makes a new inode, and time and size
    // catch a writer that changed the file in place.
    struct FileStamp {
        bool valid = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 seconds = 0;
        qint64 nanoseconds = 0;
        qint64 size = 0;
        bool operator==(const FileStamp &other) const;
    };

    QString fileName() const;
    QString lockName() const;
    FileStamp currentStamp() const;
    bool takeLock(QTx::LockFile &lock) const;
    bool readLocked();
    bool writeLocked();
    void markChanged(const QString &key, const QString &value);

    SettingsMap values;
    Path path;
    FileStamp lastModified;
    bool modified = false;
};
