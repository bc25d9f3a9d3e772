// The history lists for scripts and pages: newest first, cut to the count, titled and dated as asked.
#include <gui/help/HistoryManager.h>
#include <gui/help/HistoryManagerLists.h>

#include <base/core/DateTexts.h>

#include <QVariantMap>

#include <gtest/gtest.h>

// The argument after the count chooses the title: the file name taken from the address, or the
// title stored with the entry.
TEST(HistoryManagerLists, RecentFilesAreNewestFirstAndTitledByFileName)
{
    HistoryManager files(QString(), 0);
    // One reading of the clock serves all dates, so the newest entry, visited at now.addDays(0),
    // can be compared with now for exact equality below.
    const QDateTime now = QDateTime::currentDateTime();
    // Stored out of order, so that neither the order of storing nor its reverse gives 0, 1, 2, 9.
    // A count of 3 must then drop f9.c.
    for (int day : {2, 0, 9, 1}) {
        Bookmark file(QStringLiteral("/src/f%1.c").arg(day), -1, -1, QStringLiteral("File %1").arg(day), 0);
        file.setLastVisited(now.addDays(-day));
        files.storeBookmark(file);
    }
    const QVariantList three = historyVariantList(&files, 3, true, false);
    ASSERT_EQ(three.size(), 3);
    QStringList titles;
    for (const QVariant &entry : three)
        titles << entry.toMap().value("title").toString();
    EXPECT_EQ(titles, (QStringList{"f0.c", "f1.c", "f2.c"}));
    const QVariantMap newest = three.first().toMap();
    EXPECT_EQ(newest.value("url").toString(), "/src/f0.c");
    EXPECT_EQ(newest.value("date").toDateTime(), now);
    EXPECT_EQ(newest.value("coarse_date").toString(), "Today");

    EXPECT_EQ(historyVariantList(&files, 0, true, false).size(), 4) << "no count gives every entry";
    EXPECT_EQ(historyVariantList(&files, 0, false, false).first().toMap().value("title").toString(), "File 0");
}

TEST(HistoryManagerLists, NewsIsOrderedAndDatedByPublication)
{
    HistoryManager news(QString(), 1);
    const QDateTime now = QDateTime::currentDateTime();
    for (int day : {5, 1}) {
        Bookmark item(QStringLiteral("https://example.org/%1").arg(day), -1, -1, QStringLiteral("Item %1").arg(day), 0);
        // Item 5 is published five days ago and visited five days ahead, Item 1 one day ago and
        // one day ahead: by visit Item 5 would lead.
        item.setPublished(now.addDays(-day));
        // Visits in the other order, so that only publication can order them.
        item.setLastVisited(now.addDays(day));
        news.storeBookmark(item);
    }
    const QVariantList feed = historyVariantList(&news, 10, false, true);
    ASSERT_EQ(feed.size(), 2);
    const QVariantMap first = feed.first().toMap();
    EXPECT_EQ(first.value("title").toString(), "Item 1");
    // The visit of Item 1 lies at now plus one day, so a date taken from it would be two days off.
    EXPECT_EQ(first.value("date").toDateTime(), now.addDays(-1));
    EXPECT_EQ(first.value("coarse_date").toString(), QTx::dateGroupName(now.addDays(-1).date()));
}
