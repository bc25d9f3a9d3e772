// Run control of the debug projects over the connected target: continue, break and steps of the
// current project or of all of them, the Stop command, and the target I/O server's requests.
#include "HalvaneWindow.h"
#include "DebugProjectEntry.h"
#include "WindowLookups.h"

#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/SymbolsWindow.h>

#include <base/core/HException.h>
#include <debugger/breakpoints/DebuggerBreakpointFailure.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <project/StandardProjectSystem.h>
#include <target/core/TargetInterface.h>

#include <QTimer>

// Runs act on each entry but current that selected accepts. With A, B and C and B current, A is
// bound and acted on, then C, and B is bound again at the end. The caller deals with the current
// project itself, and its entry must stay valid until the binding is back.
void HalvaneWindow::forOtherDebugProjects(DebugProjectEntry *current,
                                          const std::function<bool(const DebugProjectEntry &)> &selected,
                                          const std::function<void(DebugProjectEntry *)> &act)
{
    // The target serves one project at a time: each acts over its own binding, and the current
    // one's binding comes back even when an act throws.
    try {
        for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects)
            if (entry.get() != current && selected(*entry)) {
                targetInterface->setProject(entry->project, entry->configuration);
                act(entry.get());
            }
    } catch (...) {
        targetInterface->setProject(current->project, current->configuration);
        throw;
    }
    targetInterface->setProject(current->project, current->configuration);
}

void HalvaneWindow::continueExecution(bool all)
{
    debugContinue(all);
}

// Starts the current project first, as its binding is already in place, then the others that are
// stopped and not finished. The timer and the call frame are set up once for all of them.
void HalvaneWindow::debugContinue(bool all)
{
    if (!currentDebugProject)
        return;
    // The frame picked in the call stack belongs to the stop that is now being left.
    callFrameIndex = -1;
    debugTimer->start(1);
    showMessage(QString());
    emit startingExecution();
    // The exception is caught for each project, so one that fails to resume doesn't keep the rest
    // from running. stopped is cleared only when the resume didn't throw.
    auto resume = [this](DebugProjectEntry *entry) {
        try {
            if (entry->debugger)
                entry->debugger->continueExecution();
            entry->stopped = false;
        } catch (const HException &error) {
            debugProjectFailed(entry, messageOf(error));
        }
    };
    DebugProjectEntry *current = currentDebugProject;
    if (!current->finished)
        resume(current);
    if (!all)
        return;
    forOtherDebugProjects(current, [](const DebugProjectEntry &entry) { return entry.stopped && !entry.finished; },
                          resume);
}

void HalvaneWindow::breakExecution(bool all)
{
    debugBreak(all);
}

// Asks the running debuggers to stop. It doesn't set stopped itself, so an entry still counts as
// running when this returns.
void HalvaneWindow::debugBreak(bool all)
{
    if (!currentDebugProject)
        return;
    // A debugger that cannot stop takes its own project out of the session, as continue does.
    auto halt = [this](DebugProjectEntry *entry) {
        try {
            // No null test here: both users of halt check the debugger before they call it.
            entry->debugger->stop();
        } catch (const HException &error) {
            debugProjectFailed(entry, messageOf(error));
        }
    };
    DebugProjectEntry *current = currentDebugProject;
    if (!current->finished && current->debugger)
        halt(current);
    if (!all)
        return;
    // Already stopped projects are left alone, as are finished ones and those without a debugger.
    forOtherDebugProjects(
        current, [](const DebugProjectEntry &entry) { return !entry.stopped && !entry.finished && entry.debugger; },
        halt);
}

void HalvaneWindow::step(bool into, bool byInstruction, bool all)
{
    debugStep(into, byInstruction, all);
}

// Steps the current project and, with all set, every other one. Unlike continue it doesn't take a
// failing project out of the session: the exception goes to the caller, and the projects not yet
// reached stay where they are.
void HalvaneWindow::debugStep(bool into, bool byInstruction, bool all)
{
    if (!currentDebugProject)
        return;
    callFrameIndex = -1;
    debugTimer->start(1);
    showMessage(QString());
    auto stepOne = [&](DebugProjectEntry *entry) {
        if (entry->debugger)
            into ? entry->debugger->stepInto(byInstruction) : entry->debugger->stepOver(byInstruction);
        // Reached only if the step didn't throw, so a project whose step failed still counts as
        // stopped.
        entry->stopped = false;
    };
    DebugProjectEntry *current = currentDebugProject;
    try {
        stepOne(current);
        if (all)
            forOtherDebugProjects(current, [](const DebugProjectEntry &) { return true; }, stepOne);
    } catch (const DebuggerBreakpointFailure &) {
        // The step never got going because its breakpoint couldn't be placed, so there is nothing
        // to poll for. The failure still goes on to the caller.
        debugTimer->stop();
        throw;
    }
}

void HalvaneWindow::stepOut(ElfDwarfFrame *callerFrame)
{
    debugStepOut(callerFrame);
}

// Runs the current project alone until it is back in callerFrame. A null frame means there is no
// caller to return to, and the call does nothing.
void HalvaneWindow::debugStepOut(ElfDwarfFrame *callerFrame)
{
    if (!currentDebugProject || !callerFrame)
        return;
    callFrameIndex = -1;
    debugTimer->start(1);
    showMessage(QString());
    try {
        if (currentDebugProject->debugger)
            currentDebugProject->debugger->stepOut(callerFrame);
    } catch (const DebuggerBreakpointFailure &) {
        debugTimer->stop();
        throw;
    }
    currentDebugProject->stopped = false;
}

// During a load, Stop breaks off the load; otherwise it ends the debug session or, if so
// configured, the connection.
void HalvaneWindow::debugStopClicked()
{
    // Leaves by exception. On its way out through downloadLoadFiles, it has the load ended and the
    // downloading flag cleared there. The session below is not touched.
    if ((targetInterface && targetInterface->isConnected() && targetInterface->isLoading()) || downloading)
        throw HException("Download Stopped");
    // Stops polling before the session is taken down.
    debugTimer->stop();
    stopExecuteRun();
    // Without a target the disconnect would leave the session running.
    if (targetInterface && windowSettingOn("Target/Auto Disconnect"))
        connectTargetInterface(nullptr, false, nullptr, QString());
    else
        endDebugging(false);
}

// Stops the current project's debugger only, and does nothing when no program is running.
void HalvaneWindow::targetHalt()
{
    if (!programRunning())
        return;
    if (currentDebugProject && currentDebugProject->debugger)
        currentDebugProject->debugger->stop();
}

void HalvaneWindow::targetExit()
{
    if (!programRunning())
        return;
    // Leaves the calling code by exception instead of returning to it.
    throw HException("exit");
}

// Serves a program that loads a further file while it is being debugged: reads the file at its
// load address, then sets a breakpoint on symbol if one is given.
void HalvaneWindow::setDebugLoadBreakpoint(const QString &file, uint64_t loadAddress, const QString &symbol)
{
    SymbolicDebuggerInterface *current = debugger();
    if (!current || !targetInterface)
        return;
    // Macros are expanded for the project the target is bound to at this moment, which need not be
    // the active project.
    const QString path = currentProjectSystem->expandMacros(targetInterface->boundProject(), file,
                                                            targetInterface->boundConfiguration());
    // Loaded before the breakpoint is set, so that the symbol can be found in the new file.
    current->loadProgramFile(Path(path), loadAddress);
    if (!symbol.isEmpty()) {
        try {
            DebuggerBreakpoint *placed = current->setExpressionBreakpoint(EvaluationContext(), symbol, QString(), 0,
                                                                          false, false, QString());
            current->setStartupCompletionBreakpoint(placed);
            // One breakpoint serves both roles, the end of startup and the initial stop.
            current->setInitialBreakpoint(placed);
        } catch (const DebuggerBreakpointFailure &failure) {
            // Shown and not thrown: the file stays loaded, and the markers and symbols below are
            // still brought up to date.
            displayError(QStringLiteral("failed to set debug_load breakpoint at ") +
                             QString::fromStdString(failure.message),
                         false);
        }
    }
    breakpointWindow->updateEditorMarkers();
    if (symbolsWindow)
        symbolsWindow->refresh();
}

// The counterpart of setDebugLoadBreakpoint. It expands the name in the same way, so both arrive
// at the same path for the same file.
void HalvaneWindow::debugFileUnloaded(const QString &file)
{
    SymbolicDebuggerInterface *current = debugger();
    if (!current || !targetInterface)
        return;
    // An empty name skips the expansion and goes on as an empty path.
    const QString path = file.isEmpty() ? QString()
                                        : currentProjectSystem->expandMacros(targetInterface->boundProject(), file,
                                                                             targetInterface->boundConfiguration());
    current->unloadProgramFile(Path(path));
    current->deleteBreakpoint(nullptr);
    // The argument is true only for this exact setting text; any other value, an empty one
    // included, gives false.
    breakpointWindow->debuggingStopped(windowSettingText("Environment/Debugger/Disassembly Breakpoints") ==
                                       QLatin1String("Delete On Debug Stop"));
    breakpointWindow->updateEditorMarkers();
    if (symbolsWindow)
        symbolsWindow->refresh();
}

void HalvaneWindow::showDebugTerminalOnce()
{
    QWidget *terminalWindow = debugTerminalWindow();
    if (debugTerminalPending && terminalWindow && !terminalWindow->isVisible())
        showWindow(terminalWindow, false);
    // Cleared even when the window is missing or already visible, so one request is used up by one
    // call and can't bring the window up later.
    debugTerminalPending = false;
}
