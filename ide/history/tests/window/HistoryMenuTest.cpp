// The history menus: rebuilt from their store each time they open, at most their count of entries
// under day titles, numbered when the user wants, the manage entry last, and a choice opening
// whatever entry is then in its place.
#include <history/BookmarkPictures.h>
#include <history/BookmarkPresenter.h>
#include <history/HistoryMenu.h>

#include <gui/help/HistoryManager.h>
#include <gui/q3/Q3Action.h>
#include <gui/menus/MenuTitleAction.h>
#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One line of an opened menu: title tells a heading from an entry, whose texts are kept in
// different places.
struct MenuRow
{
    bool title;
    QString text;
};

// Sends the signal a menu gives before it opens, which makes it rebuild without appearing on
// screen. A title action keeps its text in its widget, so it is read from there and not from the
// action. Call this again after a change to see the new rows.
QList<MenuRow> menuRows(QMenu &menu)
{
    emit menu.aboutToShow();
    QList<MenuRow> rows;
    for (QAction *action : menu.actions()) {
        if (auto *title = qobject_cast<MenuTitleAction *>(action))
            rows.append({true, title->defaultWidget()->property("text").toString()});
        else
            rows.append({false, action->text()});
    }
    return rows;
}

class HistoryMenuTest : public ::testing::Test
{
protected:
    void visit(const QString &path, int daysAgo)
    {
        Bookmark bookmark(path, -1, -1, QString(), 0);
        // Each visit is dated one second earlier for every bookmark already stored. Within one day
        // the first file visited is therefore the newest: f0.c comes before f1.c, without two
        // equal times.
        bookmark.setLastVisited(QDateTime::currentDateTime().addDays(-daysAgo).addSecs(-store.count()));
        store.storeBookmark(bookmark);
    }

    // The menus hold pointers to these members and are local to the tests, so they are gone before
    // the store, filter and presenter are.
    HistoryManager store{QString(), 0};
    BookmarkFilter lastVisited{7, 0, 0};
    BookmarkPresenter byDay{7, 0};
    QWidget parent;
};

// The manage action is passed in but must not appear: with nothing stored, the note is the only
// row.
TEST_F(HistoryMenuTest, AnEmptyStoreShowsOnlyADisabledNote)
{
    Q3Action manage("Recent Files", QString(), QKeySequence(), &parent, "manage");
    HistoryMenu menu(&store, &lastVisited, &byDay, &parent, nullptr, 20, &manage);
    const QList<MenuRow> rows = menuRows(menu);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text, "(No History)");
    EXPECT_FALSE(menu.actions().first()->isEnabled());
}

TEST_F(HistoryMenuTest, EntriesAreCutToTheCountGroupedByDayAndEndWithTheManageEntry)
{
    // Three files fall on today and 22 on yesterday. The limit of 20 keeps all three and 17 of the
    // others, so the cut lies inside the second group.
    for (int i = 0; i < 25; ++i)
        visit(QStringLiteral("/src/f%1.c").arg(i), i < 3 ? 0 : 1);
    Q3Action manage("Recent Files", QString(), QKeySequence(), &parent, "manage");
    HistoryMenu menu(&store, &lastVisited, &byDay, &parent, nullptr, 20, &manage);
    const QList<MenuRow> rows = menuRows(menu);
    QStringList titles;
    int entries = 0;
    // Both branches are cast to void because a conditional expression needs operands of matching
    // type.
    for (const MenuRow &row : rows)
        row.title ? void(titles << row.text) : void(++entries);
    EXPECT_EQ(titles, QStringList({"Today", "Yesterday", "Manage Recent Files  "}));
    EXPECT_EQ(entries, 21) << "twenty entries and the manage action";
    EXPECT_EQ(rows.at(1).text, "f0.c");
    EXPECT_EQ(rows.last().text, "Recent Files");
    // Each entry shows its bookmark's picture and tip.
    QAction *first = menu.actions().at(1);
    // Asks the store for its newest bookmark with the menu's own filter, so the picture and tip
    // are compared with what the first entry stands for.
    const QList<Bookmark> newest = store.selectBookmarks(lastVisited, 1);
    ASSERT_EQ(newest.size(), 1);
    EXPECT_FALSE(first->icon().isNull());
    EXPECT_EQ(first->icon().availableSizes().value(0), bookmarkPixmap(newest.first(), 1, bookmarkFileTypes()).size());
    EXPECT_EQ(first->toolTip(), byDay.itemTip(newest.first()));
}

// The same menu is opened before and after the setting changes, which shows that the setting is
// read at each opening. Row 0 is the day title, so row 9 is the ninth entry, f8.c, and row 10 the
// first without a number. In Qt the & makes the digit a keyboard shortcut.
TEST_F(HistoryMenuTest, WithNumberedMenusTheFirstNineEntriesCarryTheirNumber)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    EnvironmentPropertyValue *numbered = environmentSetting(QStringLiteral("Environment/Number Menus"));
    ASSERT_NE(numbered, nullptr);
    for (int i = 0; i < 12; ++i)
        visit(QStringLiteral("/src/f%1.c").arg(i), 0);
    HistoryMenu menu(&store, &lastVisited, &byDay, &parent, nullptr, 20, nullptr);
    EXPECT_EQ(menuRows(menu).at(1).text, "f0.c") << "off by default";
    numbered->setValue(true);
    const QList<MenuRow> rows = menuRows(menu);
    ASSERT_EQ(rows.size(), 13) << "the day title and twelve entries";
    EXPECT_EQ(rows.at(1).text, "&1 f0.c");
    EXPECT_EQ(rows.at(9).text, "&9 f8.c");
    EXPECT_EQ(rows.at(10).text, "f9.c") << "the tenth has no number";
}

TEST_F(HistoryMenuTest, AChoiceOpensTheEntryNowInItsPlace)
{
    for (int i = 0; i < 5; ++i)
        visit(QStringLiteral("/src/f%1.c").arg(i), 1);
    HistoryMenu menu(&store, &lastVisited, &byDay, &parent, "RecentFilesMenu", 20, nullptr);
    menuRows(menu);
    QStringList opened;
    QObject::connect(&menu, &HistoryMenu::linkClicked, [&](const Bookmark &b) { opened << b.url(); });
    visit("/src/new.c", 0);
    menu.selectMenuItem(3);
    menu.selectMenuItem(6);
    EXPECT_EQ(opened, QStringList({"/src/f2.c"})) << "the new entry is first; no seventh entry opens nothing";
}

TEST(BookmarkPresenter, GroupsEntriesAndTips)
{
    Bookmark page("https://docs.example.co.uk/guide.htm", -1, -1, "Guide", 0);
    page.setRating(2);
    EXPECT_EQ(BookmarkPresenter(3, 0).groupText(page), "2 Star");
    EXPECT_EQ(BookmarkPresenter(11, 0).groupText(page), "docs.example (docs.example.co.uk)");
    EXPECT_EQ(BookmarkPresenter(11, 0).groupText(Bookmark("https://www.example.com/", -1, -1, "x", 0)),
              "example (www.example.com)");
    EXPECT_EQ(BookmarkPresenter(11, 0).groupText(Bookmark("http://intranet/", -1, -1, "x", 0)), " (intranet)");
    EXPECT_EQ(BookmarkPresenter(11, 0).groupText(Bookmark("/src/a.c", -1, -1, "x", 0)), "<Computer>");
    EXPECT_EQ(BookmarkPresenter(7, 0).itemText(page), "Guide");
    EXPECT_EQ(BookmarkPresenter(7, 0).itemTip(page), page.url());
    EXPECT_EQ(BookmarkPresenter(7, 2).itemTip(page), "") << "only the first entry style shows the address";
    EXPECT_EQ(BookmarkPresenter(7, 4).itemTip(page), "");
    EXPECT_EQ(BookmarkPresenter(7, 5).itemText(page), "docs.example.co.uk");
    const Bookmark file("/work/src/main.c", -1, -1, "main", 0);
    // Styles 4 and 3 both put the file name before its folder; style 3 adds the title after a tab.
    EXPECT_EQ(BookmarkPresenter(7, 4).itemText(file), "main.c - /work/src");
    EXPECT_EQ(BookmarkPresenter(7, 3).itemText(file), "main.c - /work/src\tmain");
}

} // namespace
