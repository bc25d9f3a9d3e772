// The configuration chooser: it starts on the active configuration, lists the names sorted, narrows
// to those holding every typed word in any case and names the configuration chosen after closing.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/narrowing/ConfigurationSelector.h>

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const QStringList configurations{"Debug", "Release", "Debug Flash"};

TEST(ConfigurationSelector, StartsOnTheActiveConfigurationNarrowsAndNamesTheChoice)
{
    ConfigurationSelector selector(configurations, "Release", nullptr, "configurations", {});
    selector.show();
    EXPECT_EQ(selector.listBox()->currentText(), "Release");
    EXPECT_EQ(selector.selectedMatch().text, "Release");
    EXPECT_EQ(selector.selectedMatch().highlights, (QList<QPair<int, int>>{{0, 0}})) << "nothing typed, nothing marked";
    EXPECT_FALSE(selector.selectedMatch().icon.isNull());
    EXPECT_EQ(selector.lineEdit()->hintText(), "Search Build Configurations");
    selector.lineEdit()->setText("DEBUG");
    ASSERT_EQ(selector.listBox()->count(), 2u);
    EXPECT_EQ(selector.listBox()->text(1), "Debug Flash");
    EXPECT_EQ(selector.selectedMatch().text, "Debug");
    EXPECT_EQ(selector.selectedMatch().highlights, (QList<QPair<int, int>>{{0, 5}}));
    QSignalSpy chosen(&selector, &ConfigurationSelector::configurationSelected);
    selector.matchActivated(1);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "Debug Flash");
    EXPECT_FALSE(selector.isVisible()) << "closed before it tells";
}

TEST(ConfigurationSelector, NamesAreSortedAndEveryWordMustBeFound)
{
    ConfigurationIterator iterator;
    iterator.setNames({"debug", "Release", "THUMB Debug", "ARM Release", "Debug Flash", "Debug External"});
    using Ranges = QList<QPair<int, int>>;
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
        EXPECT_EQ(texts, c.shown) << c.filter;
        EXPECT_EQ(found.isEmpty() ? Ranges() : found.first().highlights, c.firstHighlights) << c.filter;
    }
}

TEST(ConfigurationSelector, AFilterThatMatchesNothingChoosesNothing)
{
    ConfigurationSelector selector(configurations, "Debug", nullptr, "configurations", {});
    QSignalSpy chosen(&selector, &ConfigurationSelector::configurationSelected);
    selector.lineEdit()->setText("none such");
    EXPECT_TRUE(selector.selectedMatch().text.isEmpty());
    selector.matchActivated(0);
    EXPECT_EQ(chosen.count(), 0);
}

} // namespace
