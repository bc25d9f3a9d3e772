// News fetched from a feed: its rows in the latest news window, what the news tip says over them
// and over the cells of link rows, what dragging a row carries, and a fetch that fails.
#include <history/HistoryListView.h>
#include <history/RSSListViewItem.h>
#include <history/RSSTip.h>
#include <history/RSSWindow.h>
#include <history/RichTextItem.h>

#include <gui/help/BookmarkDragObject.h>
#include <gui/help/FileDownload.h>
#include <gui/help/HistoryManager.h>
#include <gui/help/NewsFeed.h>
#include <gui/q3/Q3Header.h>
#include <settings/EnvironmentSettings.h>

#include <WindowScreenshot.h>

#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Answers a GET of the one feed path with its body, and 404 for any other path.
struct FeedServer : QTcpServer {
    // Passing no port lets the system pick a free one, so runs side by side do not collide; url()
    // reads the number back from serverPort(). The feed is captured by value, so the lambdas need
    // nothing from the caller.
    explicit FeedServer(const QByteArray &feed)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this, feed] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, feed] {
                // The space after the path ends it in the request line, so "/news.rss2" is not
                // taken for the feed.
                const bool known = socket->readAll().startsWith("GET /news.rss ");
                const QByteArray body = known ? feed : QByteArray();
                // Both answers state their length, which for a 404 is "Content-Length: 0" and an
                // empty body.
                socket->write((known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") + QByteArray("Content-Length: ")
                              + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                // Closes only after the bytes still waiting have been written, so the answer is
                // not cut short.
                socket->disconnectFromHost();
            });
        });
    }
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path));
    }
};

// The first item has a title long enough to wrap and a link inside its description. The link's
// markup is escaped, so the XML parser delivers it as text, not as elements. The second item has
// no description at all.
const QByteArray feed = "<rss><channel><title>Board News</title>"
                        "<item><title>Release 5.4 is out with a much longer title that has to wrap in a narrow list</title>"
                        "<link>https://example.org/5.4</link>"
                        "<description>&lt;a href=\"https://example.org/notes\"&gt;Release notes&lt;/a&gt; and plain words"
                        "</description><pubDate>Mon, 28 Dec 2026 08:00:00 GMT</pubDate></item>"
                        "<item><title>Short</title><link>https://example.org/short</link>"
                        "<pubDate>Sun, 27 Dec 2026 08:00:00 GMT</pubDate></item></channel></rss>";

struct NewsRows : ::testing::Test {
    // Members are built in this order: the settings take the paths of the directories, so those
    // must come first.
    QTemporaryDir root, release, downloads;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    HistoryManager news{QString(), 1};
    FeedServer server{feed};

    // What the main window does with a feed: the downloaded file parsed into the news; a failure
    // reaches only the error notice, which it does not listen to.
    bool fetch(const char *path)
    {
        // The server lives in this same thread, so the download can only be answered while the
        // event loop turns.
        auto *download = new FileDownload(server.url(path), downloads.path(), nullptr, true);
        // Both spies are attached before the first wait below, so a signal delivered by the event
        // loop is counted.
        QSignalSpy finished(download, &FileDownload::finished), failed(download, &FileDownload::error);
        // Turns the event loop in steps of 20 ms until either signal arrives, at most 500 times,
        // which is about ten seconds.
        for (int waited = 0; finished.isEmpty() && failed.isEmpty() && waited < 10000; waited += 20)
            QTest::qWait(20);
        // A reported error and a wait that ran out both end here, with the news untouched.
        if (finished.isEmpty())
            return false;
        QFile file(finished.first().first().value<DownloadInfo>().destination.toString());
        QDomDocument document;
        // A file that cannot be opened or is not well-formed XML counts as a failed fetch, before
        // anything reaches the store.
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
            return false;
        parseNewsFeed(&news, document);
        return true;
    }
    // The latest news window over the store, shown at the width.
    std::unique_ptr<RSSWindow> shownWindow(int width)
    {
        auto window = std::make_unique<RSSWindow>(&news, "Latest &News", QIcon(), "LatestNewsWindow", nullptr,
                                                  "$ide_latest_news_window");
        window->resize(width, 400);
        window->show();
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
};

} // namespace

// Follows one fetch through the window: the rows it makes, the tip over the preview, and the
// bookmark a dragged row carries.
TEST_F(NewsRows, AFetchedFeedFillsNewsRowsAndTheTipNamesThePreviewsLink)
{
    ASSERT_TRUE(fetch("/news.rss"));
    const std::unique_ptr<RSSWindow> window = shownWindow(260);
    HistoryListView *list = window->listView();
    QStringList rows;
    RSSListViewItem *first = nullptr;
    RichTextItem *preview = nullptr;
    for (Q3ListViewItem *item = list->firstChild(); item; item = item->nextSibling()) {
        // News rows and previews are siblings in one list, told apart by their type; the loop
        // keeps the first of each and passes over other items.
        if (auto *row = dynamic_cast<RSSListViewItem *>(item)) {
            rows << row->text(0);
            first = first ? first : row;
            EXPECT_EQ(row->text(3), row->bookmark().title()) << "every column shows the title";
            // The first column alone takes the full width of the visible area.
            EXPECT_EQ(row->width(list->fontMetrics(), list, 0), list->viewport()->width());
        } else if (auto *shown = dynamic_cast<RichTextItem *>(item)) {
            preview = preview ? preview : shown;
        }
    }
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.first().startsWith("Release 5.4")) << "newest first";
    // Both pointers are used below, so the test has to end here when either is missing.
    ASSERT_TRUE(first && preview);
    // The limit is two text lines plus 19 pixels: with a font 15 pixels high the row must be
    // higher than 49.
    EXPECT_GT(first->height(), list->fontMetrics().height() * 2 + 19) << "the long title wraps onto more lines";
    EXPECT_TRUE(first->dragEnabled());
    saveWindowScreenshot(window.get(), "LatestNewsFetched");

    // The tip over the preview names the link under the mouse, and nothing over plain text.
    RSSTip tip(list->viewport());
    const QRect area = list->itemRect(preview);
    QSet<QString> tips;
    // Probes the whole preview on a grid of 4 by 2 pixels, fine enough to land on the link's words
    // as well as on plain text and blank space.
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = 0; x < area.width(); x += 4) {
            QRect held;
            // The set folds equal answers together, so its size of 2 below proves that no third
            // text appeared anywhere.
            tips.insert(tip.tipText(QPoint(x, y), &held));
        }
    EXPECT_TRUE(tips.contains("https://example.org/notes"));
    EXPECT_TRUE(tips.contains(QString()));
    EXPECT_EQ(tips.size(), 2);

    // The row is selected before the list is asked for its drag object, which the test then owns.
    list->setSelected(first, true);
    std::unique_ptr<Q3DragObject> drag(list->dragObject());
    Bookmark dragged;
    ASSERT_TRUE(BookmarkDragObject::decode(drag.get(), dragged));
    EXPECT_EQ(dragged.url(), "https://example.org/5.4");
    EXPECT_EQ(dragged.channel(), "Board News");
}

// Stores a feed address, a page address and an empty one, then asks for tips by column, since the
// text depends on both the column and the address.
TEST_F(NewsRows, TheTipExplainsTheCellsOfLinkRows)
{
    for (const char *url : {"https://example.org/feed.atom", "https://example.org/page.htm", ""}) {
        Bookmark entry(QString::fromLatin1(url), -1, -1, "Entry", 0);
        news.storeBookmark(entry);
    }
    HistoryListView list(&news, nullptr, "links");
    list.resize(600, 300);
    list.showGrouped(BookmarkFilter(0, 1, 0), {1, 3, 10, 4});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    RSSTip tip(list.viewport());
    // Finds the row by its address and points 3 pixels inside the column's left edge, halfway down
    // the row. It also checks the rectangle handed back with the text, so each call tests two
    // things.
    auto tipAt = [&](const QString &url, int column) {
        for (Q3ListViewItem *item = list.firstChild(); item; item = item->nextSibling()) {
            if (HistoryListView::rowBookmark(item)->url() != url)
                continue;
            const QRect row = list.itemRect(item);
            QRect held;
            const QString text = tip.tipText(QPoint(list.header()->sectionPos(column) + 3, row.center().y()), &held);
            // The rectangle must span exactly the column pointed at, not the whole row.
            EXPECT_EQ(held.left(), list.header()->sectionPos(column));
            EXPECT_EQ(held.width(), list.header()->sectionSize(column));
            return text;
        }
        // Differs from an empty tip, so a missing row cannot pass for a cell without one.
        return QStringLiteral("(no row)");
    };
    // One column gives three answers: a feed can be subscribed to, a page can be pinned, and an
    // entry without an address gets no tip.
    EXPECT_EQ(tipAt("https://example.org/feed.atom", 2), "Subscribe to feed");
    EXPECT_EQ(tipAt("https://example.org/page.htm", 2), "Pin item to the dashboard");
    EXPECT_EQ(tipAt("", 2), "");
    EXPECT_EQ(tipAt("https://example.org/page.htm", 1), "Set rating for this item");
    EXPECT_EQ(tipAt("https://example.org/page.htm", 3), "https://example.org/page.htm");
    EXPECT_EQ(tipAt("https://example.org/feed.atom", 0), "https://example.org/feed.atom");
}

// The server answers this path with 404. The spy is set up before the fetch, so a change made at
// any point during it would be counted.
TEST_F(NewsRows, AFailedFetchChangesNothing)
{
    QSignalSpy changed(&news, &HistoryManager::changed);
    EXPECT_FALSE(fetch("/gone.rss"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(news.entries().isEmpty());
    EXPECT_TRUE(QDir(downloads.path()).entryList(QDir::Files).isEmpty()) << "no half-written file";
}

// Compares height() with rowHeight() at two widths and after an invalidation, then compares the
// bookmark the row hands out with the one it holds.
TEST_F(NewsRows, ANewsRowKeepsItsWrappedHeightAndCopiesItsWholeBookmark)
{
    ASSERT_TRUE(fetch("/news.rss"));
    const std::unique_ptr<RSSWindow> window = shownWindow(600);
    HistoryListView *list = window->listView();
    RSSListViewItem *first = nullptr;
    // Stops at the first news row; the cast leaves null for items of other types.
    for (Q3ListViewItem *item = list->firstChild(); item && !first; item = item->nextSibling())
        first = dynamic_cast<RSSListViewItem *>(item);
    ASSERT_NE(first, nullptr);
    const int wide = first->height();
    EXPECT_EQ(wide, first->rowHeight());

    // A narrower list wraps the long title onto more lines; setting the rows up again keeps that.
    window->resize(200, 400);
    // The new layout may come only with later events, so the test waits up to two seconds for the
    // row to grow instead of reading the height at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->height() > wide; }, 2000));
    const int narrow = first->height();
    EXPECT_EQ(narrow, first->rowHeight());
    first->invalidateHeight();
    EXPECT_EQ(first->height(), narrow) << "the list's own row height does not come back";

    const Bookmark copy = first->bookmark();
    const Bookmark &held = first->heldBookmark();
    // Checked first because two missing identities would also compare equal and make the next line
    // prove nothing.
    ASSERT_TRUE(held.hasUuid()) << "the store's identity";
    EXPECT_EQ(copy.uuid(), held.uuid());
    EXPECT_EQ(copy.url(), held.url());
    EXPECT_EQ(copy.channel(), held.channel());
    EXPECT_EQ(copy.published(), held.published());
    EXPECT_EQ(copy.tags(), held.tags());
}
