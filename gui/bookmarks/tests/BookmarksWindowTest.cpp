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

class BookmarksWindowTest : public ::testing::Test
{
protected:
    BookmarksWindowTest() : settings(false, root.path(), release.path(), {}), window(&mainWindow) {}

    void addRows()
    {
        first = new BookmarkItem(window.list(), nullptr, "/src/main.c", 4, 0, 1);
        new BookmarkItem(window.list(), first, "/src/uart.c", 11, 2, 1);
    }
    // Answers the next question with the button and keeps its text; no question leaves it empty.
    void answerNextQuestion(int button)
    {
        asked.clear();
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
    window.clearAllBookmarks();
    EXPECT_EQ(rows(), 0) << "an empty list asks nothing";

    addRows();
    window.resize(300, 160);
    window.show();
    saveWindowScreenshot(&window);
    QSignalSpy removed(&window, &BookmarksWindow::editorBookmarkRemoved);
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
    EXPECT_EQ(removed[0], QVariantList({"/src/main.c", 4}));
    EXPECT_EQ(removed[1], QVariantList({"/src/uart.c", 11}));
}

TEST_F(BookmarksWindowTest, ForcedOrUnconfirmedDeleteAllAsksNothing)
{
    for (bool force : {true, false}) {
        SCOPED_TRACE(force ? "forced" : "confirmation off");
        if (!force)
            window.confirmSetting()->setValue(false);
        addRows();
        answerNextQuestion(2);
        window.clearAllBookmarks(force);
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
    window.removeBookmark(last, false);
    EXPECT_EQ(window.list()->currentItem(), first);
    EXPECT_EQ(removed.count(), 0) << "the editors keep their marks";
    EXPECT_EQ(rows(), 2);
}

} // namespace
