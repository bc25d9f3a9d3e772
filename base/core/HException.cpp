/*
 * Completes the message during construction, so a catcher has nothing left to format.
 */
#include "HException.h"

#include <cstdio>

HException::HException(const std::string &text) : message(text) {}

// Null becomes an empty message, as a std::string must not be built from null.
HException::HException(const char *text) : message(text ? text : "") {}

HException::HException(const std::string &text, int line, int column) : message(text)
{
    char suffix[512];
    std::snprintf(suffix, sizeof suffix, " line: %d column: %d", line, column);
    message += suffix;
}

HException::~HException() = default;
