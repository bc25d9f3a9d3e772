#pragma once
// The Git provider: the IDE's source-control requests as git command lines run in the working tree,
// with a cache of the files git reports as changed (the top repository and its changed submodules).
#include "GITFileStatus.h"

#include <ProviderFrame.h>
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class GitBridge final : public SourceCodeControlSystemProviderInterface
{
public:
    GitBridge();
    ~GitBridge() override;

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
    void getExtras(std::list<const char *> &extras) override;
    bool executeExtra(const char *name) override;
    const char *getBranches(std::list<const char *> &branches) override;
    bool createBranch(const char *name) override;
    bool deleteBranch(const char *name) override;
    bool switchToBranch(const char *name) override;

    // The command runner: git with the arguments in the directory. On success the output holds
    // git's warnings ahead of its output.
    bool executeGITCommand(const std::string &directory, const std::vector<std::string> &arguments,
                           std::vector<std::string> &output);
    bool executeGITCommand(const std::string &directory, const std::vector<std::string> &arguments);
    // Records one file operation, or runs it at once outside a batch.
    bool simpleGITCommand(const char *command, const std::vector<std::string> &arguments, const char *path,
                          const char *message, ProviderBatch::Scope scope = ProviderBatch::NamedFiles);
    void parseStatusOutput(const std::vector<std::string> &lines, const std::string &prefix, const std::string &url);

private:
    GITFileStatus *getFileStatus(const std::string &path);
    void removeFileStatus(const std::string &path);
    void clear();
    bool getRemoteOriginURL(const std::string &directory, std::string &url);
    bool getStatus(const std::string &directory, const std::string &prefix, const std::string &url);
    // The output lines of "branch", or none after logging its failure.
    std::vector<std::string> branchLines();
    std::string submoduleDirectory(const std::string &submodulePath) const;
    bool branchNameAccepted(const char *name);
    // The commit whose tree the repository explorer shows, or empty when there is none.
    std::string remoteTreeCommit();

    ProviderFrame frame;
    std::string loginUser;
    std::string loginPassword;
    std::string repositoryRoot;
    std::string remoteOriginUrl;
    std::string preferredUserName;
    std::string preferredUserEmail;
    std::map<std::string, std::unique_ptr<GITFileStatus>> statusCache;
    bool statusStale = false;
    std::map<std::string, std::string> submodules;
};
