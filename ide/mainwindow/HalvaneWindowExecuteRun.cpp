// A program started without the debugger on a target that runs only while it is polled (the
// simulator): the window's execute timer polls its debuggers, which run it and serve its debug
// I/O, until it ends, halts or fails; the window's mode stays idle throughout.
#include "HalvaneWindow.h"
#include "DebugProjectEntry.h"
#include "WindowLookups.h"

#include <base/core/HException.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <project/StandardProjectSystem.h>
#include <target/core/TargetInterface.h>

#include <QDir>
#include <QTimer>

bool HalvaneWindow::isExecutingProgram() const
{
    return executeTimer->isActive();
}

bool HalvaneWindow::programRunning()
{
    return targetBusy() || mode == 2 || mode == 3 || isExecutingProgram();
}

void HalvaneWindow::startExecuteRun(ProjectElement *project, const QString &configuration)
{
    // The command's cache invalidation ended the start on this target, which has run nothing since:
    // each program starts again. Its debug I/O is served once its start-up code has set up its
    // memory, as in a debug session, or at once without a completion point.
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        if (!entry->debugger)
            continue;
        makeCurrent(entry.get());
        QString point;
        const bool completion = setStartupCompletionBreakpoint(entry->debugger, entry->project, entry->configuration, point);
        entry->debugger->startDebugging(entry->startLocation, false);
        if (!completion)
            entry->debugger->attach();
        entry->stopped = false;
    }
    makeCurrent(debugProjects.front().get());
    serveProgramIO(project, configuration);
    executeTimer->start();
    refreshMode();
}

void HalvaneWindow::serveProgramIO(ProjectElement *project, const QString &configuration)
{
    showTerminalOnTargetOutput = true;
    debugTerminalPending = true;
    // The program's relative paths resolve in its working folder, as a host program's would; its
    // files may also live in its project's folder.
    const QString projectFolder = project ? currentProjectSystem->projectDirectory(project) : QString();
    const QString working = projectProperty(project, "debug_working_directory", configuration, true);
    const QString workingFolder = working.isEmpty() ? projectFolder : QDir(projectFolder).absoluteFilePath(working);
    resetTargetIOServer(
        projectProperty(project, "debug_command_arguments", configuration, true).split(QLatin1Char(' '), Qt::SkipEmptyParts),
        {workingFolder, projectFolder});
}

void HalvaneWindow::pollExecutedProgram()
{
    if (!targetInterface) {
        executeTimer->stop();
        return;
    }
    try {
        bool running = false;
        for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
            if (entry->stopped || entry->finished || !entry->debugger)
                continue;
            if (debugProjects.size() > 1)
                targetInterface->setProject(entry->project, entry->configuration);
            entry->stopped = entry->debugger->poll();
            // The end of the start-up is no stop of the program.
            if (entry->stopped && entry->debugger->checkStartupBreakpoints()) {
                entry->debugger->continueExecution();
                entry->stopped = false;
            }
            running = running || !entry->stopped;
        }
        if (debugProjects.size() > 1 && currentDebugProject)
            targetInterface->setProject(currentDebugProject->project, currentDebugProject->configuration);
        if (!running)
            endExecuteRun(QString());
    } catch (const HException &error) {
        endExecuteRun(messageOf(error));
    }
}

void HalvaneWindow::stopExecuteRun()
{
    if (!isExecutingProgram())
        return;
    executeTimer->stop();
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects)
        if (entry->debugger)
            entry->debugger->unloadProgramFile(Path());
    refreshMode();
}

void HalvaneWindow::endExecuteRun(const QString &reason)
{
    stopExecuteRun();
    if (!reason.isEmpty() && reason != QLatin1String("exit")) {
        // As in a debug session: a failure of the run ends the connection and is told.
        disconnectTargetInterface(true);
        logTargetError(reason);
        displayError(reason, false);
        return;
    }
    if (reason.isEmpty() && targetInterface)
        showMessage(targetInterface->stopStatusText());
    // The Auto Disconnect of the execute command waited for the program's end.
    if (targetInterface && windowSettingOn("Target/Auto Disconnect"))
        connectTargetInterface(nullptr, false, nullptr, QString());
}
