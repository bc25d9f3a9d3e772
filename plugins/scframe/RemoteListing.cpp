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
    return remoteEntries[remoteCursor++].c_str();
}
