// The pending-changes window over a real git working copy: it lists the files with a change to
// deal with as the explorer learns their state, runs the operations on its selected rows, compares
// a row's file on a double-click and empties when the solution closes.
#include "SourceControlWindowFixture.h"

#include <sourcecontrol/PendingChangesWindow.h>
#include <sourcecontrol/SourceCodeControlMultiDialog.h>
#include <sourcecontrol/SourceControlFileStatus.h>

#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/actions/CorvelAction.h>
#include <gui/dialogs/DiffDialog.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/WidgetStrip.h>
#include <output/OutputWindow.h>

#include <ModalSteps.h>

#include <QAbstractButton>
#include <QLabel>

#include <functional>
#include <utility>


namespace {

class PendingChangesWindowTest : public SourceControlWindowTest
{
protected:
    // The rows' name, status, author and path columns, in the list's order.
    QStringList rows() const
    {
        QStringList texts;
        PendingChangesListView *list = pendingChangesWindow->list();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = list->topLevelItem(i);
            // An empty column leaves two bars side by side: a modified main.c without an author
            // reads "main.c|Modified||main.c".
            texts << QStringList{row->text(0), row->text(1), row->text(2), row->text(3)}.join('|');
        }
        return texts;
    }
    // The row must exist, as entry gives null for an unknown name; callers make sure of it first.
    // Clearing the selection keeps rows chosen earlier from joining the operation.
    void select(const QString &remoteName)
    {
        pendingChangesWindow->list()->clearSelection();
        pendingChangesWindow->entry(remoteName)->setSelected(true);
    }
    bool enabled(int code) const { return pendingChangesWindow->operationAction(code)->isEnabled(); }
    // Runs the commit that the call starts through its confirmation dialog with the comment; the
    // files the dialog offered.
    QStringList commitThroughTheDialog(const std::function<void()> &start, const QString &comment)
    {
        QStringList offered;
        // The steps must be in place before start is called, because the dialog is answered during
        // that call. The offered files are read before accept, while the dialog still holds its
        // rows.
        ModalSteps steps({[&](QWidget *shown) {
            auto *dialog = qobject_cast<SourceCodeControlMultiDialog *>(shown);
            ASSERT_NE(dialog, nullptr);
            for (int i = 0; i < dialog->rowCount(); ++i)
                offered << dialog->row(i)->text(0);
            dialog->commentEdit()->setText(comment);
            dialog->accept();
        }});
        // "No" to committing at once is what brings up the dialog; without it the setting left by
        // earlier use would decide, and the step might have nothing to answer.
        SourceControl::instance().immediateSetting(SourceControl::Commit)->setValue("No");
        start();
        EXPECT_EQ(steps.done, 1);
        return offered;
    }
};

TEST_F(PendingChangesWindowTest, ListsTheFilesWithAChangeAsTheirStateIsLearntAndKeepsEachFilesRow)
{
    ASSERT_NE(pendingChangesWindow, nullptr);
    EXPECT_EQ(pendingChangesWindow->dockWindowName(), "PendingChangesWindow");
    EXPECT_EQ(pendingChangesWindow->objectName(), "$ide_pending_changes");
    EXPECT_EQ(pendingChangesWindow->defaultDockSite("Standard"), "DockBottom");
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    EXPECT_TRUE(rows().isEmpty()) << "clean and uncontrolled files have no row";

    writeTestFile(dir, "main.c", "int main(void) { return 1; }\n");
    // git rm takes the file out of the index and off the disk, so its row must come from the
    // status and not from a file that can still be read.
    git(work, {"rm", "-q", "util.c"});
    explorer->refreshSourceControlStatus();
    waitForTheStatusRefresh();
    EXPECT_EQ(rows(), QStringList({"main.c|Modified||main.c", "util.c|Removed||util.c"}))
        << "sorted after the refresh; the removed file has a row";

    // The same file asked about again keeps its row, which follows the new state.
    PendingChangesItem *main = pendingChangesWindow->entry("main.c");
    // Staging changes how the file differs from HEAD but not that it differs, so the row has to
    // stay.
    git(work, {"add", "main.c"});
    explorer->checkSourceControlStatus(fileRows("main.c").front());
    // Compares pointers, not texts: an update must reuse the item, or a selection and any pointer
    // held to it would be lost.
    EXPECT_EQ(pendingChangesWindow->entry("main.c"), main);

    // This puts the committed text back and stages it, so index, disk and HEAD agree again and the
    // entry has to go.
    writeTestFile(dir, "main.c", "int main(void) { return 0; }\n");
    git(work, {"add", "main.c"});
    explorer->checkSourceControlStatus(fileRows("main.c").front());
    EXPECT_EQ(pendingChangesWindow->entry("main.c"), nullptr) << "clean again";

    // util.c still has its row at this point, so the empty list below is the work of closing the
    // solution. Looking the name up as well shows that the lookup lets go of the item too.
    window->closeSolution();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(pendingChangesWindow->entry("util.c"), nullptr);
}

TEST_F(PendingChangesWindowTest, OnlyAControlledFileWithAChangeToDealWithHasARow)
{
    using Flag = SourceControlStatusFlag;
    // A row needs both the Controlled state and a flag that calls for action. A lock alone is not
    // enough (first case), while a removal, an available update or a conflict is. The last two
    // cases carry a change flag but the wrong state, so the state decides.
    const struct {
        int state, flags;
        bool row;
    } cases[] = {
        {SourceControlItemState::Controlled, Flag::StatusControlled | Flag::StatusLocked, false},
        {SourceControlItemState::Controlled, Flag::StatusControlled, false},
        {SourceControlItemState::Controlled, Flag::StatusControlled | Flag::StatusRemoved, true},
        {SourceControlItemState::Controlled, Flag::StatusControlled | Flag::StatusUpdateAvailable, true},
        {SourceControlItemState::Controlled, Flag::StatusControlled | Flag::StatusConflict, true},
        {SourceControlItemState::NotControlled, Flag::StatusModified, false},
        {SourceControlItemState::UnknownAtPresent, Flag::StatusAdded, false},
    };
    for (const auto &c : cases) {
        SourceControlItemStatus status;
        status.state = c.state;
        status.flags = c.flags;
        status.remoteName = "dir/file.c";
        status.lastAuthor = "Tester";
        // The status is handed over directly, with no solution open, so the rule is tested apart
        // from git and the explorer.
        pendingChangesWindow->updateEntry(status);
        PendingChangesItem *row = pendingChangesWindow->entry("dir/file.c");
        EXPECT_EQ(row != nullptr, c.row) << c.state << " " << c.flags;
        if (row) {
            // The name column shows the last part of the remote name: "dir/file.c" gives "file.c",
            // while entry is still asked with the whole name.
            EXPECT_EQ(row->text(0), "file.c");
            EXPECT_EQ(row->text(2), "Tester");
        }
        // Empties the window so that a row made by one case, such as the removed file, cannot
        // count for the next.
        pendingChangesWindow->clear();
    }
}

TEST_F(PendingChangesWindowTest, TheSelectionEnablesTheOperationsThatApplyAndACommitRunsOnTheSelectedRows)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    writeTestFile(dir, "main.c", "int main(void) { return 2; }\n");
    explorer->checkSourceControlStatus(fileRows("main.c").front());

    PendingChangesWindow *pending = pendingChangesWindow;
    EXPECT_EQ(pending->operationAction(SourceControl::Commit)->objectName(), "PendingChangesCommit");
    EXPECT_EQ(pending->operationAction(SourceControl::Update | SourceControl::ImmediateFlag)->objectName(),
              "PendingChangesUpdateImmediate");
    EXPECT_EQ(pending->operationAction(9), nullptr);
    // Revert and its immediate form are tied together: the action for the plain code names the
    // flagged one as its shift action.
    EXPECT_EQ(pending->operationAction(SourceControl::Revert)->shiftAction(),
              pending->operationAction(SourceControl::Revert | SourceControl::ImmediateFlag));
    // Goes through the whole range of codes, flagged ones included; codes without an action, such
    // as 9, give null and are skipped.
    for (int code = 0; code < PendingChangesWindow::ActionCount; ++code)
        if (pending->operationAction(code)) {
            EXPECT_FALSE(enabled(code)) << "nothing selected: " << code;
        }

    select("main.c");
    using SC = SourceControl;
    // What a merely modified file allows: it can be committed or reverted, but it is already
    // controlled, has no conflict and no newer revision, so Add, Resolved and Update stay off.
    const struct {
        int code;
        bool enabled;
    } modified[] = {{SC::Commit, true},  {SC::Commit | SC::ImmediateFlag, true}, {SC::Revert, true},
                    {SC::Update, false}, {SC::Resolved, false},                  {SC::Add, false}};
    for (const auto &c : modified)
        EXPECT_EQ(enabled(c.code), c.enabled) << c.code;

    EXPECT_EQ(commitThroughTheDialog([&] { pending->operationAction(SC::Commit)->activate(); }, "from the window"),
              QStringList{"main.c"});
    // The provider's record holds the operation, the file and the comment, so this proves that the
    // text typed in the dialog got through, and for the selected file.
    EXPECT_TRUE(providerCalls().contains("commit main.c from the window\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pending->entry("main.c") == nullptr; }))
        << "committed, the file is clean and its row gone";
}

// The window's tool strip acts on the window's selected row, whatever the explorer's current item.
TEST_F(PendingChangesWindowTest, TheStripsCommitAndCompareActOnTheSelectedRow)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    writeTestFile(dir, "main.c", "int main(void) { return 4; }\n");
    explorer->checkSourceControlStatus(fileRows("main.c").front());
    // Makes a different file current in the explorer on purpose: if the strip followed the
    // explorer, util.c would be compared and committed instead of main.c.
    explorer->listView()->setCurrentItem(fileRows("util.c").front());
    PendingChangesWindow *pending = pendingChangesWindow;
    ASSERT_NE(pending->entry("main.c"), nullptr);
    select("main.c");
    // The strip's buttons are found by a word of their tool tip, the first match winning. The
    // return type is spelt out because the pointer and nullptr would otherwise be deduced as two
    // types.
    const auto button = [&](const QString &word) -> QAbstractButton * {
        for (QAbstractButton *each : pending->dockToolbar()->findChildren<QAbstractButton *>())
            if (each->toolTip().contains(word))
                return each;
        return nullptr;
    };
    QAbstractButton *commit = button("Commit");
    QAbstractButton *compare = button("Compare");
    ASSERT_NE(commit, nullptr);
    ASSERT_NE(compare, nullptr);
    EXPECT_TRUE(commit->isEnabled());
    EXPECT_TRUE(compare->isEnabled());

    QString heading;
    // Registered before the click, which shows the dialog. If no DiffDialog came up, heading would
    // stay empty and the comparison below would fail.
    closeWhenShown([&](QWidget *box) {
        if (auto *diff = qobject_cast<DiffDialog *>(box))
            heading = diff->headerLabel()->text();
    });
    compare->click();
    EXPECT_EQ(heading, "Compare editor copy to source control copy HEAD");

    EXPECT_EQ(commitThroughTheDialog([&] { commit->click(); }, "from the strip"), QStringList{"main.c"});
    EXPECT_TRUE(providerCalls().contains("commit main.c from the strip\n"));

    pending->list()->clearSelection();
    // Clearing the selection must reach the strip's buttons too, as they have no row left to act
    // on.
    EXPECT_FALSE(compare->isEnabled()) << "nothing selected";
}

TEST_F(PendingChangesWindowTest, ADoubleClickComparesAModifiedFileWithItsRevisionAndAnyOtherWithTheNewest)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    writeTestFile(dir, "main.c", "int main(void) { return 3; }\n");
    explorer->checkSourceControlStatus(fileRows("main.c").front());
    QString heading;
    QStringList titles;
    QSize size;
    closeWhenShown([&](QWidget *box) {
        if (auto *diff = qobject_cast<DiffDialog *>(box)) {
            heading = diff->headerLabel()->text();
            for (QLabel *label : diff->mainFrame()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
                titles << label->text();
            // Taken while the dialog is up, along with the heading and the titles, because it is
            // closed as soon as this function returns.
            size = diff->size();
        }
    });
    PendingChangesWindow *pending = pendingChangesWindow;
    pending->itemDoubleClicked(pending->entry("main.c"), 0);
    EXPECT_EQ(heading, "Compare editor copy to source control copy HEAD") << "the row's remote revision";
    // value gives an empty string when there are fewer titles, so a missing pane shows as a failed
    // comparison and not as an index out of range.
    EXPECT_EQ(titles.value(1), "main.c");
    EXPECT_EQ(size, QSize(450, 300)) << "the dialog's default size";

    // An added file has no committed copy: "HEAD" is asked for and the failure shown.
    git(work, {"add", "new.c"});
    explorer->checkSourceControlStatus(fileRows("new.c").front());
    ASSERT_NE(pending->entry("new.c"), nullptr);
    QString shown;
    // The answer is arranged before the double-click, since the message box comes up during it;
    // shown receives the box's text for the check below.
    answer("OK", &shown);
    pending->itemDoubleClicked(pending->entry("new.c"), 0);
    EXPECT_TRUE(shown.startsWith("Command:\n\ngit show HEAD:new.c\n\nError:")) << shown.toStdString();
}

TEST_F(PendingChangesWindowTest, TheShortcutMenuOffersTheOperationsInItsOrder)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    // The separators go with the menu: each entry is kept as its action or a null for a separator.
    QList<QAction *> entries;
    QString shownName;
    closeWhenShown([&](QWidget *menu) {
        for (QAction *entry : menu->actions())
            entries << (entry->isSeparator() ? nullptr : entry);
        shownName = menu->objectName();
    });
    // Emits the list's request directly, as a right click at that point would, and closeWhenShown
    // then reads the menu and closes it.
    pendingChangesWindow->customContextMenuRequested(QPoint(5, 5));
    using SC = SourceControl;
    // -1 stands for a separator, so the layout is eleven entries in four groups; entry 3, for
    // example, must be null in the collected list.
    const int layout[] = {SC::Commit, SC::Update, SC::Revert, -1, SC::Resolved, -1, SC::Lock, SC::Unlock, -1,
                          SC::Add,    SC::Remove};
    EXPECT_EQ(shownName, "PendingChangesMenu");
    // Fatal, because the loop below uses one index for both sequences and would read past layout
    // if the menu were longer.
    ASSERT_EQ(entries.size(), int(std::size(layout)));
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i], layout[i] < 0 ? nullptr : pendingChangesWindow->operationAction(layout[i])->menuAction())
            << i;
}

// Every main window of the process shows the one source-control log, also one made after the log.
TEST_F(PendingChangesWindowTest, ShowSourceControlLogShowsTheLogsPageInTheOutputWindow)
{
    // The log made while no main window was current, as by an earlier window of the process.
    CorvelWindow *current = std::exchange(corvelWindow, nullptr);
    SourceControl::instance().ensureLog();
    corvelWindow = current;
    // A child widget counts as visible only when its window is shown, so the isVisible check at
    // the end depends on this.
    window->show();
    OutputWindow *output = window->outputWindow;
    ASSERT_NE(output, nullptr);
    // Makes sure that the log is not already the current page, so that the later check can succeed
    // only through the action.
    ASSERT_FALSE(output->isCurrentLog("Version Control"));
    pendingChangesWindow->showLogAction()->activate();
    ASSERT_NE(output->findPage("Version Control"), nullptr);
    EXPECT_TRUE(output->isCurrentLog("Version Control"));
    EXPECT_TRUE(output->isVisible());
    // The page must hold the very log object that SourceControl writes to, not another one of the
    // same name.
    EXPECT_EQ(output->currentLog(), SourceControl::instance().log());
}

} // namespace
