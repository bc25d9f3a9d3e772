#pragma once
// The operating system's file operations for callers that hold paths as text. Failures come back
// through the results only: nothing throws, nothing is shown.
#include <QtGlobal>
#include <cstdio>
#include <sys/types.h>

class QDateTime;
class QString;

namespace QTx {

bool removeFile(const QString &path);
// Removes the path only when it is a regular file or a symbolic link (the link, never what it leads
// to): a program clearing its old output must not take a device, pipe or folder named as output.
bool removeRegularFile(const QString &path);
bool removeEmptyDirectory(const QString &path);
// Removes everything inside the directory, which may be given as a link to it; links inside are
// removed as links, never followed. The directory itself stays. True when nothing is left inside,
// or there is no such directory.
bool removeDirectoryTree(const QString &directory);
bool removeDirectoryAndContents(const QString &directory);
// Removes the directory if empty, then each parent that becomes empty.
bool removeEmptyDirectories(const QString &directory);
bool removeFileInDirectory(const QString &directory, const QString &name);

bool renameFile(const QString &source, const QString &destination, bool overwrite);
bool changeDirectory(const QString &path);
QString currentDirectory();
bool createSymbolicLink(const QString &target, const QString &link);
QString readSymbolicLink(const QString &link);
int setFileMode(const QString &path, int mode);
// Modification time in seconds since 1970; 0 when the file cannot be examined.
qint64 fileTime(const QString &path);
bool setFileTimes(const QString &path, const QDateTime &modified, const QDateTime &accessed);
FILE *fopenFile(const QString &path, const char *mode);
// The process's file creation mask.
mode_t creationMask();

bool makeDirectory(const QString &path);
bool copyDirectory(const QString &source, const QString &destination);
qint64 directorySize(const QString &directory);
// Keeps up to `count` numbered copies path.1 ... path.count, the newest as path.1.
void rotateBackups(const QString &path, int count);

bool isCompressedFile(const QString &path);
bool compressFile(const QString &source, const QString &destination);
bool decompressFile(const QString &source, const QString &destination);

}
