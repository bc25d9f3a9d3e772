#include "HalvaneWindow.h"

#include "StatusLights.h"
#include "TargetScriptFileTypes.h"
#include "WindowLookups.h"

#include <console/JavaScriptConsole.h>
#include <targets/TargetUploadCommands.h>
#include <filetypes/LoadFileFileType.h>
#include <output/OutputWindow.h>

#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <base/loadfile/LoadFileFactory.h>
#include <base/memmap/MemoryMap.h>
#include <build/log/BuildLog.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/CorvelComboAction.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/CorvelLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/labels/TextIconLabel.h>
#include <project/StandardProjectSystem.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValueGroupClass.h>
#include <gui/helpers/MainWindowHelpers.h>
#include <editor/parsers/CodeEditSTAPLParser.h>
#include <editor/parsers/CodeEditSVFParser.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceHelperFunctions.h>
#include <target/loadfiles/ProjectLoadFileList.h>
#include <target/stapl/STAPLParser.h>
#include <targets/TargetWindow.h>

#include <QInputDialog>
#include <QTextDocumentFragment>
#include <QTimer>

namespace {
// The theme's icon of that name; none where the theme has no such icon.
QIcon themeIcon(const char *name)
{
    const QIcon *icon = iconPixmap(QLatin1String(name));
    return icon ? *icon : QIcon();
}

// The editor's parsers of JTAG scripts, once for the process, as the window's own languages.
void registerTargetScriptParsers()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerLanguageParser({"svf"}, {}, QStringLiteral("&SVF"), new CodeEditSVFParser);
    registerLanguageParser({"stp", "stapl", "jam"}, {}, QStringLiteral("STAP&L"), new CodeEditSTAPLParser);
}

QStringList splitNames(QString text)
{
    text.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
} // namespace

HalvaneWindow::HalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles)
    : CorvelWindow(macros, projectTemplateFiles)
{
    switchProjectAction = new CorvelComboAction(QStringLiteral("Active Debug Project"), themeIcon("DebugSwitchProject"),
                                                QStringLiteral("S&witch Project"), QKeySequence(), this,
                                                "DebugSwitchProjectAction");
    switchProjectAction->setStretch(0);
    switchProjectAction->setMinimumComboWidth(130);
    connect(switchProjectAction, &CorvelComboAction::activated, this, &HalvaneWindow::switchProjectSelected);
    // The switches and their labels appear where the GUI definition places them, never on the window itself.
    auto makeLabel = [this](const QString &text, const char *name, const char *registered) {
        auto *label = new CorvelLabel(text, this, name);
        label->hide();
        GUIBuilder::registerObject(label, registered);
    };
    makeLabel(QStringLiteral(" Project: "), "switch-project-label:gradient", "SwitchProjectLabel");
    auto makeCombo = [this](const char *name, int width, const QString &tip, const char *registered) {
        auto *combo = new CorvelComboBox(this, name);
        combo->setDuplicatesEnabled(false);
        combo->setFocusPolicy(Qt::NoFocus);
        combo->setMinimumWidth(width);
        combo->setToolTip(tip);
        combo->hide();
        GUIBuilder::registerObject(combo, registered);
        return combo;
    };
    switchProjectCombo = makeCombo("switch-project-combo::gradient", 130, QStringLiteral("Switch the debug project."),
                                   "SwitchProjectComboBox");
    connect(switchProjectCombo, QOverload<int>::of(&QComboBox::activated), this, &HalvaneWindow::switchProjectSelected);
    makeLabel(QStringLiteral(" Frame: "), "switch-frame-label:gradient", "SwitchFrameLabel");
    switchFrameCombo = makeCombo("switch-frame-combo::gradient", 230, QStringLiteral("Switch the debug frame."),
                                 "SwitchFrameComboBox");
    connect(switchFrameCombo, QOverload<int>::of(&QComboBox::activated), this, &HalvaneWindow::switchFrameSelected);
    for (CorvelAction **action : {&cycleCounterResetAction, &cycleCounterPauseAction, &cycleCounterStartAction}) {
        const char *name = action == &cycleCounterResetAction   ? "DebugCycleCounterReset"
                           : action == &cycleCounterPauseAction ? "DebugCycleCounterPause"
                                                                : "DebugCycleCounterStart";
        *action = new CorvelAction(this, name);
        (*action)->setIconSet(themeIcon(name));
        (*action)->setEnabled(false);
    }
    connect(cycleCounterResetAction, &Q3Action::activated, this, &HalvaneWindow::cycleCounterReset);
    connect(cycleCounterPauseAction, &Q3Action::activated, this, &HalvaneWindow::cycleCounterPause);
    connect(cycleCounterStartAction, &Q3Action::activated, this, &HalvaneWindow::cycleCounterStart);
    debugTimer = new QTimer(this);
    debugTimer->setObjectName(QStringLiteral("halvane-debug-timer"));
    debugTimer->setInterval(1);
    connect(debugTimer, &QTimer::timeout, this, &HalvaneWindow::pollDebugger);
    executeTimer = new QTimer(this);
    executeTimer->setObjectName(QStringLiteral("halvane-execute-timer"));
    executeTimer->setInterval(0);
    connect(executeTimer, &QTimer::timeout, this, &HalvaneWindow::pollExecutedProgram);
    switchProjectMenu = new CorvelPopupMenu(this, "DebugSwitchProject");
    GUIBuilder::registerObject(switchProjectMenu);
    connect(switchProjectMenu, &QMenu::aboutToShow, this, &HalvaneWindow::switchProjectMenuAboutToShow);
    externalDisconnectTimer = new QTimer(this);
    externalDisconnectTimer->setObjectName(QStringLiteral("external-disconnect-timer"));
    connect(externalDisconnectTimer, &QTimer::timeout, this, &HalvaneWindow::pollExternalDisconnection);
    downloadMenu = new CorvelPopupMenu(this, "TargetDownloadMenu");
    connect(downloadMenu, &Q3PopupMenu::activated, this, &HalvaneWindow::downloadLoadFile);
    connect(downloadMenu, &QMenu::aboutToShow, this, &HalvaneWindow::targetDownloadMenuAboutToShow);
    GUIBuilder::registerObject(downloadMenu);
    uploadAction = new CorvelAction(this, "TargetUploadConnected");
    connect(uploadAction, &Q3Action::activated, this, &HalvaneWindow::showUploadDialog);
    compareAction = new CorvelAction(this, "TargetCompareConnected");
    connect(compareAction, &Q3Action::activated, this, &HalvaneWindow::showCompareDialog);
    for (const auto &[name, slot] : std::initializer_list<std::pair<const char *, void (HalvaneWindow::*)()>>{
             {"FileImportProjectEclipse", &HalvaneWindow::fileImportProjectEclipsedClicked},
             {"FileImportProjectGPDSC", &HalvaneWindow::fileImportProjectGPDSCClicked},
             {"FileImportProjectIAR", &HalvaneWindow::fileImportProjectIARClicked},
             {"FileImportProjectKeil", &HalvaneWindow::fileImportProjectKeilClicked},
             {"FileImportProjectKeil2", &HalvaneWindow::fileImportProjectKeil2Clicked},
             {"FileCmakeninjareader", &HalvaneWindow::fileImportProjectCMakeGeneratedNinjaClicked}})
        connect(new CorvelAction(this, name), &Q3Action::activated, this, slot);
    verifyMenu = new CorvelPopupMenu(this, "TargetVerifyMenu");
    connect(verifyMenu, &Q3PopupMenu::activated, this, &HalvaneWindow::verifyLoadFile);
    connect(verifyMenu, &QMenu::aboutToShow, this, &HalvaneWindow::targetVerifyMenuAboutToShow);
    GUIBuilder::registerObject(verifyMenu);
    const struct {
        const char *suffix;
        int binary;
        const char *description, *type;
    } loadFileTypes[] = {{"bin", 1, "Binary load file", "bin"},
                         {"rom", 1, "Binary load file", "bin"},
                         {"hex", 0, "Intel Hex load file", "ihex"},
                         {"lst", 0, "Hex load file", "hex"},
                         {"txt", 0, "TI Hex load file", "tihex"},
                         {"s19", 0, "Motorola S-Record load file", "srec"},
                         {"srec", 0, "Motorola S-Record load file", "srec"}};
    addMemoryMapFileType(fileTypes(), this);
    for (const auto &type : loadFileTypes)
        fileTypes().add(QLatin1String(type.suffix),
                        new LoadFileFileType(this, type.binary, QLatin1String(type.description), QLatin1String(type.type)));
    addSTAPLFileTypes(fileTypes(), this);
    registerTargetScriptParsers();
    // The player's log is a page of the output window, where its diagnostics lead to the script.
    STAPLParser::setLogHost([this](BuildLog *log) {
        const QString name = QStringLiteral("STAPL Script");
        registerLog(name, log, nullptr);
        if (outputWindow) {
            outputWindow->showLog(name);
            showWindow(outputWindow);
        }
    });
}

HalvaneWindow::~HalvaneWindow()
{
    STAPLParser::setLogHost(nullptr);
}

QString HalvaneWindow::messageOf(const HException &error)
{
    const QString text = QString::fromStdString(error.message);
    return text.startsWith(QLatin1String("<p>")) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

QString HalvaneWindow::debugSessionConfiguration()
{
    return sessionProject ? sessionConfiguration : buildConfiguration();
}

bool HalvaneWindow::closeSolution(const QString &actionText)
{
    if (!confirmStopDebugging())
        return false;
    connectTargetInterface(nullptr, true, nullptr, QString());
    return CorvelWindow::canCloseSolution(actionText);
}

void HalvaneWindow::setLoadFileFactory(std::unique_ptr<LoadFileFactory> factory)
{
    loadFiles = std::move(factory);
}

void HalvaneWindow::setMenuLoadFileList(std::unique_ptr<ProjectLoadFileList> list)
{
    loadFileList = std::move(list);
}

void HalvaneWindow::setDebugSession(ProjectElement *project, const QString &configuration)
{
    sessionProject = project;
    sessionConfiguration = configuration;
}

QString HalvaneWindow::projectProperty(ProjectElement *project, const char *name, const QString &configuration,
                                       bool expand)
{
    PropertyClass *propertyClass =
        currentProjectSystem && project ? currentProjectSystem->findPropertyClass(QLatin1String(name)) : nullptr;
    if (!propertyClass)
        return QString();
    return expand ? currentProjectSystem->getExpandedPropertyValue(project, propertyClass, configuration)
                  : currentProjectSystem->getPropertyValue(project, propertyClass, configuration);
}

ProjectElement *HalvaneWindow::activeProjectElement()
{
    return currentProjectSystem && currentProjectSystem->solution ? currentProjectSystem->findProject(activeProjectName())
                                                                  : nullptr;
}

bool HalvaneWindow::isExecutable(ProjectElement *project, const QString &configuration)
{
    const QString type = projectProperty(project, "project_type", configuration, false);
    return type == QLatin1String("Executable") || type == QLatin1String("Externally Built Executable");
}

QString HalvaneWindow::autoConnectTarget()
{
    if (targetInterface)
        return targetInterface->targetName();
    const QString named = projectProperty(activeProjectElement(),
                                          "debug_target_connection", buildConfiguration(), true);
    return named.isEmpty() ? lastTargetName : named;
}

void HalvaneWindow::setAutoConnectTarget(const QString &name)
{
    lastTargetName = name;
    connectTargetInterface(nullptr, true, nullptr, QString());
}

uint HalvaneWindow::autoConnectCapabilities()
{
    return targetInterface ? targetInterface->interfaceKind() : lastTargetCapabilities;
}

unsigned HalvaneWindow::targetCapabilities()
{
    return targetInterface && targetInterface->isConnected() ? targetInterface->interfaceKind()
                                                             : lastTargetCapabilities;
}

bool HalvaneWindow::targetBusy()
{
    return targetInterface && targetInterface->isLoading();
}

bool HalvaneWindow::isTargetConnected()
{
    return targetInterface && targetInterface->isConnected();
}

bool HalvaneWindow::canConnectTarget()
{
    return !lastTargetName.isEmpty() ||
           !projectProperty(activeProjectElement(), "debug_target_connection",
                            buildConfiguration(), true)
                .isEmpty();
}

bool HalvaneWindow::canAccessMemory()
{
    return isTargetConnected() && (targetCapabilities() & 0x3) == 0x3;
}

void HalvaneWindow::buildConfigurationChanged(ProjectElement *, const QString &)
{
    if (targetInterface && targetInterface->isConnected())
        connectTargetInterface(nullptr, true, nullptr, QString());
}

void HalvaneWindow::borrowTargetInterface(TargetInterface *target)
{
    targetInterface = target;
    if (target)
        target->setProject(activeProjectElement(), buildConfiguration());
}

SymbolicDebuggerInterface *HalvaneWindow::createDebugger(ProjectElement *, const QString &, TargetInterface *)
{
    return nullptr;
}

void HalvaneWindow::deleteDebugger(ProjectElement *, SymbolicDebuggerInterface *debugger)
{
    delete debugger;
}

void HalvaneWindow::showTargetLog(bool clear)
{
    const EnvironmentPropertyValue *shown = environmentSetting(QStringLiteral("Debugging/Show Transcript On Load"));
    if (shown && !shown->boolValue())
        return;
    if (clear && processTargetLog)
        processTargetLog->clear();
    bringTargetLogForward();
}

void HalvaneWindow::bringTargetLogForward()
{
    if (outputWindow) {
        outputWindow->showLog(QStringLiteral("&Target"));
        showWindow(outputWindow, false);
    }
}

void HalvaneWindow::showTargetError(const QString &text)
{
    if (processTargetLog)
        processTargetLog->addError(text);
    displayError(text, false);
}

void HalvaneWindow::logTargetError(const QString &text)
{
    // An error is shown whatever the transcript option says.
    bringTargetLogForward();
    if (processTargetLog)
        processTargetLog->addError(text, 0x12000000);
}

void HalvaneWindow::addDebugProject(ProjectElement *project, const QString &configuration)
{
    auto entry = std::make_unique<DebugProjectEntry>();
    entry->project = project;
    entry->configuration = configuration;
    entry->debugger = createDebugger(project, configuration, targetInterface);
    debugProjects.push_back(std::move(entry));
}

void HalvaneWindow::connectAdditionalProjects(ProjectElement *project, const QString &configuration)
{
    TargetInterfaceHelperFunctions *log = targetInterface->helper();
    auto connectOne = [&](ProjectElement *debugged, const QString &debuggedConfiguration, const QString &title) {
        log->beginGroup(QStringLiteral("Connecting ") + title, true, false, false);
        try {
            selectDebugProject(debugged, debuggedConfiguration);
        } catch (...) {
            // The failure is logged after the group, not inside it.
            log->endGroup(QString());
            throw;
        }
        log->endGroup(QString());
        addDebugProject(debugged, debuggedConfiguration);
    };
    const QString dependent = projectProperty(project, "debug_dependent_projects", configuration, false);
    QList<ProjectElement *> projects;
    if (dependent == QLatin1String("Yes")) {
        projects = currentProjectSystem->getProjectDependencies(project, configuration);
    } else if (!dependent.isEmpty() && dependent != QLatin1String("No")) {
        ProjectElement *solution = StandardProjectSystem::solutionOf(project);
        for (const QString &name : splitNames(dependent))
            if (ProjectElement *found = currentProjectSystem->findProject(solution, name))
                projects.append(found);
    }
    for (ProjectElement *other : projects)
        if (isExecutable(other, configuration))
            connectOne(other, configuration, currentProjectSystem->projectName(other));
    const QString configurations = projectProperty(project, "debug_additional_configurations", configuration, false);
    if (!configurations.isEmpty() && (targetInterface->interfaceKind() & 0x20))
        for (const QString &name : splitNames(configurations))
            if (isExecutable(project, name))
                connectOne(project, name, name);
}

void HalvaneWindow::connectTarget(TargetInterface *target, bool interactive, ProjectElement *project,
                                  const QString &configuration)
{
    try {
        QTx::changeDirectory(projectProperty(project, "debug_working_directory", configuration, true));
        targetInterface = target;
        emit preConnect();
        showTargetLog(true);
        target->setProject(project, configuration);
    } catch (const HException &error) {
        disconnectTargetInterface(true);
        if (interactive)
            displayError(messageOf(error), false);
        return;
    }
    TargetInterfaceHelperFunctions *log = target->helper();
    bool groupOpen = false;
    try {
        QString connection = projectProperty(project, "debug_target_connection_string", configuration, true);
        if (connection.isEmpty())
            connection = target->connectionName();
        const QString title = connection.isEmpty()
                                  ? QStringLiteral("Connecting '%1'").arg(target->targetName())
                                  : QStringLiteral("Connecting '%1' using '%2'").arg(target->targetName(), connection);
        log->beginGroup(title, true, false, false);
        groupOpen = true;
        target->connect(connection, windowSettingOn("Target/Identify"));
        groupOpen = false;
        log->endGroup(QString());
        addDebugProject(project, configuration);
        currentDebugProject = debugProjects.front().get();
        if (project)
            connectAdditionalProjects(project, configuration);
    } catch (const HException &error) {
        if (groupOpen)
            log->endGroup(QString());
        logTargetError(messageOf(error));
        // The connection was made as far as it got: a disconnect that fails on it is told.
        disconnectTargetInterface(false);
        if (interactive)
            displayError(messageOf(error), false);
        return;
    } catch (...) {
        if (groupOpen)
            log->endGroup(QString());
        throw;
    }
    try {
        if (project)
            selectDebugProject(project, configuration);
        if (target->needsDisconnectionPolling())
            externalDisconnectTimer->start(1000);
        showMessage(QStringLiteral("Connected target interface \"%1\"").arg(target->targetName()));
    } catch (const HException &error) {
        disconnectTargetInterface(true);
        if (interactive)
            displayError(messageOf(error), false);
    }
}

void HalvaneWindow::connectTargetInterface(TargetInterface *target, bool interactive, ProjectElement *project,
                                           const QString &configuration)
{
    BusyCursor busy;
    if (connectRequiresExecutable() && target) {
        if (!project)
            throw HException("Cannot connect: no active project");
        if (!isExecutable(project, configuration))
            throw HException("Cannot connect: active project is not an executable");
    }
    // Scripts typed before the change must not reach the new target.
    if (javaScriptConsole)
        javaScriptConsole->deleteContext();
    bool connecting = target != nullptr;
    if (targetInterface) {
        if (interactive && !confirmStopDebugging())
            return;
        bool lost = false;
        if (!interactive) {
            try {
                debugTimer->stop();
                endDebugging(false);
            } catch (const HException &) {
                // The session could not end cleanly: the target is let go without asking it.
                lost = true;
            }
        }
        try {
            disconnectTargetInterface(lost);
        } catch (const HException &error) {
            if (interactive)
                displayError(messageOf(error), false);
            connecting = false;
        }
    }
    if (connecting)
        connectTarget(target, interactive, project, configuration);
    if (targetWindow) {
        targetWindow->ensureTargetInterfaceVisible(targetInterface);
        targetWindow->refresh();
    }
    updateTargetActions();
    // JTAG scripts play over the connected target.
    STAPLParser::setTargetInterface(targetInterface);
    if (targetInterface) {
        showConnectedStatus();
        lastTargetName = targetInterface->targetName();
        lastTargetCapabilities = targetInterface->interfaceKind();
        emit onConnect();
    }
    refreshMode();
}

void HalvaneWindow::showConnectedStatus()
{
    if (!targetDeviceLabel)
        return;
    const QString name = targetInterface->targetName();
    if (debugProjects.size() < 2) {
        const QString device = targetInterface->deviceType();
        targetDeviceLabel->setText(0, device.isEmpty() ? QStringLiteral(" %1 ").arg(name)
                                                       : QStringLiteral(" %1 on %2 ").arg(device, name));
        targetDeviceLabel->setIcon(0, statusLight(StatusLight::Connected));
        return;
    }
    int field = 0;
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        targetInterface->setProject(entry->project, entry->configuration);
        entry->deviceType = targetInterface->deviceType();
        entry->statusIndex = -1;
        for (const std::unique_ptr<DebugProjectEntry> &other : debugProjects)
            if (other != entry && other->deviceType == entry->deviceType) {
                entry->statusIndex = other->statusIndex;
                break;
            }
        if (entry->statusIndex == -1) {
            entry->statusIndex = field++;
            targetDeviceLabel->setText(entry->statusIndex, QStringLiteral(" %1 ").arg(entry->deviceType));
            targetDeviceLabel->setIcon(entry->statusIndex, statusLight(StatusLight::Connected));
        }
    }
    targetInterface->setProject(currentDebugProject->project, currentDebugProject->configuration);
}

void HalvaneWindow::disconnectTargetInterface(bool /*flag*/)
{
    if (!targetInterface)
        return;
    struct Finish {
        HalvaneWindow *window;
        ~Finish() { window->targetDisconnected(); }
    } finish{this};
    if (targetInterface->isConnected()) {
        const QString name = targetInterface->targetName();
        // A failing disconnect still leaves the window disconnected; its error goes on to the caller.
        targetInterface->disconnect();
        if (targetWindow)
            targetWindow->refresh();
        showMessage(QStringLiteral("Disconnected target interface \"%1\"").arg(name));
    }
}

void HalvaneWindow::targetDisconnected()
{
    if (targetDeviceLabel) {
        targetDeviceLabel->clear();
        targetDeviceLabel->setText(0, lastTargetName.isEmpty()
                                          ? QStringLiteral(" Disconnected ")
                                          : QStringLiteral(" Disconnected (%1)").arg(lastTargetName));
    }
    for (CorvelAction *action : {cycleCounterResetAction, cycleCounterPauseAction, cycleCounterStartAction})
        action->setEnabled(false);
    if (secondStatusLabel)
        secondStatusLabel->hide();
    externalDisconnectTimer->stop();
    executeTimer->stop();
    targetInterface = nullptr;
    STAPLParser::setTargetInterface(nullptr);
    for (std::unique_ptr<DebugProjectEntry> &entry : debugProjects)
        deleteDebugger(entry->project, entry->debugger);
    debugProjects.clear();
    currentDebugProject = nullptr;
    emit onDisconnect();
}

void HalvaneWindow::targetConnectionFailed(const QString &reason)
{
    try {
        endDebugging(true);
    } catch (const HException &) {
        // The connection is gone: the session ends with it whatever the debugger says.
    }
    disconnectTargetInterface(true);
    logTargetError(reason);
    displayError(reason, false);
}

void HalvaneWindow::pollExternalDisconnection()
{
    if (pollInProgress || scriptSystem()->isRunning() || !targetInterface || targetInterface->isLoading())
        return;
    pollInProgress = true;
    struct Clear {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{pollInProgress};
    bool lost = false;
    try {
        lost = debugProjects.size() <= 1 && (!targetInterface->isConnected() || targetInterface->connectionLost());
        if (!lost) {
            if (targetBusy())
                return;
            if (mode != 2 && mode != 3)
                refreshDebugProjectLights();
        }
    } catch (const HException &error) {
        targetConnectionFailed(messageOf(error));
        return;
    }
    // Outside the query's handler: an error of the disconnect itself goes on to the main loop.
    if (lost) {
        targetConnectionFailed(QStringLiteral("Target connection has been lost"));
        return;
    }
    if (!currentDebugProject || currentDebugProject->finished)
        return;
    try {
        updateCycleCounterText();
    } catch (const HException &error) {
        debugProjectFailed(currentDebugProject, messageOf(error));
    }
}

void HalvaneWindow::refreshDebugProjectLights()
{
    if (!targetDeviceLabel || !currentDebugProject)
        return;
    auto pollLight = [this](DebugProjectEntry &entry, int field) {
        if (entry.debugger)
            targetDeviceLabel->setIcon(field, statusLight(entry.debugger->poll() ? StatusLight::Stopped : StatusLight::Running));
    };
    if (debugProjects.size() < 2) {
        pollLight(*currentDebugProject, 0);
        return;
    }
    for (const std::unique_ptr<DebugProjectEntry> &entry : debugProjects) {
        if (entry->statusIndex == -1 || entry->finished)
            continue;
        const bool current = entry.get() == currentDebugProject;
        targetDeviceLabel->setBold(entry->statusIndex, current);
        if (current && mode == 3)
            continue;
        targetInterface->setProject(entry->project, entry->configuration);
        try {
            pollLight(*entry, entry->statusIndex);
        } catch (const HException &error) {
            debugProjectFailed(entry.get(), messageOf(error));
        }
    }
    targetInterface->setProject(currentDebugProject->project, currentDebugProject->configuration);
}

void HalvaneWindow::debugProjectFailed(DebugProjectEntry *entry, const QString &message)
{
    entry->finished = true;
    if (targetInterface)
        targetInterface->projectFailed(entry->project, entry->configuration, message);
    if (targetDeviceLabel) {
        targetDeviceLabel->setBold(entry->statusIndex, false);
        targetDeviceLabel->setIcon(entry->statusIndex, statusLight(StatusLight::Finished));
    }
    const QString title = debugProjectTitle(entry);
    logTargetError(title + QLatin1Char(':') + message);
    removeDebugProjectItem(title);
}

void HalvaneWindow::targetContextMenuRequested(const QPoint &point)
{
    if (!targetWindow)
        return;
    CorvelPopupMenu *menu = targetWindow->targetMenu();
    clearShortcuts(menu);
    execMenuForId(menu, point);
}

void HalvaneWindow::refreshConnectionStringChoices(ProjectElement *element, const QString &configuration,
                                                   const PropertyClass *propertyClass)
{
    if (!currentProjectSystem || !targetWindow || !propertyClass ||
        propertyClass->name() != QLatin1String("debug_target_connection"))
        return;
    const QString name = projectProperty(element, "debug_target_connection", configuration, true);
    TargetInterface *target = name.isEmpty() ? nullptr : targetWindow->findTarget(name);
    PropertyClass *choices =
        target ? currentProjectSystem->findPropertyClass(QStringLiteral("debug_target_connection_string")) : nullptr;
    if (choices)
        choices->setEnumeration(target->hasConnections() ? target->connections() : QStringList());
}

void HalvaneWindow::refreshPropertyClass(ProjectElement *element, const QString &configuration,
                                         const PropertyClass *propertyClass)
{
    refreshConnectionStringChoices(element, configuration, propertyClass);
}

void HalvaneWindow::propertyValueSet(ProjectElement *element, const QString &configuration,
                                     const PropertyClass *propertyClass)
{
    refreshPropertyClass(element, configuration, propertyClass);
}

void HalvaneWindow::propertyChanged(ProjectElement *element, const QString &configuration,
                                    const PropertyClass *propertyClass)
{
    if (propertyClass) {
        const QString &name = propertyClass->name();
        const auto *group = dynamic_cast<const PropertyValueGroupClass *>(propertyClass);
        if (propertyClass->group() == QLatin1String("Preprocessor") || (group && group->hasDefines()) ||
            name == QLatin1String("clang_gnu_version"))
            updateClangdCompilationCommands();
        if (group || name == QLatin1String("package_dependencies") || name.endsWith(QLatin1String("_architecture")) ||
            name.endsWith(QLatin1String("_core_type")))
            invalidatePackageDependencies();
    }
    CorvelWindow::propertyChanged(element, configuration, propertyClass);
}

void HalvaneWindow::environmentPropertyChanged(EnvironmentPropertyValue *value)
{
    if (currentProjectSystem && currentProjectSystem->solution && value &&
        value->propertyClass()->name() == QLatin1String("Environment/Build/Disable Unity Build"))
        currentProjectSystem->clearFolderFileNames();
}

void HalvaneWindow::targetServerError(const QString &message)
{
    if (!targetBusy() && mode != 2 && mode != 3)
        return;
    breakExecution(false);
    showError(message);
    CorvelMessageBox::ask(3, QString(), QStringLiteral("Target server error"), message, 1);
}

void HalvaneWindow::updateTargetActions()
{
    updateDebugActions();
    if (targetWindow)
        targetWindow->updateActions();
    const bool idle = isTargetConnected() && !targetBusy() && mode != 2 && mode != 3;
    uploadAction->setEnabled(idle);
    compareAction->setEnabled(idle);
}

bool HalvaneWindow::defaultLoadAddress(uint64_t &address)
{
    address = 0;
    return true;
}

bool HalvaneWindow::askLoadAddress(uint64_t &address)
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Specify Load Address"),
                                               QStringLiteral("Enter program load address:"), QLineEdit::Normal,
                                               QString(), &ok);
    if (ok && !text.isEmpty())
        address = text.trimmed().toUInt(nullptr, 0);
    return ok;
}

void HalvaneWindow::showUploadDialog()
{
    try {
        ::showUploadDialog(this);
    } catch (const HException &error) {
        displayError(messageOf(error), false);
    }
}

void HalvaneWindow::showCompareDialog()
{
    ::showCompareDialog(this);
}
