// A source-control provider plug-in for the host's tests: it serves a real git working copy through
// the host's callbacks and records every call it receives, in order, for the tests to read.
// Built three ways: whole, with a factory that makes nothing, and without a factory.
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {

std::string calls;

void record(const std::string &call)
{
    calls += call + "\n";
}

class GitTestProvider : public SourceCodeControlSystemProviderInterface
{
public:
    void init(SourceCodeControlSystemProviderInterfaceHelpers *callbacks) override
    {
        record("init");
        helpers = callbacks;
    }
    bool probeRepository(const char *directory) override
    {
        record(std::string("probeRepository ") + directory);
        if (run({"rev-parse", "--show-toplevel"}, directory) != 0 || helpers->standardOutput().empty())
            return false;
        root = helpers->standardOutput().front();
        return true;
    }
    bool setOption(const char *name, const char *value) override
    {
        record(std::string("setOption ") + name + "=" + value);
        if (std::strcmp(name, "Environment/Source Code Control/GITExecutable") == 0)
            executable = *value ? value : "git";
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
        record("login " + credentials->user);
        lastCommand = "login";
        lastError = "refused " + credentials->user;
        return credentials->user != "wrong";
    }
    bool logout() override { return true; }
    bool locksSupported() override { return false; }
    void refresh() override { record("refresh"); }
    const char *remoteFileName(const char *localPath) override
    {
        std::string base = root, path = localPath, relative;
        if (!helpers->relativePath(base, path, relative))
            return nullptr;
        remote = relative;
        return remote.c_str();
    }
    bool status(const char *remoteName, SourceControlFileStatus *status) override
    {
        record(std::string("status ") + remoteName);
        *status = SourceControlFileStatus();
        if (run({"status", "--porcelain", "--", remoteName}, root.c_str()) != 0)
            return false;
        const std::string line = helpers->standardOutput().empty() ? "" : helpers->standardOutput().front();
        if (line.compare(0, 2, "??") == 0)
            return true;
        status->flags = SourceControlStatusFlag::Controlled;
        if (line.size() >= 2 && line[0] == 'A')
            status->flags |= SourceControlStatusFlag::Added;
        else if (line.size() >= 2 && (line[0] == 'M' || line[1] == 'M'))
            status->flags |= SourceControlStatusFlag::Modified;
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
    bool update(const char *) override { return false; }
    // The revision's copy of the file, line by line as the host hands the output over.
    bool getTo(const char *remoteName, const char *revision, const char *destination) override
    {
        if (run({"show", (std::string(revision) + ":" + remoteName).c_str()}, root.c_str()) != 0)
            return false;
        FILE *file = std::fopen(destination, "w");
        if (!file)
            return false;
        for (const char *line : helpers->standardOutput())
            std::fprintf(file, "%s\n", line);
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
        return run({"commit", "-q", "-m", comment, "--", remoteName}, root.c_str()) == 0;
    }
    bool merged(const char *, const char *) override { return false; }
    bool remove(const char *) override { return false; }
    const char *getRepository(const char *) override { return root.c_str(); }
    const char *getRelativeDisplacement(const char *remoteName) override { return remoteName; }
    bool refreshDirectoriesList(const char *) override { return false; }
    bool iterateRemoteDirectory(const char *, bool, unsigned *count) override
    {
        *count = 0;
        return false;
    }
    const char *getRemoteDirectoryEntry() override { return nullptr; }
    bool createDirectory(const char *, const char *) override { return false; }
    const char *getLastErrorCommand() override { return lastCommand.c_str(); }
    const char *getLastError() override { return lastError.c_str(); }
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

private:
    // Runs git with the arguments; on failure keeps the command line and the first error line.
    int run(std::vector<const char *> arguments, const char *directory)
    {
        std::list<const char *> words{executable.c_str()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        const int status = helpers->runCommand(words, directory);
        if (status != 0) {
            lastCommand.clear();
            for (const char *word : words)
                lastCommand += (lastCommand.empty() ? "" : " ") + std::string(word);
            lastError = helpers->standardError().empty() ? "" : helpers->standardError().front();
        }
        return status;
    }

    SourceCodeControlSystemProviderInterfaceHelpers *helpers = nullptr;
    std::string executable = "git", root, remote, statusText, lastCommand, lastError;
};

} // namespace

#ifndef TEST_PROVIDER_WITHOUT_FACTORY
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
    record(provider ? "release" : "release null");
    delete provider;
}

EXPORTED const char *SourceControlTestProviderCalls()
{
    return calls.c_str();
}
