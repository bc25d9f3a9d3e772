/*
 * Passes printf-style messages on unchanged, adding no line break.
 */
#include "MyDwarfFile.h"

#include <cstdarg>

void MyDwarfFile::message(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}
