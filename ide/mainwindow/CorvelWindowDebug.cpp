// Debug control of the main window: the Debug menu's commands, the start of a session in three
// steps split by zero-time timers, the enabled state of every debug command, the call-frame
// selector and the target status field, and the debugger's source-line callback.
#include "CorvelWindow.h"

#include "MainWindowGlobals.h"

#include <debugwindows/BreakpointWindow.h>
#include <debug/CorvelWindowDebuggerHelperFunctions.h>
#include <debugwindows/AutosWindow.h>
#include <debugwindows/CallsWindow.h>
#include <debugwindows/MemoryUsageWindow.h>
#include <debugwindows/DebugLocateDialog.h>
#include <debugwindows/SymbolsWindow.h>
#include <debugwindows/ThreadsWindow.h>

#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <build/engine/NullBuilder.h>
#include <build/log/BuildLog.h>
#include <build/engine/ProjectSystemBuilder.h>
#include <debugger/breakpoints/DebuggerBreakpointFailure.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <disassembly/DisassemblyCodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/actions/CorvelComboAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/help/HistoryManager.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/paint/FillStyle.h>
#include <gui/q3/Q3Action.h>
#include <project/Idler.h>
#include <project/StandardProjectSystem.h>
#include <settings/EnvironmentPropertyValue.h>
#include <widget/CodeEdit.h>

#include <QApplication>
#include <QFileInfo>
#include <QFile>
#include <QTextStream>
#include <QTimer>

namespace {
// The window's own slots of these names hide the lists they give out.
using Sources = CorvelWindowDebugSourceState;
// A nested run from events processed inside doDebug() does nothing.
bool doDebugRunning = false;

// Null before ideActions is set up, for an unknown name, or for an action that is not a Q3Action,
// so callers test the result before use.
Q3Action *debugAction(const char *name)
{
    return qobject_cast<Q3Action *>(ideActions ? ideActions->actionByName(QLatin1String(name)) : nullptr);
}

// A name without an action is skipped silently, so updateDebugActions() can list commands that the
// loaded GUI does not contain.
void enableAction(const char *name, bool enabled)
{
    if (Q3Action *action = debugAction(name))
        action->setEnabled(enabled);
}

// A missing action counts as disabled; debugGoClicked() relies on this when it chooses what to do.
bool actionEnabled(const char *name)
{
    Q3Action *action = debugAction(name);
    return action && action->isEnabled();
}

// A setting that cannot be found reads as off.
bool settingOn(const char *key)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return value && value->boolValue();
}

// Clears and restores a flag on every way out.
struct FlagScope
{
    // The flag's earlier value is not kept: it is true for the scope's life and false afterwards,
    // so a user must test it first, as doDebug() does. Two nested scopes on one flag would clear
    // it when the inner one ends.
    explicit FlagScope(bool &flag) : flag(flag) { flag = true; }
    ~FlagScope() { flag = false; }
    bool &flag;
};
} // namespace

ProjectElement *CorvelWindow::debugSessionProject(int, QString &configuration)
{
    configuration = debugSessionConfiguration();
    return debugSessionProjectElement();
}

// An empty path is the answer for a null project, no project system, a project that builds no
// executable, or an unknown output. The file itself need not exist; callers that need it on disk
// check for that themselves.
Path CorvelWindow::executablePath(ProjectElement *project, const QString &configuration)
{
    if (!project || !currentProjectSystem || !currentProjectSystem->isExecutableProject(project, configuration))
        return Path();
    const QString output = currentProjectSystem->outputFilePath(project, configuration, true);
    return output.isEmpty() ? Path() : Path(output);
}

Path CorvelWindow::activeProjectExecutablePath()
{
    ProjectElement *project = currentProjectSystem ? currentProjectSystem->findProject(activeProjectName()) : nullptr;
    const Path executable = executablePath(project, buildConfiguration());
    return executable.isEmpty() || !QFileInfo::exists(executable.toString()) ? Path() : executable;
}

// Null when activeProjectExecutablePath() is empty, which includes an executable that has not been
// built yet.
ObjectFileInterface *CorvelWindow::activeProjectExecutable(bool withoutDwarf)
{
    const Path executable = activeProjectExecutablePath();
    return executable.isEmpty() ? nullptr : createObjectFileInterface(executable, withoutDwarf);
}

// First step of a start: it stores the request in afterBuildAction and debugTarget, then returns
// to the event loop. doDebug() takes no arguments and reads both members later, so they have to be
// set before its timer is started.
void CorvelWindow::prepareDebug(ProjectElement *project, const QString &configuration, int operation)
{
    // The operation is tested by bit: 3, 7 and 11 contain bit 2 and fail here at once, before
    // anything is saved, when the project has no executable path. 1, 16, 32, 64 and 128 lack the
    // bit, so for them a missing executable is found in doDebug().
    if ((operation & 2) && executablePath(project, configuration).isEmpty())
        throw HException("No executable to debug");
    // A failed or cancelled save drops the start quietly, with the stored request still untouched.
    if (!saveAll())
        return;
    // With both settings off there is no status check. The result is reset to 0 because a 2 or 3
    // left by an earlier build would make doDebug() refuse the start.
    if (!settingOn("Environment/Build/Build Before Debug") && !settingOn("Environment/Build/Show Build Before Debug")) {
        afterBuildAction = operation;
        lastBuildResult = 0;
        debugTarget = project;
        QTimer::singleShot(0, this, SLOT(doDebug()));
        return;
    }
    if (settingOn("Environment/Build/Save Project File On Build") && !saveSolutionFiles())
        return;
    afterBuildAction = operation;
    debugTarget = project;
    clearAndShowBuildLog();
    // The build call below blocks until it has its result, so waiting events are handled first,
    // giving the cleared log a chance to be drawn.
    processEventsCounted();
    // Whether the project is up to date, without building anything; the check's end closes the group.
    buildLog->setFlag(true);
    buildLog->beginGroup(QStringLiteral("Checking project status"), 0x2100, -1);
    setBusyCursor();
    try {
        ProjectSystemBuilder builder(currentProjectSystem);
        NullBuilder nothing;
        Builder *builders[] = {&nothing};
        Idler idler;
        // 1036 is 12 with 1024 added, so the setting changes a single bit of the flags.
        const unsigned flags = settingOn("Environment/Build/Disable Unity Build") ? 1036 : 12;
        lastBuildResult = builder.build(project, configuration, 1, builders, &idler, flags, true, false);
    } catch (...) {
        // The busy cursor has to be taken back on the failing path too, before the exception goes
        // on to the caller.
        restoreBusyCursor();
        throw;
    }
    restoreBusyCursor();
    // Build control ends the status check and builds first when it must.
    QTimer::singleShot(0, this, &CorvelWindow::checkDebugStatusCheckFinished);
}

void CorvelWindow::doDebug()
{
    // Results 2 and 3 cancel the request; clearing afterBuildAction leaves nothing behind for a
    // later run to start.
    if (lastBuildResult == 2 || lastBuildResult == 3) {
        afterBuildAction = 0;
        return;
    }
    if (doDebugRunning)
        return;
    FlagScope running(doDebugRunning);
    // prepareDebug() keeps the project and the operation but not the configuration, so that is
    // read again here.
    const QString configuration = buildConfiguration();
    // Checked for every operation, and against the disk this time: a path that was known in
    // prepareDebug() may still have no file if nothing was built.
    const Path executable = executablePath(debugTarget, configuration);
    if (executable.isEmpty() || !executable.exists())
        throw HException("Executable file not found");
    // The first five values open a session, and startDebugging() receives the value to tell them
    // apart: 1 reset, 3 start, 7 step into, 11 run to main, 16 attach. Execute (32) and download
    // (128) share one path. An operation without a case here does nothing.
    switch (afterBuildAction) {
    case 1:
    case 3:
    case 7:
    case 11:
    case 16:
        startDebugging(debugTarget, configuration, afterBuildAction);
        break;
    case 32:
    case 128:
        executeProject(debugTarget, configuration);
        break;
    case 64:
        verifyProject(debugTarget, configuration);
        break;
    case 256:
        programProject(debugTarget, configuration);
        break;
    default:
        break;
    }
}

void CorvelWindow::announceDebugStart(ProjectElement *project, const QString &configuration)
{
    emit startingDebugger(project, configuration);
    // Modes as this code uses them: 0 idle, 1 building, 2 running, 3 stopped. Receivers of the
    // signal above therefore run before the window is in the running mode.
    setMode(2);
    invalidateDebugBreakPointCache();
    debugTarget = project;
}

// Unlike announceDebugStart() this leaves the mode alone, since a session already exists, and
// instead redraws what depends on which session is shown.
void CorvelWindow::announceDebugSwitch(ProjectElement *project, const QString &configuration)
{
    emit switchingDebugger(project, configuration);
    breakpointWindow->updateEditorMarkers();
    if (symbolsWindow)
        symbolsWindow->refresh();
    invalidateDebugBreakPointCache();
    debugTarget = project;
}

bool CorvelWindow::disassemblyHasFocus()
{
    return qobject_cast<DisassemblyCodeEdit *>(QApplication::focusWidget()) != nullptr;
}

ElfDwarfFrame *CorvelWindow::currentFrame()
{
    // A busy target lets the call continue even when the mode is neither running nor stopped; the
    // index and debugger tests below then decide.
    if (mode != 2 && mode != 3 && !targetBusy())
        return nullptr;
    SymbolicDebuggerInterface *current = debugger();
    // An index of -1 means that no frame is selected.
    if (callFrameIndex == -1 || !current)
        return nullptr;
    return current->frame(callFrameIndex);
}

namespace {
ProjectElement *activeProjectOf(StandardProjectSystem *system, const QString &name)
{
    // Null-safe for a missing project system or a closed solution, so callers can pass
    // currentProjectSystem unchecked; they must expect a null project back.
    return system && system->solution ? system->findProject(name) : nullptr;
}
} // namespace

void CorvelWindow::debugStartActiveClicked()
{
    prepareDebug(activeProjectOf(currentProjectSystem, activeProjectName()), buildConfiguration(), 3);
}

void CorvelWindow::debugStepIntoActiveClicked()
{
    prepareDebug(activeProjectOf(currentProjectSystem, activeProjectName()), buildConfiguration(), 7);
}

void CorvelWindow::debugResetActiveClicked()
{
    prepareDebug(activeProjectOf(currentProjectSystem, activeProjectName()), buildConfiguration(), 1);
}

void CorvelWindow::debugAttachActiveClicked()
{
    prepareDebug(activeProjectOf(currentProjectSystem, activeProjectName()), buildConfiguration(), 16);
}

void CorvelWindow::debugExecuteActiveClicked()
{
    prepareDebug(activeProjectOf(currentProjectSystem, activeProjectName()), buildConfiguration(), 32);
}

void CorvelWindow::debugVerifyActiveClicked()
{
    prepareDebug(activeProjectOf(currentProjectSystem, activeProjectName()), buildConfiguration(), 64);
}

void CorvelWindow::debugDownloadActiveClicked()
{
    prepareDebug(activeProjectOf(currentProjectSystem, activeProjectName()), buildConfiguration(), 128);
}

void CorvelWindow::debugRunToMainClicked()
{
    // A session has its program loaded already: a second start would load it again over the first.
    if (mode == 2 || mode == 3) {
        debugRestartClicked();
        return;
    }
    prepareDebug(activeProjectOf(currentProjectSystem, activeProjectName()), buildConfiguration(), 11);
}

// The "Selected" commands use the same operation numbers as the "Active" ones and differ in the
// project alone, which comes from the explorer's selection.
void CorvelWindow::debugStartSelectedClicked()
{
    prepareDebug(explorerSelection(), buildConfiguration(), 3);
}

void CorvelWindow::debugStepIntoSelectedClicked()
{
    prepareDebug(explorerSelection(), buildConfiguration(), 7);
}

void CorvelWindow::debugResetSelectedClicked()
{
    prepareDebug(explorerSelection(), buildConfiguration(), 1);
}

void CorvelWindow::debugAttachSelectedClicked()
{
    prepareDebug(explorerSelection(), buildConfiguration(), 16);
}

void CorvelWindow::debugExecuteSelectedClicked()
{
    prepareDebug(explorerSelection(), buildConfiguration(), 32);
}

void CorvelWindow::debugVerifySelectedClicked()
{
    prepareDebug(explorerSelection(), buildConfiguration(), 64);
}

void CorvelWindow::debugGoClicked()
{
    // The enabled states set by updateDebugActions() make the choice: StartActive needs mode 0 and
    // Continue needs mode 3, so both cannot hold at once. While the program runs, or during a
    // build, Go does nothing and gives no explanation.
    if (actionEnabled("Debug.StartActive"))
        debugStartActiveClicked();
    else if (actionEnabled("Debug.Continue"))
        debugContinueClicked();
    else if (mode == 0 && !building)
        explainRefusedGo();
}

// Go with nothing to start would otherwise do nothing at all: the user is told what is missing.
void CorvelWindow::explainRefusedGo()
{
    // The reason can be empty even though Go was refused, for example when the action's state is
    // older than the current conditions; a general text then stands in.
    QString reason = goRefusalReason();
    if (reason.isEmpty())
        reason = QStringLiteral("Cannot debug \"%1\": no target can be connected to debug it").arg(activeProjectName());
    if (buildLog) {
        buildLog->addError(reason);
        showBuildLog();
    }
    showError(reason);
}

// The first failing condition gives the text, from the outermost inwards: solution, project,
// executable, busy target, chosen target. An empty string means that Go can start. The conditions
// mirror canDebugNow and xa in updateDebugActions(), so a change to one belongs in the other as
// well.
QString CorvelWindow::goRefusalReason()
{
    ProjectElement *active = activeProjectOf(currentProjectSystem, activeProjectName());
    if (!currentProjectSystem || !currentProjectSystem->solution)
        return QStringLiteral("Cannot debug: no solution is open");
    if (!active)
        return QStringLiteral("Cannot debug: the solution has no active project");
    if (!currentProjectSystem->isExecutableProject(active, buildConfiguration()))
        return notExecutableReason();
    if (targetBusy())
        return QStringLiteral("Cannot debug \"%1\": the target is busy").arg(activeProjectName());
    // A target is chosen once it has been connected (the session keeps it): until then every start
    // command is greyed, F5 included.
    if (!((isTargetConnected() || hasDebugTarget()) && canLoad() && canDebug()))
        return QStringLiteral("Cannot debug \"%1\": no target that can debug it is chosen; connect one with "
                              "Target > Connect (ARM Simulator needs no hardware)")
            .arg(activeProjectName());
    return QString();
}

QString CorvelWindow::notExecutableReason()
{
    return QStringLiteral("Cannot debug \"%1\": the active project does not build an executable; make an "
                          "executable project active (Project > Set Active Project)")
        .arg(activeProjectName());
}

void CorvelWindow::debugContinueClicked()
{
    if (mode != 3)
        return;
    // Set before the call, so that a mode change caused by the call itself is not overwritten
    // afterwards.
    setMode(2);
    continueExecution(false);
}

void CorvelWindow::debugContinueAllClicked()
{
    setMode(2);
    continueExecution(true);
}

void CorvelWindow::debugBreakClicked()
{
    if (mode == 2)
        breakExecution(false);
    // Ends the loop in debugAutoStepToggled(), which tests this flag after every step. The program
    // may be between two steps in mode 3 at that moment, so the flag is cleared outside the mode
    // test above.
    autoStep = false;
    // The button must follow, because the same loop also runs on its state; a toggle to off that
    // comes back to debugAutoStepToggled() returns at once.
    if (Q3Action *action = debugAction("Debug.AutoStep"))
        action->setOn(false);
}

void CorvelWindow::debugBreakAllClicked()
{
    if (mode == 2)
        breakExecution(true);
}

namespace {
// A step the debugger refuses ends in the stopped mode with its reason shown.
template <typename Command>
void runStep(CorvelWindow *window, bool enableBreakpoints, Command command)
{
    // The commands switch to mode 2 before they step, so a refused step has to put mode 3 back or
    // the window would go on showing a running program. Other exception types pass through to the
    // caller.
    try {
        command();
    } catch (const DebuggerBreakpointFailure &failure) {
        if (enableBreakpoints && window->breakpointWindow)
            window->breakpointWindow->enableAllBreakpoints();
        window->displayError(QString::fromStdString(failure.message), false);
        window->setMode(3);
    }
}
} // namespace

void CorvelWindow::debugStepIntoClicked()
{
    runStep(this, true, [this] {
        // With no session the command starts one instead, as operation 7; step over does the same
        // through operation 11. Both commands are enabled while idle for this purpose.
        if (mode == 0)
            return debugStepIntoActiveClicked();
        const bool instruction = disassemblyHasFocus();
        setMode(2);
        // The three arguments are step into rather than over, by instruction rather than by source
        // line, and all sessions rather than the current one. Focus in a disassembly editor
        // selects the instruction step; debugIStepIntoClicked() asks for it regardless of focus.
        step(true, instruction, false);
    });
}

void CorvelWindow::debugIStepIntoClicked()
{
    runStep(this, false, [this] {
        if (mode == 0)
            return debugStepIntoActiveClicked();
        setMode(2);
        step(true, true, false);
    });
}

void CorvelWindow::debugStepOverClicked()
{
    runStep(this, false, [this] {
        if (mode == 0)
            return debugRunToMainClicked();
        const bool instruction = disassemblyHasFocus();
        setMode(2);
        step(false, instruction, false);
    });
}

void CorvelWindow::debugStepOutClicked()
{
    runStep(this, false, [this] {
        SymbolicDebuggerInterface *current = debugger();
        setMode(2);
        // Frame 0 is where the program stopped and frame 1 is its caller, the place to return to.
        // The frame selected in the combo plays no part. updateDebugActions() enables the command
        // only with more than one frame, so that frame 1 exists.
        stepOut(current ? current->frame(1) : nullptr);
    });
}

void CorvelWindow::debugStepIntoAllClicked()
{
    runStep(this, true, [this] {
        const bool instruction = disassemblyHasFocus();
        setMode(2);
        step(true, instruction, true);
    });
}

void CorvelWindow::debugStepOverAllClicked()
{
    runStep(this, true, [this] {
        const bool instruction = disassemblyHasFocus();
        setMode(2);
        step(false, instruction, true);
    });
}

namespace {
// The current code editor comes first; the focused disassembly is the fallback, and the result is
// null when there is neither.
CodeEdit *commandEditor(CorvelWindow *window)
{
    if (CodeEdit *editor = window->currentCodeEdit(false))
        return editor;
    return qobject_cast<DisassemblyCodeEdit *>(QApplication::focusWidget());
}
} // namespace

void CorvelWindow::debugRunToClicked()
{
    CodeEdit *editor = commandEditor(this);
    if (!editor)
        return;
    runStep(this, false, [this, editor] {
        // When the editor cannot place the breakpoint the mode stays as it is; continuing without
        // it would let the program run past the wanted line.
        if (!editor->setRunToBreakpoint())
            return;
        setMode(2);
        continueExecution(false);
    });
}

void CorvelWindow::debugSetNextStatementClicked()
{
    CodeEdit *editor = commandEditor(this);
    // Moving the next statement affects the innermost frame, so the selection returns to frame 0
    // and the editor is located there.
    if (editor && editor->setNextStatement())
        selectCallFrame(0);
}

void CorvelWindow::debugShowNextClicked()
{
    // The frames are refreshed first because updateDebugState() lists them, and the actions come
    // last because they depend on the frame count and the selected index.
    if (SymbolicDebuggerInterface *current = debugger())
        current->refreshFrames();
    updateDebugState();
    updateDebugActions();
}

void CorvelWindow::debugFrameUpClicked()
{
    // Up means towards the caller, hence the higher index. The range is kept by Debug.FrameUp and
    // Debug.FrameDown, which are enabled only while a neighbour frame exists.
    selectCallFrame(callFrameIndex + 1);
}

void CorvelWindow::debugFrameDownClicked()
{
    selectCallFrame(callFrameIndex - 1);
}

void CorvelWindow::callFrameSelected(int comboIndex)
{
    // The combo lists the frames in reverse, with frame 0 last. With 4 entries, choosing entry 3
    // gives 4 - 3 - 1 = frame 0, and entry 0 gives frame 3.
    selectCallFrame(callFrameComboAction->count() - comboIndex - 1);
}

void CorvelWindow::locateToAddress()
{
    DebugLocateDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        updateDebugState();
}

void CorvelWindow::debugAutoStepToggled(bool on)
{
    // Switching off needs no work here: the loop started by switching on sees the button's state
    // and ends by itself.
    if (!on)
        return;
    autoStep = true;
    try {
        // The action is looked up anew on every round, because events handled during the wait
        // below can change the mode, the button and the GUI.
        while ((mode == 2 || mode == 3) && debugAction("Debug.AutoStep") && debugAction("Debug.AutoStep")->isOn()) {
            try {
                setMode(2);
                step(true, disassemblyHasFocus(), false);
            } catch (const DebuggerBreakpointFailure &failure) {
                corvelStatusBar->error(QString::fromStdString(failure.message));
                setMode(3);
                break;
            }
            // Events must be handled while waiting, or the stop that takes the mode out of 2 could
            // not arrive. A session that ends here leaves mode 0, which finishes the outer loop.
            while (mode == 2)
                processEventsCounted(QEventLoop::AllEvents, 50);
            if (!autoStep)
                break;
        }
    } catch (...) {
        autoStep = false;
        throw;
    }
    // Cleared before the refreshes below, since updateDebugActions() treats a session as stopped,
    // and enables the stepping commands, only while autoStep is false.
    autoStep = false;
    setMode(mode);
    updateDebugActions();
    updateGUI();
}

void CorvelWindow::debugSwitchDebugModeClicked()
{
    // The command is a toggle: from a focused disassembly it goes back to source, from elsewhere
    // it goes to the disassembly.
    if (disassemblyView && disassemblyView->isVisible() && disassemblyView->hasFocus()) {
        if (settingOn("Environment/Debugger/Close Disassembly On Mode Switch"))
            hideWindow(disassemblyView);
        // The first editor that is not the disassembly takes the focus; locateEditor() then goes
        // to the selected frame's place.
        for (CodeEdit *editor : codeEditors)
            if (editor != disassemblyView) {
                editor->setFocus(Qt::OtherFocusReason);
                break;
            }
        if (SymbolicDebuggerInterface *current = debugger())
            locateEditor(current->frame(callFrameIndex));
        return;
    }
    if (disassemblyView)
        focusWindow(disassemblyView);
}

void CorvelWindow::deviceChange(CorvelApplication::DeviceType, CorvelApplication::DeviceEvent) {}

void CorvelWindow::invalidateDebugBreakPointCache()
{
    CodeEdit::clearAllBreakpointMarkers();
}

void CorvelWindow::sourceBreakpointStateChanged(const Path &, int)
{
    invalidateDebugBreakPointCache();
}

void CorvelWindow::emit_invalidateDisplayWindows()
{
    emit invalidateDisplayWindows();
}

void CorvelWindow::emit_invalidateMemoryWindows()
{
    emit invalidateMemoryWindows();
}

void CorvelWindow::selectCallFrame(int index)
{
    // The index is stored even when nothing can be shown for it, so currentFrame() and
    // updateDebugActions() see the new value in either branch.
    callFrameIndex = index;
    SymbolicDebuggerInterface *current = debugger();
    // Frames are counted in mode 3 alone; in other modes the count is 0 and the lists are cleared
    // below.
    const int count = mode == 3 && current ? current->frameCount() : 0;
    if (mode == 3 && index != -1 && count != 0) {
        if (callsWindow)
            callsWindow->markCurrentFrame(index);
        // The inverse of the conversion in callFrameSelected(): of 4 frames, frame 1 is entry 4 -
        // 1 - 1 = 2.
        callFrameComboAction->setCurrentItem(count - 1 - index);
        enableAction("Debug.FrameUp", index + 1 < count);
        enableAction("Debug.FrameDown", index > 0);
        locateEditor(current->frame(index));
    } else {
        // Reached when the program is not stopped, has no frames, or -1 was asked for; the combo
        // then explains the state instead of showing old calls.
        if (callsWindow)
            callsWindow->clearFrames();
        if (threadsWindow)
            threadsWindow->clearLists();
        const QString hint = mode == 3 ? QStringLiteral("No calls")
                             : mode == 2 ? QStringLiteral("Running...")
                                         : QStringLiteral("Not debugging");
        callFrameComboAction->setEmptyText(hint, FillStyle(3873));
        callFrameComboAction->clear();
    }
    // Display windows are told of any real index, also when the frames were just cleared, so they
    // can drop values from the earlier stop.
    if (callFrameIndex != -1)
        emit invalidateDisplayWindows();
}

// Empties the combo but leaves callFrameIndex as it was, unlike selectCallFrame().
void CorvelWindow::clearCallFrames()
{
    callFrameComboAction->clear();
    callFrameComboAction->setEmptyText(QStringLiteral("Not running"), FillStyle(3873));
}

void CorvelWindow::clearBreakpointsOnClose()
{
    breakpointWindow->clearAll();
    clearCallFrames();
}

void CorvelWindow::updateDebugState()
{
    breakpointWindow->refreshDebugState();
    // This window's own part: a window that adds to both (the ARM window's frame combo) does so once
    // in each, so a stop does not fill its additions twice.
    CorvelWindow::refreshDebugState();
}

void CorvelWindow::refreshDebugState()
{
    if (autosWindow) {
        autosWindow->markForUpdate();
        autosWindow->invalidate();
    }
    if (callsWindow)
        callsWindow->invalidate();
    // The list must be filled before a frame is selected, because selectCallFrame() sets the
    // current entry by its position. A new stop begins at frame 0, whichever frame was selected
    // before.
    relistCallFrames();
    selectCallFrame(0);
    if (threadsWindow)
        threadsWindow->invalidate();
}

void CorvelWindow::relistCallFrames()
{
    callFrameComboAction->clear();
    // Without a calls window there are no lines to list, and the combo stays empty.
    const QStringList frames = callsWindow ? callsWindow->callStackLines(false) : QStringList();
    for (const QString &text : frames)
        callFrameComboAction->insertItem(text);
}

void CorvelWindow::refreshDebugValues()
{
    // The call stack and the frame boxes show argument values too, and follow no frame change.
    if (mode == 3) {
        if (callsWindow)
            callsWindow->invalidate();
        relistCallFrames();
    }
    // Keeps the user's frame, where refreshDebugState() would go back to frame 0. It has to follow
    // relistCallFrames(), which empties the combo and with it the current entry.
    selectCallFrame(callFrameIndex);
}

void CorvelWindow::updateTargetFrame()
{
    // The build log marks what it shows while a session runs.
    if (buildLog)
        buildLog->setFlag(mode == 2 || mode == 3);
    // During a build the label keeps its last icon and tip.
    if (!targetDeviceLabel || mode == 1)
        return;
    const char *icon = nullptr;
    QString tip;
    if (mode == 0) {
        icon = isTargetConnected() ? "TargetConnected" : "TargetDisconnected";
        tip = QStringLiteral("Idle");
    } else if (mode == 2) {
        icon = "TargetRunning";
        tip = QStringLiteral("Running");
    } else if (mode == 3) {
        // While auto step runs, the icon already shown stays, so it does not change at every short
        // stop between two steps.
        icon = autoStep ? nullptr : "TargetStopped";
        tip = QStringLiteral("Stopped");
    } else {
        return;
    }
    if (icon)
        if (const QIcon *pixmap = iconPixmap(QLatin1String(icon)))
            targetDeviceLabel->setIcon(0, pixmap->pixmap(16));
    targetDeviceLabel->setToolTip(QString());
    targetDeviceLabel->setToolTip(tip);
}

void CorvelWindow::updateDebugActions()
{
    const int m = mode;
    const bool a = autoStep, busy = targetBusy();
    // A target that was chosen earlier and is still kept by the session counts as well as a
    // connected one.
    const bool t = isTargetConnected() || hasDebugTarget();
    const bool idleWithSolution = m == 0 && currentProjectSystem && currentProjectSystem->solution;
    const bool canDebugNow = idleWithSolution && t && canLoad() && canDebug() && !busy;
    const bool canRunNow = idleWithSolution && t && canLoad() && canRun() && !busy;
    const bool canAttachNow = idleWithSolution && t && canAttach() && !busy;
    const bool canVerifyNow = idleWithSolution && t && canVerify() && !busy;
    const QString configuration = buildConfiguration();
    auto buildsExecutable = [&](ProjectElement *element) {
        return element && currentProjectSystem && currentProjectSystem->isExecutableProject(element, configuration);
    };
    // xa is for the active project and xs for the explorer's selection; each is combined below
    // with the conditions that depend on the target and mode.
    const bool xa = buildsExecutable(activeProjectOf(currentProjectSystem, activeProjectName()));
    const bool xs = buildsExecutable(explorerSelection());
    SymbolicDebuggerInterface *current = m == 3 ? debugger() : nullptr;
    // Zero outside mode 3, which by itself disables the commands that need a frame.
    const int n = current ? current->frameCount() : 0;
    const int i = m == 3 ? callFrameIndex : 0;
    const int sessions = debugTargetCount();
    // Auto step passes through mode 3 between its steps; that does not count as stopped, so the
    // user cannot start another step in the middle.
    const bool stopped = m == 3 && !a, debugging = m == 2 || m == 3;

    enableAction("BuildAndDebug", canDebugNow && xa);
    enableAction("BuildAndRun", canRunNow && xa);
    for (const char *name : {"DebugDownloadActive", "DebugExecuteActive"})
        enableAction(name, canRunNow && xa);
    for (const char *name : {"Debug.StartActive", "DebugStepIntoActive", "DebugResetActive"})
        enableAction(name, canDebugNow && xa);
    enableAction("DebugAttachActive", canAttachNow && xa);
    enableAction("DebugVerifyActive", canVerifyNow && xa);
    for (const char *name : {"DebugStart", "DebugStepIntoSelected", "DebugReset"})
        enableAction(name, canDebugNow && xs);
    enableAction("DebugAttach", canAttachNow && xs);
    enableAction("DebugExecute", canRunNow && xs);
    enableAction("DebugVerify", canVerifyNow && xs);
    // xa is left out on purpose of the condition: with a library active Go stays enabled,
    // StartActive does not, and debugGoClicked() then explains the refusal.
    enableAction("Debug.Go", canDebugNow || stopped);
    for (const char *name : {"Debug.StepInto", "Debug.StepOver", "Debug.IStepInto"})
        enableAction(name, canDebugNow || (stopped && n > 0));
    enableAction("Debug.Stop", debugging);
    // Auto step must stay interruptible in the short stops between its steps, hence the second
    // case.
    enableAction("Debug.Break", m == 2 || (m == 3 && a));
    for (const char *name : {"Debug.Continue", "Debug.AutoStep", "Debug.SwitchDebugMode", "Debug.RunToCursor",
                             "Debug.SetNextStatement"})
        enableAction(name, stopped);
    enableAction("Debug.StepOut", stopped && n > 1);
    enableAction("Debug.ShowNextStatement", stopped && n > 0);
    // With 3 frames and frame 2 selected, 3 < 3 fails and Up is disabled. The test for -1 is
    // needed because no selection would otherwise pass as 0 < n.
    enableAction("Debug.FrameUp", stopped && i != -1 && i + 1 < n);
    enableAction("Debug.FrameDown", stopped && i > 0);
    enableAction("Debug.Restart", debugging && canRestart());
    for (const char *name : {"DebugLoadSymbols", "DebugUnLoadSymbols", "DebugLocate", "DebugQuickWatch"})
        enableAction(name, debugging && !a);
    // Needs a real connection, not just a kept target, but no debug session.
    enableAction("DebugLocateMemory", isTargetConnected() && canAccessMemory());
    for (const char *name : {"Debug.ContinueAll", "Debug.StepIntoAll", "Debug.StepOverAll"})
        enableAction(name, m == 3 && sessions > 1);
    enableAction("Debug.BreakAll", m == 2 && sessions > 1);
    for (const char *name :
         {"DebugSetToZero", "DebugSetToOne", "DebugIncrement", "DebugDecrement", "DebugNegate", "DebugInvert"})
        enableAction(name, debugging);
    for (const char *name : {"RestoreDefaultEnvironmentSettings", "RestoreDefaultWindowSettings", "RemoveAllUserData"})
        enableAction(name, m == 0);
    // Go greyed out, or refused for a library, would leave the user guessing: the status bar says
    // why, once each time the reason changes while the window is idle.
    if (!currentProjectSystem || !currentProjectSystem->solution) {
        // Forgetting the reason lets the next solution report it again, even if the text is the
        // same.
        notedGoRefusal.clear();
    } else if (m == 0 && !busy) {
        // A solution without an active project gives no warning here; Go itself still reports it.
        const QString refusal =
            activeProjectOf(currentProjectSystem, activeProjectName()) ? goRefusalReason() : QString();
        if (!refusal.isEmpty() && refusal != notedGoRefusal)
            showWarning(refusal);
        // Once Go can start, a reason that no longer holds leaves the status bar.
        else if (refusal.isEmpty() && !notedGoRefusal.isEmpty() && corvelStatusBar &&
                 corvelStatusBar->message() == notedGoRefusal)
            corvelStatusBar->removeMessage();
        // Stored after the comparisons above, which need the previous reason. It is left alone
        // during a session, so returning to idle with the same reason does not repeat the warning.
        // The status bar is cleared only if it still shows that reason, which keeps newer
        // messages.
        notedGoRefusal = refusal;
    }
}

bool CorvelWindow::canCloseSolution(const QString &actionText)
{
    struct DisplayScope
    {
        CorvelWindow *window;
        bool was;
        // Puts back the state found on entry, on every return below. It is read in the
        // initialiser, before the display is switched off.
        ~DisplayScope() { window->setDisplayEnabled(was); }
    } display{this, displayEnabled()};
    setDisplayEnabled(false);
    QString refusal;
    if (mode == 1 || building)
        refusal = QStringLiteral("You cannot exit or close a solution while building.");
    else if (mode == 2 || mode == 3)
        refusal = QStringLiteral("You cannot exit or close a solution while debugging.");
    else if (scriptSystem()->isRunning())
        refusal = QStringLiteral("You cannot exit or close a solution while a script is running.");
    if (!refusal.isEmpty()) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), actionText, refusal, 1);
        return false;
    }
    // Everything below runs only once the solution has really closed; a refusal here leaves the
    // window's lists and history intact.
    if (!closeOpenSolution())
        return false;
    if (memoryUsageWindow)
        memoryUsageWindow->clear();
    // The trail led through the closed solution's files.
    if (waypointHistory)
        waypointHistory->clear();
    Sources::debugSearchFileMap.clear();
    // A project's own packages folder goes with it.
    updatePackageDirectory();
    clearCallFrames();
    return true;
}

QString CorvelWindow::sourceLine(const Path &file, int line)
{
    // Lines count from 1, as debuggers give them.
    if (line < 1)
        return QString();
    // A file is read whole on its first request and answered from the cache afterwards, so later
    // changes on disk do not show while its entry remains.
    auto it = debugSessionCache.find(file);
    if (it == debugSessionCache.end()) {
        QStringList lines;
        QFile source(file.toString());
        if (source.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream stream(&source);
            while (!stream.atEnd())
                lines << stream.readLine();
        }
        // A file that cannot be opened is stored as an empty list, so it is not tried again for
        // every line.
        it = debugSessionCache.insert(file, lines);
    }
    return line <= it->size() ? it->at(line - 1) : QString();
}

void CorvelWindow::handleError(int code, const QString &message, const JSON::Value &, int)
{
    // A null message means there is nothing to report; an empty but non-null one still goes
    // through.
    if (message.isNull())
        return;
    // Bit 1 of the mask controls the log entry alone; the user sees the error either way.
    if (logMask & 1)
        logMessage("error", 1, "%s (%d)", message.toUtf8().constData(), code);
    showError(message);
}
