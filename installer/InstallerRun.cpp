#include "InstallerRun.h"

#include "Exception.h"
#include "InstallerOptions.h"
#include "InstallerStream.h"
#include "progress/InstallerDisplay.h"
#include "progress/ProgressWindow.h"
#include "progress/TextProgressWindow.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char CommandsFile[] = ".extract_commands.txt";

void writePayload(InstallerStream &stream)
{
    const int output = open("payload.dat", O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (output < 0)
        throw Exception("Cannot open payload data file for writing");
    try {
        if (fseeko(stream.file, off_t(stream.streamOffset) - off_t(stream.header.payloadSize), SEEK_SET) != 0)
            throw Exception("Seeking for payload data file failed");
        char piece[1024];
        for (uint32_t done = 0; done < stream.header.payloadSize;) {
            const size_t wanted = stream.header.payloadSize - done < sizeof piece ? stream.header.payloadSize - done
                                                                                   : sizeof piece;
            if (fread(piece, 1, wanted, stream.file) != wanted)
                throw Exception("Payload data file read failed");
            if (write(output, piece, wanted) != ssize_t(wanted))
                throw Exception("Payload data file write failed");
            done += uint32_t(wanted);
        }
    } catch (const Exception &) {
        ::close(output);
        throw;
    }
    ::close(output);
}

void runSetupProgram(InstallerStream &stream, const char *installerPath, int argc, char *const *argv, int *status)
{
    std::vector<const char *> arguments;
    char offset[16];
    int passed = 16;
    if (stream.header.payloadSize != 0) {
        std::snprintf(offset, sizeof offset, "%08x", stream.streamOffset - stream.header.payloadSize);
        arguments = {"--data-file", installerPath, "--data-offset", offset};
        passed = 12;
    }
    for (int i = 1; i < argc && i <= passed; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    if (!runProgram(stream.command, arguments.data(), true, status))
        throw Exception("Cannot execute command line");
}

} // namespace

bool runProgram(const char *program, const char *const *arguments, bool wait, int *status)
{
    std::vector<char *> argv{const_cast<char *>(program)};
    for (int i = 0; i < 16 && arguments && arguments[i]; ++i)
        argv.push_back(const_cast<char *>(arguments[i]));
    argv.push_back(nullptr);
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(program, argv.data());
        _exit(255);
    }
    if (child < 0)
        return false;
    if (!wait)
        return true;
    int result = -1, waited = 0;
    pid_t ended;
    while ((ended = waitpid(child, &waited, 0)) < 0 && errno == EINTR) {
    }
    if (ended == child && WIFEXITED(waited))
        result = int8_t(WEXITSTATUS(waited));
    if (status)
        *status = result;
    return result != -1;
}

void runExtractCommands()
{
    FILE *file = fopen(CommandsFile, "r");
    if (!file)
        return;
    std::vector<std::string> lines;
    char line[4096];
    while (fgets(line, sizeof line, file))
        lines.emplace_back(line);
    fclose(file);
    for (std::string &text : lines) {
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        if (text.find('|') == std::string::npos)
            continue;
        std::vector<std::string> fields;
        size_t at = 0;
        while (fields.size() < 5) {
            const size_t bar = text.find('|', at);
            if (bar == std::string::npos)
                break;
            fields.push_back(text.substr(at, bar - at));
            at = bar + 1;
        }
        fields.push_back(text.substr(at));
        if (chdir(fields[0].c_str()) != 0) {
            // The directory the previous command left stays current.
        }
        const char *arguments[5] = {};
        for (size_t i = 2; i < fields.size(); ++i)
            arguments[i - 2] = fields[i].c_str();
        runProgram(fields[1].c_str(), arguments, false, nullptr);
    }
    ++fileCounter();
}

void removeTree(const char *directory)
{
    const int handle = open(directory, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return;
    const bool entered = fchdir(handle) == 0;
    ::close(handle);
    if (!entered)
        return;
    if (DIR *entries = opendir(".")) {
        std::vector<std::string> names;
        while (dirent *entry = readdir(entries))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        closedir(entries);
        for (const std::string &name : names) {
            struct stat status;
            if (lstat(name.c_str(), &status) != 0)
                continue;
            if (S_ISDIR(status.st_mode)) {
                removeTree(name.c_str());
                continue;
            }
            if (!S_ISLNK(status.st_mode))
                chmod(name.c_str(), 0600);
            unlink(name.c_str());
            ++fileCounter();
            updateProgress(uint32_t(fileCounter()));
        }
    }
    if (chdir("..") == 0)
        rmdir(directory);
}

void extractAndRun(const char *installerPath, const char *destination, int argc, char *const *argv, bool run,
                   bool superUserCheck, int *status)
{
    InstallerStream stream = openInstallerStream(installerPath);
    try {
        if (superUserCheck && (stream.header.flags & NeedsSuperUser) && getuid() != 0)
            throw Exception("This program must be run as root");
        char start[256];
        if (!getcwd(start, sizeof start))
            throw Exception("Current directory path too long");
        mkdir(destination, 0700);
        if (chdir(destination) != 0)
            throw Exception("Cannot enter directory");
        streamPosition() = 0;
        startProgress("Extracting files", stream.entryAreaSize);
        extractEntries(stream.reader, stream.entryAreaSize);
        stream.closeReader();
        if (!run) {
            if (stream.header.payloadSize != 0)
                writePayload(stream);
            stream.close();
        } else {
            stream.close();
            if (stream.header.flags & ExtractCommands) {
                if (FILE *commands = fopen(CommandsFile, "w"))
                    fclose(commands);
            }
            runSetupProgram(stream, installerPath, argc, argv, status);
            if (stream.header.flags & ExtractCommands)
                runExtractCommands();
        }
        if (chdir(start) != 0)
            throw Exception("Cannot enter directory");
    } catch (const Exception &) {
        stream.close();
        throw;
    }
}

int installerMain(int argc, char *argv[])
{
    InstallerArguments &arguments = InstallerArguments::instance();
    arguments.copy(argc, argv);
    const uint8_t flags = parseInstallerOptions(arguments);
    const bool extractOnly = argc >= 3 && std::strcmp(argv[1], "--extract-to") == 0;
    char temporary[PATH_MAX] = {};
    int status = 0;
    mode_t previousMask = 0;
    try {
        const char *path = programPath(arguments.argv[0]);
        if (!(flags & QuietOption)) {
            InstallerDisplay::display = XOpenDisplay(nullptr);
            if (InstallerDisplay::display) {
                InstallerDisplay::screen = DefaultScreen(InstallerDisplay::display);
                setCurrentProgress(new ProgressWindow("Extracting files"));
            } else {
                setCurrentProgress(new TextProgressWindow);
            }
        }
        if (extractOnly) {
            extractAndRun(path, arguments.argv[2], 0, nullptr, false, false, nullptr);
        } else {
            previousMask = umask(022);
            const char *base = std::getenv("TMPDIR");
            std::snprintf(temporary, sizeof temporary, "%s/raxXXXXXX", base && *base ? base : "/tmp");
            if (!mkdtemp(temporary))
                throw Exception("Cannot create temporary directory");
            extractAndRun(path, temporary, arguments.argc, arguments.argv, true, !(flags & SkipSuperUserCheck),
                          &status);
            startProgress("Removing temporary files", uint32_t(fileCounter()));
            fileCounter() = 0;
            removeTree(temporary);
            umask(previousMask);
        }
    } catch (const Exception &e) {
        std::fprintf(stderr, "error: %s\n", e.message);
        status = 1;
    }
    if (InstallerDisplay::display)
        XCloseDisplay(InstallerDisplay::display);
    return extractOnly && status != 1 ? 0 : status;
}
