#include "GCCHostCorvelWindow.h"

#include <toolchain/gcc/GCCHostProjectSystem.h>

GCCHostCorvelWindow::GCCHostCorvelWindow(SystemMacros *macros, const QString &projectTemplateFiles)
    : HostCorvelWindow(macros, projectTemplateFiles)
{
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
