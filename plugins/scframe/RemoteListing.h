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
    // The folder, relative to the repository's top, of a directory that the repository explorer
    // names below its root row (the top's own name) or below the top itself; "" for the top.
    static std::string folderBelow(const std::string &top, const std::string &directory);

private:
    std::vector<std::string> remoteEntries;
    size_t remoteCursor = 0;
};
