// A source-control provider plug-in for the host's tests: it serves a real git working copy through
// the host's callbacks and records every call it receives, in order, for the tests to read.
// Built three ways: whole, with a factory that makes nothing, and without a factory.
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// C linkage keeps the function names unmangled, so they can be looked up by plain name in the
// loaded library, and default visibility exports them even when the library is built with hidden
// symbols.
#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {

// Belongs to the library, not to a provider object, so the record outlives a released provider.
// Nothing here empties it; a test that wants just its own calls notes the length before and reads
// what follows.
std::string calls;
// Set by the tests: the next batch's postMulti fails.
bool failNextBatch = false;

// One line per call, unless an argument such as a commit comment contains line breaks itself.
void record(const std::string &call)
{
    calls += call + "\n";
}

// Needs init first, for the callbacks, and then a successful probeRepository, which sets the root
// that git runs in. Most results are C strings pointing into members, so they hold only until a
// later call changes that member. Failures leave a command and a message for getLastErrorCommand
// and getLastError where the method or run sets them.
class GitTestProvider : public SourceCodeControlSystemProviderInterface
{
public:
    void init(SourceCodeControlSystemProviderInterfaceHelpers *callbacks) override
    {
        record("init");
        // Borrowed from the host and used by every git command, so it must stay valid for as long
        // as the provider is in use.
        helpers = callbacks;
    }
    bool probeRepository(const char *directory) override
    {
        record(std::string("probeRepository ") + directory);
        // git answers with the top of the working tree, so probing a subfolder still makes the
        // whole tree the root. When git fails or prints nothing, the earlier root is kept.
        if (run({"rev-parse", "--show-toplevel"}, directory) != 0 || helpers->standardOutput().empty())
            return false;
        root = helpers->standardOutput().front();
        return true;
    }
    bool setOption(const char *name, const char *value) override
    {
        record(std::string("setOption ") + name + "=" + value);
        // An empty value falls back to "git", found through the search path. The value must not be
        // null, as it is already appended to the record above.
        if (std::strcmp(name, "Environment/Source Code Control/GITExecutable") == 0)
            executable = *value ? value : "git";
        // The prefix is 35 characters long, so any name starting with it is accepted:
        // GITPreferredUserName gives true although its value is only recorded, and SVNExecutable
        // gives false.
        return std::strncmp(name, "Environment/Source Code Control/GIT", 35) == 0;
    }
    bool getCredentials(SourceControlCredentials *credentials) override
    {
        credentials->user = "tester";
        credentials->password.clear();
        return true;
    }
    // Refuses the user "wrong", as a repository would refuse bad credentials.
    bool login(SourceControlCredentials *credentials) override
    {
        // Only the user name goes into the record, not the password.
        record("login " + credentials->user);
        lastCommand = "login";
        // Set before the outcome is known, so these texts mean something only after login has
        // returned false.
        lastError = "refused " + credentials->user;
        return credentials->user != "wrong";
    }
    bool logout() override
    {
        record("logout");
        return true;
    }
    bool locksSupported() override { return false; }
    bool refresh() override
    {
        record("refresh");
        return true;
    }
    const char *remoteFileName(const char *localPath) override
    {
        std::string base = root, path = localPath, relative;
        if (!helpers->relativePath(base, path, relative))
            return nullptr;
        // Kept in a member because the returned pointer must outlive this call; the next
        // successful call overwrites it. A path with no relative form gives null.
        remote = relative;
        return remote.c_str();
    }
    // Translates the two status letters that git prints before the path. The structure is reset
    // first, so a failed command or an untracked file leaves it at its defaults.
    bool status(const char *remoteName, SourceControlFileStatus *status) override
    {
        record(std::string("status ") + remoteName);
        *status = SourceControlFileStatus();
        if (run({"status", "--porcelain", "--", remoteName}, root.c_str()) != 0)
            return false;
        // git prints nothing for a tracked file without changes, so an empty line here means
        // clean, not missing. Only the first line is looked at.
        const std::string line = helpers->standardOutput().empty() ? "" : helpers->standardOutput().front();
        if (line.compare(0, 2, "??") == 0)
            return true;
        status->flags = SourceControlStatusFlag::StatusControlled;
        // The order of the tests decides files with two letters: "AU" is a conflict, not an
        // addition, and "AM" is added, not modified. The size checks keep the indexing within an
        // empty or short line.
        if (line.size() >= 2 && (line[0] == 'U' || line[1] == 'U'))
            status->flags |= SourceControlStatusFlag::StatusConflict;
        else if (line.size() >= 2 && line[0] == 'A')
            status->flags |= SourceControlStatusFlag::StatusAdded;
        else if (line.size() >= 2 && line[0] == 'D')
            status->flags |= SourceControlStatusFlag::StatusRemoved;
        else if (line.size() >= 2 && (line[0] == 'M' || line[1] == 'M'))
            status->flags |= SourceControlStatusFlag::StatusModified;
        // Stored in a member so that the pointer put into the caller's structure stays valid after
        // the return, until the next status call that gets this far.
        statusText = line.empty() ? "clean" : line.substr(0, 2);
        status->statusText = statusText.c_str();
        status->remoteRevision = "HEAD";
        return true;
    }
    bool addFile(const char *remoteName) override
    {
        record(std::string("addFile ") + remoteName);
        return run({"add", "--", remoteName}, root.c_str()) == 0;
    }
    bool saved(const char *remoteName) override
    {
        record(std::string("saved ") + remoteName);
        return true;
    }
    void preMulti() override {}
    bool postMulti() override
    {
        // The failure is used up by one batch: the flag is cleared before returning, so the
        // following batch succeeds again.
        if (!failNextBatch)
            return true;
        failNextBatch = false;
        lastCommand = "git push";
        lastError = "batch refused";
        return false;
    }
    // Refused for every file, with the command it would have run.
    bool update(const char *remoteName) override
    {
        record(std::string("update ") + remoteName);
        lastCommand = std::string("git pull -- ") + remoteName;
        lastError = "update refused";
        return false;
    }
    // The revision's copy of the file, line by line as the host hands the output over.
    bool getTo(const char *remoteName, const char *revision, const char *destination) override
    {
        // "HEAD" and "main.c" become "HEAD:main.c", git's form for a file as of a revision. The
        // temporary string lives until the whole condition is evaluated, so its pointer is valid
        // during run.
        if (run({"show", (std::string(revision) + ":" + remoteName).c_str()}, root.c_str()) != 0)
            return false;
        // Opened only after git has succeeded, because "w" truncates: an unknown revision leaves
        // the destination as it was.
        FILE *file = std::fopen(destination, "w");
        if (!file)
            return false;
        // The lines arrive without their ends, so each gets one back; a file whose last line had
        // none gains it.
        for (const char *line : helpers->standardOutput())
            std::fprintf(file, "%s\n", line);
        // Buffered text may not be written until the close, so a full disk can first show here.
        return std::fclose(file) == 0;
    }
    // Refused with the command it would have run, for the host's failure report.
    bool revert(const char *remoteName) override
    {
        lastCommand = std::string("git checkout -- ") + remoteName;
        lastError = "revert refused";
        return false;
    }
    bool lock(const char *, const char *) override { return false; }
    bool unlock(const char *) override { return false; }
    bool resolved(const char *) override { return false; }
    bool commit(const char *remoteName, const char *comment) override
    {
        record(std::string("commit ") + remoteName + " " + comment);
        // Naming the path limits the commit to this file, leaving other staged changes alone. An
        // empty comment would otherwise make git refuse.
        return run({"commit", "-q", "--allow-empty-message", "-m", comment, "--", remoteName}, root.c_str()) == 0;
    }
    bool merged(const char *remoteName, const char *revision) override
    {
        // Nothing is done in git; the recorded line is what lets the merge tests see whether the
        // host reported a merge.
        record(std::string("merged ") + remoteName + " " + revision);
        return true;
    }
    bool remove(const char *) override { return false; }
    const char *getRepository(const char *) override { return root.c_str(); }
    const char *getRelativeDisplacement(const char *remoteName) override { return remoteName; }
    bool refreshDirectoriesList(const char *directory) override
    {
        record(std::string("refreshDirectoriesList ") + directory);
        return true;
    }
    // The committed tree of the directory (an absolute path in the working copy): its
    // subdirectories or its files, in git's order.
    bool iterateRemoteDirectory(const char *directory, bool directories, unsigned *count) override
    {
        record(std::string("iterateRemoteDirectory ") + directory + (directories ? " directories" : " files"));
        // The old listing and position go before anything can fail, so after a failed call
        // getRemoteDirectoryEntry gives null and not a leftover name.
        entries.clear();
        next = 0;
        *count = 0;
        std::string base = root, path = directory, relative;
        if (!helpers->relativePath(base, path, relative)) {
            lastCommand = std::string("ls-tree ") + directory;
            lastError = "not in the repository";
            return false;
        }
        // "HEAD:src" names the committed tree of src, so files that are not committed do not
        // appear.
        const std::string tree = "HEAD:" + relative;
        if (run({"ls-tree", tree.c_str()}, root.c_str()) != 0)
            return false;
        for (const char *line : helpers->standardOutput()) {
            const std::string text = line;
            // A line has mode, type and hash, then a tab and the name: "040000 tree <hash>", tab,
            // "src" is listed when directories are asked for, and a "blob" line when files are.
            // Taking all text after the tab keeps names with spaces whole.
            const size_t tab = text.find('\t');
            const bool isTree = text.find(" tree ") != std::string::npos;
            if (tab != std::string::npos && isTree == directories)
                entries.push_back(text.substr(tab + 1));
        }
        *count = unsigned(entries.size());
        return true;
    }
    const char *getRemoteDirectoryEntry() override
    {
        // Gives the next name on each call and null once all are used up. The pointers hold until
        // the next iterateRemoteDirectory clears the list.
        return next < entries.size() ? entries[next++].c_str() : nullptr;
    }
    // A committed directory holding a ".keep" file, since git keeps no empty ones; a name that
    // would leave the parent is refused.
    bool createDirectory(const char *parent, const char *name) override
    {
        record(std::string("createDirectory ") + parent + " " + name);
        const std::string word = name;
        if (word.empty() || word == "." || word == ".." || word.find('/') != std::string::npos) {
            lastCommand = "mkdir " + word;
            lastError = "refused name " + word;
            return false;
        }
        const std::string directory = std::string(parent) + "/" + word;
        // Calls the host directly because run would put git in front. For the same reason the
        // error texts are filled in by hand below. Without -p, mkdir fails on a directory that
        // already exists.
        std::list<const char *> mkdir{"mkdir", directory.c_str()};
        if (helpers->runCommand(mkdir, nullptr) != 0) {
            lastCommand = "mkdir " + directory;
            lastError = helpers->standardError().empty() ? "" : helpers->standardError().front();
            return false;
        }
        const std::string keep = directory + "/.keep";
        if (FILE *file = std::fopen(keep.c_str(), "w"))
            std::fclose(file);
        // The new file must be added before a commit can name it. If it could not be created, the
        // add fails and so does the call; the directory itself stays on disk.
        return run({"add", "--", keep.c_str()}, root.c_str()) == 0 &&
               run({"commit", "-q", "-m", "New directory", "--", keep.c_str()}, root.c_str()) == 0;
    }
    const char *getLastErrorCommand() override { return lastCommand.c_str(); }
    const char *getLastError() override { return lastError.c_str(); }
    // Appends string literals, which stay valid for as long as the library is loaded. The second
    // name leads to a git command that does not exist, giving tests a failing extra with a real
    // command line and error.
    void getExtras(std::list<const char *> &names) override
    {
        names.push_back("Short Status");
        names.push_back("Unknown Verb");
    }
    bool executeExtra(const char *name) override
    {
        record(std::string("executeExtra ") + name);
        if (std::strcmp(name, "Short Status") == 0)
            return run({"status", "--short"}, root.c_str()) == 0;
        if (std::strcmp(name, "Unknown Verb") == 0)
            return run({"no-such-verb"}, root.c_str()) == 0;
        return false;
    }

    // Every local branch in git's order; the current one is answered.
    const char *getBranches(std::list<const char *> &names) override
    {
        record("getBranches");
        // Invalidates the names handed out by the previous call.
        branches.clear();
        if (run({"branch", "--format=%(refname:short)"}, root.c_str()) != 0)
            return nullptr;
        for (const char *line : helpers->standardOutput())
            branches.push_back(line);
        // A separate loop on purpose: while the vector is still growing it may move its strings,
        // and pointers taken earlier would dangle.
        for (const std::string &branch : branches)
            names.push_back(branch.c_str());
        // With a detached HEAD git prints no current branch, so the answer is null although the
        // names have already been added to the list.
        if (run({"branch", "--show-current"}, root.c_str()) != 0 || helpers->standardOutput().empty())
            return nullptr;
        currentBranch = helpers->standardOutput().front();
        return currentBranch.c_str();
    }
    bool createBranch(const char *name) override
    {
        record(std::string("createBranch ") + name);
        // Makes the branch at the current commit without switching to it.
        return run({"branch", name}, root.c_str()) == 0;
    }
    // git refuses to delete the branch that is checked out.
    bool deleteBranch(const char *name) override
    {
        record(std::string("deleteBranch ") + name);
        // -D also deletes a branch whose commits are merged nowhere.
        return run({"branch", "-D", name}, root.c_str()) == 0;
    }
    bool switchToBranch(const char *name) override
    {
        record(std::string("switchToBranch ") + name);
        return run({"checkout", "-q", name}, root.c_str()) == 0;
    }

private:
    // Runs git with the arguments; on failure keeps the command line and the first error line.
    int run(std::vector<const char *> arguments, const char *directory)
    {
        // The list holds borrowed pointers, so the caller's strings must last until this returns.
        std::list<const char *> words{executable.c_str()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        const int status = helpers->runCommand(words, directory);
        if (status != 0) {
            lastCommand.clear();
            // Joins the words with single spaces and no quoting, as in "git branch -D topic"; the
            // text is for reports, not for running again.
            for (const char *word : words)
                lastCommand += (lastCommand.empty() ? "" : " ") + std::string(word);
            lastError = helpers->standardError().empty() ? "" : helpers->standardError().front();
        }
        return status;
    }

    SourceCodeControlSystemProviderInterfaceHelpers *helpers = nullptr;
    // These strings back the pointers the methods return, which is why results are copied here
    // instead of passing on the host's output lists.
    std::string executable = "git", root, remote, statusText, lastCommand, lastError, currentBranch;
    std::vector<std::string> branches, entries;
    size_t next = 0;
};

} // namespace

#ifndef TEST_PROVIDER_WITHOUT_FACTORY
// The caller gets ownership and gives the object back through
// ReleaseSourceCodeControlSystemInterface. The call is recorded even in the build that returns
// null, so a test can tell a factory that made nothing from one that was not called.
EXPORTED SourceCodeControlSystemProviderInterface *AllocateSourceCodeControlSystemInterface()
{
    record("allocate");
#ifdef TEST_PROVIDER_MAKES_NOTHING
    return nullptr;
#else
    return new GitTestProvider;
#endif
}
#endif

EXPORTED void ReleaseSourceCodeControlSystemInterface(SourceCodeControlSystemProviderInterface *provider)
{
    // Recorded separately for null, so a host that releases what a failed factory gave it is
    // visible; deleting null does nothing.
    record(provider ? "release" : "release null");
    delete provider;
}

EXPORTED const char *SourceControlTestProviderCalls()
{
    // Points into the live record, so the reader has to copy the text before the next recorded
    // call, which may move it.
    return calls.c_str();
}

EXPORTED void SourceControlTestProviderFailNextBatch()
{
    failNextBatch = true;
}
