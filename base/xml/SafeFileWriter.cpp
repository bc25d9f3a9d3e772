/*
 * Writes the new contents to a temporary file, gives it the right permissions, flushes and closes
 * it, and only then renames it over the target. The order matters, as the old file stays in place
 * until the rename.
 */
#include "SafeFileWriter.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool writeAll(int fd, const std::string &contents)
{
    const char *data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next round starts at
        // byte 4 with 6 left.
        ssize_t written = ::write(fd, data, left);
        if (written < 0)
            return false;
        data += written;
        left -= size_t(written);
    }
    return ::fsync(fd) == 0;
}
}

bool SafeFileWriter::replaceFile(const char *path, const std::string &contents)
{
    // Writing through a link replaces its target, not the link.
    std::string target = path;
    if (char *resolved = ::realpath(path, nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    // Kept in the target's own folder, because a rename cannot cross file systems.
    std::string temporary = target + ".XXXXXX";
    int fd = ::mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    struct stat existing;
    mode_t mode;
    if (::stat(target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // a new file mode 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, contents);
    // The close comes first in the expression so that it runs even after an earlier failure.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}
