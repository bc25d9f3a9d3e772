// The solution-load progress in the build log: steps nest as groups, the outermost one carries the
// kind's bit and the bar, messages and warnings land in the open group and are kept.
#include <projectexplorer/CorvelProjectLoadProgress.h>

#include <build/log/BuildLog.h>

#include <gtest/gtest.h>

// Drives a CorvelProjectLoadProgress against a real BuildLog and checks both sides: the log's item
// tree, flags and step counts, and the progress object's own depth, outermost group and message
// list. The progress writes into the log it is handed by pointer, so the log is built first and
// outlives it. Step counts are taken only between beginGroup and endGroup, because the outermost
// open group carries them.
TEST(CorvelProjectLoadProgress, StepsNestAsBuildLogGroupsWithTheBarOnTheOutermost)
{
    BuildLog log;
    CorvelProjectLoadProgress progress(&log);
    progress.beginGroup(QStringLiteral("Loading solution demo.duz"), 2);
    // Fetched while the group is open: outermostGroup() is null after the last endGroup, but the
    // item stays in the log and is checked there.
    BuildLogItem *outer = progress.outermostGroup();
    ASSERT_NE(outer, nullptr);
    progress.beginGroup(QStringLiteral("Mapping project App"), 0);
    progress.message(QStringLiteral("note"));
    progress.warning(QStringLiteral("careful"));
    progress.setProgress(1, 3);
    EXPECT_EQ(progress.depth(), 2);
    progress.endGroup();
    progress.setProgress(2, 3);
    progress.endGroup();

    EXPECT_EQ(log.allText(), "Loading solution demo.duz\n  Mapping project App\n    note\n    careful");
    ASSERT_EQ(log.root()->childCount(), 1);
    EXPECT_EQ(outer, log.root()->child(0));
    // Kind 2's bit goes on the outermost group only.
    EXPECT_EQ(outer->flags() & 0xE0000, 0x20000);
    EXPECT_EQ(outer->child(0)->flags() & 0xE0000, 0);
    EXPECT_EQ(outer->totalSteps, 3);
    EXPECT_EQ(outer->doneSteps, 2);
    EXPECT_EQ(outer->child(0)->totalSteps, 0) << "inner groups have no bar";
    EXPECT_EQ(progress.messages(), QStringList({"note", "careful"}));
    EXPECT_EQ(progress.depth(), 0);
    EXPECT_EQ(progress.outermostGroup(), nullptr);
}

TEST(CorvelProjectLoadProgress, EachKindMarksItsOutermostGroup)
{
    const struct
    {
        int kind;
        int bit;
    } cases[] = {{0, 0x40000}, {1, 0}, {2, 0x20000}, {3, 0x80000}, {7, 0}};
    for (const auto &c : cases) {
        BuildLog log;
        CorvelProjectLoadProgress progress(&log);
        progress.beginGroup(QStringLiteral("step"), c.kind);
        // 0xE0000 is 0x80000 | 0x40000 | 0x20000, so the mask compares just these three bits;
        // kinds 1 and 7 must leave all of them clear.
        EXPECT_EQ(progress.outermostGroup()->flags() & 0xE0000, c.bit) << "kind " << c.kind;
    }
}

TEST(CorvelProjectLoadProgress, WithoutOpenStepsEndAndProgressChangeNothing)
{
    BuildLog log;
    // Opened on the log directly, so the progress still counts depth 0 and its endGroup has
    // nothing of its own to close.
    log.beginGroup(QStringLiteral("someone else's"), 0);
    CorvelProjectLoadProgress progress(&log);
    progress.endGroup();
    progress.setProgress(1, 2);
    EXPECT_EQ(progress.depth(), 0);
    EXPECT_EQ(log.groupItem(), log.root()->child(0)) << "a group the progress did not open stays open";
}

TEST(CorvelProjectLoadProgress, TheBarRepaintsWhenItsValueOrTotalChangesAndOnlyThen)
{
    BuildLog log;
    CorvelProjectLoadProgress progress(&log);
    progress.beginGroup(QStringLiteral("Loading solution demo.duz"), 2);
    BuildLogItem *outer = progress.outermostGroup();
    int repaints = 0;
    QObject::connect(&log, &BuildLog::itemChanged, [&](BuildLogItem *item) { repaints += item == outer; });

    const struct
    {
        int value;
        int total;
        bool repainted;
    } steps[] = {{0, 4, true}, {0, 4, false}, {1, 4, true}, {1, 5, true}, {1, 5, false}};
    // The steps build on each other: 1 of 5 follows 1 of 4, so there the total alone causes the
    // repaint.
    for (const auto &step : steps) {
        const int before = repaints;
        progress.setProgress(step.value, step.total);
        EXPECT_EQ(repaints > before, step.repainted) << step.value << " of " << step.total;
        EXPECT_EQ(outer->doneSteps, step.value);
        EXPECT_EQ(outer->totalSteps, step.total);
    }
}
