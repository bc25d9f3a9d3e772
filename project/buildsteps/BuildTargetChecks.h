#pragma once
// File times for the up-to-date tests of the build steps, in nanoseconds, so an input changed in
// the second its target was written is newer; looked at once per path while a scope lives.
#include <QString>
#include <QStringList>

// The modification time in nanoseconds since the epoch; false when nothing is there.
bool fileTimeNanoseconds(const QString &path, qint64 &nanoseconds, qint64 *size = nullptr);

// While one lives, each path is looked at on the disk once: the step generator runs no command,
// so nothing it looks at changes under it. The outermost one of nested scopes keeps the answers. A
// build request keeps one for its whole run and forgets every answer when a command starts or ends
// or a file is written or deleted, so a build with nothing to do looks at each file once.
class FileTimeScope
{
public:
    FileTimeScope();
    ~FileTimeScope();
    FileTimeScope(const FileTimeScope &) = delete;
    FileTimeScope &operator=(const FileTimeScope &) = delete;

    // A file the generator itself has just written.
    static void forget(const QString &path);
    // Something may have changed any file.
    static void forgetAll();
    // Looks at the files on several threads at once, ahead of the checks that will ask for them: a
    // request with thousands of files spends its time waiting for the file system otherwise.
    static void lookAhead(const QStringList &paths);

private:
    bool outermost;
};

// The name below the directory unless it is absolute.
QString resolvedAgainst(const QString &directory, const QString &name);
