#pragma once
// Reads a file line by line through one fixed buffer, handing out lines in place.
#include <cstddef>
#include <cstdio>
#include <vector>

namespace ninja {

class LineReader {
public:
    LineReader(FILE *file, size_t bufferSize) : file(file), buffer(bufferSize) {}

    // The next line, ending in its line feed; false at the end, where a last line without a
    // line feed is dropped.
    bool readLine(char **line, size_t *length);

private:
    FILE *file;
    std::vector<char> buffer;
    size_t start = 0;
    size_t filled = 0;
};

}  // namespace ninja
