#include "CorvelWindowToolHost.h"
#include "CorvelWindow.h"

#include <editor/widget/CodeEdit.h>
#include <gui/actions/GuiSettings.h>
#include <ide/output/OutputWindow.h>
#include <project/StandardProjectSystem.h>
#include <settings/EnvironmentPropertyValue.h>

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
    QObject::disconnect(shown);
}
