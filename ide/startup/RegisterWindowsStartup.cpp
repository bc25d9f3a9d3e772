/*
 * Builds the debugger's analysis windows and makes them reachable by name. Some pointers are kept
 * in the main window and others in globals of this unit. All but the call graph window are also
 * entered in the main window's session objects, under keys that differ from their titles.
 */
#include "RegisterWindowsStartup.h"

#include <debugwindows/CallGraphWindow.h>
#include <debugwindows/ExecutionCountWindow.h>
#include <debugwindows/RegistersWindow.h>
#include <debugwindows/TraceWindow.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/icons/IconCatalogue.h>
#include <mainwindow/CorvelWindow.h>

// A QPointer turns null when its window is deleted, so users have to test it before use.
QPointer<RegistersWindow> registersWindows[4];
QPointer<TraceWindow> traceWindow;

void createCallGraphWindow(CorvelWindow *window)
{
    window->callGraphWindow = new CallGraphWindow(QStringLiteral("Stack &Usage"), QIcon(), "CallGraphWindow", window,
                                                  "$ide_stack_usage_window");
}

void createRegistersWindows(CorvelWindow *window)
{
    // These names differ per window, while all four share one help-style key in the constructor
    // call below.
    static const char *const names[4] = {"Registers1Window", "Registers2Window", "Registers3Window",
                                         "Registers4Window"};
    // The index counts from 0 and the visible number from 1: i = 0 gives the title "Registers &1",
    // the name "Registers1Window" and the session key "Register1", without the "s".
    for (int i = 0; i < 4; ++i) {
        registersWindows[i] = new RegistersWindow(QStringLiteral("Registers &%1").arg(i + 1), QIcon(), names[i], window,
                                                  "$ide_register_window", Qt::WindowFlags());
        window->sessionObjects.insert(QStringLiteral("Register%1").arg(i + 1), registersWindows[i]);
    }
}

void createTraceWindow(CorvelWindow *window)
{
    traceWindow = new TraceWindow(QStringLiteral("Execution &Trace"), catalogueIcon("OrderByTime").pixmap(16, 16),
                                  "ExecutionTraceWindow", window, "$ide_trace_window");
    GUIBuilder::registerObject(traceWindow, QStringLiteral("ExecutionTraceWindow"));
    window->sessionObjects.insert(QStringLiteral("TraceWindow"), traceWindow);
}

void createExecutionProfileWindow(CorvelWindow *window)
{
    window->executionCountWindow = new ExecutionCountWindow(window);
    window->sessionObjects.insert(QStringLiteral("ExecutionProfileWindow"), window->executionCountWindow);
}
