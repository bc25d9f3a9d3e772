/*
 * Makes NUL-terminated malloc'd copies that the caller releases with free; running out of memory
 * throws std::bad_alloc instead of returning null.
 */
#include "XMLStrings.h"

#include <cstdlib>
#include <cstring>
#include <new>

char *xmlCopyString(const char *text)
{
    return text ? xmlCopyString(text, std::strlen(text)) : nullptr;
}

char *xmlCopyString(const char *text, size_t length)
{
    char *copy = static_cast<char *>(std::malloc(length + 1));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, text, length);
    copy[length] = 0;
    return copy;
}
