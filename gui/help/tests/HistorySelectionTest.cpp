// A history store records visits, hands out sorted selections and changes single fields of the
// entries it holds.
#include <gui/help/HistoryManager.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Looks an entry up by its address, because the order of entries() is not the order of storing.
// The first match is returned, and a null Bookmark when there is none, so a missing entry shows up
// as failed field checks in the caller.
Bookmark entryAt(const HistoryManager &store, const QString &url)
{
    for (const Bookmark &entry : store.entries())
        if (entry.url() == url)
            return entry;
    return Bookmark();
}

} // namespace

TEST(HistorySelection, VisitsCountAndTakeTheNewTitleLineAndRating)
{
    HistoryManager store(QString(), 0);
    Bookmark first("/src/a.c", 7, -1, "first", 0);
    first.setRating(4);
    // The visits brought along are added to, not replaced: 5 brought, one for this visit and one
    // for the second gives the 7 expected below.
    first.setVisitCount(5);
    store.addBookmark(first);
    EXPECT_TRUE(store.contains(first)) << "the caller's bookmark shares the entry's identity";
    EXPECT_EQ(first.visitCount(), 5) << "the bookmark given is not changed";
    store.addBookmark(Bookmark("/src/a.c", -1, -1, "second", 0));
    ASSERT_EQ(store.count(), 1);
    const Bookmark entry = store.entries().first();
    EXPECT_EQ(entry.visitCount(), 7) << "a new entry starts from the visits it brings";
    EXPECT_EQ(entry.title(), "second");
    EXPECT_EQ(entry.line(), 7) << "a visit without a line keeps the line";
    EXPECT_EQ(entry.rating(), 0) << "an unrated visit clears the rating";
    EXPECT_TRUE(entry.lastVisited().isValid());
    EXPECT_TRUE(entry.hasUuid());
}

// addBookmark goes by address and updates each entry that has it, while removeUrl takes away a
// single one.
TEST(HistorySelection, EntriesSharingAUrlAreAllVisitedButRemovedOneAtATime)
{
    HistoryManager store(QString(), 1);
    // storeBookmark does not merge by address in this store, so the two categories end up as two
    // entries for /doc.htm.
    for (const char *category : {"one", "two"}) {
        Bookmark kept("/doc.htm", -1, -1, "doc", 0);
        kept.setCategory(category);
        store.storeBookmark(kept);
    }
    // No third entry is made. Both entries go from 0 visits to 1 and take the line and title of
    // the visit.
    store.addBookmark(Bookmark("/doc.htm", 3, -1, "Doc", 0));
    ASSERT_EQ(store.count(), 2);
    for (const Bookmark &entry : store.entries()) {
        EXPECT_EQ(entry.visitCount(), 1);
        EXPECT_EQ(entry.line(), 3);
        EXPECT_EQ(entry.title(), "Doc");
    }
    // Read from the store rather than assumed to be "one", since which of the two entries comes
    // first does not follow from the order of storing.
    const QString firstCategory = store.entries().first().category();
    // Created after the visit, so it counts removals alone: the first call removes an entry and
    // signals, the second matches nothing and stays silent, which leaves the count at 1.
    QSignalSpy changed(&store, &HistoryManager::changed);
    store.removeUrl("/doc.htm");
    ASSERT_EQ(store.count(), 1);
    EXPECT_NE(store.entries().first().category(), firstCategory) << "the first in store order goes";
    store.removeUrl("/DOC.htm");
    EXPECT_EQ(store.count(), 1) << "addresses are compared case-sensitively";
    EXPECT_EQ(changed.count(), 1);
}

TEST(HistorySelection, TheNewestVisitSortsFirstEvenWithinOneMillisecond)
{
    // The clock is static and so shared by all stores. With it standing still, the four visits get
    // the same time, and sorting by time alone could not tell them apart.
    HistoryManager::setClock([] { return QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC); });
    HistoryManager store(QString(), 0);
    for (const char *url : {"/first.duz", "/second.duz", "/third.duz"})
        store.addBookmark(Bookmark(url, -1, -1, QString(), 0));
    // A repeated visit has to move its entry from the middle to the front, and the other two keep
    // their own order, third before first.
    store.addBookmark(Bookmark("/second.duz", -1, -1, QString(), 0));
    // Put back before the checks, so that a failure there cannot leave the fixed time to other
    // tests.
    HistoryManager::setClock(nullptr);
    QStringList newestFirst;
    for (const Bookmark &entry : store.bookmarksSortedBy(7, 9999))
        newestFirst << entry.url();
    EXPECT_EQ(newestFirst, (QStringList{"/second.duz", "/third.duz", "/first.duz"}));
}

TEST(HistorySelection, OnlyAFirstOrSecondKeySortsAndCuts)
{
    HistoryManager store(QString(), 1);
    // Days 3, 0, 5 are sorted neither forwards nor backwards, so a result in order must come from
    // the sort.
    for (int day : {3, 0, 5}) {
        Bookmark bookmark(QStringLiteral("/f%1").arg(day), -1, -1, QStringLiteral("day %1").arg(day), 0);
        bookmark.setLastVisited(QDateTime::currentDateTime().addDays(-day));
        store.storeBookmark(bookmark);
    }
    // Only the third key is set here, and the count of 1 is ignored with it: all three entries
    // come back. The same key given to bookmarksSortedBy sorts and cuts to one.
    EXPECT_EQ(store.selectBookmarks(BookmarkFilter(0, 0, 7), 1).size(), 3) << "a third key alone neither sorts nor cuts";
    const QList<Bookmark> newest = store.bookmarksSortedBy(7, 1);
    ASSERT_EQ(newest.size(), 1);
    EXPECT_EQ(newest.first().title(), "day 0");
    // 9999 is far above the three entries held, so nothing is cut and the oldest visit comes last.
    EXPECT_EQ(store.bookmarksSortedBy(7, 9999).last().title(), "day 5");
}

TEST(HistorySelection, FieldSettersChangeOnlyHeldEntriesAndOnlyWhenTheValueDiffers)
{
    HistoryManager store(QString(), 1);
    // The returned bookmark carries the identity by which the setters below find the entry. It is
    // a copy, so its own fields stay as they were.
    const Bookmark stored = store.storeBookmark(Bookmark("/a", -1, -1, "a", 0));
    // Reads the entry from the store at each call, because the copy in stored does not follow the
    // changes.
    const auto held = [&] { return store.entries().first(); };
    // Each row has a call that sets the value already held, one that sets another, and a check
    // that the second took effect. The content row changes only the type, to "html", so a change
    // of the type alone must count as well.
    const struct {
        const char *name;
        std::function<void()> same, differ;
        std::function<bool()> took;
    } setters[] = {
        {"rating", [&] { store.setRating(stored, 0); }, [&] { store.setRating(stored, 4); },
         [&] { return held().rating() == 4; }},
        {"pinned", [&] { store.setPinned(stored, false); }, [&] { store.setPinned(stored, true); },
         [&] { return store.isPinned(stored); }},
        {"category", [&] { store.setCategory(stored, QString()); }, [&] { store.setCategory(stored, "Inbox"); },
         [&] { return held().category() == "Inbox"; }},
        {"packages", [&] { store.setPackages(stored, QString()); }, [&] { store.setPackages(stored, "p;P"); },
         [&] { return held().packages() == "p;P"; }},
        {"tags", [&] { store.setTags(stored, {}); }, [&] { store.setTags(stored, {"x"}); },
         [&] { return held().tags() == QStringList{"x"}; }},
        {"fill", [&] { store.setFill(stored, 0); }, [&] { store.setFill(stored, 3); },
         [&] { return held().fill() == 3; }},
        {"visit count", [&] { store.setVisitCount(stored, 0); }, [&] { store.setVisitCount(stored, 8); },
         [&] { return held().visitCount() == 8; }},
        {"content", [&] { store.setContent(stored, QString(), QString()); },
         [&] { store.setContent(stored, QString(), "html"); }, [&] { return held().contentType() == "html"; }},
    };
    // The order matters: the same value is tried while the field is still at its default, and the
    // disabled store before the enabled one. Once the new value had been stored, setting it again
    // would be silent anyway and prove nothing about the disabled store.
    for (const auto &setter : setters) {
        QSignalSpy changed(&store, &HistoryManager::changed);
        setter.same();
        EXPECT_EQ(changed.count(), 0) << setter.name << ": the same value says nothing";
        store.setEnabled(false);
        setter.differ();
        store.setEnabled(true);
        EXPECT_EQ(changed.count(), 0) << setter.name << ": a disabled store changes nothing";
        setter.differ();
        EXPECT_EQ(changed.count(), 1) << setter.name;
        EXPECT_TRUE(setter.took()) << setter.name;
    }
    EXPECT_EQ(stored.rating(), 0) << "the entry changes, not the bookmark given";

    QSignalSpy changed(&store, &HistoryManager::changed);
    // Has the address, line and title of the stored entry but not its identity. Setters,
    // removeBookmark, contains and isPinned go by identity and ignore it; containsUrl goes by the
    // address, and containsLink by address and title, so "A" in place of "a" is not found.
    const Bookmark stranger("/a", -1, -1, "a", 0);
    store.setRating(stranger, 1);
    store.removeBookmark(stranger);
    EXPECT_FALSE(store.contains(stranger));
    EXPECT_FALSE(store.isPinned(stranger));
    EXPECT_EQ(changed.count(), 0) << "a bookmark the store does not hold changes nothing";
    EXPECT_TRUE(store.containsUrl(stranger));
    EXPECT_TRUE(store.containsLink(stranger));
    EXPECT_FALSE(store.containsLink(Bookmark("/a", -1, -1, "A", 0)));
    store.removeBookmark(stored);
    EXPECT_TRUE(store.isEmpty());
    // An empty store has no highest sequence and answers -1.
    EXPECT_EQ(store.maxSequence(), -1);
}

TEST(HistorySelection, ADisabledStoreIgnoresVisitsAndStoresButNotReplacements)
{
    HistoryManager store(QString(), 1);
    store.setEnabled(false);
    Bookmark visit("/a", -1, -1, "a", 0);
    store.addBookmark(visit);
    // The identity is written to the caller's bookmark even though nothing is stored, and the
    // replacement below goes in under it.
    EXPECT_TRUE(visit.hasUuid()) << "the identity is made all the same";
    store.storeBookmark(visit);
    EXPECT_TRUE(store.isEmpty());
    // Replacing works on a disabled store, and it also adds an entry that was not there before.
    store.replaceBookmark(visit);
    EXPECT_TRUE(store.contains(visit));
}

TEST(HistorySelection, FavoritesAreVisitedAndTakeTheirNewSettings)
{
    HistoryManager store(QString(), 1);
    // Adding a favorite also counts as a visit, so the new entry starts at 1 and not at 0.
    store.addFavorite("News", "https://example.com/news.rss", "Maker", 5, true, QString());
    store.addFavorite("Forum", "https://example.com/forum", "Maker", 2, false, QString());
    ASSERT_EQ(store.count(), 2);
    Bookmark news = entryAt(store, "https://example.com/news.rss");
    EXPECT_EQ(news.rating(), 5);
    EXPECT_TRUE(news.isPinned());
    EXPECT_EQ(news.line(), -1);
    EXPECT_EQ(news.visitCount(), 1);
    EXPECT_FALSE(entryAt(store, "https://example.com/forum").isPinned());

    // The address decides: the entry is updated instead of a third one being made. Visits go from
    // 1 to 2, and category, rating, pin and packages are overwritten, even where the new value is
    // lower or off.
    store.addFavorite("News", "https://example.com/news.rss", "Feeds", 1, false, "pkg;Package");
    ASSERT_EQ(store.count(), 2);
    news = entryAt(store, "https://example.com/news.rss");
    EXPECT_EQ(news.visitCount(), 2);
    EXPECT_EQ(news.category(), "Feeds");
    EXPECT_EQ(news.rating(), 1);
    EXPECT_FALSE(news.isPinned());
    EXPECT_EQ(news.packages(), "pkg;Package");
}

TEST(HistorySelection, RemovingFromABookmarkDropsItAndEveryLaterEntry)
{
    HistoryManager store(QString(), 1);
    QList<Bookmark> trail;
    // Sequences grow in the order of storing, so "later" in this test means /b after /a and /c
    // after /b.
    for (const char *url : {"/a", "/b", "/c"})
        trail << store.storeBookmark(Bookmark(url, 1, -1, QString(), 0));
    EXPECT_EQ(store.maxSequence(), trail.last().sequence());
    QSignalSpy changed(&store, &HistoryManager::changed);
    // A null bookmark removes nothing. The next call takes /b and /c together with one signal.
    store.removeFrom(Bookmark());
    store.removeFrom(trail[1]);
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.entries().first().url(), "/a");
    // /c has already gone with /b, so this finds nothing and the count of signals stays at 1.
    store.removeFrom(trail[2]);
    EXPECT_EQ(changed.count(), 1) << "only a removal says so";
    store.clear();
    // The second call meets an empty store and still signals, so the count goes from 1 to 3.
    store.clear();
    EXPECT_EQ(changed.count(), 3) << "clearing always says so";
}
