#include "LineReader.h"

#include <cstring>

namespace ninja {

bool LineReader::readLine(char **line, size_t *length)
{
    for (;;) {
        char *begin = buffer.data() + start;
        char *lineFeed = static_cast<char *>(std::memchr(begin, '\n', filled - start));
        if (lineFeed) {
            *line = begin;
            *length = size_t(lineFeed - begin);
            start = size_t(lineFeed - buffer.data()) + 1;
            return true;
        }
        // The unread rest moves to the front and the buffer is refilled after it.
        const size_t rest = filled - start;
        std::memmove(buffer.data(), begin, rest);
        start = 0;
        filled = rest;
        if (filled == buffer.size())
            return false;  // a line longer than the buffer has no end here
        const size_t got = std::fread(buffer.data() + filled, 1, buffer.size() - filled, file);
        if (got == 0)
            return false;
        filled += got;
    }
}

}  // namespace ninja
