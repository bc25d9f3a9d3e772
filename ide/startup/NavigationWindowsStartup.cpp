#include "NavigationWindowsStartup.h"

#include <editor/find/TextFileResultItem.h>
#include <editor/widget/CodeEdit.h>
#include <mainwindow/CorvelWindow.h>
#include <search/DashboardWindow.h>
#include <search/NavigationWindows.h>
#include <search/OutlineWindow.h>
#include <search/ReferencesWindow.h>
#include <search/SourceNavigatorWindow.h>

#include <QPointer>

void openResultsIn(CorvelWindow *window)
{
    // The latest main window takes the rows; one that is gone takes nothing.
    TextFileResultItem::openHit = [window = QPointer<CorvelWindow>(window)](const Path &path, int line, int column,
                                                                           int length) {
        if (!window)
            return;
        if (CodeEdit *edit = window->locateTextEditor(path, column + 1, line + 1))
            if (length > 0)
                edit->selectMatch(column, length);
    };
}

void createReferencesWindow(CorvelWindow *window)
{
    referencesWindow =
        new ReferencesWindow(QStringLiteral("References"), QIcon(), "ReferencesWindow", window, "$ide_references_window");
}

void createOutlineWindow(CorvelWindow *window)
{
    outlineWindow =
        new OutlineWindow(QStringLiteral("Code O&utline"), QIcon(), "OutlineWindow", window, "$ide_outline_window");
}

void createDashboardWindow(CorvelWindow *window)
{
    dashboardWindow = new DashboardWindow(QStringLiteral("Dashboard"), QIcon(), "Dashboard", window, "$ide_dashboard_window");
    QObject::connect(dashboardWindow, &DashboardWindow::linkClicked, window,
                     qOverload<const QString &>(&CorvelWindow::linkClicked));
    window->refreshReleaseUpdateAvailableIcon();
}

void createSourceNavigatorWindow(CorvelWindow *window)
{
    sourceNavigatorWindow = new SourceNavigatorWindow(QStringLiteral("Source &Navigator"), QIcon(),
                                                      "SourceNavigatorWindow", window, "$ide_source_navigator");
}

void loadDashboard()
{
    if (dashboardWindow)
        dashboardWindow->loadDashboard();
}
