#include "DiskInterface.h"

#include "Diagnostics.h"

namespace ninja {

// The text before the last "/" with the run of "/" before it dropped.
static std::string directoryPart(const std::string &path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    while (slash > 0 && path[slash - 1] == '/')
        --slash;
    return path.substr(0, slash);
}

bool DiskInterface::makeDirs(const std::string &path)
{
    const std::string directory = directoryPart(path);
    if (directory.empty())
        return true;
    std::string err;
    const int64_t time = stat(directory, err);
    if (time == -1) {
        error("%s", err.c_str());
        return false;
    }
    if (time > 0)
        return true;
    if (!makeDirs(directory))
        return false;
    return makeDir(directory);
}

}  // namespace ninja
