#include "DebuggerWindowsStartup.h"

#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/CallsWindow.h>
#include <debugwindows/DisassemblyWindow.h>
#include <debugwindows/SymbolsWindow.h>
#include <debugwindows/ThreadsWindow.h>
#include <editor/disassembly/DisassemblyCodeEdit.h>
#include <mainwindow/CorvelWindow.h>

void createSymbolsWindow(CorvelWindow *window)
{
    window->symbolsWindow = new SymbolsWindow(QStringLiteral("S&ymbol Browser"), QIcon(), "SymbolBrowserWindow", window,
                                              "$ide_symbols_window");
}

void createThreadsWindow(CorvelWindow *window)
{
    window->threadsWindow = new ThreadsWindow(window);
    window->sessionObjects.insert(QStringLiteral("Threads"), window->threadsWindow);
}

void createCallsWindow(CorvelWindow *window)
{
    window->callsWindow = new CallsWindow(window);
    if (window->breakpointWindow)
        QObject::connect(window->breakpointWindow, &BreakpointWindow::breakpointsChanged, window->callsWindow,
                         &CallsWindow::repaintRows);
}

void createDisassemblyWindow(CorvelWindow *window)
{
    window->disassemblyWindow = new DisassemblyWindow(window);
    window->disassemblyView = window->disassemblyWindow->view();
}
