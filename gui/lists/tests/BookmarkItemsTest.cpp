// Rows of the bookmarks and breakpoints windows: texts, markers, sort orders and the bookmark
// services the editors use.
#include "ListTestSupport.h"

#include <base/core/Path.h>
#include <gui/lists/BookmarkItem.h>
#include <project/diagnostics/Bookmark.h>
#include <gui/lists/BookmarkList.h>
#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/paint/FillStyle.h>

#include <QImage>
#include <WindowScreenshot.h>
#include <memory>

namespace {
// A view with marker, location and text columns, unsorted so that rows stay in the order of
// insertion. The view owns the rows that add() returns.
struct Bookmarks : ::testing::Test {
    std::unique_ptr<CorvelListView> view = std::make_unique<CorvelListView>(nullptr, "bookmarks");
    void SetUp() override
    {
        view->addColumn("", 30);
        view->addColumn("Location", 150);
        view->addColumn("Text", 150);
        view->setSorting(-1);
    }
    // Appends a row after the last one. Line and column are zero-based, and the column is always 0
    // here.
    BookmarkItem *add(const QString &path, int line, int color = 1, const QString &extra = QString())
    {
        auto *item = new BookmarkItem(view.get(), view->lastItem(), path, line, 0, color);
        item->setExtra(extra);
        return item;
    }
    static QList<int> lines(const QList<BookmarkItem *> &items)
    {
        QList<int> result;
        for (const BookmarkItem *item : items)
            result << item->line();
        return result;
    }
};
} // namespace

// Goes from an empty row, whose numbers are all -1, through a full one and its conversion to a
// place, to the rows of the breakpoints window and their icons.
TEST_F(Bookmarks, TextsMarkersAndDragging)
{
    auto *empty = new BookmarkItem(view.get(), nullptr);
    EXPECT_TRUE(empty->path().isNull());
    EXPECT_TRUE(empty->extra().isNull());
    EXPECT_EQ(empty->line(), -1);
    EXPECT_EQ(empty->column(), -1);
    EXPECT_EQ(empty->number(), -1);
    EXPECT_EQ(empty->color(), -1);

    BookmarkItem *item = add("/work/src/main.c", 41, 3, "note");
    EXPECT_EQ(item->number(), 0);
    EXPECT_EQ(item->text(1), "main.c : 42");
    EXPECT_EQ(item->text(2), "note");
    EXPECT_TRUE(item->text(0).isNull());
    EXPECT_TRUE(item->text(3).isNull());
    EXPECT_TRUE(item->dragEnabled());
    ASSERT_NE(item->pixmap(0), nullptr);
    // The pointers are compared, not the pictures: the row hands out the shared marker pixmap of
    // its colour.
    EXPECT_EQ(item->pixmap(0), FillStyle::pixmap(3));
    EXPECT_EQ(item->pixmap(0)->size(), QSize(16, 16));
    EXPECT_EQ(item->pixmap(1), nullptr);
    item->setPath(QString());
    EXPECT_FALSE(item->dragEnabled());
    // An empty string that is not null is a separate case in Qt, so both kinds are tried.
    item->setPath(QStringLiteral(""));
    EXPECT_FALSE(item->dragEnabled()) << "an empty path, null or not, has nothing to drag";
    item->setPath("/work/src/main.c");

    // As a place: 1-based position, the text as title, the marker, and made, visited and closed now.
    const QDateTime before = QDateTime::currentDateTime();
    const Bookmark place = BookmarkItem::toBookmark(*item);
    EXPECT_EQ(place.url(), "/work/src/main.c");
    EXPECT_EQ(place.line(), 42);
    EXPECT_EQ(place.column(), 1);
    EXPECT_EQ(place.title(), "note");
    EXPECT_EQ(place.fill(), 3);
    // The time taken before the conversion is a lower bound. The two equalities that follow show
    // that a single time serves for all three fields.
    EXPECT_GE(place.lastVisited(), before);
    EXPECT_EQ(place.lastClosed(), place.lastVisited());
    EXPECT_EQ(place.created(), place.lastVisited()) << "made when the row became a place";
    item->setExtra(QString());
    EXPECT_EQ(BookmarkItem::toBookmark(*item).title(), "main.c") << "without a line text, the file's name";

    auto *groups = std::make_unique<CorvelListView>(nullptr, "breakpoints").release();
    // The owner deletes this second view with its rows at the end of the test; groups is only the
    // plain pointer used to reach it.
    std::unique_ptr<CorvelListView> owner(groups);
    groups->addColumn("Breakpoint", 200);
    groups->addColumn("State", 80);
    auto *group = new BreakpointGroupItem(groups, nullptr, true);
    group->setName("Startup");
    EXPECT_EQ(group->name(), "Startup");
    EXPECT_EQ(group->rtti(), 0x4001);
    ASSERT_NE(group->pixmap(0), nullptr);
    EXPECT_EQ(group->pixmap(0)->size(), QSize(16, 16));
    EXPECT_EQ(group->pixmap(1), nullptr);
    QPixmap own(8, 8);
    own.fill(Qt::green);
    // Column 1 has no pixmap of its own until one is set, unlike column 0 with its group icon.
    group->setPixmap(1, own);
    EXPECT_NE(group->pixmap(1), nullptr);
    auto *breakpoint = new BreakpointListItem(group, nullptr);
    breakpoint->setText(0, "main.c : 12");
    // This row sits at the top level after the group, not inside it. A row takes its group name
    // from its parent, so here the name is null.
    auto *loose = new BreakpointListItem(groups, group);
    loose->setText(0, "util.c : 3");
    EXPECT_EQ(breakpoint->rtti(), 0x4000);
    EXPECT_EQ(breakpoint->state(), 1);
    EXPECT_EQ(breakpoint->group(), "Startup");
    EXPECT_TRUE(loose->group().isNull());
    groups->setOpen(group, true);

    add("/work/src/util.c", 9, 5);
    showAndWait(*view, QSize(360, 120));
    view->repaint();
    saveWindowScreenshot(view.get());
    showAndWait(*groups, QSize(300, 120));
    groups->repaint();
    saveWindowScreenshot(groups, "breakpoints");
    // The group icon is drawn where column 0 starts.
    const QImage shot = groups->viewport()->grab().toImage();
    const QRect row = groups->itemRect(group);
    bool red = false;
    // Looks along the middle of the row for the first clearly red pixel within 60 pixels. The
    // exact offset and shading of the icon may vary without failing the test.
    for (int x = row.left(); x < row.left() + 60 && !red; ++x) {
        const QColor c = shot.pixelColor(x, row.center().y());
        red = c.red() > 100 && c.green() < 60 && c.blue() < 60;
    }
    EXPECT_TRUE(red);
}

// The four rows differ in one key at a time, so that each comparison is settled by a known key.
// Text comparisons are checked by sign only, because their size is not fixed.
TEST_F(Bookmarks, SortOrders)
{
    BookmarkItem *a = add("/p/a.c", 5, 2, "zz");
    BookmarkItem *b = add("/p/b.c", 1, 1, "aa");
    BookmarkItem *a2 = add("/p/a.c", 20, 2, "aa");
    BookmarkItem *same = add("/p/a.c", 5, 2, "aa");
    // Column 0: colour first, then path and line, then the free text.
    EXPECT_EQ(b->compare(a, 0, true), -1);
    EXPECT_EQ(a->compare(b, 0, true), 1);
    // Lines compare as numbers: 5 comes before 20, although "20" would come before "5" as text.
    EXPECT_EQ(a->compare(a2, 0, true), -1);
    EXPECT_GT(a->compare(same, 0, true), 0);
    // Column 1: path and line, ignoring colour; equal places by the free text.
    EXPECT_EQ(a->compare(b, 1, true), -1);
    EXPECT_EQ(a2->compare(a, 1, true), 1);
    EXPECT_GT(a->compare(same, 1, true), 0);
    // Column 2 looks at the free text first, so "aa" comes before "zz" although /p/b.c follows
    // /p/a.c.
    EXPECT_LT(b->compare(a, 2, true), 0);
    // Rows of another kind sort after bookmarks.
    auto *plain = new CorvelListViewItem(view.get(), nullptr, "plain");
    EXPECT_EQ(a->compare(plain, 1, true), -1);
    // A missing row is treated like one of another kind and sorts after the bookmark.
    EXPECT_EQ(a->compare(nullptr, 1, true), -1);

    view->setSorting(0, true);
    view->sort();
    QList<BookmarkItem *> order;
    // The plain row takes part in the sort, so it is filtered out before the order is compared.
    for (Q3ListViewItem *item = view->firstChild(); item; item = item->nextSibling())
        if (auto *bookmark = dynamic_cast<BookmarkItem *>(item))
            order << bookmark;
    EXPECT_EQ(order, QList<BookmarkItem *>({b, same, a, a2}));
}

TEST_F(Bookmarks, ServicesForEditors)
{
    // The lines are added out of order, mixed with another file and a row that is no bookmark, so
    // the lookup has to filter and sort.
    add("/p/f.c", 30);
    add("/p/g.c", 11);
    add("/p/f.c", 5);
    add("/p/f.c", 12);
    add("/p/f.c", 10);
    add("/p/f.c", 11);
    new CorvelListViewItem(view.get(), view->lastItem(), "not a bookmark");

    // The caller owns the returned list but not the rows in it; deleting the list leaves the
    // bookmarks in the view.
    std::unique_ptr<BookmarkList> inFile(bookmarksInFile(view.get(), Path("/p/f.c")));
    EXPECT_EQ(lines(*inFile), QList<int>({5, 10, 11, 12, 30}));
    // A file without bookmarks gives an empty list rather than null.
    std::unique_ptr<BookmarkList> none(bookmarksInFile(view.get(), Path("/p/h.c")));
    EXPECT_TRUE(none->isEmpty());

    bookmarkLinesInserted(view.get(), Path("/p/f.c"), 10, 3);
    inFile.reset(bookmarksInFile(view.get(), Path("/p/f.c")));
    EXPECT_EQ(lines(*inFile), QList<int>({5, 10, 14, 15, 33}));
    std::unique_ptr<BookmarkList> other(bookmarksInFile(view.get(), Path("/p/g.c")));
    EXPECT_EQ(lines(*other), QList<int>({11}));

    // New bookmarks all have the number 0, so nothing is found under 3 until one is given that
    // number.
    EXPECT_EQ(findBookmark(view.get(), 3), nullptr);
    inFile->at(2)->setNumber(3);
    EXPECT_EQ(findBookmark(view.get(), 3), inFile->at(2));
    inFile->at(3)->setNumber(4);
    EXPECT_EQ(findBookmark(view.get(), 4), inFile->at(3));
    ASSERT_NE(findBookmark(view.get(), 0), nullptr);
    // Several rows still share the number 0, so only the number is checked, not which row was
    // found.
    EXPECT_EQ(findBookmark(view.get(), 0)->number(), 0);
}
