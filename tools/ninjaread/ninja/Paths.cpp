/*
 * Collapses "." and ".." components, repeated slashes and a trailing slash in one pass over a
 * single buffer. The string overload only adapts the byte version, which does the work.
 */
#include "Paths.h"

#include <cstring>

namespace ninja {

size_t normalizePath(char *path, size_t length, uint64_t *slashBits)
{
    *slashBits = 0;
    if (length == 0)
        return 0;
    char *const end = path + length;
    const char *src = path;
    char *dst = path;
    // Backing up never goes below `floor`; the leading "/" of an absolute path always stays.
    char *trailingFloor = path;
    if (*src == '/') {
        ++src;
        ++dst;
        trailingFloor = dst;
    } else {
        // Leading "../" runs have nothing to cancel, so they stay and lie below `floor`, out of
        // reach of a later "..".
        while (end - src >= 3 && src[0] == '.' && src[1] == '.' && src[2] == '/') {
            src += 3;
            dst += 3;
        }
    }
    char *const floor = dst;
    int components = 0;
    while (src < end) {
        const char *separator = static_cast<const char *>(std::memchr(src, '/', size_t(end - src)));
        const char *componentEnd = separator ? separator : end;
        const size_t componentLength = size_t(componentEnd - src);
        const size_t withSeparator = componentLength + (separator ? 1 : 0);
        const bool dot = componentLength == 1 && src[0] == '.';
        const bool dotDot = componentLength == 2 && src[0] == '.' && src[1] == '.';
        if (componentLength == 0 || dot) {
            // dropped
        } else if (dotDot && components > 0) {
            // For "a/b/../c" `dst` stands at 4 after "a/b/"; it drops to 3, then to 2 behind "a/",
            // and "c" lands there.
            --dst;  // the separator after the last written component
            while (dst > floor && dst[-1] != '/')
                --dst;
            --components;
        } else {
            std::memmove(dst, src, withSeparator);
            dst += withSeparator;
            if (!dotDot)
                ++components;
        }
        src += withSeparator;
    }
    if (dst > trailingFloor && dst[-1] == '/')
        --dst;
    // Everything cancelled, as in "a/..": the result is ".", which fits because the input had at
    // least one byte.
    if (dst == path) {
        *dst++ = '.';
    }
    return size_t(dst - path);
}

void normalizePath(std::string &path, uint64_t *slashBits)
{
    if (path.empty()) {
        *slashBits = 0;
        return;
    }
    path.resize(normalizePath(&path[0], path.size(), slashBits));
}

}  // namespace ninja
