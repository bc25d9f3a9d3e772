/*
 * Forwards each call to the main window and keeps no copy of its state, so the getters show
 * changes made while a build runs. The window must outlive this object.
 */
#include "CorvelScriptBuildWindow.h"

#include <mainwindow/CorvelWindow.h>

CorvelScriptBuildWindow::CorvelScriptBuildWindow(CorvelWindow *window) : window(window) {}

bool CorvelScriptBuildWindow::internalBuild(int operation, bool showSummary, bool flag)
{
    return window->internalBuild(operation, showSummary, flag);
}

bool CorvelScriptBuildWindow::internalBuildStarted() const
{
    return window->internalBuildStarted;
}

bool CorvelScriptBuildWindow::isBuilding() const
{
    return window->building;
}

int CorvelScriptBuildWindow::buildResult() const
{
    return window->lastBuildResult;
}
