#include "MainWindowStartup.h"

#include "DockWindowTable.h"
#include "HalvaneArgParse.h"
#include "HelpStartup.h"
#include "NavigationWindowsStartup.h"
#include "StartupMessages.h"
#include "StartupState.h"
#include "TargetWindowStartup.h"

#include <arm/ARMHalvaneWindow.h>
#include <mainwindow/CorvelApplication.h>
#include <mainwindow/GCCHostCorvelWindow.h>
#include <mainwindow/PackagesFolder.h>
#include <mainwindow/MainWindowGlobals.h>
#include <mainwindow/WindowLookups.h>
#include <output/OutputWindow.h>
#include <search/NavigationWindows.h>
#include <search/SourceNavigatorWindow.h>

#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <base/core/Logging.h>
#include <base/core/SystemMacros.h>
#include <base/qtx/ApplicationMainWidget.h>
#include <base/xml/BoundedDomContent.h>
#include <build/log/BuildLog.h>
#include <editor/text/LanguageSettings.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/q3/Q3Action.h>
#include <gui/actions/GuiSettings.h>
#include <gui/groups/WindowGroup.h>
#include <gui/help/HistoryManager.h>
#include <gui/packages/PackageSystem.h>
#include <gui/groups/HUD.h>
#include <settings/EnvironmentPropertyValue.h>
#include <gui/dialogs/Splash.h>
#include <gui/qtx/QTxWidgets.h>
#include <projectexplorer/ProjectWindow.h>
#include <sourcecontrol/SourceCodeControlSystem.h>
#include <settings/CorvelXml.h>
#include <settings/InstalledPackageQuery.h>
#include <target/core/CorvelCancelException.h>

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QSystemSemaphore>
#include <QTimer>

#include <cstdio>

namespace {

bool loopEntered = false;

// Both logs live until the process ends, as every window that writes to them does.
void createLogs()
{
    showStartupMessage(QStringLiteral("Creating Build Log..."));
    processBuildLog = new BuildLog;
    processBuildLog->setObjectName(QStringLiteral("#Build_Log"));
    processTargetLog = new BuildLog;
    processTargetLog->setObjectName(QStringLiteral("#Target_Log"));
}

CorvelWindow *createMainWindow(StartupState &state)
{
    showStartupMessage(QStringLiteral("Creating Corvel Window..."));
    const HalvaneArgParse &parser = *state.parser;
    // The output, bookmarks and breakpoints windows come in the order of the dock-window table.
    struct DockWindowsFromTable
    {
        DockWindowsFromTable() { CorvelWindow::setStartupMakesDockWindows(true); }
        ~DockWindowsFromTable() { CorvelWindow::setStartupMakesDockWindows(false); }
    };
    CorvelWindow *window;
    {
        const DockWindowsFromTable fromTable;
        if (parser.hostMode())
            window = new GCCHostCorvelWindow(state.macros, state.templatesPath);
        else
            window = new ARMHalvaneWindow(state.macros, state.templatesPath, parser.cortexM());
    }
    if (parser.hostMode())
        window->setVariantName(QStringLiteral("ZIRU-RUR"));
    const QString caption = CorvelXml::instance()->variable(QStringLiteral("variant-caption"));
    if (!caption.isEmpty())
        window->setVariantName(window->variantName().isEmpty() ? caption
                                                                : window->variantName() + QStringLiteral(" - ") + caption);
    if (parser.noLsp())
        window->setLanguageServerEnabled(false);
    qApp->installEventFilter(window);
    QTx::setMainWidget(window);
    window->setWindowIcon(QPixmap(QTx::applicationDirPath() + QStringLiteral("/CorvelIcon.png")));
    QTx::setWindowClassHint(window, "halvane", "Halvane");
    if (Splash *splash = startupSplash())
        QObject::connect(window, SIGNAL(onShow()), splash, SLOT(hide()));
    for (const auto &definition : parser.macroDefinitions())
        state.macros->setValue(definition.first, definition.second);
    return window;
}

// The heads-up panels of the last session, each under its identifier.
void createHuds(CorvelWindow *window)
{
    showStartupMessage(QStringLiteral("Creating HUDs..."));
    HUD::restoreHUDs(window);
}

// The menu bar and the tool bars that the GUI definition describes.
void buildGuiConfiguration(CorvelWindow *window)
{
    showStartupMessage(QStringLiteral("Loading GUI Configuration..."));
    window->loadGUIConfiguration();
    // Without the connections the menus' and tool bars' commands would do nothing.
    showStartupMessage(QStringLiteral("Making Connections..."));
    window->makeConnections();
    // The connections make the navigation strip; only the layout puts it under the menu bar.
    window->setUpLayout();
}

// The packages folder of the command line, else of the settings, for the window, the macros and
// the package list.
void movePackagesDirectory(CorvelWindow *window, const HalvaneArgParse &parser, SystemMacros &macros)
{
    QString directory = parser.packagesDirectory();
    if (directory.isEmpty())
        if (const EnvironmentPropertyValue *setting =
                environmentSetting(QStringLiteral("Environment/Package/Destination Directory")))
            directory = setting->value();
    // The setting's default names the user folder by its macro.
    QString refusal;
    directory = expandPackagesFolder(macros, directory, &refusal);
    if (directory.isEmpty()) {
        reportStartupError(refusal);
        return;
    }
    window->setPackageDirectory(directory);
    macros.addPackageMacros(directory);
    // A switch reads the installed packages and every list on disk, so only the remote lists are
    // left to fetch; each fetched list takes the place of its copy. A folder in use already is read
    // by a refresh.
    PackageSystem &packages = PackageSystem::instance();
    if (packages.changePackagesDirectory(directory, false))
        packages.fetchRemotePackageLists(false, nullptr, nullptr);
    else
        packages.refreshPackageList();
}

class PackageListQuery : public InstalledPackageQuery
{
public:
    bool isPackageInstalled(const QString &name) const override
    {
        const PackageSystemPackageInfo *package = PackageSystem::instance().findPackage(name);
        return package && package->isInstalled();
    }
};

void logStartupError(const QString &text)
{
    if (logMask & 1)
        logMessage("error", 1, "%s", text.toUtf8().constData());
}

bool installAtStart(const QString &file, QString name, const QString &title)
{
    showStartupMessage(QStringLiteral("Installing ") + title + QStringLiteral(" package..."));
    return PackageSystem::instance().installPackageFile(file, name, true, false, false, false, nullptr);
}

// The installation's default packages ("packages/default_packages.xml"), each unless installed.
void installDefaultPackages()
{
    QFile file(QTx::installDirectory() + QStringLiteral("/packages/default_packages.xml"));
    QDomDocument document;
    QString message;
    int line = 0, column = 0;
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (!setBoundedDomContent(document, &file, &message, &line, &column)) {
        logStartupError(QStringLiteral("cannot load %1 (%2 %3,%4)")
                            .arg(QFileInfo(file).absoluteFilePath(), message).arg(column).arg(line));
        return;
    }
    const PackageListQuery installed;
    const QDomNodeList entries = document.elementsByTagName(QStringLiteral("package"));
    for (int i = 0; i < entries.size(); ++i) {
        const QDomElement entry = entries.item(i).toElement();
        const QString name = entry.attribute(QStringLiteral("name"));
        const QString url = entry.attribute(QStringLiteral("url"));
        if (name.isEmpty())
            continue;
        if (url.isEmpty()) {
            logStartupError(QStringLiteral("cannot install package %1 as no URL has been specified").arg(name));
            continue;
        }
        const QUrl location(PackageSystem::instance().expandMacros(url));
        if (!location.isLocalFile()) {
            logStartupError(QStringLiteral("cannot install package %1 as it is not a local file").arg(name));
            continue;
        }
        if (!QFileInfo::exists(location.toLocalFile())) {
            if (entry.attribute(QStringLiteral("optional")) != QLatin1String("true"))
                logStartupError(QStringLiteral("default package %1 does not exist").arg(name));
            continue;
        }
        if (installed.isPackageInstalled(name)) {
            traceStartup(QStringLiteral("default package %1 already installed").arg(name));
            continue;
        }
        const QString title = entry.attribute(QStringLiteral("title"), name);
        if (!installAtStart(location.toLocalFile(), name, title.isEmpty() ? name : title))
            logStartupError(QStringLiteral("failed to install default package %1").arg(name));
    }
}

// The configured packages, and the package files of the command line under their base names.
void installStartupPackages(const HalvaneArgParse &parser)
{
    if (!windowSettingOn("Environment/Package/Install Default Packages", true))
        return;
    static const PackageListQuery packageList;
    InstalledPackageQuery::install(&packageList);
    installDefaultPackages();
    QMap<QString, QString> files = CorvelXml::instance()->startupPackages();
    for (const QString &file : parser.packageFiles())
        files.insert(QFileInfo(file).baseName(), file);
    for (auto entry = files.cbegin(); entry != files.cend(); ++entry)
        if (!installAtStart(entry.value(), entry.key(), entry.key()))
            logStartupError(QStringLiteral("failed to install package %1").arg(entry.key()));
}

// Hidden in its window group, so that the group shows another member, or made invisible.
void hideAtStart(QWidget *widget)
{
    if (!widget)
        return;
    for (WindowGroup *group : WindowGroup::allGroups())
        if (group->members().contains(widget)) {
            group->hideWidget(widget);
            return;
        }
    widget->setVisible(false);
}

// On a first start (no solution, nothing in the project history) the installation's welcome action
// fires as soon as the event loop runs.
void scheduleWelcomeAction(CorvelWindow *window)
{
    const QString name = CorvelXml::instance()->variable(QStringLiteral("welcome-action"));
    if (!window->solutionFileName.isEmpty() || window->projectHistoryList()->count() > 0 || name.isEmpty() ||
        !ideActions)
        return;
    if (auto *action = qobject_cast<Q3Action *>(ideActions->actionByName(name)))
        QTimer::singleShot(0, action, &Q3Action::activate);
}

// Cancelling a question that the open asks (a modified file, a session that cannot be written)
// ends the IDE: false.
bool openSolutionAtStart(CorvelWindow *window, const QString &path)
{
    try {
        window->openSolution(path, true);
    } catch (const CorvelCancelException &) {
        return false;
    }
    return true;
}

bool openCommandLineSolution(CorvelWindow *window, const HalvaneArgParse &parser)
{
    if (parser.solutionFile().isEmpty())
        return true;
    showStartupMessage(QStringLiteral("Opening Solution..."));
    return openSolutionAtStart(window, parser.solutionFile());
}

} // namespace

bool reopenLastProject(CorvelWindow *window, const HalvaneArgParse &parser)
{
    HistoryManager *history = window->projectHistoryList();
    if (!window->solutionFileName.isEmpty() || history->count() == 0 ||
        !windowSettingOn("Environment/Load Last Project On Startup", true) || parser.noLoad())
        return true;
    const QList<Bookmark> last = history->bookmarksSortedBy(7, 1);
    const Bookmark &entry = last.first();
    // Only a project that was still open when the IDE last ended, of a target this window has.
    const bool leftOpen = !entry.lastClosed().isValid() || entry.lastClosed() < entry.lastVisited();
    if (!leftOpen || !QFileInfo::exists(entry.url()) ||
        (entry.rating() != 0 && !window->supportsProjectSystemKind(entry.rating())))
        return true;
    return openSolutionAtStart(window, entry.url());
}

namespace {

// The editor that commands act on gets the focus; without one the display is kept on.
void focusCurrentEditor(CorvelWindow *window)
{
    if (CodeEdit *edit = window->currentCodeEdit(1))
        window->focusWindow(edit);
    else
        window->setDisplayEnabled(true);
}

// Runs the loop again after an error that a command let through: the IDE stays up.
int runEventLoop(CorvelWindow *window)
{
    traceStartup(QStringLiteral("Entering main loop"));
    loopEntered = true;
    for (;;) {
        if (window->quitRequested)
            return 0;
        try {
            return QApplication::exec();
        } catch (const CorvelCancelException &) {
        } catch (const HException &e) {
            window->displayError(QString::fromStdString(e.message), false);
        }
    }
}

} // namespace

std::unique_ptr<QSystemSemaphore> openPackageSemaphore()
{
    return std::make_unique<QSystemSemaphore>(QStringLiteral("Quenmark Package System Semaphore"), 1,
                                              QSystemSemaphore::Open);
}

void updatePackagesAtStart(CorvelWindow *window, const HalvaneArgParse &parser, SystemMacros &macros,
                           QSystemSemaphore &semaphore)
{
    showStartupMessage(QStringLiteral("Updating Packages..."));
    if (!semaphore.acquire())
        return;
    try {
        movePackagesDirectory(window, parser, macros);
        installStartupPackages(parser);
    } catch (...) {
        semaphore.release();
        throw;
    }
    semaphore.release();
}

void openCommandLineFiles(CorvelWindow *window, const HalvaneArgParse &parser)
{
    for (const QString &file : parser.otherFiles())
        window->openFile(Path(file));
}

void connectApplication(CorvelWindow *window)
{
    auto *application = qobject_cast<CorvelApplication *>(qApp);
    if (!application)
        return;
    QObject::connect(application, &CorvelApplication::deviceChange, window, &CorvelWindow::deviceChange);
    QObject::connect(application, &CorvelApplication::messageReceived, window, &CorvelWindow::handleMessage);
}

CorvelWindow *assembleMainWindow(StartupState &state)
{
    createLogs();
    CorvelWindow *window = createMainWindow(state);
    for (int language = 0; language < LanguageCount; ++language)
        buildLanguageSettings(language);
    window->createProjectExplorer();
    createDockWindows(window, state);
    createHuds(window);
    createHelpSystem(window);
    createTargetWindow(window, state);
    showStartupMessage(QStringLiteral("Loading Source Control Providers..."));
    SourceCodeControlSystem::instance().loadProviderPlugins();
    buildGuiConfiguration(window);
    return window;
}

namespace {
// The window is never deleted: its target's sessions end when the program leaves the window,
// however it leaves, before static destruction frees what a disconnect reads.
class TargetSessionsEnd
{
public:
    explicit TargetSessionsEnd(CorvelWindow *window) : window(dynamic_cast<ARMHalvaneWindow *>(window)) {}
    ~TargetSessionsEnd()
    {
        try {
            if (window)
                window->endTargetSessions();
        } catch (const HException &e) {
            std::fprintf(stderr, "error: %s\n", e.message.c_str());
        } catch (...) {
        }
    }
    TargetSessionsEnd(const TargetSessionsEnd &) = delete;
    TargetSessionsEnd &operator=(const TargetSessionsEnd &) = delete;

private:
    ARMHalvaneWindow *window;
};
} // namespace

bool openMainWindow(CorvelWindow *window, StartupState &state)
{
    showStartupMessage(QStringLiteral("Initialising Auto Recovery..."));
    CodeEdit::removeExpiredAutoRecoveryFiles();
    updatePackagesAtStart(window, *state.parser, *state.macros, *state.packageSemaphore);
    loadDashboard();
    if (const EnvironmentPropertyValue *news = environmentSetting(QStringLiteral("Environment/Internet/RSS Update")))
        if (news->boolValue()) {
            showStartupMessage(QStringLiteral("Updating News Feeds..."));
            window->updateFeeds();
        }
    window->browseHome();
    window->projectHistoryChanged();
    CorvelXml::instance()->document().clear();
    showStartupMessage(QStringLiteral("Restoring Layout..."));
    // Dock windows register themselves as they are made, so the program-wide list is complete here.
    window->setDisplayEnabled(false);
    window->setDisplayEnabled(true);
    window->setPerspective(window->solutionFileName.isEmpty() ? QStringLiteral("Welcome") : QStringLiteral("Standard"));
    hideAtStart(window->outputWindow);
    hideAtStart(sourceNavigatorWindow);
    window->restoreWindowState();
    window->activateWindow();
    window->raise();
    QApplication::processEvents();
    if (!openCommandLineSolution(window, *state.parser))
        return false;
    scheduleWelcomeAction(window);
    if (!reopenLastProject(window, *state.parser))
        return false;
    openCommandLineFiles(window, *state.parser);
    showStartupMessage(QStringLiteral("Starting Up..."));
    window->helpSyncContents();
    delete startupSplash();
    setStartupSplash(nullptr);
    // From here on a later start's files reach this window.
    connectApplication(window);
    window->show();
    // Said on standard error already; the user of the window sees it here.
    for (const QString &missing : state.parser->missingFiles())
        window->displayError(QStringLiteral("Cannot open ") + missing + QStringLiteral(": no such file or directory"),
                             false);
    focusCurrentEditor(window);
    return true;
}

int runMainWindow(StartupState &state)
{
    CorvelWindow *window = assembleMainWindow(state);
    const TargetSessionsEnd sessionsEnd(window);
    if (!openMainWindow(window, state))
        return 1;
    return runEventLoop(window);
}

bool eventLoopEntered()
{
    return loopEntered;
}

bool mainWindowRestartRequested()
{
    return corvelWindow && corvelWindow->restartOnExit;
}
