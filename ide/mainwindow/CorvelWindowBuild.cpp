// The main window's side of building: the build commands, the start of a build, the poll that
// drives it from the event loop, its end with the result texts and counts, and the output logs.
#include "CorvelWindow.h"

#include "CorvelWindowBuildHost.h"
#include "MainWindowGlobals.h"

#include <debugwindows/BreakpointWindow.h>
#include <buildlog/BuildLogIcons.h>
#include <buildlog/BuildLogListView.h>
#include <buildlog/MemorySummaryListViewItem.h>
#include <buildlog/BuildLogWidget.h>
#include <output/OutputWindow.h>
#include <projectexplorer/ProjectWindow.h>

#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <base/qtx/ProcessQueries.h>
#include <build/builders/CorvelBuilder.h>
#include <build/builders/CorvelProjectSystemBuilder.h>
#include <build/log/BuildLog.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/progress/CorvelProgressBar.h>
#include <gui/q3/Q3Action.h>
#include <gui/shell/LocateInterface.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/ObjectFileInformation.h>
#include <target/core/CorvelCancelException.h>

#include <QTimer>

namespace {

bool buildSettingOn(const char *key)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return value && value->boolValue();
}

// What each build kind builds: on which element, by which operation, with which options.
enum Target { Solution, ActiveProject, Selection };
enum Operation { Build, Clean, Analyze, ExportBuild, ExportMakefile, ExportDatabase };
// buildElement passes the flags on to the start and export functions; endGroup instead closes a
// log group once the call of the operation returns.
struct BuildKind {
    Target target;
    Operation operation;
    bool batch, rebuild, withDependencies, linkOnly, endGroup;
};
// The row number is the kind that build() receives, so rows cannot be moved: 7 is used elsewhere
// for the active project, 16 for compiling and 18 for the selection. A new row also needs the
// array size and the upper bound 32 in build() raised.
constexpr BuildKind kKinds[33] = {
    {Solution, Build, false, false, false, false, false},            // BuildBuildSolution
    {Solution, Build, false, true, false, false, false},             // BuildRebuildSolution
    {Solution, Clean, false, false, false, false, false},            // BuildCleanSolution
    {Solution, Build, true, false, true, false, false},              // BuildBatchBuildSolution
    {Solution, Build, true, true, true, false, false},               // BuildBatchRebuildSolution
    {Solution, Clean, true, false, false, false, false},             // BuildBatchCleanSolution
    {Solution, ExportBuild, true, false, true, false, false},        // ExportBatchBuildSolution
    {ActiveProject, Build, false, false, true, false, false},        // BuildBuildProject
    {ActiveProject, Build, false, true, true, false, false},         // BuildRebuildProject
    {ActiveProject, Clean, false, false, true, false, false},        // BuildCleanProject
    {ActiveProject, Build, false, true, false, true, false},         // BuildLinkProject
    {ActiveProject, Build, true, false, true, false, false},         // BuildBatchBuildProject
    {ActiveProject, Build, true, true, true, false, true},           // BuildBatchRebuildProject
    {ActiveProject, Clean, true, false, true, false, false},         // BuildBatchCleanProject
    {ActiveProject, ExportBuild, true, false, true, false, true},    // ExportBatchBuildProject
    {ActiveProject, Build, false, false, true, false, false},        // BackgroundBuildBuildProject
    {Selection, Build, false, true, false, false, false},            // BuildCompile
    {Selection, Build, false, true, false, true, false},             // BuildLink
    {Selection, Build, false, false, true, false, false},            // BuildBuildSelection
    {Selection, Build, false, true, true, false, false},             // BuildRebuildSelection
    {Selection, Clean, false, false, true, false, false},            // BuildCleanSelection
    {Selection, ExportBuild, false, false, true, false, false},      // ExportBuildSelection
    {Selection, Build, true, false, true, false, false},             // BatchBuildBuildSelection
    {Selection, Build, true, true, true, false, false},              // BatchBuildRebuildSelection
    {Selection, Clean, true, false, true, false, false},             // BatchBuildCleanSelection
    {Selection, ExportBuild, true, false, true, false, false},       // BatchExportBuildSelection
    {Selection, Analyze, false, false, true, false, false},          // AnalyzeSelection
    {Selection, Build, false, false, false, false, false},           // BuildBuildSelectionOnly
    {Selection, Build, false, true, false, false, false},            // BuildRebuildSelectionOnly
    {Selection, Clean, false, false, false, false, false},           // BuildCleanSelectionOnly
    {Selection, ExportBuild, false, false, false, false, false},     // ExportBuildSelectionOnly
    {Selection, ExportMakefile, false, false, false, false, true},   // ExportMakefileSelection
    {Selection, ExportDatabase, false, false, false, false, true},   // ExportCompilationDatabaseSelection
};

// Serves as the key of the page: registerLog and showLog must be given the same text, ampersand
// included.
const QString kBuildLogName = QStringLiteral("&Build");

// False as well when there are no actions yet, or when the name is unknown or not a Q3Action.
bool commandOn(const char *name)
{
    auto *action = qobject_cast<Q3Action *>(ideActions ? ideActions->actionByName(QLatin1String(name)) : nullptr);
    return action && action->isEnabled();
}

} // namespace

// Commands -------------------------------------------------------------------------------------------------

void CorvelWindow::build(int kind)
{
    // A plain build must not start the program, so an action left by an earlier buildAndDebug or
    // buildAndRun is dropped. The three-argument overload leaves it alone.
    afterBuildAction = 0;
    try {
        build(kind, true, false);
    } catch (const CorvelCancelException &) {
    }
}

// Null unless the project window knows the file and it can be built in the current configuration.
ProjectElement *CorvelWindow::compilableElement(const Path &file) const
{
    ProjectElement *element = projectWindow ? projectWindow->fileElementForPath(file) : nullptr;
    return element && currentProjectSystem->isBuildable(element, buildConfiguration()) ? element : nullptr;
}

// Goes straight to buildElement, because build() would take the explorer's selection for this kind
// rather than the given element.
void CorvelWindow::compileElement(ProjectElement *element)
{
    const int compileKind = 16; // "BuildCompile"
    afterBuildAction = 0;
    try {
        buildElement(compileKind, element);
    } catch (const CorvelCancelException &) {
    }
}

ProjectElement *CorvelWindow::explorerSelection() const
{
    return projectWindow ? projectWindow->currentElement() : nullptr;
}

// Finds the element for the kind and passes it on; the two flags are unused. Unlike the
// one-argument form it lets CorvelCancelException through and keeps afterBuildAction, so callers
// that want to debug or run afterwards set that first.
void CorvelWindow::build(int kind, bool, bool)
{
    if (kind < 0 || kind > 32)
        return;
    const Target target = kKinds[kind].target;
    ProjectElement *element = nullptr;
    if (target == Solution)
        element = currentProjectSystem ? currentProjectSystem->solution : nullptr;
    else if (target == ActiveProject)
        element = currentProjectSystem ? currentProjectSystem->findProject(activeProjectName()) : nullptr;
    else
        element = explorerSelection();
    // The element may be null here; for builds, cleans and analyses startBuild then returns before
    // anything begins.
    buildElement(kind, element);
}

void CorvelWindow::buildElement(int kind, ProjectElement *element)
{
    if (!confirmStopDebugging())
        return;
    const BuildKind &what = kKinds[kind];
    switch (what.operation) {
    case Build:
        startBuild(element, what.batch, false, what.rebuild, what.withDependencies, what.linkOnly, false);
        break;
    case Clean:
        startClean(element, what.batch, what.withDependencies);
        break;
    case Analyze:
        startAnalyze(element);
        break;
    case ExportBuild:
        exportBuild(element, what.batch, what.withDependencies);
        break;
    case ExportMakefile:
        exportMakefile(element);
        break;
    case ExportDatabase:
        exportCompilationDatabase(element);
        break;
    }
    if (what.endGroup && buildLog)
        buildLog->endGroup(QString(), QString());
}

bool CorvelWindow::internalBuild(int kind, bool fromCommand, bool beforeDebug)
{
    // startBuild sets this again once its checks are passed, so it tells afterwards whether a
    // build really began.
    internalBuildStarted = false;
    build(kind, fromCommand, beforeDebug);
    return lastBuildResult == 0 || lastBuildResult == 1;
}

// checkBuildFinished finds the action after the build and queues doDebug. Kind 7 goes through the
// three-argument build(), because the short form would set the action back to 0.
void CorvelWindow::buildAndDebug()
{
    afterBuildAction = 3;
    debugTarget = currentProjectSystem ? currentProjectSystem->findProject(activeProjectName()) : nullptr;
    build(7, false, false);
}

void CorvelWindow::buildAndRun()
{
    afterBuildAction = 32;
    debugTarget = currentProjectSystem ? currentProjectSystem->findProject(activeProjectName()) : nullptr;
    build(7, false, false);
}

void CorvelWindow::buildActiveProject()
{
    if (commandOn("BuildBuildProject"))
        build(7, true, false);
}

// Start ----------------------------------------------------------------------------------------------------

unsigned CorvelWindowBuildState::buildFlags(bool clean, bool rebuild, bool linkOnly, bool analyze)
{
    unsigned flags;
    // A rebuild is quiet whatever the setting says, and Clean is set only together with Rebuild.
    // startClean passes both clean and rebuild, which gives Rebuild, Quiet, Clean and, further
    // down, NoBuild.
    if (rebuild)
        flags = BuildFlag::Rebuild | BuildFlag::Quiet | (clean ? BuildFlag::Clean : 0u);
    else
        flags = buildSettingOn("Environment/Build/Show Build Information") ? 0u : unsigned(BuildFlag::Quiet);
    // The link kinds 10 and 17 also rebuild, so they end with Rebuild, Quiet and NoChildren.
    if (linkOnly)
        flags |= BuildFlag::NoChildren;
    if (clean)
        flags |= BuildFlag::NoBuild;
    if (analyze)
        flags |= BuildFlag::Analyse;
    if (buildSettingOn("Environment/Build/Keep Going On Error"))
        flags |= BuildFlag::KeepGoing;
    if (buildSettingOn("Environment/Build/Disable Unity Build"))
        flags |= BuildFlag::NoUnityBuild;
    if (buildSettingOn("Environment/Build/Show Command Lines"))
        flags |= BuildFlag::ShowCommandLines;
    return flags;
}

int CorvelWindowBuildState::buildThreadCount(int setting, int processors)
{
    // A setting of 0 or less means one thread per processor. The result is kept from 1 to
    // ThreadBuilderCount, so a processor count of 0 still gives 1, and a setting of 1000 gives no
    // more threads than there are builders.
    const int count = setting > 0 ? setting : processors;
    return qBound(1, count, int(ThreadBuilderCount));
}

// Checks, saves and plans, then returns with the first poll queued; the result arrives later in
// finishBuild. An early return leaves the mode unchanged, so another command can follow.
void CorvelWindow::startBuild(ProjectElement *element, bool batch, bool clean, bool rebuild, bool withDependencies,
                              bool linkOnly, bool analyze)
{
    // One build at a time: a command that arrives while the plan lets events through waits its turn.
    if (building || projectBuilder)
        return;
    buildStartTime = QDateTime::currentDateTime();
    // Kept for the poll, which hands it to finishBuild; the element has to live until then.
    buildTarget = element;
    if (!currentProjectSystem || !element)
        return;
    if (mode == 2 || mode == 3) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), QStringLiteral("Build cancelled"),
                              QStringLiteral("You cannot build while debugging."), CorvelDialog::Ok);
        return;
    }
    // The project system is tested again because it could have changed during the save. A save
    // that fails also stops the build.
    if (!saveAll() || !currentProjectSystem)
        return;
    if (buildSettingOn("Environment/Build/Save Project File On Build") && !saveSolutionFiles())
        return;
    checkPackageDependencies();
    // checkDebugStatusCheckFinished asks for the log to be kept, so that its report stays above
    // the output of the build. The request holds for one build.
    if (!keepBuildLog)
        clearAndShowBuildLog();
    keepBuildLog = false;
    if (projectWindow)
        projectWindow->invalidateItemCaches();

    const unsigned flags = buildFlags(clean, rebuild, linkOnly, analyze);
    // Set before the planning below, which lets events through; the test at the top then turns
    // away a second build.
    building = true;
    internalBuildStarted = true;
    // Mode 1 means building: cancelOperation, the status label and the log pages test it.
    // finishBuild sets the mode back to 0.
    setMode(1);
    if (projectWindow && (flags & BuildFlag::Clean))
        projectWindow->removeOutputFiles(element, true);
    const EnvironmentSettings *settings = EnvironmentSettings::current();
    const EnvironmentPropertyValue *threadSetting = settings ? settings->buildingThreads() : nullptr;
    const int threads = buildThreadCount(threadSetting ? threadSetting->intValue() : 0, QTx::processorCount());
    projectBuilder = new CorvelProjectSystemBuilder(currentProjectSystem, buildLog);
    projectBuilder->setWindow(buildHost);
    const bool quiet = !buildSettingOn("Environment/Build/Show Build Information");
    // All ThreadBuilderCount builders are made whatever the thread count is, because
    // checkBuildFinished reads and deletes every slot. The number given to a builder starts at 1,
    // its slot at 0.
    for (int i = 0; i < ThreadBuilderCount; ++i) {
        threadBuilders[i] = new CorvelBuilder(projectBuilder, i + 1, createDiagnosticParser(), buildLog, flags, quiet);
        threadBuilders[i]->setWindow(projectBuilder);
        buildHost->builders[size_t(i)] = threadBuilders[i];
    }
    projectBuilder->generateJobs(element, buildConfiguration(), threads, buildHost->builders.data(),
                                 projectBuilder->idler(), flags, withDependencies, batch, projectBuilder->jobs);
    QTimer::singleShot(0, this, &CorvelWindow::checkBuildFinished);
    progressBar->reset();
    progressBar->show();
}

void CorvelWindow::startClean(ProjectElement *element, bool batch, bool withDependencies)
{
    // rebuild must be true as well, because buildFlags gives Clean only in that case.
    startBuild(element, batch, true, true, withDependencies, false, false);
}

void CorvelWindow::startAnalyze(ProjectElement *element)
{
    startBuild(element, false, false, false, true, false, true);
}

// Poll and end ---------------------------------------------------------------------------------------------

void CorvelWindow::checkBuildFinished()
{
    if (!projectBuilder)
        return;
    int result = 0;
    // True means work remains, and result is used only once this is false. Going back through a
    // zero timer between passes keeps the window responding and lets a cancel arrive.
    if (projectBuilder->runPass(result)) {
        QTimer::singleShot(0, this, &CorvelWindow::checkBuildFinished);
        return;
    }
    for (int i = 0; i < ThreadBuilderCount; ++i) {
        // Taken before the builder goes, because the parser is freed separately and cannot be
        // asked for later.
        DiagnosticParser *parser = threadBuilders[i]->diagnosticParser();
        delete threadBuilders[i];
        threadBuilders[i] = nullptr;
        buildHost->builders[size_t(i)] = nullptr;
        deleteDiagnosticParser(parser);
    }
    // Goes after the thread builders, which were made with a pointer to it. startBuild refuses
    // while this pointer is set, so it is cleared before finishBuild and doDebug, and a new build
    // can follow.
    delete projectBuilder;
    projectBuilder = nullptr;
    finishBuild(buildTarget, result);
    // Queued after every result, failures included. The timer lets this function return before
    // doDebug runs.
    if (afterBuildAction)
        QTimer::singleShot(0, this, [this] { doDebug(); });
}

// Results are 0 for up to date, 1 for built, 2 for failed and 3 for terminated. lastBuildResult
// keeps the value, and checkDebugStatusCheckFinished decides by it.
void CorvelWindow::finishBuild(ProjectElement *element, int result)
{
    QString status;
    buildLog->setFlag(true);
    progressBar->hide();
    lastBuildResult = result;
    building = false;
    int errors = 0, warnings = 0, notes = 0;
    // Empty groups go before the result line is added; the counts are those of the top level.
    const int topLevel = buildLog->totals(errors, warnings, notes);
    switch (result) {
    case 3:
        status = QStringLiteral("Build terminated");
        buildLog->terminated(buildLog->addMessage(status, 0x52002100));
        setBuildErrorCounts(errors, warnings, notes);
        break;
    case 2:
        status = QStringLiteral("Build failed");
        setBuildErrorCounts(errors, warnings, notes);
        buildLog->addError(status, 0x52002100)->setCounts(errors, warnings, notes);
        break;
    case 1:
        status = QStringLiteral("Build complete");
        setBuildErrorCounts(errors, warnings, notes);
        buildLog->addSuccess(status, 0x50046000, buildStartTime, topLevel)->setCounts(errors, warnings, notes);
        break;
    // Takes result 0 and any value not listed above. The status bar keeps its earlier counts.
    default:
        status = QStringLiteral("Build up to date");
        buildLog->addSuccess(status, 0x50002100);
        break;
    }
    debugSessionCache.clear();
    for (CodeEdit *edit : codeEdits())
        edit->updateBuildAnnotations();
    refreshEditors();

    bool failed = result == 2;
    if ((result == 0 || result == 1) && currentProjectSystem) {
        // A solution has no single program to measure, so the active project is taken: building
        // the solution shows the memory use of that project.
        if (element && element == currentProjectSystem->solution)
            element = currentProjectSystem->findProject(activeProjectName());
        if (element && element->kind == ProjectElement::Project) {
            // Only a program that was just linked has new symbols, calls and memory use to show.
            if (result == 1 && currentProjectSystem->isExecutableProject(element, buildConfiguration()))
                refreshProgramWindows();
            try {
                showMemorySummary(element, buildConfiguration());
            } catch (const HException &) {
                // A program file that cannot be read counts as a failure only for the log display
                // below; lastBuildResult and the status text still report success.
                failed = true;
            }
        }
    }
    if (logMask & 4)
        logMessage(nullptr, 1, "%s", status.toUtf8().constData());
    emit message(status);
    setMode(0);
    // From here on, the next and previous commands walk the output window.
    locateTarget = outputWindow;
    if (failed) {
        buildLog->showFirstItem();
        if (buildSettingOn("Environment/Build/Find Error After Build") && outputWindow)
            outputWindow->locateNext();
    }
    if (projectWindow)
        projectWindow->refreshAll();
}

void CorvelWindow::reportMessages(ProjectElement *element, const QString &configuration, const QString &title,
                                  const QStringList &details)
{
    // Messages of the project model, such as dependency cycles.
    const int flags = 0x50000000;
    // With an empty title the warnings go in without a group of their own, and none is closed at
    // the end.
    if (!title.isEmpty())
        buildLog->beginGroup(title, flags, -1);
    // A message about the solution as a whole names no project.
    const QString where = element ? QStringLiteral(" in project '") + StandardProjectSystem::elementName(element) +
                                        QStringLiteral("' and configuration '") + configuration + QLatin1Char('\'')
                                  : QString();
    // For example, "Cycle found" becomes "Cycle found in project 'App' and configuration 'Debug'".
    // Empty details are skipped.
    for (const QString &detail : details)
        if (!detail.isEmpty())
            buildLog->addWarning(detail + where, flags);
    if (!title.isEmpty())
        buildLog->endGroup(QString(), QString());
}

void CorvelWindow::reportGroup(const QString &title, int flags)
{
    buildLog->beginGroup(title, flags, -1);
    buildLog->endGroup(QString(), QString());
}

// Continues a debug start after the check of whether the program is current, whose result is in
// lastBuildResult. It ends in one of three ways: debugging at once, a build followed by debugging,
// or nothing after a cancel.
void CorvelWindow::checkDebugStatusCheckFinished()
{
    buildLog->setFlag(false);
    const auto debugLater = [this] { QTimer::singleShot(0, this, [this] { doDebug(); }); };
    if (lastBuildResult == 0) {
        buildLog->endGroup(QStringLiteral("Project up to date"));
        debugLater();
        return;
    }
    buildLog->endGroup(QStringLiteral("Project out of date"));
    bool buildFirst = buildSettingOn("Environment/Build/Build Before Debug");
    EnvironmentPropertyValue *ask = environmentSetting(QStringLiteral("Environment/Build/Show Build Before Debug"));
    // When the question is turned off or missing, Build Before Debug alone decides.
    if (ask && ask->boolValue()) {
        const QString name = currentProjectSystem ? StandardProjectSystem::elementName(debugTarget) : QString();
        const int answer = CorvelMessageBox::ask(
            CorvelMessageBox::Warning, QStringLiteral("Project System"), QStringLiteral("Project out of date"),
            QStringLiteral("The project '") + name +
                QStringLiteral("' is out of date and needs to be built.\n\nBuild the project before debugging?"),
            // Unticking "show next time" turns the setting off, and a later start does not ask.
            CorvelDialog::Yes | CorvelDialog::DefaultButton | CorvelMessageBox::AnswerWhenFalse, CorvelDialog::No,
            CorvelDialog::Cancel | CorvelDialog::EscapeButton, ask);
        if (answer == CorvelDialog::Cancel || answer == 0)
            return;
        // Overrides the setting for this start. If the user answers No and also unticks the
        // question, the setting is stored as false, and later starts debug without building or
        // asking.
        buildFirst = answer == CorvelDialog::Yes;
        // Not asking again keeps this answer for the later starts.
        if (!ask->boolValue())
            if (EnvironmentPropertyValue *remembered =
                    environmentSetting(QStringLiteral("Environment/Build/Build Before Debug")))
                remembered->setValue(buildFirst);
    }
    if (!buildFirst) {
        debugLater();
        return;
    }
    keepBuildLog = true;
    const EnvironmentPropertyValue *breakpoints =
        environmentSetting(QStringLiteral("Environment/Debugger/Disassembly Breakpoints"));
    // A new build can move the code, so breakpoints set on addresses may no longer mark the same
    // instruction.
    if (breakpoints && breakpoints->value() == QLatin1String("Disable On Build Before Debug"))
        breakpointWindow->disableAddressBreakpoints();
    const bool active = currentProjectSystem && debugTarget &&
                        debugTarget == currentProjectSystem->findProject(activeProjectName());
    // Kind 7 builds the active project and 18 the explorer's selection, both with dependencies.
    // afterBuildAction is left as it is, so the end of the build can lead on to doDebug.
    build(active ? 7 : 18, false, true);
}

void CorvelWindow::cancelBuild()
{
    // Only asks for a stop. The poll goes on until runPass returns false, and checkBuildFinished
    // then deletes the builders; deleting them here would take them away from work still running.
    if (projectBuilder)
        projectBuilder->requestStop();
}

void CorvelWindow::cancelOperation()
{
    operationCancelled = true;
    if (mode == 1)
        cancelBuild();
}

// Status bar -----------------------------------------------------------------------------------------------

void CorvelWindow::setBuildErrorCounts(int errors, int warnings, int notes)
{
    buildErrorCounts[0] = errors;
    buildErrorCounts[1] = warnings;
    buildErrorCounts[2] = notes;
    const auto cell = [this](int index, int count, const QPixmap &icon) {
        buildStatusLabel->setText(index, QStringLiteral(" %1 ").arg(count));
        buildStatusLabel->setIcon(index, icon);
    };
    const auto empty = [this](int index) {
        buildStatusLabel->setText(index, QString());
        buildStatusLabel->setIcon(index, QPixmap());
    };
    // The error cell is shown for warnings alone too: 0 errors and 3 warnings give " 0 " and " 3
    // ", while 2 errors and no warnings give " 2 " and an empty cell.
    if (errors || warnings) {
        cell(0, errors, BuildLogIcons::error());
        if (warnings)
            cell(1, warnings, BuildLogIcons::warning());
        else
            empty(1);
    } else {
        empty(0);
        empty(1);
    }
    if (notes)
        cell(2, notes, BuildLogIcons::note());
    else
        empty(2);
    // Has to come after the cells were emptied above, as it fills cell 0 again. The text is set
    // only in mode 1; otherwise the icon stands alone.
    if (!errors && !warnings && !notes) {
        buildStatusLabel->setIcon(0, BuildLogIcons::build());
        if (mode == 1)
            buildStatusLabel->setText(0, QStringLiteral(" Building "));
    }
}

// Output logs ----------------------------------------------------------------------------------------------

void CorvelWindow::createOutputWindow()
{
    // startBuild stores its builders in the host, so the host has to exist before the first build.
    buildHost = new CorvelWindowBuildHost(this);
    // Both logs are made together and only once; a later call finds the first pointer set and uses
    // the same logs again.
    if (!processBuildLog) {
        processBuildLog = new BuildLog;
        processBuildLog->setObjectName(QStringLiteral("#Build_Log"));
        processTargetLog = new BuildLog;
        processTargetLog->setObjectName(QStringLiteral("#Target_Log"));
    }
    buildLog = processBuildLog;
    buildLog->setMainLog(true);
    CodeEdit::setBuildLog(buildLog);
    outputWindow = new OutputWindow(QStringLiteral("&Output"), catalogueIcon("Log"), "OutputWindow", this,
                                    "$ide_output_window");
    // Made here rather than by registerLog, because the option actions of the page are needed for
    // the call.
    auto *buildPage = new BuildLogWidget(buildLog, outputWindow);
    QList<QAction *> buildOptions;
    for (Q3Action *option : buildPage->buildOptionActions())
        buildOptions.append(option->menuAction());
    registerLog(kBuildLogName, buildLog, buildPage, buildOptions);
    registerLog(QStringLiteral("&Target"), processTargetLog, nullptr);
    outputWindow->showLog(kBuildLogName);
    locateTarget = outputWindow;
}

void CorvelWindow::registerLog(const QString &name, BuildLog *log, QWidget *page,
                               const std::optional<QList<QAction *>> &options)
{
    if (!log || !outputWindow)
        return;
    if (!page)
        page = new BuildLogWidget(log, outputWindow);
    outputWindow->addPage(name, log, page, options);
    QList<QObject *> sources{log};
    if (auto *widget = qobject_cast<BuildLogWidget *>(page)) {
        // The page asks when it needs to know, so it sees the mode of that moment and not the one
        // at registration.
        widget->setBuildingQuery([this] { return mode == 1; });
        sources.append(widget);
    }
    // The string form is needed because the list holds plain QObject pointers, which have no
    // locateBookmark member.
    for (QObject *source : sources)
        connect(source, SIGNAL(locateBookmark(const Bookmark &)), this, SLOT(locateBookmark(const Bookmark &)));
    connect(log, &BuildLog::message, this, &CorvelWindow::showMessage);
    connect(log, &BuildLog::error, corvelStatusBar, &CorvelStatusBar::error);
    connect(log, &BuildLog::warning, corvelStatusBar, &CorvelStatusBar::warning);
    connect(log, &BuildLog::note, corvelStatusBar, &CorvelStatusBar::note);
    connect(this, &CorvelWindow::fileLinesChanged, log, &BuildLog::fileLinesChanged);
}

// Takes logs of other types. Their signals and slots are looked up by name first, because
// connecting one that does not exist makes Qt print a warning.
void CorvelWindow::registerLog(const QString &name, QObject *log)
{
    if (!log || !outputWindow)
        return;
    outputWindow->addPage(name, log, nullptr);
    // A plain text log has none of a build log's links, messages or line tracking.
    const QMetaObject *meta = log->metaObject();
    // Qt keeps signatures in normalized form, so the const reference of the connect below is
    // written as a plain Bookmark here.
    if (meta->indexOfSignal("locateBookmark(Bookmark)") >= 0)
        connect(log, SIGNAL(locateBookmark(const Bookmark &)), this, SLOT(locateBookmark(const Bookmark &)));
    if (meta->indexOfSignal("message(QString)") >= 0)
        connect(log, SIGNAL(message(const QString &)), this, SLOT(showMessage(const QString &)));
    if (meta->indexOfSlot("fileLinesChanged(Path,int,int)") >= 0)
        connect(this, SIGNAL(fileLinesChanged(const Path &, int, int)), log,
                SLOT(fileLinesChanged(const Path &, int, int)));
}

void CorvelWindow::showBuildLog()
{
    if (!outputWindow)
        return;
    outputWindow->showLog(kBuildLogName);
    showWindow(outputWindow);
}

void CorvelWindow::clearAndShowBuildLog()
{
    // The log is emptied in any case; the setting decides only whether its window comes up.
    buildLog->clear();
    if (buildSettingOn("Environment/Show Transcript On Build"))
        showBuildLog();
}

// Rebuilt at each opening, so the ids are the page positions at that moment.
void CorvelWindow::logMenuAboutToShow()
{
    logMenu->clear();
    if (!outputWindow)
        return;
    const QStringList names = outputWindow->pageNames();
    for (int id = 0; id < names.size(); ++id) {
        QAction *item = logMenu->addAction(names[id]);
        setIdOfAction(item, id);
        item->setCheckable(true);
        item->setChecked(outputWindow->isCurrentLog(names[id]));
        connect(item, &QAction::triggered, this, [this, id] { logWindowSelected(id); });
    }
}

void CorvelWindow::logWindowSelected(int id)
{
    if (!outputWindow)
        return;
    const QAction *item = findActionForId(logMenu, id);
    // The item's text is the name taken from pageNames, ampersand included, so it can serve as the
    // key. An id that is not in the menu gives an empty name.
    outputWindow->showLog(item ? item->text() : QString());
    showWindow(outputWindow);
}

void CorvelWindow::locateNext()
{
    // The cast yields null both for no target and for one without LocateInterface, and the command
    // then does nothing.
    if (auto *target = dynamic_cast<LocateInterface *>(locateTarget))
        target->locateNext();
}

void CorvelWindow::locatePrevious()
{
    if (auto *target = dynamic_cast<LocateInterface *>(locateTarget))
        target->locatePrevious();
}

// Adds a row on memory use to the build log, or nothing when the element has no executable path or
// the file cannot be opened. An HException is left for finishBuild to catch.
void CorvelWindow::showMemorySummary(ProjectElement *element, const QString &configuration)
{
    const Path executable = executablePath(element, configuration);
    if (executable.isEmpty())
        return;
    ObjectFileInterface *file = createObjectFileInterface(executable, true);
    if (!file)
        return;
    std::vector<SegmentInformation *> segments;
    std::vector<SectionInformation *> sections;
    collectMemorySegments(file, element, configuration, segments);
    file->sectionUsage(sections);
    auto *page = dynamic_cast<BuildLogWidget *>(buildLog->view());
    // The row needs both segments and sections to summarize, and a log whose view is not a
    // BuildLogWidget has no list to put it in.
    if (!segments.empty() && !sections.empty() && page) {
        BuildLogListView *list = page->listView();
        // Placed after the last top-level row, so it follows the result line that finishBuild has
        // already added.
        auto *item = new MemorySummaryListViewItem(list, list->lastTopLevelItem());
        for (const MemorySummaryEntry &entry : MemorySummaryListViewItem::summarize(segments, sections))
            item->addEntry(entry);
        item->setVisible(true);
        list->setSelected(item, true);
        list->ensureItemVisible(item);
    }
    // The segment objects are freed by this function, while the section pointers are left alone.
    qDeleteAll(segments);
    deleteObjectFileInterface(file);
}
