// The main window's display switch: off while the window is built, painting and perspective
// switches following it once start-up turns it on.
#include "MainWindowFixture.h"

#include <gui/help/HelpContentsWindow.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/help/ContentsListView.h>
#include <gui/help/HistoryManager.h>

#include <QUrl>

TEST_F(MainWindowTest, TheDisplayStartsOffAndItsSwitchDrivesPaintingAndPerspectives)
{
    EXPECT_FALSE(window->displayEnabled());
    // The request is dropped and not kept for later, which is why the same call is made again once
    // the display is on.
    window->setPerspective("Debug");
    EXPECT_NE(window->currentPerspective(), "Debug") << "a switch while the window is built is dropped";

    window->setDisplayEnabled(true);
    EXPECT_TRUE(window->displayEnabled());
    EXPECT_TRUE(window->updatesEnabled());
    window->setPerspective("Debug");
    EXPECT_EQ(window->currentPerspective(), "Debug");

    window->setDisplayEnabled(false);
    EXPECT_FALSE(window->updatesEnabled());
    window->setDisplayEnabled(true);
    EXPECT_TRUE(window->updatesEnabled());
}

TEST_F(MainWindowTest, PagesVisitedWhileTheDisplayIsOffStayOutOfTheBrowserHistory)
{
    QTemporaryDir dir;
    const QString hidden = writeTestFile(dir, "hidden.htm", "<html><body>hidden</body></html>");
    const QString shown = writeTestFile(dir, "shown.htm", "<html><body>shown</body></html>");
    for (const QString &page : {hidden, shown})
        new ContentsListViewItem(window->helpContents()->contentsView(), QFileInfo(page).baseName(), QUrl::fromLocalFile(page).toString());
    // Starts from an empty history, so the final comparison sees this test's visits alone.
    window->browserHistoryList()->clear();

    // The display is still off here, as it is from the window's construction.
    window->focusURL(QUrl::fromLocalFile(hidden).toString());
    window->setDisplayEnabled(true);
    window->focusURL(QUrl::fromLocalFile(shown).toString());
    window->setDisplayEnabled(false);
    // Switching off twice must leave the display off. If the call toggled, the second one would
    // turn it on again and the next visit would be recorded.
    window->setDisplayEnabled(false);
    window->focusURL(QUrl::fromLocalFile(hidden).toString());

    QStringList visited;
    for (const Bookmark &entry : window->browserHistoryList()->entries())
        visited << entry.url();
    // The three visits are hidden while off, shown while on, and hidden while off, which leaves
    // one entry. The history holds the plain file path, although the page was requested by its
    // file URL.
    EXPECT_EQ(visited, QStringList{shown});
    window->browserHistoryList()->clear();
}
