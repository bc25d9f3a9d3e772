#pragma once
// One changed file of the Git provider's status cache, as git's short status reported it.
#include <string>

struct GITFileStatus
{
    GITFileStatus(std::string submodulePath, std::string path, std::string description, int flags,
                  std::string remoteUrl)
        : flags(flags), submodulePath(std::move(submodulePath)), path(std::move(path)),
          description(std::move(description)), remoteUrl(std::move(remoteUrl))
    {
    }

    int flags;
    // Of the submodule that holds the file, relative to the working tree's root; empty for the top.
    std::string submodulePath;
    // As git printed it in the root of that repository or submodule.
    std::string path;
    std::string description;
    std::string remoteUrl;
};
