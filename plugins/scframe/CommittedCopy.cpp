#include "CommittedCopy.h"

#include <cstdio>

bool CommittedCopy::write(const char *destination, const std::vector<std::string> &lines)
{
    FILE *file = std::fopen(destination, "w");
    if (!file)
        return false;
    bool written = true;
    for (const std::string &line : lines)
        written = std::fprintf(file, "%s\n", line.c_str()) >= 0 && written;
    return std::fclose(file) == 0 && written;
}
