#include "FloatFormatValidator.h"

#include <cstring>

namespace {

// A wider field or a longer precision than three digits only costs time in a value display, and
// one past int's range makes printf fail without writing its text.
bool skipNumber(const char *&p)
{
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        ++digits;
    return digits <= 3;
}

} // namespace

bool FloatFormatValidator::isValid(const char *format, Argument argument)
{
    if (!format)
        return false;
    int conversions = 0;
    for (const char *p = format; *p; ++p) {
        if (*p != '%')
            continue;
        if (*++p == '%')
            continue; // a percent sign of the text
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        if (!skipNumber(p))
            return false;
        if (*p == '.' && !skipNumber(++p))
            return false;
        // printf reads a long double for "L" and a double without it: the length follows the argument.
        if ((*p == 'L') != (argument == Argument::LongDouble))
            return false;
        if (*p == 'L')
            ++p;
        if (!*p || !std::strchr("fFeEgGaA", *p) || ++conversions > 1)
            return false;
    }
    return conversions == 1;
}
