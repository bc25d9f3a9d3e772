#include "CorvelWindow.h"

#include <projectexplorer/ProjectWindow.h>

ProjectWindow *CorvelWindow::createProjectExplorer()
{
    return new ProjectWindow(this);
}
