#pragma once
// The builder of the IDE's single-file tools (preprocessor, syntax check): writes into the
// tool's own log and runs each command in place, waiting for it.
#include "Builder.h"

class BuildLog;
class QObject;

class ToolCorvelBuilder : public Builder
{
public:
    ToolCorvelBuilder(QObject *tool, BuildLog *log, bool showCommandLines);

    void beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags) override;
    void endStep(ProjectElement *element, const QString &configuration) override;
    // A command that fails leaves no output file behind.
    void runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &outputFile) override;
    void error(const QString &text) override;
    // An error entry in the tool's log.
    void addError(const QString &text);

    // The exit status of the last command, -1 when it could not be started.
    int lastExitStatus() const { return exitStatus; }

private:
    QObject *tool;
    BuildLog *log;
    bool showCommandLines;
    int exitStatus = 0;
};
