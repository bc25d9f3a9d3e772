/*
 * Prints prefixed, printf-style reasons to standard error while the switch is on; callers supply
 * the line feed.
 */
#include "Explaining.h"

#include <cstdarg>
#include <cstdio>

namespace ninja {

bool explaining = false;

void explain(const char *format, ...)
{
    if (!explaining)
        return;
    std::fputs("ninja explain: ", stderr);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
}

}  // namespace ninja
