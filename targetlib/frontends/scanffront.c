/* The scanf front-ends of the target library: they prepare an input context and call the core
   under its generic name, which the link binds to the chosen level. Console input is standard
   input's stream, so what scanf reads ahead and gives back is the next character getchar, fgets
   and the next scanf read. */
#include "scanfcore.h"
#include "frontendforms.h"

#include <stdio.h>

static int console_getc(void)
{
    return getc(stdin);
}

/* EOF is never pushed back: ungetc refuses it and leaves the stream as it is. */
static int console_ungetc(int character)
{
    return ungetc(character, stdin);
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
