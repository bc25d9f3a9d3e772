// The pictures beside bookmarks: diagnostics by kind, news by title and address, feeds, pages and
// files, the creation-order view's waypoint arrow, and the cache kept per column.
#include <history/BookmarkPictures.h>
#include <history/ErrorsWindow.h>
#include <history/HistoryListView.h>
#include <history/HyperlinkListViewItem.h>

#include <gui/help/HistoryManager.h>
#include <gui/paint/FillStyle.h>
#include <project/diagnostics/Bookmark.h>
#include <settings/EnvironmentSettings.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct BookmarkPicturesTest : ::testing::Test {
    void SetUp() override
    {
        setNewsClassification({{"Ada"}, "feedback.example", "support.example", "www.example", "dl.example"});
    }
    void TearDown() override { setNewsClassification({}); }
};

TEST_F(BookmarkPicturesTest, RulesPickThePictureInTheirOrder)
{
    struct Case {
        const char *title;
        const char *url;
        int kind;
        BookmarkPicture picture;
        int fill;
    };
    const Case cases[] = {
        {"Hit", "a.c", 1, BookmarkPicture::Find, 0},
        {"Note", "a.c", 2, BookmarkPicture::Note, 0},
        {"Unused variable", "a.c", 3, BookmarkPicture::Warning, 0},
        {"Fatal", "a.c", 5, BookmarkPicture::Error, 0},
        {"Unused variable", "a.c", 3, BookmarkPicture::Warning, 2},
        {"Marked news", "https://x.org/news.xml", 0, BookmarkPicture::Fill, 2},
        {"Faster builds - Ada", "https://x.org/p", 0, BookmarkPicture::Author, 0},
        {"Idea - comment added by Bob", "https://x.org/p", 0, BookmarkPicture::Commenter, 0},
        {"Crash [updated]", "https://support.example/t/1", 0, BookmarkPicture::Commenter, 0},
        {"Crash [updated]", "https://x.org/t/1", 0, BookmarkPicture::Idea, 0},
        {"Dark theme [is now completed]", "https://x.org/s", 0, BookmarkPicture::Completed, 0},
        {"Dark theme [is now completed] ", "https://x.org/s", 0, BookmarkPicture::Page, 0},
        {"Dark theme [is now declined]", "https://x.org/s", 0, BookmarkPicture::Declined, 0},
        {"Vote", "https://feedback.example/s", 0, BookmarkPicture::Idea, 0},
        {"New board support package", "https://x.org/p", 0, BookmarkPicture::Package, 0},
        {"Packages updated", "https://x.org/p", 0, BookmarkPicture::Page, 0},
        {"Tracing screencast", "https://x.org/v", 0, BookmarkPicture::Video, 0},
        {"Quenmark for ARM 5.4 Released", "https://x.org/r", 0, BookmarkPicture::Release, 0},
        {"Downloads", "https://dl.example/get", 0, BookmarkPicture::Release, 0},
        {"News", "https://x.org/news.xml", 0, BookmarkPicture::Feed, 0},
        {"News", "https://x.org/news.XML", 0, BookmarkPicture::FileType, 0},
        {"Home", "https://x.org/", 0, BookmarkPicture::Page, 0},
        {"Source", "/work/main.c", 0, BookmarkPicture::FileType, 0},
    };
    for (const Case &c : cases) {
        Bookmark bookmark(c.url, -1, -1, c.title, c.kind);
        bookmark.setFill(c.fill);
        EXPECT_EQ(int(bookmarkPictureRole(bookmark, 1)), int(c.picture)) << c.title << " " << c.url;
    }
}

TEST_F(BookmarkPicturesTest, AuthorNeedsTheSeparatorAndTheExactCase)
{
    EXPECT_TRUE(bookmarkHasAuthor(Bookmark("u", -1, -1, "Release notes - Ada", 0), "Ada"));
    EXPECT_TRUE(bookmarkHasAuthor(Bookmark("u", -1, -1, "Idea - comment added by Ada", 0), "Ada"));
    EXPECT_FALSE(bookmarkHasAuthor(Bookmark("u", -1, -1, "Ada writes", 0), "Ada"));
    EXPECT_FALSE(bookmarkHasAuthor(Bookmark("u", -1, -1, "Notes - ada", 0), "Ada"));
    setNewsClassification({});
    EXPECT_EQ(int(bookmarkPictureRole(Bookmark("https://x.org/", -1, -1, "T", 0), 1)), int(BookmarkPicture::Page))
        << "no configured host matches every address";
}

TEST_F(BookmarkPicturesTest, CreationOrderShowsThePinAndDiagnosticsTheirKind)
{
    Bookmark pinned("a.c", 1, 1, "Here", 0), passing("a.c", 2, 1, "There", 0), hit("a.c", 3, 1, "Hit", 1);
    pinned.setPinned(true);
    EXPECT_EQ(int(bookmarkPictureRole(pinned, 21)), int(BookmarkPicture::Waypoint));
    EXPECT_EQ(int(bookmarkPictureRole(passing, 21)), int(BookmarkPicture::Blank));
    EXPECT_EQ(int(bookmarkPictureRole(hit, 21)), int(BookmarkPicture::Find));
    EXPECT_EQ(bookmarkPixmap(pinned, 21, nullptr).cacheKey(), bookmarkPicture(BookmarkPicture::Waypoint).cacheKey());
    pinned.setPinned(false);
    EXPECT_EQ(bookmarkPixmap(pinned, 21, nullptr).cacheKey(), bookmarkPicture(BookmarkPicture::Blank).cacheKey())
        << "the pin is read afresh";
    EXPECT_EQ(bookmarkPixmap(passing, 1, nullptr).size(), QSize(16, 16)) << "a file without a registry shows a page";
}

TEST_F(BookmarkPicturesTest, AMarkerColourIsThePicture)
{
    Bookmark marked("https://x.org/news.xml", -1, -1, "News", 0);
    marked.setFill(2);
    EXPECT_EQ(bookmarkPixmap(marked, 1, nullptr).toImage(), FillStyle::pixmap(2)->toImage());
}

TEST_F(BookmarkPicturesTest, RatingAndImportanceCellsFollowTheStoredRating)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    HistoryManager store(QString(), 1);
    HistoryListView view(&store, nullptr, nullptr);
    view.showGrouped(BookmarkFilter(0, 24, 0), {1, 3, 2});
    const struct {
        int rating;
        int stars;
        BookmarkPicture importance;
    } cases[] = {{0, 0, BookmarkPicture::None}, {2, 2, BookmarkPicture::LowImportance},
                 {3, 3, BookmarkPicture::None}, {5, 5, BookmarkPicture::HighImportance},
                 {7, 0, BookmarkPicture::None}};
    for (const auto &c : cases) {
        Bookmark rated(QStringLiteral("a%1.c").arg(c.rating), 1, 1, "Rated", 0);
        rated.setRating(c.rating);
        store.storeBookmark(rated);
    }
    view.populate();
    Q3ListViewItem *row = view.firstChild();
    for (const auto &c : cases) {
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(c.rating);
        ASSERT_NE(row->pixmap(1), nullptr);
        EXPECT_EQ(row->pixmap(1)->toImage(), HyperlinkListViewItem::ratingPixmap(c.stars).toImage());
        if (c.importance == BookmarkPicture::None)
            EXPECT_EQ(row->pixmap(2), nullptr);
        else
            EXPECT_EQ(row->pixmap(2)->cacheKey(), bookmarkPicture(c.importance).cacheKey());
        row = row->nextSibling();
    }
}

TEST_F(BookmarkPicturesTest, ErrorListRowsShowTheirSeverity)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    ErrorsWindow window("Error List", QIcon(), "ErrorsWindow", nullptr, "$ide_errors_window");
    window.historyMenuList()->storeBookmark(Bookmark("a.c", 3, 1, "unused variable", 3));
    window.list()->populate();
    Q3ListViewItem *row = window.list()->firstChild();
    ASSERT_TRUE(row && row->pixmap(0));
    EXPECT_EQ(row->pixmap(0)->toImage(), bookmarkPicture(BookmarkPicture::Warning).toImage());
}

} // namespace
