#pragma once
// The Subversion provider: the IDE's source-control requests as svn command lines, with a status
// cache filled one directory at a time from svn's verbose listing, locks, and repository browsing.
#include "SVNFileStatus.h"

#include <ProviderFrame.h>
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SvnBridge final : public SourceCodeControlSystemProviderInterface
{
public:
    SvnBridge();
    ~SvnBridge() override;

    void init(SourceCodeControlSystemProviderInterfaceHelpers *helpers) override;
    bool probeRepository(const char *directory) override;
    bool setOption(const char *name, const char *value) override;
    bool getCredentials(SourceControlCredentials *credentials) override;
    bool login(SourceControlCredentials *credentials) override;
    bool logout() override;
    bool locksSupported() override;
    bool refresh() override;
    const char *remoteFileName(const char *localPath) override;
    bool status(const char *remoteName, SourceControlFileStatus *status) override;
    bool addFile(const char *remoteName) override;
    bool saved(const char *remoteName) override;
    bool update(const char *remoteName) override;
    bool getTo(const char *remoteName, const char *revision, const char *destination) override;
    bool revert(const char *remoteName) override;
    bool lock(const char *remoteName, const char *comment) override;
    bool unlock(const char *remoteName) override;
    bool resolved(const char *remoteName) override;
    bool commit(const char *remoteName, const char *comment) override;
    bool merged(const char *first, const char *second) override;
    bool remove(const char *remoteName) override;
    const char *getRepository(const char *remoteName) override;
    const char *getRelativeDisplacement(const char *remoteName) override;
    bool refreshDirectoriesList(const char *directory) override;
    bool iterateRemoteDirectory(const char *directory, bool directories, unsigned *count) override;
    const char *getRemoteDirectoryEntry() override;
    bool createDirectory(const char *parent, const char *name) override;
    const char *getLastErrorCommand() override;
    const char *getLastError() override;
    void preMulti() override;
    bool postMulti() override;

    bool executeSVNCommand(const std::string &directory, const std::vector<std::string> &arguments,
                           std::vector<std::string> &output);
    bool executeSVNCommand(const std::string &directory, const std::vector<std::string> &arguments);
    bool simpleSVNCommand(const char *command, const char *path, const char *message);

    using FileStatusList = std::list<SVNFileStatus>;
    void parseInfoOutput(const std::vector<std::string> &lines, std::string &url, std::string &rootUrl) const;
    void parseStatusOutput(FileStatusList &list, const std::vector<std::string> &lines) const;

private:
    // The directory of a file below the root, and its name there.
    std::pair<std::string, std::string> getLocalDirectory(const std::string &path) const;
    // The directory's entry of the cache, null when it was never asked; its list is null when the
    // status command failed.
    std::pair<std::string, std::unique_ptr<FileStatusList>> *findDirectory(const std::string &directory);
    const SVNFileStatus *getFileStatus(const std::string &path);
    void removeFileStatus(const std::string &path);
    // The repository location: a directory relative to the root URL, or already a full URL below it
    // (the repository explorer passes back the locations it was given).
    std::string repositoryLocation(const std::string &directory) const;
    // svn reads the text after a name's last "@" as a peg revision; a trailing "@" keeps a name
    // that holds one whole.
    static std::string pegSafe(const std::string &name);

    ProviderFrame frame;
    std::string loginUser;
    std::string loginPassword;
    std::string repositoryRoot;
    std::string repositoryRootUrl;
    std::string workingCopyUrlPath;
    bool authenticationEnabled = false;
    bool showUpdates = false;
    std::list<std::pair<std::string, std::unique_ptr<FileStatusList>>> directoryCache;
    std::string preferredUserName;
};
