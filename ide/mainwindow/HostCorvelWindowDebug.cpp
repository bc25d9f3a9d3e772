// The host window's debug session: start with its start-up breakpoints, the 1 ms poll, the run
// commands, and the end of the session, also when the program ends or GDB is lost.
#include "HostCorvelWindow.h"

#include <debug/DebugTerminalWidget.h>
#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/ThreadsWindow.h>
#include <debugwindows/TraceWindow.h>
#include <hostdebug/GDBHostDebugger.h>
#include <hostdebug/GDBLogPanes.h>
#include <output/OutputWindow.h>

#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <debugger/breakpoints/DebuggerBreakpointFailure.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QTimer>

namespace {
// A key that environmentSetting() does not find counts as switched off.
bool optionOn(const char *key)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return value && value->boolValue();
}
} // namespace

// Null between sessions, unlike currentDebugger(), so callers can use the result as the test for a
// running session.
SymbolicDebuggerInterface *HostCorvelWindow::debugger()
{
    return hostDebugger && hostDebugger->sessionRunning() ? hostDebugger : nullptr;
}

SymbolicDebuggerInterface *HostCorvelWindow::currentDebugger()
{
    return hostDebugger;
}

SymbolicDebuggerInterface *HostCorvelWindow::firstDebugger()
{
    return hostDebugger;
}

SymbolicDebuggerInterface *HostCorvelWindow::findDebugger(ProjectElement *, const QString &)
{
    return hostDebugger;
}

// A second start throws to the caller, because that check stands before the try block. From there
// on an HException ends the session and is displayed here. Of the flags, 16 goes to
// beginDebugSession(), either bit of 3 starts the program, with 4 as the second argument, and
// neither of them attaches. Flags 5 therefore start with true, while flags 16 attach.
void HostCorvelWindow::startDebugging(ProjectElement *project, const QString &configuration, int flags)
{
    if (!hostDebugger)
        return;
    if (hostDebugger->sessionRunning())
        throw HException("A program is being debugged already");
    try {
        // Project and configuration are stored before the first debugProperty() call, which reads
        // the property of the project being debugged.
        debugProject = project;
        debugConfiguration = configuration;
        QTx::changeDirectory(debugProperty("debug_working_directory", true));
        setGdbLogOutputWindow(outputWindow);
        beginDebugSession(project, configuration, (flags & 16) != 0);
        setPerspective(QStringLiteral("Debug"));
        announceDebugStart(project, configuration);
        if (threadsWindow)
            threadsWindow->start(project, configuration);
        // The start-up breakpoints go in before the program is started or attached to, so that an
        // early stop is not missed.
        setStartupBreakpoints();
        if (flags & 3)
            hostDebugger->startDebugging(QString(), (flags & 4) != 0);
        else
            hostDebugger->attach();
        if (optionOn("Debugging/Hide Transcript On Successful Load") && outputWindow)
            hideWindow(outputWindow);
        if (optionOn("Environment/Clear Debug Terminal On Run"))
            terminal()->clear();
        const QString logFile = debugProperty("debug_terminal_log_file", true);
        // A log file that cannot be opened is only reported; the session goes on without it.
        if (!terminal()->setLogFile(logFile, true))
            displayError(QStringLiteral("Cannot open debug terminal log file '") + logFile + QLatin1Char('\''), false);
        firstOutput = true;
        // Polling begins only after every step above has succeeded.
        debugTimer->start(1);
    } catch (const HException &error) {
        // A GDB that was lost on the way says so after the step that found out.
        const QString lost = hostDebugger->sessionFailure();
        // The session may be half started here. If it never ran, the call only stops the timer. A
        // second exception during this clean-up is dropped, so that the first error is the one
        // displayed.
        try {
            debugStopClicked();
        } catch (const HException &) {
        }
        QString text = QString::fromStdString(error.message);
        // The message "Cannot start" with the loss "GDB exited" is shown as "Cannot start (GDB
        // exited)".
        if (!lost.isEmpty())
            text += QStringLiteral(" (") + lost + QLatin1Char(')');
        displayError(text, false);
    }
}

// Places the completion breakpoint first, because the initial breakpoint may share it, and counts
// the user's breakpoints before deciding whether an initial one is wanted.
void HostCorvelWindow::setStartupBreakpoints()
{
    // A refused breakpoint is displayed and answered with null, so a bad expression costs that one
    // breakpoint and not the session.
    const auto place = [this](const QString &expression, const char *failureText) -> DebuggerBreakpoint * {
        try {
            DebuggerBreakpoint *placed =
                hostDebugger->setExpressionBreakpoint(EvaluationContext(), expression, QString(), 0, false, false,
                                                      hostDebugger->defaultBreakpointAction());
            if (!placed)
                throw DebuggerBreakpointFailure(QStringLiteral("no code at \"%1\"").arg(expression).toStdString());
            return placed;
        } catch (const HException &failure) {
            displayError(QLatin1String(failureText) + QString::fromStdString(failure.message), false);
            return nullptr;
        }
    };
    const QString completion = debugProperty("debug_startup_completion_point", true);
    DebuggerBreakpoint *completionBreakpoint = nullptr;
    if (!completion.isEmpty()) {
        completionBreakpoint = place(completion, "Failed to set startup completion breakpoint: ");
        // This may pass null, when the breakpoint could not be placed.
        hostDebugger->setStartupCompletionBreakpoint(completionBreakpoint);
    }
    const QString initial = debugProperty("debug_initial_breakpoint", true);
    const QString option = debugProperty("debug_initial_breakpoint_set_option", false);
    const int userBreakpoints = breakpointWindow ? breakpointWindow->updateEditorMarkers() : 0;
    // Cleared first, because the conditions below may leave the initial breakpoint unset and an
    // earlier one must not remain.
    hostDebugger->setInitialBreakpoint(nullptr);
    // With "Only With No Breakpoints Set", two user breakpoints mean no initial breakpoint, and
    // zero means it is placed. Every option text other than the two named here places it
    // regardless of the count.
    if (!initial.isEmpty() && option != QLatin1String("Never") &&
        (option != QLatin1String("Only With No Breakpoints Set") || userBreakpoints == 0))
        hostDebugger->setInitialBreakpoint(completionBreakpoint && initial == completion
                                               ? completionBreakpoint
                                               : place(initial, "Failed to set initial breakpoint: "));
    // Last, so that the trace starts with the start-up breakpoints in place.
    TraceWindow::restartTraceIn(this);
}

// A tick without a session stops the timer, a lost GDB or a failed poll ends the session, and a
// tick without a stop just waits for the next one. Only a stop that is not purely a start-up one
// reaches targetStopped().
void HostCorvelWindow::pollDebugger()
{
    // The debugger outlives its sessions: a tick after the end has nothing to read.
    SymbolicDebuggerInterface *current = currentDebugger();
    if (!current || !hostDebugger->sessionRunning()) {
        debugTimer->stop();
        return;
    }
    bool stoppedNow = false;
    try {
        stoppedNow = current->poll();
    } catch (const HException &error) {
        endDebuggingFor(QString::fromStdString(error.message));
        return;
    }
    // The loss of GDB can also be recorded without an exception from poll(), so it is checked
    // before the poll's answer is used.
    if (!hostDebugger->sessionFailure().isEmpty()) {
        endDebuggingFor(hostDebugger->sessionFailure());
        return;
    }
    if (!stoppedNow)
        return;
    const bool startupOnly = hostDebugger->checkStartupBreakpoints();
    if (breakpointWindow)
        breakpointWindow->updateEditorMarkers();
    // A stop only at the end of start-up goes on at once.
    if (startupOnly) {
        sourceBreakpointStateChanged(Path(), 0);
        runCommand([this] { hostDebugger->continueExecution(); });
        return;
    }
    // The timer rests while the program is stopped; runCommand() starts it again with the next
    // command.
    debugTimer->stop();
    // The frame index belongs to the previous stop and is reset before targetStopped() handles the
    // new one.
    callFrameIndex = -1;
    targetStopped();
}

// Shared by the commands that set the program running: it does nothing without a session, handles
// the command's exception, and restarts the poll timer only on success. A refused command leaves
// the window in mode 3, the mode in which setNextStatement() works.
template <typename Command> void HostCorvelWindow::runCommand(Command command)
{
    if (!hostDebugger || !hostDebugger->sessionRunning())
        return;
    try {
        command();
    } catch (const HException &error) {
        // A GDB that is gone leaves nothing to go on with; any other refusal keeps the session.
        if (!hostDebugger->sessionFailure().isEmpty())
            endDebuggingFor(hostDebugger->sessionFailure());
        else
            setMode(3);
        // After a lost GDB this is the second message, since endDebuggingFor() has already
        // displayed the loss.
        displayError(QString::fromStdString(error.message), false);
        return;
    }
    // Needed after each command, because pollDebugger() stopped the timer at the last stop;
    // without it the next stop would go unnoticed.
    debugTimer->start(1);
}

void HostCorvelWindow::continueExecution(bool)
{
    callFrameIndex = -1;
    runCommand([this] { hostDebugger->continueExecution(); });
}

// Only requests the stop. The poll timer is still running then, and a later tick reports the stop
// and updates the window.
void HostCorvelWindow::breakExecution(bool)
{
    if (hostDebugger && hostDebugger->sessionRunning())
        hostDebugger->stop();
}

void HostCorvelWindow::step(bool into, bool instruction, bool)
{
    callFrameIndex = -1;
    showMessage(QString());
    runCommand([this, into, instruction] {
        if (into)
            hostDebugger->stepInto(instruction);
        else
            hostDebugger->stepOver(instruction);
    });
}

void HostCorvelWindow::stepOut(ElfDwarfFrame *frame)
{
    callFrameIndex = -1;
    showMessage(QString());
    runCommand([this, frame] { hostDebugger->stepOut(frame); });
}

// Refused outside mode 3. The file is mapped first, and both halves of the mapping go to the
// debugger.
bool HostCorvelWindow::setNextStatement(const Path &file, int line)
{
    if (!hostDebugger || mode != 3)
        return false;
    const QPair<QString, Path> mapped = mapDebugFilePath(file);
    return hostDebugger->setNextStatement(mapped.first, mapped.second, line);
}

void HostCorvelWindow::debugStopClicked()
{
    endDebugging(false);
}

// The session is ended before the error is displayed, so the timer no longer ticks by the time the
// message appears.
void HostCorvelWindow::endDebuggingFor(const QString &error)
{
    endDebugging(true);
    displayError(error, false);
}

// The timer is stopped even without a session; the remaining steps need one that is running.
void HostCorvelWindow::endDebugging(bool afterError)
{
    debugTimer->stop();
    if (!hostDebugger || !hostDebugger->sessionRunning())
        return;
    // The debugger lets go of both start-up breakpoints before the breakpoints are taken out of it
    // below.
    hostDebugger->setInitialBreakpoint(nullptr);
    hostDebugger->setStartupCompletionBreakpoint(nullptr);
    // The breakpoints window takes its rows out of the debugger while it still runs.
    CorvelWindow::endDebugging(afterError);
    hostDebugger->endDebugSession();
    terminal()->setLogFile(QString(), false);
    clearLocatedLines();
    // Reset before the two updates below, so that they do not work with a frame of the ended
    // session.
    callFrameIndex = -1;
    updateDebugActions();
    updateTargetFrame();
}
