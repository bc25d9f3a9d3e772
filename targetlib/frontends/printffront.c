/* The printf front-ends of the target library: they prepare an output context and call the core
   under its generic name, which the link binds to the chosen level. Console text goes to file
   descriptor 1 in pieces of up to 64 characters. */
#include "printfcore.h"
#include "frontendforms.h"

#include <stdint.h>
#include <stdio.h>

typedef struct
{
    __printf_t context; /* first, so the sink can find the rest */
    int used;
    char buffer[64];
} console_output;

/* The system call itself: newlib's write would hand it the reentrancy structure, which a program
   that uses no stdio stream need not keep in its RAM. */
int _write(int fd, const char *buffer, int length);

static void console_flush(console_output *out)
{
    if (out->used > 0)
        _write(1, out->buffer, out->used);
    out->used = 0;
}

static int console_put(int character, __printf_t *context)
{
    console_output *out = (console_output *)context;
    out->buffer[out->used++] = (char)character;
    if (out->used == (int)sizeof out->buffer)
        console_flush(out);
    return character;
}

int vprintf(const char *format, va_list arguments)
{
    console_output out = {{0, SIZE_MAX, 0, console_put}, 0, {0}};
    const int n = __vfprintf(&out.context, format, arguments);
    console_flush(&out);
    return n;
}

int vsnprintf(char *buffer, size_t size, const char *format, va_list arguments)
{
    __printf_t context = {0, size, size ? buffer : 0, 0};
    return __vfprintf(&context, format, arguments);
}

int vsprintf(char *buffer, const char *format, va_list arguments)
{
    __printf_t context = {0, SIZE_MAX, buffer, 0};
    return __vfprintf(&context, format, arguments);
}

int printf(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = vprintf(format, arguments);
    va_end(arguments);
    return n;
}

int sprintf(char *buffer, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = vsprintf(buffer, format, arguments);
    va_end(arguments);
    return n;
}

int snprintf(char *buffer, size_t size, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return n;
}

int _printf_r(struct _reent *r __attribute__((unused)), const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = vprintf(format, arguments);
    va_end(arguments);
    return n;
}

int _sprintf_r(struct _reent *r __attribute__((unused)), char *buffer, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = vsprintf(buffer, format, arguments);
    va_end(arguments);
    return n;
}

int _snprintf_r(struct _reent *r __attribute__((unused)), char *buffer, size_t size, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return n;
}

int _vprintf_r(struct _reent *r __attribute__((unused)), const char *format, va_list arguments)
{
    (void)r;
    return vprintf(format, arguments);
}

int _vsprintf_r(struct _reent *r __attribute__((unused)), char *buffer, const char *format, va_list arguments)
{
    (void)r;
    return vsprintf(buffer, format, arguments);
}

int _vsnprintf_r(struct _reent *r __attribute__((unused)), char *buffer, size_t size, const char *format, va_list arguments)
{
    (void)r;
    return vsnprintf(buffer, size, format, arguments);
}

INTEGER_FORM(iprintf, printf)
INTEGER_FORM(siprintf, sprintf)
INTEGER_FORM(sniprintf, snprintf)
INTEGER_FORM(viprintf, vprintf)
INTEGER_FORM(vsiprintf, vsprintf)
INTEGER_FORM(vsniprintf, vsnprintf)
INTEGER_FORM(_iprintf_r, _printf_r)
INTEGER_FORM(_siprintf_r, _sprintf_r)
INTEGER_FORM(_sniprintf_r, _snprintf_r)
INTEGER_FORM(_viprintf_r, _vprintf_r)
INTEGER_FORM(_vsiprintf_r, _vsprintf_r)
INTEGER_FORM(_vsniprintf_r, _vsnprintf_r)
