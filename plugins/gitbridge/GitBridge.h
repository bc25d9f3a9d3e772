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

    SOURCE_CONTROL_PROVIDER_OPERATIONS_OVERRIDES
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
