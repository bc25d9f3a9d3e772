// The navigation windows as the start-up makes them: the main window feeds the outline with the
// current editor's document and its saves, closing a solution empties them, and the dashboard's
// links reach the main window.
#include "NavigationWindowFixture.h"

#include <arm/ARMHalvaneWindow.h>
#include <mainwindow/tests/window/ARMWindowFixture.h>

#include <search/DashboardWindow.h>
#include <web/CorvelWebView.h>
#include <search/NavigationWindows.h>
#include <search/OutlineListViewItem.h>
#include <search/OutlineWindow.h>
#include <search/ReferencesWindow.h>
#include <search/SourceNavigatorWindow.h>
#include <startup/NavigationWindowsStartup.h>

#include <base/core/InstallDirectories.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>

#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace {

// Follows the windows from creation through updates and clearing to their deletion, with the
// global pointers as the link between the main window and each of them.
TEST_F(NavigationWindowTest, TheStartUpsWindowsFollowTheMainWindow)
{
    openResultsIn(window.get());
    // Each function fills one of the global pointers asserted next. The table below copies those
    // pointers, so it has to come after this loop.
    for (auto create : {createReferencesWindow, createOutlineWindow, createDashboardWindow, createSourceNavigatorWindow})
        create(window.get());
    ASSERT_TRUE(outlineWindow && referencesWindow && sourceNavigatorWindow && dashboardWindow);
    const struct {
        CorvelDockWindow *window;
        const char *objectName, *dockName;
    } made[] = {
        {outlineWindow, "$ide_outline_window", "OutlineWindow"},
        {referencesWindow, "$ide_references_window", "ReferencesWindow"},
        {sourceNavigatorWindow, "$ide_source_navigator", "SourceNavigatorWindow"},
        {dashboardWindow, "$ide_dashboard_window", "Dashboard"},
    };
    for (const auto &entry : made) {
        EXPECT_EQ(entry.window->objectName(), entry.objectName);
        EXPECT_EQ(entry.window->dockWindowName(), entry.dockName);
        // The main window is the parent and would delete them. Deleting one earlier, as at the end
        // of this test, takes it off the parent's list, so it is not deleted twice.
        EXPECT_EQ(entry.window->parent(), window.get());
    }

    // The window's update shows the current editor's outline; its saves rebuild it.
    window->setDisplayEnabled(true);
    showWindow();
    outlineWindow->show();
    CodeEdit *edit = open("notes.dg", "\\split\n\\title One\n");
    ASSERT_NE(edit, nullptr);
    window->focusEdit(edit);
    // This update hands the current editor's document to the outline, so the editor must have been
    // focused first.
    window->updateGUI(edit);
    EXPECT_EQ(outlineWindow->outlinedPath(), edit->filePath());
    // Stops the test when the outline is empty, since the check after the save reads row 0.
    ASSERT_EQ(outlineWindow->outlineTree()->topLevelItemCount(), 1);
    edit->setText("\\split\n\\title Two\n");
    // No further updateGUI call follows the new text: the save itself has to bring "Two" into the
    // outline.
    ASSERT_TRUE(edit->save());
    EXPECT_EQ(outlineWindow->outlineTree()->topLevelItem(0)->text(0), "Two");

    // Clearing empties the windows but keeps them, so the outline can still be asked for its rows.
    clearNavigationWindows();
    EXPECT_EQ(outlineWindow->outlineTree()->topLevelItemCount(), 0);
    delete outlineWindow;
    delete referencesWindow;
    delete sourceNavigatorWindow;
    delete dashboardWindow;
    // With all four windows deleted, both calls have to return without reaching for one of them.
    showOutlineOf(edit);
    clearNavigationWindows();
}

TEST_F(ARMWindowTest, ClosingTheSolutionEmptiesTheNavigationWindows)
{
    QTemporaryDir work;
    // The solution is opened from a copy in a temporary folder, which goes away with the test, so
    // the example itself is not touched.
    copyExampleTo(work.path() + "/hello");
    arm->displayUpdatesEnabled = true;
    openResultsIn(arm.get());
    for (auto create : {createReferencesWindow, createOutlineWindow, createDashboardWindow, createSourceNavigatorWindow})
        create(arm.get());
    arm->openSolution(work.path() + "/hello/hello.duz", true);
    ASSERT_FALSE(arm->solutionFileName.isEmpty());
    // The solution's perspective hides the windows it does not place.
    arm->showWindow(outlineWindow, false);
    CodeEdit *edit = arm->openTextFile(Path(writeTestFile(work, "notes.dg", "\\split\n\\title One\n")));
    ASSERT_NE(edit, nullptr);
    arm->updateGUI(edit);
    // The outline must hold something before the solution closes, or the later count of 0 would
    // prove nothing. The hint "old" does the same for the references window.
    ASSERT_EQ(outlineWindow->outlineTree()->topLevelItemCount(), 1);
    referencesWindow->refineBox()->setHintText("old");
    arm->closeSolution();
    ASSERT_TRUE(arm->solutionFileName.isEmpty());
    EXPECT_EQ(outlineWindow->outlineTree()->topLevelItemCount(), 0);
    // The default hint is back, so closing resets the window's labels as well as its results.
    EXPECT_EQ(referencesWindow->refineBox()->lineEdit()->hintText(), "Search within results");
}

TEST_F(NavigationWindowTest, DashboardLoadsTheInstallationsPageAndPassesLinksOn)
{
    // A local object despite its parent: it is destroyed when the test body ends, before TearDown
    // resets the main window, and leaves the parent's list by itself.
    DashboardWindow dashboard("Dashboard", QIcon(), "Dashboard", window.get(), "$ide_dashboard_window");
    dashboard.loadDashboard();
    const QUrl page = QUrl::fromLocalFile(QTx::installDirectory() + "/html/dashboard.htm");
    // Compares the address asked for, not the one loaded, so the test need not wait for the page.
    EXPECT_EQ(dashboard.webView()->page()->mainFrame()->requestedUrl(), page);
    EXPECT_EQ(dashboard.defaultDockSite("Standard"), "^DockEditLeft");
    EXPECT_EQ(dashboard.defaultDockSite("Properties"), "*DockEditLeft");

    QSignalSpy links(&dashboard, &DashboardWindow::linkClicked);
    // A file link is passed on as a plain local path without its scheme; the web and "sw" links
    // arrive whole.
    const struct {
        const char *link, *passed;
    } cases[] = {
        {"file:///opt/quenmark/html/intro.htm", "/opt/quenmark/html/intro.htm"},
        {"https://example.org/news", "https://example.org/news"},
        {"sw://install-package/blinky", "sw://install-package/blinky"},
    };
    // Calls the handler directly, so no page is clicked or fetched.
    for (const auto &c : cases)
        dashboard.urlLinkClicked(QUrl(QLatin1String(c.link)));
    // One signal per link, checked before the loop indexes into the recorded ones.
    ASSERT_EQ(links.size(), 3);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(links[index][0].toString(), cases[index].passed);
}

} // namespace
