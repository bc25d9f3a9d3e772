// The pictures beside bookmarks: diagnostics by kind, news by title and address, feeds, pages and
// files, the creation-order view's waypoint arrow, and the cache kept per column.
#include <history/BookmarkPictures.h>
#include <history/ErrorsWindow.h>
#include <history/HistoryListView.h>
#include <history/HyperlinkListViewItem.h>

#include <gui/help/HistoryManager.h>
#include <gui/paint/FillStyle.h>
#include <project/diagnostics/Bookmark.h>
#include <settings/BuiltinFileIcons.h>
#include <settings/EnvironmentSettings.h>
#include <settings/FileType.h>
#include <settings/FileTypes.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The classification is shared by the whole program, so each test starts with one staff name and
// four hosts of its own and TearDown() empties it again; otherwise later tests would sort their
// news by these names.
struct BookmarkPicturesTest : ::testing::Test {
    void SetUp() override
    {
        setNewsClassification({{"Ada"}, "feedback.example", "support.example", "www.example", "dl.example"});
    }
    void TearDown() override { setNewsClassification({}); }
};

// The rows come in near pairs that differ in one detail, so that a change in the order of the
// rules shows up. "Crash [updated]" is a Commenter on the support host and an Idea elsewhere,
// which puts the host before the title. A diagnostic of kind 3 stays a Warning even with fill 2,
// while the same fill hides the feed picture of a news address.
TEST_F(BookmarkPicturesTest, RulesPickThePictureInTheirOrder)
{
    struct Case {
        const char *title;
        const char *url;
        int kind;
        BookmarkPicture picture;
        int fill;
    };
    // Some rows pin down exact matching: a space after "[is now completed]" turns the picture back
    // to Page, "Packages updated" is no Package, and an address ending in .XML is a FileType where
    // .xml is a Feed.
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
        // The roles are compared as numbers so that a failure prints them readably; the title and
        // address after them tell which row failed.
        EXPECT_EQ(int(bookmarkPictureRole(bookmark, 1)), int(c.picture)) << c.title << " " << c.url;
    }
}

// A staff name counts only where it follows a separator and in its own spelling: "Ada writes" and
// "Notes - ada" both stay pages. The name also goes before the comment rule, since a comment added
// by Ada is an Author while the table above has one by Bob as a Commenter.
TEST_F(BookmarkPicturesTest, AuthorNeedsTheSeparatorAndTheExactCase)
{
    const struct {
        const char *title;
        BookmarkPicture picture;
    } cases[] = {{"Release notes - Ada", BookmarkPicture::Author},
                 {"Idea - comment added by Ada", BookmarkPicture::Author},
                 {"Ada writes", BookmarkPicture::Page},
                 {"Notes - ada", BookmarkPicture::Page}};
    for (const auto &c : cases)
        EXPECT_EQ(int(bookmarkPictureRole(Bookmark("https://x.org/", -1, -1, c.title, 0), 1)), int(c.picture))
            << c.title;
    // Every string ends with and contains the empty string, so blank names and hosts need to be
    // left out of the matching. Without that, "Notes - Bob" would turn into an Author and any
    // address into one on a known host.
    setNewsClassification({{""}, "", "", "", ""});
    EXPECT_EQ(int(bookmarkPictureRole(Bookmark("https://x.org/", -1, -1, "Notes - Bob", 0), 1)), int(BookmarkPicture::Page))
        << "an empty staff name is no author";
    EXPECT_EQ(int(bookmarkPictureRole(Bookmark("https://x.org/", -1, -1, "T", 0), 1)), int(BookmarkPicture::Page))
        << "no configured host matches every address";
}

// Key 21 is the one HyperlinkListViewItem::pixmap() passes for a view whose first grouping field
// is 0 and whose second is 24. There a plain bookmark shows only whether it is pinned, but a
// diagnostic such as kind 1 keeps the picture of its kind.
TEST_F(BookmarkPicturesTest, CreationOrderShowsThePinAndDiagnosticsTheirKind)
{
    Bookmark pinned("a.c", 1, 1, "Here", 0), passing("a.c", 2, 1, "There", 0), hit("a.c", 3, 1, "Hit", 1);
    pinned.setPinned(true);
    EXPECT_EQ(int(bookmarkPictureRole(pinned, 21)), int(BookmarkPicture::Waypoint));
    EXPECT_EQ(int(bookmarkPictureRole(passing, 21)), int(BookmarkPicture::Blank));
    EXPECT_EQ(int(bookmarkPictureRole(hit, 21)), int(BookmarkPicture::Find));
    // Copies of a QPixmap keep the cache key, so equal keys show that the shared picture came back
    // and not a lookalike.
    EXPECT_EQ(bookmarkPixmap(pinned, 21, nullptr).cacheKey(), bookmarkPicture(BookmarkPicture::Waypoint).cacheKey());
    // The same bookmark is asked again after its pin changed; a picture remembered from the first
    // call would still be the waypoint.
    pinned.setPinned(false);
    EXPECT_EQ(bookmarkPixmap(pinned, 21, nullptr).cacheKey(), bookmarkPicture(BookmarkPicture::Blank).cacheKey())
        << "the pin is read afresh";
    EXPECT_EQ(bookmarkPixmap(passing, 1, nullptr).size(), QSize(16, 16)) << "a file without a registry shows a page";
}

// A file's picture is the one the registry gives through its bookmark helper: the type's own icon,
// else the default icon of text files.
TEST_F(BookmarkPicturesTest, FilePicturesComeFromTheRegistrysBookmarkHelper)
{
    // One type is registered, for the extension c, with a plain red icon that no built-in picture
    // could be mistaken for. The second bookmark's extension is unknown to the registry and has to
    // end at the default.
    FileTypes registry(nullptr);
    QPixmap own(16, 16);
    own.fill(Qt::red);
    registry.add("c", new FileType("C source file", false, FileType::Edit, FileType::Edit, 1, nullptr,
                                   std::make_shared<QPixmap>(own), 1, "C"));
    const Bookmark source("/work/main.c", -1, -1, "Source", 0), notes("/work/notes.unknown", -1, -1, "Notes", 0);
    EXPECT_EQ(bookmarkPixmap(source, 1, &registry).toImage(), own.toImage());
    EXPECT_EQ(bookmarkPixmap(notes, 1, &registry).cacheKey(), builtinFileIcon(BuiltinFileIcon::TextType).cacheKey());
}

// The address ends in .xml and would give the feed picture, so this also shows that a fill goes
// first, in the pixmap as well as in the role.
TEST_F(BookmarkPicturesTest, AMarkerColourIsThePicture)
{
    Bookmark marked("https://x.org/news.xml", -1, -1, "News", 0);
    marked.setFill(2);
    EXPECT_EQ(bookmarkPixmap(marked, 1, nullptr).toImage(), FillStyle::pixmap(2)->toImage());
}

TEST_F(BookmarkPicturesTest, RatingAndImportanceCellsFollowTheStoredRating)
{
    QTemporaryDir root, release;
    // The temporary directories are declared before the settings that use their paths, so they are
    // removed only after the settings are gone.
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    HistoryManager store(QString(), 1);
    HistoryListView view(&store, nullptr, nullptr);
    // The column ids 1, 3 and 2 put the stars in column 1 and the importance in column 2, which is
    // where the checks below look. With 0 and 24 as the first fields the rows follow the order of
    // storing, so the second loop can walk rows and cases side by side.
    view.showGrouped(BookmarkFilter(0, 24, 0), {1, 3, 2});
    const struct {
        int rating;
        int stars;
        BookmarkPicture importance;
    } cases[] = {{0, 0, BookmarkPicture::None}, {2, 2, BookmarkPicture::LowImportance},
                 {3, 3, BookmarkPicture::None}, {5, 5, BookmarkPicture::HighImportance},
                 {7, 0, BookmarkPicture::None}};
    for (const auto &c : cases) {
        // The rating goes into the address too, as in a5.c, so that no two cases share one.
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
        // Compares addresses, not contents: the cell has to return the picture that
        // bookmarkPicture() holds. A copy would look the same and still fail here.
        EXPECT_EQ(row->pixmap(1), &bookmarkPicture(BookmarkPicture(int(BookmarkPicture::Rating0) + c.stars)))
            << "the shared picture, not one drawn for the paint";
        if (c.importance == BookmarkPicture::None)
            EXPECT_EQ(row->pixmap(2), nullptr);
        else
            EXPECT_EQ(row->pixmap(2)->cacheKey(), bookmarkPicture(c.importance).cacheKey());
        row = row->nextSibling();
    }
}

// The looks that tell the pictures apart: a colour sampled where each drawing has it.
TEST_F(BookmarkPicturesTest, PicturesAreSharedSixteenPixelDrawingsOfTheirSymbols)
{
    // Reduces a pixel to one number. Qt gives -1 as the hue of a grey or white colour, and -2 is
    // added here for pixels that are at most half opaque, so real hues, greys and gaps stay apart.
    const auto hue = [](const QColor &c) { return c.alpha() > 128 ? c.hsvHue() : -2; };
    const struct {
        BookmarkPicture role;
        QPoint at;
        int hueFrom, hueTo; // -1: grey or white, -2: transparent
    } cases[] = {
        {BookmarkPicture::Feed, {3, 13}, 20, 40},          {BookmarkPicture::Author, {8, 4}, 195, 225},
        {BookmarkPicture::Commenter, {8, 4}, -1, -1},      {BookmarkPicture::Idea, {8, 5}, 40, 60},
        {BookmarkPicture::Completed, {6, 12}, 110, 140},   {BookmarkPicture::Declined, {8, 8}, 0, 5},
        {BookmarkPicture::Package, {4, 10}, 35, 50},       {BookmarkPicture::Video, {8, 6}, 200, 220},
        {BookmarkPicture::Release, {8, 4}, 25, 40},        {BookmarkPicture::Release, {8, 10}, 40, 55},
        {BookmarkPicture::Page, {7, 8}, -1, -1},           {BookmarkPicture::Find, {4, 11}, 200, 220},
        {BookmarkPicture::Note, {4, 8}, -1, -1},           {BookmarkPicture::Warning, {4, 13}, 40, 55},
        {BookmarkPicture::Error, {3, 8}, 0, 5},            {BookmarkPicture::Waypoint, {10, 8}, 25, 35},
        {BookmarkPicture::Blank, {8, 8}, -2, -2},          {BookmarkPicture::Folder, {8, 10}, 40, 50},
        {BookmarkPicture::Calendar, {8, 3}, 0, 5},         {BookmarkPicture::Project, {8, 3}, 210, 225},
        {BookmarkPicture::Project, {8, 9}, -1, -1},        {BookmarkPicture::HighImportance, {8, 5}, 25, 35},
        {BookmarkPicture::LowImportance, {8, 8}, 210, 225}, {BookmarkPicture::Pinned, {8, 5}, 115, 135},
    };
    for (const auto &c : cases) {
        const QPixmap &picture = bookmarkPicture(c.role);
        SCOPED_TRACE(int(c.role));
        EXPECT_EQ(picture.size(), QSize(16, 16));
        // A second request has to return the same object, since list cells hand out pointers to
        // these pictures.
        EXPECT_EQ(&bookmarkPicture(c.role), &picture) << "made once";
        const int h = hue(picture.toImage().pixelColor(c.at));
        // The negative codes are matched exactly, while a real hue only has to fall within its
        // range; Feed passes with any hue from 20 to 40.
        if (c.hueFrom < 0)
            EXPECT_EQ(h, c.hueFrom);
        else
            EXPECT_TRUE(h >= c.hueFrom && h <= c.hueTo) << h;
    }
    // The two pins need only differ, because a user tells the states apart by nothing else in that
    // cell.
    EXPECT_NE(bookmarkPicture(BookmarkPicture::Pinned).toImage(), bookmarkPicture(BookmarkPicture::Unpinned).toImage());
    for (int stars = 0; stars <= 5; ++stars) {
        const QImage row = bookmarkPicture(BookmarkPicture(int(BookmarkPicture::Rating0) + stars)).toImage();
        ASSERT_EQ(row.size(), QSize(16, 16));
        for (int place = 0; place < 5; ++place) {
            // Five stars share 16 pixels, so each slot is 3.2 wide with its centre 1.6 in: the
            // samples fall at x = 1, 4, 8, 11 and 14. With 2 stars the first two must be strongly
            // coloured and the other three not.
            const QColor centre = row.pixelColor(int(1.6 + 3.2 * place), 8);
            EXPECT_EQ(centre.saturation() > 100, place < stars) << stars << " stars, place " << place;
        }
    }
}

TEST_F(BookmarkPicturesTest, TheInstallationNamesFourStaffWritersAndTheMakersSites)
{
    const NewsClassification installed = installedNewsClassification();
    EXPECT_EQ(installed.staffAuthors.size(), 4);
    for (const QString &host : {installed.feedbackHost, installed.supportHost, installed.webHost, installed.downloadHost})
        EXPECT_TRUE(host.endsWith(QLatin1String(".example"))) << host.toStdString();
    // The installed values replace the fixture's own, so the checks below run the real names and
    // hosts through the picture rules; TearDown() clears them as usual.
    setNewsClassification(installed);
    // Takes the third of the names, which the size check above has shown to be there if it passed.
    const QString author = installed.staffAuthors.at(2);
    EXPECT_EQ(int(bookmarkPictureRole(Bookmark("https://x.org/", -1, -1, "Faster flashing - " + author, 0), 1)),
              int(BookmarkPicture::Author));
    EXPECT_EQ(int(bookmarkPictureRole(Bookmark("https://" + installed.supportHost + "/t/9", -1, -1, "Crash", 0), 1)),
              int(BookmarkPicture::Commenter));
}

TEST_F(BookmarkPicturesTest, ErrorListRowsShowTheirSeverity)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    ErrorsWindow window("Error List", QIcon(), "ErrorsWindow", nullptr, "$ide_errors_window");
    // The bookmark goes into the window's own store and has kind 3, the one that the rules table
    // expects to be a Warning. The list is then filled by hand, so the test needs no event loop.
    window.historyMenuList()->storeBookmark(Bookmark("a.c", 3, 1, "unused variable", 3));
    window.list()->populate();
    Q3ListViewItem *row = window.list()->firstChild();
    // Both the row and its picture are checked before use, since the next line dereferences them.
    ASSERT_TRUE(row && row->pixmap(0));
    EXPECT_EQ(row->pixmap(0)->toImage(), bookmarkPicture(BookmarkPicture::Warning).toImage());
}

} // namespace
