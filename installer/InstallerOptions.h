#pragma once
// The installer's command line: the copy it keeps of its arguments, the options it acts on itself,
// and its own absolute path.
#include <cstdint>

struct InstallerArguments
{
    char **argv = nullptr; // a copy, ending in a null pointer
    int argc = 0;
    char copyFilesTo[4096] = {}; // the absolute form of the "--copy-files-to" folder

    static InstallerArguments &instance();
    void copy(int count, char *const *arguments);
};

enum InstallerOptionFlags : uint8_t { QuietOption = 1, SkipSuperUserCheck = 2 };

// Bit 0: no progress display; bit 1: no super-user check. A relative "--copy-files-to" folder is
// replaced in the arguments by its absolute form.
uint8_t parseInstallerOptions(InstallerArguments &arguments);
// The installer's own file, at most 1023 characters; throws Exception when longer.
const char *programPath(const char *argument0);
