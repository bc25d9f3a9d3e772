// The Git provider's frame: settings, credentials, the command runner and the batched file
// operations.
#include "GitBridge.h"

#include <ProviderExports.h>
#include <ProviderSettings.h>
#include <RepositoryPath.h>

extern "C" __attribute__((visibility("default"))) SourceCodeControlSystemProviderInterface *
AllocateSourceCodeControlSystemInterface()
{
    return allocateProvider<GitBridge>();
}

extern "C" __attribute__((visibility("default"))) void
ReleaseSourceCodeControlSystemInterface(SourceCodeControlSystemProviderInterface *object)
{
    delete object;
}

void GitBridge::init(SourceCodeControlSystemProviderInterfaceHelpers *callbacks)
{
    frame.helpers = callbacks;
}

const char *GitBridge::getRemoteDirectoryEntry()
{
    return frame.remoteListing.next();
}

const char *GitBridge::getLastErrorCommand()
{
    return frame.lastErrorCommand.c_str();
}

const char *GitBridge::getLastError()
{
    return frame.lastError.c_str();
}

// Git has no locks, conflict marks, merge records or remote directories of its own: each of
// these answers false and sets no error text.
bool GitBridge::locksSupported()
{
    return false;
}

bool GitBridge::lock(const char *, const char *)
{
    return false;
}

bool GitBridge::unlock(const char *)
{
    return false;
}

bool GitBridge::resolved(const char *)
{
    return false;
}

bool GitBridge::merged(const char *, const char *)
{
    return false;
}

bool GitBridge::createDirectory(const char *, const char *)
{
    return false;
}

GitBridge::GitBridge()
    : frame("You haven't set the Git executable path in Tools > Options > Source Control",
            ProviderCommandRunner::ErrorOutputLeadsOutput)
{
}

GitBridge::~GitBridge() = default;

bool GitBridge::setOption(const char *key, const char *value)
{
    frame.lastError.clear();
    return ProviderSettings::assign(key, value,
                                    {{"Environment/Source Code Control/GITExecutable", &frame.executable},
                                     {"Environment/Source Code Control/GITPreferredUserName", &preferredUserName},
                                     {"Environment/Source Code Control/GITPreferredUserEmail", &preferredUserEmail}});
}

bool GitBridge::getCredentials(SourceControlCredentials *credentials)
{
    credentials->user = preferredUserName.empty() ? std::string()
                                                  : preferredUserName + " <" + preferredUserEmail + ">";
    credentials->password.clear();
    return true;
}

bool GitBridge::login(SourceControlCredentials *credentials)
{
    clear();
    frame.lastErrorCommand = "Git login";
    frame.lastError.clear();
    frame.batch.discard();
    loginUser = credentials->user;
    loginPassword = credentials->password;
    statusStale = true;
    return true;
}

bool GitBridge::logout()
{
    frame.lastError.clear();
    clear();
    return true;
}

const char *GitBridge::remoteFileName(const char *localPath)
{
    static std::string trailing;
    return RepositoryPath::remoteFileName(frame.helpers, repositoryRoot, localPath, trailing);
}

bool GitBridge::executeGITCommand(const std::string &directory, const std::vector<std::string> &arguments,
                                  std::vector<std::string> &output)
{
    ProviderCommand command;
    command.arguments = arguments;
    // Never a prompt of git's own: it would wait for a terminal the IDE may not have. A file name is
    // only ever that file: "data[1].txt" must not also name data1.txt.
    command.environment = {"GIT_TERMINAL_PROMPT=0", "GIT_LITERAL_PATHSPECS=1"};
    return frame.runner.run(frame.helpers, frame.executable, command, directory, &output);
}

bool GitBridge::executeGITCommand(const std::string &directory, const std::vector<std::string> &arguments)
{
    std::vector<std::string> discarded;
    return executeGITCommand(directory, arguments, discarded);
}

bool GitBridge::simpleGITCommand(const char *command, const std::vector<std::string> &arguments, const char *path,
                                 const char *message, ProviderBatch::Scope scope)
{
    frame.lastError.clear();
    return frame.batch.record(command, arguments, path, message, scope) ? postMulti() : true;
}

bool GitBridge::addFile(const char *path)
{
    return simpleGITCommand("add", {}, path, nullptr);
}

// Git has no update of single files: the working tree (or the file's submodule) comes up to date
// from its upstream. Only a fast-forward is made, and git refuses one that would overwrite a local
// change, so no work is lost and no merge is left half done.
bool GitBridge::update(const char *path)
{
    return simpleGITCommand("pull", {"--ff-only"}, path, nullptr, ProviderBatch::WholeWorkingCopy);
}

// The committed copy, not the index's: a staged change or removal is undone too, and an added file,
// which has none, fails instead of staying as it was.
bool GitBridge::revert(const char *path)
{
    return simpleGITCommand("checkout", {"HEAD"}, path, nullptr);
}

bool GitBridge::remove(const char *path)
{
    return simpleGITCommand("rm", {}, path, nullptr);
}

bool GitBridge::commit(const char *path, const char *comment)
{
    std::vector<std::string> author;
    if (!loginUser.empty())
        author = {"--author", loginUser};
    return simpleGITCommand("commit", author, path, comment ? comment : "<no comment>");
}

void GitBridge::preMulti()
{
    frame.batch.open();
    frame.lastError.clear();
}

bool GitBridge::postMulti()
{
    if (frame.batch.nothingToRun())
        return true;
    std::vector<std::string> arguments = frame.batch.takeCommandLine();
    if (frame.batch.scope == ProviderBatch::NamedFiles) {
        arguments.push_back("--");
        for (const std::string &file : frame.batch.batchFiles) {
            const GITFileStatus *entry = getFileStatus(file);
            arguments.push_back(entry ? entry->path : file);
        }
    }
    const GITFileStatus *first = getFileStatus(frame.batch.batchFiles.front());
    const std::string directory = first ? repositoryRoot + "/" + first->submodulePath : repositoryRoot;
    const std::string submodule = first ? first->submodulePath : std::string();
    const std::string url = first ? first->remoteUrl : remoteOriginUrl;
    const bool succeeded = executeGITCommand(directory, arguments);
    if (succeeded) {
        for (const std::string &file : frame.batch.batchFiles)
            removeFileStatus(file);
        // The files' new states at once: an added file left without an entry would read "Clean",
        // and the IDE would offer no commit for it until the next refresh.
        if (!statusStale)
            getStatus(directory, submodule, url);
    }
    frame.batch.close();
    return succeeded;
}
