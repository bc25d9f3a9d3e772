#pragma once
// The prerequisites parsed from the dependency files of one directory, kept in a binary file beside
// them and keyed by each dependency file's size and modification time, so that a build with nothing
// to do opens no dependency file. A record that is damaged, of another version or stale in part is
// simply not used where it does not match. It also keeps, for each target built in the directory, a
// digest of the option values of the build that wrote it.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class DependencyRecord
{
public:
    // The record's file in a directory.
    static QString recordPath(const QString &directory);

    // Reads the directory's record; a missing or damaged one leaves it empty.
    explicit DependencyRecord(const QString &directory);

    // The prerequisites kept for the dependency file (its name within the directory) and target, when
    // the file still has that size and modification time.
    bool find(const QString &fileName, const QString &target, qint64 size, qint64 modified,
              QStringList &prerequisites) const;
    void store(const QString &fileName, const QString &target, qint64 size, qint64 modified,
               const QStringList &prerequisites);
    // The digest of the options the target (its name within the directory) was last built with, and
    // its modification time when that build began (0: it did not exist; -1: not known).
    bool findOptions(const QString &target, QByteArray &digest, qint64 &timeBefore) const;
    void storeOptions(const QString &target, const QByteArray &digest, qint64 timeBefore);
    // Writes the record through a temporary file when it changed since it was read or written.
    bool save();

    // The bytes of the record's file, and the entries they hold (false, and nothing, when damaged).
    QByteArray encoded() const;
    bool decode(const QByteArray &bytes);

private:
    struct Entry
    {
        QString target;
        qint64 size;
        qint64 modified;
        QStringList prerequisites;
    };

    struct OptionsEntry
    {
        QByteArray digest;
        qint64 timeBefore;
    };

    QString directory;
    QHash<QString, Entry> entries;
    QHash<QString, OptionsEntry> options;
    bool changed = false;
};
