// Web dock windows: the dock site and visibility their style gives per perspective, the caption
// from the style or the page, and the inspector of debugging windows.
#include "WebPageFixture.h"

#include <base/core/Logging.h>
#include <gui/shell/CorvelDockWindow.h>
#include <editor/widget/CodeEdit.h>
#include <search/DashboardWindow.h>
#include <search/NavigationWindows.h>
#include <startup/NavigationWindowsStartup.h>
#include <web/CorvelWebView.h>
#include <web/CorvelWebViewDockWindow.h>

#include <QBoxLayout>
#include <QSplitter>
#include <QWebInspector>
#include <QWebSettings>
#include <WindowScreenshot.h>

// Builds one window per table row and compares the dock site it reports for a perspective. Two
// rows hold unknown values on purpose; the messages they cause are read back from a log file at
// the end.
TEST_F(WebPageTest, TheStyleGivesTheDockSiteOfEachPerspective)
{
    QTemporaryDir logs;
    const QString logFile = logs.filePath("log.txt");
    setLogFile(logFile.toLocal8Bit().constData());
    // The mask is shared by the whole process, so the old value is kept and put back after the
    // loop.
    const int mask = logMask;
    setLogMask(mask | 1);
    // The expected text is a visibility prefix followed by the site name: "^" for front, "*" for
    // visible, nothing for hidden or an unknown value. In Debug the debug- keys win and the plain
    // ones fill the gaps: the edit-right row takes its site from dock-site but its "*" from
    // debug-dock-visibility. An unknown site leaves the prefix alone, "*", while a style without
    // dock-site gives a null string even if it sets a visibility.
    const struct {
        const char *style, *perspective, *site;
    } cases[] = {
        {"debug-dock-site: top-right; dock-site: bottom-center-right", "Debug", "DockRightTop"},
        {"debug-dock-site: top-right; dock-site: bottom-center-right", "Standard", "DockBottomRight"},
        {"dock-site: bottom-center", "Standard", "DockBottom"},
        {"dock-site: bottom-center-left", "Standard", "DockBottom"},
        {"dock-site: top-left; dock-visibility: front", "Standard", "^DockLeftTop"},
        {"dock-site: edit-right; dock-visibility: hidden; debug-dock-visibility: visible", "Debug", "*DockEditRight"},
        {"dock-site: edit-right; dock-visibility: hidden", "Standard", "DockEditRight"},
        {"dock-visibility: visible", "Standard", nullptr},
        {"dock-site: nowhere; dock-visibility: visible", "Standard", "*"},
        {"dock-site: middle-left; dock-visibility: sometimes", "Standard", "DockLeftMiddle"},
    };
    for (const auto &c : cases) {
        CorvelWebViewDockWindow web("Web", c.style, QIcon(), "WebSiteWindow", window.get(), "$web_site");
        const QString site = web.defaultDockSite(c.perspective);
        EXPECT_EQ(site, c.site ? QString(c.site) : QString()) << c.style << " in " << c.perspective;
        // QString compares null and empty as equal, so the null result needs a check of its own.
        EXPECT_EQ(site.isNull(), !c.site) << c.style;
    }
    // Messages still buffered would be absent from the file when it is read below.
    logFlush();
    setLogMask(mask);
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("unknown dock-site value: nowhere")) << text.constData();
    EXPECT_TRUE(text.contains("unknown dock-visibility value: sometimes")) << text.constData();
}

TEST_F(WebPageTest, ThePageTitleBecomesTheCaptionExceptOnTheDashboard)
{
    const QUrl titled = page("titled.htm", "<title>Heap Walk</title><p>heap</p>");
    const QUrl untitled = page("untitled.htm", "<p>no title</p>");
    WebViewStyle style = parseWebViewStyle("caption: 'Memory Map'");
    CorvelWebViewDockWindow web(style, "MemoryMapWindow", window.get(), "$MemoryMapWindow");
    EXPECT_EQ(web.windowTitle(), "Memory Map");
    // The untitled page goes first, while the caption still comes from the style; after the titled
    // page this check could not tell whether the style's caption was kept.
    ASSERT_TRUE(loadAndWait(web.webView(), untitled));
    EXPECT_EQ(web.windowTitle(), "Memory Map") << "a page without title keeps the caption";
    ASSERT_TRUE(loadAndWait(web.webView(), titled));
    EXPECT_EQ(web.windowTitle(), "Heap Walk");

    DashboardWindow dashboard("Dashboard", QIcon(), "Dashboard", window.get(), "$ide_dashboard_window");
    // The same page that renamed the window above must leave this caption alone.
    ASSERT_TRUE(loadAndWait(dashboard.webView(), titled));
    EXPECT_EQ(dashboard.windowTitle(), "Dashboard");
    EXPECT_FALSE(dashboard.webView()->acceptDrops());
    QSignalSpy links(&dashboard, &DashboardWindow::linkClicked);
    dashboard.urlLinkClicked(QUrl("file:///opt/quenmark/html/dashboard.htm#news"));
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links[0][0].toString(), "/opt/quenmark/html/dashboard.htm#news") << "the anchor goes with the page";
}

TEST_F(WebPageTest, DashboardLinksReachTheMainWindowCommandsOnlyFromTheInstallation)
{
    createDashboardWindow(window.get());
    ASSERT_TRUE(dashboardWindow);
    const QString source = writeTestFile(pages, "blink.c", "int main(void) { return 0; }\n");
    const QString other = writeTestFile(pages, "other.c", "int other;\n");
    // The first link is relative and resolves against the page's own directory, giving the path in
    // source. The second puts the path of other.c behind the sw: scheme.
    ASSERT_TRUE(loadAndWait(dashboardWindow->webView(),
                            page("start.htm", "<a id=f href='blink.c'>f</a> <a id=c href='sw://" + other.toUtf8()
                                                  + "'>c</a>")));
    // Collects the file of every editor below the main window, so an unexpected extra one shows up
    // as well.
    auto openFiles = [&] {
        QStringList files;
        for (CodeEdit *edit : window->findChildren<CodeEdit *>())
            files << edit->filePath().toString();
        return files;
    };
    QSignalSpy links(dashboardWindow.data(), &DashboardWindow::linkClicked);
    QWebFrame *frame = dashboardWindow->webView()->page()->mainFrame();
    frame->evaluateJavaScript("document.getElementById('c').click()");
    // Gives a link handled through the event loop the chance to arrive before the count is
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(links.count(), 0) << "a page outside the installation runs no command";
    frame->evaluateJavaScript("document.getElementById('f').click()");
    QApplication::processEvents();
    // The spy has been counting since before the first click, so exactly one also means that the
    // sw: link did not arrive late.
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links[0][0].toString(), source);
    EXPECT_EQ(openFiles(), QStringList{source}) << "the main window opened the file";
    // The click was turned into a signal instead of a navigation; otherwise the frame would now be
    // at blink.c.
    EXPECT_EQ(frame->url(), QUrl::fromLocalFile(pages.filePath("start.htm"))) << "the dashboard stays on its page";
}

TEST_F(WebPageTest, CtrlShiftEOpensTheInspectorBelowThePageThenHidesAndShowsIt)
{
    showWindow();
    CorvelWebViewDockWindow help("&Help", QString(), QIcon(), "HelpWindow", window.get(), "$ide_help");
    help.resize(400, 300);
    help.show();
    // The visibility checks below hold only if the windows around the inspector are really on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_FALSE(help.isDebugEnabled());
    QTest::keyClick(&help, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(help.inspector()) << "with debugging off the keys are ordinary";

    help.setDebugEnabled(1);
    // Debugging is on by now, so only the missing Ctrl can keep the inspector from being made.
    QTest::keyClick(&help, Qt::Key_E, Qt::ShiftModifier);
    EXPECT_FALSE(help.inspector()) << "both Ctrl and Shift are needed";
    QTest::keyClick(&help, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents(); // a layout shows a new child from the event loop
    // The pointer is kept to compare at the end, where the later key presses must have reused this
    // inspector.
    QWebInspector *inspector = help.inspector();
    ASSERT_TRUE(inspector);
    auto *splitter = qobject_cast<QSplitter *>(inspector->parentWidget());
    ASSERT_TRUE(splitter);
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    EXPECT_EQ(splitter->widget(0), help.webView());
    EXPECT_EQ(splitter->widget(1), inspector);
    // The splitter sits inside the help window rather than being a window of its own.
    EXPECT_TRUE(help.isAncestorOf(splitter));
    // QtWebKit's inspector works only on a page that has this attribute set, so opening it has to
    // switch the attribute on.
    EXPECT_TRUE(help.webView()->page()->settings()->testAttribute(QWebSettings::DeveloperExtrasEnabled));
    EXPECT_EQ(inspector->page(), help.webView()->page());
    EXPECT_TRUE(inspector->isVisible());
    saveWindowScreenshot(window.get());

    QTest::keyClick(&help, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // No event processing is needed from here on: the inspector already has its place in the
    // splitter, and hiding or showing it takes effect at once.
    EXPECT_FALSE(inspector->isVisible());
    QTest::keyClick(&help, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(inspector->isVisible());
    EXPECT_EQ(help.inspector(), inspector) << "made once";
}
