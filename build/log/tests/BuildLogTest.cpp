/*
 * Exercises the log without a window: each test fills its own BuildLog with groups, messages and
 * parsed output, then checks the resulting rows, counts, text lines and locations. Groups begun
 * without a parent nest in the current group, while an explicit parent leaves the current group
 * alone, and many expectations rest on that difference. FieldParser stands between the output
 * lines and the bookmarks, so the rules for notes and hits can be tried with short strings. The
 * timing tests move a row's start back instead of waiting, and repaints are counted through the
 * itemChanged signal.
 */
#include "BuildLog.h"
#include "FileLineTracker.h"
#include "Path.h"

#include <gtest/gtest.h>

namespace {
// A parser whose lines are "kind|file|line|title".
class FieldParser : public DiagnosticParser
{
public:
    bool parse(const QString &line, Bookmark &bookmark, bool) override
    {
        // Empty fields are kept by the split, so "2||0|text" still has four fields and gives a
        // bookmark without a file. A title containing a bar makes a fifth field and the line is
        // refused.
        const QStringList fields = line.split('|');
        if (fields.size() != 4)
            return false;
        bookmark = Bookmark(fields[1], fields[2].toInt(), -1, fields[3], fields[0].toInt());
        return true;
    }
};
}

// Checks that a counted message raises the counters of the step and of the build above it, but not
// its own.
TEST(BuildLog, MessagesCountIntoEveryAncestorUnlessNoCount)
{
    BuildLog log;
    BuildLogItem *build = log.beginGroup("Build", 0);
    BuildLogItem *step = log.beginGroup("Compiling", 0);
    // A fatal message raises the error counter as well, so the single error expected below comes
    // from this line and not from the quiet one.
    log.addMessage("fatal", 5);
    log.addMessage("quiet error", 4 | BuildLogFlags::NoCount);
    log.addWarning("careful");
    for (BuildLogItem *group : {build, step}) {
        EXPECT_EQ(group->fatalCount, 1);
        EXPECT_EQ(group->errorCount, 1);
        EXPECT_EQ(group->warningCount, 1);
    }
    EXPECT_EQ(step->child(0)->errorCount, 0) << "a message does not count into itself";
    EXPECT_EQ(step->child(2)->statusText, "Completed");
    // The text "Idle" adds no row: the current group comes back instead and the step keeps its
    // three children.
    EXPECT_EQ(log.addMessage("Idle"), step);
    EXPECT_EQ(step->childCount(), 3);
}

// Completed and terminated exclude each other: whichever state a row reaches first stays, whatever
// is called afterwards.
TEST(BuildLog, EndGroupCompletesOnceAndStoresTheBadge)
{
    BuildLog log;
    BuildLogItem *group = log.beginGroup("Copying", BuildLogFlags::EchoToText);
    for (int i = 0; i < 3; ++i)
        log.addMessage("file");
    // The placeholder is filled with 3 after the three messages. Ending without a group argument
    // closes the current one, and as it has no parent group, no current group is left.
    log.endGroup("", "%1 files");
    EXPECT_EQ(group->badgeText, "3 files");
    EXPECT_EQ(log.groupItem(), nullptr);
    // QString() is null, which is not the same as the empty string: null means that no badge was
    // given, so the stored one survives a second end.
    log.endGroup(group, "", QString());
    EXPECT_EQ(group->badgeText, "3 files") << "a null badge leaves it";
    log.terminated(group);
    EXPECT_EQ(group->statusText, "Completed");
    EXPECT_FALSE(group->flags() & BuildLogFlags::Terminated);

    BuildLogItem *running = log.beginGroup("Linking", 0);
    log.terminated(running);
    EXPECT_TRUE(running->flags() & BuildLogFlags::Terminated);
    EXPECT_EQ(running->statusText, "Terminated");
    // Completing a row that was already stopped must not turn its status into "Completed".
    running->markCompleted();
    EXPECT_EQ(running->statusText, "Terminated");
    ASSERT_FALSE(log.textLines().empty());
    // An echoed line ends with the terminal reset sequence before its newline; without a building
    // thread it has no number in front.
    EXPECT_EQ(log.textLines()[0].text, "Copying\x1b[0m\n");
}

// The thread number is written before the text, as in "3> step", and the class of a line comes
// from its echo flag.
TEST(BuildLog, EchoedLinesCarryTheThreadAndTheirClass)
{
    BuildLog log;
    BuildLogItem *group = log.beginGroup(nullptr, "step", BuildLogFlags::EchoToText, 3);
    log.addMessage(3, group, "cc -c a.c", BuildLogFlags::EchoToText | BuildLogFlags::EchoClass1);
    // One word carries both parts: the low byte is the kind, here a warning, and the high bits
    // hold the echo flags.
    log.addMessage(3, group, "careful", BuildLogFlags::EchoToText | BuildLogFlags::EchoClass3 | 3);
    ASSERT_EQ(log.textLines().size(), 3u);
    EXPECT_EQ(log.textLines()[0].text, "3> step\x1b[0m\n");
    EXPECT_EQ(log.textLines()[1].lineClass, 1);
    EXPECT_EQ(log.textLines()[2].lineClass, 3);
    EXPECT_EQ(log.groupItem(), nullptr) << "an explicit parent leaves the current group";
}

// Follows one result through the row text, the locations list and the line tracker, and then
// checks that clearing empties all of them.
TEST(BuildLog, ResultsAreLocatedTrackedAndPrefixedAsPlainRows)
{
    BuildLog log;
    Bookmark hit("/src/a.c", 12, 3, "int value;", 1);
    BuildLogItem *row = log.addResult(hit, BuildLogFlags::PlainRow, 4, 5);
    const QString prefix = "/src/a.c(12):";
    EXPECT_EQ(row->messageText(), prefix + "int value;");
    // The highlight is given relative to the title and has to move with the prefix. The prefix is
    // 13 characters long, so 4 becomes 17, the start of "value".
    EXPECT_EQ(row->highlightStart, prefix.size() + 4);
    EXPECT_EQ(row->locationIndex, 0);
    EXPECT_EQ(log.lineTracker()->currentLine(Path("/src/a.c"), 12), 12);
    EXPECT_EQ(log.lineTracker()->objectName(), "output-log-file-line-tracker");
    log.fileLinesChanged(Path("/src/a.c"), 1, 2);
    EXPECT_EQ(log.lineTracker()->currentLine(Path("/src/a.c"), 12), 14);

    // A current location and an open group are set up first, so that the checks after clear() can
    // tell a reset from a value that was never set.
    log.setCurrentLocation(0);
    log.beginGroup("after", 0);
    log.clear();
    EXPECT_EQ(log.groupItem(), nullptr);
    EXPECT_EQ(log.currentLocation(), -1);
    EXPECT_TRUE(log.locations().empty());
    EXPECT_EQ(log.root()->childCount(), 0);
    EXPECT_EQ(log.lineTracker()->currentLine(Path("/src/a.c"), 12), -1);
}

// Totals are taken from the top-level rows, and groups that stayed empty disappear in the same
// call.
TEST(BuildLog, TotalsSumTopLevelCountsAndPruneEmptyGroups)
{
    BuildLog log;
    log.beginGroup("Build A", 0);
    log.beginGroup("empty step", 0);
    log.endGroup();
    log.addError("broken");
    log.endGroup();
    log.beginGroup("Build B", 0);
    log.addWarning("hm");
    log.endGroup();
    log.beginGroup("nothing", 0);
    log.endGroup();
    int errors = 0, warnings = 0, notes = 0;
    // The result still counts the group "nothing", so it is 3, while only two top-level rows are
    // left afterwards. The empty step inside Build A is gone too, which leaves just the error
    // there.
    EXPECT_EQ(log.totals(errors, warnings, notes), 3);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(log.root()->childCount(), 2);
    EXPECT_EQ(log.root()->child(0)->childCount(), 1);
    // Messages collected when their groups ended, in tree order; severity search skips their
    // empty titles.
    EXPECT_EQ(log.locations().size(), 2u);
    EXPECT_EQ(log.findNextBySeverity(4, 0), -1);
}

// Notes attach to the row before them, while hits of kind 1 wait and attach to the next row of
// another kind.
TEST(BuildLogOutput, NotesNestUnderTheirErrorAndFindsWaitForTheNextDiagnostic)
{
    BuildLog log;
    FieldParser parser;
    BuildLogItem *build = log.beginGroup("Build", 0);
    BuildLogItem *step = log.beginGroup("Compiling", 0);
    BuildLogItem *error = log.processOutput(1, &parser, step, "4|/a.c|3|bad", true);
    BuildLogItem *note = log.processOutput(1, &parser, step, "2|/a.c|1|declared here", true);
    ASSERT_TRUE(error && note);
    EXPECT_EQ(note->parent(), error);
    // The counting starts at the step and not at the row the note is nested under. The note counts
    // itself, the step and the build count it, and the error between them does not.
    EXPECT_EQ(error->noteCount, 0);
    EXPECT_EQ(note->noteCount, 1);
    EXPECT_EQ(step->noteCount, 1);
    EXPECT_EQ(build->noteCount, 1);
    EXPECT_EQ(note->bookmark().category(), "Build Results");

    log.processOutput(1, &parser, step, "1|/b.c|5|hit one", false);
    log.processOutput(1, &parser, step, "1|/b.c|6|hit two", false);
    EXPECT_EQ(step->findCount, 2);
    // This warning ends the wait: both hits are recreated below it in their order and the waiting
    // rows are deleted. The step is left with two children, the error and the warning.
    BuildLogItem *warning = log.processOutput(1, &parser, step, "3|/b.c|7|then this", false);
    ASSERT_EQ(warning->childCount(), 2);
    EXPECT_EQ(warning->child(0)->messageText(), "hit one");
    EXPECT_EQ(warning->child(1)->messageText(), "hit two");
    EXPECT_EQ(step->childCount(), 2);
    // Moving a hit neither raises nor lowers the step's counter; it was counted when the hit
    // arrived.
    EXPECT_EQ(step->findCount, 2);

    BuildLogItem *plain = log.processOutput(1, &parser, step, "0|/c.c|9|located only", false);
    EXPECT_EQ(step->errorCount + step->warningCount + step->noteCount, 3);
    EXPECT_EQ(plain->kind(), 0);
    BuildLogItem *second = log.processOutput(1, &parser, step, "2|/a.c|2|another", true);
    EXPECT_EQ(second->parent(), step) << "a note after a plain row";
    // Only kinds above 0 with a file and a line are tracked, so the plain row's line is unknown to
    // the tracker.
    EXPECT_EQ(log.lineTracker()->currentLine(Path("/c.c"), 9), -1);
    EXPECT_EQ(log.lineTracker()->currentLine(Path("/a.c"), 3), 3);

    // Without a parser no row is made, but the line has already been written to the text page,
    // which the total of nine below includes.
    EXPECT_EQ(log.processOutput(1, nullptr, step, "4|/a.c|3|bad", true), nullptr);
    EXPECT_EQ(log.processOutput(1, &parser, step, "not a diagnostic", true), nullptr);
    EXPECT_EQ(log.textLines().size(), 9u) << "every line reaches the text page";
}

// Ending the step puts the hit into the locations list while it is still waiting for a diagnostic,
// so the later move has to replace the list entry as well.
TEST(BuildLogOutput, AHitListedBeforeItMovesIsListedAsItsMovedRow)
{
    BuildLog log;
    FieldParser parser;
    BuildLogItem *build = log.beginGroup("Build", 0);
    BuildLogItem *step = log.beginGroup(build, "Compiling", 0);
    log.processOutput(1, &parser, step, "1|/b.c|5|hit", false);
    log.endGroup(step);
    ASSERT_EQ(log.locations().size(), 1u);
    // The warning goes under the build, not under the step that holds the hit, so the hit moves
    // from one group to another. Its old row is deleted, and an entry not replaced would point at
    // freed memory.
    BuildLogItem *warning = log.processOutput(1, &parser, build, "3|/b.c|7|then this", false);
    ASSERT_EQ(warning->childCount(), 1);
    EXPECT_EQ(log.locations()[0], warning->child(0)) << "the list never keeps the deleted row";
}

TEST(BuildLogOutput, LinkerInformationOpensTheGroupsAbove)
{
    BuildLog log;
    FieldParser parser;
    BuildLogItem *project = log.beginGroup("Building App", 0);
    BuildLogItem *link = log.beginGroup("Linking app.elf", 0);
    // Two texts have to match: a title starting with "Info:" and a group starting with "Linking".
    // Opening begins at the group's parent, so the link step itself stays closed.
    log.processOutput(0, &parser, link, "2||0|Info: 1200 bytes of code", false);
    EXPECT_TRUE(project->open);
    EXPECT_FALSE(link->open);
}

// The list holds the kinds 2, 3, 2, 3 at indexes 0 to 3. A search that finds no more of its kind
// goes on with the next lower one, and kind 0 finds nothing.
TEST(BuildLog, SeverityNavigationFallsBackToLowerKinds)
{
    BuildLog log;
    log.addResult(Bookmark("/a.c", 1, 1, "note one", 2), 0);
    log.addResult(Bookmark("/a.c", 2, 1, "warning one", 3), 0);
    log.addResult(Bookmark("/a.c", 3, 1, "note two", 2), 0);
    log.addResult(Bookmark("/a.c", 4, 1, "warning two", 3), 0);
    EXPECT_EQ(log.findNextBySeverity(3, 2), 3);
    EXPECT_EQ(log.findNextBySeverity(4, 0), 1) << "no errors: the first warning";
    EXPECT_EQ(log.findNextBySeverity(3, 4), 0) << "past the last warning: notes from the start";
    EXPECT_EQ(log.findPreviousBySeverity(3, 2), 1);
    EXPECT_EQ(log.findPreviousBySeverity(3, -1), 2) << "no valid start: the last note";
    EXPECT_EQ(log.findPreviousBySeverity(3, 4), 3) << "a start past the end: the last warning";
    EXPECT_EQ(log.findNextBySeverity(0, 0), -1);
    EXPECT_EQ(log.findNextBySeverity(3, -1), 0) << "a start before the list: notes from the top";
}

// The first-row counters read only the first top-level row, and the progress setters repaint only
// when a value changes.
TEST(BuildLog, RowsStartEmptyTheFirstRowCountsAndProgressRepaintsOnlyWhenItChanges)
{
    BuildLog log;
    EXPECT_EQ(log.firstRowErrors() + log.firstRowWarnings() + log.firstRowNotes(), 0) << "an empty log";
    BuildLogItem *build = log.beginGroup("Build", BuildLogFlags::Timed);
    EXPECT_TRUE(build->text() == "Build");
    EXPECT_EQ(build->errorCount + build->warningCount + build->noteCount, 0);
    EXPECT_EQ(build->totalSteps + build->doneSteps, 0);
    EXPECT_FALSE(build->completed);
    EXPECT_TRUE(build->startTime().isValid()) << "a timed group starts its clock";
    EXPECT_EQ(build->line, -1);
    log.addError("broken");
    log.addWarning("careful");
    log.addWarning("again");
    log.addNote("by the way");
    log.endGroup(build);
    // The null parent puts this group at the top level, so its error must not show up in the first
    // row's counts.
    BuildLogItem *second = log.beginGroup(nullptr, "Second", 0);
    log.addError(second, "not the first row's", 0);
    ASSERT_EQ(log.root()->childCount(), 2);
    EXPECT_EQ(log.firstRowErrors(), 1);
    EXPECT_EQ(log.firstRowWarnings(), 2);
    EXPECT_EQ(log.firstRowNotes(), 1);
    EXPECT_FALSE(second->startTime().isValid()) << "an untimed group has no start";
    EXPECT_EQ(log.addResult(second, Bookmark("/a.c", 12, 1, "located", 2), 0, -1, 0)->line, 12);

    int repaints = 0;
    QObject::connect(&log, &BuildLog::itemChanged, [&](BuildLogItem *item) { repaints += item == build; });
    BuildLogItem::setProgressTotal(build, 4);
    BuildLogItem::setProgressTotal(build, 4);
    EXPECT_EQ(build->totalSteps, 4);
    EXPECT_EQ(repaints, 1) << "the same total again paints nothing";
    // The field is written directly, which paints nothing. startProgress then changes both the
    // total and the done steps, yet adds a single repaint.
    build->doneSteps = 3;
    BuildLogItem::startProgress(build, 6);
    EXPECT_EQ(build->totalSteps, 6);
    EXPECT_EQ(build->doneSteps, 0);
    EXPECT_EQ(repaints, 2);
    // Reporters may have no row at hand; both calls have to accept null.
    BuildLogItem::setProgressTotal(nullptr, 1);
    BuildLogItem::startProgress(nullptr, 1);
}

TEST(BuildLog, AStepCountsOnlyBelowTheTotalAndRepaintsTheGroup)
{
    BuildLog log;
    BuildLogItem *group = log.beginGroup("Checking Syntax", BuildLogFlags::Timed);
    // The total is set before the listener is connected, so its repaint is not among those
    // counted.
    BuildLogItem::setProgressTotal(group, 2);
    int repaints = 0;
    QObject::connect(&log, &BuildLog::itemChanged, [&](BuildLogItem *item) { repaints += item == group; });
    for (int i = 0; i < 3; ++i)
        log.step(group);
    EXPECT_EQ(group->doneSteps, 2);
    EXPECT_EQ(repaints, 2) << "a group at its total is left alone";
    log.step(nullptr);
}

// The spinner has four images, numbered 0 to 3, and wraps to 0 after the last.
TEST(BuildLog, OnlyARunningStepGroupAnimatesAndAFinishedOneKeepsItsImage)
{
    BuildLog log;
    BuildLogItem *running = log.beginGroup("Running", BuildLogFlags::Timed);
    BuildLogItem *plain = log.addMessage("plain");
    int repaints = 0;
    QObject::connect(&log, &BuildLog::itemChanged, [&] { ++repaints; });
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        running->advanceAnimation();
        frames.push_back(running->spinnerFrame);
    }
    EXPECT_EQ(frames, std::vector<int>({1, 2, 3, 0, 1}));
    EXPECT_EQ(repaints, 5);
    plain->advanceAnimation();
    EXPECT_EQ(plain->spinnerFrame, 0);
    log.endGroup(running);
    // Read after the group has ended, because finishing may itself repaint; only a repaint by the
    // next advance would make a difference.
    const int afterEnd = repaints;
    running->advanceAnimation();
    EXPECT_EQ(running->spinnerFrame, 1) << "finished: the last image stays";
    EXPECT_EQ(repaints, afterEnd);
}

namespace {
// A finished timed row whose clock started the given milliseconds ago.
BuildLogItem *finishedRow(BuildLog &log, int flags, qint64 elapsed, int total)
{
    BuildLogItem *row = log.beginGroup("Timed", BuildLogFlags::Timed | flags);
    // Moving the start back gives the row its age at once. The little time that passes before
    // completion is added to it, so the ages used leave some room before the next displayed value.
    row->setStartTime(QDateTime::currentDateTime().addMSecs(-elapsed));
    row->totalSteps = row->doneSteps = total;
    row->markCompleted();
    return row;
}
} // namespace

// Each case completes a row of a known age and compares both texts, including which unit wins when
// two are flagged.
TEST(BuildLog, AFinishedRowShowsItsTimeInTenthsSecondsOrMinutesAndItsRateByItsUnit)
{
    BuildLog log;
    // Times are cut, not rounded: 3450 ms gives 3.4s. From ten seconds on the tenths are dropped,
    // and minutes run on without hours, so 25 hours give 1500:00s. Files win over targets and
    // projects over bytes. Byte rates are cut as well: 1600 / 1024 is 1.56 and shows as 1.5.
    const struct {
        int flags;
        qint64 elapsed;
        int total;
        const char *time, *rate;
    } cases[] = {
        {0, 3450, 0, "3.4s", ""},
        {0, 10200, 0, "10s", ""},
        {0, 61500, 0, "1:01s", ""},
        {0, 25 * 3600000LL + 500, 0, "1500:00s", ""},
        {BuildLogFlags::CountsFiles, 10000, 250, "10s", "25 files/s"},
        {BuildLogFlags::CountsFiles | BuildLogFlags::CountsTargets, 10000, 250, "10s", "25 files/s"},
        {BuildLogFlags::CountsTargets, 10000, 250, "10s", "25 targets/s"},
        {BuildLogFlags::CountsProjects | BuildLogFlags::CountsBytes, 10000, 250, "10s", "25 projects/s"},
        {BuildLogFlags::CountsFolders, 10000, 250, "10s", "25 folders/s"},
        // 16000 bytes in ten seconds, rounded to 1600 a second, in the default units.
        {BuildLogFlags::CountsBytes, 10000, 16000, "10s", "1.5 KB/s"},
        {BuildLogFlags::CountsBytes, 10000, 3000, "10s", "0.2 KB/s"},
        {0, 10000, 250, "10s", ""},
    };
    for (const auto &c : cases) {
        BuildLogItem *row = finishedRow(log, c.flags, c.elapsed, c.total);
        EXPECT_EQ(row->timingText, QLatin1String(c.time)) << c.elapsed << " ms";
        EXPECT_EQ(row->rateText, QLatin1String(c.rate)) << c.rate;
    }

    BuildLogItem *single = log.beginGroup("One file", BuildLogFlags::Timed | BuildLogFlags::CountsFiles);
    // A marker text shows that the rate is left untouched, which an empty text before and after
    // could not.
    single->rateText = "earlier";
    single->totalSteps = 1;
    single->markCompleted();
    EXPECT_EQ(single->rateText, QStringLiteral("earlier")) << "a single unit gives no new rate";

    BuildLogItem *untimed = log.beginGroup("Untimed", BuildLogFlags::CountsFiles);
    untimed->totalSteps = 5;
    untimed->markCompleted();
    EXPECT_TRUE(untimed->timingText.isEmpty() && untimed->rateText.isEmpty());
}

// The estimate divides the elapsed time by the done units plus one, then multiplies by the units
// left.
TEST(BuildLog, ARunningRowShowsTheTimeLeftAndANewProgressRepaintsOnce)
{
    BuildLog log;
    BuildLogItem *row = log.beginGroup("Loading", BuildLogFlags::Timed);
    row->setStartTime(QDateTime::currentDateTime().addMSecs(-50400));
    row->totalSteps = 10;
    int repaints = 0;
    QObject::connect(&log, &BuildLog::itemChanged, [&](BuildLogItem *item) { repaints += item == row; });
    updateItemProgress(&log, row, 4);
    // Six units left at a fifth of the elapsed time each.
    EXPECT_EQ(row->timingText, QStringLiteral("1:00s"));
    EXPECT_EQ(row->doneSteps, 4);
    updateItemProgress(&log, row, 4);
    // Both ways of reporting progress end at the same row, so a repeated number is ignored through
    // either.
    log.setProgress(row, 4);
    EXPECT_EQ(repaints, 1) << "the same progress again paints nothing";
    // One unit is left of ten: 50400 ms / 10 is 5040 ms, shown with tenths because it is below ten
    // seconds.
    log.setProgress(row, 9);
    EXPECT_EQ(row->timingText, QStringLiteral("5.0s"));
    EXPECT_EQ(repaints, 2);
    updateItemProgress(&log, nullptr, 3);

    // Without a clock there is no time text to refresh, but the done units still change and have
    // to be painted once.
    BuildLogItem *untimed = log.beginGroup("Reading", 0);
    untimed->totalSteps = 10;
    int untimedRepaints = 0;
    QObject::connect(&log, &BuildLog::itemChanged, [&](BuildLogItem *item) { untimedRepaints += item == untimed; });
    updateItemProgress(&log, untimed, 3);
    updateItemProgress(&log, untimed, 3);
    EXPECT_EQ(untimed->doneSteps, 3);
    EXPECT_EQ(untimedRepaints, 1) << "a row without a clock shows its new progress too";
    EXPECT_TRUE(untimed->timingText.isEmpty());
}
