#pragma once
// What a run looked at on the disk and what it saw there, from the first look at each path, so
// that a later run can tell whether anything that shaped this one's decisions has changed since.
// Nothing is kept until start(); a run that changed files or reported anything is marked spoilt.
#include <QByteArray>
#include <QString>
#include <vector>

struct FileState
{
    bool exists = false;
    quint32 mode = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    qint64 size = 0;
    // The last change of the file or its record, which no one can set back: content rewritten
    // under an old time and size still differs here.
    qint64 changed = 0;

    bool operator==(const FileState &other) const
    {
        return exists == other.exists && mode == other.mode && modified == other.modified && size == other.size &&
               changed == other.changed;
    }
    bool operator!=(const FileState &other) const { return !(*this == other); }

    bool isFile() const;

    // What stat says of the path now; a missing path is a state too.
    static FileState of(const QByteArray &path);
};

class FileObservations
{
public:
    struct Entry
    {
        QByteArray path;
        FileState state;
    };

    static void start();
    // Started and not spoilt: what is seen now still counts.
    static bool recording();
    // Looks at the path and keeps what it saw, unless it was seen before.
    static void note(const QString &path);
    // Looks at the path as note() does and tells what it saw.
    static FileState look(const QString &path);
    // Keeps what the caller has just seen of the path. A path seen before in another state spoils
    // the run: it changed under it.
    static void noteState(const QByteArray &path, const FileState &state);
    // The run wrote, ran or reported something: what it saw is no longer the state it ends in.
    static void spoil();
    static bool spoilt();
    // Every path seen, in the order first seen.
    static std::vector<Entry> entries();
};
