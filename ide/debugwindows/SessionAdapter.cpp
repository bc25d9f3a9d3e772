/*
 * A debugger of another kind fails the cast and gives null, like a missing window.
 */
#include "SessionAdapter.h"
#include "OwningMainWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/arm/core/ARMDebugger.h>

ARMDebugger *sessionARMDebugger(QWidget *window)
{
    CorvelWindow *main = owningMainWindow(window);
    return main ? dynamic_cast<ARMDebugger *>(main->debugger()) : nullptr;
}
