// The open solution: opening and closing it, its session file, the session settings and the
// selectors of the active project and build configuration.
#include "CorvelWindow.h"

#include <debugwindows/CallGraphWindow.h>
#include <debugwindows/MemoryUsageWindow.h>
#include <debugwindows/SymbolsWindow.h>
#include "CorvelSessionWindow.h"
#include "DeferredFocusEvent.h"
#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/VariableView.h>
#include <dialogs/MacroDialog.h>
#include <debugwindows/WatchWindow.h>

#include "ChooserMenu.h"
#include "WindowLookups.h"
#include <search/NavigationWindows.h>
#include <base/core/ProductInformation.h>
#include <build/log/BuildLog.h>
#include <base/core/UserDirectories.h>
#include <base/xml/BoundedDomContent.h>
#include <editor/widget/CodeEdit.h>
#include <gui/groups/HUD.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/help/HistoryManager.h>
#include <ide/history/HistoryWindow.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/narrowing/ConfigurationSelector.h>
#include <gui/narrowing/ProjectSelector.h>
#include <gui/packages/PackageArchive.h>
#include <project/StandardProjectSystem.h>
#include <project/solution/SolutionSaveError.h>
#include <projectexplorer/CorvelProjectLoadProgress.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectWindow.h>
#include <projectexplorer/SolutionFileReader.h>
#include <project/elements/ProjectElement.h>
#include <settings/NamedEntries.h>
#include <gui/actions/GuiSettings.h>
#include <gui/q3/Q3PopupMenu.h>
#include <gui/q3/Q3Action.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/SessionFile.h>
#include <target/core/CorvelCancelException.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

namespace {

// The position of the configuration last chosen among the active project's sorted names.
int rememberedConfigurationIndex = 0;

const QString kEditConfigurations = QStringLiteral("<Edit Configurations...>");

// The display switch off while a solution loads, put back however the load ends.
class DisplayUpdatesOff
{
public:
    explicit DisplayUpdatesOff(CorvelWindow *window) : window(window), wasEnabled(window->displayEnabled())
    {
        window->setDisplayEnabled(false);
    }
    ~DisplayUpdatesOff() { restore(); }
    void restore() { window->setDisplayEnabled(wasEnabled); }

private:
    CorvelWindow *window;
    bool wasEnabled;
};

void cannotLoad(QWidget *parent, const QString &text)
{
    CorvelMessageBox::ask(CorvelMessageBox::Critical, parent, QString(), QStringLiteral("Can't load project file"),
                          text, CorvelDialog::Ok);
}

} // namespace

void CorvelWindow::openSolution(const QString &path, bool clearLog)
{
    if (projectChangeCheckBusy)
        return;
    projectChangeCheckBusy = true;
    try {
        loadSolution(path, clearLog);
    } catch (...) {
        projectChangeCheckBusy = false;
        throw;
    }
    projectChangeCheckBusy = false;
}

void CorvelWindow::loadSolution(const QString &solution, bool clearLog)
{
    // A copy: the caller may pass the open solution's own name, which closing it clears.
    QString path = solution;
    if (projectWindow && PackageArchive::isPackageArchive(path)) {
        path = projectWindow->unpackSolution(path);
        if (path.isEmpty())
            return;
    }
    QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        projectHistoryList()->removeUrl(path);
        projectHistoryChanged();
        cannotLoad(this, QStringLiteral("The project file '%1' cannot be read.").arg(path));
        return;
    }
    DisplayUpdatesOff display(this);
    // The open solution goes first: its session is saved and its editors closed before the new
    // file is read, so a file that fails to read leaves the window without a solution.
    const bool closed = solutionFileName.isEmpty() ? closeAllEditors() : canCloseSolution(QStringLiteral("Close"));
    if (!closed)
        return;
    setMode(1);
    QApplication::sendPostedEvents();
    const QDateTime start = QDateTime::currentDateTime();
    // The load's steps show as nested groups of the build log.
    std::unique_ptr<CorvelProjectLoadProgress> progress;
    if (buildLog)
        progress = std::make_unique<CorvelProjectLoadProgress>(buildLog);
    auto begin = [&](const QString &text) {
        if (progress)
            progress->beginGroup(text, 2);
    };
    auto end = [&] {
        if (progress)
            progress->endGroup();
    };
    auto restoreSession = [&] {
        solutionOpened();
        begin(QStringLiteral("Restoring state from previous session"));
        begin(QStringLiteral("Preparing to load data"));
        ProjectElement *solutionElement = currentProjectSystem->solution;
        Bookmark visit(path, -1, -1,
                       solutionElement ? StandardProjectSystem::elementName(solutionElement) : QString(), 0);
        visit.setRating(solutionTarget(path));
        projectHistoryList()->addBookmark(visit);
        refreshMode();
        end();
        begin(QStringLiteral("Loading session data from file"));
        CorvelSessionWindow sessionWindow(this);
        SessionFile::load(sessionObjects, sessionWindow, sessionFileName(path));
        end();
        const QList<ProjectElement *> projects = currentProjectSystem->projectElementsOf(solutionElement);
        ProjectElement *active = currentProjectSystem->findProject(sessionActiveProject);
        if (!active && !projects.isEmpty())
            active = projects.first();
        if (projectWindow) {
            if (ProjectElementItem *row = projectWindow->activeProjectItem())
                row->setOpen(true);
            else
                projectWindow->setActiveProject();
            projectWindow->connectSourceControl();
        } else {
            activeProjectChanged(active);
        }
        end();
        if (buildLog)
            buildLog->addSuccess(QString::fromLatin1(corvelName()) + QStringLiteral(" is ready to use"), 0x1446000,
                                 start, projects.size());
        currentProjectSystem->rememberSolutionFileTimes();
        solutionFileName = path;
        // The active project may name its own packages folder, and its packages may be missing.
        updatePackageDirectory();
        checkPackageDependencies();
    };
    // The explorer reads the file, shows its rows and reports a failure itself.
    if (projectWindow ? projectWindow->loadSolution(path, progress.get(), clearLog)
                      : readSolutionFile(this, this, path, progress.get(), clearLog))
        restoreSession();
    // Whatever the outcome: a new trail, and the places the reopened editors passed are no visits.
    waypointsWindow()->clearAll();
    HUD::removeUnusedHUDs();
    setMode(0);
    progress.reset();
    display.restore();
    if (!solutionFileName.isEmpty()) {
        setPerspective(QStringLiteral("Standard"));
        emit solutionLoaded(Path(path));
    }
    // The focus goes to the current window once the events the load left behind are through.
    if (QWidget *current = currentWindow(true))
        if (QCoreApplication *application = QCoreApplication::instance())
            QCoreApplication::postEvent(application, new DeferredFocusEvent(current));
}

void CorvelWindow::fileOpenSolutionClicked()
{
    QString directory;
    if (!solutionFileName.isEmpty())
        directory = QFileInfo(solutionFileName).absolutePath();
    else if (const EnvironmentPropertyValue *value =
                 environmentSetting(QStringLiteral("Environment/General/Solution Directory")))
        directory = value->value();
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Open Solution"), directory,
                                                        QStringLiteral("Solution Files (*.duz *.dur *.olnProject)"));
    if (!chosen.isEmpty())
        openSolution(chosen, true);
}

void CorvelWindow::reloadProject()
{
    if (!solutionFileName.isEmpty())
        openSolution(solutionFileName, true);
}

void CorvelWindow::closeSolution()
{
    if (mode == 1 || building) {
        QMetaObject::invokeMethod(this, "cancelBuild");
        QTimer::singleShot(0, this, [this] { closeSolution(); });
        return;
    }
    if (!canCloseSolution(QStringLiteral("Close")))
        return;
    // Start-up reopens only a project that was still open when the IDE ended.
    const QList<Bookmark> last = projectHistoryList()->bookmarksSortedBy(7, 1);
    if (!last.isEmpty())
        projectHistoryList()->setLastClosed(last.first());
    setPerspective(QStringLiteral("Welcome"));
}

bool CorvelWindow::closeOpenSolution()
{
    // A session that the user chose not to save (Ignore) does not keep the solution open.
    try {
        if (!querySaveEditors() || !querySaveSolution())
            return false;
        if (!solutionFileName.isEmpty())
            saveSession();
    } catch (const CorvelCancelException &) {
        return false;
    }
    // Modified editors are asked about even without a solution; a cancel keeps everything open.
    if (!closeAllEditors())
        return false;
    if (solutionFileName.isEmpty())
        return true;
    clearNavigationWindows();
    deleteLanguageServers();
    if (symbolsWindow)
        symbolsWindow->clearAll();
    if (callGraphWindow)
        callGraphWindow->clearGraph();
    if (projectWindow)
        projectWindow->closeSolution();
    else if (currentProjectSystem)
        currentProjectSystem->closeSolution();
    solutionFileName.clear();
    clearBreakpointsOnClose();
    // Nor any watch.
    for (WatchWindow *watch : watchWindows)
        if (watch)
            watch->view()->deleteAllWatches();
    activeProjectCombo->clear();
    buildConfigurationCombo->clear();
    solutionClosed();
    invalidatePackageDirectory();
    refreshMode();
    return true;
}

void CorvelWindow::checkProjectChanged()
{
    if (mode != 0 || projectChangeCheckBusy || solutionFileName.isEmpty() || !currentProjectSystem ||
        !solutionChangedOnDisk())
        return;
    const bool edited = currentProjectSystem->isSolutionModified();
    const QString text = edited ? QStringLiteral("The project file been modified within ") +
                                      QString::fromLatin1(corvelName()) +
                                      QStringLiteral(" and has also been modified externally.\n\n"
                                                     "Do you want to re-load the project?")
                                : QStringLiteral("The project file been modified externally.\n\n"
                                                 "Do you want to re-load the project?");
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Project System"),
                    QStringLiteral("Project modified externally"), QMessageBox::Yes | QMessageBox::No, this);
    box.setInformativeText(text);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes)
        reloadProject();
    else
        // The same change is not reported again.
        currentProjectSystem->rememberSolutionFileTimes();
}

bool CorvelWindow::solutionChangedOnDisk()
{
    return projectWindow ? projectWindow->checkExternalChanges()
                         : currentProjectSystem && currentProjectSystem->solutionFilesChanged();
}

bool CorvelWindow::saveSession()
{
    // A read-only solution keeps no session file; the user learns that the session is dropped.
    if (!solutionFileName.isEmpty() && !QFileInfo(solutionFileName).isWritable()) {
        if (currentProjectSystem)
            reportNotSaved(QStringLiteral("Session not saved"),
                           QStringLiteral("Cannot save the session: the solution %1 is read-only").arg(solutionFileName));
        return true;
    }
    if (!currentProjectSystem)
        return true;
    const QString session = sessionFileName(solutionFileName);
    CorvelSessionWindow sessionWindow(this);
    while (!SessionFile::save(sessionObjects, sessionWindow, session)) {
        emit message(QStringLiteral("Cannot save session file"));
        QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("Cannot save session file"),
                        QMessageBox::Retry | QMessageBox::Ignore | QMessageBox::Cancel, this);
        box.setInformativeText(QStringLiteral("Cannot open ") + session + QStringLiteral(" for writing."));
        box.setDefaultButton(QMessageBox::Retry);
        box.setEscapeButton(QMessageBox::Cancel);
        const int answer = box.exec();
        if (answer == QMessageBox::Ignore)
            return false;
        if (answer != QMessageBox::Retry)
            throw CorvelCancelException();
    }
    return true;
}

bool CorvelWindow::querySaveSolution()
{
    if (!currentProjectSystem || !currentProjectSystem->isSolutionModified())
        return true;
    QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("Solution has changed"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setInformativeText(QStringLiteral("Do you want to save the changes made to the current solution?"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return false;
    case QMessageBox::Yes:
        return saveSolutionFiles();
    default:
        return true;
    }
}

bool CorvelWindow::saveSolutionFiles()
{
    if (projectWindow)
        return projectWindow->saveSolution();
    if (!currentProjectSystem)
        return true;
    try {
        currentProjectSystem->saveModifiedSolutionFiles(nullptr, windowSettingOn("Environment/Sort Project File"));
    } catch (const SolutionSaveError &) {
        return false;
    }
    return true;
}

int CorvelWindowSessionState::solutionTarget(const QString &solution)
{
    if (solution.isEmpty())
        return 0;
    QFile file(solution);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !setBoundedDomContent(document, &file))
        return 0;
    return document.documentElement().attribute(QStringLiteral("target")).toInt();
}

QString CorvelWindowSessionState::sessionFileName(const QString &solution)
{
    const QFileInfo file(solution);
    return file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".dus");
}

QString CorvelWindow::fileDialogStartDirectory()
{
    if (CodeEdit *edit = currentCodeEdit(1))
        return QFileInfo(edit->filePath().toString()).absolutePath();
    StandardProjectSystem *system = projectSystem();
    if (system && system->solution) {
        ProjectElement *project = system->findProject(system->solution, activeProjectName());
        return system->projectDirectory(project ? project : system->solution);
    }
    return QTx::homeDirectory();
}

void CorvelWindow::viewProjectMacrosClicked()
{
    MacroDialog dialog(this, projectWindow ? projectWindow->currentElement() : nullptr, buildConfiguration());
    dialog.exec();
}

QString CorvelWindow::buildConfiguration() const
{
    return buildConfigurationCombo->currentText();
}

QString CorvelWindow::activeProjectName() const
{
    return activeProjectCombo->currentText();
}

QString CorvelWindow::sessionSetting(const QString &name, const QString &defaultValue) const
{
    return namedEntryValue(sessionSettings, name, defaultValue);
}

void CorvelWindow::setSessionSetting(const QString &name, const QString &value)
{
    if (setNamedEntry(sessionSettings, name, value))
        emit sessionSettingChanged(name, value);
}

void CorvelWindow::removeSessionSetting(const QString &name)
{
    removeNamedEntry(sessionSettings, name);
}

void CorvelWindow::setActiveProject(const QString &name)
{
    if (projectWindow) {
        projectWindow->setActiveProjectByName(name, QString());
        return;
    }
    if (currentProjectSystem && currentProjectSystem->solution)
        if (ProjectElement *project = currentProjectSystem->findProject(name))
            activeProjectChanged(project);
}

void CorvelWindow::activeProjectSelected(int id)
{
    QAction *item = findActionForId(activeProjectMenu, id);
    setActiveProject(item ? item->text() : QString());
}

void CorvelWindow::activeProjectChanged(ProjectElement *project)
{
    const QString configuration = buildConfiguration();
    activeProjectCombo->clear();
    if (currentProjectSystem && currentProjectSystem->solution)
        for (ProjectElement *each : currentProjectSystem->projectElementsOf(currentProjectSystem->solution))
            activeProjectCombo->addItem(catalogueIcon("Project"), currentProjectSystem->projectName(each));
    activeProjectCombo->setCurrentIndex(
        project && currentProjectSystem ? activeProjectCombo->findText(currentProjectSystem->projectName(project)) : -1);
    setBuildConfiguration(configuration);
    // The menus name the project these commands build.
    const QString shown = project ? StandardProjectSystem::elementName(project) : QString();
    for (const char *name : {"BuildBuildProject", "BuildRebuildProject", "BuildCleanProject", "BuildBatchBuildProject",
                             "BuildBatchRebuildProject", "BuildBatchCleanProject", "ExportBatchBuildProject"})
        setActionArgument(name, shown);
    // The new project may name a packages folder of its own.
    invalidatePackageDirectory();
}

QStringList CorvelWindow::sortedConfigurationNames()
{
    if (!currentProjectSystem || !currentProjectSystem->solution)
        return {};
    ProjectElement *project = currentProjectSystem->findProject(currentProjectSystem->solution, activeProjectName());
    QStringList names = currentProjectSystem->configurationNames(
        project ? project : currentProjectSystem->solution, StandardProjectSystem::IncludeVisible);
    std::sort(names.begin(), names.end());
    return names;
}

void CorvelWindow::setBuildConfiguration(const QString &name)
{
    buildConfigurationCombo->clear();
    const QStringList names = sortedConfigurationNames();
    const QIcon icon = catalogueIcon("Configure");
    for (const QString &configuration : names)
        buildConfigurationCombo->addItem(icon, configuration);
    const int index = std::max(0, int(names.indexOf(name)));
    rememberedConfigurationIndex = index;
    buildConfigurationCombo->setCurrentIndex(names.isEmpty() ? -1 : index);
    setBuildConfiguration(index);
    if (names.isEmpty())
        return;
    buildConfigurationCombo->insertSeparator(names.size());
    buildConfigurationCombo->addItem(icon, kEditConfigurations);
}

void CorvelWindow::refreshProgramWindows()
{
    if (symbolsWindow)
        symbolsWindow->refresh();
    if (callGraphWindow)
        callGraphWindow->markOutOfDate();
    if (memoryUsageWindow)
        memoryUsageWindow->refresh();
}

void CorvelWindow::setBuildConfiguration(int index)
{
    const QStringList names = sortedConfigurationNames();
    if (index > names.size()) {
        {
            const QSignalBlocker blocker(buildConfigurationCombo);
            buildConfigurationCombo->setCurrentIndex(rememberedConfigurationIndex);
        }
        editProjectConfigurations();
        return;
    }
    if (index >= names.size())
        return;
    rememberedConfigurationIndex = index;
    if (projectWindow) {
        projectWindow->invalidateItemCaches();
        projectWindow->activeConfigurationChanged(names.at(index));
    }
    refreshProgramWindows();
    buildConfigurationChanged(currentProjectSystem->findProject(currentProjectSystem->solution, activeProjectName()),
                              names.at(index));
    updateClangdCompilationCommands();
    invalidatePackageDependencies();
}

void CorvelWindow::activeConfigurationSelected(int id)
{
    QAction *item = findActionForId(buildConfigurationMenu, id);
    setBuildConfiguration(item ? item->text() : QString());
}

ConfigurationSelector *CorvelWindow::findBuildConfiguration()
{
    QWidget *current = currentWindow(true);
    if (!current || !currentProjectSystem || !currentProjectSystem->solution)
        return nullptr;
    auto *selector = new ConfigurationSelector(nullptr, "ConfigurationSelector", {});
    showChooserPopup(selector, current);
    return selector;
}

ProjectSelector *CorvelWindow::findProject()
{
    QWidget *current = currentWindow(true);
    if (!current)
        return nullptr;
    auto *selector = new ProjectSelector(nullptr, "ProjectSelector", {});
    connect(selector, &ProjectSelector::projectSelected, this,
            qOverload<const QString &>(&CorvelWindow::setActiveProject));
    showChooserPopup(selector, current, 400, 370);
    return selector;
}

void CorvelWindow::activeProjectMenuAboutToShow()
{
    activeProjectMenu->clear();
    auto *selector = new ProjectSelector(activeProjectMenu, "ProjectSelector", {});
    connect(selector, &ProjectSelector::projectSelected, this,
            qOverload<const QString &>(&CorvelWindow::setActiveProject));
    addChooserToMenu(activeProjectMenu, selector, 370, "ProjectFindProject");
}

void CorvelWindow::activeConfigurationMenuAboutToShow()
{
    buildConfigurationMenu->clear();
    if (sortedConfigurationNames().isEmpty()) {
        buildConfigurationMenu->addAction(QStringLiteral("(No Configurations)"))->setEnabled(false);
        return;
    }
    addChooserToMenu(buildConfigurationMenu,
                     new ConfigurationSelector(buildConfigurationMenu, "ConfigurationSelector", {}), 350,
                     "BuildFindConfiguration");
}
