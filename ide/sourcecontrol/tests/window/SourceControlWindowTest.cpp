// Source control in the main window: opening a solution under git connects its provider, the
// source-control menu lists the provider's extra commands, choosing one runs it, a failure is
// reported, closing the solution disconnects, and the provider's settings reach it as they change.
#include "SourceControlWindowFixture.h"

#include <sourcecontrol/SourceCodeControlMultiDialog.h>
#include <sourcecontrol/SourceCodeControlSettingsDialog.h>

#include <base/qtx/PasswordScrambling.h>
#include <build/log/BuildLogItem.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/actions/CorvelAction.h>
#include <gui/dialogs/DiffDialog.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/textlog/DiffDisplayWidget.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <settings/PropertyClass.h>

#include <ModalSteps.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDomDocument>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Follows one connection from before it exists to after it is gone: the menu without a solution,
// the menu with one, then the two ways of ending a connection, closing the solution and
// disconnecting by hand. Logouts are counted throughout, so that one connection ends with exactly
// one of them.
TEST_F(SourceControlWindowTest, TheMenuOffersTheConnectedProvidersExtraCommandsOnlyWhileConnected)
{
    // The menu is filled when it announces that it is about to show, so emitting the signal stands
    // for opening it. The texts found now are the baseline: once connected, the menu must be these
    // followed by the provider's two commands.
    emit menu->aboutToShow();
    const QStringList unconnected = menuTexts();
    EXPECT_FALSE(unconnected.contains("Short Status")) << "no solution, no connection";

    window->openSolution(solution, false);
    ASSERT_TRUE(explorer->isSourceControlConnected());
    EXPECT_EQ(sourceControlInterface, testProvider()->interface);
    auto *configure = dynamic_cast<CorvelAction *>(ideActions->actionByName("SourceControlConfigure"));
    ASSERT_NE(configure, nullptr);
    EXPECT_EQ(configure->menuTextArgument(), "Git");

    // Shown twice, the entries are made afresh rather than added again.
    for (int shown = 0; shown < 2; ++shown) {
        emit menu->aboutToShow();
        EXPECT_EQ(menuTexts(), unconnected + QStringList({"Short Status", "Unknown Verb"}));
    }
    // Opening the menu chooses nothing, so no command may be set yet.
    EXPECT_TRUE(window->extraToolCommand.isEmpty());

    // The refresh has to finish first. Without rows that got a status, the zero counts expected
    // after closing would prove nothing.
    waitForTheStatusRefresh();
    ASSERT_GT(explorer->appliedRowCount(), 0);
    const int logouts = providerCalls().count("logout\n");
    window->closeSolution();
    EXPECT_EQ(explorer->updatedFileCount(), 0);
    EXPECT_EQ(explorer->appliedRowCount(), 0);
    EXPECT_FALSE(explorer->isSourceControlConnected());
    EXPECT_EQ(sourceControlInterface, nullptr) << "no provider is current without a solution";
    EXPECT_EQ(providerCalls().count("logout\n"), logouts + 1);
    window->openSolution(solution, false);
    // Disconnecting by hand already logs out, which makes the second logout. Closing the solution
    // afterwards finds no connection and must leave the count at two.
    explorer->disconnectSourceControl();
    ASSERT_EQ(providerCalls().count("logout\n"), logouts + 2);
    window->closeSolution();
    EXPECT_EQ(providerCalls().count("logout\n"), logouts + 2) << "closing without a connection calls no provider";
    // The provider is probed with the canonical path, so the expected text is built the same way;
    // the temporary folder's own path may lead through a symbolic link.
    EXPECT_TRUE(providerCalls().contains("probeRepository " + QDir(dir.path()).canonicalPath()))
        << providerCalls().toStdString();
}

// Picks first the command that fails and then the one that succeeds, and checks for both that the
// window knows the chosen command's name and that the provider was called with it.
TEST_F(SourceControlWindowTest, ChoosingAnEntryRunsThatCommandAndAFailureIsReportedByItsName)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    emit menu->aboutToShow();
    QAction *failing = entry("Unknown Verb");
    ASSERT_NE(failing, nullptr);
    QString shown;
    // Prepared before the trigger, because the error box opens and is answered while the trigger
    // is still running.
    answer("OK", &shown);
    failing->trigger();
    EXPECT_EQ(window->extraToolCommand, "Unknown Verb") << "the number reached the window before the command ran";
    EXPECT_TRUE(shown.startsWith("Command:\n\ngit no-such-verb\n\nReturned:\n\n")) << shown.toStdString();
    EXPECT_TRUE(providerCalls().endsWith("executeExtra Unknown Verb\n"));

    // Emptied so that the last check of this test can tell whether the successful command brought
    // up a box of its own.
    shown.clear();
    entry("Short Status")->trigger();
    EXPECT_EQ(window->extraToolCommand, "Short Status");
    EXPECT_TRUE(providerCalls().endsWith("executeExtra Short Status\n"));

    // A number outside the list leaves no command; refilling the menu forgets the last choice.
    window->activatedXtra(7);
    EXPECT_TRUE(window->extraToolCommand.isEmpty());
    // A number within the two-entry list sets a command again. Without this step the command would
    // still be empty from the 7 above, and the check after refilling the menu would pass for the
    // wrong reason.
    window->activatedXtra(1);
    emit menu->aboutToShow();
    EXPECT_TRUE(window->extraToolCommand.isEmpty());
    EXPECT_TRUE(shown.isEmpty()) << "the successful command showed no box";
}

// Replies and rows are counted separately here: a file is asked about once however many rows show
// it, and the answer is then applied to each of its rows. main.c, shown in both projects, gives
// one reply and two rows.
TEST_F(SourceControlWindowTest, ConnectingAsksForEveryRowsStatusAndOneAnswerReachesEveryRowOfTheFile)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    const QList<ProjectElementItem *> mains = fileRows("main.c");
    ASSERT_EQ(mains.size(), 2);
    // main.c and util.c were committed by the fixture and are unchanged. new.c exists on disk but
    // was not added to git.
    const struct {
        const char *file, *text;
    } states[] = {{"main.c", "Clean"}, {"util.c", "Clean"}, {"new.c", "Not Controlled"}};
    for (const auto &each : states)
        for (ProjectElementItem *row : fileRows(each.file)) {
            EXPECT_EQ(row->sourceControl.statusText, each.text) << each.file;
            EXPECT_EQ(row->text(3), each.text) << each.file;
            EXPECT_EQ(row->sourceControl.remoteName, each.file);
        }
    // The four replies are for main.c, util.c, new.c and the solution file demo.duz. The second
    // row of main.c adds none.
    EXPECT_EQ(explorer->updatedFileCount(), 4) << "every reply counts, new.c's without a status too";
    // The refresh's group shows the rows it reached; its success entry counts the replies.
    BuildLog *refreshLog = SourceControl::instance().log();
    // The log belongs to the SourceControl singleton, so it may hold groups of earlier refreshes.
    // The loop does not stop at a match and so ends with the latest group of that name.
    const BuildLogItem *refresh = nullptr;
    for (int i = 0; i < refreshLog->root()->childCount(); ++i)
        if (refreshLog->root()->child(i)->messageText() == "Refreshing source control status")
            refresh = refreshLog->root()->child(i);
    ASSERT_NE(refresh, nullptr);
    // Counts the rows that got an answer, whether under control or not. In the sum || binds
    // tighter than +=, so a row adds 0 or 1. The result must equal the group's steps, while the
    // success entry inside the group counts replies and is lower, main.c having two rows.
    int answered = 0;
    for (Q3ListViewItemIterator it(explorer->listView()); *it; ++it)
        if (auto *row = dynamic_cast<ProjectElementItem *>(*it))
            answered += row->sourceControl.state == SourceControlItemState::Controlled ||
                        row->sourceControl.state == SourceControlItemState::NotControlled;
    EXPECT_GT(answered, 3) << "new.c's reply has no status but reached its row";
    EXPECT_EQ(refresh->doneSteps, answered);
    EXPECT_EQ(refresh->doneSteps, explorer->appliedRowCount());
    ASSERT_NE(refresh->lastChild(), nullptr);
    EXPECT_EQ(refresh->lastChild()->messageText(), "Source control information is now up to date");
    EXPECT_EQ(refresh->lastChild()->doneSteps, 4) << "the replies received";
    const QString log = SourceControl::instance().log()->allText();
    EXPECT_TRUE(log.contains("Checking VCS status for main.c")) << log.toStdString();
    EXPECT_TRUE(log.contains("git status --porcelain -- main.c")) << "the provider's commands are logged";

    // The file is changed behind the IDE's back, so its rows keep the old status until the
    // provider is asked again.
    writeTestFile(dir, "main.c", "int main(void) { return 1; }\n");
    const int replies = explorer->updatedFileCount();
    // The reply is counted by the time the call returns, so nothing is waited for. Asking through
    // the first row updates the second one too, as the loop below checks.
    explorer->checkSourceControlStatus(mains.front());
    EXPECT_EQ(explorer->updatedFileCount(), replies + 1) << "one reply, though two rows show main.c";
    explorer->checkSourceControlStatus(fileRows("new.c").front());
    EXPECT_EQ(explorer->updatedFileCount(), replies + 2) << "a reply without a status counts too";
    for (ProjectElementItem *row : mains) {
        EXPECT_EQ(row->sourceControl.statusText, "Modified");
        EXPECT_EQ(row->textStyle(3), 2);
    }

    // Without a connection the rows do not keep their last status: even main.c, just found
    // modified, becomes "Not Controllable".
    explorer->disconnectSourceControl();
    EXPECT_FALSE(explorer->isSourceControlConnected());
    for (const char *file : {"main.c", "util.c", "new.c"})
        for (ProjectElementItem *row : fileRows(file))
            EXPECT_EQ(row->sourceControl.statusText, "Not Controllable") << file;
}

// Takes util.c through clean, modified, no longer controlled, modified again and committed with
// the filter switched on, and checks after each answer whether its row is shown. The rows of
// main.c stay clean and hidden meanwhile.
TEST_F(SourceControlWindowTest, ThePendingChangesFilterFollowsEachStatusAnswer)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    Q3Action *filter = registeredAction("ToggleProjectSourceControlFilter");
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->isEnabled());
    filter->setOn(true);
    ProjectElementItem *util = fileRows("util.c").front();
    EXPECT_FALSE(util->isVisible()) << "a clean file has nothing pending";

    writeTestFile(dir, "util.c", "int util = 2;\n");
    // The new status is there when the call returns, but the filter is applied to the rows later,
    // so the visibility is waited for.
    explorer->checkSourceControlStatus(util);
    EXPECT_TRUE(QTest::qWaitFor([util] { return util->isVisible(); }));
    for (ProjectElementItem *row : fileRows("main.c"))
        EXPECT_FALSE(row->isVisible());

    // Once the provider no longer reports the file under control, its earlier changes are not pending.
    explorer->listView()->setCurrentItem(util);
    // The actions are worked out for util.c while it is modified, so Compare is enabled now. The
    // check that it is disabled below then shows a real change.
    explorer->updateSourceControlActions(util);
    EXPECT_TRUE(registeredAction("SourceControlCompare")->isEnabled());
    // A status without the controlled flag is applied by hand, as if the provider had stopped
    // reporting the file; the file on disk is still modified.
    explorer->applySourceControlStatus(util->sourceControl.remoteName, SourceControlFileStatus{0, "", "", "", ""});
    ASSERT_EQ(util->sourceControl.state, SourceControlItemState::NotControlled);
    // The filter is run directly here, so the hidden row can be checked at once instead of waiting
    // for it.
    explorer->processFiltering();
    EXPECT_FALSE(util->isVisible());
    EXPECT_FALSE(registeredAction("SourceControlCompare")->isEnabled());
    explorer->checkSourceControlStatus(util);
    EXPECT_TRUE(QTest::qWaitFor([util] { return util->isVisible(); })) << "asked again, it is modified";

    // The commit is made by git outside the IDE. The row learns of it through the status check
    // that follows.
    git(work, {"commit", "-q", "-a", "-m", "util"});
    explorer->checkSourceControlStatus(util);
    EXPECT_TRUE(QTest::qWaitFor([util] { return !util->isVisible(); })) << "committed, it has nothing pending again";
    filter->setOn(false);
}

// Goes through the three outcomes of a comparison in turn: equal files end in a message, different
// ones in the difference window, and a revision git does not know in an error box. The repository
// copy fetched for it must not stay in the temporary folder, even after a failure.
TEST_F(SourceControlWindowTest, ComparingWithTheRepositoryCopyShowsIdenticalFilesDifferencesOrTheFailure)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    ProjectElementItem *main = fileRows("main.c").front();
    ASSERT_EQ(main->sourceControl.remoteRevision, "HEAD");

    QString shown;
    answer("OK", &shown);
    explorer->compareWithRepository(main, QString());
    EXPECT_EQ(shown, "Files are identical.|");
    EXPECT_TRUE(leftCopies().isEmpty()) << leftCopies().join(' ').toStdString();

    writeTestFile(dir, "main.c", "int main(void) { return 1; }\n");
    QString heading;
    QList<int> rows;
    // If something other than a DiffDialog comes up, heading and rows stay empty and the
    // expectations below fail, rather than the cast being trusted.
    closeWhenShown([&](QWidget *box) {
        if (auto *diff = qobject_cast<DiffDialog *>(box)) {
            heading = diff->headerLabel()->text();
            for (const DiffDisplayWidget::DiffSpan &span : diff->display()->spans)
                rows.append(span.first);
        }
    });
    explorer->compareWithRepository(main, "HEAD");
    // Spans count lines from zero. main.c has a single line and that line differs, so there is one
    // span and it starts at 0.
    EXPECT_EQ(rows, QList<int>{0});
    EXPECT_EQ(heading, "Compare editor copy to source control copy HEAD");

    shown.clear();
    answer("OK", &shown);
    // git show fails on a revision that does not exist. Only the command and the frame of the
    // message are compared, as the rest is git's wording.
    explorer->compareWithRepository(main, "no-such-revision");
    EXPECT_TRUE(shown.startsWith("Command:\n\ngit show no-such-revision:main.c\n\nError:\n\n")) << shown.toStdString();
    EXPECT_TRUE(leftCopies().isEmpty());
}

// Uses cp as the difference program, so the test can read from the copied file what the program
// was given.
TEST_F(SourceControlWindowTest, AnExternalDifferenceProgramGetsThePathsAsMacrosOfItsWords)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    // The space in the name matters: the command is split into words at the semicolons, so the
    // path must reach cp as one argument.
    const QString seen = dir.filePath("seen copy.c");
    setSetting("Environment/Source Code Control/DiffCommand", "cp;$(remotefile);" + seen);
    explorer->compareWithRepository(fileRows("util.c").front(), QString());
    // The setting is cleared as soon as the program has been started, so comparisons made later do
    // not run cp.
    setSetting("Environment/Source Code Control/DiffCommand", QString());
    // The program runs on its own after the comparison returns. The size is polled rather than the
    // file's existence, because cp creates the file before it fills it. A new QFileInfo is made
    // for each try, since an existing one may keep the values it read first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(seen).size() > 0; }));
    QFile copy(seen);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The content is that of the fixture's commit, so it was the repository copy that took the
    // place of $(remotefile).
    EXPECT_EQ(copy.readAll(), "int util;\n");
}

// A save has two effects: the provider is told of it at once, and the rows of the saved file are
// put in the queue to be asked about again.
TEST_F(SourceControlWindowTest, ASavedFileIsReportedToTheProviderAndItsRowsAskedAboutAgain)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    // Only the disk is changed here. The call to fileSaved then plays the part of an editor that
    // has finished saving, with the canonical path by which the working copy is known.
    writeTestFile(dir, "main.c", "int main(void) { return 2; }\n");
    explorer->fileSaved(Path(QDir(dir.path()).canonicalPath() + "/main.c"));
    EXPECT_TRUE(providerCalls().contains("saved main.c\n"));
    // The status arrives through the queue, so it can be checked once the queue has run empty.
    EXPECT_TRUE(QTest::qWaitFor([this] { return explorer->statusQueue().isEmpty(); }));
    for (ProjectElementItem *row : fileRows("main.c"))
        EXPECT_EQ(row->sourceControl.statusText, "Modified");
    EXPECT_EQ(fileRows("util.c").front()->sourceControl.statusText, "Clean") << "only the saved file is asked about";
}

// Opens one file that belongs to the solution and one that does not, and compares their context
// menus. Making a menu also sets the window's context element, which is why that is checked after
// each menu.
TEST_F(SourceControlWindowTest, AnEditorsMenuOffersSourceControlAnalysisAndToolsForASolutionFileOnly)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    // Tells whether the menu holds the registered action itself, not one with the same text. An id
    // the registry does not know gives false as well; the first loop, which expects true, shows
    // that the ids used here are known.
    const auto offers = [](QMenu *menu, const char *id) {
        QAction *action = CodeEdit::actionRegistry(QString::fromLatin1(id));
        return action && menu->actions().contains(action);
    };
    // Finds the tools submenu by its text, where the ampersand marks the shortcut letter and is
    // part of what text() returns.
    const auto tools = [](QMenu *menu) {
        for (QAction *each : menu->actions())
            if (each->text() == "&Tools")
                return each->menu();
        // The cast gives both return statements the type QMenu *. A bare nullptr would leave the
        // lambda with two different return types, which does not compile.
        return static_cast<QMenu *>(nullptr);
    };
    // The registry is a callable that the lambda above uses without a check, so it must be set
    // before the first menu is looked at.
    ASSERT_TRUE(CodeEdit::actionRegistry);
    const Path mainFile(work + "/main.c");
    CodeEdit *inSolution = window->openTextFile(mainFile);
    ASSERT_NE(inSolution, nullptr);
    std::unique_ptr<QMenu> menu(inSolution->createContextMenu());
    for (const char *id : {"SourceControlCommit", "SourceControlUpdate", "SourceControlRevert", "AnalyzeSelection"})
        EXPECT_TRUE(offers(menu.get(), id)) << id;
    EXPECT_NE(tools(menu.get()), nullptr);
    EXPECT_EQ(window->contextElement, explorer->fileElementForPath(mainFile)) << "Analyze acts on the editor's file";
    // Needed besides the comparison above, which would also hold if both sides were null.
    ASSERT_NE(window->contextElement, nullptr);

    // notes.c is in the same folder as the solution's files but is not listed in demo.duz.
    // Belonging to the solution decides, not the place on disk.
    CodeEdit *outside = window->openTextFile(Path(writeTestFile(dir, "notes.c", "int notes;\n")));
    ASSERT_NE(outside, nullptr);
    menu.reset(outside->createContextMenu());
    for (const char *id : {"SourceControlCommit", "AnalyzeSelection"})
        EXPECT_FALSE(offers(menu.get(), id)) << id;
    EXPECT_NE(tools(menu.get()), nullptr) << "the tools take the file itself";
    EXPECT_EQ(window->contextElement, nullptr);
}

// Commits from the solution row with the dialog shown. Two files are offered, one is unticked, and
// the test follows what the dialog returns into the provider's log, the log window, the setting
// and the status of the rows.
TEST_F(SourceControlWindowTest, ARecursiveCommitIsConfirmedOncePerFileWithItsCommentAndTheFilesAskedAboutAfterwards)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    writeTestFile(dir, "main.c", "int main(void) { return 3; }\n");
    writeTestFile(dir, "util.c", "int util(void) { return 3; }\n");
    for (const char *file : {"main.c", "util.c"})
        for (ProjectElementItem *row : fileRows(file))
            explorer->checkSourceControlStatus(row);
    // With this setting on, the commit would run without a dialog, and the step below would have
    // nothing to act on.
    EnvironmentPropertyValue *immediate = SourceControl::instance().immediateSetting(SourceControl::Commit);
    immediate->setValue("No");

    QStringList rows;
    bool allChecked = true;
    QString header, okText, copied;
    ModalSteps steps({[&](QWidget *shown) {
        auto *dialog = qobject_cast<SourceCodeControlMultiDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        header = dialog->headerLabel() ? dialog->headerLabel()->text() : QString();
        okText = dialog->button(CorvelDialog::Ok)->text();
        // The three columns are joined by bars, so that a row can be compared as one string such
        // as "main.c|Modified|main.c".
        for (int i = 0; i < dialog->rowCount(); ++i) {
            rows << dialog->row(i)->text(0) + "|" + dialog->row(i)->text(1) + "|" + dialog->row(i)->text(2);
            allChecked = allChecked && isRowChecked(dialog->row(i));
        }
        // A row copies as its file name, as the toolkit's other lists do.
        QApplication::clipboard()->setText("nothing");
        dialog->fileList()->setCurrentItem(dialog->row(0));
        dialog->fileList()->copy();
        // The clipboard was given another text first, so reading "main.c" here shows that the copy
        // really took place.
        copied = QApplication::clipboard()->text();
        // The user leaves util.c out of this commit.
        dialog->row(1)->setCheckState(0, Qt::Unchecked);
        // The spaces at the ends and the run around the tab are deliberate: the provider must
        // receive "fix it", trimmed and with single spaces, as is checked below.
        dialog->commentEdit()->setText("  fix \t it  ");
        // Unticking this box switches on the immediate setting, which the test finds true after
        // the commit.
        dialog->showAgainBox()->setChecked(false);
        dialog->accept();
    }});
    // The solution row: both rows of main.c are one file; the clean new.c takes no commit.
    auto *solutionRow = dynamic_cast<ProjectElementItem *>(explorer->listView()->firstChild());
    // Both counts are taken before the batch, because the log is shared by the whole program.
    // main.c must go up by one and util.c by none.
    const int commits = providerCalls().count("commit main.c");
    const int utilCommits = providerCalls().count("commit util.c");
    explorer->runSourceControlOperationOnItems(SourceControl::Commit | SourceControl::RecursiveFlag, {solutionRow});
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(header, "Source Control Commit");
    EXPECT_EQ(okText, "Commit");
    EXPECT_EQ(rows, QStringList({"main.c|Modified|main.c", "util.c|Modified|util.c"}));
    EXPECT_TRUE(allChecked) << "every file starts in the batch";
    EXPECT_EQ(copied, "main.c");
    EXPECT_EQ(providerCalls().count("commit main.c"), commits + 1);
    EXPECT_EQ(providerCalls().count("commit util.c"), utilCommits) << "an unchecked file is left out";
    const BuildLogItem *performing = nullptr;
    BuildLog *log = SourceControl::instance().log();
    for (int i = 0; i < log->root()->childCount(); ++i)
        if (log->root()->child(i)->messageText() == "Performing Commit")
            performing = log->root()->child(i);
    ASSERT_NE(performing, nullptr);
    // The total is 2 although one file was committed: the unticked util.c is still a row of the
    // dialog.
    EXPECT_EQ(performing->totalSteps, 2) << "the group counts the dialog's rows";
    EXPECT_TRUE(providerCalls().contains("commit main.c fix it\n"));
    EXPECT_TRUE(immediate->boolValue()) << "not to be shown next time";
    // The dialog has just turned the setting on, so it is put back; otherwise later commits would
    // skip the dialog.
    immediate->setValue("No");
    EXPECT_TRUE(QTest::qWaitFor([this] { return explorer->statusQueue().isEmpty(); }));
    for (ProjectElementItem *row : fileRows("main.c"))
        EXPECT_EQ(row->sourceControl.statusText, "Clean") << "asked about again after the commit";
}

// Covers the ways a batch can end other than by plain success after its dialog: nothing to do, run
// without asking, cancelled at an error box, and rejected in the dialog itself.
TEST_F(SourceControlWindowTest, BatchesWithNothingToDoRunImmediatelyOrEndCancelled)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    BuildLog *log = SourceControl::instance().log();

    // A clean file has no update: no dialog, no provider call.
    const int calls = providerCalls().size();
    explorer->runSourceControlOperationOnItems(SourceControl::Update, {fileRows("main.c").front()});
    // The entry found last is kept, so that one left by an earlier update is not mistaken for this
    // one.
    const BuildLogItem *complete = nullptr;
    for (int i = 0; i < log->root()->childCount(); ++i)
        if (log->root()->child(i)->messageText() == "Update complete")
            complete = log->root()->child(i);
    ASSERT_NE(complete, nullptr) << log->allText().toStdString();
    EXPECT_EQ(complete->statusText, "Nothing to do");
    EXPECT_EQ(providerCalls().size(), calls);

    // The Immediate code asks nothing.
    ProjectElementItem *added = fileRows("new.c").front();
    // No modal step is installed for this call, since the immediate flag makes the batch run
    // without its dialog.
    explorer->runSourceControlOperationOnItems(SourceControl::Add | SourceControl::ImmediateFlag, {added});
    EXPECT_TRUE(providerCalls().endsWith("addFile new.c\n")) << providerCalls().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return added->sourceControl.statusText == "Added"; }));

    // A failure is reported for its file; Cancel there ends the batch as cancelled.
    writeTestFile(dir, "main.c", "int main(void) { return 4; }\n");
    ProjectElementItem *main = fileRows("main.c").front();
    explorer->checkSourceControlStatus(main);
    QString failure, failureText;
    // The first step accepts the batch's dialog, the second answers the error box with Cancel. It
    // is that Cancel which makes runSourceControlBatch return false.
    ModalSteps steps({[](QWidget *dialog) { static_cast<QDialog *>(dialog)->accept(); },
                      [&](QWidget *box) {
                          auto *message = qobject_cast<CorvelMessageBox *>(box);
                          ASSERT_NE(message, nullptr);
                          failure = message->headerLabel() ? message->headerLabel()->text() : QString();
                          failureText = message->text();
                          message->done(CorvelDialog::Cancel);
                      }});
    EXPECT_FALSE(explorer->runSourceControlBatch(SourceControl::Revert, {main},
                                                 SourceControl::instance().immediateSetting(SourceControl::Revert)));
    EXPECT_EQ(steps.done, 2);
    EXPECT_EQ(failure, "Revert failed on " + main->sourceControlPath());
    EXPECT_EQ(failureText, "Command:\n\ngit checkout -- main.c\n\nReturned:\n\nrevert refused");
    EXPECT_TRUE(log->allText().contains("Revert cancelled"));

    // Rejecting the dialog runs nothing.
    ModalSteps rejecting({[](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); }});
    const int commits = providerCalls().count("commit main.c");
    // With a null setting there is nothing that could skip the dialog, so it comes up, as the one
    // completed step shows. Rejecting it returns false before the provider is called.
    EXPECT_FALSE(explorer->runSourceControlBatch(SourceControl::Commit, {main}, nullptr));
    EXPECT_EQ(rejecting.done, 1);
    EXPECT_EQ(providerCalls().count("commit main.c"), commits);
    EXPECT_TRUE(log->allText().contains("Commit cancelled"));
}

// Runs the commands through the menu's own actions instead of calling the explorer. It covers a
// commit without a dialog, error boxes for two files answered in both orders, and a batch that is
// refused as a whole.
TEST_F(SourceControlWindowTest, TheMenuCommandsSkipTheDialogWhenToldAndTheLastErrorAnswerDecidesTheBatch)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    BuildLog *log = SourceControl::instance().log();
    // The actions are stored under their operation code with the flags included, so Get and Get
    // with the recursive and immediate flags are separate actions in the table.
    const auto run = [](int code) { ideActions->sourceControlActions[code]->activate(); };

    // With "Immediate Commit" on, Commit asks nothing and passes an empty comment.
    writeTestFile(dir, "util.c", "int util = 5;\n");
    ProjectElementItem *util = fileRows("util.c").front();
    explorer->checkSourceControlStatus(util);
    explorer->listView()->setCurrentItem(util);
    EnvironmentPropertyValue *immediate = SourceControl::instance().immediateSetting(SourceControl::Commit);
    immediate->setValue("Yes");
    {
        // This step is expected not to run. Should a dialog come up all the same, it is rejected
        // and counted, so the test fails on the count instead of hanging. The block ends the
        // step's life before others are installed.
        ModalSteps none({[](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); }});
        run(SourceControl::Commit);
        EXPECT_EQ(none.done, 0);
    }
    immediate->setValue("No");
    // The space before the line end is where the comment would stand; here the comment is empty.
    EXPECT_TRUE(providerCalls().endsWith("commit util.c \n")) << providerCalls().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([util] { return util->sourceControl.statusText == "Clean"; }));

    // Get takes clean files too, once per file under the solution row, in the order of their names;
    // each refusal has its box, and the answer to the last one counts.
    explorer->listView()->setCurrentItem(explorer->listView()->firstChild());
    // In the first round Cancel is followed by Ok and the batch is not cancelled; in the second Ok
    // is followed by Cancel and it is. The answer given first has no effect in either.
    const struct {
        int first, last;
        bool cancelled;
    } answers[] = {{CorvelDialog::Cancel, CorvelDialog::Ok, false}, {CorvelDialog::Ok, CorvelDialog::Cancel, true}};
    for (const auto &each : answers) {
        // Cleared in each round, so that a "Get cancelled" found below can only come from this
        // one.
        log->clear();
        const int updates = providerCalls().count("update ");
        QStringList headers;
        // Makes a modal step that notes the box's header and text and closes it with the given
        // button. The button is captured by value because the step runs after this lambda has
        // returned; headers lives until the end of the round.
        const auto answer = [&headers](int button) {
            return [&headers, button](QWidget *box) {
                auto *message = qobject_cast<CorvelMessageBox *>(box);
                ASSERT_NE(message, nullptr);
                headers << message->headerLabel()->text() + "|" + message->text();
                message->done(button);
            };
        };
        ModalSteps steps({answer(each.first), answer(each.last)});
        run(SourceControl::Get | SourceControl::ImmediateFlag | SourceControl::RecursiveFlag);
        EXPECT_EQ(steps.done, 2);
        // main.c and util.c are the controlled files below the solution row, and main.c counts
        // once despite its two rows. Two updates in the first round also show that Cancel on the
        // first box does not hold back util.c.
        EXPECT_EQ(providerCalls().count("update "), updates + 2);
        EXPECT_TRUE(providerCalls().endsWith("update main.c\nupdate util.c\n")) << providerCalls().toStdString();
        QStringList expected;
        for (const char *file : {"main.c", "util.c"})
            expected << "Get failed on " + fileRows(file).front()->sourceControlPath() + "|Command:\n\ngit pull -- " +
                            file + "\n\nReturned:\n\nupdate refused";
        EXPECT_EQ(headers, expected);
        EXPECT_EQ(log->allText().contains("Get cancelled"), each.cancelled) << log->allText().toStdString();
        // The next round activates the action again, and the actions are disabled while a refresh
        // is running, so the queue has to be empty first.
        EXPECT_TRUE(QTest::qWaitFor([this] { return explorer->statusQueue().isEmpty(); }));
    }

    // A batch the provider refuses as a whole has one box more, and its command and error are logged.
    reinterpret_cast<void (*)()>(QTx::resolveSymbol(testProvider()->library, "SourceControlTestProviderFailNextBatch"))();
    log->clear();
    QString batchHeader, batchText;
    // The boxes come in a fixed order: one for each refused file, then the one for the batch. Only
    // the last is examined, since the others were checked above.
    ModalSteps batch({[](QWidget *box) { static_cast<QDialog *>(box)->done(CorvelDialog::Ok); },
                      [](QWidget *box) { static_cast<QDialog *>(box)->done(CorvelDialog::Ok); },
                      [&](QWidget *box) {
                          auto *message = qobject_cast<CorvelMessageBox *>(box);
                          ASSERT_NE(message, nullptr);
                          batchHeader = message->headerLabel()->text();
                          batchText = message->text();
                          message->done(CorvelDialog::Ok);
                      }});
    run(SourceControl::Get | SourceControl::ImmediateFlag | SourceControl::RecursiveFlag);
    EXPECT_EQ(batch.done, 3);
    EXPECT_EQ(batchHeader, "Get failed");
    EXPECT_EQ(batchText, "Command:\n\ngit push\n\nReturned:\n\nbatch refused");
    EXPECT_TRUE(log->allText().contains("git push returned batch refused")) << log->allText().toStdString();
    // The last box was answered with Ok, so a refused batch is reported as failed and not as
    // cancelled.
    EXPECT_FALSE(log->allText().contains("Get cancelled"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return explorer->statusQueue().isEmpty(); }));
}

// Checks which commands are enabled and what file count their texts carry, for a modified file,
// for the solution row, during a refresh and after closing.
TEST_F(SourceControlWindowTest, TheCommandsFollowTheCurrentRowsStateAndCountTheFilesBelowIt)
{
    Q3Action *const *actions = ideActions->sourceControlActions;
    const auto enabled = [actions](int code) { return actions[code]->isEnabled(); };
    // The count in brackets is the action's menu text argument, which Q3Action does not offer,
    // hence the cast to CorvelAction.
    const auto argument = [actions](int code) {
        return static_cast<CorvelAction *>(actions[code])->menuTextArgument();
    };
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    writeTestFile(dir, "main.c", "int main(void) { return 5; }\n");
    ProjectElementItem *main = fileRows("main.c").front();
    explorer->listView()->setCurrentItem(main);
    explorer->checkSourceControlStatus(main);

    using SC = SourceControl;
    // What a modified file allows: it can be committed, reverted and fetched, but has nothing to
    // update and needs no adding. The recursive commit carries its count, while the recursive
    // update finds no file and so has an empty argument.
    const struct {
        int code;
        bool enabled;
        const char *argument;
    } modified[] = {
        {SC::Commit, true, ""},           {SC::Commit | SC::ImmediateFlag, true, ""},
        {SC::Update, false, ""},          {SC::Add, false, ""},
        {SC::Revert, true, ""},           {SC::Get, true, ""},
        {SC::Commit | SC::RecursiveFlag, true, "(1 file)"},
        {SC::Update | SC::RecursiveFlag | SC::ImmediateFlag, false, ""},
    };
    for (const auto &c : modified) {
        EXPECT_EQ(enabled(c.code), c.enabled) << c.code;
        // The argument is compared for the recursive codes only; for the others the table's empty
        // string is not checked.
        if (isRecursive(c.code)) {
            EXPECT_EQ(argument(c.code), c.argument) << c.code;
        }
    }
    EXPECT_TRUE(registeredAction("SourceControlCompare")->isEnabled());
    EXPECT_TRUE(registeredAction("SourceControlShowHistory")->isEnabled());

    // The solution row counts each file below it once: main.c shows twice.
    explorer->listView()->setCurrentItem(explorer->listView()->firstChild());
    EXPECT_TRUE(enabled(SC::Add)) << "the solution file itself is not controlled yet";
    // One file is to be committed, the modified main.c. Get takes the controlled main.c and
    // util.c, and Add takes new.c and the solution file, which gives two each.
    EXPECT_EQ(argument(SC::Commit | SC::RecursiveFlag), "(1 file)");
    EXPECT_EQ(argument(SC::Get | SC::RecursiveFlag), "(2 files)");
    EXPECT_EQ(argument(SC::Add | SC::RecursiveFlag | SC::ImmediateFlag), "(2 files)");
    EXPECT_FALSE(registeredAction("SourceControlCompare")->isEnabled());

    // While a refresh runs nothing is offered but the provider's configuration.
    explorer->refreshSourceControlStatus();
    // The actions are worked out again right after the refresh was started, while rows are still
    // waiting for their answer.
    explorer->updateSourceControlActions(explorer->currentProjectItem());
    EXPECT_FALSE(enabled(SC::Add | SC::RecursiveFlag));
    EXPECT_FALSE(registeredAction("SourceControlRefresh")->isEnabled());
    EXPECT_TRUE(registeredAction("SourceControlConfigure")->isEnabled());
    waitForTheStatusRefresh();
    EXPECT_TRUE(registeredAction("SourceControlRefresh")->isEnabled());

    window->closeSolution();
    // The table has gaps, so codes without an action are skipped.
    for (int code = 0; code < 57; ++code) {
        if (actions[code]) {
            EXPECT_FALSE(enabled(code)) << code;
        }
    }
}

// Opens the login dialog twice. The first time it is rejected with a name typed in, which must
// change nothing; the second time a refused login brings it back until one is accepted.
TEST_F(SourceControlWindowTest, TheLoginDialogComesBackAfterARefusalAndOnlyAnAcceptedLoginIsKept)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    ASSERT_EQ(explorer->sourceControlLogin().user, "tester") << "the provider's default credentials";

    ModalSteps cancelled({[](QWidget *dialog) {
        auto *login = qobject_cast<SourceCodeControlSettingsDialog *>(dialog);
        ASSERT_NE(login, nullptr);
        login->userNameEdit()->setText("someone");
        login->reject();
    }});
    explorer->configureSourceControl();
    EXPECT_EQ(cancelled.done, 1);
    EXPECT_EQ(explorer->sourceControlLogin().user, "tester");

    QString header, refusal, retyped;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    // Three windows follow one another within a single call: the dialog, the refusal and the
    // dialog again.
    ModalSteps steps({[&](QWidget *dialog) {
                          auto *login = qobject_cast<SourceCodeControlSettingsDialog *>(dialog);
                          ASSERT_NE(login, nullptr);
                          header = login->headerLabel()->text();
                          echo = login->passwordEdit()->echoMode();
                          login->userNameEdit()->setText("wrong");
                          login->passwordEdit()->setText("secret");
                          login->accept();
                      },
                      [&](QWidget *box) {
                          refusal = qobject_cast<CorvelMessageBox *>(box)->text();
                          qobject_cast<CorvelMessageBox *>(box)->done(CorvelDialog::Ok);
                      },
                      [&](QWidget *dialog) {
                          auto *login = qobject_cast<SourceCodeControlSettingsDialog *>(dialog);
                          // Read before the field is overwritten, as this shows whether the
                          // refused name was kept in the dialog.
                          retyped = login->userNameEdit()->text();
                          login->userNameEdit()->setText("right");
                          login->accept();
                      }});
    explorer->configureSourceControl();
    EXPECT_EQ(steps.done, 3);
    EXPECT_EQ(header, "Configure Git source control");
    EXPECT_EQ(echo, QLineEdit::Password);
    EXPECT_EQ(refusal, "Command:\n\nlogin\n\nError:\n\nrefused wrong");
    EXPECT_EQ(retyped, "wrong") << "the dialog comes back with what was typed";
    EXPECT_EQ(explorer->sourceControlLogin().user, "right");
    // The second round changed the name alone, so the password typed in the first round must have
    // been kept as well.
    EXPECT_EQ(explorer->sourceControlLogin().password, "secret");
    EXPECT_TRUE(explorer->sourceControlCredentialsKnown());
}

// Applies made-up statuses directly, without the provider, to see which rows they reach and what
// they change: first a name no row has, then main.c without the controlled flag, then main.c with
// it.
TEST_F(SourceControlWindowTest, AReplyReachesOnlyTheRowsOfItsNameAndOneWithoutAStatusKeepsTheirTexts)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    const QList<ProjectElementItem *> mains = fileRows("main.c");
    ASSERT_EQ(mains.size(), 2);
    const int replies = explorer->updatedFileCount();
    // Remembered because the status without the controlled flag carries other revisions, which
    // must not replace this one.
    const QString revision = mains.front()->sourceControl.localRevision;

    SourceControlFileStatus modified{SourceControlStatusFlag::StatusControlled | SourceControlStatusFlag::StatusModified,
                                     "M", "r1", "r2", "someone"};
    explorer->applySourceControlStatus("nothing.c", modified);
    for (ProjectElementItem *row : mains)
        EXPECT_EQ(row->sourceControl.statusText, "Clean");

    // The same values as above but without the controlled flag. The state of the rows changes to
    // not controlled, while the revisions and the author that came along are ignored.
    SourceControlFileStatus unknown{SourceControlStatusFlag::StatusModified, "M", "r1", "r2", "someone"};
    explorer->applySourceControlStatus("main.c", unknown);
    for (ProjectElementItem *row : mains) {
        EXPECT_EQ(row->sourceControl.state, SourceControlItemState::NotControlled);
        EXPECT_EQ(row->sourceControl.localRevision, revision) << "the texts stay";
        EXPECT_NE(row->sourceControl.lastAuthor, "someone");
    }

    // With the flag set the same values are taken over, which shows that the flag alone made the
    // difference.
    explorer->applySourceControlStatus("main.c", modified);
    EXPECT_EQ(explorer->updatedFileCount(), replies) << "applying is not a reply";
    for (ProjectElementItem *row : mains) {
        EXPECT_EQ(row->sourceControl.state, SourceControlItemState::Controlled);
        EXPECT_EQ(row->sourceControl.lastAuthor, "someone");
        EXPECT_EQ(row->sourceControl.remoteRevision, "r2");
    }

    // While a refresh runs the commands that would start another provider command wait.
    explorer->listView()->setCurrentItem(mains.front());
    // These commands are checked twice: disabled right after the refresh starts, and enabled again
    // once it has ended.
    const char *waiting[] = {"SourceControlRefresh", "SourceControlShowStatus", "SourceControlRepositoryExplorer",
                             "SourceControlSwitchBranch"};
    explorer->refreshSourceControlStatus();
    for (const char *name : waiting)
        EXPECT_FALSE(registeredAction(name)->isEnabled()) << name;
    // Waits for the action itself to come back, with the fixture's longer limit, because the
    // refresh runs git for the rows.
    EXPECT_TRUE(QTest::qWaitFor([] { return registeredAction("SourceControlRefresh")->isEnabled(); }, 30000));
    for (const char *name : waiting)
        EXPECT_TRUE(registeredAction(name)->isEnabled()) << name;
}

// Follows the login through the session in both directions: restored from a stored element, left
// alone by an incomplete one, saved again, and left out once the connection is gone.
TEST_F(SourceControlWindowTest, TheSessionKeepsTheLoginWhileConnectedWithThePasswordScrambled)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    ASSERT_TRUE(explorer->isSourceControlConnected());
    // Collects the login elements directly below a node, so the test can check their number as
    // well as their content.
    const auto logins = [this](const QDomElement &node) {
        QList<QDomElement> found;
        for (QDomElement e = node.firstChildElement("SourceCodeControlLogin"); !e.isNull();
             e = e.nextSiblingElement("SourceCodeControlLogin"))
            found.append(e);
        return found;
    };
    QDomDocument document;
    QDomElement node = document.createElement("Project");
    QDomElement stored = document.createElement("SourceCodeControlLogin");
    stored.setAttribute("user", "someone");
    // The password is stored in its scrambled form, and restoring must turn it back into "secret".
    stored.setAttribute("password", scramblePassword("secret"));
    node.appendChild(stored);
    explorer->restoreSession(document, node, dir.path());
    EXPECT_EQ(explorer->sourceControlLogin().user, "someone");
    EXPECT_EQ(explorer->sourceControlLogin().password, "secret");
    EXPECT_TRUE(explorer->sourceControlCredentialsKnown());

    // A login element without a user changes nothing.
    QDomElement noUser = document.createElement("Project");
    noUser.appendChild(document.createElement("SourceCodeControlLogin"));
    explorer->restoreSession(document, noUser, dir.path());
    EXPECT_EQ(explorer->sourceControlLogin().user, "someone");

    QDomElement saved = document.createElement("Project");
    explorer->saveSession(document, saved, dir.path());
    const QList<QDomElement> written = logins(saved);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].attribute("user"), "someone");
    // Two checks are needed: the written text must differ from the password, and unscrambling it
    // must give the password back.
    EXPECT_NE(written[0].attribute("password"), "secret");
    EXPECT_EQ(unscramblePassword(written[0].attribute("password")), "secret");
    EXPECT_EQ(saved.lastChildElement().tagName(), "SourceCodeControlLogin") << "after the open rows";

    explorer->disconnectSourceControl();
    QDomElement disconnected = document.createElement("Project");
    explorer->saveSession(document, disconnected, dir.path());
    EXPECT_TRUE(logins(disconnected).isEmpty());
    // Both restores run without a connection. The first brings a login and the second, made from
    // the session just saved, has no login element. At the end user, password and the known flag
    // must all be empty.
    explorer->restoreSession(document, node, dir.path());
    explorer->restoreSession(document, disconnected, dir.path());
    EXPECT_EQ(explorer->sourceControlLogin().user, "");
    EXPECT_EQ(explorer->sourceControlLogin().password, "");
    EXPECT_FALSE(explorer->sourceControlCredentialsKnown());
}

// Whatever name the provider list gives an option, the user's change reaches the provider.
TEST_F(SourceControlWindowTest, ChangedProviderSettingsReachTheProviderAsStored)
{
    // No solution is opened here, so the settings must reach the provider without a connection.
    // The options are those the fixture's provider list declares.
    for (EnvironmentPropertyValue *option : testProvider()->properties) {
        const QString name = option->propertyClass()->name();
        // The value is made from the last part of the name, so "Environment/Git/Signing Key" gets
        // "$(CorvelDir) Signing Key". The macro must arrive unexpanded, which shows that the
        // provider receives the text as stored.
        option->setValue(QStringLiteral("$(CorvelDir) ") + name.section('/', -1));
        // The old and new values are passed empty, yet the call logged by the provider carries the
        // value set above, so it is read from the option and not from these arguments.
        window->settingChanged(name, QString(), QString());
        EXPECT_TRUE(providerCalls().endsWith("setOption " + name + "=$(CorvelDir) " + name.section('/', -1) + "\n"))
            << providerCalls().toStdString();
    }
}

} // namespace

// The annotation depends on the setting, the connection and the row's state. The test changes them
// one after another and reads the icon name, which is empty when no annotation is due.
TEST_F(SourceControlWindowTest, RowsWithAStateShowItsAnnotationBesideTheirIconWhileConnectedAndAsked)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    const QList<ProjectElementItem *> mains = fileRows("main.c");
    // value(0) gives a null pointer for an empty list, where front() may not be called, so a
    // missing row ends in the assertion below.
    ProjectElementItem *added = fileRows("new.c").value(0);
    ASSERT_TRUE(!mains.isEmpty() && added);
    auto *project = dynamic_cast<ProjectElementItem *>(mains.first()->parent());
    ASSERT_NE(project, nullptr);
    // Both values of the setting are set explicitly, so the test does not depend on its default.
    // The rows already have their status here, which leaves the setting as the reason for the
    // empty name.
    setSetting("Environment/Project Explorer/Show Source Control Annotation", "No");
    EXPECT_EQ(mains.first()->overlayIconName(), "");

    setSetting("Environment/Project Explorer/Show Source Control Annotation", "Yes");
    EXPECT_EQ(mains.first()->overlayIconName(), "SourceControlStateClean");
    EXPECT_EQ(added->overlayIconName(), "") << "a file not under control has no annotation";
    EXPECT_EQ(project->overlayIconName(), "") << "a project without a file of its own has no state";
    writeTestFile(dir, "main.c", "int main(void) { return 1; }\n");
    explorer->checkSourceControlStatus(mains.first());
    EXPECT_EQ(mains.first()->overlayIconName(), "SourceControlStateModified");

    // The setting is still "Yes", so the annotation goes away because of the lost connection
    // alone.
    explorer->disconnectSourceControl();
    EXPECT_EQ(mains.first()->overlayIconName(), "");
}
