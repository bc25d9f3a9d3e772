/*
 * Passes the tools' requests on to the main window and turns the downloads' trace lines into a
 * page of the Output window. Construction installs a process-wide handler that finds its host
 * through networkLogHost, and destruction removes it if this host still holds that place.
 */
#include "CorvelWindowToolHost.h"
#include "CorvelWindow.h"

#include <base/download/Downloader.h>
#include <build/log/BuildLog.h>
#include <build/log/BuildLogItem.h>
#include <editor/widget/CodeEdit.h>
#include <buildlog/BuildLogWidget.h>
#include <buildlog/DiagnosticTextLogWidget.h>
#include <gui/actions/GuiSettings.h>
#include <ide/output/OutputWindow.h>
#include <project/StandardProjectSystem.h>
#include <settings/EnvironmentPropertyValue.h>

namespace {

// The downloads log through one process-wide handler; the newest main window takes it.
CorvelWindowToolHost *networkLogHost = nullptr;

} // namespace

CorvelWindowToolHost::CorvelWindowToolHost(CorvelWindow *window) : window(window)
{
    // Set before the handler is installed, so that the first line already finds its host. The
    // lambda captures nothing and reads the pointer at each call.
    networkLogHost = this;
    setNetworkLogHandler([](const QString &text) {
        if (networkLogHost)
            networkLogHost->addNetworkLogLine(text);
    });
}

CorvelWindowToolHost::~CorvelWindowToolHost()
{
    // A host that has been replaced must leave the handler alone. With windows A and then B,
    // destroying A changes nothing, while destroying B ends the logging and does not hand it back
    // to A.
    if (networkLogHost != this)
        return;
    networkLogHost = nullptr;
    setNetworkLogHandler(nullptr);
}

void CorvelWindowToolHost::addNetworkLogLine(const QString &text)
{
    const EnvironmentPropertyValue *debugging = environmentSetting(QStringLiteral("Environment/Internet/Enable Debugging"));
    // Read for each line, so switching the setting takes effect from the next line on.
    if (!debugging || !debugging->boolValue())
        return;
    if (!networkLog) {
        // The line is dropped and networkLog stays null, so a later line tries again to make the
        // page.
        if (!window->outputWindow)
            return;
        networkLog = new BuildLog(window);
        auto *page = new BuildLogWidget(networkLog, window->outputWindow);
        page->textView()->setHighlightLinks(true);
        window->registerLog(QStringLiteral("&Network Log"), networkLog, page);
    }
    networkLog->addMessage(text, BuildLogFlags::EchoToText);
}

const SystemMacros *CorvelWindowToolHost::systemMacros()
{
    return window->systemMacros();
}

bool CorvelWindowToolHost::showCommandLines()
{
    const EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Environment/Build/Show Command Lines"));
    return value && value->boolValue();
}

QString CorvelWindowToolHost::solutionDirectory()
{
    StandardProjectSystem *system = window->projectSystem();
    return system ? system->getSolutionDirectory() : QString();
}

BuildLog *CorvelWindowToolHost::buildLog()
{
    return window->buildLog;
}

void CorvelWindowToolHost::registerLog(const QString &name, BuildLog *log)
{
    window->registerLog(name, log, nullptr);
}

void CorvelWindowToolHost::showLog(const QString &name)
{
    if (!window->outputWindow)
        return;
    window->outputWindow->showLog(name);
    window->showWindow(window->outputWindow);
}

void CorvelWindowToolHost::showOutputFile(const QString &path)
{
    // An editor found for this path is reused, otherwise an untitled one is made. Both then load
    // the file, so an open editor shows the newly written output.
    CodeEdit *edit = window->findCodeEdit(Path(path), 0);
    if (!edit)
        edit = window->newUntitledEditor(QStringLiteral("File%1.txt"));
    edit->load(Path(path));
}

void CorvelWindowToolHost::searchWeb(const QString &query)
{
    CodeEdit *edit = window->currentCodeEdit(false);
    if (!edit)
        return;
    // The editor picks the search text and fills the query; the browser shows the address.
    const QMetaObject::Connection shown =
        QObject::connect(edit, &CodeEdit::openUrlRequested, window, &CorvelWindow::externalBrowserShowURL);
    edit->executeQuery(query);
    // The connection serves this one query. Left in place, it would make a second search from the
    // same editor open its address twice.
    QObject::disconnect(shown);
}
