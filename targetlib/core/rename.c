/* rename through the system's _rename where the program links one (the debug-I/O library's asks
   the debugger's host); otherwise newlib's link then unlink. It sits in the suite's part of the C
   library, which the link searches before newlib's own rename. */
#include <errno.h>
#include <reent.h>
#include <stdio.h>

/* The system calls set this one; the program reads its thread's, as newlib's wrappers hand it on. */
#undef errno
extern int errno;

extern int _rename(const char *from, const char *to) __attribute__((weak));

int rename(const char *from, const char *to)
{
    if (!_rename)
        return _rename_r(_REENT, from, to);
    errno = 0;
    const int result = _rename(from, to);
    if (result == -1 && errno != 0)
        *__errno() = errno;
    return result;
}
