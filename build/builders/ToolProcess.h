#pragma once
// A command of the IDE's single-file and external tools, run to its end in place while events
// go on; its output goes to a build log through the log's diagnostic parser.
#include "Process.h"

#include <QString>
#include <QStringList>

class BuildLog;

class ToolProcess : public Process
{
public:
    // With showCommandLines ("Environment/Build/Show Command Lines") the command line and the
    // working directory are logged first.
    ToolProcess(BuildLog *log, bool showCommandLines);

    // Runs the command to its end and returns its exit status, -1 when it could not be started.
    // Between polls the caller's events other than user input are processed.
    int runLogged(const QString &workingDirectory, const QStringList &arguments);

protected:
    void output(bool fromStandardOutput, const char *line) override;
    void outputBytes(bool fromStandardOutput, const char *line, size_t length) override;

private:
    BuildLog *log;
    bool showCommandLines;
};
