// The IDE over the installed Git provider and the real git: a solution in a git working tree shows
// each file's state, a file changed and saved in the editor changes its badge, and a commit from
// the pending-changes window reaches the repository.
#include "InstalledProvider.h"

#include <sourcecontrol/PendingChangesWindow.h>
#include <sourcecontrol/SourceCodeControlMultiDialog.h>
#include <sourcecontrol/SourceCodeControlSwitchBranchDialog.h>

#include <gui/actions/Actions.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/DiffDialog.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/q3/Q3Action.h>

#include <editor/widget/CodeEdit.h>
#include <gui/edits/CorvelLineEdit.h>

#include <ModalSteps.h>
#include <ToolRun.h>
#include <WindowScreenshot.h>

#include <QLabel>
#include <optional>

namespace {

class GitBridgeWindowTest : public SourceControlWindowTest
{
protected:
    // The base set-up runs first, as hiding the test provider needs testProvider() to be there. If
    // the assertion fails, hidden stays empty, and the reset in TearDown, which googletest still
    // calls, does nothing.
    void SetUp() override
    {
        SourceControlWindowTest::SetUp();
        ASSERT_NE(installedProvider("Git")->interface, nullptr);
        hidden.emplace();
    }
    void TearDown() override
    {
        // Gives the test provider its interface back before the base class tears down, so the
        // later tests of the process find it as it was.
        hidden.reset();
        SourceControlWindowTest::TearDown();
    }
    // Optional so that the hiding starts and ends inside SetUp and TearDown; a plain member would
    // already act in the fixture's constructor, before the base SetUp.
    std::optional<TestProviderHidden> hidden;
};

TEST_F(GitBridgeWindowTest, ASavedChangeShowsInItsBadgeAndACommitFromThePendingChangesReachesGit)
{
    window->openSolution(solution, false);
    ASSERT_EQ(SourceCodeControlSystem::instance().currentProvider(), installedProvider("Git"));
    ASSERT_TRUE(explorer->isSourceControlConnected());
    waitForTheStatusRefresh();
    // The pointer is kept for the whole test: later checks read the same row again and so expect
    // its state to be updated in place, not the row to be replaced.
    ProjectElementItem *main = fileRows("main.c").front();
    EXPECT_EQ(main->sourceControl.statusText, "Clean");
    EXPECT_EQ(main->sourceControl.providerStatusText, "Clean");
    EXPECT_EQ(fileRows("new.c").front()->sourceControl.statusText, "Not Controlled");
    // Computed anew on each call from the row's present state and flags, so the same lambda serves
    // before and after the save.
    const auto badge = [&] {
        return SourceControlItemStatus::overlayFor(main->sourceControl.state, main->sourceControl.flags);
    };
    EXPECT_EQ(badge(), SourceControlItemStatus::CleanOverlay);

    CodeEdit *edit = window->openTextFile(Path(work + "/main.c"));
    ASSERT_NE(edit, nullptr);
    edit->insertTextAtCaret("/* changed */\n");
    ASSERT_TRUE(edit->save());
    // Saving does not promise the new state at once; qWaitFor runs the event loop until the text
    // changes or its timeout passes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->sourceControl.statusText == "Modified"; }));
    // statusText is the IDE's wording and providerStatusText the provider's own, so one edit reads
    // "Modified" in the first and "Not Updated" in the second, that is, changed but not staged.
    for (ProjectElementItem *row : fileRows("main.c"))
        EXPECT_EQ(row->sourceControl.providerStatusText, "Not Updated") << "both rows of the file";
    EXPECT_EQ(badge(), SourceControlItemStatus::ModifiedOverlay);

    PendingChangesWindow *pending = pendingChangesWindow;
    // The window's row is waited for by itself, and fatally, because the steps below work on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending->entry("main.c") != nullptr; }));
    pending->resize(640, 200);
    pending->show();
    saveWindowScreenshot(pending);
    // A fatal assertion inside the helper leaves the helper alone, not this test, so the checks of
    // the repository below run in either case.
    commitFromThePendingChanges("main.c", "Committed from the pending changes");
    // Subject, author name and author email of the newest commit. The identity is the one
    // installedProvider writes as the property defaults, which shows that the provider passes it
    // on to git.
    EXPECT_EQ(gitOutput(work, {"log", "-1", "--format=%s|%an|%ae"}),
              "Committed from the pending changes|Ann Author|ann@example.com");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pending->entry("main.c") == nullptr; }));
    EXPECT_EQ(main->sourceControl.statusText, "Clean");
    // Empty porcelain output means that main.c differs neither between HEAD and the index nor
    // between the index and the working tree.
    EXPECT_EQ(gitOutput(work, {"status", "--porcelain=v2", "--", "main.c"}), "");
}

TEST_F(GitBridgeWindowTest, AddRevertAndABranchFromTheExplorersCommandsReachGit)
{
    using SC = SourceControl;
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    ProjectElementItem *added = fileRows("new.c").front();
    explorer->listView()->setCurrentItem(added);
    // The action table is indexed by the operation's code combined with ImmediateFlag; no dialog
    // steps are prepared here, unlike for a commit through its dialog.
    ideActions->sourceControlActions[SC::Add | SC::ImmediateFlag]->activate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return added->sourceControl.statusText == "Added"; }));
    // The first porcelain column is the index and the second the working tree: "A" and then a
    // blank mean staged, with no further edit and not yet committed.
    EXPECT_EQ(gitOutput(work, {"status", "--porcelain", "--", "new.c"}), "A  new.c");

    // Written behind the editor's back, so the refresh has to be asked for before the row can read
    // "Modified".
    writeTestFile(dir, "util.c", "lost work?\n");
    explorer->refreshSourceControlStatus();
    waitForTheStatusRefresh();
    ProjectElementItem *util = fileRows("util.c").front();
    ASSERT_EQ(util->sourceControl.statusText, "Modified");
    explorer->listView()->setCurrentItem(util);
    ideActions->sourceControlActions[SC::Revert | SC::ImmediateFlag]->activate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return util->sourceControl.statusText == "Clean"; }));
    EXPECT_EQ(readWholeFile(work + "/util.c"), "int util;\n");

    QString current;
    // Must exist before vcsSwitchBranch is called, as the dialog is answered while that call is
    // still running. The label is read before accept, while the dialog is certain to be there.
    ModalSteps branching({[&](QWidget *shown) {
        auto *dialog = qobject_cast<SourceCodeControlSwitchBranchDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        current = dialog->currentBranchLabel()->text();
        dialog->newBranchEdit()->setText("feature");
        dialog->accept();
    }});
    explorer->vcsSwitchBranch();
    EXPECT_EQ(branching.done, 1);
    // By now HEAD is on the new branch, so master is asked for by name; the output is "master" if
    // that branch exists, which is what the dialog must have shown as current.
    EXPECT_EQ(current, gitOutput(work, {"branch", "--list", "master", "--format=%(refname:short)"}));
    EXPECT_EQ(gitOutput(work, {"rev-parse", "--abbrev-ref", "HEAD"}), "feature");
}

// A push with nowhere to push to fails: the box names the command git ran, and the log's group
// ends as a failure.
TEST_F(GitBridgeWindowTest, WithoutARemoteAPushEndsAsAFailureAndTheCopyIsNamedByItsRevision)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    QString push;
    // The command is found by the start of its label, the last match winning; the full label is
    // kept because the box's header repeats it.
    for (const QString &extra : SourceCodeControlSystem::instance().extras())
        if (extra.startsWith("Push"))
            push = extra;
    ASSERT_FALSE(push.isEmpty());
    QString header, text;
    ModalSteps failing({[&](QWidget *shown) {
        auto *box = qobject_cast<CorvelMessageBox *>(shown);
        ASSERT_NE(box, nullptr);
        header = box->headerLabel()->text();
        text = box->text();
        box->done(CorvelDialog::Ok);
    }});
    BuildLog *log = SourceControl::instance().log();
    // Emptied so that the error count and the text checked below come from this push alone.
    log->clear();
    SourceControl::instance().runExtraCommand(push);
    EXPECT_EQ(failing.done, 1);
    EXPECT_EQ(header, push + " failed");
    EXPECT_TRUE(text.startsWith("Command:\n\npush push\n\nReturned:\n\n")) << text.toStdString();
    EXPECT_GT(log->firstRowErrors(), 0) << log->allText().toStdString();
    EXPECT_TRUE(log->allText().contains("push returned ")) << log->allText().toStdString();

    // Without a remote the repository copy's pane is named by its file and revision.
    writeTestFile(dir, "main.c", "int main(void) { return 5; }\n");
    explorer->refreshSourceControlStatus();
    waitForTheStatusRefresh();
    PendingChangesWindow *pending = pendingChangesWindow;
    ASSERT_NE(pending->entry("main.c"), nullptr);
    QStringList titles;
    closeWhenShown([&](QWidget *box) {
        // Direct children only: the labels wanted are those placed straight in the main frame, and
        // labels nested deeper would upset the count of two.
        if (auto *diff = qobject_cast<DiffDialog *>(box))
            for (QLabel *label : diff->mainFrame()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
                titles << label->text();
    });
    pending->itemDoubleClicked(pending->entry("main.c"), 0);
    // Fatal, as both titles are indexed next. The first is the repository copy, checked by its
    // beginning because the revision in the brackets differs from run to run; the second is the
    // file on disk.
    ASSERT_EQ(titles.size(), 2);
    EXPECT_TRUE(titles[0].startsWith("main.c (")) << titles[0].toStdString();
    EXPECT_EQ(titles[1], "main.c");
}

} // namespace
