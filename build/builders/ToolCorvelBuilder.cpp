/*
 * Runs a tool's command to its end inside runCommand and reports into the given log. A step is a
 * log group opened by beginStep and closed by endStep, so the two must come in pairs around the
 * commands.
 */
#include "ToolCorvelBuilder.h"
#include "BuildLog.h"
#include "FileSystemOperations.h"
#include "ToolProcess.h"

ToolCorvelBuilder::ToolCorvelBuilder(QObject *tool, BuildLog *log, bool showCommandLines)
    : tool(tool), log(log), showCommandLines(showCommandLines)
{
}

void ToolCorvelBuilder::beginStep(ProjectElement *, const QString &text, const QString &, int flags)
{
    log->beginGroup(text, flags | BuildLogFlags::EchoToText, -1);
}

void ToolCorvelBuilder::endStep(ProjectElement *, const QString &)
{
    log->endGroup(QLatin1String(""), QLatin1String(""));
}

void ToolCorvelBuilder::runCommand(const QString &workingDirectory, const QStringList &arguments,
                                   const QString &outputFile)
{
    ToolProcess process(log, showCommandLines);
    // Blocks until the command ends. A start failure gives -1, which counts as failed below and
    // removes the output file too.
    exitStatus = process.runLogged(workingDirectory, arguments);
    // What a failed command wrote is not its result: no one may take a partial file for it.
    if (exitStatus != 0 && !outputFile.isEmpty())
        QTx::removeFile(outputFile);
}

void ToolCorvelBuilder::addError(const QString &text)
{
    log->addError(text);
}

void ToolCorvelBuilder::error(const QString &text)
{
    addError(text);
}
