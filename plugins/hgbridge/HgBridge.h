#pragma once
// The Mercurial provider: the IDE's source-control requests as hg command lines run in the
// repository's root, with a cache of every file's state from hg's full status listing.
#include "HGFileStatus.h"

#include <ProviderBatch.h>
#include <ProviderCommandRunner.h>
#include <RemoteListing.h>
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class HgBridge final : public SourceCodeControlSystemProviderInterface
{
public:
    HgBridge();
    ~HgBridge() override;

    void init(SourceCodeControlSystemProviderInterfaceHelpers *helpers) override;
    bool probeRepository(const char *directory) override;
    bool setOption(const char *key, const char *value) override;
    bool getCredentials(SourceControlCredentials *credentials) override;
    bool login(SourceControlCredentials *credentials) override;
    bool logout() override;
    bool locksSupported() override { return false; }
    bool refresh() override;
    const char *remoteFileName(const char *localPath) override;
    bool status(const char *path, SourceControlFileStatus *status) override;
    bool addFile(const char *path) override;
    bool saved(const char *path) override;
    bool update(const char *path) override;
    bool getTo(const char *path, const char *revision, const char *destination) override;
    bool revert(const char *path) override;
    bool lock(const char *, const char *) override { return false; }
    bool unlock(const char *) override { return false; }
    bool resolved(const char *) override { return false; }
    bool commit(const char *path, const char *comment) override;
    bool merged(const char *, const char *) override { return false; }
    bool remove(const char *path) override;
    // The host asks for the repository root (the repository explorer) with null.
    const char *getRepository(const char *path) override { return path ? path : repositoryRoot.c_str(); }
    const char *getRelativeDisplacement(const char *path) override { return path; }
    bool refreshDirectoriesList(const char *) override { return true; }
    bool iterateRemoteDirectory(const char *directory, bool directories, unsigned *count) override;
    const char *getRemoteDirectoryEntry() override { return remoteListing.next(); }
    bool createDirectory(const char *, const char *) override { return false; }
    const char *getLastErrorCommand() override { return lastErrorCommand.c_str(); }
    const char *getLastError() override { return lastError.c_str(); }
    void preMulti() override;
    bool postMulti() override;

    bool executeHGCommand(const std::string &directory, const std::vector<std::string> &arguments,
                          std::vector<std::string> &output);
    bool executeHGCommand(const std::string &directory, const std::vector<std::string> &arguments);
    bool simpleHGCommand(const char *command, const std::vector<std::string> &arguments, const char *path,
                         const char *message, ProviderBatch::Scope scope = ProviderBatch::NamedFiles);
    void parseStatusOutput(const std::vector<std::string> &lines);
    // Forgets the file's cached state.
    void kill(const std::string &path);

private:
    std::string loginUser;
    std::string loginPassword;
    std::string repositoryRoot;
    SourceCodeControlSystemProviderInterfaceHelpers *helpers = nullptr;
    std::string executable;
    std::string lastErrorCommand;
    std::string lastError;
    std::string preferredUserName;
    std::string preferredUserEmail;
    ProviderBatch batch;
    RemoteListing remoteListing;
    std::map<std::string, std::unique_ptr<HGFileStatus>> statusCache;
    ProviderCommandRunner runner;
};
