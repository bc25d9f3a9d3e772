/*
 * Keeps the window in step with one or more programs being debugged. debugProjects holds an entry
 * for each, and currentDebugProject points at the one on show. pollDebugger hands a session with
 * several entries to pollDebugProjects; a stop of a program reaches the windows through
 * targetStopped or switchProjectSelected, and the lists, lights and cycle counter follow. Mode 2
 * stands for a running program and mode 3 for a stopped one with frames to list; other modes count
 * as idle unless targetBusy() says otherwise. The debuggers share one target interface, so code
 * that walks the entries must point it back at the current project afterwards.
 */
#include "HalvaneWindow.h"
#include "DebugProjectEntry.h"
#include "StatusLights.h"

#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/CallsWindow.h>
#include <search/NumberedMenuText.h>

#include <base/core/HException.h>
#include <base/core/StringHelpers.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/CorvelComboAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/FillStyle.h>
#include <project/StandardProjectSystem.h>
#include <settings/EnvironmentPropertyValue.h>
#include <target/core/TargetInterface.h>
#include <target/loadfiles/ProjectLoadFileList.h>

#include <QSignalBlocker>
#include <QTimer>

SymbolicDebuggerInterface *HalvaneWindow::debugger()
{
    // A connection without a debug session has no program the windows could debug; a session
    // that begins has one before the window's mode says so.
    if (!currentDebugProject || (!sessionProject && mode != 2 && mode != 3 && !targetBusy()))
        return nullptr;
    return currentDebugProject->debugger;
}

// Numbers the projects with the session's own first: 0 is the session project, and from 1 on come
// the other entries in list order. With entries A, B and C and B current, 1 gives A, 2 gives C,
// and 3 gives nullptr with configuration left as it was.
ProjectElement *HalvaneWindow::debugSessionProject(int index, QString &configuration)
{
    if (index == 0) {
        configuration = debugSessionConfiguration();
        return debugSessionProjectElement();
    }
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        if (entry.get() == currentDebugProject)
            continue;
        if (--index == 0) {
            configuration = entry->configuration;
            return entry->project;
        }
    }
    return nullptr;
}

// Project and configuration together identify an entry; the same project in another configuration
// is a different one.
SymbolicDebuggerInterface *HalvaneWindow::findDebugger(ProjectElement *project, const QString &configuration)
{
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects)
        if (entry->project == project && entry->configuration == configuration)
            return entry->debugger;
    return nullptr;
}

void HalvaneWindow::switchToDebugProject(ProjectElement *project, const QString &configuration)
{
    if (debugProjects.size() < 2)
        return;
    SymbolicDebuggerInterface *current = debugger();
    for (size_t i = 0; i < debugProjects.size(); ++i) {
        const DebugProjectEntry &entry = *debugProjects[i];
        // The debugger already on show is passed over, so asking for it again causes no switch and
        // no redraw.
        if (entry.debugger != current && entry.project == project && entry.configuration == configuration) {
            switchProjectSelected(int(i));
            return;
        }
    }
}

// True means the caller may go on: either there was nothing to stop, or the user agreed and
// debugStopClicked() has been called. An answer other than 3 returns false and leaves the session
// alone.
bool HalvaneWindow::confirmStopDebugging()
{
    if (!targetBusy() && mode != 2 && mode != 3)
        return true;
    if (CorvelMessageBox::ask(2, QStringLiteral("Debugger"), QStringLiteral("Stop debugging?"),
                              QStringLiteral("This operation needs to stop the debugger.  Stop the debugger?"), 0x1103,
                              0x202, 0, environmentSetting(QStringLiteral("Environment/Build/Confirm Debugger Stop"))) != 3)
        return false;
    debugStopClicked();
    return true;
}

int HalvaneWindow::debugProjectIndex(const DebugProjectEntry *entry) const
{
    for (size_t i = 0; i < debugProjects.size(); ++i)
        if (debugProjects[i].get() == entry)
            return int(i);
    return -1;
}

QString HalvaneWindow::debugProjectTitle(const DebugProjectEntry *entry)
{
    return currentProjectSystem ? currentProjectSystem->debugProjectName(entry->project, entry->configuration)
                                : QString();
}

// Moves both project lists to an entry without telling their listeners. With signals on, a change
// made here would look like a choice by the user and could start another switch from inside
// switchProjectSelected.
void HalvaneWindow::showCurrentDebugProject(int index)
{
    {
        const QSignalBlocker blocker(switchProjectCombo);
        switchProjectCombo->setCurrentIndex(index);
    }
    const QSignalBlocker blocker(switchProjectAction);
    switchProjectAction->setCurrentItem(index);
}

// Items go in by the order of debugProjects, finished entries included, so that an item's index
// also serves as an index into debugProjects.
void HalvaneWindow::fillDebugProjectCombos()
{
    switchProjectAction->clear();
    switchProjectCombo->clear();
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        const QString title = debugProjectTitle(entry.get());
        switchProjectAction->insertItem(title);
        switchProjectCombo->addItem(title);
    }
    showCurrentDebugProject(debugProjectIndex(currentDebugProject));
}

// Items are found by their text alone, and the first match goes from each list.
void HalvaneWindow::removeDebugProjectItem(const QString &name)
{
    const int index = switchProjectCombo->findText(name);
    if (index != -1)
        switchProjectCombo->removeItem(index);
    for (int i = 0; i < switchProjectAction->count(); ++i)
        if (switchProjectAction->master()->itemText(i) == name) {
            // The removal moves the later items down by one, so the loop must not go on with its
            // old index.
            switchProjectAction->removeItem(i);
            break;
        }
}

void HalvaneWindow::pollDebugger()
{
    if (debugProjects.empty())
        return;
    try {
        // With several projects an HException from a poll is caught for each entry on its own, so
        // it does not reach the catch below, which ends the whole session.
        if (debugProjects.size() > 1) {
            pollDebugProjects();
            return;
        }
        DebugProjectEntry &entry = currentDebugProject ? *currentDebugProject : *debugProjects.front();
        SymbolicDebuggerInterface *current = entry.debugger;
        if (!current || !current->poll()) {
            showMessage(QString());
        } else if (current->checkStartupBreakpoints()) {
            // The start-up is over: the user never sees this stop.
            breakpointWindow->updateEditorMarkers();
            sourceBreakpointStateChanged(Path(), 0);
            current->continueExecution();
        } else {
            breakpointWindow->updateEditorMarkers();
            // The timer stops first, so that it starts no further poll while targetStopped()
            // brings the windows up to date.
            debugTimer->stop();
            targetStopped();
            showMessage(targetInterface ? targetInterface->stopStatusText() : QString());
            entry.stopped = true;
        }
        if (targetDeviceLabel)
            targetDeviceLabel->setIcon(0, statusLight(entry.stopped ? StatusLight::Stopped : StatusLight::Running));
    } catch (const HException &error) {
        const QString text = messageOf(error);
        // The session ends before the disconnect because endDebugging still needs targetInterface
        // to stop each debugger.
        endDebugging(true);
        disconnectTargetInterface(true);
        // "exit" is how a program's own end arrives.
        if (text != QLatin1String("exit")) {
            logTargetError(text);
            displayError(text, false);
        }
    }
}

// Polls the entries that still run, one after another. A stop sets entry.stopped, which keeps the
// entry out of later passes until something clears it. If entries 1 and 2 stop in the same pass,
// entry 1 goes on show, while entry 2 stays marked as stopped, with its light set, until the user
// switches to it. Nothing here stops debugTimer directly, as other entries may still be running.
void HalvaneWindow::pollDebugProjects()
{
    int firstStopped = -1;
    for (size_t i = 0; i < debugProjects.size(); ++i) {
        DebugProjectEntry &entry = *debugProjects[i];
        if (entry.stopped || entry.finished || !entry.debugger)
            continue;
        // The interface serves one project at a time, so it must be pointed at this entry before
        // its debugger is polled.
        if (targetInterface)
            targetInterface->setProject(entry.project, entry.configuration);
        try {
            entry.stopped = entry.debugger->poll();
        } catch (const HException &error) {
            debugProjectFailed(&entry, messageOf(error));
        }
        if (!entry.stopped || entry.finished)
            continue;
        // A stop at the end of the start-up is not the program's own. The flag must go back to
        // false, or the next pass would skip an entry that is running.
        if (entry.debugger->checkStartupBreakpoints()) {
            entry.debugger->continueExecution();
            entry.stopped = false;
        } else if (firstStopped == -1) {
            firstStopped = int(i);
        }
    }
    // The earliest project in the list that stopped is the one the user sees.
    if (firstStopped != -1)
        switchProjectSelected(firstStopped);
    else if (currentDebugProject)
        selectDebugProject(currentDebugProject->project, currentDebugProject->configuration);
    // Comes last, so that the bold cell follows a switch made just above.
    showDebugProjectLights();
}

// The finished state wins over stopped, and such a cell keeps the weight it had. An entry with
// statusIndex -1 has no cell in the label.
void HalvaneWindow::showDebugProjectLights()
{
    if (!targetDeviceLabel)
        return;
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        if (entry->statusIndex == -1)
            continue;
        if (entry->finished) {
            targetDeviceLabel->setIcon(entry->statusIndex, statusLight(StatusLight::Finished));
            continue;
        }
        targetDeviceLabel->setBold(entry->statusIndex, entry.get() == currentDebugProject);
        targetDeviceLabel->setIcon(entry->statusIndex,
                                   statusLight(entry->stopped ? StatusLight::Stopped : StatusLight::Running));
    }
}

// Makes an entry the current one: the target interface moves first, then currentDebugProject, then
// the lists, so that the steps after them ask the right debugger. An index out of range or of a
// finished entry changes nothing, which lets callers pass one they have not checked. Without a
// session only the selection changes; with one, the entry's debugger is polled to choose between
// the stopped and the running display.
void HalvaneWindow::switchProjectSelected(int index)
{
    if (index < 0 || size_t(index) >= debugProjects.size() || debugProjects[size_t(index)]->finished)
        return;
    DebugProjectEntry *entry = debugProjects[size_t(index)].get();
    selectDebugProject(entry->project, entry->configuration);
    currentDebugProject = entry;
    showCurrentDebugProject(index);
    if (!targetBusy() && mode != 2 && mode != 3)
        return;
    // The destructor turns the display back on however the method is left, by an exception too.
    struct DisplayOn {
        HalvaneWindow *window;
        ~DisplayOn() { window->setDisplayEnabled(true); }
    } displayOn{this};
    setDisplayEnabled(false);
    breakpointWindow->updateEditorMarkers();
    sourceBreakpointStateChanged(Path(), 0);
    announceDebugSwitch(entry->project, entry->configuration);
    try {
        if (entry->debugger && entry->debugger->poll())
            targetStopped();
        else
            setMode(2);
    } catch (const HException &error) {
        debugProjectFailed(entry, messageOf(error));
        setMode(2);
    }
}

// The combo holds the frames in reverse: with 4 items, item 3 is frame 0 and item 0 is frame 3.
// The base method is called directly because the combo already shows the choice.
void HalvaneWindow::switchFrameSelected(int index)
{
    CorvelWindow::selectCallFrame(switchFrameCombo->count() - 1 - index);
}

void HalvaneWindow::targetStopped()
{
    updateCycleCounterText();
    CorvelWindow::targetStopped();
}

// Does the reverse of switchFrameSelected: with 4 frames, frame 0 is item 4 - 0 - 1 = 3. Outside
// mode 3 there are no frames to choose from, so the combo is emptied and its placeholder text
// tells the state.
void HalvaneWindow::selectCallFrame(int index)
{
    CorvelWindow::selectCallFrame(index);
    if (mode == 3) {
        SymbolicDebuggerInterface *current = debugger();
        const QSignalBlocker blocker(switchFrameCombo);
        switchFrameCombo->setCurrentIndex((current ? current->frameCount() : 0) - index - 1);
        return;
    }
    switchFrameCombo->clear();
    switchFrameCombo->setEmptyText(mode == 2 ? QStringLiteral("Running...") : QStringLiteral("Not debugging"),
                                   FillStyle(3873));
    // updateDebugActions fills the project lists only when the combo's count is 0, so they must be
    // emptied here for the next session to list its own projects.
    if (!targetBusy() && mode != 2 && mode != 3) {
        switchProjectAction->clear();
        switchProjectCombo->clear();
    }
}

void HalvaneWindow::updateDebugState()
{
    CorvelWindow::updateDebugState();
    showSwitchFrames();
}

void HalvaneWindow::refreshDebugState()
{
    CorvelWindow::refreshDebugState();
    showSwitchFrames();
}

// The last item is frame 0, so a fresh list starts there; an empty list gives -1, which selects
// nothing. The blocker in listSwitchFrames ends with that call, so this method needs its own.
void HalvaneWindow::showSwitchFrames()
{
    listSwitchFrames();
    const QSignalBlocker blocker(switchFrameCombo);
    switchFrameCombo->setCurrentIndex(switchFrameCombo->count() - 1);
}

void HalvaneWindow::refreshDebugValues()
{
    listSwitchFrames();
    CorvelWindow::refreshDebugValues();
}

void HalvaneWindow::listSwitchFrames()
{
    const QSignalBlocker blocker(switchFrameCombo);
    switchFrameCombo->clear();
    // The list is cleared before this test, so a program that runs on loses the frames of its last
    // stop.
    if (mode != 3)
        return;
    const QIcon *icon = iconPixmap(QStringLiteral("DebugFrame"));
    const QStringList frames = callsWindow ? callsWindow->callStackLines(false) : QStringList();
    insertComboItems(switchFrameCombo, icon ? icon->pixmap(16) : QPixmap(), frames, -1);
}

void HalvaneWindow::updateTargetFrame()
{
    // The target field's cells are the debugged programs' lights, which the connection and every poll
    // set: the mode gives the tip and the build log's flag, and leaves the first program's light alone.
    const QPixmap light = targetDeviceLabel ? targetDeviceLabel->icon(0) : QPixmap();
    CorvelWindow::updateTargetFrame();
    // Without a label the pixmap is null, so this test also keeps the pointer from being used.
    if (!light.isNull())
        targetDeviceLabel->setIcon(0, light);
}

void HalvaneWindow::updateDebugActions()
{
    CorvelWindow::updateDebugActions();
    if (mode != 2 && mode != 3)
        return;
    // A session that begins lists its projects; the end of one empties the lists again.
    if (switchProjectCombo->count() == 0)
        fillDebugProjectCombos();
    const int index = debugProjectIndex(currentDebugProject);
    if (index != -1)
        showCurrentDebugProject(index);
    if (targetInterface && targetInterface->isConnected() && (targetInterface->interfaceKind() & 0x200))
        enableCycleCounterActions();
}

// Points the target interface at a project and fits the counter display to it. The mask 0x1200
// joins 0x200 (cycles) and 0x1000 (instructions), the two bits updateCycleCounterText reads. With
// neither set there is no count to show, so the label is hidden and the actions stay as they are.
void HalvaneWindow::selectDebugProject(ProjectElement *project, const QString &configuration)
{
    if (!targetInterface)
        return;
    targetInterface->setProject(project, configuration);
    if (!(targetInterface->interfaceKind() & 0x1200)) {
        if (secondStatusLabel)
            secondStatusLabel->hide();
        return;
    }
    if (secondStatusLabel)
        secondStatusLabel->show();
    enableCycleCounterActions();
}

// The argument is the counter's state after a command: Reset and Pause are offered while it
// counts, Start while it does not.
void HalvaneWindow::setCycleCounterActions(bool counting)
{
    cycleCounterResetAction->setEnabled(counting);
    cycleCounterPauseAction->setEnabled(counting);
    cycleCounterStartAction->setEnabled(!counting);
}

void HalvaneWindow::enableCycleCounterActions()
{
    setCycleCounterActions(targetInterface && targetInterface->cycleCountEnabled());
}

void HalvaneWindow::updateCycleCounterText()
{
    if (!targetInterface || !secondStatusLabel)
        return;
    const unsigned bits = targetInterface->interfaceKind();
    // Cycles win when both bits are set; with neither, the label keeps its old text.
    const char *unit = (bits & 0x200) ? "Cycles" : (bits & 0x1000) ? "Instructions" : nullptr;
    if (unit)
        secondStatusLabel->setText(0, QStringLiteral(" %1 %2 ").arg(formatThousands(cycleCount()),
                                                                    QLatin1String(unit)));
}

qulonglong HalvaneWindow::cycleCount()
{
    return targetInterface ? targetInterface->cycleCount() : 0;
}

// Passes the same first argument as cycleCounterStart, so a paused counter is set counting again
// by a reset.
void HalvaneWindow::cycleCounterReset()
{
    if (targetInterface)
        targetInterface->setCycleCounter(true, true);
    setCycleCounterActions(true);
    updateCycleCounterText();
}

void HalvaneWindow::cycleCounterPause()
{
    if (targetInterface)
        targetInterface->setCycleCounter(false, false);
    setCycleCounterActions(false);
}

void HalvaneWindow::cycleCounterStart()
{
    if (targetInterface)
        targetInterface->setCycleCounter(true, false);
    setCycleCounterActions(true);
}

void HalvaneWindow::cycleCounterMenuRequested(const QPoint &point)
{
    CorvelPopupMenu menu(this, "CycleCounterMenu");
    QAction *start = menu.addAction(QStringLiteral("Start"), this, &HalvaneWindow::cycleCounterStart);
    menu.addAction(QStringLiteral("Pause"), this, &HalvaneWindow::cycleCounterPause);
    menu.addAction(QStringLiteral("Reset"), this, &HalvaneWindow::cycleCounterReset);
    menu.exec(point, start);
}

// The menu is rebuilt each time it opens, so the index an item captures fits the list as it then
// is. Finished entries are left out but the others keep their numbers: with the second of three
// finished, the items carry 0 and 2. A single project gives an empty menu, as there is nothing to
// switch to.
void HalvaneWindow::switchProjectMenuAboutToShow()
{
    switchProjectMenu->clear();
    if (debugProjects.empty()) {
        switchProjectMenu->addAction(QStringLiteral("(Not connected)"))->setEnabled(false);
        return;
    }
    if (debugProjects.size() < 2)
        return;
    for (size_t i = 0; i < debugProjects.size(); ++i) {
        DebugProjectEntry *entry = debugProjects[i].get();
        if (entry->finished)
            continue;
        QAction *item = switchProjectMenu->addAction(numberedMenuText(int(i), debugProjectTitle(entry)));
        item->setCheckable(true);
        item->setChecked(entry == currentDebugProject);
        connect(item, &QAction::triggered, this, [this, i] { switchProjectSelected(int(i)); });
    }
}

// Stops the debugger of each entry and gives back the files it loaded. With afterError set,
// stopDebugging gets false whatever debug_leave_target_running says, and no project is selected at
// the end; pollDebugger disconnects right after such a call.
void HalvaneWindow::endDebugging(bool afterError)
{
    BusyCursor busy;
    // The timer goes first, so that it starts no poll of a debugger that is being shut down.
    debugTimer->stop();
    clearDebugSession();
    showTerminalOnTargetOutput = false;
    debugTerminalPending = false;
    // A connection that ends while idle has no session whose end the windows (and scripts) must hear of.
    if (mode == 2 || mode == 3) {
        clearLocatedLines();
        callFrameIndex = -1;
        CorvelWindow::endDebugging(afterError);
    }
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        // Each debugger halts or lets go of its own project's core.
        if (targetInterface && debugProjects.size() > 1)
            targetInterface->setProject(entry->project, entry->configuration);
        if (entry->debugger) {
            entry->debugger->unloadProgramFile(Path());
            try {
                entry->debugger->stopDebugging(
                    !afterError &&
                    projectProperty(entry->project, "debug_leave_target_running", entry->configuration, true) ==
                        QLatin1String("Yes"));
            } catch (const HException &) {
                // A core that cannot be halted (its connection is gone, say) still leaves the session.
            }
        }
        // Loaded files are given back even when the entry has no debugger or its stop failed:
        // through the menu's list if there is one, otherwise through the factory.
        if (menuLoadFileList())
            menuLoadFileList()->clear(entry->loadedFiles);
        else if (loadFileFactory())
            entry->loadedFiles.release(*loadFileFactory());
    }
    // The loop left the interface on the last entry's project.
    if (targetInterface && currentDebugProject && debugProjects.size() > 1)
        targetInterface->setProject(currentDebugProject->project, currentDebugProject->configuration);
    if (targetInterface && targetInterface->isConnected())
        targetInterface->invalidateCaches(!afterError);
    if (!afterError)
        switchProjectSelected(0);
}
