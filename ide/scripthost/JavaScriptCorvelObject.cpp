#include "JavaScriptCorvelObject.h"

#include <console/JavaScriptConsole.h>
#include <console/ScriptWindow.h>
#include <debugwindows/QVariantBuilder.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/MainWindowGlobals.h>
#include <projectexplorer/ProjectWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/SolutionAttributes.h>
#include <terminal/TerminalEmulatorWindow.h>
#include <terminal/TerminalWidget.h>
#include <terminal/TerminalWindows.h>

#include <base/core/Logging.h>
#include <base/core/ProductInformation.h>
#include <base/core/SystemMacros.h>
#include <base/link/ParserException.h>
#include <build/log/BuildLog.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/actions/Actions.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/help/HistoryManager.h>
#include <gui/help/HistoryManagerLists.h>
#include <gui/help/ReleaseUpdateIcon.h>
#include <gui/packages/PackageSystem.h>
#include <gui/help/LinkPolicy.h>
#include <scripthost/JavaScriptProcessObject.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QCoreApplication>

JavaScriptCorvelObject::JavaScriptCorvelObject(QObject *parent, QWidget *mainWidget)
    : QObject(parent), window(mainWidget)
{
    if (EnvironmentSettings *settings = EnvironmentSettings::current()) {
        connect(settings, &EnvironmentSettings::settingChanged, this,
                [this](const QString &name, const QString &, const QString &) { emit environmentSettingChanged(name); });
        connect(settings, &EnvironmentSettings::userSettingChanged, this, &JavaScriptCorvelObject::userSettingChanged);
    }
    if (CorvelWindow *main = mainWindow()) {
        connect(main, &CorvelWindow::sessionSettingChanged, this, &JavaScriptCorvelObject::sessionSettingChanged);
        connect(main, &CorvelWindow::installedPackagesChanged, this, &JavaScriptCorvelObject::installedPackagesChanged);
        connect(main, &CorvelWindow::recentSolutionsChanged, this, &JavaScriptCorvelObject::recentSolutionsChanged);
        connect(main, &CorvelWindow::onDebugRun, this, &JavaScriptCorvelObject::debugRunning);
        connect(main, &CorvelWindow::onDebugStop, this, &JavaScriptCorvelObject::debugStopped);
        if (HistoryManager *news = main->newsFeeds())
            connect(news, &HistoryManager::changed, this, &JavaScriptCorvelObject::newsFeedChanged);
    }
    if (terminalEmulatorWindow && terminalEmulatorWindow->terminal())
        connect(terminalEmulatorWindow->terminal(), &TextLogWidget::textAppended, this,
                &JavaScriptCorvelObject::terminalEmulatorTextAppended);
}

JavaScriptCorvelObject::~JavaScriptCorvelObject()
{
    // Objects replaced under the same name are children as well and go with the rest.
    qDeleteAll(processObjects);
}

CorvelWindow *JavaScriptCorvelObject::mainWindow() const
{
    return qobject_cast<CorvelWindow *>(window);
}

bool JavaScriptCorvelObject::refused(const char *method) const
{
    if (privileged)
        return false;
    logWarningText(QStringLiteral("a page from outside the installation may not call corvel.")
                   + QLatin1String(method));
    return true;
}

QString JavaScriptCorvelObject::getEnvironmentSetting(const QString &name) const
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    const EnvironmentPropertyValue *value = settings ? settings->findValue(name) : nullptr;
    return value ? value->value() : QString();
}

void JavaScriptCorvelObject::setEnvironmentSetting(const QString &name, const QString &value)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    if (refused("setEnvironmentSetting") || !settings)
        return;
    if (EnvironmentPropertyValue *setting = settings->findValue(name))
        setting->setValue(value);
}

QString JavaScriptCorvelObject::getUserSetting(const QString &name) const
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    return settings ? settings->userSetting(name) : QString();
}

void JavaScriptCorvelObject::setUserSetting(const QString &name, const QString &value)
{
    if (EnvironmentSettings *settings = EnvironmentSettings::current(); settings && !refused("setUserSetting"))
        settings->setUserSetting(name, value);
}

void JavaScriptCorvelObject::removeUserSetting(const QString &name)
{
    if (EnvironmentSettings *settings = EnvironmentSettings::current(); settings && !refused("removeUserSetting"))
        settings->removeUserSetting(name);
}

QString JavaScriptCorvelObject::getSessionSetting(const QString &name) const
{
    const CorvelWindow *main = mainWindow();
    return main ? main->sessionSetting(name, QString()) : QString();
}

void JavaScriptCorvelObject::setSessionSetting(const QString &name, const QString &value)
{
    if (CorvelWindow *main = mainWindow(); main && !refused("setSessionSetting"))
        main->setSessionSetting(name, value);
}

void JavaScriptCorvelObject::removeSessionSetting(const QString &name)
{
    if (CorvelWindow *main = mainWindow(); main && !refused("removeSessionSetting"))
        main->removeSessionSetting(name);
}

QString JavaScriptCorvelObject::getSystemMacro(const QString &name) const
{
    const CorvelWindow *main = mainWindow();
    return main && main->systemMacros() ? main->systemMacros()->systemMacro(name) : QString();
}

QString JavaScriptCorvelObject::getGlobalMacro(const QString &name) const
{
    const CorvelWindow *main = mainWindow();
    return main && main->systemMacros() ? main->systemMacros()->value(name) : QString();
}

void JavaScriptCorvelObject::setGlobalMacro(const QString &name, const QString &value)
{
    CorvelWindow *main = mainWindow();
    if (main && main->systemMacros() && !refused("setGlobalMacro"))
        main->systemMacros()->setValue(name, value);
}

QString JavaScriptCorvelObject::replaceMacros(const QString &string) const
{
    const CorvelWindow *main = mainWindow();
    return main && main->systemMacros() ? main->systemMacros()->replaceMacros(MacroMap(), string, true, true) : string;
}

bool JavaScriptCorvelObject::openSolution(const QString &filename, bool clearBuildLog)
{
    CorvelWindow *main = mainWindow();
    if (!main || refused("openSolution"))
        return false;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        main->openSolution(filename, clearBuildLog);
    } catch (...) {
        // Whatever the open throws stays out of the page.
        return false;
    }
    return true;
}

bool JavaScriptCorvelObject::reloadSolution()
{
    CorvelWindow *main = mainWindow();
    if (!main || refused("reloadSolution"))
        return false;
    try {
        main->reloadProject();
    } catch (...) {
        return false;
    }
    return true;
}

bool JavaScriptCorvelObject::setSolutionAttribute(const QString &name, const QString &value)
{
    CorvelWindow *main = mainWindow();
    if (refused("setSolutionAttribute"))
        return false;
    return ::setSolutionAttribute(main ? main->projectSystem() : nullptr, name, value);
}

QString JavaScriptCorvelObject::getSolutionAttribute(const QString &name) const
{
    CorvelWindow *main = mainWindow();
    StandardProjectSystem *system = main ? main->projectSystem() : nullptr;
    QString value;
    if (!system || !StandardProjectSystem::readAttribute(system->solution, name, value))
        return QString();
    return value;
}

bool JavaScriptCorvelObject::setActiveProject(const QString &name)
{
    CorvelWindow *main = mainWindow();
    if (!main || refused("setActiveProject"))
        return false;
    try {
        main->setActiveProject(name);
    } catch (...) {
        return false;
    }
    return getActiveProject() == name;
}

QString JavaScriptCorvelObject::getActiveProject() const
{
    return projectWindow ? projectWindow->activeProjectRowName() : QString();
}

void JavaScriptCorvelObject::activateAction(const QString &name)
{
    if (ideActions && !refused("activateAction"))
        ideActions->actionActivateByName(name);
}

QVariantList JavaScriptCorvelObject::getRecentSolutions(int maximumItems) const
{
    CorvelWindow *main = mainWindow();
    return main ? historyVariantList(main->projectHistoryList(), maximumItems, false, false) : QVariantList();
}

QVariantList JavaScriptCorvelObject::getRecentFiles(int maximumItems) const
{
    CorvelWindow *main = mainWindow();
    return main ? historyVariantList(main->fileHistoryList(), maximumItems, true, false) : QVariantList();
}

QVariantList JavaScriptCorvelObject::getNewsFeed(int maximumItems) const
{
    CorvelWindow *main = mainWindow();
    return main ? historyVariantList(main->newsFeeds(), maximumItems, false, true) : QVariantList();
}

const ReleaseUpdateIcon *JavaScriptCorvelObject::releaseIcon() const
{
    return window ? window->findChild<ReleaseUpdateIcon *>() : nullptr;
}

QString JavaScriptCorvelObject::getReleaseUpdateVersion() const
{
    const ReleaseUpdateIcon *icon = releaseIcon();
    return icon ? versionToString(icon->latestVersion(), true, false, false) : QString();
}

QString JavaScriptCorvelObject::getReleaseUpdateURL() const
{
    const ReleaseUpdateIcon *icon = releaseIcon();
    return icon ? icon->downloadUrl() : QString();
}

uint JavaScriptCorvelObject::getNumberOfPackagesInstalled() const
{
    return uint(PackageSystem::instance().packageSet().installedCount());
}

void JavaScriptCorvelObject::installPackages(const QStringList &packageNames)
{
    if (CorvelWindow *main = mainWindow(); main && !refused("installPackages"))
        main->installPackages(packageNames);
}

void JavaScriptCorvelObject::updatePackages(const QStringList &packageNames)
{
    if (CorvelWindow *main = mainWindow(); main && !refused("updatePackages"))
        main->updatePackages(packageNames);
}

QString JavaScriptCorvelObject::getCorvelName() const
{
    return QString::fromLatin1(productGenericName());
}

QString JavaScriptCorvelObject::getCorvelVersion() const
{
    return QString::fromLatin1(fullVersionString());
}

int JavaScriptCorvelObject::getCorvelTargetNumber() const
{
    return targetId() & 0xff;
}

void JavaScriptCorvelObject::openURL(const QString &url)
{
    CorvelWindow *main = mainWindow();
    if (!main || (LinkPolicy::isCommandLink(url) && refused("openURL")))
        return;
    main->linkClicked(url);
}

bool JavaScriptCorvelObject::showWarningMessageBox(const QString &heading, const QString &message)
{
    return showMessageBox(CorvelMessageBox::Warning, heading, message);
}

bool JavaScriptCorvelObject::showErrorMessageBox(const QString &heading, const QString &message)
{
    return showMessageBox(CorvelMessageBox::Critical, heading, message);
}

bool JavaScriptCorvelObject::showMessageBox(int kind, const QString &heading, const QString &message)
{
    enum { Ok = 1 };
    CorvelMessageBox box(QString(), heading, message, kind, Ok, 0, 0, nullptr, 0, window);
    return box.exec() == Ok;
}

QVariant JavaScriptCorvelObject::evaluateDebuggerExpression(const QString &expression)
{
    CorvelWindow *main = mainWindow();
    SymbolicDebuggerInterface *debugger = main ? main->debugger() : nullptr;
    if (!debugger)
        return {};
    QVariantBuilder builder;
    if (debugger->frameCount() == 0)
        return {};
    // The innermost frame's own file and line, as a watch of that line would be evaluated.
    DebuggerLocation location;
    EvaluationContext scope;
    scope.frame = debugger->frame(0);
    debugger->frameInfo(scope.frame, location);
    scope.path = location.sourceFile;
    scope.line = location.line;
    try {
        debugger->listExpression(scope, expression, expression, &builder);
    } catch (const ParserException &) {
        return {};
    }
    return builder.result();
}

void JavaScriptCorvelObject::debugLocateToPC(const QVariant &address)
{
    CorvelWindow *main = mainWindow();
    if (!main || !main->debugger())
        return;
    bool ok = false;
    const uint pc = address.toUInt(&ok);
    main->locateToPC(ok ? pc : 0);
}

void JavaScriptCorvelObject::clearBuildLog()
{
    if (CorvelWindow *main = mainWindow(); main && main->buildLog)
        main->buildLog->clear();
}

void JavaScriptCorvelObject::beginBuildLogGroup(const QString &text)
{
    if (CorvelWindow *main = mainWindow(); main && main->buildLog)
        main->buildLog->beginGroup(text, 0, -1);
}

void JavaScriptCorvelObject::endBuildLogGroup()
{
    if (CorvelWindow *main = mainWindow(); main && main->buildLog)
        main->buildLog->endGroup(QString(), QString());
}

template <typename Add>
void JavaScriptCorvelObject::outputBuildLogLines(const QString &text, Add add)
{
    CorvelWindow *main = mainWindow();
    if (!main || !main->buildLog)
        return;
    for (const QString &line : text.split(QLatin1Char('\n')))
        add(main->buildLog, line);
}

void JavaScriptCorvelObject::outputBuildLogMessage(const QString &text)
{
    outputBuildLogLines(text, [](BuildLog *log, const QString &line) { log->addMessage(line); });
}

void JavaScriptCorvelObject::outputBuildLogWarning(const QString &text)
{
    outputBuildLogLines(text, [](BuildLog *log, const QString &line) { log->addWarning(line); });
}

void JavaScriptCorvelObject::outputBuildLogError(const QString &text)
{
    outputBuildLogLines(text, [](BuildLog *log, const QString &line) { log->addError(line); });
}

void JavaScriptCorvelObject::outputToScriptConsole(const QString &text)
{
    if (scriptWindow && scriptWindow->console())
        scriptWindow->console()->appendText(text);
}

bool JavaScriptCorvelObject::debugIsStopped() const
{
    const CorvelWindow *main = mainWindow();
    return main && main->mode == 3;
}

bool JavaScriptCorvelObject::debugIsRunning() const
{
    const CorvelWindow *main = mainWindow();
    return main && main->mode == 2;
}
