/*
 * Turns the host's source-control calls into hg command lines and keeps what hg answers about
 * files in a cache. init, setOption and probeRepository come first: they supply the helpers, the
 * executable and the root in which later commands run. Add, update, revert, remove and commit go
 * through simpleHGCommand into a batch, which postMulti runs before it re-reads each file with
 * saved. refresh and saved fill the cache through parseStatusOutput, and status only looks in it.
 * A failed command answers false, and its text waits in frame until a later call clears or
 * replaces it.
 */
#include "HgBridge.h"

#include <ProviderExports.h>
#include <ProviderSettings.h>
#include <RepositoryPath.h>

#include <cctype>
#include <set>

extern "C" __attribute__((visibility("default"))) SourceCodeControlSystemProviderInterface *
AllocateSourceCodeControlSystemInterface()
{
    return allocateProvider<HgBridge>();
}

extern "C" __attribute__((visibility("default"))) void
ReleaseSourceCodeControlSystemInterface(SourceCodeControlSystemProviderInterface *object)
{
    delete object;
}

void HgBridge::init(SourceCodeControlSystemProviderInterfaceHelpers *callbacks)
{
    frame.helpers = callbacks;
}

const char *HgBridge::getRemoteDirectoryEntry()
{
    return frame.remoteListing.next();
}

const char *HgBridge::getLastErrorCommand()
{
    return frame.lastErrorCommand.c_str();
}

const char *HgBridge::getLastError()
{
    // The pointer refers to the stored string itself, and many calls, status among them, clear
    // that string first; copy the text before calling on.
    return frame.lastError.c_str();
}

// Mercurial has no locks, conflict marks, merge records or remote directories of its own: each of
// these answers false and sets no error text.
bool HgBridge::locksSupported()
{
    return false;
}

bool HgBridge::lock(const char *, const char *)
{
    return false;
}

bool HgBridge::unlock(const char *)
{
    return false;
}

bool HgBridge::resolved(const char *)
{
    return false;
}

bool HgBridge::merged(const char *, const char *)
{
    return false;
}

bool HgBridge::createDirectory(const char *, const char *)
{
    return false;
}

namespace {

struct StatusCode
{
    char code;
    const char *description;
    int flags;
};

const StatusCode statusCodes[] = {
    {'M', "Modified", SourceControlStatusFlag::StatusControlled | SourceControlStatusFlag::StatusModified},
    {'A', "Added", SourceControlStatusFlag::StatusControlled | SourceControlStatusFlag::StatusAdded},
    {'R', "Removed", SourceControlStatusFlag::StatusControlled | SourceControlStatusFlag::StatusRemoved},
    {'C', "Clean", SourceControlStatusFlag::StatusControlled},
    {'!', "Missing", SourceControlStatusFlag::StatusControlled},
};

// hg's output without the user's aliases, defaults and translations, which would change what the
// parsers read.
const std::vector<std::string> plainOutput{"HGPLAIN=1"};

// hg lists every file below a folder, with its path from the top: the folder's own entries as a
// listing reads them, each subfolder once with a "/" after it, then its files.
std::vector<std::string> folderEntries(const std::vector<std::string> &paths, const std::string &folder)
{
    // The slash keeps the match to whole names: folder "docs" gives "docs/", which "docs/r.txt"
    // starts with and "docs2/r.txt" does not. For the root the prefix is empty and matches every
    // path.
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    std::vector<std::string> entries;
    std::set<std::string> folders;
    for (const std::string &path : paths) {
        if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size())
            continue;
        const std::string below = path.substr(prefix.size());
        const size_t slash = below.find('/');
        // With folder "docs", "docs/sub/z.c" leaves "sub/z.c" and becomes the entry "sub/"; insert
        // reports true only for the first file of a subfolder, so later ones add nothing.
        if (slash == std::string::npos)
            entries.push_back(below);
        else if (folders.insert(below.substr(0, slash)).second)
            entries.push_back(below.substr(0, slash + 1));
    }
    return entries;
}

} // namespace

// The text is what getLastError gives when a command is asked for without an executable.
// ErrorOutputFails makes a command that exits with 0 but writes an error line count as failed.
HgBridge::HgBridge()
    : frame("You haven't set the Mercurial executable path in Tools > Options > Source Control",
            ProviderCommandRunner::ErrorOutputFails)
{
}

HgBridge::~HgBridge() = default;

bool HgBridge::setOption(const char *key, const char *value)
{
    frame.lastError.clear();
    return ProviderSettings::assign(key, value,
                                    {{"Environment/Source Code Control/HGExecutable", &frame.executable},
                                     {"Environment/Source Code Control/HGPreferredUserName", &preferredUserName},
                                     {"Environment/Source Code Control/HGPreferredUserEmail", &preferredUserEmail}});
}

bool HgBridge::getCredentials(SourceControlCredentials *credentials)
{
    credentials->user = preferredUserName + " <" + preferredUserEmail + ">";
    credentials->password.clear();
    return true;
}

bool HgBridge::login(SourceControlCredentials *credentials)
{
    frame.lastErrorCommand = "Mercurial login";
    frame.lastError.clear();
    frame.batch.discard();
    loginUser = credentials->user;
    loginPassword = credentials->password;
    return true;
}

bool HgBridge::logout()
{
    frame.lastError.clear();
    // The result is ignored: logout answers true even when hg fails, while refresh's error text
    // stays readable.
    refresh();
    return true;
}

const char *HgBridge::remoteFileName(const char *localPath)
{
    // Static, so a result that points into it stays readable after the return, until a later call
    // reuses it.
    static std::string trailing;
    return RepositoryPath::remoteFileName(frame.helpers, repositoryRoot, localPath, trailing);
}

bool HgBridge::executeHGCommand(const std::string &directory, const std::vector<std::string> &arguments,
                                std::vector<std::string> &output)
{
    ProviderCommand command;
    command.arguments = arguments;
    command.environment = plainOutput;
    return frame.runner.run(frame.helpers, frame.executable, command, directory, &output);
}

bool HgBridge::executeHGCommand(const std::string &directory, const std::vector<std::string> &arguments)
{
    std::vector<std::string> discarded;
    return executeHGCommand(directory, arguments, discarded);
}

bool HgBridge::probeRepository(const char *directory)
{
    std::vector<std::string> output;
    // hg root prints one line; any other answer fails and leaves the previous root in place.
    if (!executeHGCommand(directory, {"root"}, output) || output.size() != 1)
        return false;
    // hg prints the resolved path, while the host may have opened the folder through a link: the
    // root keeps the host's spelling so that remoteFileName can match its file names.
    repositoryRoot = RepositoryPath::spelledRoot(directory, output.front());
    return true;
}

void HgBridge::parseStatusOutput(const std::vector<std::string> &lines)
{
    for (const std::string &line : lines) {
        if (line.size() < 3)
            continue;
        const StatusCode *code = nullptr;
        for (const StatusCode &each : statusCodes)
            if (each.code == line[0])
                code = &each;
        if (!code)
            continue;
        // The name starts after the letter and the space; a line such as "M  " has only spaces
        // there and is skipped. Spaces inside a name stay: "A added file.c" gives "added file.c".
        size_t start = 2;
        while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start])))
            ++start;
        if (start == line.size())
            continue;
        const std::string path = line.substr(start);
        statusCache[path] = std::make_unique<HGFileStatus>(path, code->description, code->flags);
    }
}

bool HgBridge::refresh()
{
    frame.lastError.clear();
    std::vector<std::string> output;
    // -A lists clean files too, without which an unchanged file would look uncontrolled. Running
    // in the root makes the names relative to it, the form that status looks up.
    if (!executeHGCommand(repositoryRoot, {"status", "-A", "."}, output))
        return false;
    // Cleared only after hg succeeded, so a failed refresh leaves the earlier states in place.
    statusCache.clear();
    parseStatusOutput(output);
    return true;
}

bool HgBridge::saved(const char *path)
{
    frame.lastError.clear();
    // Forgotten before hg is asked: a file that hg no longer lists as controlled, or a query that
    // fails, then shows as Not Controlled instead of keeping an outdated state.
    kill(path);
    std::vector<std::string> output;
    if (!executeHGCommand(repositoryRoot, {"status", "-A", "--", path}, output))
        return false;
    parseStatusOutput(output);
    return true;
}

void HgBridge::kill(const std::string &path)
{
    statusCache.erase(path);
}

bool HgBridge::status(const char *path, SourceControlFileStatus *record)
{
    frame.lastError.clear();
    if (!record)
        return false;
    *record = SourceControlFileStatus();
    const auto found = statusCache.find(path);
    if (found != statusCache.end()) {
        record->flags = found->second->flags;
        // Points into the cache entry, so the text holds only until refresh, saved or kill drops
        // that entry.
        record->statusText = found->second->description.c_str();
        record->localRevision = "<unknown>";
        record->remoteRevision = "HEAD";
        record->lastAuthor = "<unknown>";
    } else {
        record->flags = 0;
        record->statusText = "Not Controlled";
        record->localRevision = record->remoteRevision = record->lastAuthor = "";
    }
    return true;
}

bool HgBridge::simpleHGCommand(const char *command, const std::vector<std::string> &arguments, const char *path,
                               const char *message, ProviderBatch::Scope scope)
{
    frame.lastError.clear();
    // record answers true when no batch is open, and the command then runs at once as a batch of
    // one file. Between preMulti and postMulti it is only recorded, so true says nothing yet about
    // hg.
    return frame.batch.record(command, arguments, path, message, scope) ? postMulti() : true;
}

bool HgBridge::addFile(const char *path)
{
    return simpleHGCommand("add", {}, path, nullptr);
}

// hg updates the whole working copy, never single files: the batch pulls from the default remote
// and then moves to the newest revision of the branch. An update that would have to merge a
// local change is refused, so no merge tool starts and no work is lost.
bool HgBridge::update(const char *path)
{
    return simpleHGCommand("update", {"--config", "commands.update.check=noconflict"}, path, nullptr,
                           ProviderBatch::WholeWorkingCopy);
}

bool HgBridge::revert(const char *path)
{
    return simpleHGCommand("revert", {}, path, nullptr);
}

bool HgBridge::remove(const char *path)
{
    return simpleHGCommand("rm", {}, path, nullptr);
}

bool HgBridge::commit(const char *path, const char *comment)
{
    std::vector<std::string> user;
    if (!loginUser.empty())
        user = {"-u", loginUser};
    // A null message would leave out -m, and hg would open an editor; the placeholder text
    // prevents that.
    return simpleHGCommand("commit", user, path, comment ? comment : "<no comment>");
}

void HgBridge::preMulti()
{
    frame.batch.open();
    frame.lastError.clear();
}

bool HgBridge::postMulti()
{
    // Without an open batch the files of the last one stay recorded: they must not run twice.
    if (frame.batch.nothingToRun())
        return true;
    std::vector<std::string> arguments = frame.batch.takeCommandLine();
    bool succeeded = true;
    if (frame.batch.scope == ProviderBatch::NamedFiles) {
        // Names that begin with "-" stay names.
        arguments.push_back("--");
        arguments.insert(arguments.end(), frame.batch.batchFiles.begin(), frame.batch.batchFiles.end());
    } else {
        // If the pull fails, the && below leaves out the update.
        succeeded = executeHGCommand(repositoryRoot, {"pull"});
    }
    succeeded = succeeded && executeHGCommand(repositoryRoot, arguments);
    // Copied because each saved call below clears the error text and may set another; the host
    // must see the batch's own result.
    const std::string command = frame.lastErrorCommand, error = frame.lastError;
    // Files are read again after a failure too, as hg may have handled some of them before it
    // stopped.
    for (const std::string &file : frame.batch.batchFiles)
        saved(file.c_str());
    frame.lastErrorCommand = command;
    frame.lastError = error;
    // After this nothingToRun answers true, so a second postMulti runs nothing.
    frame.batch.close();
    return succeeded;
}

bool HgBridge::getTo(const char *path, const char *, const char *destination)
{
    // hg reads the output name as a pattern: a "%" of the path must stay itself.
    std::string output;
    for (const char *at = destination; *at; ++at)
        output += *at == '%' ? std::string("%%") : std::string(1, *at);
    // tip is the changeset most recently added to the repository, whatever revision the caller
    // names.
    return executeHGCommand(repositoryRoot, {"cat", "-r", "tip", "-o", output, "--", path});
}

// The host asks for the repository root (the repository explorer) with null.
const char *HgBridge::getRepository(const char *path)
{
    return path ? path : repositoryRoot.c_str();
}

const char *HgBridge::getRelativeDisplacement(const char *path)
{
    return path;
}

bool HgBridge::refreshDirectoriesList(const char *)
{
    return true;
}

bool HgBridge::iterateRemoteDirectory(const char *directory, bool directories, unsigned *count)
{
    frame.remoteListing.clear();
    *count = 0;
    std::vector<std::string> output;
    const std::string folder = RemoteListing::folderBelow(repositoryRoot, directory);
    std::vector<std::string> arguments{"files", "-r", "tip"};
    // The path: prefix makes hg take the folder literally from the root, so characters such as *
    // or a leading glob: have no special meaning.
    if (!folder.empty())
        arguments.insert(arguments.end(), {"--", "path:" + folder});
    if (!executeHGCommand(repositoryRoot, arguments, output))
        return false;
    *count = frame.remoteListing.fill(folderEntries(output, folder), directories);
    return true;
}

