#include "DockWindowTable.h"

#include "ConsoleWindowsStartup.h"
#include "DebuggerWindowsStartup.h"
#include "FindWindowStartup.h"
#include "HalvaneArgParse.h"
#include "HistoryWindowsStartup.h"
#include "MemoryWindowsStartup.h"
#include "MiscWindowsStartup.h"
#include "NavigationWindowsStartup.h"
#include "PropertiesWindowStartup.h"
#include "RegisterWindowsStartup.h"
#include "SourceControlWindowsStartup.h"
#include "StartupMessages.h"
#include "StartupState.h"
#include "TerminalWindowsStartup.h"
#include "VariableWindowsStartup.h"
#include "WebWindowsStartup.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/MainWindowGlobals.h>

#include <base/core/HException.h>
#include <gui/clipboard/ClipboardRingWindow.h>
#include <gui/packages/PackageSystem.h>
#include <gui/windows/WindowsWindow.h>

#include <functional>

namespace {

// The package system expands with the window's macros and reads the command line's package
// servers, which replace the default one.
void setUpPackageSystem(const StartupState &state)
{
    PackageSystem &packages = PackageSystem::instance();
    packages.setSystemMacros(state.macros);
    packages.clearRepositories();
    try {
        if (state.parser->packagesUrls().isEmpty())
            packages.addDefaultRepository();
        else
            packages.addRepositories(state.parser->packagesUrls());
    } catch (const HException &e) {
        reportStartupError(QString::fromStdString(e.message));
    }
}

} // namespace

void createDockWindows(CorvelWindow *window, const StartupState &state)
{
    openResultsIn(window);
    const std::function<void(CorvelWindow *)> rows[] = {
        createMemoryUsageWindow,
        createDownloadsWindow,
        createLatestNewsWindow,
        createFileHistoryWindow,
        createProjectHistoryWindow,
        createFavoritesWindow,
        createWaypointsWindow,
        createBrowserHistoryWindow,
        createTasksWindow,
        [&state](CorvelWindow *) { setUpPackageSystem(state); },
        createCalcpadWindow,
        createPropertiesWindow,
        createTerminalEmulatorWindow,
        [](CorvelWindow *main) { main->createBookmarksWindow(); },
        createErrorsWindow,
        [](CorvelWindow *main) { clipboardRingWindow = new ClipboardRingWindow(main, "$ide_clipboard_ring"); },
        // The main window finds it among its children to refresh it and to bring it forward.
        [](CorvelWindow *main) { new WindowsWindow(main); },
        [](CorvelWindow *main) {
            main->createOutputWindow();
            setUpLogPages(main);
        },
        createFindWindow,
        createReferencesWindow,
        createScriptWindow,
        createSymbolsWindow,
        createCallGraphWindow,
        [](CorvelWindow *main) { main->createBreakpointWindow(); },
        createOutlineWindow,
        createImmediateWindow,
        createPendingChangesWindow,
        createVariableWindows,
        createRegistersWindows,
        createThreadsWindow,
        createCallsWindow,
        createMemoryWindows,
        createDisassemblyWindow,
        createFrameBufferWindow,
        createTraceWindow,
        createDashboardWindow,
        createExecutionProfileWindow,
        createSourceNavigatorWindow,
        createWebWindowsAtStartup,
    };
    for (const auto &row : rows)
        row(window);
}
