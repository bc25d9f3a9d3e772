#include "DefaultBrowserTool.h"
#include "OwningWindow.h"

#include <ide/mainwindow/CorvelWindow.h>

bool DefaultBrowserTool::isApplicable()
{
    return !element() && !bookmark().url().isEmpty();
}

void DefaultBrowserTool::runOnFile()
{
    if (CorvelWindow *owner = owningWindow(this))
        owner->externalBrowserShowURL(bookmark().url());
}
