#include "RepositoryPath.h"

#include <sourcecontrol/SourceCodeControlSystemProviderInterfaceHelpers.h>

const char *RepositoryPath::remoteFileName(SourceCodeControlSystemProviderInterfaceHelpers *helpers,
                                           const std::string &root, const char *localPath, std::string &trailing)
{
    std::string base = root, path = localPath, relative;
    if (!helpers->relativePath(base, path, relative))
        return nullptr;
    trailing = relative;
    return trailing.c_str();
}
