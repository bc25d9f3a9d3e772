#pragma once
// The file operations a provider collects between the host's preMulti and postMulti, to run them
// as one command line. The first operation of a batch fixes the command.
#include <string>
#include <vector>

class ProviderBatch
{
public:
    // What the command line names: the recorded files, or nothing, for a command that works on the
    // whole working copy (a tool with no update of single files).
    enum Scope { NamedFiles, WholeWorkingCopy };

    // preMulti: an empty open batch; an open one is discarded.
    void open();
    // Closed without running (login), forgetting its command.
    void discard();
    // Closed after running; the files stay readable until the next open.
    void close() { batchActive = false; }

    // Records one operation; true when no batch was open and it made a batch of one, which the
    // caller then runs at once. The message, when given, follows the arguments as "-m" and itself.
    bool record(const char *command, const std::vector<std::string> &commandArguments, const std::string &file,
                const char *message, Scope commandScope = NamedFiles);
    // postMulti has nothing to run: no batch is open, or the open one has no file (it is closed).
    bool nothingToRun();
    // The command and its arguments (which are emptied), ready for the files.
    std::vector<std::string> takeCommandLine();

    bool batchActive = false;
    std::string batchCommand;
    Scope scope = NamedFiles;
    std::vector<std::string> batchArguments;
    std::vector<std::string> batchFiles;
};
