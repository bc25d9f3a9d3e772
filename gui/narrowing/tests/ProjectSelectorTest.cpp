// The project chooser: how project names are shown, narrowing by a substring of that text, and
// the raw name of the chosen project.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/groups/ShellHost.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/narrowing/ProjectIterator.h>
#include <gui/narrowing/ProjectSelector.h>

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Solution : public ShellHost
{
public:
    // These are raw names, with the place in brackets. The list shows another text for them, and
    // the tests check that the raw form comes back on a choice.
    QStringList projectNames() override { return {"boot", "blinky(samples,board)", "usb(host)"}; }
    QString activeProjectName() override { return QStringLiteral("usb(host)"); }
};

TEST(ProjectSelector, NamesWithAPlaceShowWhereTheProjectLies)
{
    // The text before the first bracket is the name and the text inside it is the place, with " >
    // " for each comma. What follows the first closing bracket is dropped, so "a(b)(c)" becomes "a
    // in b".
    const std::pair<const char *, const char *> cases[] = {
        {"boot", "boot"},
        {"blinky(samples,board)", "blinky in samples > board"},
        {"usb(host)", "usb in host"},
        {"a(b)(c)", "a in b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProjectIterator::displayText(c.first), c.second) << c.first;
}

TEST(ProjectSelector, StartsOnTheActiveProjectNarrowsAndNamesTheChoice)
{
    Solution solution;
    // Installed before the selector is built, since its list is expected to be filled before it is
    // even shown. The inner blocks destroy each selector before the host is taken out.
    ShellHost::install(&solution);
    {
        ProjectSelector selector(nullptr, "projects", {});
        EXPECT_EQ(currentMatchText(selector.listBox()), "usb in host");
        EXPECT_EQ(selector.listBox()->count(), 3u);
        // The capitals show that case is ignored. The place is part of the text searched, so a
        // project can be found by where it lies.
        selector.lineEdit()->setText("SAMPLES");
        ASSERT_EQ(selector.listBox()->count(), 1u);
        EXPECT_EQ(matchText(selector.listBox(), 0), "blinky in samples > board");
        selector.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&selector));
        QSignalSpy chosen(&selector, &ProjectSelector::projectSelected);
        QTest::keyClick(selector.lineEdit(), Qt::Key_Return);
        ASSERT_EQ(chosen.count(), 1);
        // The signal carries the raw name from the host, not the "blinky in samples > board" that
        // the row shows.
        EXPECT_EQ(chosen.at(0).at(0).toString(), "blinky(samples,board)");
    }
    {
        // A click on a row chooses it as Return does, and names it once.
        ProjectSelector selector(nullptr, "projects", {});
        selector.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&selector));
        QSignalSpy chosen(&selector, &ProjectSelector::projectSelected);
        CorvelListBox *list = selector.listBox();
        // The selector starts on "usb in host", so a click on row 0 has to choose the row under
        // the mouse and not the current one.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(list->item(0)).center());
        ASSERT_EQ(chosen.count(), 1);
        EXPECT_EQ(chosen.at(0).at(0).toString(), "boot");
    }
    ShellHost::install(nullptr);
}

TEST(ProjectSelector, EachProjectCarriesItsNameIndexAndTheActiveMark)
{
    Solution solution;
    ShellHost::install(&solution);
    const QList<MatchResult> all = ProjectIterator().match("");
    ASSERT_EQ(all.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The raw name travels in path, next to the display text, so it need not be worked back
        // from what is shown.
        EXPECT_EQ(all[i].path, solution.projectNames()[i]);
        EXPECT_EQ(all[i].line, i) << "the index in the project list";
        EXPECT_EQ(all[i].annotation, i == 2 ? "Active" : "") << i;
        EXPECT_EQ(all[i].highlights, (QList<QPair<int, int>>{{0, 0}}));
        EXPECT_FALSE(all[i].icon.isNull());
    }
    // The filter is one substring, blank included, not separate words. In "blinky in samples >
    // board" it begins at 7 and is four characters long.
    const QList<MatchResult> in = ProjectIterator().match("in s");
    ASSERT_EQ(in.size(), 1);
    EXPECT_EQ(in[0].text, "blinky in samples > board");
    EXPECT_EQ(in[0].highlights, (QList<QPair<int, int>>{{7, 4}}));
    // Still the index in the whole project list, although this is the single row found.
    EXPECT_EQ(in[0].line, 1);
    ShellHost::install(nullptr);
}

} // namespace
