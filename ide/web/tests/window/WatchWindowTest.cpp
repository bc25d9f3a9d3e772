// The HTML watch window: the debugged project's page while a session runs, a blank page otherwise,
// editing the page's file and the web developer tools.
#include <mainwindow/tests/window/ARMWindowFixture.h>

#include <editor/widget/CodeEdit.h>
#include <gui/frames/WidgetStrip.h>
#include <project/StandardProjectSystem.h>
#include <startup/WebWindowsStartup.h>
#include <web/CorvelWebView.h>
#include <web/CorvelWebViewWatchWindow.h>

#include <QSignalSpy>
#include <QSplitter>
#include <QToolButton>
#include <QWebElement>
#include <QWebFrame>
#include <QWebInspector>

// Drives the HTML watch window through the main window's debugger signals and looks at the page it
// ends up with. SetUp writes a page and a solution whose three projects cover the cases: a page
// that exists, a page file that does not, and no page property. The tests emit startingDebugger,
// switchingDebugger and stoppingDebugger with one of these projects, or call the window and its
// tool buttons directly. They all read the global htmlWatchWindow, which is set once the web
// windows are created.
class WatchWindowTest : public ARMWindowTest
{
protected:
    QTemporaryDir work;
    void SetUp() override
    {
        ARMWindowTest::SetUp();
        writeTestFile(work, "watch.htm", "<title>Heap</title><p>heap</p>");
        // gone.htm is named here but never written, so "Missing" has the property without the
        // file. "Plain" has a configuration without the property.
        writeTestFile(work, "s.duz",
                      "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"s\" target=\"8\" version=\"2\">\n"
                      "  <configuration Name=\"Debug\"/>\n"
                      "  <project Name=\"Watched\">\n"
                      "    <configuration Name=\"Common\" debug_html_watch=\"$(ProjectDir)/watch.htm\"/>\n"
                      "  </project>\n"
                      "  <project Name=\"Missing\">\n"
                      "    <configuration Name=\"Common\" debug_html_watch=\"$(ProjectDir)/gone.htm\"/>\n"
                      "  </project>\n"
                      "  <project Name=\"Plain\">\n    <configuration Name=\"Common\"/>\n  </project>\n"
                      "</solution>\n");
        arm->openSolution(work.filePath("s.duz"), true);
        ASSERT_FALSE(arm->solutionFileName.isEmpty());
        createWebWindowsAtStartup(arm.get());
        // The tests use this pointer unchecked; a fatal failure in SetUp keeps googletest from
        // running the test body.
        ASSERT_TRUE(htmlWatchWindow);
    }
    // The result goes straight into the debugger signals, so the name must match a project of the
    // solution written in SetUp.
    ProjectElement *project(const char *name) const
    {
        return arm->projectSystem()->findProject(arm->projectSystem()->solution, QLatin1String(name));
    }
    // The requested address is known as soon as a load is asked for, so tests can compare it
    // without waiting for the load to finish.
    QUrl requested() const { return htmlWatchWindow->webView()->page()->mainFrame()->requestedUrl(); }
    // An empty page: no text, no elements.
    bool blank() const
    {
        QWebFrame *frame = htmlWatchWindow->webView()->page()->mainFrame();
        return frame->toPlainText().isEmpty() && frame->findAllElements("body *").count() == 0;
    }
};

TEST_F(WatchWindowTest, TheSessionsProjectPageShowsUntilTheSessionEnds)
{
    EXPECT_TRUE(blank()) << "a new window shows an empty page";
    EXPECT_EQ(htmlWatchWindow->objectName(), "$ide_html_watch_window");
    EXPECT_EQ(htmlWatchWindow->dockWindowName(), "HtmlWatchWindow");
    EXPECT_EQ(htmlWatchWindow->windowTitle(), "HTML Watch Window");
    EXPECT_EQ(htmlWatchWindow->defaultDockSite("Debug"), "DockRightMiddle");

    // The scheme followed by the absolute name as the property gives it: four slashes.
    const QUrl page(QStringLiteral("file:///") + work.filePath("watch.htm"));
    ASSERT_TRUE(page.toString().startsWith("file:////"));
    // The spy has to exist before the signal is emitted, or an early loadFinished would be missed.
    QSignalSpy loaded(htmlWatchWindow->webView(), &QWebView::loadFinished);
    emit arm->startingDebugger(project("Watched"), "Debug");
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(htmlWatchWindow->webView()->url(), page);
    EXPECT_EQ(htmlWatchWindow->webView()->title(), "Heap");

    for (const char *other : {"Plain", "Missing"}) {
        // Each round goes back to the watched page first, so a blank page afterwards comes from
        // the switch and is not left over from the round before.
        emit arm->startingDebugger(project("Watched"), "Debug");
        emit arm->switchingDebugger(project(other), "Debug");
        EXPECT_NE(requested(), page) << other;
        // There is no wait here: the page must already be blank when the signal returns, and a
        // missing file counts the same as no property.
        EXPECT_TRUE(blank()) << other;
    }
    // The last round left the window blank, so the address seen next can come only from this
    // switch.
    emit arm->switchingDebugger(project("Watched"), "Debug");
    EXPECT_EQ(requested(), page);
    emit arm->stoppingDebugger();
    EXPECT_TRUE(blank()) << "the session's end stops the page";
}

TEST_F(WatchWindowTest, EditPageOpensTheFileOfALocalPageOnly)
{
    htmlWatchWindow->editScript();
    EXPECT_EQ(arm->currentCodeEdit(0), nullptr) << "a blank page has no file";
    QSignalSpy loaded(htmlWatchWindow->webView(), &QWebView::loadFinished);
    emit arm->startingDebugger(project("Watched"), "Debug");
    ASSERT_TRUE(loaded.wait(10000));
    htmlWatchWindow->editScript();
    CodeEdit *edit = arm->currentCodeEdit(0);
    ASSERT_NE(edit, nullptr);
    // The editor gets the plain absolute name, /tmp/x/watch.htm, without the extra slash that the
    // page's address carries.
    EXPECT_EQ(edit->filePath().toString(), QFileInfo(work.filePath("watch.htm")).absoluteFilePath());
}

TEST_F(WatchWindowTest, DeveloperToolsSplitTheWindowOnceThenShowAndHide)
{
    htmlWatchWindow->showWebInspector(false);
    EXPECT_FALSE(htmlWatchWindow->inspector()) << "turning them off first does nothing";
    htmlWatchWindow->showWebInspector(true);
    QWebInspector *inspector = htmlWatchWindow->inspector();
    ASSERT_TRUE(inspector);
    auto *splitter = qobject_cast<QSplitter *>(inspector->parentWidget());
    ASSERT_TRUE(splitter);
    EXPECT_EQ(splitter->widget(0), htmlWatchWindow->webView());
    EXPECT_EQ(splitter->widget(1), inspector);
    htmlWatchWindow->showWebInspector(false);
    // isHidden tells whether the widget itself was hidden. isVisible would also depend on the
    // windows around it, and this test does not show the watch window.
    EXPECT_TRUE(inspector->isHidden());
    htmlWatchWindow->showWebInspector(true);
    EXPECT_FALSE(inspector->isHidden());
    EXPECT_EQ(htmlWatchWindow->inspector(), inspector);
    EXPECT_EQ(inspector->parentWidget(), splitter) << "the splitter stays";
}

TEST_F(WatchWindowTest, TheToolStripReloadsEditsAndShowsTheDeveloperToolsAtItsRightEnd)
{
    // The button positions checked below come from the layout, which needs a size and a shown
    // window.
    htmlWatchWindow->resize(500, 300);
    htmlWatchWindow->show();
    QList<QToolButton *> buttons = htmlWatchWindow->dockToolbar()->findChildren<QToolButton *>();
    QStringList tips;
    for (QToolButton *button : buttons)
        tips << button->toolTip();
    // This must be fatal, because the buttons are used by index below.
    ASSERT_EQ(tips, QStringList({"Reload Page", "Edit Page", "Show Web Developer Tools"}));
    const QWidget *strip = htmlWatchWindow->dockToolbar();
    // In a strip 500 pixels wide, the right edge of the last button must lie beyond 480.
    EXPECT_GT(buttons[2]->geometry().right(), strip->width() - 20) << "the spacer pushes the last two to the right end";
    EXPECT_TRUE(buttons[2]->isCheckable());

    QSignalSpy loaded(htmlWatchWindow->webView(), &QWebView::loadFinished);
    emit arm->startingDebugger(project("Watched"), "Debug");
    ASSERT_TRUE(loaded.wait(10000));
    // The first load has already been waited for, so the next wait succeeds only if the click
    // causes another loadFinished.
    buttons[0]->click();
    EXPECT_TRUE(loaded.wait(10000)) << "Reload Page loads the page again";
    buttons[1]->click();
    ASSERT_NE(arm->currentCodeEdit(0), nullptr) << "Edit Page opens the page's file";
    buttons[2]->click();
    ASSERT_NE(htmlWatchWindow->inspector(), nullptr);
    EXPECT_FALSE(htmlWatchWindow->inspector()->isHidden());
    buttons[2]->click();
    EXPECT_TRUE(htmlWatchWindow->inspector()->isHidden());
}
