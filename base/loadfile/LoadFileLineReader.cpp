#include "LoadFileLineReader.h"

#include <cstring>

namespace {
const size_t blockSize = 1 << 20;
}

LoadFileLineReader::LoadFileLineReader(const char *fileName, size_t longestLine)
    : name(fileName), file(std::fopen(fileName, "r")), longest(longestLine), buffer(blockSize + longestLine)
{
    if (!file)
        throw HException("cannot open " + name);
}

LoadFileLineReader::~LoadFileLineReader()
{
    std::fclose(file);
}

bool LoadFileLineReader::refill()
{
    if (atEnd)
        return false;
    std::memmove(buffer.data(), buffer.data() + position, filled - position);
    filled -= position;
    position = 0;
    const size_t got = std::fread(buffer.data() + filled, 1, buffer.size() - filled, file);
    if (got == 0) {
        atEnd = true;
        if (std::ferror(file))
            throw HException("read error");
        return false;
    }
    filled += got;
    return true;
}

bool LoadFileLineReader::next(const char *&begin, const char *&end)
{
    ++line;
    for (;;) {
        const size_t available = filled - position;
        const size_t window = available < longest ? available : longest;
        const char *start = buffer.data() + position;
        const void *lineEnd = std::memchr(start, '\n', window);
        if (lineEnd || window == longest || (available && atEnd)) {
            const size_t length = lineEnd ? size_t(static_cast<const char *>(lineEnd) - start) + 1 : window;
            begin = start;
            end = start + length;
            position += length;
            return true;
        }
        if (!refill() && position == filled)
            return false;
    }
}
