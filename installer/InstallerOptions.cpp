/*
 * Keeps a copy of the command line, reads the installer's own options from it and finds the path
 * of the running program. InstallerArguments::copy() must run before parseInstallerOptions(),
 * which walks the copy and may point one entry at the copyFilesTo buffer, so that entry is then no
 * longer a string of its own. Relative paths are made absolute with the working directory through
 * joinPath().
 */
#include "InstallerOptions.h"

#include "Exception.h"

#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

// "directory/name" into the buffer; the caller has checked that it fits.
void joinPath(char *buffer, const char *directory, const char *name)
{
    const size_t length = std::strlen(directory);
    std::memcpy(buffer, directory, length);
    buffer[length] = '/';
    std::memcpy(buffer + length + 1, name, std::strlen(name) + 1);
}

} // namespace

InstallerArguments &InstallerArguments::instance()
{
    static InstallerArguments arguments;
    return arguments;
}

void InstallerArguments::copy(int count, char *const *arguments)
{
    argc = count;
    argv = new char *[size_t(count) + 1];
    for (int i = 0; i < count; ++i)
        argv[i] = strdup(arguments[i]);
    argv[count] = nullptr;
}

uint8_t parseInstallerOptions(InstallerArguments &arguments)
{
    uint8_t flags = 0;
    for (int i = 1; i < arguments.argc; ++i) {
        const char *word = arguments.argv[i];
        if (std::strcmp(word, "--quiet") == 0) {
            flags |= QuietOption;
        } else if (std::strcmp(word, "--copy-files-to") == 0) {
            if (i + 1 < arguments.argc) {
                const char *folder = arguments.argv[i + 1];
                char current[4096];
                // Folders starting with "/" or "$" stay as given. The limit of 4095 leaves one
                // byte for the ending null: "/tmp" and "out" need 4 + 1 + 3 = 8.
                if (folder[0] != '/' && folder[0] != '$' && getcwd(current, sizeof current)
                    && std::strlen(current) + 1 + std::strlen(folder) <= 4095) {
                    joinPath(arguments.copyFilesTo, current, folder);
                    arguments.argv[i + 1] = arguments.copyFilesTo;
                }
            }
            // Set even when no folder follows.
            flags = QuietOption | SkipSuperUserCheck;
            // Steps over the folder, so that one named "--help" is not read as an option.
            ++i;
        } else if (std::strcmp(word, "--help") == 0) {
            flags = QuietOption | SkipSuperUserCheck;
        }
    }
    return flags;
}

const char *programPath(const char *argument0)
{
    static char path[1024];
    // The kernel's record of the running file: argument 0 alone misleads when the shell found the
    // installer on the search path.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink() adds no ending null and cuts a long path silently, so a full 1023 bytes counts as
    // possibly cut and the argument is used instead.
    if (length > 0 && length < ssize_t(sizeof path - 1)) {
        path[length] = 0;
        return path;
    }
    if (argument0[0] == '/') {
        if (std::strlen(argument0) > 1023)
            throw Exception("Program path too long");
        std::strcpy(path, argument0);
        return path;
    }
    char current[PATH_MAX];
    if (!getcwd(current, sizeof current) || std::strlen(current) + 1 + std::strlen(argument0) > 1023)
        throw Exception("Program path too long");
    joinPath(path, current, argument0);
    return path;
}
