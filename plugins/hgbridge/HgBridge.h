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

    SOURCE_CONTROL_PROVIDER_OPERATIONS_OVERRIDES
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
    ProviderFrame frame;
    std::string loginUser;
    std::string loginPassword;
    std::string repositoryRoot;
    std::string preferredUserName;
    std::string preferredUserEmail;
    std::map<std::string, std::unique_ptr<HGFileStatus>> statusCache;
};
