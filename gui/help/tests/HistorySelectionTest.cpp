// A history store records visits, hands out sorted selections and changes single fields of the
// entries it holds.
#include <gui/help/HistoryManager.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(HistorySelection, VisitsCountAndTakeTheNewTitleLineAndRating)
{
    HistoryManager store(QString(), 0);
    Bookmark first("/src/a.c", 7, -1, "first", 0);
    first.rating = 4;
    store.addBookmark(first);
    store.addBookmark(Bookmark("/src/a.c", -1, -1, "second", 0));
    ASSERT_EQ(store.count(), 1);
    const Bookmark entry = store.entries().first();
    EXPECT_EQ(entry.visitCount, 2);
    EXPECT_EQ(entry.title(), "second");
    EXPECT_EQ(entry.line, 7) << "a visit without a line keeps the line";
    EXPECT_EQ(entry.rating, 0) << "an unrated visit clears the rating";
    EXPECT_TRUE(entry.lastVisited.isValid());
    EXPECT_FALSE(entry.uuid.isNull());
}

TEST(HistorySelection, OnlyAFirstOrSecondKeySortsAndCuts)
{
    HistoryManager store(QString(), 1);
    for (int day : {3, 0, 5}) {
        Bookmark bookmark(QStringLiteral("/f%1").arg(day), -1, -1, QStringLiteral("day %1").arg(day), 0);
        bookmark.lastVisited = QDateTime::currentDateTime().addDays(-day);
        store.storeBookmark(bookmark);
    }
    EXPECT_EQ(store.selectBookmarks(BookmarkFilter(0, 0, 7), 1).size(), 3) << "a third key alone neither sorts nor cuts";
    const QList<Bookmark> newest = store.bookmarksSortedBy(7, 1);
    ASSERT_EQ(newest.size(), 1);
    EXPECT_EQ(newest.first().title(), "day 0");
    EXPECT_EQ(store.bookmarksSortedBy(7, 9999).last().title(), "day 5");
}

TEST(HistorySelection, FieldSettersChangeOnlyHeldEntriesAndOnlyWhenTheValueDiffers)
{
    HistoryManager store(QString(), 1);
    const Bookmark stored = store.storeBookmark(Bookmark("/a", -1, -1, "a", 0));
    QSignalSpy changed(&store, &HistoryManager::changed);
    store.setRating(stored, 0);
    EXPECT_EQ(changed.count(), 0) << "the same value says nothing";
    store.setRating(stored, 4);
    store.setPinned(stored, true);
    store.setCategory(stored, "Inbox");
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(store.entries().first().rating, 4);
    EXPECT_TRUE(store.isPinned(stored));
    EXPECT_EQ(store.entries().first().category, "Inbox");

    const Bookmark stranger("/a", -1, -1, "a", 0);
    store.setRating(stranger, 1);
    store.removeBookmark(stranger);
    EXPECT_FALSE(store.contains(stranger));
    EXPECT_FALSE(store.isPinned(stranger));
    EXPECT_EQ(changed.count(), 3) << "a bookmark the store does not hold changes nothing";
    store.removeBookmark(stored);
    EXPECT_TRUE(store.isEmpty());
}

TEST(HistorySelection, LinksKeepTheirRatingAndPin)
{
    HistoryManager store(QString(), 1);
    store.addLink("News", "https://example.com/news.rss", "Maker", 5, 1, QString());
    store.addLink("Forum", "https://example.com/forum", "Maker", 2, 0, QString());
    ASSERT_EQ(store.count(), 2);
    EXPECT_EQ(store.entries().at(0).rating, 5);
    EXPECT_TRUE(store.entries().at(0).isPinned()) << "only pinned feeds are read";
    EXPECT_EQ(store.entries().at(0).line, -1);
    EXPECT_FALSE(store.entries().at(1).isPinned());
}
