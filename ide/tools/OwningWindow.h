#pragma once
// The main window that owns an internal tool; null for a tool without one.
#include <ide/mainwindow/CorvelWindow.h>

inline CorvelWindow *owningWindow(const QObject *tool)
{
    return qobject_cast<CorvelWindow *>(tool->parent());
}
