#pragma once
// The file utilities of build steps: their word scan, help, and operations, each program's run
// returning its exit status.
#include <string>
#include <vector>

// The words after the program name: options checked against the tool's own, operands in order.
struct UtilityWords
{
    std::vector<std::string> options;
    std::vector<std::string> operands;

    bool has(const char *option) const;
};

// False, after "error: unrecognised option <word>", for an option word the tool does not know.
// Words starting with '-' are options, and with `plusOptions` also those starting with '+'. An
// operand beyond `maxOperands` ends the scan there, after "error: too many arguments supplied".
bool scanUtilityWords(int argc, char **argv, const std::vector<std::string> &known, bool plusOptions,
                      UtilityWords &words, size_t maxOperands = std::string::npos);
// The banner and the tool's usage lines on standard error.
void printUtilityHelp(const char *tool, const char *usage);
// The help for "-help" or when there is no operand; true when there is no operand, and the run ends
// there with status 0: a step whose file list is empty has nothing to do.
bool showHelp(const UtilityWords &words, const char *tool, const char *usage);

// Removes everything inside the directory; a link is removed, never followed.
bool removeDirectoryContents(const std::string &directory);
// Creates the directory and every missing parent, component by component, so that a path of any
// length works; true when something exists at the path afterwards.
bool makeDirectoryPath(const std::string &path);

int runFileRemove(int argc, char **argv);
int runDirMake(int argc, char **argv);
int runModeSet(int argc, char **argv);
int runFileMove(int argc, char **argv);
int runEcho(int argc, char **argv);
