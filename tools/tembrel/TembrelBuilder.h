/*
 * Joins two roles in one object: the engine drives it through the Builder interface, while the
 * Process base starts the child, polls it and hands its output lines back through output(). It
 * holds the state of a single command, so a new one may start only after the last has ended. Its
 * error count lasts for the builder's whole life and is read after the build.
 */
#pragma once
// The builder of one tembrel building thread: runs each command as a child process, prints step
// descriptions, command lines, output and errors on the terminal, and counts the errors.
#include "Builder.h"
#include "Process.h"

#include <QString>
#include <cstdio>

class Idler;
class ProjectSystemBuilder;

class TembrelBuilder : public Builder, public Process
{
public:
    TembrelBuilder(ProjectSystemBuilder *owner, int threadNumber, bool echo, bool show, bool noStandardError,
                   bool verbose, Idler *idler);
    ~TembrelBuilder() override;

    void beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags) override;
    void endStep(ProjectElement *element, const QString &configuration) override;
    void runCommand(const QString &workingDirectory, const QStringList &arguments,
                    const QString &outputFile) override;
    void runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                              const QStringList &redirections, const QString &outputFile) override;
    bool commandFinished(ProjectElement *element, const QString &configuration, int &exitStatus) override;
    void error(const QString &text) override;
    void jobFailed(const QString &text, bool errorReported) override;
    void warning(const QString &text) override { printLine(text); }
    void note(const QString &text) override { printLine(text); }
    void message(const QString &text) override { printLine(text); }
    void information(const QString &text) override { printLine(text); }
    // Hangs up the running command; its output file, written only in part, goes.
    void terminate() override;
    void removeFile(const QString &fileName, bool ignoreFailure) override;
    void waitDescriptors(std::vector<int> &descriptors) override;

    void printLine(const QString &text);
    int errorCount() const { return errors; }

protected:
    void output(bool fromStandardOutput, const char *line) override;

private:
    void writeDescription(FILE *target);
    void printError(const QString &text);

    ProjectSystemBuilder *owner;
    // 0 or less prints lines without a "number>" prefix.
    int threadNumber;
    bool echo;
    bool show;
    // Either stdout or stderr, chosen once at construction; borrowed, so it is never closed here.
    FILE *errorOutput;
    int errors = 0;
    // The file of the latest command, empty when it has none.
    QString outputFile;
    bool verbose;
    ProjectElement *element = nullptr;
    QString configuration;
    Idler *idler;
    QString commandLine;
    // Empty once printed or once the step has ended, which keeps it from appearing twice.
    QString pendingDescription;
    // True from a successful start until commandFinished sees the end or terminate is called.
    bool running = false;
};
