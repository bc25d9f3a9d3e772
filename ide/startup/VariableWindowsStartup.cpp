/*
 * Builds the variable windows and stores each pointer in the main window. The watch windows are
 * also entered in its session objects and connected to its line-change signal, so the steps after
 * each construction need the finished object.
 */
#include "VariableWindowsStartup.h"

#include <debugwindows/AutosWindow.h>
#include <debugwindows/GlobalsWindow.h>
#include <debugwindows/LocalsWindow.h>
#include <debugwindows/WatchWindow.h>
#include <mainwindow/CorvelWindow.h>

void createVariableWindows(CorvelWindow *window)
{
    window->localsWindow = new LocalsWindow(QStringLiteral("&Locals"), QIcon(), "LocalsWindow", window, "$ide_locals_window");
    window->globalsWindow =
        new GlobalsWindow(QStringLiteral("&Globals"), QIcon(), "GlobalsWindow", window, "$ide_globals_window");
    window->autosWindow = new AutosWindow(QStringLiteral("&Autos"), QIcon(), "AutosWindow", window, "$ide_autos_window");
    static const char *const names[] = {"Watch1Window", "Watch2Window", "Watch3Window", "Watch4Window"};
    for (int index = 0; index < 4; ++index) {
        // Names count from 1 while the array counts from 0: index 0 gives the title "Watch &1",
        // the object name "Watch1Window" and the session key "Watch1".
        auto *watch = new WatchWindow(QStringLiteral("Watch &%1").arg(index + 1), QIcon(), names[index], window,
                                      "$ide_watch_window");
        window->watchWindows[index] = watch;
        window->sessionObjects.insert(QStringLiteral("Watch%1").arg(index + 1), watch);
        QObject::connect(window, &CorvelWindow::fileLinesChanged, watch, &WatchWindow::editorLinesChanged);
    }
    // Must follow the loop, which fills slot 0.
    WatchWindow::setCurrentWatchWindow(window->watchWindows[0]);
}
