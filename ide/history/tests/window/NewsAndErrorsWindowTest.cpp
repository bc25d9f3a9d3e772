// The error list (its own store, shown empty as "No issues", a grouping cycle through severity,
// file and project) and the latest news window (grouped by the setting, its strip).
#include <history/BookmarkPictures.h>
#include <history/ErrorsWindow.h>
#include <history/HistoryListView.h>
#include <history/RSSWindow.h>

#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/help/HistoryManager.h>
#include <gui/lists/CorvelComboBox.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/tests/EnvironmentFixture.h>

#include <WindowScreenshot.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Checks the error list and the latest news window by filling a HistoryManager and reading back
// the list's grouping, rows and heading pictures. Both windows turn a choice, a header click or a
// strip entry, into a BookmarkFilter whose first field decides the headings, so most checks
// compare that field. The fixture loads the settings' descriptions before the settings are made,
// since the news strip fills its choices from them. Most steps run on windows not yet shown, so
// the error list is filled by calling populate() directly.
struct NewsAndErrorsWindowTest : ::testing::Test {
    // The grouping choices come from the settings' descriptions.
    NewsAndErrorsWindowTest()
    {
        builder = std::make_unique<GUIBuilder>(nullptr);
        loadDescriptions(builder->strings());
        settings = std::make_unique<EnvironmentSettings>(false, root.path(), release.path(), QStringList{"Default~~Common"});
    }
    // Settings go first and the builder last, the reverse of how they were made; the directories
    // the settings were given are still there at that point.
    ~NewsAndErrorsWindowTest() override
    {
        settings.reset();
        builder.reset();
    }
    std::unique_ptr<GUIBuilder> builder;
    QTemporaryDir root, release;
    std::unique_ptr<EnvironmentSettings> settings;
};

TEST_F(NewsAndErrorsWindowTest, ErrorListStartsEmptyAndStepsItsGroupings)
{
    ErrorsWindow window("Error List", QIcon(), "ErrorsWindow", nullptr, "$ide_errors_window");
    window.setEmptyText("No issues");
    EXPECT_TRUE(window.historyMenuList()->isEmpty());
    EXPECT_TRUE(window.historyMenuList()->settingsKey().isEmpty());
    EXPECT_EQ(window.defaultDockSite("Edit"), "DockBottom");
    EXPECT_EQ(window.list()->mode(), HistoryListView::GroupedMode);

    // The same two entries serve the whole test. With grouping 0 they stand on the top level
    // without a heading, so reading the top level gives their titles.
    Bookmark warning("a.c", 3, 1, "unused variable", 3), error("b.c", 9, 1, "missing ;", 4);
    window.historyMenuList()->storeBookmark(warning);
    window.historyMenuList()->storeBookmark(error);
    window.list()->populate();
    QStringList titles;
    for (Q3ListViewItem *row = window.list()->firstChild(); row; row = row->nextSibling())
        titles << row->text(0);
    EXPECT_EQ(titles, (QStringList{"unused variable", "missing ;"})) << "in the order they were made";
    QList<int> groupings;
    // Starts from grouping 0 and wraps back to it: 19 for severity, 5 for file, 15 for project,
    // then 0 with no headings.
    for (int step = 0; step < 4; ++step) {
        window.headerClicked(0);
        groupings << window.list()->grouping().first();
    }
    EXPECT_EQ(groupings, (QList<int>{19, 5, 15, 0}));
    // A grouping set from outside is what the grouped view shows; the header's cycle goes on from it.
    window.setGrouping(BookmarkFilter(5, 24, 0));
    EXPECT_EQ(window.list()->grouping().first(), 0) << "stored, not shown before the grouped view is asked for";
    window.groupView();
    EXPECT_EQ(window.list()->grouping(), BookmarkFilter(5, 24, 0));
    // The grouped view now stands on 5, so the click moves to 15, the entry after it in the cycle,
    // and not back to the start.
    window.headerClicked(0);
    EXPECT_EQ(window.list()->grouping().first(), 15);

    // Created after the entries are stored, so it counts clearAll() alone: one signal for two
    // removed entries. The list is empty at once, without another populate().
    QSignalSpy changed(window.historyMenuList(), &HistoryManager::changed);
    window.clearAll();
    EXPECT_EQ(window.list()->childCount(), 0);
    EXPECT_TRUE(window.historyMenuList()->isEmpty());
    EXPECT_EQ(changed.count(), 1);
    window.historyMenuList()->storeBookmark(warning);
    window.list()->populate();

    window.resize(400, 200);
    window.show();
    saveWindowScreenshot(&window, "ErrorListRows");
}

// Compared as QImage, because QPixmap has no comparison of its own. Grouping 19 is the one case
// that takes the bookmark's own picture; the others show a fixed picture for the grouping.
TEST_F(NewsAndErrorsWindowTest, AHeadingsPictureFollowsItsGrouping)
{
    Bookmark file("/src/main.c", 3, 1, "unused", 3);
    struct Case {
        int column;
        QImage picture;
    } cases[] = {
        {2, bookmarkPicture(BookmarkPicture::HighImportance).toImage()},
        {3, bookmarkPicture(BookmarkPicture::Release).toImage()},
        {19, bookmarkPixmap(file, 19, nullptr).toImage()},
        {8, bookmarkPicture(BookmarkPicture::Calendar).toImage()},
        {15, bookmarkPicture(BookmarkPicture::Project).toImage()},
        {16, bookmarkPicture(BookmarkPicture::Folder).toImage()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(groupHeadingPixmap(file, c.column, nullptr).toImage(), c.picture) << c.column;
    // The news test tells date headings from channel headings by these two pictures, which only
    // means something while they differ.
    EXPECT_NE(bookmarkPicture(BookmarkPicture::Calendar).toImage(), bookmarkPicture(BookmarkPicture::Folder).toImage());
}

TEST_F(NewsAndErrorsWindowTest, NewsGroupingFollowsTheSetting)
{
    struct Case {
        int grouping;
        int first;
    };
    // 0 and 1 each have a filter of their own, 2 groups by channel, and 5, beyond the three
    // choices, comes out as the channel grouping too.
    for (const Case &c : {Case{0, 12}, Case{1, 9}, Case{2, 16}, Case{5, 16}})
        EXPECT_EQ(newsGroupingFilter(c.grouping).first(), c.first) << c.grouping;

    HistoryManager news(QString(), 1);
    Bookmark item("https://example.org/a", -1, -1, "Release", 0);
    item.setChannel("Board News");
    item.setCategory("Releases");
    item.setPublished(QDateTime::currentDateTime());
    news.storeBookmark(item);
    RSSWindow window(&news, "Latest &News", QIcon(), "LatestNewsWindow", nullptr, "$ide_latest_news_window");
    EXPECT_EQ(window.defaultDockSite("Edit"), "DockRightMiddle");
    EXPECT_EQ(window.listView()->mode(), HistoryListView::FlatMode);
    EXPECT_EQ(window.listView()->grouping().first(), 12);
    // A missing heading or picture gives a null image, which fails the comparison instead of
    // crashing. The first call comes before show(), so this window's list has to be filled while
    // still hidden.
    const auto headingPicture = [&] {
        Q3ListViewItem *heading = window.listView()->firstChild();
        return heading && heading->pixmap(0) ? heading->pixmap(0)->toImage() : QImage();
    };
    EXPECT_EQ(headingPicture(), bookmarkPicture(BookmarkPicture::Calendar).toImage()) << "grouped by date";

    auto *combo = qobject_cast<CorvelComboBox *>(GUIBuilder::findObject("LatestNewsGroupingCombo"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_TRUE(qobject_cast<QToolButton *>(GUIBuilder::findObject("LatestNewsRefresh")));
    // The second entry repeats the first one's text: the window groups by the entry chosen, while
    // the stored text reads back as its first entry.
    QTest::qWait(0);
    // Emitting the signal stands in for the user's choice without moving the box's own index.
    // Entry 1 must lead to grouping 9 although the setting reads back as 0, whose filter would be
    // 12.
    emit combo->activated(1);
    EXPECT_EQ(environmentSetting("Environment/Latest News/Grouping")->value(), "Grouped by date");
    EXPECT_EQ(environmentSetting("Environment/Latest News/Grouping")->intValue(), 0);
    EXPECT_EQ(window.listView()->grouping().first(), 9);
    emit combo->activated(2);
    EXPECT_EQ(window.listView()->grouping().first(), 16);
    EXPECT_EQ(headingPicture(), bookmarkPicture(BookmarkPicture::Folder).toImage()) << "grouped by channel";
    window.resize(300, 300);
    window.show();
    saveWindowScreenshot(&window, "LatestNewsByChannel");
}

} // namespace
