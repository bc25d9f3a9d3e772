// The Git provider's view of the working tree: finding it, the status cache of the top repository
// and its changed submodules, and the files' states, repositories and committed copies.
#include "GitBridge.h"

#include "GitIndexFile.h"
#include "GitQuotedPath.h"

#include <CommittedCopy.h>
#include <RepositoryPath.h>

#include <cctype>

namespace {

// One row of the table: up to three two-letter codes that share a description. The places a row
// leaves out are null, as the last two of {"DD"}, and describe skips them.
struct StatusCode
{
    const char *codes[3];
    const char *description;
};

// The first letter is the index's state and the second the working tree's, so " M" is a change not
// yet staged and "M " a staged one. No code stands in two rows, so the order of the rows does not
// matter.
const StatusCode statusCodes[] = {
    {{" M", " D"}, "Not Updated"},
    {{"M ", "MM", "MD"}, "Updated in Index"},
    {{"A ", "AM", "AD"}, "Added to Index"},
    {{"D ", "DM"}, "Deleted from Index"},
    {{"R ", "RM", "RD"}, "Renamed in Index"},
    {{"DD"}, "Unmerged, Both Deleted"},
    {{"AU"}, "Unmerged, Added by Us"},
    {{"UD"}, "Unmerged, Deleted by Them"},
    {{"UA"}, "Unmerged, Added by Them"},
    {{"DU"}, "Unmerged, Deleted by Us"},
    {{"AA"}, "Unmerged, Both Added"},
    {{"UU"}, "Unmerged, Both Modified"},
    {{"??"}, "Untracked"},
    {{"!!"}, "Ignored"},
};

// The description of the code, or null for a code outside the table.
const char *describe(char x, char y)
{
    for (const StatusCode &each : statusCodes)
        for (const char *code : each.codes)
            if (code && code[0] == x && code[1] == y)
                return each.description;
    return nullptr;
}

int statusFlags(char x, char y)
{
    using Flag = SourceControlStatusFlag;
    int flags = 0;
    if (x == ' ' || x == '!' || x == 'M')
        flags = Flag::StatusControlled;
    else if (x == 'A' || x == 'C')
        flags = Flag::StatusControlled | Flag::StatusAdded;
    else if (x == 'D')
        flags = Flag::StatusControlled | Flag::StatusRemoved;
    return y == 'M' ? flags | Flag::StatusModified : flags;
}

bool beginsWith(const std::string &text, const std::string &prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// Git finds the root from a folder below it too, and only a single line of output counts as an
// answer. The URL belonged to the earlier root, so it is emptied here and read again by refresh.
// On failure the earlier root and URL both stay.
bool GitBridge::probeRepository(const char *directory)
{
    std::vector<std::string> output;
    if (!executeGITCommand(directory, {"rev-parse", "--show-toplevel"}, output) || output.size() != 1)
        return false;
    repositoryRoot = RepositoryPath::spelledRoot(directory, output.front());
    remoteOriginUrl.clear();
    return true;
}

// On failure url keeps the value it came with. Trailing slashes are dropped, "host/repo//"
// becoming "host/repo", so that a folder can be joined to it with a single one.
bool GitBridge::getRemoteOriginURL(const std::string &directory, std::string &url)
{
    std::vector<std::string> output;
    if (!executeGITCommand(directory, {"config", "--get", "remote.origin.url"}, output) || output.size() != 1)
        return false;
    url = output.front();
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return true;
}

// Git prints names relative to the top of the repository it runs in, so a submodule's lines lack
// the submodule's own path. The prefix supplies it, and is empty for the top repository.
bool GitBridge::getStatus(const std::string &directory, const std::string &prefix, const std::string &url)
{
    std::vector<std::string> output;
    if (!executeGITCommand(directory, {"status", "--porcelain", "."}, output))
        return false;
    parseStatusOutput(output, prefix, url);
    return true;
}

// Stores an entry for each line that has a name, replacing one of the same key. The line ` M "a
// b.c"` with the prefix lib goes under "lib/a b.c", while the entry keeps lib and "a b.c" apart,
// as getTo needs them.
void GitBridge::parseStatusOutput(const std::vector<std::string> &lines, const std::string &prefix,
                                  const std::string &url)
{
    // A first line of a code outside the table is described by nothing.
    std::string description;
    for (const std::string &line : lines) {
        if (line.size() <= 2)
            continue;
        if (const char *known = describe(line[0], line[1]))
            description = known;
        const int flags = statusFlags(line[0], line[1]);
        size_t start = 2;
        while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start])))
            ++start;
        if (start == line.size())
            continue;
        const std::string path = GitQuotedPath::unquoted(line.substr(start));
        const std::string key = prefix.empty() ? path : prefix + "/" + path;
        statusCache[key] = std::make_unique<GITFileStatus>(prefix, path, description, flags, url);
    }
}

// The order matters: the origin URL comes first because the top repository's entries copy it, then
// the status, then the submodules, which are looked up in that status. The result is that of the
// submodule listing; a failed status alone does not make it false.
bool GitBridge::refresh()
{
    frame.lastError.clear();
    clear();
    statusStale = false;
    getRemoteOriginURL(repositoryRoot, remoteOriginUrl);
    const bool read = getStatus(repositoryRoot, std::string(), remoteOriginUrl);
    // Git lists the submodules its index holds, with or without a .gitmodules file in the tree. Where
    // git ran and the index holds none, the listing is known: no lines, and success.
    if (read && !GitIndexFile::mayHoldSubmodules(repositoryRoot))
        return true;
    std::vector<std::string> output;
    const bool listed = executeGITCommand(repositoryRoot, {"submodule", "status"}, output);
    for (const std::string &line : output) {
        // Column 0 is a state mark that may itself be a blank, so the search starts at 1. In "
        // 1a2b lib (v1)" blank stops at 5 and end at 9, which leaves "lib".
        size_t blank = 1;
        while (blank < line.size() && !std::isspace(static_cast<unsigned char>(line[blank])))
            ++blank;
        if (blank >= line.size())
            continue;
        size_t end = blank + 1;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
            ++end;
        submodules.emplace(line.substr(blank + 1, end - blank - 1), std::string());
    }
    // Only a submodule that the top status lists is asked for its own status, which spares two git
    // runs for each of the others. Their URLs stay empty until saved or getRepository needs them.
    for (auto &[path, url] : submodules) {
        if (!getFileStatus(path))
            continue;
        const std::string directory = submoduleDirectory(path);
        getRemoteOriginURL(directory, url);
        getStatus(directory, path, url);
    }
    return listed;
}

// Answers from the cache and reads the tree again only when the cache is stale. Git lists just the
// files it has something to say about, so a file without an entry is taken as controlled and
// clean; an ignored file reads the same way.
bool GitBridge::status(const char *path, SourceControlFileStatus *record)
{
    frame.lastError.clear();
    if (statusStale)
        refresh();
    *record = SourceControlFileStatus();
    if (const GITFileStatus *entry = getFileStatus(path)) {
        record->flags = entry->flags;
        // The text belongs to the cache entry and lasts only as long as that entry: a later
        // refresh or saved can end it.
        record->statusText = entry->description.c_str();
        record->localRevision = "<unknown>";
        record->remoteRevision = "HEAD";
        record->lastAuthor = "<unknown>";
    } else {
        record->flags = SourceControlStatusFlag::StatusControlled;
        record->statusText = "Clean";
        record->localRevision = record->remoteRevision = record->lastAuthor = "";
    }
    return true;
}

// A stale cache is left alone, since the next status reads everything anyway. Otherwise the file's
// entry must go first: when the save made the file equal to the committed one, git no longer lists
// it and nothing would replace the old entry.
bool GitBridge::saved(const char *path)
{
    if (statusStale)
        return true;
    frame.lastError.clear();
    removeFileStatus(path);
    const std::string file = path;
    for (const auto &[submodule, knownUrl] : submodules) {
        if (!beginsWith(file, submodule))
            continue;
        std::string url = knownUrl;
        if (url.empty())
            getRemoteOriginURL(submoduleDirectory(submodule), url);
        getStatus(submoduleDirectory(submodule), submodule, url);
        return true;
    }
    getStatus(repositoryRoot, std::string(), remoteOriginUrl);
    return true;
}

const char *GitBridge::getRepository(const char *path)
{
    // The host asks for the repository root (the repository explorer) with null.
    if (!path)
        return remoteOriginUrl.c_str();
    if (const GITFileStatus *entry = getFileStatus(path))
        return entry->remoteUrl.c_str();
    for (auto &[submodule, url] : submodules) {
        std::string base = submodule, file = path, below;
        if (!frame.helpers->relativePath(base, file, below))
            continue;
        // This url is a reference into submodules, so an address read here is kept for the next
        // file of the same submodule.
        if (url.empty())
            getRemoteOriginURL(submoduleDirectory(submodule), url);
        auto entry = std::make_unique<GITFileStatus>(
            submodule, below, "Not Updated",
            SourceControlStatusFlag::StatusControlled | SourceControlStatusFlag::StatusModified, url);
        // Taken before the move, which leaves entry null. The cache owns the object from then on,
        // and the returned text lives as long as it.
        GITFileStatus *stored = entry.get();
        statusCache[path] = std::move(entry);
        return stored->remoteUrl.c_str();
    }
    return remoteOriginUrl.c_str();
}

// The entry tells where to run git and under which name: "lib/x.c" is asked for in the folder of
// lib as "HEAD:x.c". A file without an entry fails before any git run.
bool GitBridge::getTo(const char *path, const char *revision, const char *destination)
{
    const GITFileStatus *entry = getFileStatus(path);
    if (!entry)
        return false;
    frame.lastError.clear();
    const std::string directory = entry->submodulePath.empty() ? repositoryRoot : submoduleDirectory(entry->submodulePath);
    std::vector<std::string> output;
    // A revision that begins with "-" names a revision, never an option of show.
    if (!executeGITCommand(directory, {"show", "--end-of-options", std::string(revision) + ":" + entry->path}, output))
        return false;
    return CommittedCopy::write(destination, output);
}

// The cache keeps ownership; the pointer ends with the entry, and is null for a path git did not
// list.
GITFileStatus *GitBridge::getFileStatus(const std::string &path)
{
    const auto found = statusCache.find(path);
    return found == statusCache.end() ? nullptr : found->second.get();
}

void GitBridge::removeFileStatus(const std::string &path)
{
    statusCache.erase(path);
}

void GitBridge::clear()
{
    statusCache.clear();
    submodules.clear();
}

std::string GitBridge::submoduleDirectory(const std::string &submodulePath) const
{
    return repositoryRoot + "/" + submodulePath;
}
