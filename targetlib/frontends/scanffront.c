/* The scanf front-ends of the target library: they prepare an input context and call the core
   under its generic name, which the link binds to the chosen level. Console input comes from
   file descriptor 0. */
#include "scanfcore.h"
#include "frontendforms.h"

#include <stdio.h>

/* The system call itself, as the printf front-ends write. */
int _read(int fd, char *buffer, int length);

/* One pushed-back character over descriptor 0. */
static int console_pushed = -2;

static int console_getc(void)
{
    if (console_pushed != -2) {
        const int c = console_pushed;
        console_pushed = -2;
        return c;
    }
    char c;
    return _read(0, &c, 1) == 1 ? (unsigned char)c : -1;
}

static int console_ungetc(int character)
{
    console_pushed = character;
    return character;
}

int vscanf(const char *format, va_list arguments)
{
    __stream_scanf_t context = {0, console_getc, console_ungetc};
    return __vfscanf((__scanf_t *)&context, (const unsigned char *)format, arguments);
}

int vsscanf(const char *string, const char *format, va_list arguments)
{
    __string_scanf_t context = {1, string};
    return __vfscanf((__scanf_t *)&context, (const unsigned char *)format, arguments);
}

int scanf(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = vscanf(format, arguments);
    va_end(arguments);
    return n;
}

int sscanf(const char *string, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = vsscanf(string, format, arguments);
    va_end(arguments);
    return n;
}

int _scanf_r(struct _reent *r __attribute__((unused)), const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = vscanf(format, arguments);
    va_end(arguments);
    return n;
}

int _sscanf_r(struct _reent *r __attribute__((unused)), const char *string, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = vsscanf(string, format, arguments);
    va_end(arguments);
    return n;
}

int _vscanf_r(struct _reent *r __attribute__((unused)), const char *format, va_list arguments)
{
    (void)r;
    return vscanf(format, arguments);
}

int _vsscanf_r(struct _reent *r __attribute__((unused)), const char *string, const char *format, va_list arguments)
{
    (void)r;
    return vsscanf(string, format, arguments);
}

INTEGER_FORM(iscanf, scanf)
INTEGER_FORM(siscanf, sscanf)
INTEGER_FORM(viscanf, vscanf)
INTEGER_FORM(vsiscanf, vsscanf)
INTEGER_FORM(_iscanf_r, _scanf_r)
INTEGER_FORM(_siscanf_r, _sscanf_r)
INTEGER_FORM(_viscanf_r, _vscanf_r)
INTEGER_FORM(_vsiscanf_r, _vsscanf_r)
