// The Subversion provider's frame: settings, credentials and authentication, the command runner,
// batched file operations, committed copies and the repository's directories.
#include "SvnBridge.h"

#include <CommittedCopy.h>
#include <ProviderExports.h>
#include <ProviderSettings.h>
#include <RepositoryPath.h>

// Turns the host's source-control calls into svn runs that share one ProviderFrame for settings,
// errors, the batch and the remote listing. File operations go through simpleSVNCommand, which
// records the name in the batch; postMulti then runs one svn command for the recorded names and,
// on success, drops their directories from the status cache. Each run passes through
// executeSVNCommand, which adds the stored login. probeRepository has to succeed before file
// operations, because they run in repositoryRoot.
extern "C" __attribute__((visibility("default"))) SourceCodeControlSystemProviderInterface *
AllocateSourceCodeControlSystemInterface()
{
    return allocateProvider<SvnBridge>();
}

extern "C" __attribute__((visibility("default"))) void
ReleaseSourceCodeControlSystemInterface(SourceCodeControlSystemProviderInterface *object)
{
    delete object;
}

void SvnBridge::init(SourceCodeControlSystemProviderInterfaceHelpers *callbacks)
{
    frame.helpers = callbacks;
}

const char *SvnBridge::getRemoteDirectoryEntry()
{
    return frame.remoteListing.next();
}

const char *SvnBridge::getLastErrorCommand()
{
    return frame.lastErrorCommand.c_str();
}

// The pointer leads into the frame's own string, so it holds only until the next call that clears
// or sets the error.
const char *SvnBridge::getLastError()
{
    return frame.lastError.c_str();
}

SvnBridge::SvnBridge()
    : frame("You haven't set the Subversion executable path in Tools > Options > Source Control",
            ProviderCommandRunner::ErrorOutputFails)
{
}

SvnBridge::~SvnBridge() = default;

bool SvnBridge::setOption(const char *key, const char *value)
{
    frame.lastError.clear();
    // ProviderSettings::assign works on strings, so the two switches travel as "Yes" or "No". They
    // start from their present values, so setting SVNShowUpdates leaves authenticationEnabled as
    // it was. On the way back only the exact text "Yes" counts as on.
    std::string authentication = authenticationEnabled ? "Yes" : "No", updates = showUpdates ? "Yes" : "No";
    const bool known = ProviderSettings::assign(
        key, value,
        {{"Environment/Source Code Control/SVNExecutable", &frame.executable},
         {"Environment/Source Code Control/SVNAuthentication", &authentication},
         {"Environment/Source Code Control/SVNShowUpdates", &updates},
         {"Environment/Source Code Control/SVNPreferredUserName", &preferredUserName}});
    authenticationEnabled = authentication == "Yes";
    showUpdates = updates == "Yes";
    return known;
}

bool SvnBridge::getCredentials(SourceControlCredentials *credentials)
{
    credentials->user = preferredUserName;
    credentials->password.clear();
    return true;
}

// Stores the user and password without contacting a server, so true says nothing about whether
// they are right; a wrong password shows up as the failure of a later command.
bool SvnBridge::login(SourceControlCredentials *credentials)
{
    frame.lastErrorCommand = "Subversion login";
    frame.lastError.clear();
    frame.batch.discard();
    loginUser = credentials->user;
    loginPassword = credentials->password;
    return true;
}

bool SvnBridge::logout()
{
    frame.lastError.clear();
    directoryCache.clear();
    return true;
}

const char *SvnBridge::remoteFileName(const char *localPath)
{
    static std::string trailing;
    return RepositoryPath::remoteFileName(frame.helpers, repositoryRoot, localPath, trailing);
}

bool SvnBridge::executeSVNCommand(const std::string &directory, const std::vector<std::string> &arguments,
                                  std::vector<std::string> &output)
{
    ProviderCommand command;
    command.arguments = arguments;
    // The parsers read svn's English labels.
    command.environment = {"LC_MESSAGES=C"};
    // While SVNAuthentication is off, a stored login stays out of the command.
    if (authenticationEnabled) {
        if (!loginUser.empty())
            command.leadingOptions = {"--username", loginUser};
        // The password goes to svn's own prompt channel, never onto its command line, and svn keeps
        // no copy of it in its credentials area.
        if (!loginPassword.empty()) {
            // Appended, so that a user name set above stays in front: "--username ann
            // --password-from-stdin --no-auth-cache".
            command.leadingOptions.insert(command.leadingOptions.end(), {"--password-from-stdin", "--no-auth-cache"});
            command.hasInput = true;
            command.input = loginPassword + "\n";
        }
    }
    return frame.runner.run(frame.helpers, frame.executable, command, directory, &output);
}

bool SvnBridge::executeSVNCommand(const std::string &directory, const std::vector<std::string> &arguments)
{
    std::vector<std::string> discarded;
    return executeSVNCommand(directory, arguments, discarded);
}

// Inside an open batch this only records the file and returns true; svn's result then comes from
// postMulti. Outside one, record answers true and the command runs at once, so the return value is
// svn's own.
bool SvnBridge::simpleSVNCommand(const char *command, const char *path, const char *message)
{
    frame.lastError.clear();
    // A comment is the comment, also when it names a file here: svn would refuse it as a mistyped -F.
    std::vector<std::string> options{"--non-interactive"};
    // Tied to a message because svn rejects --force-log for subcommands that take none, such as
    // add.
    if (message)
        options.push_back("--force-log");
    return frame.batch.record(command, options, path, message) ? postMulti() : true;
}

bool SvnBridge::addFile(const char *path)
{
    return simpleSVNCommand("add", path, nullptr);
}

bool SvnBridge::update(const char *path)
{
    return simpleSVNCommand("update", path, nullptr);
}

bool SvnBridge::revert(const char *path)
{
    return simpleSVNCommand("revert", path, nullptr);
}

bool SvnBridge::locksSupported()
{
    return true;
}

bool SvnBridge::lock(const char *path, const char *comment)
{
    return simpleSVNCommand("lock", path, comment);
}

bool SvnBridge::unlock(const char *path)
{
    return simpleSVNCommand("unlock", path, nullptr);
}

bool SvnBridge::resolved(const char *path)
{
    return simpleSVNCommand("resolved", path, nullptr);
}

// A null comment gets a placeholder, because svn commit without a message would want an editor,
// which --non-interactive forbids.
bool SvnBridge::commit(const char *path, const char *comment)
{
    return simpleSVNCommand("commit", path, comment ? comment : "<no comment>");
}

// Subversion keeps no merge records for the host.
bool SvnBridge::merged(const char *, const char *)
{
    return false;
}

bool SvnBridge::remove(const char *path)
{
    return simpleSVNCommand("delete", path, nullptr);
}

void SvnBridge::preMulti()
{
    frame.batch.open();
    frame.lastError.clear();
}

bool SvnBridge::postMulti()
{
    // Without an open batch the files of the last one stay recorded: they must not run twice.
    if (frame.batch.nothingToRun())
        return true;
    std::vector<std::string> arguments = frame.batch.takeCommandLine();
    // Names that begin with "-" stay names.
    arguments.push_back("--");
    for (const std::string &file : frame.batch.batchFiles)
        arguments.push_back(pegSafe(file));
    const bool succeeded = executeSVNCommand(repositoryRoot, arguments);
    if (succeeded)
        for (const std::string &file : frame.batch.batchFiles)
            removeFileStatus(file);
    // Closes after a failure too, so the failed command does not stay open for the next postMulti.
    frame.batch.close();
    return succeeded;
}

std::string SvnBridge::pegSafe(const std::string &name)
{
    return name.find('@') == std::string::npos ? name : name + "@";
}

// Nothing is written to the destination when svn cat fails.
bool SvnBridge::getTo(const char *path, const char *revision, const char *destination)
{
    std::vector<std::string> output;
    if (!executeSVNCommand(repositoryRoot, {"cat", "--non-interactive", "-r", revision, "--", pegSafe(path)}, output))
        return false;
    return CommittedCopy::write(destination, output);
}

const char *SvnBridge::getRepository(const char *)
{
    return repositoryRootUrl.c_str();
}

const char *SvnBridge::getRelativeDisplacement(const char *path)
{
    static std::string displacement;
    // The static buffer keeps the returned pointer valid after the call, but the next call
    // overwrites it. With workingCopyUrlPath "/trunk", "sub/s.c" becomes "/trunk/sub/s.c".
    displacement = workingCopyUrlPath + "/" + path;
    return displacement.c_str();
}

std::string SvnBridge::repositoryLocation(const std::string &directory) const
{
    if (!repositoryRootUrl.empty() && directory.compare(0, repositoryRootUrl.size(), repositoryRootUrl) == 0)
        return directory;
    return repositoryRootUrl + "/" + directory;
}

bool SvnBridge::refreshDirectoriesList(const char *)
{
    return true;
}

bool SvnBridge::iterateRemoteDirectory(const char *directory, bool directories, unsigned *count)
{
    // Cleared before svn runs, so a failed listing leaves no entries of the previous directory and
    // a count of zero.
    frame.remoteListing.clear();
    *count = 0;
    std::vector<std::string> output;
    if (!executeSVNCommand(std::string(), {"list", "--non-interactive", "--", repositoryLocation(directory)}, output))
        return false;
    *count = frame.remoteListing.fill(output, directories);
    return true;
}

bool SvnBridge::createDirectory(const char *parent, const char *name)
{
    // Given a URL, svn mkdir commits straight to the repository, so it needs a message and no
    // working directory. The working copy sees the new directory only after an update.
    return executeSVNCommand(std::string(), {"mkdir", "--non-interactive", "-m", "Quenmark Generated", "--",
                                             repositoryLocation(parent) + "/" + name});
}
