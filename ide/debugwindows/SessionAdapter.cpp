#include "SessionAdapter.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/arm/core/ARMDebugger.h>

ARMDebugger *sessionARMDebugger(QWidget *parent)
{
    auto *main = qobject_cast<CorvelWindow *>(parent);
    return main ? dynamic_cast<ARMDebugger *>(main->debugger()) : nullptr;
}
