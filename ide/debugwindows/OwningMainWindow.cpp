/*
 * Climbs from the widget itself through its parents to the nearest CorvelWindow, or returns null.
 */
#include "OwningMainWindow.h"

#include <mainwindow/CorvelWindow.h>

CorvelWindow *owningMainWindow(const QWidget *window)
{
    for (const QWidget *each = window; each; each = each->parentWidget())
        if (auto *main = qobject_cast<const CorvelWindow *>(each))
            return const_cast<CorvelWindow *>(main);
    return nullptr;
}
