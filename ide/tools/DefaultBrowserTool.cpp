#include "DefaultBrowserTool.h"

#include <ide/mainwindow/CorvelWindow.h>

bool DefaultBrowserTool::isApplicable()
{
    return !element() && !bookmark().url().isEmpty();
}

void DefaultBrowserTool::runOnFile()
{
    if (CorvelWindow *owner = window())
        owner->externalBrowserShowURL(bookmark().url());
}
