#pragma once
// Writes a file that users keep through a temporary file beside it: the old content stays whole
// until the new one is complete on disk, and only then does the new file take its name. A file that
// a new one could not stand in for (hard-linked, of an owner we cannot give it back to, or in a folder
// that takes no new file) is overwritten in place instead, and only on commit.
#include <QString>
#include <cstddef>
#include <ctime>
#include <sys/types.h>

class AtomicFile
{
public:
    explicit AtomicFile(const QString &name);
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;
    // Discards the temporary file unless it was committed.
    ~AtomicFile();

    // Fails when an existing file of that name could not be opened for writing, or a new one cannot be made.
    // A new file gets `newFileMode` less the creation mask; a replaced one keeps its mode and owner.
    bool open(mode_t newFileMode);
    // All the bytes or false.
    bool write(const void *bytes, size_t count);
    void setMode(mode_t mode);
    void setTimes(time_t accessTime, time_t modificationTime);
    // Flushes the data to disk and renames the temporary file over the target, or copies it into the target.
    bool commit();
    // The mode the file will have: the replaced file's, or the new-file mode less the creation mask.
    mode_t mode() const { return fileMode; }

    // Temporaries are named ".<name>.<process id>.XXXXXX". This removes those beside `name` that a
    // process left when it was killed while writing (one that no longer runs).
    static void removeStaleTemporaries(const QString &name);
    // From now on SIGINT, SIGTERM and SIGHUP remove the temporaries being written before the process
    // ends as the signal would have ended it. For programs that write one file at a time.
    static void removeTemporariesOnSignals();

private:
    void discard();
    bool makeTemporary();
    bool replaceTarget();
    bool overwriteTarget();

    QString target;
    QString temporary;
    int descriptor = -1;
    // The slot that lets a signal handler remove the temporary, or -1.
    int signalSlot = -1;
    mode_t fileMode = 0;
    bool replacing = false;
    // The bytes are held in an unnamed file and copied into the target on commit.
    bool inPlace = false;
    uid_t owner = 0;
    gid_t group = 0;
    bool haveTimes = false;
    struct timespec times[2] = {};
};
