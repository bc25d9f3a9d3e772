// The bookmarks window's rows: "delete all" asks unless forced or told not to, the list-order
// steps wrap, numbered bookmarks mark one place, and deleted lines take their bookmarks along;
// the default-fill button and the edit command.
#include <ide/bookmarks/BookmarksWindow.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/paint/FillStyle.h>
#include <ide/history/BookmarkEditDialog.h>
#include <ide/history/BookmarkPictures.h>
#include <settings/PaletteColors.h>
#include <gui/dialogs/tests/NextQuestionAnswer.h>
#include <base/core/Path.h>
#include <gui/help/BookmarkDragObject.h>
#include <gui/lists/BookmarkItem.h>
#include <gui/lists/BookmarkList.h>
#include <project/diagnostics/Bookmark.h>
#include <gui/lists/CorvelListView.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <WindowScreenshot.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Gives each test its own window and settings, the latter on temporary directories, so that no
// state of one test's rows reaches the next.
class BookmarksWindowTest : public ::testing::Test
{
protected:
    BookmarksWindowTest() : settings(false, root.path(), release.path(), {}), window(QStringLiteral("Boo&kmarks"), QIcon(), "BookmarksWindow", &mainWindow, "$ide_bookmarks_window") {}

    // The rows go straight into the list, past addBookmark: they get no serial number and no
    // selection, and currentBookmark stays null. Lines count from 0, so steps report them as
    // main.c:5 and uart.c:12.
    void addRows()
    {
        first = new BookmarkItem(window.list(), nullptr, "/src/main.c", 4, 0, 1);
        new BookmarkItem(window.list(), first, "/src/uart.c", 11, 2, 1);
    }
    // Lines up the button for the next message box. The question's text lands in asked, which
    // stays empty when nothing is asked.
    void answerNextQuestion(int button) { ::answerNextQuestion(button, asked); }
    int rows() const { return window.list()->childCount(); }

    // The order of the members matters: settings needs the directories, and the window's
    // constructor looks up the current settings. Declared after mainWindow, the window is
    // destroyed first, so its parent does not try to delete a member.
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
    // Any answer but 1 refuses, so 2 must leave both rows.
    answerNextQuestion(2);
    window.clearAllBookmarks();
    EXPECT_EQ(asked, "Are you sure you wish to delete all bookmarks from the Bookmarks list?");
    EXPECT_EQ(rows(), 2);

    answerNextQuestion(1);
    window.clearAllBookmarks();
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_EQ(rows(), 0);
}

TEST_F(BookmarksWindowTest, ForcedOrUnconfirmedDeleteAllAsksNothing)
{
    // The first pass skips the question by the flag while the setting is still on, the second by
    // the setting without the flag.
    for (bool force : {true, false}) {
        SCOPED_TRACE(force ? "forced" : "confirmation off");
        if (!force)
            window.confirmSetting()->setValue(false);
        addRows();
        // Button 2 would refuse, so the empty list afterwards also shows that no question stood in
        // the way.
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
    // Creating the row does not make it current; going to it does.
    window.goToBookmark(last);
    EXPECT_EQ(window.current(), last);
    window.removeBookmark(last, false);
    EXPECT_EQ(window.current(), first);
    EXPECT_EQ(rows(), 2);
}

} // namespace

TEST_F(BookmarksWindowTest, AddingKeepsOneRowPerLineNumbersTheRowsAndRemovingByLineTakesTheRow)
{
    // Number 0 asks for the next serial number, and fill 0 for the default fill.
    BookmarkItem *a = window.addBookmark("/src/main.c", 7, 2, 0, 0);
    EXPECT_EQ(a->color(), BookmarksWindow::defaultFill()) << "fill 0 takes the default";
    EXPECT_GT(a->color(), 0);
    BookmarkItem *b = window.addBookmark("/src/main.c", 3, -1, -4, 5);
    BookmarkItem *c = window.addBookmark("/src/uart.c", 3, 0, 0, 2);
    EXPECT_EQ(b->number(), -4) << "a numbered bookmark keeps its number";
    // The counter is static and keeps running from test to test, so the number is compared with
    // a's and not with a fixed value. The -4 in between did not advance it.
    EXPECT_EQ(c->number(), a->number() + 1) << "the others count on";
    EXPECT_TRUE(c->isSelected());
    EXPECT_EQ(window.bookmarksInFile("/src/main.c"), (QList<QPair<int, int>>{{3, 5}, {7, a->color()}}));
    EXPECT_EQ(window.findNumberedBookmark(-4), b);

    // Replacing deletes the row behind a, so a must not be used from here on.
    window.addBookmark("/src/main.c", 7, 0, 0, 3);
    EXPECT_EQ(rows(), 3) << "the line's row is replaced";
    EXPECT_EQ(window.bookmarksInFile("/src/main.c"), (QList<QPair<int, int>>{{3, 5}, {7, 3}}));

    window.removeBookmarkAt("/src/uart.c", 4);
    EXPECT_EQ(rows(), 3) << "no row of that line: nothing";
    window.removeBookmarkAt("/src/uart.c", 3);
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(window.bookmarksInFile("/src/uart.c").isEmpty());
}

TEST_F(BookmarksWindowTest, ListOrderStepsWrapWithTheirMessages)
{
    QList<Bookmark> located;
    QObject::connect(&window, &BookmarksWindow::locateBookmark, [&](const Bookmark &place) { located.append(place); });
    QSignalSpy said(&window, &BookmarksWindow::message);
    // Runs one command and gives back the file, line and title it emitted, or an empty string when
    // it emitted nothing. Clearing first keeps an earlier place from being read again.
    const auto step = [&](void (BookmarksWindow::*command)()) {
        located.clear();
        (window.*command)();
        if (located.isEmpty())
            return QString();
        const Bookmark &place = located.first();
        return QStringLiteral("%1:%2 %3").arg(QFileInfo(place.url()).fileName()).arg(place.line()).arg(place.title());
    };
    EXPECT_EQ(step(&BookmarksWindow::nextBookmark), "");
    // Taking the message out empties the spy, which the isEmpty check near the end relies on.
    EXPECT_EQ(said.takeFirst().first().toString(), "No bookmarks");
    window.firstBookmark();
    EXPECT_EQ(said.takeFirst().first().toString(), "No bookmarks");

    addRows();
    EXPECT_EQ(step(&BookmarksWindow::prevBookmark), "uart.c:12 Search wrapped, now at last bookmark")
        << "nothing gone to yet";
    // This also forgets the current row, so the steps below start afresh on new rows.
    window.clearSession();
    addRows();
    // Going forward without a current row is no wrap, so the usual title appears; its quotes are
    // empty because these rows have no object name.
    EXPECT_EQ(step(&BookmarksWindow::nextBookmark), "main.c:5 At ''") << "the first, titled by its place";
    EXPECT_EQ(step(&BookmarksWindow::nextBookmark), "uart.c:12 At ''");
    EXPECT_EQ(step(&BookmarksWindow::nextBookmark), "main.c:5 Search wrapped, now at first bookmark");
    EXPECT_EQ(step(&BookmarksWindow::prevBookmark), "uart.c:12 Search wrapped, now at last bookmark");
    EXPECT_EQ(step(&BookmarksWindow::prevBookmark), "main.c:5 At ''");
    EXPECT_EQ(step(&BookmarksWindow::lastBookmark), "uart.c:12 At ''");
    // The wrap texts above came as titles of the places, not as messages.
    EXPECT_TRUE(said.isEmpty());
    EXPECT_EQ(located.first().column(), 3) << "columns from 1";
}

TEST_F(BookmarksWindowTest, DeletedLinesTakeTheirBookmarksAndMoveTheRest)
{
    // The deletion below covers 10 to 14, so both edges are tried: 9 stays, 10 and 14 go, and 20
    // moves to 15.
    for (int line : {9, 10, 14, 20})
        window.addBookmark("/src/main.c", line, 0, 0, 1);
    window.addBookmark("/src/uart.c", 12, 0, 0, 1);
    window.linesDeleted(Path("/src/main.c"), 10, 5);
    EXPECT_EQ(window.bookmarksInFile("/src/main.c"), (QList<QPair<int, int>>{{9, 1}, {15, 1}}));
    EXPECT_EQ(window.bookmarksInFile("/src/uart.c"), (QList<QPair<int, int>>{{12, 1}})) << "another file";
    // The editor's count of lines: from line 10 (from 1) on, two more or three fewer.
    window.editorLinesChanged(Path("/src/main.c"), 10, 2);
    EXPECT_EQ(window.bookmarksInFile("/src/main.c"), (QList<QPair<int, int>>{{9, 1}, {17, 1}}));
    window.editorLinesChanged(Path("/src/main.c"), 10, -3);
    EXPECT_EQ(window.bookmarksInFile("/src/main.c"), (QList<QPair<int, int>>{{14, 1}})) << "line 9 was in the range";
}

TEST_F(BookmarksWindowTest, ADraggedRowCarriesItsBookmark)
{
    EXPECT_EQ(window.list()->dragObject(), nullptr) << "no row selected";
    // addBookmark selects the row, and the selection is what dragObject looks at. No editor is
    // open to supply the line's text, so it is set by hand.
    BookmarkItem *row = window.addBookmark("/src/main.c", 6, 2, 0, 3);
    row->setExtra("int x;");
    std::unique_ptr<Q3DragObject> drag(window.list()->dragObject());
    auto *carried = dynamic_cast<BookmarkDragObject *>(drag.get());
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->bookmark().url(), "/src/main.c");
    EXPECT_EQ(carried->bookmark().line(), 7) << "lines from 1";
    EXPECT_EQ(carried->bookmark().column(), 3);
    EXPECT_EQ(carried->bookmark().title(), "int x;");
    EXPECT_EQ(carried->bookmark().fill(), 3);

    // With the IDE's pictures the drag shows the bookmark's own: its colour marker.
    BookmarkDragObject::setPictureMaker(bookmarkDragPixmap);
    std::unique_ptr<Q3DragObject> pictured(window.list()->dragObject());
    // The picture maker is static and would carry over into later tests. It is reset before the
    // assertions because a failing ASSERT leaves the test at once.
    BookmarkDragObject::setPictureMaker(nullptr);
    ASSERT_NE(pictured, nullptr);
    EXPECT_EQ(pictured->pixmap().toImage(), FillStyle::pixmap(3)->toImage());
}

TEST_F(BookmarksWindowTest, TheDefaultFillButtonFollowsTheSetting)
{
    auto *button = qobject_cast<QToolButton *>(GUIBuilder::findObject(QStringLiteral("DefaultBookmarkWidget")));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Default Bookmark Fill");
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup) << "the palette opens at once";
    // This writes the setting only; the button's icon changes through the settings' signal and
    // settingChanged.
    window.setDefaultBookmarkFill(QStringLiteral("Red"));
    EXPECT_EQ(environmentSetting(QStringLiteral("Environment/Bookmark Default Fill"))->value(), "Red");
    const int red = paletteColorIndex(QStringLiteral("Red"));
    ASSERT_EQ(BookmarksWindow::defaultFill(), red);
    EXPECT_EQ(button->icon().pixmap(16, 16).toImage(), FillStyle::pixmap(red)->toImage());
}

TEST_F(BookmarksWindowTest, EditingShowsLinesAndColumnsFromOneAndLeavesTheRow)
{
    addRows();
    first->setLine(9);
    first->setColumn(3);
    // The edit command takes the current row, not the selected one.
    window.list()->setCurrentItem(first);
    int line = 0, column = 0;
    // editBookmark blocks in the dialog's exec, so the timer fires inside that event loop, reads
    // what is shown and accepts it.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<BookmarkEditDialog *>(QApplication::activeModalWidget())) {
            line = dialog->bookmark().line();
            column = dialog->bookmark().column();
            dialog->accept();
        }
    });
    window.editBookmark();
    EXPECT_EQ(line, 10);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(first->line(), 9);
    EXPECT_EQ(first->column(), 3);
}

TEST_F(BookmarksWindowTest, TheContextMenuSeparatesClearAllFromTheRowCommandsAndEndsWithTheFlagMenu)
{
    // Parent of the three actions, which it deletes when the test ends. The menu finds them by
    // their registered names, and giving each its name as text makes the entries easy to compare.
    QObject commands;
    for (const char *name : {"BookmarkDelete", "BookmarkGoTo", "BookmarkClearAll"}) {
        auto *action = new CorvelAction(&commands, name);
        action->setMenuText(QString::fromLatin1(name));
        GUIBuilder::registerObject(action, QString::fromLatin1(name));
    }
    addRows();
    window.show();
    // The request blocks while the menu is open. The timer fires meanwhile, reads the entries and
    // closes the menu, so the list is filled by the time the call returns.
    const auto shown = [&](int column) {
        QStringList entries;
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *action : menu->actions())
                    entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
                menu->close();
            }
        });
        window.bookmarkContextMenuRequested(first, window.mapToGlobal(QPoint(10, 10)), column);
        return entries;
    };
    EXPECT_EQ(shown(1), (QStringList{"BookmarkDelete", "BookmarkGoTo", "-", "BookmarkClearAll", "Fla&g"}));
    // Only the palette's own action is left, with neither commands nor separator.
    EXPECT_EQ(shown(0).size(), 1) << "on the fill column the menu is the flag menu itself";
}
