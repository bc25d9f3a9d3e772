#pragma once
// One file of the Mercurial provider's status cache, as hg's full status listing reported it.
#include <string>

struct HGFileStatus
{
    HGFileStatus(std::string path, std::string description, int flags)
        : flags(flags), path(std::move(path)), description(std::move(description))
    {
    }

    int flags;
    std::string path;
    std::string description;
};
