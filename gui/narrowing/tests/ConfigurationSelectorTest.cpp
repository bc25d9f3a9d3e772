// The configuration chooser: it starts on the active configuration, lists the names sorted, narrows
// to those holding every typed word in any case and makes the chosen one active after closing.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/groups/ShellHost.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/narrowing/ConfigurationIterator.h>
#include <gui/narrowing/ConfigurationSelector.h>

#include <gtest/gtest.h>

namespace {

// The main window as the chooser sees it: the active project's configurations and the active one.
class Project : public ShellHost
{
public:
    // Gives back the current value of names, so a test can change the configurations between two
    // calls.
    QStringList configurationNames() override { return names; }
    QString activeBuildConfiguration() override { return active; }
    // What the main window is asked to make active, and whether the chooser was still open then.
    void setBuildConfiguration(const QString &configuration) override
    {
        chosen.append(configuration);
        // Read during the call itself, because afterwards the chooser is closed in either case and
        // the order could no longer be told. Without a chooser set it is false.
        chooserOpenWhenChosen = chooser && chooser->isVisible();
    }
    QStringList names{"Debug", "Release", "Debug Flash"};
    QString active;
    QStringList chosen;
    // Set by the test that needs it and not owned: it points to a selector on that test's stack.
    QWidget *chooser = nullptr;
    bool chooserOpenWhenChosen = false;
};

class ConfigurationSelectorTest : public ::testing::Test
{
protected:
    // The host is in place before the test body builds a selector, and TearDown() takes it out
    // while project still exists.
    void SetUp() override { ShellHost::install(&project); }
    void TearDown() override { ShellHost::install(nullptr); }
    Project project;
};

TEST_F(ConfigurationSelectorTest, StartsOnTheActiveConfigurationNarrowsAndMakesTheChoiceActive)
{
    // Set before the selector is built, so that it has an active configuration to start on.
    project.active = "Release";
    ConfigurationSelector selector(nullptr, "configurations", {});
    project.chooser = &selector;
    selector.show();
    EXPECT_EQ(currentMatchText(selector.listBox()), "Release");
    EXPECT_EQ(selector.selectedMatch().text, "Release");
    // With an empty filter the highlights are not an empty list but one range of length zero at
    // the start.
    EXPECT_EQ(selector.selectedMatch().highlights, (QList<QPair<int, int>>{{0, 0}})) << "nothing typed, nothing marked";
    EXPECT_FALSE(selector.selectedMatch().icon.isNull());
    EXPECT_EQ(selector.lineEdit()->hintText(), "Search Build Configurations");
    // "Debug" and "Debug Flash" remain. The old row "Release" is gone, so the current row falls to
    // the first match, marked from 0 over five characters.
    selector.lineEdit()->setText("DEBUG");
    ASSERT_EQ(selector.listBox()->count(), 2u);
    EXPECT_EQ(matchText(selector.listBox(), 1), "Debug Flash");
    EXPECT_EQ(selector.selectedMatch().text, "Debug");
    EXPECT_EQ(selector.selectedMatch().highlights, (QList<QPair<int, int>>{{0, 5}}));
    // Row 1 is activated while row 0 is current, so the name has to come from the row passed in
    // and not from the selection.
    selector.matchActivated(1);
    EXPECT_EQ(project.chosen, QStringList{"Debug Flash"});
    EXPECT_FALSE(project.chooserOpenWhenChosen) << "closed before the main window is asked";
    EXPECT_FALSE(selector.isVisible());
}

TEST_F(ConfigurationSelectorTest, TheNamesAreReadAtEveryCallAndNoneWithoutASolution)
{
    // Made once and kept through all the changes below, so names stored at construction or at the
    // first call would be noticed.
    ConfigurationIterator iterator;
    ASSERT_EQ(iterator.match("").size(), 3);
    project.names.append("Debug Trace");
    const QList<MatchResult> found = iterator.match("trace");
    ASSERT_EQ(found.size(), 1) << "a configuration added since the last call";
    EXPECT_EQ(found[0].text, "Debug Trace");
    project.names.clear();
    EXPECT_TRUE(iterator.match("").isEmpty());
    ShellHost::install(nullptr);
    EXPECT_TRUE(iterator.match("").isEmpty()) << "no main window, no solution";
}

TEST_F(ConfigurationSelectorTest, NamesAreSortedAndEveryWordMustBeFound)
{
    ConfigurationIterator iterator;
    // The single lower-case "debug" shows the sort order: names are compared by character,
    // capitals come before small letters, and so it ends up last.
    project.names = QStringList{"debug", "Release", "THUMB Debug", "ARM Release", "Debug Flash", "Debug External"};
    using Ranges = QList<QPair<int, int>>;
    // Holds the highlights of the first row shown. Ranges come in the order the words were typed,
    // not by position: "release arm" on "ARM Release" gives {4, 7} and then {0, 3}. A lone "e"
    // marks each place it occurs, at 5, 7 and 10, and a word typed twice is marked twice.
    struct Case {
        const char *filter;
        QStringList shown;
        Ranges firstHighlights;
    } cases[] = {
        {"", {"ARM Release", "Debug External", "Debug Flash", "Release", "THUMB Debug", "debug"}, {{0, 0}}},
        {"   ", {"ARM Release", "Debug External", "Debug Flash", "Release", "THUMB Debug", "debug"}, {{0, 0}}},
        {"release arm", {"ARM Release"}, {{4, 7}, {0, 3}}},
        {"  flash   DEBUG ", {"Debug Flash"}, {{6, 5}, {0, 5}}},
        {"ext deb", {"Debug External"}, {{6, 3}, {0, 3}}},
        {"ext xyz", {}, {}},
        {"e", {"ARM Release", "Debug External", "Debug Flash", "Release", "THUMB Debug", "debug"},
         {{5, 1}, {7, 1}, {10, 1}}},
        {"debug debug", {"Debug External", "Debug Flash", "THUMB Debug", "debug"}, {{0, 5}, {0, 5}}},
        {"debug release", {}, {}},
    };
    for (const Case &c : cases) {
        const QList<MatchResult> found = iterator.match(QLatin1String(c.filter));
        QStringList texts;
        for (const MatchResult &m : found)
            texts << m.text;
        // Comparing the lists as a whole checks the order of the names as well as which ones are
        // found.
        EXPECT_EQ(texts, c.shown) << c.filter;
        // first() must not be called on an empty list, so a filter without matches is compared
        // with empty ranges.
        EXPECT_EQ(found.isEmpty() ? Ranges() : found.first().highlights, c.firstHighlights) << c.filter;
    }
}

TEST_F(ConfigurationSelectorTest, AFilterThatMatchesNothingChoosesNothing)
{
    // An active configuration is set, so a choice made in spite of the filter would have a name to
    // fall back on and would be noticed.
    project.active = "Debug";
    ConfigurationSelector selector(nullptr, "configurations", {});
    selector.lineEdit()->setText("none such");
    EXPECT_TRUE(selector.selectedMatch().text.isEmpty());
    // The filter has removed row 0, so activating it must not ask the main window for anything.
    selector.matchActivated(0);
    EXPECT_TRUE(project.chosen.isEmpty());
}

} // namespace
