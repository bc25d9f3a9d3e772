// The IDE over the installed Git provider and the real git: a solution in a git working tree shows
// each file's state, a file changed and saved in the editor changes its badge, and a commit from
// the pending-changes window reaches the repository.
#include "SourceControlWindowFixture.h"

#include <sourcecontrol/PendingChangesWindow.h>
#include <sourcecontrol/SourceCodeControlMultiDialog.h>

#include <editor/widget/CodeEdit.h>
#include <gui/edits/CorvelLineEdit.h>

#include <ModalSteps.h>
#include <WindowScreenshot.h>

#include <QStandardPaths>

namespace {

// The installation's Git provider, loaded once for the program from a scratch installation whose
// list names it with the git found on the search path.
SourceControlProvider *gitBridgeProvider()
{
    static SourceControlProvider *provider = [] {
        static QTemporaryDir root;
        QDir().mkpath(root.filePath("bin"));
        for (const char *file : {"gitbridge.so_x64", "scaskpass"})
            QFile::copy(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/") + file, root.filePath("bin/") + file);
        QFile list(root.filePath("bin/scproviders.xml"));
        EXPECT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("<scproviders><scprovider name='Git' dll='gitbridge$(HostDLL)' repositoryname='Repository'>"
                   "<property name='Environment/Source Code Control/GITExecutable' type='FileName' default='" +
                   QStandardPaths::findExecutable("git").toUtf8() +
                   "'/>"
                   "<property name='Environment/Source Code Control/GITPreferredUserName' type='String' default='Ann Author'/>"
                   "<property name='Environment/Source Code Control/GITPreferredUserEmail' type='String' default='ann@example.com'/>"
                   "</scprovider></scproviders>");
        list.close();
        Installation installation(root.path());
        SourceCodeControlSystem &system = SourceCodeControlSystem::instance();
        system.loadProviders();
        SourceControlProvider *loaded = system.providers().back().get();
        system.loadProviderPlugin(loaded);
        return loaded;
    }();
    return provider;
}

class GitBridgeWindowTest : public SourceControlWindowTest
{
protected:
    void SetUp() override
    {
        SourceControlWindowTest::SetUp();
        ASSERT_NE(gitBridgeProvider()->interface, nullptr);
        // The test provider would claim the working tree first.
        hidden = testProvider()->interface;
        testProvider()->interface = nullptr;
    }
    void TearDown() override
    {
        testProvider()->interface = hidden;
        SourceControlWindowTest::TearDown();
    }
    SourceCodeControlSystemProviderInterface *hidden = nullptr;
};

TEST_F(GitBridgeWindowTest, ASavedChangeShowsInItsBadgeAndACommitFromThePendingChangesReachesGit)
{
    window->openSolution(solution, false);
    ASSERT_EQ(SourceCodeControlSystem::instance().currentProvider(), gitBridgeProvider());
    ASSERT_TRUE(explorer->isSourceControlConnected());
    waitForTheStatusRefresh();
    ProjectElementItem *main = fileRows("main.c").front();
    EXPECT_EQ(main->sourceControl.statusText, "Clean");
    EXPECT_EQ(main->sourceControl.providerStatusText, "Clean");
    EXPECT_EQ(fileRows("new.c").front()->sourceControl.statusText, "Not Controlled");
    const auto badge = [&] {
        return SourceControlItemStatus::overlayFor(main->sourceControl.state, main->sourceControl.flags);
    };
    EXPECT_EQ(badge(), SourceControlItemStatus::CleanOverlay);

    CodeEdit *edit = window->openTextFile(Path(work + "/main.c"));
    ASSERT_NE(edit, nullptr);
    edit->insertTextAtCaret("/* changed */\n");
    ASSERT_TRUE(edit->save());
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->sourceControl.statusText == "Modified"; }));
    for (ProjectElementItem *row : fileRows("main.c"))
        EXPECT_EQ(row->sourceControl.providerStatusText, "Not Updated") << "both rows of the file";
    EXPECT_EQ(badge(), SourceControlItemStatus::ModifiedOverlay);

    PendingChangesWindow *pending = pendingChangesWindow;
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending->entry("main.c") != nullptr; }));
    pending->resize(640, 200);
    pending->show();
    saveWindowScreenshot(pending);
    pending->list()->clearSelection();
    pending->entry("main.c")->setSelected(true);
    ModalSteps steps({[&](QWidget *shown) {
        auto *dialog = qobject_cast<SourceCodeControlMultiDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->commentEdit()->setText("Committed from the pending changes");
        dialog->accept();
    }});
    SourceControl::instance().immediateSetting(SourceControl::Commit)->setValue("No");
    pending->operationAction(SourceControl::Commit)->activate();
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(gitOutput(work, {"log", "-1", "--format=%s|%an|%ae"}),
              "Committed from the pending changes|Ann Author|ann@example.com");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pending->entry("main.c") == nullptr; }));
    EXPECT_EQ(main->sourceControl.statusText, "Clean");
    EXPECT_EQ(gitOutput(work, {"status", "--porcelain=v2", "--", "main.c"}), "");
}

} // namespace
