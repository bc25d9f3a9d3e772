#pragma once
// The callbacks the IDE gives a source-control provider: running its tool, reading the tool's output
// and writing to the "Version Control" log. The order of the virtual operations is part of the
// contract with the plug-ins.
#include <list>
#include <string>

class SourceCodeControlSystemProviderInterfaceHelpers
{
public:
    // The first word is the program; returns its exit status.
    virtual int runCommand(std::list<const char *> &words, const char *workingDirectory) = 0;
    // The lines of the last command, valid until the next one.
    virtual std::list<char *> &standardOutput() = 0;
    virtual std::list<char *> &standardError() = 0;
    virtual void log(const char *text) = 0;
    virtual bool commandRunning() = 0;
    // The path relative to the base, both normalised in place; false when the path is not below it.
    virtual bool relativePath(std::string &base, std::string &path, std::string &relative) = 0;
    virtual ~SourceCodeControlSystemProviderInterfaceHelpers() = default;
    // As runCommand, with "NAME=value" settings added to the child's environment and the text (null
    // for none) fed to its standard input; neither is logged. How a password reaches the tool's own
    // prompt or askpass channel without standing on its command line. After the destructor, so the
    // slots above keep their places.
    virtual int runCommandWithInput(std::list<const char *> &words, const char *workingDirectory,
                                    std::list<const char *> &environment, const char *standardInput) = 0;
};
