// The View menu's entries of the status bar, the outline and the layout, chosen with the example
// open in the IDE that `halvane` starts: each shows what it did, or is disabled with nothing to act on.
#include "AssembledIdeFixture.h"

#include <gui/labels/TextIconLabel.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>
#include <search/NavigationWindows.h>
#include <search/OutlineWindow.h>
#include <widget/CodeEdit.h>

#include <EventLoopWait.h>
#include <WindowScreenshot.h>

#include <QMenu>

class ViewMenuEntries : public AssembledIdeTest
{
protected:
    // The entry made current in the open View menu, which scrolls to it, and Return pressed.
    void choose(const QString &entry)
    {
        QAction *action = menuEntry(window.get(), {"View", entry});
        ASSERT_TRUE(action && action->isEnabled()) << entry.toStdString();
        QMenu *view = menuEntry(window.get(), {"View"})->menu();
        view->popup(window->mapToGlobal(QPoint(100, 100)));
        QApplication::processEvents();
        view->setActiveAction(action);
        QTest::keyClick(view, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The command runs once the menu that chose it has closed.
    static bool eventually(const std::function<bool()> &state) { return waitProcessingEvents(state, 10000); }
};

TEST_F(ViewMenuEntries, EachShowsWhatItDidOrIsDisabled)
{
    assemble();
    window->resize(1280, 800);
    CodeEdit *edit = window->openTextFile(Path(user.filePath("hello/app/main.c")));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QApplication::processEvents();

    const bool buildStatus = window->buildStatusLabel->isVisible();
    choose("Build Status");
    EXPECT_TRUE(eventually([&] { return window->buildStatusLabel->isVisible() != buildStatus; }))
        << "the status bar's build field";
    choose("Build Status");
    EXPECT_TRUE(eventually([&] { return window->buildStatusLabel->isVisible() == buildStatus; }));

    // The outline's commands show the outline they switch.
    ASSERT_NE(outlineWindow, nullptr);
    for (const char *entry : {"Show Document Structure", "Show Document Preview", "Refresh Outline"}) {
        SCOPED_TRACE(entry);
        window->hideWindow(outlineWindow);
        QApplication::processEvents();
        ASSERT_FALSE(outlineWindow->isVisible());
        choose(entry);
        EXPECT_TRUE(eventually([] { return outlineWindow->isVisible(); }));
    }
    saveWindowScreenshot(window.get(), "outline");

    // The shipped layout has no "Hide Docks" button: in the working perspective there is nowhere to go.
    const QString perspective = window->currentPerspective();
    EXPECT_FALSE(menuEntry(window.get(), {"View", "Toggle Docks"})->isEnabled());
    window->createPerspectiveButton(window.get(), QIcon(), "Hide Docks");
    window->updateGUI();
    choose("Toggle Docks");
    EXPECT_TRUE(eventually([&] { return window->currentPerspective() == "Hide Docks"; }))
        << window->currentPerspective().toStdString();
    choose("Toggle Docks");
    EXPECT_TRUE(eventually([&] { return window->currentPerspective() == perspective; }));

    // Refresh acts on the focused window that can refresh: the explorer can, an editor cannot.
    QAction *refresh = menuEntry(window.get(), {"View", "Refresh"});
    edit->setFocus();
    EXPECT_TRUE(eventually([&] { return !refresh->isEnabled(); }));
    projectWindow->listView()->setFocus();
    EXPECT_TRUE(eventually([&] { return refresh->isEnabled(); }));
}
