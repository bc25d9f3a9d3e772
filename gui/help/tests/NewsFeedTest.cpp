// News feeds read into the news store: the RSS and Atom rules for each field, items without a
// title passed over, and a feed read again replacing its earlier copies.
#include <gui/help/HistoryManager.h>
#include <gui/help/NewsFeed.h>

#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// QUENMARK_TEST_DATA must be a string literal, since it is joined to "/feeds/" by the compiler. If
// the file cannot be opened or parsed, the failure is recorded under its name and the document is
// returned as it is.
QDomDocument feed(const char *name)
{
    QFile file(QStringLiteral(QUENMARK_TEST_DATA "/feeds/") + QLatin1String(name));
    QDomDocument document;
    EXPECT_TRUE(file.open(QIODevice::ReadOnly) && document.setContent(&file)) << name;
    return document;
}

// The store keeps its entries in the order of their identities: items are found by their address.
Bookmark byUrl(const HistoryManager &store, const QString &url)
{
    for (const Bookmark &item : store.entries())
        if (item.url() == url)
            return item;
    // The ASSERT macros cannot be used in a function that returns a value, so the failure is only
    // recorded and the caller goes on with a null bookmark.
    ADD_FAILURE() << "no item of " << url.toStdString();
    return Bookmark();
}

TEST(NewsFeedTest, RssItemsBecomeNewsWithTheChannelAsCategoryAndOneChange)
{
    HistoryManager store(QString(), 1);
    QSignalSpy changed(&store, &HistoryManager::changed);
    parseNewsFeed(&store, feed("channel.rss"));
    // One signal for the whole reading, although two items were stored.
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(store.count(), 2) << "the item without a title is passed over";

    const Bookmark bsp = byUrl(store, "https://example.org/bsp");
    EXPECT_EQ(bsp.title(), "New board support package");
    EXPECT_EQ(bsp.url(), "https://example.org/bsp");
    EXPECT_EQ(bsp.channel(), "Board News");
    EXPECT_EQ(bsp.category(), "Board News");
    EXPECT_EQ(bsp.content(), "<p>Ready now.</p>");
    EXPECT_EQ(bsp.published(), QDateTime(QDate(2003, 6, 10), QTime(4, 0), Qt::LocalTime));

    const Bookmark video = byUrl(store, "https://example.org/video");
    // The category need not be the channel's title, which the first item got for both fields.
    EXPECT_EQ(video.category(), "Videos");
    EXPECT_TRUE(video.published().isNull()) << "a date of fewer than five parts";
}

TEST(NewsFeedTest, AtomEntriesDecodeTitlesAndKeepOnlyTextContent)
{
    HistoryManager store(QString(), 1);
    parseNewsFeed(&store, feed("entries.atom"));
    ASSERT_EQ(store.count(), 2);
    const Bookmark tools = byUrl(store, "https://example.org/tools");
    EXPECT_EQ(tools.title(), "Tools & libraries");
    EXPECT_EQ(tools.url(), "https://example.org/tools");
    EXPECT_EQ(tools.category(), "Release Notes");
    EXPECT_EQ(tools.content(), "<p>Faster</p>");
    // An Atom date is compared as UTC here, whereas the RSS date above is taken as local time.
    EXPECT_EQ(tools.published(), QDateTime(QDate(2026, 12, 1), QTime(10, 30), Qt::UTC));
    // A null QString equals an empty one, so this finds the entry without an address whichever of
    // the two it holds.
    const Bookmark markup = byUrl(store, QString());
    EXPECT_EQ(markup.url(), QString());
    EXPECT_EQ(markup.content(), QString()) << "content that starts with an element";
    EXPECT_TRUE(markup.published().isNull());
}

// The content type is the first "content" element's "type", whatever its content turned out to be,
// and is stored with the item.
TEST(NewsFeedTest, ContentTypeIsTheFirstContentElementsTypeAndEmptyForRss)
{
    // Each fragment is put into an entry that has a title, since an item without one could be
    // passed over. In the fourth case the first element is empty and still decides: "text", not
    // the "html" of the element that has the content.
    const struct {
        const char *entry;
        const char *contentType;
    } cases[] = {
        {"<content type=\"html\">&lt;b&gt;Text&lt;/b&gt;</content>", "html"},
        {"<content type=\"xhtml\"><div>Body</div></content>", "xhtml"},
        {"<content>Plain</content>", ""},
        {"<content type=\"text\"/><content type=\"html\">Second</content>", "text"},
        {"", ""},
    };
    for (const auto &c : cases) {
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QStringLiteral("<feed><title>F</title><entry><title>T</title>")
                                        + QLatin1String(c.entry) + QStringLiteral("</entry></feed>")));
        // A new store for each case, so that entry 0 can only be the item just read.
        HistoryManager store(QString(), 1);
        parseNewsFeed(&store, document);
        ASSERT_EQ(store.count(), 1) << c.entry;
        // An empty text also equals a null QString, so a missing attribute and a missing element
        // pass by the same comparison.
        EXPECT_EQ(store.entries().at(0).contentType(), QLatin1String(c.contentType)) << c.entry;
    }

    HistoryManager store(QString(), 1);
    parseNewsFeed(&store, feed("channel.rss"));
    for (const Bookmark &item : store.entries())
        EXPECT_EQ(item.contentType(), QString()) << item.title().toStdString();
}

TEST(NewsFeedTest, ReadingAgainReplacesEachItemUnderANewIdentity)
{
    HistoryManager store(QString(), 1);
    parseNewsFeed(&store, feed("channel.rss"));
    // The pin and the identity mark the old copy of one item. If that copy survived the second
    // reading, one of the checks in the loop would find it.
    store.setPinned(store.entries().at(0), true);
    const QUuid first = store.entries().at(0).uuid();
    // Disabling the store does not stop the feed: both items are still replaced, and the count
    // stays at 2 instead of growing to 4.
    store.setEnabled(false);
    parseNewsFeed(&store, feed("channel.rss"));
    ASSERT_EQ(store.count(), 2);
    for (const Bookmark &item : store.entries()) {
        EXPECT_NE(item.uuid(), first);
        EXPECT_FALSE(item.isPinned()) << "a replaced item starts afresh";
    }
}

TEST(NewsFeedTest, ChannelWithoutTitleAndDocumentsOfNeitherKind)
{
    HistoryManager store(QString(), 1);
    parseNewsFeed(&store, feed("untitled.rss"));
    ASSERT_EQ(store.count(), 1);
    // The replacement for a missing channel title is used for the category too.
    EXPECT_EQ(store.entries().at(0).channel(), "(No channel)");
    EXPECT_EQ(store.entries().at(0).category(), "(No channel)");

    // Created after the first reading, so the one signal counted belongs to the document that is
    // neither RSS nor Atom. The item already stored is left alone.
    QSignalSpy changed(&store, &HistoryManager::changed);
    QDomDocument other;
    other.setContent(QStringLiteral("<html><body/></html>"));
    parseNewsFeed(&store, other);
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(changed.count(), 1) << "said also when nothing was stored";
}

TEST(NewsFeedTest, PubDateReadsDayMonthYearTimeAsLocalTime)
{
    // The weekday and the zone have no effect: 00:00:01 GMT becomes 00:00:01 local time, without
    // conversion.
    EXPECT_EQ(newsPublishedDate("Sat, 07 Sep 2002 00:00:01 GMT"),
              QDateTime(QDate(2002, 9, 7), QTime(0, 0, 1), Qt::LocalTime));
    EXPECT_TRUE(newsPublishedDate("").isNull());
    // This text has the five parts needed, so it is the impossible day and month that make the
    // date null.
    EXPECT_TRUE(newsPublishedDate("Sat, 99 Foo 2002 00:00:01").isNull());
}

} // namespace
