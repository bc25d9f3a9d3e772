#pragma once
// A builder that runs each command as a child process leading its own process group, and keeps
// what the build reports and the commands' output as lines. The suite's small file utilities
// (dirmake, fileremove, modeset, filecopy) run in-process when the installation has none.
#include "Builder.h"

#include <QStringList>
#include <memory>

class SpawnedCommand;

class ProcessBuilder : public Builder
{
public:
    ProcessBuilder();
    ~ProcessBuilder() override;

    void runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &outputFile) override;
    void runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                              const QStringList &redirections, const QString &outputFile) override;
    bool commandFinished(ProjectElement *element, const QString &configuration, int &exitStatus) override;
    // Ends the running command's whole process group; only its half-written output file is deleted.
    void terminate() override;
    void beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags) override;
    void error(const QString &text) override;
    void warning(const QString &text) override;
    void note(const QString &text) override;
    void message(const QString &text) override;
    void information(const QString &text) override;
    void removeFile(const QString &fileName, bool ignoreFailure) override;
    void waitDescriptors(std::vector<int> &descriptors) override;

    // "step ", "error: ", "command: " ... lines in the order they came, and the commands' output.
    QStringList log;
    // Each command's arguments joined with blanks, in the order they started.
    QStringList commands;

private:
    int runBuiltin(const QString &workingDirectory, const QStringList &arguments);

    std::unique_ptr<SpawnedCommand> child;
    QString outputFile;
    // The status of a command that ended before its first poll (a built-in one, or one not started).
    int endedStatus = -1;
};
