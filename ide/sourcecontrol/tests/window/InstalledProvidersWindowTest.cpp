// The IDE over the installed Mercurial, Subversion and Git providers and their real tools: a file
// saved in the editor shows as modified and a commit from the pending-changes window reaches hg; the
// repository explorer browses an svn repository and makes a directory in it, and browses the tree
// of a git remote.
#include "ExplorerRows.h"
#include "InstalledProvider.h"


#include <editor/widget/CodeEdit.h>

#include <ToolRun.h>
#include <WindowScreenshot.h>

#include <QInputDialog>
#include <QStandardPaths>
#include <QUrl>
#include <optional>

namespace {

// What the tool printed; a failure fails the test with its message.
QString tool(const QString &directory, const QString &program, const QStringList &arguments)
{
    // A failing tool is reported with EXPECT, not ASSERT, since a fatal assertion needs a function
    // returning void; the output is returned even then, so a caller that depends on it may fail a
    // second time.
    const ToolResult result = runTool(QStandardPaths::findExecutable(program), arguments, directory);
    EXPECT_EQ(result.status, 0) << program.toStdString() << ": " << result.err.toStdString();
    return QString::fromUtf8(result.out);
}

class InstalledProvidersWindowTest : public SourceControlWindowTest
{
protected:
    // Unlike a fixture bound to one provider, this loads none: each test asks installedProvider
    // for its own, and the test provider is already hidden by then.
    void SetUp() override
    {
        SourceControlWindowTest::SetUp();
        hidden.emplace();
        // Symbolic links are resolved because the tools may report the resolved path, and the
        // explorer's root text is compared with a URL built from this one.
        other = QDir(otherDir.path()).canonicalPath();
    }
    void TearDown() override
    {
        hidden.reset();
        SourceControlWindowTest::TearDown();
    }
    std::optional<TestProviderHidden> hidden;
    // Removed with the fixture object, after TearDown, so the working copies are still on disk
    // while the base class tears down.
    QTemporaryDir otherDir;
    QString other;
};

TEST_F(InstalledProvidersWindowTest, MercurialShowsASavedChangeAndCommitsFromThePendingChanges)
{
    ASSERT_NE(installedProvider("Mercurial")->interface, nullptr);
    tool(other, "hg", {"init"});
    // Takes the sources and the solution out of the fixture's working tree into the new hg one.
    // new.c is copied but not added below, which makes it the "Not Controlled" example.
    for (const char *name : {"main.c", "util.c", "new.c", "demo.duz"})
        ASSERT_TRUE(QFile::copy(work + "/" + name, other + "/" + name));
    tool(other, "hg", {"add", "--", "main.c", "util.c"});
    // The user is given on the command line, so the set-up needs no hg configuration; the later
    // commit must carry the provider's own user instead.
    tool(other, "hg", {"commit", "-u", "Tester", "-m", "first"});

    window->openSolution(other + "/demo.duz", false);
    // Opening the solution chooses the provider by its directory, so this has to hold before any
    // status below says something about hg.
    ASSERT_EQ(SourceCodeControlSystem::instance().currentProvider(), installedProvider("Mercurial"));
    waitForTheStatusRefresh();
    ProjectElementItem *main = fileRows("main.c").front();
    EXPECT_EQ(main->sourceControl.statusText, "Clean");
    EXPECT_EQ(fileRows("new.c").front()->sourceControl.statusText, "Not Controlled");

    CodeEdit *edit = window->openTextFile(Path(other + "/main.c"));
    ASSERT_NE(edit, nullptr);
    edit->insertTextAtCaret("/* changed */\n");
    ASSERT_TRUE(edit->save());
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->sourceControl.statusText == "Modified"; }));
    EXPECT_EQ(SourceControlItemStatus::overlayFor(main->sourceControl.state, main->sourceControl.flags),
              SourceControlItemStatus::ModifiedOverlay);

    commitFromThePendingChanges("main.c", "Committed to hg");
    // The template prints description and author with no line end, so the text can be compared
    // whole. hg has one author field, into which name and email are joined.
    EXPECT_EQ(tool(other, "hg", {"log", "-l", "1", "--template", "{desc}|{author}"}),
              "Committed to hg|Ann Author <ann@example.com>");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pendingChangesWindow->entry("main.c") == nullptr; }));
    EXPECT_EQ(main->sourceControl.statusText, "Clean");
}

TEST_F(InstalledProvidersWindowTest, TheRepositoryExplorerBrowsesSubversionAndMakesADirectory)
{
    SourceCodeControlSystemProviderInterface *svn = installedProvider("Subversion")->interface;
    ASSERT_NE(svn, nullptr);
    tool(other, "svnadmin", {"create", other + "/repo"});
    const QString url = "file://" + other + "/repo";
    // --parents makes trunk and docs in one commit straight in the repository, so there is a tree
    // to check out from.
    tool(other, "svn", {"mkdir", "-q", "-m", "layout", "--parents", url + "/trunk/docs"});
    tool(other, "svn", {"checkout", "-q", url + "/trunk", other + "/wc"});
    ASSERT_TRUE(QFile::copy(work + "/main.c", other + "/wc/main.c"));
    tool(other + "/wc", "svn", {"add", "-q", "main.c"});
    tool(other + "/wc", "svn", {"commit", "-q", "-m", "main"});
    // The provider must know the working copy before the explorer is built, as the explorer is
    // given an empty string and the interface, not the directory.
    ASSERT_TRUE(svn->probeRepository((other + "/wc").toLocal8Bit().constData()));

    SourceCodeControlExplorer browser(window.get(), QString(), svn);
    SourceCodeControlExplorerDirectoryItem *root = browser.rootItem();
    // The root is the repository's, although the working copy is a checkout of trunk; trunk is
    // therefore a child and not the root itself.
    EXPECT_EQ(root->text(0), url);
    EXPECT_EQ(childTexts(root), QStringList{"trunk"});
    SourceCodeControlExplorerDirectoryItem *trunk = childNamed(root, "trunk");
    ASSERT_NE(trunk, nullptr);
    trunk->setOpen(true);
    EXPECT_EQ(childTexts(trunk), QStringList{"docs"});
    // The file list follows the tree's current item, so trunk is made current before its files are
    // read. docs stays out of that list because it belongs to the tree.
    browser.directoryTree()->setCurrentItem(trunk);
    EXPECT_EQ(rowTexts(browser.fileList()), QStringList{"main.c"});

    // Set up before newDirectory, which asks for the name in a modal dialog; done being 1
    // afterwards proves that it asked.
    ModalSteps naming({[](QWidget *shown) {
        auto *input = qobject_cast<QInputDialog *>(shown);
        ASSERT_NE(input, nullptr);
        input->setTextValue("made");
        input->accept();
    }});
    browser.newDirectory(trunk);
    EXPECT_EQ(naming.done, 1);
    EXPECT_EQ(childTexts(trunk), QStringList({"docs", "made"}));
    // svn list marks directories with a trailing slash. Asking by URL shows that the directory was
    // made in the repository itself, not just in the tree view or a working copy.
    EXPECT_EQ(tool(other, "svn", {"list", url + "/trunk"}), "docs/\nmade/\nmain.c\n");
    EXPECT_TRUE(tool(other, "svn", {"log", "-l", "1", url}).contains("Quenmark Generated"));
}

// A working copy without a remote has no repository path: its root row is still named.
TEST_F(InstalledProvidersWindowTest, TheRepositoryExplorerNamesTheRootOfAWorkingCopyWithoutARemote)
{
    SourceCodeControlSystemProviderInterface *git = installedProvider("Git")->interface;
    ASSERT_NE(git, nullptr);
    tool(other, "git", {"init", "-q", "-b", "master", other + "/alone"});
    QDir().mkpath(other + "/alone/src");
    // Both files get the text of main.c, since just their names and places matter to the explorer.
    for (const QString &name : QStringList{"main.c", "src/util.c"})
        ASSERT_TRUE(QFile::copy(work + "/main.c", other + "/alone/" + name));
    tool(other + "/alone", "git", {"add", "."});
    // The identity is passed for this one command, so the commit works on a machine with no git
    // user configured.
    tool(other + "/alone", "git", {"-c", "user.name=T", "-c", "user.email=t@example.com", "commit", "-q", "-m", "tree"});
    // Probing points the provider at this copy and has to come before the refresh and the explorer
    // that use it.
    ASSERT_TRUE(git->probeRepository((other + "/alone").toLocal8Bit().constData()));
    ASSERT_TRUE(git->refresh());

    SourceCodeControlExplorer browser(window.get(), QString(), git);
    SourceCodeControlExplorerDirectoryItem *root = browser.rootItem();
    EXPECT_EQ(root->text(0), "/");
    EXPECT_EQ(childTexts(root), QStringList{"src"});
}

TEST_F(InstalledProvidersWindowTest, TheRepositoryExplorerBrowsesTheGitRemotesTree)
{
    SourceCodeControlSystemProviderInterface *git = installedProvider("Git")->interface;
    ASSERT_NE(git, nullptr);
    // The same string is given to git clone, which stores it as origin's URL, and is expected as
    // the explorer's root text.
    const QString url = QUrl::fromLocalFile(other + "/remote.git").toString();
    tool(other, "git", {"init", "-q", "--bare", "-b", "master", other + "/remote.git"});
    tool(other, "git", {"clone", "-q", url, other + "/wc"});
    // Two levels of folders, with one file at each level, let the test tell a folder with
    // subfolders (src) from one without (drivers).
    QDir().mkpath(other + "/wc/src/drivers");
    for (const QString &name : QStringList{"main.c", "src/util.c", "src/drivers/uart.c"})
        ASSERT_TRUE(QFile::copy(work + "/main.c", other + "/wc/" + name));
    tool(other + "/wc", "git", {"add", "."});
    tool(other + "/wc", "git", {"-c", "user.name=T", "-c", "user.email=t@example.com", "commit", "-q", "-m", "tree"});
    // The clone was made from an empty repository, so the remote has no tree to browse until this
    // push; -u also makes origin/master the upstream of the local branch.
    tool(other + "/wc", "git", {"push", "-q", "-u", "origin", "master"});
    ASSERT_TRUE(git->probeRepository((other + "/wc").toLocal8Bit().constData()));
    ASSERT_TRUE(git->refresh());

    SourceCodeControlExplorer browser(window.get(), QString(), git);
    browser.show();
    SourceCodeControlExplorerDirectoryItem *root = browser.rootItem();
    EXPECT_EQ(root->text(0), url);
    EXPECT_EQ(childTexts(root), QStringList{"src"});
    // Checked before any directory is made current: the root's files are listed from the start.
    EXPECT_EQ(rowTexts(browser.fileList()), QStringList{"main.c"});
    SourceCodeControlExplorerDirectoryItem *src = childNamed(root, "src");
    ASSERT_NE(src, nullptr);
    src->setOpen(true);
    EXPECT_EQ(childTexts(src), QStringList{"drivers"});
    browser.directoryTree()->setCurrentItem(src);
    EXPECT_EQ(rowTexts(browser.fileList()), QStringList{"util.c"});
    SourceCodeControlExplorerDirectoryItem *drivers = childNamed(src, "drivers");
    ASSERT_NE(drivers, nullptr);
    // drivers holds just uart.c, so opening it finds no subfolder, and the expandable mark goes
    // with that.
    drivers->setOpen(true);
    EXPECT_FALSE(drivers->isExpandable()) << "a folder without folders loses its mark";
    saveWindowScreenshot(&browser);
}

} // namespace
