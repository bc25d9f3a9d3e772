/*
 * Creates the project explorer as a ProjectWindow constructed with the main window.
 */
#include "CorvelWindow.h"

#include <projectexplorer/ProjectWindow.h>

void CorvelWindow::createProjectExplorer()
{
    new ProjectWindow(this);
}
