// Stepping through the build log's diagnostics, its margin tip and its text for the clipboard.
#include "BuildLog.h"
#include "FileLineTracker.h"
#include "Path.h"

#include <settings/tests/EnvironmentFixture.h>


namespace {

// The window side as the log sees it: what was shown, the selection and the text page.
class RecordingView : public BuildLogView
{
public:
    BuildLogItem *selectedItem() const override { return selected; }
    void showItem(BuildLogItem *item) override { selected = item; }
    void deselect() override { selected = nullptr; }
    bool textPageCurrent() const override { return textPage; }
    void locateTextDiagnostic(bool next) override { textSteps.append(next ? "next" : "previous"); }
    void dismissEditorPopup() override { ++popupsDismissed; }
    void expandAll() override { textSteps.append("expand"); }
    void collapseAll() override { textSteps.append("collapse"); }

    BuildLogItem *selected = nullptr;
    bool textPage = false;
    QStringList textSteps;
    int popupsDismissed = 0;
};

class BuildLogNavigationTest : public ::testing::Test
{
protected:
    BuildLogNavigationTest()
    {
        loadDescriptions(table);
        StringProvider::setGlobal(&table);
        settings = std::make_unique<EnvironmentSettings>(false, root.path(), release.path(),
                                                         QStringList{"Default~~Common"});
        log.setView(&view);
        log.setMainLog(true);
        QObject::connect(&log, &BuildLog::locateBookmark, [this](const Bookmark &mark) { located.push_back(mark); });
        QObject::connect(&log, &BuildLog::note, [this](const QString &text) { notes.append(text); });
    }
    ~BuildLogNavigationTest() override { StringProvider::setGlobal(nullptr); }

    void setInOrder(bool inOrder)
    {
        settings->findValue("Text Editor/Diagnostic Cycle Mode")
            ->setValue(inOrder ? "Cycle Through Diagnostics In Order" : "Cycle Through Diagnostics By Severity");
    }
    // A build group holding the diagnostics, as a compile step leaves them.
    void addDiagnostics(const std::vector<Bookmark> &marks)
    {
        log.beginGroup("Compiling", 0);
        for (const Bookmark &mark : marks)
            log.addResult(mark, mark.kind());
        log.endGroup();
    }
    // The title of each bookmark located by the calls, "" for none, and the notes given.
    QStringList step(int count, bool next)
    {
        QStringList titles;
        for (int i = 0; i < count; ++i) {
            located.clear();
            next ? log.locateNext() : log.locatePrevious();
            titles.append(located.empty() ? QString() : located.back().title());
        }
        return titles;
    }

    StringTableProvider table;
    QTemporaryDir root, release;
    std::unique_ptr<EnvironmentSettings> settings;
    BuildLog log;
    RecordingView view;
    std::vector<Bookmark> located;
    QStringList notes;
};

const Bookmark kWarningA("/src/a.c", 3, 5, "unused a", 3);
const Bookmark kError("/src/a.c", 7, 2, "undeclared", 4);
const Bookmark kWarningB("/src/b.c", 9, 1, "unused b", 3);

} // namespace

TEST_F(BuildLogNavigationTest, BySeverityErrorsComeFirstThenWarningsThenTheEnd)
{
    addDiagnostics({kWarningA, kError, kWarningB});
    EXPECT_EQ(step(4, true), QStringList({"undeclared", "unused a", "unused b", ""}));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first(), "No more errors");
    EXPECT_EQ(view.popupsDismissed, 1);
    EXPECT_EQ(view.selected, nullptr) << "the end deselects";

    // Backwards from a selected warning with no current location: the severest kind first.
    view.selected = log.locations()[0];
    EXPECT_EQ(step(1, false), QStringList({"undeclared"}));

    // Another log names its ends as tags and leaves the editor's pop-up alone.
    log.setMainLog(false);
    log.clear();
    view.selected = nullptr;
    EXPECT_EQ(step(1, false), QStringList({""}));
    EXPECT_EQ(notes.last(), "No previous tags");
    EXPECT_EQ(view.popupsDismissed, 1);
}

TEST_F(BuildLogNavigationTest, InOrderTheEndLeavesNoCurrentLocationAndTheNextStepStartsOver)
{
    setInOrder(true);
    addDiagnostics({kWarningA, kError, kWarningB});
    EXPECT_EQ(step(4, true), QStringList({"unused a", "undeclared", "unused b", ""}));
    EXPECT_EQ(log.currentLocation(), -1);
    EXPECT_EQ(step(1, true), QStringList({"unused a"}));
    // Backwards from the selected row, and from the end when nothing is selected.
    EXPECT_EQ(view.selected, log.locations()[0]);
    EXPECT_EQ(step(1, false), QStringList({""}));
    view.selected = nullptr;
    EXPECT_EQ(step(2, false), QStringList({"undeclared", "unused a"}));
    // A selected group is before every entry: backwards wraps to the last one.
    view.selected = log.root()->child(0);
    EXPECT_EQ(step(1, false), QStringList({"unused b"}));
}

// A note of the build itself keeps its kind: stepping on by severity from it goes to the next note.
TEST_F(BuildLogNavigationTest, StepsFromANoteOfTheBuildGoOnToTheNextNote)
{
    log.beginGroup("Compiling", 0);
    BuildLogItem *plain = log.addMessage("compiling a.c");
    BuildLogItem *buildNote = log.addNote("a.c is empty");
    log.endGroup();
    addDiagnostics({Bookmark("/src/a.c", 4, 1, "declared here", 2)});
    EXPECT_EQ(plain->kind(), 0);
    EXPECT_EQ(buildNote->kind(), 2);
    setInOrder(true);
    EXPECT_EQ(step(2, true), QStringList({"", ""}));
    ASSERT_EQ(log.locations()[size_t(log.currentLocation())], buildNote);
    setInOrder(false);
    EXPECT_EQ(step(1, true), QStringList({"declared here"}));
    EXPECT_TRUE(notes.isEmpty()) << notes.join('|').toStdString();
}

// The build's own error names no place: stepping by severity goes from the compiler's error to the end.
TEST_F(BuildLogNavigationTest, BySeverityTheBuildsOwnErrorIsPassedOver)
{
    BuildLogItem *group = log.beginGroup("Compiling", 0);
    log.addProcessedOutput(0, group, kError);
    BuildLogItem *own = log.addError("x");
    log.endGroup();
    EXPECT_EQ(own->kind(), 4);
    EXPECT_TRUE(own->hasLocation);
    EXPECT_EQ(step(2, true), QStringList({"undeclared", ""}));
    EXPECT_EQ(notes, QStringList{"No more errors"});
}

TEST_F(BuildLogNavigationTest, BackwardsWithNoCurrentLocationFindsAFatalErrorAtTheEnd)
{
    addDiagnostics({kWarningA, kError, Bookmark("/src/a.c", 8, 1, "cannot go on", 5)});
    EXPECT_EQ(step(3, false), QStringList({"cannot go on", "undeclared", "unused a"}));
}

TEST_F(BuildLogNavigationTest, LocatedLinesFollowTheEditsAndADeletedLineBecomesLineZero)
{
    addDiagnostics({kError, kWarningB});
    log.fileLinesChanged(Path("/src/a.c"), 1, 2);
    log.locateIndex(0);
    ASSERT_EQ(located.size(), 1u);
    EXPECT_EQ(located.back().line(), 9);
    EXPECT_EQ(located.back().column(), 2);

    log.fileLinesChanged(Path("/src/b.c"), 9, -1);
    log.locateItem(log.locations()[1]);
    const Bookmark gone = located.back();
    EXPECT_EQ(gone.line(), 0);
    EXPECT_EQ(gone.column(), -1);
    EXPECT_EQ(gone.length(), -1);
    EXPECT_EQ(log.currentLocation(), 1);

    // Rows without a file locate nothing; out-of-range indexes only move the current index.
    BuildLogItem *message = log.addMessage("Build complete");
    log.locateItem(message);
    log.locateIndex(5);
    EXPECT_EQ(located.size(), 2u);
    EXPECT_EQ(log.currentLocation(), 5);
}

TEST_F(BuildLogNavigationTest, TheTextPageStepsThroughItsOwnLines)
{
    addDiagnostics({kError});
    view.textPage = true;
    EXPECT_EQ(step(1, true), QStringList({""}));
    EXPECT_EQ(step(1, false), QStringList({""}));
    EXPECT_EQ(view.textSteps, QStringList({"next", "previous"}));
}

TEST_F(BuildLogNavigationTest, TheMarginTipJoinsDistinctTitlesAtTheTrackedLine)
{
    addDiagnostics({kWarningA, Bookmark("/src/a.c", 3, 9, "unused a", 3), Bookmark("/src/a.c", 3, 1, "shadowed", 3),
                    kError});
    QString tip;
    EXPECT_TRUE(log.marginTip(Path("/src/a.c"), 3, tip));
    EXPECT_EQ(tip, "unused a\nshadowed");
    log.fileLinesChanged(Path("/src/a.c"), 1, 1);
    EXPECT_FALSE(log.marginTip(Path("/src/a.c"), 3, tip));
    EXPECT_EQ(tip, "");
    EXPECT_TRUE(log.diagnosticsTip(Path("/src/a.c"), 8, tip));
    EXPECT_EQ(tip, "undeclared");
}

TEST_F(BuildLogNavigationTest, CountsAndTheClipboardTextCoverTheTopLevel)
{
    BuildLogItem *group = log.beginGroup("Building 'Hello'", 0);
    BuildLogItem *step = log.beginGroup(group, "Compiling 'main.c'", 0);
    log.addMessage(0, step, "main.c:3: warning: unused", 3);
    log.addMessage(0, step, "main.c:4: error: bad", 4);
    log.endGroup();
    log.addMessage("Build failed", 0);
    int errors = -1, warnings = -1, notes = -1;
    EXPECT_EQ(log.countDiagnostics(errors, warnings, notes), 2);
    EXPECT_EQ(std::vector<int>({errors, warnings, notes}), std::vector<int>({1, 1, 0}));
    EXPECT_EQ(log.allText(), "Building 'Hello'\n  Compiling 'main.c'\n    main.c:3: warning: unused\n"
                             "    main.c:4: error: bad\nBuild failed");
    log.showFirstItem();
    EXPECT_EQ(view.selected, group);
}
