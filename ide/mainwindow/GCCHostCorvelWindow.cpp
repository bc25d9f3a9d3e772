#include "GCCHostCorvelWindow.h"

#include <hostdebug/GCCHostCorvelWindowDebugger.h>

#include <toolchain/gcc/GCCHostProjectSystem.h>

GCCHostCorvelWindow::GCCHostCorvelWindow(SystemMacros *macros, const QString &projectTemplateFiles)
    : HostCorvelWindow(macros, projectTemplateFiles), windowDebugger(std::make_unique<GCCHostCorvelWindowDebugger>(this))
{
    hostDebugger = windowDebugger.get();
}

GCCHostCorvelWindow::~GCCHostCorvelWindow()
{
    // The session ends before the window's parts that its end reaches go.
    debugStopClicked();
}

bool GCCHostCorvelWindow::createProjectSystem(int target)
{
    if (target < 0)
        return false;
    std::unique_ptr<GCCHostProjectSystem> system =
        GCCHostProjectSystem::createForTarget(unsigned(target), systemMacros(), this);
    if (!system)
        return false;
    deleteProjectSystem();
    currentProjectSystem = system.release();
    return true;
}

void GCCHostCorvelWindow::beginDebugSession(ProjectElement *project, const QString &configuration, bool attach)
{
    windowDebugger->beginDebugSession(currentProjectSystem, project, configuration, attach);
}
