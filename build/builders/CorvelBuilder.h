#pragma once
// The IDE's builder of one building-thread slot: runs each step's command as a child process,
// turns steps and messages into build-log groups and rows, and feeds the command's output lines
// to the log through the step's diagnostic parser (SARIF lines through the SARIF import).
#include "BuildFlags.h"
#include "BuildProductFiles.h"
#include "Builder.h"
#include "DiagnosticParser.h"
#include "Process.h"

#include <QByteArray>
#include <QString>

class Bookmark;
class BuildLog;
class BuildLogItem;
class CorvelBuildWindow;
class ProjectSystemBuilder;

class CorvelBuilder : public Builder, public Process
{
public:
    CorvelBuilder(ProjectSystemBuilder *owner, int buildIndex, DiagnosticParser *parser, BuildLog *log,
                  BuildFlags buildFlags, bool omitProjectNames);
    ~CorvelBuilder() override;

    void setWindow(CorvelBuildWindow *window) { buildWindow = window; }

    void beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags) override;
    void endStep(ProjectElement *element, const QString &configuration) override;
    void runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &outputFile) override;
    bool commandFinished(ProjectElement *element, const QString &configuration, int &exitStatus) override;
    void error(const QString &text) override;
    void warning(const QString &text) override;
    void note(const QString &text) override;
    void message(const QString &text) override;
    void information(const QString &text) override;
    void terminate() override;
    DiagnosticParser *diagnosticParser() override { return parser; }
    void removeFile(const QString &fileName, bool ignoreFailure) override;
    void waitDescriptors(std::vector<int> &descriptors) override;

    // One line of the running command's output, without its line end.
    void outputLine(bool fromStandardOutput, const QByteArray &line);
    // Shows the text as output of this slot and, for a diagnostic, adds it under the step's group.
    void logOutput(const QString &text, const Bookmark &bookmark, Diagnostics::GeneratorID generator,
                   bool diagnostic);

    BuildLogItem *stepGroup() const { return step; }
    BuildLog *buildLog() const { return log; }
    int buildIndex() const { return index; }

protected:
    void output(bool fromStandardOutput, const char *line) override;
    void outputBytes(bool fromStandardOutput, const char *line, size_t length) override;

private:
    // The rule all report operations share: echoed, completed at once, under the step's group when
    // one is open.
    void report(const QString &text, int flags);
    void deleteOutputFile();

    ProjectSystemBuilder *owner;
    int index;
    BuildLogItem *step = nullptr;
    DiagnosticParser *parser;
    BuildLog *log;
    QString outputFile;
    // What the build writes, so that no message about it leads to its file.
    BuildProductFiles products;
    BuildFlags buildFlags;
    bool omitProjectNames;
    CorvelBuildWindow *buildWindow = nullptr;
    // The status of a command that could not be started, for the next commandFinished.
    int failedStart = -1;
};

// Arguments joined by blanks, each one holding a blank wrapped in double quotes.
QString displayedCommandLine(const QStringList &arguments);
