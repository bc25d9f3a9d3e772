/*
 * Builds the script console and immediate dock windows for the main window passed in, storing each
 * in a pointer declared elsewhere, through which other code can reach it.
 */
#include "ConsoleWindowsStartup.h"

#include <console/DebugImmediateWindow.h>
#include <console/ScriptWindow.h>
#include <mainwindow/CorvelWindow.h>

void createScriptWindow(CorvelWindow *window)
{
    scriptWindow = new ScriptWindow(QStringLiteral("&Script Console"), QIcon(), "ScriptWindow", window,
                                    "$ide_script_console_window");
}

void createImmediateWindow(CorvelWindow *window)
{
    debugImmediateWindow = new DebugImmediateWindow(QStringLiteral("&Immediate"), QIcon(), "DebugImmediateWindow",
                                                    window, "$ide_immediate_window");
}
