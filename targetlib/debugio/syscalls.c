/* The C library's system calls over debug-I/O requests: descriptors 0 to 2 are the debugger's
   terminal, others are host files. Without a debugger, output is dropped and input ends. Each is
   weak: a program that defines one itself (a board file's _write to its UART, an RTOS's _sbrk)
   keeps its own without a clash, and the library serves the others. */
#include "debugio.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/times.h>

#undef errno
extern int errno;

__attribute__((weak)) int _write(int fd, const char *buffer, int length)
{
    if (!__dbgEnabled)
        return length;
    const int arguments[4] = {(int)buffer, 1, length, fd};
    return __dbgio_request_list(DBGIO_WRITE_ITEMS, arguments);
}

/* The terminal answers lines without their line end, a long one in pieces that fill the buffer;
   they are handed out piecewise, the line end after the last piece. */
static char line[258];
static int lineLength, linePosition;

__attribute__((weak)) int _read(int fd, char *buffer, int length)
{
    if (fd != 0) {
        const int arguments[4] = {(int)buffer, 1, length, fd};
        const int n = __dbgio_request_list(DBGIO_READ_ITEMS, arguments);
        return n < 0 ? -1 : n;
    }
    if (linePosition == lineLength) {
        const int arguments[3] = {(int)line, (int)sizeof line - 1, 0};
        if (__dbgio_request_list(DBGIO_READ_LINE, arguments) != 0)
            return 0;
        lineLength = (int)strlen(line);
        if (lineLength < (int)sizeof line - 2)
            line[lineLength++] = '\n';
        linePosition = 0;
    }
    int n = lineLength - linePosition;
    if (n > length)
        n = length;
    memcpy(buffer, line + linePosition, (size_t)n);
    linePosition += n;
    return n;
}

__attribute__((weak)) int _open(const char *path, int flags, ...)
{
    const char *mode;
    const int access = flags & O_ACCMODE;
    if (access == O_RDONLY)
        mode = "rb";
    else if (flags & O_APPEND)
        mode = access == O_RDWR ? "a+b" : "ab";
    else if (flags & O_TRUNC || access == O_WRONLY)
        mode = access == O_RDWR ? "w+b" : "wb";
    else
        mode = "r+b";
    const int arguments[2] = {(int)path, (int)mode};
    const int handle = __dbgio_request_list(DBGIO_OPEN, arguments);
    if (handle < 0)
        errno = ENOENT;
    return handle < 0 ? -1 : handle;
}

__attribute__((weak)) int _close(int fd)
{
    if (fd <= 2)
        return 0;
    return __dbgio_request_scalar(DBGIO_CLOSE, fd) == 0 ? 0 : -1;
}

__attribute__((weak)) int _lseek(int fd, int offset, int whence)
{
    const int seek[3] = {fd, offset, whence};
    if (fd <= 2 || __dbgio_request_list(DBGIO_SEEK, seek) != 0)
        return -1;
    int position = 0;
    const int tell[2] = {fd, (int)&position};
    return __dbgio_request_list(DBGIO_TELL, tell) == 0 ? position : -1;
}

__attribute__((weak)) int _fstat(int fd, struct stat *st)
{
    memset(st, 0, sizeof *st);
    st->st_mode = fd <= 2 ? S_IFCHR : S_IFREG;
    return 0;
}

__attribute__((weak)) int _stat(const char *path, struct stat *st)
{
    (void)path;
    memset(st, 0, sizeof *st);
    st->st_mode = S_IFREG;
    return 0;
}

__attribute__((weak)) int _isatty(int fd)
{
    return fd <= 2;
}

__attribute__((weak)) int _unlink(const char *path)
{
    const int arguments[1] = {(int)path};
    return __dbgio_request_list(DBGIO_REMOVE, arguments) == 0 ? 0 : -1;
}

/* The C library's rename calls this when it is linked: the host renames in one step, which
   newlib's link-then-unlink cannot do over debug I/O. */
__attribute__((weak)) int _rename(const char *from, const char *to)
{
    const int arguments[2] = {(int)from, (int)to};
    if (__dbgio_request_list(DBGIO_RENAME, arguments) == 0)
        return 0;
    errno = ENOENT;
    return -1;
}

__attribute__((weak)) int _link(const char *from, const char *to)
{
    (void)from;
    (void)to;
    errno = EMLINK;
    return -1;
}

__attribute__((weak)) int _gettimeofday(struct timeval *tv, void *zone)
{
    (void)zone;
    int seconds = 0;
    if (__dbgio_request_scalar(DBGIO_TIME, (int)&seconds) != 0)
        seconds = 0;
    tv->tv_sec = seconds;
    tv->tv_usec = 0;
    return 0;
}

__attribute__((weak)) clock_t _times(struct tms *t)
{
    int hundredths = 0;
    if (__dbgio_request_scalar(DBGIO_CLOCK, (int)&hundredths) != 0)
        hundredths = 0;
    memset(t, 0, sizeof *t);
    t->tms_utime = hundredths;
    return hundredths;
}

__attribute__((weak)) int _getpid(void)
{
    return 1;
}

__attribute__((weak)) int _kill(int pid, int signal)
{
    (void)pid;
    (void)signal;
    errno = EINVAL;
    return -1;
}

__attribute__((weak)) void _exit(int status)
{
    __dbgio_request_scalar(DBGIO_EXIT, status);
    for (;;)
        ;
}

/* The heap runs from __heap_start__ for __HEAPSIZE__ bytes, both from the link. */
extern char __heap_start__[];
extern char __HEAPSIZE__[];
static char *heapTop;

__attribute__((weak)) void *_sbrk(ptrdiff_t increment)
{
    if (!heapTop)
        heapTop = __heap_start__;
    const uintptr_t used = (uintptr_t)(heapTop - __heap_start__);
    if (increment > 0 && (uintptr_t)increment > (uintptr_t)__HEAPSIZE__ - used) {
        errno = ENOMEM;
        return (void *)-1;
    }
    char *previous = heapTop;
    heapTop += increment;
    return previous;
}
