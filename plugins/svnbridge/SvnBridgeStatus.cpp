// The Subversion provider's view of the working copy: its top directory and repository location,
// and the per-directory status cache.
#include "SvnBridge.h"

#include <cctype>

namespace {

// Finds the top of the working copy and answers status requests from a cache with one list per
// directory. probeRepository sets repositoryRoot, on which getLocalDirectory builds the directory
// that serves as cache key. The first request for a directory runs svn status there, and
// parseStatusOutput turns its lines into entries. saved re-reads a single file of a cached
// directory; removeFileStatus and refresh drop lists, so the next request asks svn again.
int itemFlags(char item)
{
    using Flag = SourceControlStatusFlag;
    switch (item) {
    case ' ': return Flag::StatusControlled;
    case '!':
    case '?':
    case 'M': return Flag::StatusControlled | Flag::StatusModified;
    case 'A': return Flag::StatusControlled | Flag::StatusAdded;
    case 'C': return Flag::StatusControlled | Flag::StatusModified | Flag::StatusConflict;
    case 'D': return Flag::StatusControlled | Flag::StatusRemoved;
    // Marks a line that is no file entry, such as the "Status against revision:" line that -u
    // adds; parseStatusOutput skips it.
    default: return -1;
    }
}

bool beginsWith(const std::string &text, const char *prefix)
{
    // A text shorter than the prefix simply compares unequal, so empty lines need no check of
    // their own.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The text after the label and the blank svn prints after it; empty for a line that ends sooner.
std::string labelValue(const std::string &line, size_t labelLength)
{
    return line.size() > labelLength + 1 ? line.substr(labelLength + 1) : std::string();
}

void skipSpace(const std::string &line, size_t &at)
{
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
        ++at;
}

// The field at the position, up to the next white space; false past 31 characters.
bool readField(const std::string &line, size_t &at, std::string &field)
{
    const size_t start = at;
    while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])))
        ++at;
    field = line.substr(start, at - start);
    skipSpace(line, at);
    return field.size() <= 31;
}

} // namespace

void SvnBridge::parseInfoOutput(const std::vector<std::string> &lines, std::string &url, std::string &rootUrl) const
{
    for (const std::string &line : lines) {
        // The test is on the start of the line, so svn's "Relative URL:" line is not taken for the
        // URL. The numbers 4 and 16 are the lengths of the two labels.
        if (beginsWith(line, "URL:"))
            url = labelValue(line, 4);
        else if (beginsWith(line, "Repository Root:"))
            rootUrl = labelValue(line, 16);
    }
}

bool SvnBridge::probeRepository(const char *start)
{
    std::vector<std::string> output;
    if (!executeSVNCommand(start, {"info", "--non-interactive"}, output))
        return false;
    std::string directory = start, url, rootUrl;
    repositoryRoot = directory;
    parseInfoOutput(output, url, rootUrl);
    repositoryRootUrl = rootUrl;
    if (repositoryRootUrl.empty())
        return false;
    // Climbs while the parent belongs to the same repository. From "/w/wc/sub", "/w/wc" reports
    // the same root and becomes repositoryRoot; "/w" is no working copy, svn info fails there and
    // the walk ends. url climbs along, so that it always describes repositoryRoot.
    for (;;) {
        const size_t slash = directory.rfind('/');
        // A relative name whose walk runs out of "/" has no parent left to ask about.
        if (slash == std::string::npos)
            return false;
        if (slash == 0)
            break;
        const std::string parent = directory.substr(0, slash);
        std::string parentUrl, parentRoot;
        if (!executeSVNCommand(parent, {"info", "--non-interactive", "--", pegSafe(parent)}, output))
            break;
        parseInfoOutput(output, parentUrl, parentRoot);
        if (parentRoot != repositoryRootUrl)
            break;
        repositoryRoot = parent;
        url = parentUrl;
        directory = parent;
    }
    if (url.compare(0, repositoryRootUrl.size(), repositoryRootUrl) != 0)
        return false;
    workingCopyUrlPath = url.substr(repositoryRootUrl.size());
    return true;
}

void SvnBridge::parseStatusOutput(FileStatusList &list, const std::vector<std::string> &lines) const
{
    for (const std::string &line : lines) {
        // The fixed columns up to index 8 are read below and the fields start at 9, so a shorter
        // line cannot be an entry.
        if (line.size() < 10)
            continue;
        int flags = itemFlags(line[0]);
        if (flags < 0)
            continue;
        if (line[5] == 'K')
            flags |= SourceControlStatusFlag::StatusLocked;
        if (line[8] == '*')
            flags |= SourceControlStatusFlag::StatusUpdateAvailable;
        size_t at = 9;
        skipSpace(line, at);
        std::string working, changed, author;
        // The path is whatever follows the third field, so blanks in a name survive: after "12 10
        // ann a b.c" has given up three fields, "a b.c" remains. A line that ends before a path is
        // skipped.
        if (!readField(line, at, working) || !readField(line, at, changed) || !readField(line, at, author) ||
            at >= line.size())
            continue;
        const std::string path = line.substr(at);
        // Replaces an older entry of the same name, which lets saved merge a single line into a
        // filled list.
        list.remove_if([&](const SVNFileStatus &entry) { return entry.path == path; });
        list.emplace_back(path, line, working, changed, author, flags);
    }
}

std::pair<std::string, std::string> SvnBridge::getLocalDirectory(const std::string &path) const
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {repositoryRoot, path};
    // "sub/s.c" gives the directory repositoryRoot + "/sub" and the name "s.c". svn runs in that
    // directory, so the names it prints match the second part.
    return {repositoryRoot + "/" + path.substr(0, slash), path.substr(slash + 1)};
}

std::pair<std::string, std::unique_ptr<SvnBridge::FileStatusList>> *SvnBridge::findDirectory(const std::string &directory)
{
    for (auto &entry : directoryCache)
        if (entry.first == directory)
            return &entry;
    return nullptr;
}

const SVNFileStatus *SvnBridge::getFileStatus(const std::string &path)
{
    const auto [directory, name] = getLocalDirectory(path);
    auto *cached = findDirectory(directory);
    if (!cached) {
        // -v lists unchanged files as well, -N stays out of subdirectories, which have lists of
        // their own, and -q leaves out unversioned files, which status then reports as "Missing".
        std::vector<std::string> arguments{"status", "--non-interactive", "-N"};
        if (showUpdates)
            arguments.push_back("-u");
        arguments.insert(arguments.end(), {"-q", "-v"});
        std::vector<std::string> output;
        std::unique_ptr<FileStatusList> list;
        if (executeSVNCommand(directory, arguments, output)) {
            list = std::make_unique<FileStatusList>();
            parseStatusOutput(*list, output);
        }
        // Stored even when svn failed: the null list keeps each further file of this directory
        // from starting svn again.
        directoryCache.emplace_back(directory, std::move(list));
        cached = &directoryCache.back();
    }
    if (!cached->second)
        return nullptr;
    for (const SVNFileStatus &entry : *cached->second)
        if (entry.path == name)
            return &entry;
    return nullptr;
}

void SvnBridge::removeFileStatus(const std::string &path)
{
    const std::string directory = getLocalDirectory(path).first;
    // Drops the directory's whole list, not just this file's entry.
    directoryCache.remove_if([&](const auto &entry) { return entry.first == directory; });
}

bool SvnBridge::status(const char *path, SourceControlFileStatus *record)
{
    frame.lastError.clear();
    *record = SourceControlFileStatus();
    if (const SVNFileStatus *entry = getFileStatus(path)) {
        record->flags = entry->flags;
        // These pointers lead into the cache entry, so the record is good only until that entry is
        // replaced or its list dropped.
        record->statusText = entry->description.c_str();
        record->localRevision = entry->workingRevision.c_str();
        record->remoteRevision = entry->lastChangedRevision.c_str();
        record->lastAuthor = entry->lastAuthor.c_str();
    } else {
        record->flags = 0;
        record->statusText = "Missing";
        record->localRevision = record->remoteRevision = record->lastAuthor = "";
    }
    return true;
}

bool SvnBridge::saved(const char *path)
{
    frame.lastError.clear();
    const auto [directory, name] = getLocalDirectory(path);
    auto *cached = findDirectory(directory);
    // A directory that was never listed needs no update, since its first status request reads it
    // fresh.
    if (!cached)
        return true;
    std::vector<std::string> arguments{"status", "--non-interactive"};
    if (showUpdates)
        arguments.push_back("-u");
    arguments.insert(arguments.end(), {"-v", "--", pegSafe(name)});
    std::vector<std::string> output;
    if (executeSVNCommand(directory, arguments, output)) {
        if (!cached->second)
            cached->second = std::make_unique<FileStatusList>();
        parseStatusOutput(*cached->second, output);
    }
    return true;
}

bool SvnBridge::refresh()
{
    frame.lastError.clear();
    directoryCache.clear();
    return true;
}
