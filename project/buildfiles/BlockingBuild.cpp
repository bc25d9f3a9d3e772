#include "BlockingBuild.h"
#include "ScriptBuildWindow.h"

#include <QCoreApplication>

bool buildAndWait(ScriptBuildWindow *window, int operation)
{
    window->internalBuild(operation, true, false);
    // The recorded outcome would belong to an earlier build.
    if (!window->internalBuildStarted())
        return false;
    // The build and its completion check run from timers, so waiting for events does not stall it.
    while (window->isBuilding())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    int result = window->buildResult();
    return result != ScriptBuildWindow::Failed && result != ScriptBuildWindow::Terminated;
}
