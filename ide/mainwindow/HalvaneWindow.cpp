#include "HalvaneWindow.h"

#include "WindowLookups.h"

#include <console/JavaScriptConsole.h>
#include <debugwindows/ThreadsWindow.h>

#include <base/core/HException.h>
#include <base/loadfile/LoadFileFactory.h>
#include <gui/actions/GuiSettings.h>
#include <target/core/TargetInterface.h>
#include <targets/TargetWindow.h>

HalvaneWindow::HalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles)
    : CorvelWindow(macros, projectTemplateFiles)
{
}

HalvaneWindow::~HalvaneWindow() = default;

QString HalvaneWindow::debugSessionConfiguration()
{
    return sessionProject ? sessionConfiguration : buildConfiguration();
}

bool HalvaneWindow::closeSolution(const QString &actionText)
{
    return CorvelWindow::canCloseSolution(actionText);
}

void HalvaneWindow::registerTargetScriptObjects(ESContext *context)
{
    registerScriptObjects(context);
}

void HalvaneWindow::setLoadFileFactory(std::unique_ptr<LoadFileFactory> factory)
{
    loadFiles = std::move(factory);
}

void HalvaneWindow::setDebugSession(ProjectElement *project, const QString &configuration)
{
    sessionProject = project;
    sessionConfiguration = configuration;
    if (threadsWindow)
        threadsWindow->start(project, configuration);
}

void HalvaneWindow::connectTargetInterface(TargetInterface *target, bool interactive, ProjectElement *project,
                                           const QString &configuration)
{
    BusyCursor busy;
    // Scripts typed before the change must not reach the new target.
    if (javaScriptConsole)
        javaScriptConsole->deleteContext();
    if (targetInterface) {
        if (interactive && !confirmStopDebugging())
            return;
        if (!interactive && debugSessionState())
            debugStopClicked();
        disconnectTargetInterface(false);
    }
    if (target) {
        targetInterface = target;
        emit preConnect();
        try {
            target->setProject(project, configuration);
            QString connection = target->getProjectProperty(QStringLiteral("debug_target_connection_string"), true,
                                                            configuration);
            if (connection.isEmpty())
                connection = target->connectionName();
            target->connect(connection, windowSettingOn("Target/Identify"));
        } catch (const HException &e) {
            // A target that failed to connect is not connected: the window forgets it at once.
            disconnectTargetInterface(true);
            if (!interactive)
                throw;
            displayError(QString::fromStdString(e.message));
        }
        if (targetInterface)
            showMessage(QStringLiteral("Connected target interface \"%1\"").arg(target->targetName()));
    }
    if (targetWindow) {
        targetWindow->ensureTargetInterfaceVisible(targetInterface);
        targetWindow->refresh();
    }
    updateTargetActions();
    if (targetInterface)
        emit onConnect();
    refreshMode();
}

void HalvaneWindow::disconnectTargetInterface(bool lost)
{
    if (!targetInterface)
        return;
    try {
        if (!lost)
            targetInterface->disconnect();
    } catch (const HException &) {
        // The connection ends all the same.
    }
    targetDisconnected();
}

void HalvaneWindow::targetDisconnected()
{
    targetInterface = nullptr;
    emit onDisconnect();
    updateTargetActions();
}

void HalvaneWindow::updateTargetActions()
{
    if (targetWindow)
        targetWindow->updateActions();
}
