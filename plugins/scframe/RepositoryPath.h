#pragma once
// Path texts of a working copy: a local file's name below the root, and a root's own directory
// texts.
#include <string>

class SourceCodeControlSystemProviderInterfaceHelpers;

class RepositoryPath
{
public:
    // The part of the path below the root (empty for the root itself) into the text, which the
    // caller returns; null when the path lies outside.
    static const char *remoteFileName(SourceCodeControlSystemProviderInterfaceHelpers *helpers,
                                      const std::string &root, const char *localPath, std::string &trailing);
};
