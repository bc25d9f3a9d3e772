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
    // The root that the tool printed (its physical path), spelled as the directory given to it was:
    // the host names the files through the same links, and mapping them compares texts only. The
    // printed root when the directory's spelling leads to no directory that is the root.
    static std::string spelledRoot(const std::string &directory, const std::string &printedRoot);
};
