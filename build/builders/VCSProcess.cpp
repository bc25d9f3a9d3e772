/*
 * Stores each line a command prints twice, as a QByteArray and as a heap copy ending in NUL. Both
 * output overrides meet in outputLine, and the destructor frees the copies.
 */
#include "VCSProcess.h"

#include <algorithm>
#include <cstring>

SourceCodeControlSystemProcess::~SourceCodeControlSystemProcess()
{
    for (std::list<char *> *lines : {&standardOutputLines, &standardErrorLines})
        for (char *line : *lines)
            delete[] line;
}

void SourceCodeControlSystemProcess::outputLine(bool fromStandardOutput, const char *line, size_t length)
{
    length = std::min<size_t>(length, 0x7fffffff);
    (fromStandardOutput ? standardOutput : standardError).append(QByteArray(line, int(length)));
    // One byte more for the NUL. A reader of the copy stops at a NUL inside the line, while the
    // QByteArray keeps its full length.
    char *copy = new char[length + 1];
    std::memcpy(copy, line, length);
    copy[length] = 0;
    (fromStandardOutput ? standardOutputLines : standardErrorLines).push_back(copy);
}

void SourceCodeControlSystemProcess::output(bool fromStandardOutput, const char *line)
{
    outputLine(fromStandardOutput, line, std::strlen(line));
}

void SourceCodeControlSystemProcess::outputBytes(bool fromStandardOutput, const char *line, size_t length)
{
    outputLine(fromStandardOutput, line, length);
}
