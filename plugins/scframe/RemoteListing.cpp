/*
 * Filters a tool's output lines into entries that next() hands out through a cursor, which a new
 * fill sets back to the start; folderBelow is a plain text computation that touches neither.
 */
#include "RemoteListing.h"

unsigned RemoteListing::fill(const std::vector<std::string> &lines, bool directories)
{
    clear();
    for (const std::string &line : lines) {
        const size_t slash = line.rfind('/');
        if (directories && slash != std::string::npos)
            remoteEntries.push_back(line.substr(0, slash));
        else if (!directories && slash == std::string::npos)
            remoteEntries.push_back(line);
    }
    return unsigned(remoteEntries.size());
}

void RemoteListing::clear()
{
    remoteEntries.clear();
    remoteCursor = 0;
}

const char *RemoteListing::next()
{
    // Past the end the host has asked more often than it was told: an empty name, never a fault.
    if (remoteCursor >= remoteEntries.size())
        return "";
    // The pointer leads into the stored entry, so it is good only until the next fill or clear.
    return remoteEntries[remoteCursor++].c_str();
}

std::string RemoteListing::folderBelow(const std::string &top, const std::string &directory)
{
    size_t start = 0;
    // The character after the top must be "/" or the end: below "/r", "/r/src" gives "src", while
    // "/r2/src" is no match and loses just its outer slash.
    if (!top.empty() && directory.compare(0, top.size(), top) == 0 &&
        (directory.size() == top.size() || directory[top.size()] == '/'))
        start = top.size();
    size_t end = directory.size();
    while (start < end && directory[start] == '/')
        ++start;
    while (end > start && directory[end - 1] == '/')
        --end;
    return directory.substr(start, end - start);
}
