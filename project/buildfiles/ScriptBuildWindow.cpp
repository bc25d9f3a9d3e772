#include "ScriptBuildWindow.h"

#include <QCoreApplication>

bool ScriptBuildWindow::buildAndWait(int operation)
{
    internalBuild(operation, true, false);
    // The recorded outcome would belong to an earlier build.
    if (!internalBuildStarted())
        return false;
    // The build and its completion check run from timers, so waiting for events does not stall it.
    while (isBuilding())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    const int result = buildResult();
    return result != Failed && result != Terminated;
}
