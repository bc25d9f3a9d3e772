#include "CorvelSessionWindow.h"
#include "CorvelWindow.h"

QObject *CorvelSessionWindow::sessionWindowObject()
{
    return window;
}

const SystemMacros &CorvelSessionWindow::systemMacros() const
{
    return *window->systemMacros();
}
