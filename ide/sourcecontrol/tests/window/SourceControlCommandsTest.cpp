// The explorer's source-control commands over a real git working copy: switching branch, merging
// the current file with its repository copy, and browsing the repository.
#include "SourceControlWindowFixture.h"
#include "ExplorerRows.h"

#include <sourcecontrol/SourceCodeControlExplorer.h>
#include <sourcecontrol/SourceCodeControlSwitchBranchDialog.h>

#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3Header.h>

#include <ModalSteps.h>
#include <ToolRun.h>

#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

using SourceControlCommandsTest = SourceControlWindowTest;

// Returns the text of a dialog's header label, or an empty string when the widget is null, is not
// a CorvelDialog or has no header label. qobject_cast gives null for a foreign type as well as for
// a null pointer, so a modal step can pass on whatever widget it was handed.
QString header(QWidget *dialog)
{
    auto *corvel = qobject_cast<CorvelDialog *>(dialog);
    return corvel && corvel->headerLabel() ? corvel->headerLabel()->text() : QString();
}

// Three switches run one after another on the same working copy, each starting on the branch the
// one before left: the first branch, then aaa-feature, then topic. The third fails, so topic is
// still checked out at the end. Reordering the parts would break the names they expect.
TEST_F(SourceControlCommandsTest, SwitchingBranchOffersTheBranchesAndSwitchesToTheChosenOrANewOne)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    // The branch name is asked of git rather than written down, because it depends on how the
    // repository was initialised. It is expected again below as the dialog's current branch and as
    // the second entry of its list.
    const QString first = gitOutput(work, {"branch", "--show-current"});
    git(work, {"branch", "aaa-feature"});

    QString current, caption, title, okText;
    QStringList listed;
    // The step has to be in place before vcsSwitchBranch is called: the dialog is opened, filled
    // in and accepted within that call, and the captured strings are compared after it returns.
    ModalSteps choosing({[&](QWidget *shown) {
        auto *dialog = qobject_cast<SourceCodeControlSwitchBranchDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        title = header(dialog);
        okText = dialog->button(CorvelDialog::Ok)->text();
        current = dialog->currentBranchLabel()->text();
        for (int i = 0; i < dialog->branchBox()->count(); ++i)
            listed << dialog->branchBox()->itemText(i);
        dialog->branchBox()->setCurrentIndex(dialog->branchBox()->findText("aaa-feature"));
        dialog->accept();
    }});
    explorer->vcsSwitchBranch();
    EXPECT_EQ(choosing.done, 1);
    EXPECT_EQ(caption, "Source Control");
    EXPECT_EQ(title, "Switch Branch");
    EXPECT_EQ(okText, "Switch");
    EXPECT_EQ(current, first);
    EXPECT_EQ(listed, QStringList({"aaa-feature", first}));
    EXPECT_EQ(gitOutput(work, {"branch", "--show-current"}), "aaa-feature");

    // Only the new-branch field is filled here and the branch box is left as it came up, so it is
    // the typed name that decides: the branch is created and then checked out.
    ModalSteps creating({[](QWidget *shown) {
        auto *dialog = static_cast<SourceCodeControlSwitchBranchDialog *>(shown);
        dialog->newBranchEdit()->setText("topic");
        dialog->accept();
    }});
    explorer->vcsSwitchBranch();
    EXPECT_EQ(gitOutput(work, {"branch", "--show-current"}), "topic") << "made, then switched to";

    // git will not delete the branch it has checked out: the failure stops the switch.
    QString failure, failureText;
    // Two windows are expected in this order: the switch dialog, then the error box. Deleting
    // topic while it is checked out is asked for together with creating "other", which shows
    // whether the failed deletion holds back the rest.
    ModalSteps deleting({[](QWidget *shown) {
                             auto *dialog = static_cast<SourceCodeControlSwitchBranchDialog *>(shown);
                             dialog->deleteCurrentBox()->setChecked(true);
                             dialog->newBranchEdit()->setText("other");
                             dialog->accept();
                         },
                         [&](QWidget *box) {
                             failure = header(box);
                             failureText = qobject_cast<CorvelMessageBox *>(box)->text();
                             static_cast<QDialog *>(box)->done(CorvelDialog::Cancel);
                         }});
    explorer->vcsSwitchBranch();
    EXPECT_EQ(deleting.done, 2);
    EXPECT_EQ(failure, "Delete branch failed");
    // Only the start of the text is compared, because what follows "Returned:" is git's own
    // message.
    EXPECT_TRUE(failureText.startsWith("Command:\n\ngit branch -D topic\n\nReturned:\n\n")) << failureText.toStdString();
    // The call log must end with the deletion. A creation or a switch attempted after the failure
    // would have added a line behind it.
    EXPECT_TRUE(providerCalls().endsWith("deleteBranch topic\n")) << "no branch made or switched to afterwards";
    EXPECT_EQ(gitOutput(work, {"branch", "--list", "other"}), "");
}

// A branch git will not make, or a switch git refuses because it would overwrite a local change,
// is reported and leaves the working copy where it was.
TEST_F(SourceControlCommandsTest, ARefusedCreateOrSwitchIsReportedAndTheBranchStays)
{
    // The set-up makes git refuse a checkout: main.c is committed with other content on
    // "diverged", and then gets an uncommitted change on the first branch. Were main.c the same on
    // both branches, git would carry the local change over and switch.
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    const QString first = gitOutput(work, {"branch", "--show-current"});
    git(work, {"checkout", "-q", "-b", "diverged"});
    writeTestFile(dir, "main.c", "int main(void) { return 1; }\n");
    git(work, {"commit", "-q", "-am", "diverged"});
    // Going back comes before the local change is written, since with that change in place this
    // checkout would itself be refused.
    git(work, {"checkout", "-q", first});
    writeTestFile(dir, "main.c", "unsaved work\n");

    // A typed name goes to creation, which fails because "diverged" exists already. With the field
    // empty the branch chosen in the box is switched to, which fails on the changed main.c. The
    // rounds can share one set-up because a refusal leaves the branch and the file alone, as the
    // end of each round checks.
    const struct {
        const char *existing;
        const char *typed;
        const char *header;
    } cases[] = {{nullptr, "diverged", "Create branch failed"}, {"diverged", "", "Switch branch failed"}};
    for (const auto &c : cases) {
        QString failure;
        ModalSteps refused({[&](QWidget *shown) {
                                auto *dialog = static_cast<SourceCodeControlSwitchBranchDialog *>(shown);
                                if (c.existing)
                                    dialog->branchBox()->setCurrentIndex(dialog->branchBox()->findText(c.existing));
                                dialog->newBranchEdit()->setText(c.typed);
                                dialog->accept();
                            },
                            [&](QWidget *box) {
                                failure = header(box);
                                static_cast<QDialog *>(box)->done(CorvelDialog::Ok);
                            }});
        explorer->vcsSwitchBranch();
        EXPECT_EQ(refused.done, 2) << c.header;
        EXPECT_EQ(failure, c.header);
        EXPECT_EQ(gitOutput(work, {"branch", "--show-current"}), first) << c.header;
        EXPECT_EQ(readWholeFile(work + "/main.c"), "unsaved work\n") << "the local change is kept";
    }
}

// A merge passes through the external tool, a question to the user and the overwrite. The rounds
// stop it at the question (No), let it through (Yes), and use a tool that writes nothing, where no
// question may appear.
TEST_F(SourceControlCommandsTest, AMergeOverwritesTheFileOnlyWhenTheToolWroteTheMergedFileAndTheUserAgrees)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    ProjectElementItem *main = fileRows("main.c").front();
    // vcsMerge takes no argument and works on the explorer's current row, so the row must be
    // selected first.
    explorer->listView()->setCurrentItem(main);
    const QString path = main->sourceControlPath();
    // The tool's merge is the repository copy, written with a time that is surely later.
    const QString writesMerge = "sh;-c;cp \"$1\" \"$2\" && touch -d @4102444800 \"$2\";merge;$(remotefile);$(commonfile)";
    // The command's words are separated by semicolons, so the shell script stays one word despite
    // its spaces. For sh -c the word after the script, "merge", becomes $0; $(remotefile) is
    // therefore $1 and $(commonfile) is $2, the file the script writes. The command "true"
    // succeeds without writing it.
    const struct {
        QString command;
        const char *answer;
        bool overwritten;
    } cases[] = {{writesMerge, "No", false}, {writesMerge, "Yes", true}, {"true", nullptr, false}};
    for (const auto &c : cases) {
        // Written anew in each round, because an accepted merge replaces main.c with the
        // repository copy.
        writeTestFile(dir, "main.c", "local change\n");
        setSetting("Environment/Source Code Control/MergeCommand", c.command);
        // The provider is loaded once for the whole program and its log may hold merges from
        // before, so the round compares against a count taken now.
        const int merges = providerCalls().count("merged main.c HEAD\n");
        QString shown;
        // An answer is prepared only where a question is expected. In the round without one, shown
        // must stay empty, which proves that no box came up.
        if (c.answer)
            answer(c.answer, &shown);
        explorer->vcsMerge();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.overwritten ? "int main(void) { return 0; }\n" : "local change\n") << c.command.toStdString();
        EXPECT_EQ(shown, c.answer ? "Do you want to overwrite " + path + " with the merged file|" : QString());
        EXPECT_EQ(providerCalls().count("merged main.c HEAD\n"), merges + (c.overwritten ? 1 : 0));
        // The temporary repository and common copies must be gone after a declined and an
        // unwritten merge too, not just after an accepted one.
        EXPECT_TRUE(leftCopies({"main.c_remote", "main.c_common"}).isEmpty());
    }
    setSetting("Environment/Source Code Control/MergeCommand", QString());
}

TEST_F(SourceControlCommandsTest, TheRepositoryExplorerListsDirectoriesAsTheyOpenAndEachDirectorysFilesOnce)
{
    for (const char *folder : {"src/lib", "docs"})
        QDir(work).mkpath(folder);
    // git records files, not directories, so a folder needs a committed file in it to be listed
    // from the repository at all.
    writeTestFile(dir, "src/lib/deep.c", "\n");
    writeTestFile(dir, "docs/readme.txt", "\n");
    git(work, {"add", "src", "docs"});
    git(work, {"commit", "-q", "-m", "folders"});
    window->openSolution(solution, false);
    waitForTheStatusRefresh();

    QString caption, title, rootText;
    ModalSteps opening({[&](QWidget *shown) {
        auto *dialog = qobject_cast<SourceCodeControlExplorer *>(shown);
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        title = header(dialog);
        rootText = dialog->rootItem()->text(0);
        dialog->accept();
    }});
    explorer->vcsShowSourceControlExplorer();
    EXPECT_EQ(opening.done, 1);
    EXPECT_EQ(caption, "Repository Explorer");
    EXPECT_EQ(title, "Repository Explorer");
    EXPECT_EQ(rootText, work);

    // This second explorer is built directly instead of through the menu command, so the test can
    // drive it step by step without a modal loop. It needs the provider interface, which is set
    // while a solution is connected; the solution must therefore be open by now.
    SourceCodeControlExplorer browser(window.get(), QString(), sourceControlInterface);
    // Two bare lists side by side, and OK only.
    for (CorvelListView *view : {browser.directoryTree(), browser.fileList()}) {
        EXPECT_TRUE(view->header()->isHidden());
        EXPECT_EQ(view->columns(), 1);
        EXPECT_EQ(view->minimumSize(), QSize(200, 400));
        EXPECT_EQ(view->resizeMode(), Q3ListView::LastColumn);
    }
    EXPECT_EQ(browser.directoryTree()->columnText(0), "Options");
    EXPECT_EQ(browser.fileList()->columnText(0), "Filename");
    EXPECT_NE(browser.button(CorvelDialog::Ok), nullptr);
    EXPECT_EQ(browser.button(CorvelDialog::Cancel), nullptr);
    SourceCodeControlExplorerDirectoryItem *root = browser.rootItem();
    EXPECT_TRUE(root->isOpen());
    EXPECT_EQ(childTexts(root), QStringList({"docs", "src"}));
    // new.c and demo.duz lie in the same folder but were not committed, so the list shows the
    // repository's files and not those on disk.
    EXPECT_EQ(rowTexts(browser.fileList()), QStringList({"main.c", "util.c"}));

    SourceCodeControlExplorerDirectoryItem *docs = childNamed(root, "docs");
    docs->setOpen(true);
    EXPECT_FALSE(docs->isExpandable()) << "no subdirectory";
    SourceCodeControlExplorerDirectoryItem *src = childNamed(root, "src");
    src->setOpen(true);
    EXPECT_EQ(childTexts(src), QStringList{"lib"});
    EXPECT_EQ(childNamed(src, "lib")->path, work + "/src/lib");

    // docs is selected twice with root in between, so that the second selection is a real change
    // of the current row. The single provider call counted afterwards shows that the second time
    // the files come from what was kept.
    for (int selected = 0; selected < 2; ++selected) {
        browser.directoryTree()->setCurrentItem(docs);
        EXPECT_EQ(rowTexts(browser.fileList()), QStringList{"readme.txt"});
        browser.directoryTree()->setCurrentItem(root);
    }
    EXPECT_EQ(providerCalls().count("iterateRemoteDirectory " + work + "/docs files\n"), 1);

    // The directory's shortcut menu: "New" and "Refresh", chosen as a user would; none outside rows.
    QStringList offered;
    // Opens the shortcut menu of a row and picks the entry with the given text by keyboard, noting
    // in offered the texts it saw. If no menu comes up, offered stays empty.
    const auto choose = [&browser, &offered](SourceCodeControlExplorerDirectoryItem *row, const QString &text) {
        offered.clear();
        // The timer is started before the menu is requested, because the menu is open while that
        // request is still running; the timer fires inside it. The text is captured by value, so
        // the callback holds its own copy.
        QTimer::singleShot(50, [&offered, text] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *entry : menu->actions()) {
                offered << entry->text();
                if (entry->text() == text)
                    menu->setActiveAction(entry);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        browser.contextMenuRequested(row, QPoint(10, 10), 0);
    };
    // The length of the whole log is compared, so a provider call of whatever kind would show.
    const int calls = providerCalls().size();
    browser.contextMenuRequested(nullptr, QPoint(10, 10), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(providerCalls().size(), calls);

    // A refused name shows the provider's error and leaves the tree; an accepted one is listed.
    QString failure, failureText;
    // The first step types a name the provider refuses, the second closes the error box that
    // follows.
    ModalSteps refused({[](QWidget *shown) {
                            auto *input = qobject_cast<QInputDialog *>(shown);
                            ASSERT_NE(input, nullptr);
                            input->setTextValue("a/b");
                            input->accept();
                        },
                        [&](QWidget *box) {
                            failure = header(box);
                            failureText = qobject_cast<CorvelMessageBox *>(box)->text();
                            static_cast<QDialog *>(box)->done(CorvelDialog::Ok);
                        }});
    choose(root, "New");
    EXPECT_EQ(offered, QStringList({"New", "Refresh"}));
    EXPECT_EQ(refused.done, 2);
    EXPECT_EQ(failure, "Source control operation failed");
    EXPECT_EQ(failureText, "Command:\n\nmkdir a/b\n\nError:\n\nrefused name a/b");
    EXPECT_EQ(childTexts(root), QStringList({"docs", "src"}));

    ModalSteps accepted({[](QWidget *shown) {
        static_cast<QInputDialog *>(shown)->setTextValue("made");
        static_cast<QInputDialog *>(shown)->accept();
    }});
    choose(root, "New");
    EXPECT_EQ(accepted.done, 1);
    EXPECT_EQ(childTexts(root), QStringList({"docs", "made", "src"}));

    // "New" listed the root's subdirectories afresh.
    choose(childNamed(root, "src"), "Refresh");
    // The refresh names src and not the root. The row was looked up by name again because "New"
    // had rebuilt the root's children, so the src pointer taken earlier is not used any more.
    EXPECT_TRUE(providerCalls().endsWith("refreshDirectoriesList " + work + "/src\n"));
    EXPECT_EQ(childTexts(root), QStringList({"docs", "made", "src"}));

    // A directory the provider cannot list shows the failure once and stays without files.
    auto *elsewhere = new SourceCodeControlExplorerDirectoryItem(browser.directoryTree(), "/elsewhere", &browser);
    QString listing;
    // The answer is prepared first, since selecting the row is what asks the provider and brings
    // up the box.
    answer("OK", &listing);
    browser.directoryTree()->setCurrentItem(elsewhere);
    EXPECT_EQ(listing, "Command:\n\nls-tree /elsewhere\n\nError:\n\nnot in the repository|");
    // Leaving the row and coming back must not ask again: the failed listing counts as done, and
    // the provider's log holds one request for two selections.
    browser.directoryTree()->setCurrentItem(root);
    browser.directoryTree()->setCurrentItem(elsewhere);
    EXPECT_TRUE(rowTexts(browser.fileList()).isEmpty());
    EXPECT_EQ(providerCalls().count("iterateRemoteDirectory /elsewhere files\n"), 1);
}

} // namespace
