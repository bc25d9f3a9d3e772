/*
 * Holds the state that the provider's calls share: the command frame with its batch and error
 * texts, the root and the status cache. init, setOption and probeRepository come before the calls
 * on files, which either stand alone or are grouped between preMulti and postMulti. Files are
 * named by their path from the root, which remoteFileName derives from a local path.
 */
#pragma once
// The Mercurial provider: the IDE's source-control requests as hg command lines run in the
// repository's root, with a cache of every file's state from hg's full status listing.
#include "HGFileStatus.h"

#include <ProviderFrame.h>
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
    // Opens a batch: file operations up to postMulti are only recorded and then run there
    // together.
    void preMulti() override;
    bool postMulti() override;

    bool executeHGCommand(const std::string &directory, const std::vector<std::string> &arguments,
                          std::vector<std::string> &output);
    bool executeHGCommand(const std::string &directory, const std::vector<std::string> &arguments);
    bool simpleHGCommand(const char *command, const std::vector<std::string> &arguments, const char *path,
                         const char *message, ProviderBatch::Scope scope = ProviderBatch::NamedFiles);
    // Adds or replaces entries without clearing the cache, so refresh can load a full listing and
    // saved a single file.
    void parseStatusOutput(const std::vector<std::string> &lines);
    // Forgets the file's cached state.
    void kill(const std::string &path);

private:
    ProviderFrame frame;
    // Passed with -u by commit; when empty, hg takes the user from its own configuration.
    std::string loginUser;
    std::string loginPassword;
    // Set by a successful probeRepository; the working directory of the commands that follow it.
    std::string repositoryRoot;
    // Offered to the host by getCredentials together with the address; commits use loginUser
    // instead.
    std::string preferredUserName;
    std::string preferredUserEmail;
    // Keyed by the path from the root as hg prints it; status reports a path without an entry as
    // Not Controlled.
    std::map<std::string, std::unique_ptr<HGFileStatus>> statusCache;
};
