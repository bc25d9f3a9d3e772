// The help index's small records: a word's page list read from the cache's stream form, the
// search tallies merged per page and ordered by total, and contents entries ordered by address.
#include <gui/help/ContentsListView.h>
#include <gui/help/HelpIndexList.h>
#include <gui/help/HelpSearchList.h>
#include <gui/lists/ContentsListViewItem.h>

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

namespace {

// A word's page list as the cache stores it, big-endian as QDataStream writes.
QByteArray pageList(const QString &word, qint32 count, const std::vector<std::pair<qint32, qint32>> &pages)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    // The count is written as given, whatever number of pairs follows, so a test can announce more
    // or fewer pages than the stream holds.
    out << word << count;
    for (const auto &[page, occurrences] : pages)
        out << page << occurrences;
    return bytes;
}

TEST(HelpIndexRecords, APageListIsTheWordAndItsPagesInFileOrder)
{
    // Reading takes at most the announced count and stops at the end of the data: a count of 0
    // ignores the pair behind it, -4 reads nothing, and 5 with a single pair behind it yields that
    // one page.
    const struct
    {
        qint32 count;
        std::vector<std::pair<qint32, qint32>> written;
        size_t read;
    } lists[] = {{2, {{7, 3}, {2, 1}}, 2}, {0, {{7, 3}}, 0}, {-4, {}, 0}, {5, {{1, 1}}, 1}};
    for (const auto &each : lists) {
        QByteArray bytes = pageList("Timer", each.count, each.written);
        QDataStream in(bytes);
        // Reader and writer need the same stream version, since the version decides how
        // QDataStream encodes its types.
        in.setVersion(QDataStream::Qt_4_0);
        HelpIndexPages list;
        HelpIndexPage::readList(list, in);
        EXPECT_EQ(list.word, "Timer");
        ASSERT_EQ(list.pages.size(), each.read) << each.count;
        for (size_t i = 0; i < each.read; ++i) {
            EXPECT_EQ(list.pages[i]->page, each.written[i].first);
            EXPECT_EQ(list.pages[i]->count, each.written[i].second);
            // A list fresh from the stream carries page numbers with no contents entry attached
            // yet.
            EXPECT_EQ(list.pages[i]->item, nullptr);
        }
    }
    ContentsListViewItem *entry = nullptr;
    const HelpIndexPage made(entry);
    EXPECT_EQ(made.page, 0);
    EXPECT_EQ(made.count, 1);
}

TEST(HelpIndexRecords, TalliesMergePerAddressAndTheHigherTotalComesFirst)
{
    HelpSearchList list(nullptr, "help-search-list");
    list.addHit("Timers", "file:///h/t.htm", 4);
    list.addHit("Clocks", "file:///h/c.htm", 3);
    list.addHit("Timers again", "file:///h/t.htm", 2);
    ASSERT_EQ(list.tallies().size(), 2u);
    // The tally for t.htm stands second although it was added first and has the higher total, 4 +
    // 2 = 6 against 3, so tallies() follows neither order. The first hit's title is kept.
    const HelpSearchResult &timers = *list.tallies()[1];
    EXPECT_EQ(timers.title, "Timers");
    EXPECT_EQ(timers.total(), 6);
    EXPECT_EQ(timers.matched(), 2);

    std::vector<HelpSearchResult> tallies;
    for (qint32 total : {3, -1, 7, 5}) {
        tallies.emplace_back("page", "url");
        tallies.back().add(total);
    }
    // The sort uses the tally's own less-than, under which the larger total comes first. Compared
    // as unsigned numbers, -1 would come out ahead of 7.
    std::sort(tallies.begin(), tallies.end());
    std::vector<qint32> totals;
    for (const HelpSearchResult &tally : tallies)
        totals.push_back(tally.total());
    EXPECT_EQ(totals, (std::vector<qint32>{7, 5, 3, -1})) << "largest total first, as signed numbers";
}

TEST(HelpIndexRecords, ContentsEntriesAreOrderedByTheirAddresses)
{
    ContentsListView view(nullptr, "contents");
    auto *b = new ContentsListViewItem(&view, "B", "/help/b.htm");
    auto *a = new ContentsListViewItem(&view, "A", "/help/a.htm");
    EXPECT_TRUE(ContentsListViewItem::lessByUrl(a, b));
    EXPECT_FALSE(ContentsListViewItem::lessByUrl(b, a));
    // An entry is not less than itself, as std::sort requires of a comparison.
    EXPECT_FALSE(ContentsListViewItem::lessByUrl(a, a));
}

} // namespace
