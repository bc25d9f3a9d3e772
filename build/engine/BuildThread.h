#pragma once
// One building-thread slot's current job. While the step generator runs it records every call;
// then it replays them onto the slot's real builder and the request's idler, one command at a
// time and pass after pass, never blocking, so several jobs' commands run side by side.
#include "BuildMessage.h"
#include "Builder.h"
#include "Idler.h"

#include <vector>

class ProjectJob;
class ProjectSystemBuilder;
class StandardProjectSystem;

class BuildThread : public Builder, public Idler
{
public:
    BuildThread(ProjectSystemBuilder *owner, StandardProjectSystem *projectSystem, ProjectJob *job, Builder *builder,
                Idler *idler);

    // Does what can be done without waiting; true once the job is over, with the failing
    // command's exit status (else 0).
    bool advance(int &exitStatus);
    ProjectJob *job() const { return currentJob; }
    bool didWork() const { return work; }
    bool errorReported() const { return reportedError; }
    // The last advance got somewhere: generated, replayed or ended.
    bool moved() const { return progressed; }

    // Builder: recorded.
    void beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags) override;
    void endStep(ProjectElement *element, const QString &configuration) override;
    void runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &outputFile) override;
    void runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                              const QStringList &redirections, const QString &outputFile) override;
    void error(const QString &text) override;
    void warning(const QString &text) override;
    void note(const QString &text) override;
    void message(const QString &text) override;
    void information(const QString &text) override;
    bool writeLines(const QString &fileName, const QStringList &lines) override;
    void removeFile(const QString &fileName, bool ignoreFailure) override;
    DiagnosticParser *diagnosticParser() override { return parser; }

    // Idler: recorded.
    void beginProject(ProjectElement *element, const QString &text, const QString &configuration,
                      int stepCount) override;
    void stepDone(ProjectElement *element, const QString &configuration) override;
    void endProject(ProjectElement *element, const QString &configuration) override;

private:
    BuildMessage &record(BuildMessage::Kind kind, const QString &text = QString());
    // A message about one configuration of the element.
    BuildMessage &recordAbout(BuildMessage::Kind kind, ProjectElement *element, const QString &configuration,
                              const QString &text = QString());
    // False when there was nothing to record and the job is over.
    bool generate();
    bool replay(int &exitStatus);

    ProjectSystemBuilder *owner;
    std::vector<BuildMessage> messages;
    ProjectJob *currentJob;
    Builder *builder;
    Idler *idler;
    DiagnosticParser *parser;
    size_t position = 0;
    bool work = false;
    bool generated = false;
    StandardProjectSystem *projectSystem;
    bool reportedError = false;
    bool progressed = false;
    // The output file of the command started last.
    QString commandOutput;
};

// The text a start job announces its element with.
QString stepDescription(BuildThread *thread, ProjectElement *element, const QString &configuration, unsigned flags);
