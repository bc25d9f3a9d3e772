#pragma once
// Reads a text load file line by line through a large block buffer, cutting lines at the
// format's longest line so that an overlong one continues as a line of its own, and numbering
// every piece. Errors while a line is decoded come back naming the file and the line.
#include "HException.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

class LoadFileLineReader
{
public:
    // Throws HException "cannot open <name>".
    LoadFileLineReader(const char *fileName, size_t longestLine);
    LoadFileLineReader(const LoadFileLineReader &) = delete;
    LoadFileLineReader &operator=(const LoadFileLineReader &) = delete;
    ~LoadFileLineReader();

    // The next line, its line end included; false at the end of the file. Every call, the one
    // that meets the end included, counts one line.
    bool next(const char *&begin, const char *&end);
    int lineNumber() const { return line; }

    // Hands every line to `decode` (with null pointers at the end of the file) until it returns
    // false; an HException from it comes back as "<message> : line <n>".
    template <typename Decode>
    static void readLines(const char *fileName, size_t longestLine, Decode decode)
    {
        LoadFileLineReader reader(fileName, longestLine);
        try {
            const char *begin = nullptr;
            const char *end = nullptr;
            for (;;) {
                if (!reader.next(begin, end))
                    begin = end = nullptr;
                if (!decode(begin, end))
                    break;
            }
        } catch (const HException &e) {
            throw HException(e.message + " : line " + std::to_string(reader.line));
        }
    }

private:
    // Moves what is left to the front and reads more; false when nothing more came.
    bool refill();

    std::string name;
    std::FILE *file;
    size_t longest;
    std::vector<char> buffer;
    size_t position = 0;
    size_t filled = 0;
    bool atEnd = false;
    int line = 0;
};
