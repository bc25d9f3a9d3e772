#include "Diagnostics.h"

#include <cstdio>
#include <cstdlib>

namespace ninja {

static void printPrefixed(FILE *stream, const char *prefix, const char *format, va_list arguments)
{
    std::fputs(prefix, stream);
    std::vfprintf(stream, format, arguments);
    std::fputc('\n', stream);
}

static FatalHook fatalHook = nullptr;

void setFatalHook(FatalHook hook)
{
    fatalHook = hook;
}

void fatal(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    printPrefixed(stderr, "ninja: fatal: ", format, arguments);
    va_end(arguments);
    if (fatalHook)
        fatalHook();
    std::exit(1);
}

void warningV(const char *format, va_list arguments)
{
    printPrefixed(stderr, "ninja: warning: ", format, arguments);
}

void warning(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    warningV(format, arguments);
    va_end(arguments);
}

void errorV(const char *format, va_list arguments)
{
    printPrefixed(stderr, "ninja: error: ", format, arguments);
}

void error(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    errorV(format, arguments);
    va_end(arguments);
}

void infoV(const char *format, va_list arguments)
{
    printPrefixed(stdout, "ninja: ", format, arguments);
}

void info(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    infoV(format, arguments);
    va_end(arguments);
}

}  // namespace ninja
