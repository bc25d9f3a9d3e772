// How history lists read a bookmark through column ids: titles, directions, texts, sites, and the
// order of two bookmarks under a filter's keys.
#include <project/diagnostics/Bookmark.h>
#include <project/diagnostics/BookmarkFilter.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Fixture with a fixed url and title and no line, so that the tests built on it see only the
// effect of the rating.
Bookmark rated(int rating)
{
    Bookmark bookmark("/src/a.c", -1, -1, "a", 0);
    bookmark.setRating(rating);
    return bookmark;
}

// Returns the titles in sorted order; the list is taken by value, so the caller's stays as it was.
// bookmarkSortLess receives just two bookmarks, so its keys reach it through
// setBookmarkSortFilter, which outlasts the call. The default filter is put back afterwards so
// that no later test inherits these keys.
QStringList titlesSortedBy(QList<Bookmark> bookmarks, const BookmarkFilter &filter)
{
    setBookmarkSortFilter(filter);
    // A stable sort leaves equal bookmarks in input order. The tests therefore pass their
    // bookmarks in the reverse of the expected order: a comparison that saw no difference would
    // fail them.
    std::stable_sort(bookmarks.begin(), bookmarks.end(), bookmarkSortLess);
    setBookmarkSortFilter(BookmarkFilter());
    QStringList titles;
    for (const Bookmark &bookmark : bookmarks)
        titles << bookmark.title();
    return titles;
}

} // namespace

TEST(BookmarkColumns, TitlesAndDirectionsOfTheIds)
{
    EXPECT_EQ(Bookmark::columnTitle(0), "Title");
    EXPECT_EQ(Bookmark::columnTitle(1), "Title");
    EXPECT_EQ(Bookmark::columnTitle(4), "");
    EXPECT_EQ(Bookmark::columnTitle(25), "File Type");
    EXPECT_EQ(Bookmark::columnTitle(27), "");
    QList<int> descending;
    for (int id = -2; id <= 28; ++id)
        if (historyCompareDirection(id, true))
            descending << id;
    // Negative ids and the ids 27 and 28 compare as descending here, while sortsDescending,
    // checked next, answers false for -1 and agrees with this list from 0 on.
    EXPECT_EQ(descending, QList<int>({-2, -1, 0, 2, 3, 6, 7, 8, 10, 12, 13, 14, 18, 19, 23, 26, 27, 28}));
    for (int id = -1; id <= 28; ++id)
        EXPECT_EQ(Bookmark::sortsDescending(id), descending.contains(id) && id >= 0) << id;

    // The three arguments are the keys in order of weight. Index 3 lies past the last key and
    // reads as 0 instead of failing.
    const BookmarkFilter filter(7, 5, 0);
    EXPECT_EQ(filter.key(0), 7);
    EXPECT_EQ(filter.key(2), 0);
    EXPECT_EQ(filter.key(3), 0);
    EXPECT_TRUE(filter == BookmarkFilter(7, 5, 0));
    EXPECT_FALSE(filter == BookmarkFilter(7, 5, 1));
}

TEST(BookmarkColumns, RatingIsReadAsStarsAndAsImportance)
{
    // Columns 2 and 3 word the same stored number. Only the importance replaces 0, by 3, and so
    // column 2 shows "Normal" while the rating itself stays 0.
    EXPECT_EQ(rated(0).columnText(3), "Unrated");
    EXPECT_EQ(rated(0).columnText(2), "Normal");
    EXPECT_EQ(rated(0).columnValue(3).toInt(), 0);
    EXPECT_EQ(rated(0).rating(), 0);
    EXPECT_EQ(rated(0).importance(), 3) << "unrated reads as normal importance";
    EXPECT_EQ(rated(5).importance(), 5);
    EXPECT_EQ(rated(5).columnText(3), "5 Stars");
    EXPECT_EQ(rated(5).columnText(2), "Highest");
}

TEST(BookmarkColumns, TextsOfFilesSitesDatesAndFlags)
{
    Bookmark page("https://www.example.com/docs/guide.htm", -1, -1, QString(), 3);
    EXPECT_EQ(page.title(), "guide.htm");
    EXPECT_EQ(page.columnText(5), "guide.htm");
    EXPECT_EQ(page.columnText(11), "example.com");
    EXPECT_EQ(page.columnText(19), "Warning");
    EXPECT_EQ(page.columnText(9), "Uncategorized");
    EXPECT_EQ(page.columnText(10), "Unpinned");
    EXPECT_EQ(page.columnText(25), "(Other Files)");
    page.setVisitCount(4);
    EXPECT_EQ(page.columnText(26), "4 hits");

    const Bookmark file("/work/src/main.c", 3, -1, QString(), 0);
    EXPECT_EQ(file.columnText(11), "/work/src");
    EXPECT_EQ(Bookmark("file:///work/src/main.c", -1, -1, "m", 0).columnText(11), "/work/src");
    EXPECT_EQ(file.columnText(22), QUuid().toString());
    EXPECT_FALSE(file.hasUuid()) << "reading the identity column makes no identity";

    // Never visited is no date group, rather than "Today".
    EXPECT_EQ(file.columnText(7), "");
    Bookmark visited = file;
    // Date groups are relative to the current day, so the date is taken from the clock; a fixed
    // one would drift out of "Yesterday".
    visited.setLastVisited(QDateTime::currentDateTime().addDays(-1));
    EXPECT_EQ(visited.columnText(7), "Yesterday");
}

TEST(BookmarkColumns, OrderFollowsTheKeysAndTheirDirections)
{
    Bookmark upper("/b", -1, -1, "B", 0), lower("/a", -1, -1, "a", 0);
    // Key 1 sorts ascending by code unit: "B" is 0x42 and "a" is 0x61, so "B" comes first. An
    // order that ignored case would give "a" first.
    EXPECT_EQ(titlesSortedBy({lower, upper}, BookmarkFilter(1, 0, 0)), QStringList({"B", "a"})) << "code units";

    Bookmark old("/o", -1, -1, "old", 0), recent("/r", -1, -1, "recent", 0), never("/n", -1, -1, "never", 0);
    old.setLastVisited(QDateTime::currentDateTime().addDays(-3));
    recent.setLastVisited(QDateTime::currentDateTime());
    // Key 7 is a descending one, so the latest visit leads, and a bookmark without a visit counts
    // as older than any date.
    EXPECT_EQ(titlesSortedBy({never, old, recent}, BookmarkFilter(7, 0, 0)), QStringList({"recent", "old", "never"}));

    Bookmark pinned("/p", -1, -1, "pinned", 0), loose("/l", -1, -1, "loose", 0);
    pinned.setPinned(true);
    EXPECT_EQ(titlesSortedBy({loose, pinned}, BookmarkFilter(10, 0, 0)), QStringList({"pinned", "loose"}));

    // Equal first keys fall to the second; equal in all keys is neither before the other.
    Bookmark x("/x", -1, -1, "x", 0), y("/y", -1, -1, "y", 0);
    EXPECT_EQ(titlesSortedBy({y, x}, BookmarkFilter(10, 1, 0)), QStringList({"x", "y"}));
    // The comparison is called directly here, so its filter is set by hand. The checks are EXPECT,
    // which does not leave the test on failure, so the reset at the end still runs.
    setBookmarkSortFilter(BookmarkFilter(10, 0, 0));
    EXPECT_FALSE(bookmarkSortLess(x, y));
    EXPECT_FALSE(bookmarkSortLess(y, x));
    setBookmarkSortFilter(BookmarkFilter());
}
