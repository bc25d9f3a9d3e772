// The history windows: grouped rows that follow their store while shown, the grouping a header
// click steps through, rating, pinning and removing entries, pasted texts, the waypoint trail, and
// the bookmark edit dialog.
#include <history/BookmarkChoice.h>
#include <history/BookmarkEditDialog.h>
#include <history/BookmarkPictures.h>
#include <history/HistoryListView.h>
#include <history/HistoryWindow.h>
#include <history/HyperlinkListViewItem.h>
#include <history/RichTextItem.h>

#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/tests/NextQuestionAnswer.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/q3/Q3DateTimeEdit.h>
#include <gui/q3/Q3TextEdit.h>
#include <project/diagnostics/Bookmark.h>
#include <gui/help/HistoryManager.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Header.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <WindowScreenshot.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives the history windows against a HistoryManager built for each test, mostly through the
// calls a user's action would end in, and reads the result back from the list's rows or from the
// store. Data runs one way: a test stores bookmarks, the shown window refills its list from the
// store, and the test waits for the rows before it touches any of them. Steps that open a menu or
// a dialog block until it closes, so what answers them has to be armed beforehand. The waypoint,
// flat news and dialog tests further down build their own manager instead of using the fixture's.
class HistoryWindowTest : public ::testing::Test
{
protected:
    HistoryWindowTest()
        : settings(false, root.path(), release.path(), {}),
          window(&store, "Recent Files", QIcon(), "FileHistoryWindow", nullptr, "$ide_file_history_window")
    {
        // The second list is the cycle a click on the first header section walks, and the filter
        // is where it starts: 7 gives the day headings, 5 the "File" column. The filter is only
        // shown once groupView() is called, so the two calls belong together.
        window.setColumns({5}, {7, 11, 25, 0}, BookmarkFilter(7, 5, 0));
        window.groupView();
        window.resize(400, 300);
    }

    // The age is worked out from the store's count, so the order of calls matters: the first
    // bookmark gets the full time, the second one millisecond less, the third two. Tests use the
    // returned bookmark, not the one built here, when they later select, pin or compare the entry.
    Bookmark visited(const QString &path, int daysAgo)
    {
        Bookmark bookmark(path, -1, -1, QString(), 0);
        // Each one a little older than the one before, so that rows of one day keep this order.
        bookmark.setLastVisited(now.addDays(-daysAgo).addMSecs(-store.count()));
        return store.storeBookmark(bookmark);
    }
    // Top-level rows, children indented by two spaces.
    QStringList rows() const
    {
        // Only two levels are read, a heading and its links, which is as deep as these tests
        // group. An unfilled list gives an empty QStringList rather than an error, and the hidden
        // window test relies on that.
        QStringList texts;
        for (Q3ListViewItem *item = window.list()->firstChild(); item; item = item->nextSibling()) {
            texts << item->text(0);
            for (Q3ListViewItem *child = item->firstChild(); child; child = child->nextSibling())
                texts << "  " + child->text(0);
        }
        return texts;
    }
    // The list refills some time after the store changes, so the rows are compared again and again
    // while events run. On timeout this returns false; callers that go on to use a row assert on
    // it, as rowTitled() would then find nothing.
    bool waitForRows(const QStringList &expected)
    {
        return QTest::qWaitFor([&] { return rows() == expected; });
    }
    HyperlinkListViewItem *rowTitled(const QString &title) const
    {
        // itemBelow() goes down into the children of open headings, where nextSibling() would stay
        // on the top level. Rows of another type drop out at the cast, and the first of several
        // equal titles wins.
        for (Q3ListViewItem *item = window.list()->firstChild(); item; item = item->itemBelow())
            if (auto *row = dynamic_cast<HyperlinkListViewItem *>(item))
                if (row->bookmark().title() == title)
                    return row;
        return nullptr;
    }
    // Call it before the step that asks, since the question blocks until it is answered. The
    // question's text lands in asked, which has to be empty again after a second call for the
    // removal test to tell that nothing was asked.
    void answerNextQuestion(int button) { ::answerNextQuestion(button, asked); }

    // Read once per fixture, so all the offsets in visited() count from the same instant.
    const QDateTime now = QDateTime::currentDateTime();
    // The order of these members is needed: settings takes the paths of both directories, and
    // window keeps working with store. Destruction runs backwards, so the window goes before its
    // store and the settings before their directories.
    QTemporaryDir root, release;
    EnvironmentSettings settings;
    HistoryManager store{QString(), 0};
    HistoryWindow window;
    QString asked;
};

TEST_F(HistoryWindowTest, ShownWindowGroupsByDayAndFollowsItsStore)
{
    window.show();
    // Stored oldest day first, so the expected rows can't come from the order of storing: "Today"
    // has to move above "Yesterday". Within today main.c is one millisecond newer than uart.c and
    // stands above it.
    visited("/src/old.c", 1);
    visited("/src/main.c", 0);
    visited("/src/uart.c", 0);
    EXPECT_TRUE(waitForRows({"Today", "  main.c", "  uart.c", "Yesterday", "  old.c"})) << rows().join('|').toStdString();
    EXPECT_EQ(window.list()->columnText(0), "File");
    saveWindowScreenshot(&window, "HistoryWindowGroupsByDay");
}

TEST_F(HistoryWindowTest, HiddenWindowCatchesUpWhenShown)
{
    ASSERT_FALSE(window.isVisible());
    visited("/src/main.c", 0);
    // Even an explicit update is passed over while hidden. show() alone must then bring in the
    // entry, as nothing is stored after it.
    window.updateHistory();
    EXPECT_EQ(rows(), QStringList()) << "a hidden window does not repopulate";
    window.show();
    EXPECT_TRUE(waitForRows({"Today", "  main.c"}));
}

TEST_F(HistoryWindowTest, CurrentBookmarkIsSelectedAgainAfterARepopulation)
{
    window.show();
    const Bookmark main = visited("/src/main.c", 0);
    visited("/src/uart.c", 0);
    ASSERT_TRUE(waitForRows({"Today", "  main.c", "  uart.c"}));
    window.selectBookmark(main);
    // A third visit forces a refill while main.c is selected. It is two milliseconds older than
    // the first and so lands at the end of the day, leaving the selected row in its place. The
    // selection is then asked for anew, not through a row pointer kept from before the refill.
    visited("/src/dma.c", 0);
    ASSERT_TRUE(waitForRows({"Today", "  main.c", "  uart.c", "  dma.c"}));
    ASSERT_NE(window.list()->selectedItem(), nullptr);
    EXPECT_EQ(window.list()->selectedItem()->text(0), "main.c");

    window.selectBookmark(Bookmark());
    window.updateHistory();
    EXPECT_EQ(window.list()->selectedItem(), nullptr) << "a default bookmark matches no row";
}

TEST_F(HistoryWindowTest, HeaderSectionZeroStepsThroughTheGroupings)
{
    visited("/src/main.c", 0);
    QStringList titles;
    // The cycle is 7, 11, 25, 0 and the window starts on 7, so the first click already shows 11,
    // "Site". The fourth click wraps round to 7, "Last Visited". The filter is then (7, 1, 0) and
    // not the (7, 5, 0) of the constructor: a click sets the second field to 1.
    for (int click = 0; click < 4; ++click) {
        window.headerClicked(0);
        titles << window.list()->columnText(0);
    }
    EXPECT_EQ(titles, QStringList({"Site", "File Type", "Title", "Last Visited"}));
    EXPECT_EQ(window.list()->grouping(), BookmarkFilter(7, 1, 0));
}

TEST_F(HistoryWindowTest, RatingCellPressesAndDigitKeysRateTheRow)
{
    HistoryManager favorites(QString(), 1);
    HistoryWindow stars(&favorites, "Favorites", QIcon(), "FavoritesWindow", nullptr, "$ide_favorites_window");
    stars.setColumns({1, 3, 10}, {9, 11, 0}, BookmarkFilter(9, 1, 0));
    stars.groupView();
    stars.resize(400, 300);
    stars.show();
    const Bookmark link = favorites.storeBookmark(Bookmark("https://example.com", -1, -1, "Example", 0));
    // The link sits under a heading, so both levels must exist before the row is taken. From here
    // on the test asks for selectedItem() each time, because a rating changes the store and the
    // list may have been refilled since.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stars.list()->firstChild() && stars.list()->firstChild()->firstChild(); }));
    Q3ListViewItem *row = stars.list()->firstChild()->firstChild();
    stars.list()->setSelected(row, true);

    // Offsets are pixels from the left edge of section 1, the rating cell. 28 falls on the first
    // star, a press left of the edge counts as 0, and one far to the right stops at 5. Every press
    // expects a rating other than the one before, so a press without effect can't pass.
    const struct { int offset; int rating; } presses[] = {{28, 1}, {-20, 0}, {200, 5}};
    for (const auto &press : presses) {
        SCOPED_TRACE(press.offset);
        // itemPressed() takes a global position, hence the way through mapToGlobal().
        const QPoint inWindow(stars.list()->header()->sectionPos(1) + press.offset, 10);
        stars.itemPressed(stars.list()->selectedItem(), stars.mapToGlobal(inWindow), 1);
        EXPECT_EQ(favorites.entries().first().rating(), press.rating);
    }

    QTest::keyClick(stars.list(), Qt::Key_3);
    EXPECT_EQ(favorites.entries().first().rating(), 3);
    QTest::keyClick(stars.list(), Qt::Key_7);
    EXPECT_EQ(favorites.entries().first().rating(), 3) << "only 0 to 5 rate";
    QTest::keyClick(stars.list(), Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(favorites.entries().first().rating(), 4) << "the keypad's digits rate too";

    // Section 2 pins the row, and needs no position for it, unlike the rating cell. The link
    // variable still holds the bookmark as first stored, rated 0, so isPinned() must recognise the
    // entry although its rating has changed.
    stars.itemPressed(stars.list()->selectedItem(), QPoint(), 2);
    EXPECT_TRUE(favorites.isPinned(link));
}

TEST_F(HistoryWindowTest, RemovingAsksUnlessTheSettingSaysNo)
{
    window.show();
    Bookmark pinned = visited("/src/main.c", 0);
    // With its only entry pinned, the store keeps a count of 1 even when the question has been
    // answered. The later removeAllBookmarks() does take the pinned entry, which is what sets the
    // two commands apart.
    store.setPinned(pinned, true);
    answerNextQuestion(1);
    window.removeUnpinnedBookmarks();
    QApplication::processEvents();
    EXPECT_TRUE(asked.contains("all unpinned bookmarks from the Recent Files list")) << asked.toStdString();
    EXPECT_EQ(store.count(), 1) << "every bookmark is pinned";

    // With the setting off no question comes up, so the answer armed next is not used and asked
    // stays empty while the store is emptied all the same.
    window.confirmSetting()->setValue(false);
    answerNextQuestion(2);
    window.removeAllBookmarks();
    QApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(store.isEmpty());
}

TEST_F(HistoryWindowTest, ContextMenuAndClicksOpenOnlyLinkRowsInTheFirstColumn)
{
    window.show();
    visited("/src/main.c", 0);
    ASSERT_TRUE(waitForRows({"Today", "  main.c"}));
    // The menu belongs to whoever asks contextMenuFor() for it, so it is deleted here once its
    // texts are copied. Separators have no text worth comparing and are left out.
    auto entries = [](CorvelPopupMenu *menu) {
        QStringList texts;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        delete menu;
        return texts;
    };
    // Without a row only the commands for the whole list are offered; a link row puts its own
    // three in front of them.
    EXPECT_EQ(entries(window.contextMenuFor(nullptr)), QStringList({"Remove &All", "Remove &Unpinned"}));
    EXPECT_EQ(entries(window.contextMenuFor(rowTitled("main.c"))),
              QStringList({"&Open", "&Edit...", "&Remove", "Remove &All", "Remove &Unpinned"}));

    QStringList located;
    QObject::connect(&window, &HistoryWindow::locateBookmark, [&](const Bookmark &b) { located << b.url(); });
    window.itemClicked(rowTitled("main.c"), QPoint(), 1);
    EXPECT_TRUE(located.isEmpty());
    window.itemClicked(rowTitled("main.c"), QPoint(), 0);
    EXPECT_EQ(located, QStringList({"/src/main.c"}));
}

TEST_F(HistoryWindowTest, TheContextMenuOpensOnItsFirstEntrySoReturnCarriesItOut)
{
    window.show();
    visited("/src/main.c", 0);
    ASSERT_TRUE(waitForRows({"Today", "  main.c"}));
    // The popup needs a window that is really on screen, which show() alone does not promise.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList located;
    QObject::connect(&window, &HistoryWindow::locateBookmark, [&](const Bookmark &b) { located << b.url(); });
    QWidget *viewport = window.list()->viewport();
    // Positions are in viewport coordinates, as itemRect() gives them. The second lies 5 pixels
    // above the bottom edge, well below the two rows in a window 300 pixels high.
    const struct {
        QPoint at;
        const char *active;
        bool choose;
    } cases[] = {
        {window.list()->itemRect(rowTitled("main.c")).center(), "&Open", true},
        {QPoint(5, viewport->height() - 5), "Remove &All", false}, // empty space starts with a separator
    };
    for (const auto &c : cases) {
        QString active;
        // Armed before the event is sent, because the menu runs its own event loop inside
        // sendEvent() and the timer fires in there. A failed assertion only leaves this lambda;
        // active then stays empty and the comparison after sendEvent() fails too.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            active = menu->activeAction() ? menu->activeAction()->text() : QString();
            QTest::keyClick(menu, c.choose ? Qt::Key_Return : Qt::Key_Escape);
            if (menu->isVisible())
                menu->close(); // Return without an active entry leaves it open
        });
        QContextMenuEvent request(QContextMenuEvent::Mouse, c.at, viewport->mapToGlobal(c.at));
        QApplication::sendEvent(viewport, &request);
        EXPECT_EQ(active, c.active);
    }
    EXPECT_EQ(located, QStringList({"/src/main.c"})) << "Return opened the row";
}

TEST_F(HistoryWindowTest, OpeningFromTheListIsNoNewVisitAndLocateNextWraps)
{
    window.show();
    visited("/src/main.c", 0);
    visited("/src/uart.c", 0);
    ASSERT_TRUE(waitForRows({"Today", "  main.c", "  uart.c"}));
    HistoryListView *list = window.list();
    int located = 0;
    // Starts as true, so the check below also fails if the signal never comes.
    bool enabledWhileLocating = true;
    QObject::connect(list, &HistoryListView::locateBookmark, [&] {
        ++located;
        enabledWhileLocating = store.isEnabled();
    });
    // The store is switched off just while the signal is handled, which keeps the opening from
    // counting as a visit, and is on again when the call returns. The row is not selected by this:
    // otherwise the first locateNext() below would go on to uart.c.
    list->openRSSItem(rowTitled("main.c"));
    EXPECT_FALSE(enabledWhileLocating);
    EXPECT_TRUE(store.isEnabled());

    located = 0;
    list->locateNext();
    ASSERT_NE(list->selectedItem(), nullptr);
    EXPECT_EQ(list->selectedItem()->text(0), "main.c") << "the first step selects the first link, past its heading";
    EXPECT_EQ(located, 1) << "and opens it";
    list->locateNext();
    EXPECT_EQ(list->selectedItem()->text(0), "uart.c");
    list->locateNext();
    EXPECT_EQ(list->selectedItem()->text(0), "main.c") << "past the last row back to the first";
    EXPECT_EQ(located, 3);
}

TEST_F(HistoryWindowTest, PastedTextsBecomeInboxBookmarks)
{
    // The title is the first line only, while the content keeps the whole text. A text that is
    // itself a link fills title, url and content alike; plain words leave the url empty.
    const struct { const char *text, *title, *url; } cases[] = {
        {"buy probes\nand cables", "buy probes", ""},
        {"https://example.com/notes", "https://example.com/notes", "https://example.com/notes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Each case needs an empty store, or the count of 1 and entries().first() would speak of
        // the case before. The window stays hidden here: pasting goes to the store and does not
        // depend on the rows.
        store.clear();
        QApplication::clipboard()->setText(c.text);
        window.list()->paste();
        ASSERT_EQ(store.count(), 1);
        const Bookmark pasted = store.entries().first();
        EXPECT_EQ(pasted.title(), c.title);
        EXPECT_EQ(pasted.url(), c.url);
        EXPECT_EQ(pasted.content(), c.text);
        EXPECT_EQ(pasted.category(), "Inbox");
    }
}

TEST_F(HistoryWindowTest, DropsOfTextLinksAndBookmarksAreTakenAndAnImageIsNot)
{
    // What a drag entering the list or its window is accepted for.
    QMimeData text, links, image;
    text.setText("a note");
    links.setUrls({QUrl("https://example.com/datasheet.pdf")});
    image.setImageData(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_TRUE(HistoryListView::canDecode(&text));
    EXPECT_TRUE(HistoryListView::canDecode(&links));
    EXPECT_FALSE(HistoryListView::canDecode(&image));
    // As a drag over the list delivers them: an image is refused on entering and on moving.
    QWidget *viewport = window.list()->viewport();
    viewport->setAcceptDrops(true);
    for (QMimeData *data : {&text, &links, &image}) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(QPoint(12, 12), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // The move starts out with the verdict of the enter event. An image must therefore still
        // be refused after it, and the other two must not lose their acceptance on the way.
        move.setAccepted(enter.isAccepted());
        QApplication::sendEvent(viewport, &move);
        EXPECT_EQ(enter.isAccepted(), data != &image);
        EXPECT_EQ(move.isAccepted(), data != &image);
    }

    store.clear();
    // Called directly, with no drag before it, so the drop itself has to turn the image away and
    // not lean on the refusal at entering.
    window.list()->dropMimeSource(&image);
    EXPECT_EQ(store.count(), 0);
    window.list()->dropMimeSource(&links);
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.entries().first().url(), "https://example.com/datasheet.pdf");
    EXPECT_EQ(store.entries().first().category(), "Inbox");

    // A file manager's drag carries the path as text beside the link: the link is taken, and so it
    // is from the clipboard, which holds no text at all when only links were copied.
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile("/work/src/main.c")});
    file.setText("/work/src/main.c");
    store.clear();
    window.list()->dropMimeSource(&file);
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.entries().first().url(), "file:///work/src/main.c");
    // The path is kept as a plain link with no position in the file, so line stays at -1.
    EXPECT_EQ(store.entries().first().line(), -1);
    store.clear();
    // On the heap because the clipboard takes ownership in setMimeData() and deletes it later. The
    // drag data above stays on the stack, as the events and dropMimeSource() only borrow it.
    auto *copied = new QMimeData;
    copied->setUrls({QUrl("https://example.com/board.pdf")});
    QApplication::clipboard()->setMimeData(copied);
    window.list()->paste();
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.entries().first().url(), "https://example.com/board.pdf");
}

TEST_F(HistoryWindowTest, EmptyTextIsABadgeWithoutProgress)
{
    // Set on the window, read from its list: the text goes through to the list's overlay. These
    // are stored values, so nothing has to be shown or painted first.
    window.setEmptyText("No history");
    EXPECT_EQ(window.list()->overlayText(), "No history");
    EXPECT_EQ(window.list()->overlayStyle(), 3873);
    EXPECT_EQ(window.list()->overlayProgress(), -1);
}

TEST(HistoryListView, FlatViewPreviewsContentWithItsDateAndFeed)
{
    HistoryManager news(QString(), 1);
    const QDateTime published = QDateTime::currentDateTime().addDays(-1);
    // Stored out of title order, while the filter lists them by title: empty, release, undated.
    // The second one's markup holds no text once tags and blanks are gone, so it gets a row but no
    // preview.
    const struct { const char *title, *content, *channel; bool dated; } items[] = {
        {"release", "<p>New probes</p>", "Maker News", true},
        {"empty", " <p></p> ", "Maker News", true},
        {"undated", "plain words", "", false},
    };
    for (const auto &item : items) {
        Bookmark bookmark(QStringLiteral("https://example.com/") + item.title, -1, -1, item.title, 0, item.channel);
        bookmark.setContent(item.content);
        if (item.dated)
            bookmark.setPublished(published);
        news.storeBookmark(bookmark);
    }
    HistoryListView list(&news, nullptr, "news");
    list.resize(300, 400);
    list.showFlat(BookmarkFilter(0, 1, 0));
    QStringList rows;
    for (Q3ListViewItem *item = list.firstChild(); item; item = item->nextSibling()) {
        // A preview is a sibling placed right after its link, not a child of it, so a walk over
        // the top level meets both. The cast tells them apart.
        auto *preview = dynamic_cast<RichTextItem *>(item);
        rows << (preview ? "preview of " + preview->bookmark().title() : item->text(0));
        if (preview) {
            EXPECT_FALSE(preview->isSelectable());
            EXPECT_EQ(preview->layoutWidth(), list.viewport()->width());
            const Bookmark &shown = preview->bookmark();
            // An entry without a published time shows the time it was created, so the date line is
            // there in either case. The feed line appears only when a channel is set, which leaves
            // it out for "undated".
            const QDateTime date = shown.published().isValid() ? published : shown.created();
            EXPECT_TRUE(preview->html().contains("Published: <b>" + date.toString(Qt::TextDate) + "</b>"));
            EXPECT_EQ(preview->html().contains("Feed: <b><u><a href=\"\">Maker News</a>"),
                      !preview->bookmark().channel().isEmpty());
        }
    }
    EXPECT_EQ(rows, QStringList({"empty", "release", "preview of release", "undated", "preview of undated"}));
    EXPECT_TRUE(list.header()->isHidden());

    list.setFilter(BookmarkFilter(16, 1, 0));
    Q3ListViewItem *first = list.firstChild();
    EXPECT_EQ(first->text(0), "undated") << "without a feed it stands first, under no heading";
    // Two steps on from "undated": the first is its own preview, the second the heading of the
    // next group.
    EXPECT_EQ(first->nextSibling()->nextSibling()->text(0), "Maker News");
}

TEST(WaypointTrail, PassingPositionsReplaceEachOtherAndSnapPointsStay)
{
    HistoryManager trail(QString(), 1);
    HistoryWindow waypoints(&trail, "Waypoints", QIcon(), "WaypointsWindow", nullptr, "$ide_waypoint_window");
    for (int line : {3, 9, 14})
        waypoints.recordWaypoint(Bookmark("/src/a.c", line, -1, "a", 0));
    waypoints.recordWaypoint(Bookmark(QString(), 1, -1, "untitled", 0));
    ASSERT_EQ(trail.count(), 1) << "a place without a file is no waypoint";
    EXPECT_EQ(trail.entries().first().line(), 14);
    EXPECT_TRUE(waypoints.previousWaypoint().isNull());

    Bookmark snap("/src/a.c", 20, -1, "snap", 0);
    snap.setPinned(true);
    trail.removeFrom(waypoints.current());
    waypoints.selectBookmark(trail.storeBookmark(snap));
    waypoints.recordWaypoint(Bookmark("/src/b.c", 5, -1, "b", 0));
    ASSERT_EQ(trail.count(), 2);
    EXPECT_EQ(waypoints.previousWaypoint().title(), "snap");
    EXPECT_EQ(waypoints.previousPinnedWaypoint().title(), "snap");
    EXPECT_TRUE(waypoints.nextWaypoint().isNull());
}

// Standing on a snap point with later waypoints: the same file moves the snap point, another file
// drops what followed it unless that was in the same file; a passing point stood on goes with the rest.
TEST(WaypointTrail, ASnapPointMovesWithinItsFileAndTheTrailForksAfterIt)
{
    HistoryManager trail(QString(), 1);
    HistoryWindow waypoints(&trail, "Waypoints", QIcon(), "WaypointsWindow", nullptr, "$ide_waypoint_window");
    // Path and line in trail order, so that one comparison covers the order, the moved lines and
    // the number of waypoints.
    const auto files = [&] {
        QStringList shown;
        for (const Bookmark &b : trail.bookmarksSortedBy(24, 9999))
            shown.append(b.url() + ":" + QString::number(b.line()));
        return shown;
    };
    Bookmark snap("/src/a.c", 20, -1, "snap", 0);
    snap.setPinned(true);
    const Bookmark pinned = trail.storeBookmark(snap);
    waypoints.selectBookmark(pinned);
    waypoints.recordWaypoint(Bookmark("/src/b.c", 5, -1, "b", 0));
    ASSERT_EQ(files(), QStringList({"/src/a.c:20", "/src/b.c:5"}));

    // Goes back to the snap point, with b.c:5 still ahead of it. Recording in the same file now
    // rewrites the stored line from 20 to 30. The window's own current bookmark is a copy and
    // keeps 20, yet nextWaypoint() still finds its place in the trail.
    waypoints.selectBookmark(pinned);
    waypoints.recordWaypoint(Bookmark("/src/a.c", 30, -1, "moved", 0));
    EXPECT_EQ(files(), QStringList({"/src/a.c:30", "/src/b.c:5"})) << "the snap point moved, nothing added";
    EXPECT_EQ(waypoints.nextWaypoint().url(), "/src/b.c") << "it keeps its place";
    EXPECT_EQ(waypoints.current().line(), 20) << "the current waypoint stays as it was";

    waypoints.recordWaypoint(Bookmark("/src/c.c", 1, -1, "c", 0));
    EXPECT_EQ(files(), QStringList({"/src/a.c:30", "/src/c.c:1"})) << "b.c followed the snap point";
    waypoints.selectBookmark(pinned);
    waypoints.recordWaypoint(Bookmark("/src/c.c", 7, -1, "c", 0));
    EXPECT_EQ(files(), QStringList({"/src/a.c:30", "/src/c.c:1", "/src/c.c:7"})) << "the next is in the same file";

    // From c.c:7 one step back is c.c:1, which is not pinned. Leaving it for another file removes
    // it as well as c.c:7, so the trail falls back to the snap point before e.c:2 is added.
    waypoints.selectBookmark(waypoints.previousWaypoint());
    ASSERT_EQ(waypoints.current().line(), 1);
    waypoints.recordWaypoint(Bookmark("/src/e.c", 2, -1, "e", 0));
    EXPECT_EQ(files(), QStringList({"/src/a.c:30", "/src/e.c:2"})) << "the passing point and what followed it go";
}

} // namespace

TEST_F(HistoryWindowTest, TheEditDialogShowsEveryFieldAndOkReplacesTheEntryInPlace)
{
    window.show();
    Bookmark stored = visited("/src/main.c", 0);
    ASSERT_TRUE(waitForRows({"Today", "  main.c"}));
    // editBookmark() works on the list's current row, so one has to be set. It still holds for the
    // second round, because the cancelled first round leaves the store unchanged.
    window.list()->setCurrentItem(rowTitled("main.c"));

    // What the dialog opens with: the empty category as "Uncategorized", rating 0 as "Normal"
    // importance and the no-star rating.
    QStringList shown;
    bool asTyped = false;
    // Arms the reply first and then opens the dialog, which blocks until accept() or reject(). The
    // fields are read before edit runs, so shown holds what the dialog opened with. The title is
    // typed in both rounds, so the cancelled one has a change to throw away.
    const auto answer = [&](bool ok, const std::function<void(BookmarkEditDialog *)> &edit) {
        QTimer::singleShot(0, [&, ok, edit] {
            auto *dialog = qobject_cast<BookmarkEditDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = QStringList{dialog->windowTitle(), dialog->headerLabel()->text(), dialog->titleEdit()->objectName(),
                                dialog->categoryEdit()->text(), dialog->importanceCombo()->currentText(),
                                QString::number(dialog->ratingCombo()->currentIndex()),
                                QString::number(dialog->ratingCombo()->count())};
            // The cancel round passes an empty function, and calling that would throw.
            if (edit)
                edit(dialog);
            dialog->titleEdit()->setText("  Start-up code ");
            asTyped = dialog->headerLabel()->text() == "Start-up code";
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        });
        window.editBookmark();
    };
    answer(false, {});
    EXPECT_EQ(shown, QStringList({"Edit Bookmark", "main.c", "bookmark-title-edit:flat", "Uncategorized", "Normal", "0", "6"}));
    EXPECT_TRUE(asTyped) << "the header follows the title, trimmed";
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.entries().first().title(), "main.c") << "cancel stores nothing";

    // Importance "High" with the rating chooser at two stars keeps the rating's 2.
    answer(true, [](BookmarkEditDialog *dialog) {
        dialog->importanceCombo()->setCurrentIndex(4);
        dialog->ratingCombo()->setCurrentIndex(2);
        dialog->channelEdit()->setText("board bring-up");
    });
    ASSERT_EQ(store.count(), 1) << "the entry is replaced, not added";
    const Bookmark edited = store.entries().first();
    EXPECT_EQ(edited.uuid(), stored.uuid());
    // Only the header is trimmed; the title is stored with its blanks as typed.
    EXPECT_EQ(edited.title(), "  Start-up code ");
    // The entry had no category, but the field was filled with "Uncategorized" and OK stores the
    // field's text. Confirming an untouched dialog therefore changes an empty category.
    EXPECT_EQ(edited.category(), "Uncategorized");
    EXPECT_EQ(edited.rating(), 2);
    EXPECT_EQ(edited.channel(), "board bring-up");
    EXPECT_EQ(edited.url(), "/src/main.c");
}

TEST_F(HistoryWindowTest, OkKeepsAnEntryWithoutAPublishedTimeUndatedAcrossARestart)
{
    const char key[] = "Environment/Favorites";
    // A whole minute, so the comparison after the dialog and the reload does not hang on seconds
    // or milliseconds being kept.
    const QDateTime yesterday = QDateTime(now.date().addDays(-1), QTime(9, 30));
    {
        HistoryManager favourites(key, 0);
        favourites.storeBookmark(Bookmark("/src/uart.c", -1, -1, "UART", 0));
        Bookmark news("https://example.org/news/1", -1, -1, "Release", 0);
        news.setPublished(yesterday);
        favourites.storeBookmark(news);
        HistoryWindow favouritesWindow(&favourites, "Favorites", QIcon(), "FavoritesWindow", nullptr,
                                       "$ide_favorites_window");
        favouritesWindow.setColumns({5}, {7, 11, 25, 0}, BookmarkFilter(7, 5, 0));
        favouritesWindow.show();
        for (const char *title : {"UART", "Release"}) {
            Q3ListViewItem *row = nullptr;
            // Walks from the top again on every try, since confirming the first entry may have
            // replaced the rows. On success row is left at the match, ready for setCurrentItem().
            ASSERT_TRUE(QTest::qWaitFor([&] {
                for (row = favouritesWindow.list()->firstChild(); row; row = row->itemBelow())
                    if (auto *link = dynamic_cast<HyperlinkListViewItem *>(row); link && link->bookmark().title() == title)
                        return true;
                return false;
            })) << title;
            favouritesWindow.list()->setCurrentItem(row);
            QTimer::singleShot(0, [] {
                if (auto *dialog = qobject_cast<BookmarkEditDialog *>(QApplication::activeModalWidget()))
                    dialog->accept();
            });
            favouritesWindow.editBookmark();
        }
        ASSERT_EQ(favourites.count(), 2);
        // Writes the entries under the key. The scope then ends the window and its manager, and a
        // new manager with the same key has only what was saved to read from.
        favourites.save();
    }
    HistoryManager reread(key, 0);
    ASSERT_EQ(reread.count(), 2) << "an entry given the editor's default date would be dropped as too old";
    for (const Bookmark &entry : reread.entries()) {
        if (entry.title() == "UART")
            EXPECT_TRUE(entry.published().isNull());
        else
            EXPECT_EQ(entry.published(), yesterday) << "a dated entry keeps its time";
    }
}

TEST(BookmarkEditDialog, WithoutAHistoryOkChangesNothingAndTheChoicesAreTheTables)
{
    MemoryEnvironmentStore store;
    Bookmark bookmark("/src/uart.c", 12, 0, "UART", 2);
    // The importance box follows this rating and not the 2 passed to the constructor: 5 picks
    // "Highest", the last entry of the importance table.
    bookmark.setRating(5);
    BookmarkEditDialog dialog(nullptr, bookmark, nullptr);
    EXPECT_EQ(dialog.importanceCombo()->currentText(), "Highest");
    EXPECT_EQ(dialog.ratingCombo()->currentIndex(), 5);
    EXPECT_TRUE(dialog.ratingCombo()->itemText(5).isEmpty()) << "the rating shows pictures only";
    EXPECT_EQ(dialog.ratingCombo()->itemIcon(5).pixmap(16, 16).toImage(),
              bookmarkPicture(BookmarkPicture::Rating5).toImage())
        << "the five stars of the list's Rating cells";
    QStringList importance;
    for (const BookmarkChoice &choice : bookmarkChoices(2))
        importance << choice.text;
    EXPECT_EQ(importance, QStringList({"Unrated", "Lowest", "Low", "Normal", "High", "Highest"}));
    // Table 2 holds the importances and table 3 the ratings, both indexed by rating, so entry 3 is
    // "Normal" in one and "3 Stars" in the other. Entry 0 of the importances has no picture, and a
    // number without a table gives an empty list.
    EXPECT_TRUE(bookmarkChoices(2).first().picture.isNull());
    EXPECT_EQ(bookmarkChoices(3).value(3).text, "3 Stars");
    EXPECT_TRUE(bookmarkChoices(7).isEmpty());
    // bookmark() reflects the fields as they stand, before OK. The dialog edits its own copy, and
    // with no history to store into, accept() just closes it with the Accepted result.
    dialog.contentEdit()->setText("Check the baud rate");
    EXPECT_EQ(dialog.bookmark().content(), "Check the baud rate");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(bookmark.content().isEmpty()) << "the given bookmark is left alone";
}
