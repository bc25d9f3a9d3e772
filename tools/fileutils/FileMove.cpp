/*
 * Moves one file: checks the source, clears the destination away if -f allows it, then renames.
 * Where rename() fails, it copies the file and removes the source instead. Directories are refused
 * on both sides, also when reached through a link.
 */
#include "FileUtilities.h"

#include "FileFunctions.h"
#include "FileSystemOperations.h"

#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

int runFileMove(int argc, char **argv)
{
    UtilityWords words;
    if (!scanUtilityWords(argc, argv, {"-f", "-help"}, false, words, 2))
        return 1;
    const bool help = words.has("-help");
    if (help || words.operands.size() < 2) {
        printUtilityHelp("filemove", "\nUsage: filemove [options] src dest\n\n"
                                     "  -f           Overwite existing files\n"
                                     "  -help        Print options help\n\n");
        return help ? 0 : 1;
    }
    const char *source = words.operands[0].c_str();
    const char *destination = words.operands[1].c_str();
    struct stat sourceStatus;
    // stat() follows links, so a link that leads nowhere is reported as missing.
    if (stat(source, &sourceStatus) != 0) {
        fprintf(stderr, "filemove failed: can't filemove %s - no such file or directory\n", source);
        return 1;
    }
    if (S_ISDIR(sourceStatus.st_mode)) {
        fprintf(stderr, "filemove failed: can't move %s - it is a directory\n", source);
        return 1;
    }
    struct stat status;
    // lstat() also sees a link that leads nowhere, which still occupies the name and needs -f.
    if (lstat(destination, &status) == 0) {
        const bool link = S_ISLNK(status.st_mode);
        if (!words.has("-f")) {
            fprintf(stderr, "filemove failed: can't move to %s - it exists\n", destination);
            return 1;
        }
        // This overwrites the link's own status with its target's, which is why the kind was noted
        // before.
        if (stat(destination, &status) == 0 && S_ISDIR(status.st_mode)) {
            fprintf(stderr, "filemove failed: can't move to %s - it is a directory\n", destination);
            return 1;
        }
        // The source under another name of itself: removing it would lose the only copy, and the
        // move has nothing to do, as rename() of a file onto itself has not.
        if (!link && status.st_dev == sourceStatus.st_dev && status.st_ino == sourceStatus.st_ino)
            return 0;
        if (unlink(destination) != 0) {
            fprintf(stderr, "filemove failed: can't delete %s\n", destination);
            return 1;
        }
    }
    if (rename(source, destination) == 0)
        return 0;
    // Across file systems: a copy with the source's permissions and times, then the source goes.
    const std::string renameError = strerror(errno);
    const QString from = QString::fromLocal8Bit(source);
    // The source is removed only after the copy has succeeded.
    if (QTx::copyFile(from, QString::fromLocal8Bit(destination), false) && QTx::removeFile(from))
        return 0;
    fprintf(stderr, "filemove failed: %s", renameError.c_str());
    return 1;
}
