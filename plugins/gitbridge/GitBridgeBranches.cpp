// The Git provider's branches, its fetch, pull and push extras and the repository listing.
#include "GitBridge.h"
#include "GitQuotedPath.h"

#include <sourcecontrol/SourceCodeControlSystemProviderInterfaceHelpers.h>

#include <cstdio>
#include <cstring>

namespace {

// The branch name of a "branch" line: what follows the mark and the blank.
const char *branchName(const std::string &line)
{
    return line.size() > 2 ? line.c_str() + 2 : "";
}

// The lines of ls-tree ("mode type object", a tab, the name) as a listing reads them: a folder's
// name followed by "/", a file's name alone. A submodule is another repository's tree and is left
// out; so are git's warnings, which have no tab.
std::vector<std::string> listedNames(const std::vector<std::string> &lines)
{
    std::vector<std::string> names;
    for (const std::string &line : lines) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::string name = GitQuotedPath::unquoted(line.substr(tab + 1));
        if (line.find(" tree ") < tab)
            names.push_back(name + "/");
        else if (line.find(" blob ") < tab)
            names.push_back(name);
    }
    return names;
}

} // namespace

// Git cannot list a remote's files without fetching them: the listing shows the tree of the
// remote's newest known commit, from the last fetch.
std::string GitBridge::remoteTreeCommit()
{
    for (const char *candidate : {"refs/remotes/origin/HEAD", "@{upstream}", "HEAD"}) {
        std::vector<std::string> output;
        if (executeGITCommand(repositoryRoot, {"rev-parse", "--verify", "--quiet", std::string(candidate) + "^{commit}"},
                              output) &&
            !output.empty())
            return output.back();
    }
    frame.lastErrorCommand = "rev-parse HEAD";
    frame.lastError = "The repository has no commit to list";
    return std::string();
}

const char *GitBridge::getRelativeDisplacement(const char *path)
{
    return path;
}

bool GitBridge::refreshDirectoriesList(const char *)
{
    return true;
}

bool GitBridge::iterateRemoteDirectory(const char *directory, bool directories, unsigned *count)
{
    frame.remoteListing.clear();
    *count = 0;
    const std::string commit = remoteTreeCommit();
    std::vector<std::string> output;
    if (commit.empty() ||
        !executeGITCommand(repositoryRoot, {"ls-tree", commit + ":" + RemoteListing::folderBelow(remoteOriginUrl, directory)}, output))
        return false;
    *count = frame.remoteListing.fill(listedNames(output), directories);
    return true;
}

std::vector<std::string> GitBridge::branchLines()
{
    std::vector<std::string> output;
    if (!executeGITCommand(repositoryRoot, {"branch"}, output)) {
        frame.helpers->log(frame.lastError.c_str());
        output.clear();
    }
    return output;
}

void GitBridge::getExtras(std::list<const char *> &extras)
{
    static char fetch[1024], pull[1024], push[1024];
    std::string current;
    for (const std::string &line : branchLines())
        if (!line.empty() && line[0] == '*')
            current = branchName(line);
    std::snprintf(fetch, sizeof fetch, "Fetch '%s'", current.c_str());
    std::snprintf(pull, sizeof pull, "Pull '%s'", current.c_str());
    std::snprintf(push, sizeof push, "Push '%s'", current.c_str());
    extras.insert(extras.end(), {fetch, pull, push});
}

bool GitBridge::executeExtra(const char *name)
{
    const char *word = nullptr;
    for (auto [mark, command] : {std::pair<const char *, const char *>{"Fetch", "fetch"}, {"Pull", "pull"}, {"Push", "push"}})
        if (!word && std::strstr(name, mark))
            word = command;
    // A name of none of the three runs nothing.
    if (!word) {
        frame.lastErrorCommand = name;
        frame.lastError = std::string("Unknown command ") + name;
        return false;
    }
    std::vector<std::string> output;
    const bool succeeded = executeGITCommand(repositoryRoot, {word}, output);
    for (const std::string &line : output)
        frame.helpers->log(line.c_str());
    return succeeded;
}

const char *GitBridge::getBranches(std::list<const char *> &names)
{
    enum { SlotSize = 32, Slots = 1024, LinesRead = 32 };
    static char branches[Slots][SlotSize];
    const std::vector<std::string> lines = branchLines();
    const char *current = nullptr;
    for (size_t i = 0; i < lines.size() && i < LinesRead; ++i) {
        std::snprintf(branches[i], SlotSize, "%s", branchName(lines[i]));
        if (!lines[i].empty() && lines[i][0] == '*')
            current = branches[i];
        else
            names.push_back(branches[i]);
    }
    return current;
}

bool GitBridge::createBranch(const char *name)
{
    return branchNameAccepted(name) && executeGITCommand(repositoryRoot, {"branch", "-c", "master", name});
}

bool GitBridge::deleteBranch(const char *name)
{
    return branchNameAccepted(name) && executeGITCommand(repositoryRoot, {"branch", "-d", name});
}

// The "--" after the name keeps it a branch: a file of that name is never checked out over the
// user's changes.
bool GitBridge::switchToBranch(const char *name)
{
    return branchNameAccepted(name) && executeGITCommand(repositoryRoot, {"checkout", name, "--"});
}

// Git refuses a branch name that begins with "-"; here it never reaches git, where it would be
// read as an option.
bool GitBridge::branchNameAccepted(const char *name)
{
    if (name[0] != '-')
        return true;
    frame.lastErrorCommand = std::string("branch ") + name;
    frame.lastError = std::string("'") + name + "' is not a valid branch name";
    return false;
}
