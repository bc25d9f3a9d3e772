// The GUI definition's web dialogs and web windows: registration by name, the actions that open
// the dialogs, window frames, icons and captions from the style, and pages named with macros.
#include "WebPageFixture.h"

#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/shell/CorvelDockWindow.h>
#include <web/CorvelWebView.h>
#include <web/CorvelWebViewDialog.h>
#include <web/CorvelWebViewDialogFactory.h>
#include <web/CorvelWebViewDockWindow.h>
#include <web/WebWindows.h>

#include <base/core/InstallDirectories.h>

class WebWindowsTest : public WebPageTest
{
protected:
    // Kept in the fixture so that the builder is still there when the test looks up objects. It
    // holds on to nothing newer than itself: as a member of the derived class it is destroyed
    // before the inherited macros.
    std::unique_ptr<GUIBuilder> builder;

    // The definition's text, read as the start-up reads the installed one.
    void loadDefinition(const QByteArray &elements)
    {
        macros.addCorvelMacros(QTx::installDirectory());
        // Set before the file is read, because that is when macros are expanded.
        // $(PagesDir)/first.htm then names the file that page("first.htm", ...) wrote.
        macros.setValue("PagesDir", pages.path());
        const QString file = writeTestFile(pages, "corvel.xml", "<gui><interface>" + elements + "</interface></gui>");
        builder = std::make_unique<GUIBuilder>(&macros);
        // The assertion needs a function that returns void, and on failure it leaves only this
        // helper.
        ASSERT_TRUE(builder->loadGuiFile(file));
    }
    // The dialog that the action opens, as it shows.
    QWidget *openedBy(CorvelAction *action)
    {
        QWidget *seen = nullptr;
        // Arranged before the action runs, as a modal dialog would hold activate() until it is
        // closed. If no window shows, the result stays null; otherwise callers look at the dialog
        // after it has closed.
        closeWhenShown([&](QWidget *shown) { seen = shown; });
        action->activate();
        return seen;
    }
};

TEST_F(WebWindowsTest, DialogElementsRegisterByNameWithAnActionEach)
{
    page("first.htm", "<script>var first;</script>");
    page("second.htm", "<title>Second</title><script>var second;</script>");
    loadDefinition(R"(
        <dialog name="Board" open-action="ShowBoard" url="$(PagesDir)/first.htm" style="width: 300"/>
        <dialog name="Board" open-action="ShowBoard" url="$(PagesDir)/second.htm" style="width: 400; frame: none"/>
        <dialog name="Plain" open-action="ShowPlain" url="$(PagesDir)/first.htm" style="width: 200; frame: thin"/>
        <dialog name="" open-action="ShowNothing" url="$(PagesDir)/first.htm"/>
        <dialog name="NoPage" open-action="ShowNoPage"/>)");
    // Noted beforehand, so that the difference afterwards is just the actions that the
    // registration made.
    QList<CorvelAction *> before = window->findChildren<CorvelAction *>();
    registerWebDialogs();
    QList<CorvelAction *> made;
    for (CorvelAction *action : window->findChildren<CorvelAction *>())
        if (!before.contains(action))
            made << action;
    // Five elements less the one with the empty name. They are in the order of the definition: 0
    // and 1 for the two Board elements, 2 for Plain, 3 for NoPage, which has an action but no
    // entry in the registry.
    ASSERT_EQ(made.size(), 4) << "one action per named element";
    const auto &registry = CorvelWebViewDialogFactory::instance()->registry();
    EXPECT_FALSE(registry.contains("NoPage")) << "no page, nothing to open";
    ASSERT_TRUE(registry.contains("Board"));
    EXPECT_EQ(registry["Board"].url, QUrl::fromLocalFile(pages.filePath("second.htm")))
        << "the macro is expanded as the definition is read, and a path names a local file";
    // The later element of the same name replaces the earlier one whole: page, style and action.
    EXPECT_EQ(registry["Board"].style.text("width"), "400");
    EXPECT_EQ(registry["Board"].action, made.at(1));
    EXPECT_EQ(GUIBuilder::findObject("ShowBoard"), made.at(1)) << "the menus find the action by its name";

    EXPECT_EQ(openedBy(made.at(0)), nullptr) << "the replaced element's action opens nothing";
    auto *framed = qobject_cast<CorvelWebViewDialog *>(openedBy(made.at(1)));
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->objectName(), "Board");
    EXPECT_TRUE(framed->windowFlags() & Qt::FramelessWindowHint);
    auto *plain = qobject_cast<CorvelWebViewDialog *>(openedBy(made.at(2)));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(plain->windowFlags() & Qt::WindowCloseButtonHint);
    // A thin frame keeps the title bar's close button but offers neither minimize nor maximize.
    EXPECT_FALSE(plain->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(CorvelWebViewDialogFactory::instance()->execDialogByName("Unknown"), -1);
}

TEST_F(WebWindowsTest, WindowElementsBecomeDockWindowsShowingTheirPage)
{
    const QUrl heap = page("heap.htm", "<p>heap</p>");
    // Written before the windows are made, since the style names it as the icon.
    writeTestFile(pages, "Chip.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                  "<rect width='16' height='16'/></svg>");
    loadDefinition(R"(
        <window name="HeapWindow" url="$(PagesDir)/heap.htm"
                style="caption: 'Heap Walk'; icon: '$(PagesDir)/Chip.svg'; dock-site: bottom-right"/>
        <window name="Lower" url="$(PagesDir)/heap.htm" style="caption: Shouting Caption"/>
        <window url="$(PagesDir)/heap.htm" style="caption: 'No Name'"/>)");
    createWebWindows(window.get());
    // The object name is the window's name with "$" in front; dockWindowName() gives it without.
    auto *heapWindow = window->findChild<CorvelWebViewDockWindow *>("$HeapWindow");
    ASSERT_TRUE(heapWindow);
    EXPECT_EQ(heapWindow->dockWindowName(), "HeapWindow");
    EXPECT_EQ(heapWindow->windowTitle(), "Heap Walk");
    EXPECT_FALSE(heapWindow->windowIcon().isNull());
    EXPECT_EQ(heapWindow->defaultDockSite("Standard"), "DockRightBottom");
    // The requested address is known before the page has loaded, so the test need not wait.
    EXPECT_EQ(heapWindow->webView()->page()->mainFrame()->requestedUrl(), heap);
    auto *lower = window->findChild<CorvelWebViewDockWindow *>("$Lower");
    ASSERT_TRUE(lower);
    // "Heap Walk" above keeps its capitals because it is quoted.
    EXPECT_EQ(lower->windowTitle(), "shouting caption") << "unquoted values are lower-cased";
    int named = 0;
    // Searched by caption, as a window without a name has no object name to look for.
    for (CorvelDockWindow *dock : window->findChildren<CorvelWebViewDockWindow *>())
        named += dock->windowTitle() == "No Name";
    EXPECT_EQ(named, 0) << "a window without a name is skipped";
}
