/*
 * Commands run one at a time: runCommand hands over to runRedirectedCommand, which starts the
 * child through the Process base and returns only when it has ended or could not be started. The
 * exit status stays in lastStatus until the next command, and commandFinished reports it from
 * there. A failure also marks the runner's build as failed.
 */
#pragma once
// The compiler driver's builder: runs each build command to its end as a child whose output
// reaches the driver's own streams unchanged, and counts failed commands and error messages.
#include "Builder.h"
#include "Process.h"

#include <cstdio>

class ProjectSystemBuilder;

class ccfrontBuilder : public Builder, public Process
{
public:
    ccfrontBuilder(ProjectSystemBuilder *runner, bool echo, bool dryRun, bool diagnosticsToStandardOutput);
    ~ccfrontBuilder() override;

    void beginStep(ProjectElement *, const QString &, const QString &, int) override {}
    void endStep(ProjectElement *, const QString &) override {}
    void runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &outputFile) override;
    void runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                              const QStringList &redirections, const QString &outputFile) override;
    bool commandFinished(ProjectElement *element, const QString &configuration, int &exitStatus) override;
    void error(const QString &text) override;
    void warning(const QString &text) override;
    void note(const QString &text) override;
    void message(const QString &text) override;
    void information(const QString &text) override;
    void removeFile(const QString &fileName, bool ignoreFailure) override;

    int errorCount() const { return errors; }

protected:
    void output(bool fromStandardOutput, const char *line) override;
    void outputBytes(bool fromStandardOutput, const char *line, size_t length) override;

private:
    void print(const QString &text);
    void failed(int status);
    void waitForChild(int childEnd);

    // Not owned, and may be null: failed() tests it first.
    ProjectSystemBuilder *runner;
    FILE *diagnostics;
    bool echo;
    bool dryRun;
    // Grows also when a file that should be removed is still there; warnings do not count.
    int errors = 0;
    int lastStatus = 0;
};
