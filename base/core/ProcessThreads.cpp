#include "ProcessThreads.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct DirectoryEntry
{
    uint64_t inode;
    int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

char *appendNumber(char *to, unsigned long value)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    while (n)
        *to++ = digits[--n];
    *to = 0;
    return to;
}

bool attach(pid_t thread)
{
    if (ptrace(PTRACE_ATTACH, thread, nullptr, nullptr) != 0)
        return false;
    int status = 0;
    while (waitpid(thread, &status, __WALL) < 0)
        if (errno != EINTR)
            return false;
    return WIFSTOPPED(status);
}

} // namespace

int stopThreads(pid_t process, pid_t skipped, StoppedThread *threads, int capacity)
{
    char path[64] = "/proc/";
    std::strcpy(appendNumber(path + 6, static_cast<unsigned long>(process)), "/task");
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int count = 0;
    char buffer[4096];
    for (;;) {
        const long length = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (long at = 0; at < length && count < capacity;) {
            const auto *entry = reinterpret_cast<const DirectoryEntry *>(buffer + at);
            at += entry->length;
            unsigned long id = 0;
            const char *p = entry->name;
            for (; *p >= '0' && *p <= '9'; ++p)
                id = id * 10 + unsigned(*p - '0');
            if (*p || p == entry->name || pid_t(id) == skipped || !attach(pid_t(id)))
                continue;
            StoppedThread &thread = threads[count];
            thread.id = uint32_t(id);
            if (ptrace(PTRACE_GETREGS, pid_t(id), nullptr, &thread.registers) != 0) {
                ptrace(PTRACE_DETACH, pid_t(id), nullptr, nullptr);
                continue;
            }
            if (ptrace(PTRACE_GETFPREGS, pid_t(id), nullptr, &thread.floating) != 0)
                std::memset(&thread.floating, 0, sizeof thread.floating);
            ++count;
        }
    }
    ::close(fd);
    return count;
}

void resumeThreads(const StoppedThread *threads, int count)
{
    for (int i = 0; i < count; ++i)
        ptrace(PTRACE_DETACH, pid_t(threads[i].id), nullptr, nullptr);
}
