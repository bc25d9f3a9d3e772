#include "VCSProcess.h"

#include <algorithm>

void SourceCodeControlSystemProcess::output(bool fromStandardOutput, const char *line)
{
    (fromStandardOutput ? standardOutput : standardError).append(QByteArray(line));
}

void SourceCodeControlSystemProcess::outputBytes(bool fromStandardOutput, const char *line, size_t length)
{
    (fromStandardOutput ? standardOutput : standardError)
        .append(QByteArray(line, int(std::min<size_t>(length, 0x7fffffff))));
}
