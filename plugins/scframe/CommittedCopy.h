#pragma once
// A repository copy of a file that a tool printed line by line, written where the host asked.
#include <string>
#include <vector>

class CommittedCopy
{
public:
    // Each line followed by a line feed, the file replaced; false when it cannot be written.
    static bool write(const char *destination, const std::vector<std::string> &lines);
};
