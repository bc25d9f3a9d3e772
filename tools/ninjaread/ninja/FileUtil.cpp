/*
 * Wraps the system's file calls for the logs and loaders, handing the text of a failed call back
 * to the caller.
 */
#include "FileUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ninja {

static int failWith(int number, std::string &err)
{
    err = std::strerror(number);
    return -number;
}

int readFile(const std::string &path, std::string &contents, std::string &err)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failWith(errno, err);
    struct stat status;
    if (::fstat(fd, &status) < 0) {
        // Saved first because close may overwrite errno.
        const int number = errno;
        ::close(fd);
        return failWith(number, err);
    }
    // Room for the whole file at once, so the chunks land in place without regrowing the text;
    // a file that grows while it is read still reads to its end.
    constexpr size_t chunk = 64 * 1024;
    // New bytes go after what the caller's string already holds, though a read error clears the
    // whole string.
    size_t used = contents.size();
    contents.resize(used + size_t(status.st_size) + 1);
    for (;;) {
        // Keeps a full chunk of room for the next read. Only a read of zero bytes ends the loop,
        // so a file whose reported size is 0 is still read completely.
        if (contents.size() - used < chunk)
            contents.resize(used + chunk);
        const ssize_t got = ::read(fd, &contents[used], chunk);
        if (got < 0) {
            const int number = errno;
            ::close(fd);
            contents.clear();
            return failWith(number, err);
        }
        used += size_t(got);
        if (got == 0)
            break;
    }
    contents.resize(used);
    ::close(fd);
    return 0;
}

bool truncateFile(const std::string &path, int64_t size, std::string &err)
{
    if (::truncate(path.c_str(), off_t(size)) < 0) {
        err = std::strerror(errno);
        return false;
    }
    return true;
}

void setCloseOnExec(int fd)
{
    // The current flags are fetched first so that setting close-on-exec leaves the others as they
    // were.
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags < 0) {
        std::perror("fcntl(F_GETFD)");
        return;
    }
    if (::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) < 0)
        std::perror("fcntl(F_SETFD)");
}

void closeFile(FILE *&file)
{
    if (file)
        std::fclose(file);
    file = nullptr;
}

bool replaceFile(const std::string &temporary, const std::string &path, std::string &err)
{
    // A path that does not exist yet is fine: there is simply nothing to remove.
    if (::unlink(path.c_str()) < 0 && errno != ENOENT) {
        err = std::strerror(errno);
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) < 0) {
        err = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace ninja
