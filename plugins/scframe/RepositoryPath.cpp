#include "RepositoryPath.h"

#include <sourcecontrol/SourceCodeControlSystemProviderInterfaceHelpers.h>

#include <algorithm>
#include <filesystem>

namespace {

// The directory that the text names, with every link resolved; empty when there is none.
std::string physical(const std::string &path)
{
    std::error_code failed;
    const std::filesystem::path resolved = std::filesystem::canonical(path, failed);
    return failed ? std::string() : resolved.string();
}

} // namespace

const char *RepositoryPath::remoteFileName(SourceCodeControlSystemProviderInterfaceHelpers *helpers,
                                           const std::string &root, const char *localPath, std::string &trailing)
{
    std::string base = root, path = localPath, relative;
    if (!helpers->relativePath(base, path, relative))
        return nullptr;
    trailing = relative;
    return trailing.c_str();
}

std::string RepositoryPath::spelledRoot(const std::string &directory, const std::string &printedRoot)
{
    const std::string root = physical(printedRoot);
    const std::string below = physical(directory);
    const std::string prefix = root == "/" ? root : root + "/";
    if (root.empty() || below.empty() || (below != root && below.compare(0, prefix.size(), prefix) != 0))
        return printedRoot;
    // As many levels up from the directory as it lies below the root: one for each "/" after it.
    size_t levels = below == root ? 0 : std::count(below.begin() + prefix.size() - 1, below.end(), '/');
    std::string spelled = directory;
    while (spelled.size() > 1 && spelled.back() == '/')
        spelled.pop_back();
    for (; levels > 0; --levels) {
        const size_t slash = spelled.rfind('/');
        if (slash == std::string::npos)
            return printedRoot;
        spelled.erase(slash == 0 ? 1 : slash);
    }
    // A link inside the tree can make the levels differ: then only the printed root is sure.
    return physical(spelled) == root ? spelled : printedRoot;
}
