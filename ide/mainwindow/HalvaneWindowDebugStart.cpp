// The debug start, execute, verify and restart over the connected target: every debug project in
// turn is made current, its files collected and its symbols loaded, the target reset and loaded,
// and its debugger started, before the debug timer's poll takes the session over.
#include "HalvaneWindow.h"
#include "DebugProjectEntry.h"
#include "WindowLookups.h"

#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/SymbolsWindow.h>
#include <debugwindows/TraceWindow.h>
#include <output/OutputWindow.h>
#include <targets/TargetWindow.h>

#include <base/core/HException.h>
#include <base/loadfile/LoadFileInterface.h>
#include <build/log/BuildLog.h>
#include <debugger/breakpoints/DebuggerBreakpointFailure.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/actions/CorvelComboAction.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelComboBox.h>
#include <project/StandardProjectSystem.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceFactory.h>
#include <target/core/TargetInterfaceHelperFunctions.h>
#include <target/loadfiles/ProjectLoadFileList.h>

#include <QFile>
#include <QTimer>

namespace {
// Line breaks are dropped before the split, so a property value may run over several lines. Empty
// parts vanish: "a;;b" and "a;\nb;" both give a and b, and empty text gives an empty list. Spaces
// around a part stay in it.
QStringList splitList(QString text)
{
    text.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// "0x" hexadecimal, a leading "0" octal, else decimal; 0 for anything else.
uint32_t automaticBaseNumber(const QString &text)
{
    bool ok = false;
    const uint32_t value = text.trimmed().toUInt(&ok, 0);
    // Empty text fails the conversion too, so loadExternalSymbols passes load address 0 for a
    // symbols file whose address property isn't set.
    return ok ? value : 0;
}
} // namespace

// The loops below call this before they work on an entry. setStartupBreakpointsIn, for one, takes
// the start location from currentDebugProject and not from a parameter, so a skipped call would
// give it another project's start.
void HalvaneWindow::makeCurrent(DebugProjectEntry *entry)
{
    currentDebugProject = entry;
    selectDebugProject(entry->project, entry->configuration);
}

// Returns whether a target is connected afterwards. A target override wins over everything else.
// Otherwise targetName matters only while nothing is connected: an existing connection is kept,
// whatever its name, and is just given the new project and configuration.
bool HalvaneWindow::ensureConnected(const QString &targetName, ProjectElement *project, const QString &configuration)
{
    // A program still running from the last execute gives way to the next start.
    stopExecuteRun();
    const QString substitute = debugTargetOverride();
    if (!substitute.isEmpty())
        return ensureSubstituteConnected(substitute, project, configuration);
    if (!targetInterface) {
        TargetInterface *named = targetWindow && !targetName.isEmpty() ? targetWindow->findTarget(targetName) : nullptr;
        if (named)
            connectTargetInterface(named, true, project, configuration);
    } else {
        targetInterface->setProject(project, configuration);
    }
    // The member is tested again because the connect above reports nothing here: an empty name, an
    // unknown target and a failed connect all end as a null targetInterface.
    return targetInterface != nullptr;
}

bool HalvaneWindow::ensureSubstituteConnected(const QString &className, ProjectElement *project,
                                              const QString &configuration)
{
    // The substitute is reused only while it is still the connected target and of the same class.
    // The pointer comparison matters because the user may have connected another target since,
    // with substituteTarget still holding the old object.
    if (targetInterface && targetInterface == substituteTarget.get() && substituteClass == className) {
        targetInterface->setProject(project, configuration);
        return true;
    }
    TargetInterfaceFactory *factory = targetInterfaceFactory();
    std::unique_ptr<TargetInterface> made(factory ? factory->createTargetInterface(className) : nullptr);
    if (!made)
        return false;
    // As the targets window gives its own targets the solution's project system.
    made->setProjectSystem(currentProjectSystem);
    // The connect lets any connected target go first, an earlier substitute too.
    connectTargetInterface(made.get(), true, project, configuration);
    // On this return made destroys the new target, while substituteTarget and substituteClass keep
    // their former values.
    if (targetInterface != made.get())
        return false;
    // substituteTarget owns the object that targetInterface points to. The move destroys any
    // earlier substitute, so it must come after the connect, when nothing is connected to that one
    // any more.
    substituteTarget = std::move(made);
    substituteClass = className;
    return true;
}

QStringList HalvaneWindow::additionalConfigurations(ProjectElement *project, const QString &configuration)
{
    return splitList(projectProperty(project, "debug_additional_configurations", configuration, true));
}

// Loads symbols for the records from index from to the end, so that a caller can leave out those
// it has already handled. With from 1 and three records, records 1 and 2 are loaded. An entry
// without a debugger is left as it is.
void HalvaneWindow::loadSymbolsOf(DebugProjectEntry &entry, const LoadFileList &records, size_t from)
{
    if (!entry.debugger)
        return;
    for (size_t i = from; i < size_t(records.count()); ++i) {
        const LoadFileListEntry &record = records.at(int(i));
        if (record.file && record.file->hasDebugInformation())
            entry.debugger->loadProgramFile(Path(QFile::decodeName(record.fileName.c_str())),
                                            record.file->debugLoadAddress());
    }
}

void HalvaneWindow::loadExternalSymbols(DebugProjectEntry &entry)
{
    // The file and address properties go in pairs by suffix, the first pair having none. An empty
    // file name skips just its own pair, so a gap in the numbering doesn't end the search.
    for (const char *suffix : {"", "1", "2", "3"}) {
        const QByteArray file = QByteArray("external_debug_symbols_file_name") + suffix;
        const QByteArray address = QByteArray("external_debug_symbols_load_address") + suffix;
        const QString name = projectProperty(entry.project, file.constData(), entry.configuration, true);
        if (name.isEmpty() || !entry.debugger)
            continue;
        entry.debugger->loadProgramFile(
            Path(name), automaticBaseNumber(projectProperty(entry.project, address.constData(), entry.configuration, false)));
    }
}

// Fills in the entry's program file and, on the main route, its load records. loadedNames grows
// over the calls for all entries, and the callers use it to avoid loading a project again that
// went in along with another one.
void HalvaneWindow::collectLoadFiles(DebugProjectEntry &entry, ProjectElement *project,
                                     const QStringList &configurations, QStringList &loadedNames, bool loadSymbols)
{
    // debugProjects must not be empty, and its first entry must have been collected already, since
    // the branch below copies that entry's program file and reads its records.
    DebugProjectEntry &first = *debugProjects.front();
    if (&entry != &first && entry.project == project && configurations.contains(entry.configuration)) {
        // Another configuration of the main project runs the first entry's program.
        entry.programFile = first.programFile;
        loadSymbolsOf(entry, first.loadedFiles, 0);
        return;
    }
    if (!loadFileList)
        throw HException("No solution is open");
    // The entry's own files are collected first and those of additional projects after them. The
    // count taken below relies on that order to tell the two groups apart.
    entry.programFile = loadFileList->collect(entry.project, entry.configuration, entry.loadedFiles);
    if (loadSymbols)
        loadSymbolsOf(entry, entry.loadedFiles, 0);
    const size_t before = size_t(entry.loadedFiles.count());
    QStringList names;
    collectAdditionalLoadProjects(entry.project, entry.configuration, entry.loadedFiles, names);
    loadedNames += names;
    if (!loadSymbols)
        return;
    // An additional project that has a debug entry of its own gets its symbols in that entry's
    // debugger. One such match is enough to leave the symbols of all additional records out of
    // this debugger.
    bool debuggedApart = false;
    for (const std::unique_ptr<DebugProjectEntry> &other : debugProjects)
        debuggedApart = debuggedApart || names.contains(debugProjectTitle(other.get()));
    if (!debuggedApart)
        loadSymbolsOf(entry, entry.loadedFiles, before);
    loadExternalSymbols(entry);
}

// Sets the start location as text for the debugger. With "Yes" or no rule, the entry point symbol
// comes first, then the program's entry point in hexadecimal (32768 becomes "0x8000"), then an
// empty string. An unknown rule leaves the location unchanged.
void HalvaneWindow::applyStartLocation(DebugProjectEntry &entry)
{
    const QString rule = projectProperty(entry.project, "debug_start_from_entry_point_symbol", entry.configuration, false);
    if (rule == QLatin1String("No")) {
        entry.startLocation = QStringLiteral("0xffffffff");
    } else if (rule == QLatin1String("Yes") || rule.isEmpty()) {
        const QString symbol = projectProperty(entry.project, "debug_entry_point_symbol", entry.configuration, true);
        if (!symbol.isEmpty())
            entry.startLocation = symbol;
        else if (entry.programFile && entry.programFile->hasEntryPoint())
            entry.startLocation = QStringLiteral("0x") + QString::number(entry.programFile->entryPoint(), 16);
        else
            entry.startLocation.clear();
    } else if (rule == QLatin1String("Don't")) {
        // The rule itself serves as a marker here, not as a place in the program:
        // startDebugProjects compares the location with "Don't" and then attaches instead of
        // starting.
        entry.startLocation = rule;
    }
}

void HalvaneWindow::prepareDebugTerminal(ProjectElement *project, const QString &configuration)
{
    if (windowSettingOn("Debugging/Hide Transcript On Successful Load") && outputWindow)
        hideWindow(outputWindow);
    if (windowSettingOn("Environment/Clear Debug Terminal On Run", true))
        clearDebugTerminal();
    openDebugTerminalLog(project, configuration, true);
}

// Loads or verifies the entry's files once for each loader configuration of the connected target.
// With no loader configuration nothing is transferred, and after the loop the last one stays
// selected.
void HalvaneWindow::loadThroughLoaders(DebugProjectEntry &entry, bool download, bool allowDifferential)
{
    for (const QString &loader : targetInterface->loaderConfigurations()) {
        targetInterface->selectLoaderConfiguration(loader);
        if (download)
            downloadLoadFiles(entry.loadedFiles, allowDifferential);
        else
            verifyLoadFiles(entry.loadedFiles, allowDifferential, true, false);
    }
}

void HalvaneWindow::startDebugging(ProjectElement *project, const QString &configuration, int mode)
{
    if (!ensureConnected(autoConnectTarget(), project, configuration))
        return;
    // An HException from any step of the start, such as the one collectLoadFiles throws with no
    // solution open, ends up as a failed connection. The busy cursor lives inside the try block,
    // so it is gone before the failure is handled.
    try {
        BusyCursor busy;
        startDebugProjects(project, configuration, mode);
    } catch (const HException &error) {
        targetConnectionFailed(messageOf(error));
    }
}

// Works in three passes over debugProjects: collect files and symbols, then reset, set breakpoints
// and load, then start the debuggers. No debugger starts before every project has been through the
// first two.
void HalvaneWindow::startDebugProjects(ProjectElement *project, const QString &configuration, int mode)
{
    // Either of the bits 1 and 2 asks for a reset, and bit 2 also for a download. Mode 1 thus
    // restarts what is already on the target, mode 2 loads it first, and mode 0 attaches. Bit 4
    // only reaches the debugger when there is a reset, because an attach doesn't use it.
    const bool resetStart = (mode & 3) != 0;
    if (buildLog)
        buildLog->setFlag(true);
    setPerspective(QStringLiteral("Debug"));
    setDebugSession(project, configuration);
    announceDebugStart(project, configuration);
    showTargetLog(false);
    const QStringList configurations = additionalConfigurations(project, configuration);
    QStringList loadedNames;
    // This pass completes loadedNames before anything is downloaded, so the next pass can skip a
    // project that a later entry brings along too.
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        makeCurrent(entry.get());
        if (!entry->finished && !checkTargetProcessor(entry->project, entry->configuration)) {
            endDebugging(false);
            return;
        }
        collectLoadFiles(*entry, project, configurations, loadedNames, true);
    }
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        if (TargetInterfaceHelperFunctions *callbacks = targetInterface->helper())
            callbacks->processEvents();
        // The events may have ended the connection.
        if (!targetInterface)
            return;
        makeCurrent(entry.get());
        if (resetStart)
            targetInterface->resetTarget(true, (mode & 2) != 0);
        // The location must be set before the breakpoints, because setStartupBreakpointsIn falls
        // back on it for the initial breakpoint.
        applyStartLocation(*entry);
        if (resetStart) {
            setStartupBreakpoints(entry->project, entry->configuration);
        } else if (!entry->finished) {
            breakpointWindow->updateEditorMarkers();
            TraceWindow::restartTraceIn(this);
            targetInterface->attach();
        }
        // A project whose title is in loadedNames is downloaded with the entry that lists it as an
        // additional load project. An entry without records, such as another configuration of the
        // main project, has nothing to download.
        if ((mode & 2) && !loadedNames.contains(debugProjectTitle(entry.get())) && entry->loadedFiles.count() > 0) {
            releaseLoadFileData(entry->loadedFiles);
            loadThroughLoaders(*entry, true, true);
        }
    }
    QStringList switchNames;
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        makeCurrent(entry.get());
        // Each debugger's exceptions are caught as its group in the breakpoints window says.
        if (!entry->finished)
            breakpointWindow->updateExceptions();
        targetInterface->debugBegin();
        if (entry->debugger) {
            if (!resetStart || entry->startLocation == QLatin1String("Don't"))
                entry->debugger->attach();
            else
                entry->debugger->startDebugging(entry->startLocation, (mode & 4) != 0);
        }
        // debugRestartClicked reads this flag to decide whether the target has to be stopped
        // before its reset.
        entry->stopped = false;
        if (!entry->finished)
            switchNames << debugProjectTitle(entry.get());
    }
    switchProjectCombo->clear();
    switchProjectAction->clear();
    const QIcon *icon = iconPixmap(QStringLiteral("Project"));
    insertComboItems(switchProjectCombo, icon ? icon->pixmap(16) : QPixmap(), switchNames, 0);
    for (const QString &name : switchNames)
        switchProjectAction->insertItem(name);
    // The first unfinished project is shown. If all are finished, the last one is.
    DebugProjectEntry *shown = debugProjects.back().get();
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects)
        if (!entry->finished) {
            shown = entry.get();
            break;
        }
    // The passes above left the last entry current, so the shown one has to be selected again.
    makeCurrent(shown);
    showCurrentDebugProject(debugProjectIndex(shown));
    serveProgramIO(project, configuration);
    prepareDebugTerminal(project, configuration);
    breakpointWindow->updateEditorMarkers();
    if (targetWindow)
        targetWindow->refresh();
    if (symbolsWindow)
        symbolsWindow->refresh();
    // The timer starts last, once every debugger is started and the windows are refreshed, so that
    // its poll finds the session complete.
    debugTimer->start(1);
}

// Serves both commands: execute downloads and starts the programs, otherwise the files are only
// verified against the target. Unlike startDebugging, it catches no HException, so the caller has
// to deal with one.
void HalvaneWindow::debugExecuteVerify(ProjectElement *project, const QString &configuration, bool execute)
{
    if (!ensureConnected(lastTargetName, project, configuration))
        return;
    showTargetLog(false);
    const QStringList configurations = additionalConfigurations(project, configuration);
    QStringList loadedNames;
    // The window's run serves the program's debug I/O, which its debugger finds through the symbols.
    const bool runByWindow = execute && targetRunsOnlyWhenPolled(targetInterface);
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        makeCurrent(entry.get());
        if (!checkTargetProcessor(entry->project, entry->configuration))
            return;
        // Such an entry shares the first entry's program, so it is neither reset nor loaded by
        // itself. collectLoadFiles makes the same test to reuse the first entry's files.
        const bool additional = entry != debugProjects.front() && entry->project == project &&
                                configurations.contains(entry->configuration);
        if (additional) {
            collectLoadFiles(*entry, project, configurations, loadedNames, false);
        } else {
            targetInterface->resetTarget(true, true);
            collectLoadFiles(*entry, project, configurations, loadedNames, runByWindow);
            // The start is always the program's own entry point, or empty without one. The start
            // rule and entry point symbol that applyStartLocation reads play no part, and no
            // startup breakpoints are set.
            entry->startLocation = entry->programFile && entry->programFile->hasEntryPoint()
                                       ? QStringLiteral("0x") + QString::number(entry->programFile->entryPoint(), 16)
                                       : QString();
            // loadedNames holds just the names gathered up to this entry. If A lists B as an
            // additional load project and comes first, B is skipped here.
            if (!loadedNames.contains(debugProjectTitle(entry.get())) && entry->loadedFiles.count() > 0)
                loadThroughLoaders(*entry, execute, false);
        }
        if (!targetInterface)
            return;
    }
    // Starting is a separate pass, so that all programs are on the target before the first one
    // runs.
    if (execute)
        for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
            makeCurrent(entry.get());
            if (entry->debugger)
                entry->debugger->startDebugging(entry->startLocation, false);
            entry->stopped = false;
        }
    makeCurrent(debugProjects.front().get());
    prepareDebugTerminal(project, configuration);
    // No debug session follows that would need the records, so they are given up here, for a
    // verify as well.
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects)
        if (loadFileList)
            loadFileList->clear(entry->loadedFiles);
    targetInterface->invalidateCaches(true);
    // Nothing would run the program on this target once the command returns: the window runs it,
    // and an Auto Disconnect waits for its end.
    if (runByWindow) {
        startExecuteRun(project, configuration);
        return;
    }
    if (windowSettingOn("Target/Auto Disconnect"))
        connectTargetInterface(nullptr, false, nullptr, QString());
}

void HalvaneWindow::debugRestartClicked()
{
    if (!targetInterface || debugProjects.empty())
        return;
    showTargetLog(false);
    // The poll has to rest while the projects are stopped and reset, all the more because the loop
    // below processes events, which could let the timer fire in between.
    debugTimer->stop();
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        if (TargetInterfaceHelperFunctions *callbacks = targetInterface->helper())
            callbacks->processEvents();
        makeCurrent(entry.get());
        if (!entry->stopped && !entry->finished)
            targetInterface->stop();
        targetInterface->resetTarget(true, false);
        // The debug I/O hook-up goes off until the restarted program completes its start-up.
        if (entry->debugger)
            entry->debugger->resetState(true);
    }
    // Each phase covers all projects before the next begins. Only a target that can't restart
    // without a reload gets the files again.
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        makeCurrent(entry.get());
        if (!targetInterface->canRestartWithoutReload()) {
            releaseLoadFileData(entry->loadedFiles);
            downloadLoadFiles(entry->loadedFiles, true);
        }
    }
    // The start location is still the one worked out when the session started. Breakpoints go in
    // before the debugger starts, or the program could run past them.
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        makeCurrent(entry.get());
        setStartupBreakpoints(entry->project, entry->configuration);
        if (entry->debugger)
            entry->debugger->startDebugging(entry->startLocation, false);
        entry->stopped = false;
    }
    makeCurrent(debugProjects.front().get());
    setMode(2);
    updateDebugState();
    debugTimer->start(1);
}

// A null result means that no breakpoint was set, as when there is no debugger. Callers must also
// expect a DebuggerBreakpointFailure.
DebuggerBreakpoint *HalvaneWindow::startupBreakpoint(SymbolicDebuggerInterface *current, ProjectElement *project,
                                                     const QString &configuration, const QString &expression)
{
    if (!current)
        return nullptr;
    // The project's own program: another loaded program may define the same names.
    EvaluationContext location;
    if (currentProjectSystem && project)
        location.fileName = currentProjectSystem->outputFilePath(project, configuration, true);
    // Hardware breakpoints: the program's code may lie in flash.
    return current->setExpressionBreakpoint(location, expression, current->defaultBreakpointAction(), 0, true, false,
                                            QString());
}

// Tries the semicolon-separated completion points in order and keeps the first that can be set.
// With "a;b", where a fails, the failure is logged, b is set and completionPoint becomes "b". With
// no success completionPoint keeps the caller's value.
DebuggerBreakpoint *HalvaneWindow::setStartupCompletionBreakpoint(SymbolicDebuggerInterface *current,
                                                                  ProjectElement *project,
                                                                  const QString &configuration,
                                                                  QString &completionPoint)
{
    const QString completion = projectProperty(project, "debug_startup_completion_point", configuration, true);
    DebuggerBreakpoint *completionBreakpoint = nullptr;
    if (!completion.isEmpty()) {
        TargetInterfaceHelperFunctions *log = targetInterface ? targetInterface->helper() : nullptr;
        if (log)
            log->beginGroup(QStringLiteral("Setting Startup Completion Breakpoint"), false, false, false);
        for (const QString &part : completion.split(QLatin1Char(';'))) {
            try {
                completionBreakpoint = startupBreakpoint(current, project, configuration, part);
                // A null result becomes the same failure as a thrown one, so both are logged and
                // the next part is tried. It also covers a null debugger, so current is valid on
                // the lines that follow.
                if (!completionBreakpoint)
                    throw DebuggerBreakpointFailure(QStringLiteral("no code at \"%1\"").arg(part).toStdString());
                current->setStartupCompletionBreakpoint(completionBreakpoint);
                completionPoint = part;
                if (log)
                    log->message(QStringLiteral("Startup completion breakpoint set at ") + part, 0);
                break;
            } catch (const DebuggerBreakpointFailure &failure) {
                if (log)
                    log->message(QStringLiteral("Failed to set startup completion breakpoint: ") +
                                     QString::fromStdString(failure.message),
                                 0);
            }
        }
        if (log)
            log->endGroup(QString());
    }
    return completionBreakpoint;
}

// The trace restart stands outside setStartupBreakpointsIn because that method returns early for
// some options, and the trace choices must be applied in those cases too.
void HalvaneWindow::setStartupBreakpoints(ProjectElement *project, const QString &configuration)
{
    if (SymbolicDebuggerInterface *current = debugger())
        setStartupBreakpointsIn(current, project, configuration);
    // Each debug project's debugger takes the trace window's choices once its breakpoints are set.
    TraceWindow::restartTraceIn(this);
}

void HalvaneWindow::setStartupBreakpointsIn(SymbolicDebuggerInterface *current, ProjectElement *project,
                                            const QString &configuration)
{
    QString completionPoint;
    // This comes before the option test, so "Never" and "Only With No Breakpoints Set" suppress
    // only the initial breakpoint, not the completion one.
    DebuggerBreakpoint *completionBreakpoint =
        setStartupCompletionBreakpoint(current, project, configuration, completionPoint);
    QString initial = projectProperty(project, "debug_initial_breakpoint", configuration, true);
    const QString option = projectProperty(project, "debug_initial_breakpoint_set_option", configuration, true);
    // The call both refreshes the editor markers and gives the count tested below, so it is made
    // whatever the option says.
    const int userBreakpoints = breakpointWindow->updateEditorMarkers();
    if (option == QLatin1String("Never") || (option == QLatin1String("Only With No Breakpoints Set") && userBreakpoints))
        return;
    if (initial.isEmpty() || option == QLatin1String("On Entry"))
        initial = currentDebugProject ? currentDebugProject->startLocation : QString();
    DebuggerBreakpoint *initialBreakpoint = nullptr;
    // One breakpoint serves both purposes when the two expressions are the same text, which saves
    // a second hardware breakpoint, often a scarce resource. The pointer test keeps an empty
    // initial expression from matching when no completion point was set.
    if (completionBreakpoint && initial == completionPoint) {
        initialBreakpoint = completionBreakpoint;
    } else {
        try {
            initialBreakpoint = startupBreakpoint(current, project, configuration, initial);
        } catch (const DebuggerBreakpointFailure &failure) {
            // A failure is only shown. The start goes on without an initial breakpoint.
            displayError(QStringLiteral("Failed to set initial breakpoint: ") + QString::fromStdString(failure.message),
                         false);
        }
    }
    if (initialBreakpoint)
        current->setInitialBreakpoint(initialBreakpoint);
}

// The property lists project names, each optionally followed by one of that project's
// configurations. With "A;Debug;B", where A has a configuration Debug, A is collected in Debug and
// B in the configuration passed in.
void HalvaneWindow::collectAdditionalLoadProjects(ProjectElement *project, const QString &configuration,
                                                  LoadFileList &records, QStringList &names)
{
    const QStringList items =
        splitList(projectProperty(project, "debug_load_additional_projects", configuration, true));
    ProjectElement *solution = currentProjectSystem->solutionOf(project);
    for (int i = 0; i < items.size(); ++i) {
        ProjectElement *found = currentProjectSystem->findProject(solution, items[i]);
        if (!found) {
            displayError(QStringLiteral("Additional Load Project \"%1\" not found.").arg(items[i]), false);
            continue;
        }
        QString used = configuration;
        // The next item counts as a configuration only if the project just found has one of that
        // name, hidden ones included. The increment consumes it, so the loop doesn't look it up as
        // a project.
        if (i + 1 < items.size() && currentProjectSystem->configurationNames(found, StandardProjectSystem::IncludeVisible | StandardProjectSystem::IncludeHidden).contains(items[i + 1]))
            used = items[++i];
        if (loadFileList)
            loadFileList->collect(found, used, records);
        // The name includes the configuration actually used, as callers compare it with
        // debugProjectTitle to recognise an entry that is already loaded.
        names << currentProjectSystem->debugProjectName(found, used);
    }
}
