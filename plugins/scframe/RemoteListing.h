#pragma once
// The entries of a provider's last remote directory listing, handed out one at a time.
#include <string>
#include <vector>

class RemoteListing
{
public:
    // Directories: the text before the last "/" of each line that has one (the tools mark
    // directories with a trailing "/"); files: the lines without a "/". Returns the entry count.
    unsigned fill(const std::vector<std::string> &lines, bool directories);
    void clear();
    // The next entry; the caller asks at most as many times as fill counted.
    const char *next();

private:
    std::vector<std::string> remoteEntries;
    size_t remoteCursor = 0;
};
