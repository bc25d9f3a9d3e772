// The bookmarks window's "delete all": it asks unless forced or told not to, a refusal keeps every
// row, and each deleted row takes its mark out of the open editor of its file.
#include <gui/bookmarks/BookmarksWindow.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/lists/BookmarkItem.h>
#include <gui/lists/CorvelListView.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <WindowScreenshot.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture with a bookmarks window on temporary settings. The members are built in declaration
// order, so the settings exist before the window, and the parent widget before its child;
// destruction runs the other way round.
class BookmarksWindowTest : public ::testing::Test
{
protected:
    BookmarksWindowTest() : settings(false, root.path(), release.path(), {}), window(&mainWindow) {}

    void addRows()
    {
        // Creates the rows directly rather than through addBookmark(), so no signal is emitted and
        // no serial number is used.
        first = new BookmarkItem(window.list(), nullptr, "/src/main.c", 4, 0, 1);
        new BookmarkItem(window.list(), first, "/src/uart.c", 11, 2, 1);
    }
    // Answers the next question with the button and keeps its text; no question leaves it empty.
    void answerNextQuestion(int button)
    {
        asked.clear();
        // Has to be set up before the call that asks, because the question blocks its caller. The
        // zero timer fires inside the event loop of the dialog and closes it with the given button
        // as result.
        QTimer::singleShot(0, [this, button] {
            if (auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget())) {
                asked = box->text();
                box->done(button);
            }
        });
    }
    int rows() const { return window.list()->childCount(); }

    QTemporaryDir root, release;
    EnvironmentSettings settings;
    QWidget mainWindow;
    BookmarksWindow window;
    BookmarkItem *first = nullptr;
    QString asked;
};

TEST_F(BookmarksWindowTest, DeleteAllAsksAndARefusalKeepsEveryRow)
{
    // No answer is prepared here, so a question would leave the test waiting.
    window.clearAllBookmarks();
    EXPECT_EQ(rows(), 0) << "an empty list asks nothing";

    addRows();
    window.resize(300, 160);
    window.show();
    saveWindowScreenshot(&window);
    QSignalSpy removed(&window, &BookmarksWindow::editorBookmarkRemoved);
    // Button 2 refuses: no row goes and no editor is told. Button 1 further down confirms.
    answerNextQuestion(2);
    window.clearAllBookmarks();
    EXPECT_EQ(asked, "Are you sure you wish to delete all bookmarks from the Bookmarks list?");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(removed.count(), 0);

    answerNextQuestion(1);
    window.clearAllBookmarks();
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_EQ(rows(), 0);
    ASSERT_EQ(removed.count(), 2);
    // The signals come in list order, as the rows are removed from the top.
    EXPECT_EQ(removed[0], QVariantList({"/src/main.c", 4}));
    EXPECT_EQ(removed[1], QVariantList({"/src/uart.c", 11}));
}

TEST_F(BookmarksWindowTest, ForcedOrUnconfirmedDeleteAllAsksNothing)
{
    // The forced pass runs first, while confirmation is still on; the second pass turns it off for
    // good.
    for (bool force : {true, false}) {
        SCOPED_TRACE(force ? "forced" : "confirmation off");
        if (!force)
            window.confirmSetting()->setValue(false);
        addRows();
        // A refusal is prepared, so if a question did appear the rows would remain and the count
        // below would fail.
        answerNextQuestion(2);
        window.clearAllBookmarks(force);
        // Lets the prepared timer run out with no dialog open; left pending, it could answer a
        // question of the next pass.
        QApplication::processEvents();
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(rows(), 0);
    }
}

TEST_F(BookmarksWindowTest, RemovingTheCurrentRowMakesTheFirstCurrent)
{
    addRows();
    auto *last = new BookmarkItem(window.list(), window.list()->lastItem(), "/src/dma.c", 2, 0, 1);
    window.list()->setCurrentItem(last);
    QSignalSpy removed(&window, &BookmarksWindow::editorBookmarkRemoved);
    // The flag is false, so the row goes without a signal to the editors.
    window.removeBookmark(last, false);
    EXPECT_EQ(window.list()->currentItem(), first);
    EXPECT_EQ(removed.count(), 0) << "the editors keep their marks";
    EXPECT_EQ(rows(), 2);
}

} // namespace

TEST_F(BookmarksWindowTest, AddingKeepsOneRowPerLineNumbersTheRowsAndRemovingByLineTakesTheMark)
{
    QSignalSpy added(&window, &BookmarksWindow::bookmarkAdded);
    QSignalSpy removed(&window, &BookmarksWindow::editorBookmarkRemoved);
    BookmarkItem *a = window.addBookmark("/src/main.c", 7, 2, 0, 0);
    EXPECT_EQ(a->color(), BookmarksWindow::defaultFill()) << "fill 0 takes the default";
    EXPECT_GT(a->color(), 0);
    BookmarkItem *b = window.addBookmark("/src/main.c", 3, -1, -4, 5);
    BookmarkItem *c = window.addBookmark("/src/uart.c", 3, 0, 0, 2);
    EXPECT_EQ(b->number(), -4) << "a numbered bookmark keeps its number";
    EXPECT_EQ(c->number(), a->number() + 1) << "the others count on";
    EXPECT_TRUE(c->isSelected());
    EXPECT_EQ(added.count(), 3);
    EXPECT_EQ(window.bookmarksInFile("/src/main.c"), (QList<QPair<int, int>>{{3, 5}, {7, a->color()}}));

    // The line's row is replaced, its editor mark cleared first.
    window.addBookmark("/src/main.c", 7, 0, 0, 3);
    // One row removed and one added leaves three. The first bookmark is deleted by this, so its
    // pointer must not be used from here on.
    EXPECT_EQ(rows(), 3);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0), (QList<QVariant>{"/src/main.c", 7}));
    EXPECT_EQ(window.bookmarksInFile("/src/main.c"), (QList<QPair<int, int>>{{3, 5}, {7, 3}}));

    window.removeBookmarkAt("/src/uart.c", 4);
    EXPECT_EQ(rows(), 3) << "no row of that line: nothing";
    window.removeBookmarkAt("/src/uart.c", 3);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(removed.count(), 2);
    EXPECT_TRUE(window.bookmarksInFile("/src/uart.c").isEmpty());
}
