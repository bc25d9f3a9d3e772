// Tools follow what the user clicked: a location or a project element, each clearing the other,
// and enable themselves where they apply.
#include "ToolTestSupport.h"

#include <build/log/BuildLog.h>
#include <build/log/BuildLogItem.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/shell/Tool.h>
#include <project/elements/ProjectElement.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Acts on project elements only, and records what it runs on.
class ElementTool : public Tool
{
public:
    using Tool::Tool;
    // The masks handed to the tool through fileFilter(); "*" accepts every file until a test sets
    // something else.
    QString filter = "*";
    // One entry per call, in call order: "output" for the preparation, a file name for an element,
    // "file " and the url for a location.
    QStringList runs;
    void runOnFile() override { runs << "file " + bookmark().url(); }
    void runOnElement(ProjectElement *file) override { runs << file->fileName(configuration()); }
    void prepareOutput() override { runs << "output"; }
    QString fileFilter() override { return filter; }

protected:
    // Ties the enabled state to the element alone, so switching to a bookmark disables the tool.
    bool isApplicable() override { return element() != nullptr; }
};

} // namespace

// Checks that setting one kind of target clears the other, and that enableChanged is emitted only
// when something really changes.
TEST(ToolContext, BookmarkAndElementReplaceEachOther)
{
    QObject owner;
    ElementTool tool(&owner, "ToolSize");
    QSignalSpy changes(&tool, &ButtonAction::enableChanged);
    // No object lives at this address, so setting and comparing the context must not read through
    // the pointer.
    auto *element = reinterpret_cast<ProjectElement *>(0x40);

    tool.setElement(element, "Debug");
    EXPECT_TRUE(tool.isEnabled());
    EXPECT_EQ(tool.configuration(), "Debug");
    EXPECT_TRUE(tool.bookmark().isNull());
    // Later counts are relative to this one, so the test does not depend on how many signals the
    // first element caused.
    const int afterElement = changes.count();
    tool.setElement(element, "Debug");
    EXPECT_EQ(changes.count(), afterElement) << "the same context announces nothing";

    Bookmark hit("/src/main.c", 12, 3, "main.c", 1);
    hit.setCategory("find");
    // Clears the element and its configuration as well; the tool goes from enabled to disabled,
    // which is the one extra signal counted below.
    tool.setBookmark(hit);
    EXPECT_EQ(tool.element(), nullptr);
    EXPECT_TRUE(tool.configuration().isEmpty());
    EXPECT_EQ(tool.bookmark().url(), "/src/main.c");
    EXPECT_EQ(tool.bookmark().line(), 12);
    EXPECT_EQ(tool.bookmark().category(), "find");
    EXPECT_FALSE(tool.isEnabled()) << "a tool that needs an element is disabled";
    EXPECT_EQ(changes.count(), afterElement + 1);
    tool.setBookmark(hit);
    EXPECT_EQ(changes.count(), afterElement + 1) << "at most once";
}

TEST(ToolRun, ALocationRunsOnTheFileAnElementOnEveryAcceptedFileOfItsTree)
{
    QObject owner;
    ElementTool tool(&owner, "Tool.Lint");
    // The folder's two files come before util.cpp, and the configuration element between them is
    // no file, so it must not show up among the runs.
    std::unique_ptr<ProjectElement> project(addElement(nullptr, "project"));
    ProjectElement *sources = addElement(project.get(), "folder");
    addElement(sources, "file", "/app/main.c");
    addElement(sources, "file", "/app/board.h");
    addElement(project.get(), "configuration");
    addElement(project.get(), "file", "/app/util.cpp");

    tool.setElement(project.get(), "Debug");
    tool.activate();
    EXPECT_EQ(tool.runs, QStringList({"output", "/app/main.c", "/app/board.h", "/app/util.cpp"}))
        << "activating runs the tool, in tree order";

    // Masks are separated by semicolons. An empty filter accepts every file, while ";;" has only
    // empty masks and accepts none. "main" needs no wildcard to find /app/main.c, and "*.C" finds
    // nothing because case matters.
    struct Case {
        const char *filter;
        QStringList files;
    } filters[] = {
        {"*.c;*.cpp", {"/app/main.c", "/app/util.cpp"}},
        {"", {"/app/main.c", "/app/board.h", "/app/util.cpp"}},
        {";;", {}},
        {"main", {"/app/main.c"}},
        {"*.C", {}},
    };
    for (const Case &c : filters) {
        tool.filter = c.filter;
        tool.runs.clear();
        tool.execute();
        // "output" is expected even where no file matches: the preparation does not depend on the
        // filter's result.
        EXPECT_EQ(tool.runs, QStringList("output") + c.files) << c.filter;
    }

    tool.runs.clear();
    // The filter is still "*.C" from the last case, yet notes.txt runs, so a location is not
    // filtered. No "output" is recorded either: this path skips prepareOutput().
    tool.setBookmark(Bookmark("/app/notes.txt", 1, 0, "notes.txt", 1));
    tool.execute();
    EXPECT_EQ(tool.runs, QStringList({"file /app/notes.txt"})) << "a location runs once, on its file";
    // A null bookmark replaces the location and leaves the tool without any target.
    tool.setBookmark(Bookmark());
    tool.runs.clear();
    tool.execute();
    EXPECT_TRUE(tool.runs.isEmpty()) << "no target, no run";
}

namespace {

// A tool with a log of its own, like the syntax checker.
class LoggingTool : public ElementTool
{
public:
    // The two blanks in the message matter: a group's line keeps them, the finished line reduces
    // them to one.
    LoggingTool(QObject *parent, const char *name) : ElementTool(parent, name) { message = "Linting  files"; }
    bool asksFirst = true;
    bool confirmsLargeRuns() override { return asksFirst; }
    // Replaces the recording version, so the runs list of this tool holds files only. The log is
    // created on the first run and reused, so later runs append to it.
    void prepareOutput() override
    {
        if (!log)
            log = new BuildLog(this);
    }
    void runOnElement(ProjectElement *file) override
    {
        ElementTool::runOnElement(file);
        // The finished line reports this count: 3 after a run over three files, then 1 after a run
        // on a single file, so it starts again with each run.
        ++stepsDone;
    }
    BuildLog *output() const { return log; }
};

// Answers the next message box, remembering its text; says whether one came.
struct BoxAnswer {
    int button = 0;
    QString text;
    bool armed = true;
    // A modal box blocks its caller, so the answer has to come from a timer that fires inside the
    // box's own event loop. It looks every 10 ms until a box is up, then notes its text and closes
    // it with the chosen button.
    void watch()
    {
        QTimer::singleShot(10, [this] {
            if (!armed)
                return;
            if (auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget())) {
                text = box->text();
                box->done(button);
                return;
            }
            watch();
        });
    }
};

} // namespace

TEST(ToolRun, ARunOverTwentyItemsAsksFirstAndExcludedFilesAreNeitherCountedNorRun)
{
    QObject owner;
    // The limit includes 20 itself: 19 files run unasked, 20 bring up the box. With 25 files and
    // confirmsLargeRuns() false no box comes, so the Cancel prepared there is never used.
    const struct {
        int files;
        bool asksFirst;
        int answer;
        bool asked, runs;
    } cases[] = {
        {19, true, CorvelDialog::Ok, false, true},
        {20, true, CorvelDialog::Cancel, true, false},
        {20, true, CorvelDialog::Ok, true, true},
        {25, false, CorvelDialog::Cancel, false, true},
    };
    for (const auto &c : cases) {
        ToolSolution solution(c.files);
        ASSERT_TRUE(solution.project());
        LoggingTool tool(&owner, "Tool.Lint");
        tool.asksFirst = c.asksFirst;
        tool.setElement(solution.project(), "Debug");
        EXPECT_EQ(tool.countItems(solution.project()), c.files) << "the two excluded files do not count";
        BoxAnswer answer;
        answer.button = c.answer;
        // Has to start before execute(), which does not return while the box is open.
        answer.watch();
        tool.execute();
        answer.armed = false;
        EXPECT_EQ(!answer.text.isEmpty(), c.asked) << c.files;
        if (c.asked) {
            EXPECT_EQ(answer.text, QString("This action will run on at least %1 items.  Proceed?").arg(c.files));
        }
        EXPECT_EQ(tool.runs.size(), c.runs ? c.files : 0) << c.files;
        // Both files carry an exclusion attribute in Debug; lower.c is left out although its
        // attribute reads "no" in small letters.
        EXPECT_FALSE(tool.runs.join(" ").contains("skipped.c") || tool.runs.join(" ").contains("lower.c"));
        if (!c.runs) {
            // The log is created in prepareOutput(), so a null log shows that the question comes
            // before the preparation.
            EXPECT_FALSE(tool.output()) << "a refused run leaves the log alone";
        }
    }
}

TEST(ToolRun, ARunOnAProjectWritesItsGroupAndFinishedLine)
{
    QObject owner;
    ToolSolution solution(3);
    LoggingTool tool(&owner, "Tool.Lint");
    tool.setElement(solution.project(), "Debug");
    tool.execute();
    ASSERT_TRUE(tool.output());
    const BuildLogItem *root = tool.output()->root();
    // The group and the finished line are siblings under the root, so each run adds two children.
    ASSERT_EQ(root->childCount(), 2);
    const BuildLogItem *group = root->child(0);
    EXPECT_EQ(group->messageText(), "Linting  files 'App' in configuration 'Debug'");
    EXPECT_EQ(group->flags(), 0x10024000);
    EXPECT_EQ(group->totalSteps, 3);
    const BuildLogItem *finished = root->child(1);
    EXPECT_EQ(finished->messageText(), "Finished Linting files") << "runs of blanks become one";
    EXPECT_EQ(finished->doneSteps, 3);

    // The same tool runs again on a single file. Its log is reused, so the root pointer stays good
    // and the new lines are children 2 and 3.
    ProjectElement *file = StandardProjectSystem::findFileByName(solution.project(), "f0.c");
    ASSERT_TRUE(file);
    tool.setElement(file, "Debug");
    tool.execute();
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_EQ(root->child(2)->messageText(), "Linting  files") << "a file's group is the message alone";
    EXPECT_EQ(root->child(2)->flags(), 0);
    EXPECT_EQ(root->child(3)->doneSteps, 1);
}
