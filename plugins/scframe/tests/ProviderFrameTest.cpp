// What the providers share: batches, the remote listing, the command runner's two rules for error
// output and its failure report, and the installation's list loading the three providers.
#include <CommittedCopy.h>
#include <ProviderBatch.h>
#include <ProviderCommandRunner.h>
#include <RemoteListing.h>
#include <ScriptedHelpers.h>
#include <ToolRun.h>
#include <VersionControlTool.h>

#include <base/core/InstallDirectories.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <sourcecontrol/SourceCodeControlSystem.h>
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

TEST(ProviderBatch, TheFirstOperationFixesTheCommandAndALoneOperationIsABatchOfOne)
{
    ProviderBatch batch;
    // True tells the caller to run at once, since no postMulti will follow for this operation.
    EXPECT_TRUE(batch.record("commit", {"--author", "Ann"}, "a.c", "first")) << "no batch was open";
    EXPECT_TRUE(batch.batchActive);
    // Closing keeps the command and the file; the open after it is what empties them, so
    // nothingToRun then finds no file.
    batch.close();
    batch.open();
    EXPECT_TRUE(batch.nothingToRun()) << "an open batch without files is closed";
    // nothingToRun is more than a query: it has closed the empty batch itself.
    EXPECT_FALSE(batch.batchActive);
    batch.open();
    EXPECT_FALSE(batch.record("commit", {"--author", "Ann"}, "a.c", "first"));
    // Of this second operation only the file is taken: its command "add" and its message "second"
    // appear nowhere in the command line below.
    EXPECT_FALSE(batch.record("add", {}, "b.c", "second"));
    EXPECT_FALSE(batch.nothingToRun());
    EXPECT_THAT(batch.takeCommandLine(), ElementsAre("commit", "--author", "Ann", "-m", "first"));
    EXPECT_THAT(batch.batchFiles, ElementsAre("a.c", "b.c"));
    EXPECT_TRUE(batch.batchArguments.empty());
    // Unlike close, this forgets the command too, which the next check relies on.
    batch.discard();
    EXPECT_TRUE(batch.batchCommand.empty());
    EXPECT_TRUE(batch.nothingToRun());
}

TEST(RemoteListing, DirectoriesOrFilesAndNothingPastTheEnd)
{
    RemoteListing listing;
    // "file.txt" and the empty line hold no slash, so a listing of directories drops both and
    // counts 2.
    EXPECT_EQ(listing.fill({"doc/", "a/b/", "file.txt", ""}, true), 2u);
    EXPECT_STREQ(listing.next(), "doc");
    EXPECT_STREQ(listing.next(), "a/b");
    EXPECT_STREQ(listing.next(), "") << "asked once too often";
    // The cursor stands at 2 after the calls above; fill has to set it back to 0, or the single
    // new entry would be out of reach.
    EXPECT_EQ(listing.fill({"doc/", "file.txt"}, false), 1u);
    EXPECT_STREQ(listing.next(), "file.txt");

    // The explorer names a folder below its root row, which is the repository's own name.
    const struct
    {
        const char *directory, *folder;
    } folders[] = {{"file:///r.git", ""},         {"file:///r.git/", ""},   {"file:///r.git/src/lib", "src/lib"},
                   {"file:///r.git2/src", "file:///r.git2/src"}, {"src/", "src"}, {"/docs", "docs"}};
    for (const auto &each : folders)
        EXPECT_EQ(RemoteListing::folderBelow("file:///r.git", each.directory), each.folder) << each.directory;
    // An empty top cuts no prefix, but the leading slash still goes.
    EXPECT_EQ(RemoteListing::folderBelow("", "/docs"), "docs") << "a repository without a remote";
}

TEST(ProviderCommandRunner, ErrorOutputLeadsOrFailsAndTheReportNamesTheFirstAndLastArgument)
{
    ScriptedHelpers helpers;
    std::string command = "before", error;
    // Both runners write to the same two strings, so the checks below see the last failure of
    // either one.
    ProviderCommandRunner leads(command, error, "no tool", ProviderCommandRunner::ErrorOutputLeadsOutput);
    ProviderCommandRunner fails(command, error, "no tool", ProviderCommandRunner::ErrorOutputFails);
    ProviderCommand run;
    run.leadingOptions = {"--username", "ann"};
    // Three arguments, so that the report "status dir" shows the middle one left out, along with
    // the leading options.
    run.arguments = {"status", "-v", "dir"};
    run.environment = {"A=1"};
    run.hasInput = true;
    run.input = "secret\n";
    // Filled beforehand to show that a successful run replaces the old lines instead of adding to
    // them.
    std::vector<std::string> output{"kept"};

    helpers.reply({0, {"out"}, {"warning"}});
    EXPECT_TRUE(leads.run(&helpers, "/bin/tool", run, "/wc", &output));
    EXPECT_THAT(output, ElementsAre("warning", "out"));
    EXPECT_EQ(helpers.commands.back().program, "/bin/tool");
    EXPECT_EQ(helpers.commands.back().words, "--username|ann|status|-v|dir");
    EXPECT_EQ(helpers.commands.back().input, "secret\n");
    EXPECT_THAT(helpers.commands.back().environment, ElementsAre("A=1"));

    // The same reply as before, status 0 with one error line: only the runner's rule turns it into
    // a failure.
    helpers.reply({0, {"out"}, {"warning"}});
    EXPECT_FALSE(fails.run(&helpers, "/bin/tool", run, "/wc", &output));
    EXPECT_THAT(output, ElementsAre("warning", "out")) << "left as it was";
    EXPECT_EQ(command, "status dir");
    EXPECT_EQ(error, "warning");
    helpers.reply({0, {"out"}, {}});
    EXPECT_TRUE(fails.run(&helpers, "/bin/tool", run, "/wc", &output));
    EXPECT_THAT(output, ElementsAre("out"));

    // An empty executable returns before the helpers are called, so this run takes no scripted
    // reply and the null output is never reached.
    EXPECT_FALSE(leads.run(&helpers, "", run, "/wc", nullptr));
    EXPECT_EQ(error, "no tool");
    EXPECT_EQ(command, "status dir") << "nothing ran, the last failure's command stays";
    // The two leading empty lines add nothing because the text is still empty; after "a", the
    // empty line and "b" each put a line feed first, giving two in a row.
    EXPECT_EQ(ProviderCommandRunner::joinLines({"", "", "a", "", "b"}), "a\n\nb");
}

TEST(CommittedCopy, WritesEachLineAndReportsAFolderThatIsNotThere)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("copy").toLocal8Bit();
    // Each line is ended by a line feed, the empty one and the last included, so three lines give
    // three line feeds.
    EXPECT_TRUE(CommittedCopy::write(path.constData(), {"one", "", "two"}));
    EXPECT_EQ(readWholeFile(dir.filePath("copy")), "one\n\ntwo\n");
    // The folder "none" was never created, so the file cannot be opened and the result is false.
    EXPECT_FALSE(CommittedCopy::write(dir.filePath("none/copy").toLocal8Bit().constData(), {"x"}));
}

// As the IDE's start-up does it: the shipped list and the plug-ins beside it.
TEST(InstalledProviders, TheShippedListLoadsTheThreeProviders)
{
    const QString saved = QTx::installDirectory();
    QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);
    SourceCodeControlSystem &system = SourceCodeControlSystem::instance();
    system.loadProviders();
    system.loadProviderPlugins();
    // Restored ahead of the first ASSERT, which leaves the test on failure and would otherwise
    // leave the changed directory to later tests. The suffix gives the saved directory the same
    // form as the path passed above.
    QTx::setInstallDirectories(saved + "/bin/halvane", 1);
    // An ASSERT, since the loop over the executables indexes three providers.
    ASSERT_EQ(system.providerCount(), 3);
    QStringList names;
    for (const auto &provider : system.providers()) {
        names << provider->name;
        EXPECT_NE(provider->interface, nullptr) << provider->dll.toStdString();
    }
    // The order counts as well: the programs array below is matched to the providers by index,
    // "svn" first.
    EXPECT_EQ(names, QStringList({"Subversion", "Git", "Mercurial"}));
    // Without a working copy none of them claims a folder.
    QTemporaryDir elsewhere;
    EXPECT_EQ(system.findProvider(elsewhere.path()), nullptr);
    const QString top = QDir(elsewhere.path()).canonicalPath();
    // The working copies have a space in their names, so a path split at blanks on its way to a
    // tool would not be recognised.
    vcs(top, "git", {"init", "-q", "git work"});
    vcs(top, "hg", {"init", "hg work"});
    // The repository has to exist before the checkout, which reads it through its file URL.
    vcs(top, "svnadmin", {"create", "repository"});
    vcs(top, "svn", {"checkout", "-q", QUrl::fromLocalFile(top + "/repository").toString(), "svn work"});
    // A fresh installation names no program: no provider claims a working copy until the user
    // sets its executable.
    EXPECT_EQ(system.findProvider(top + "/git work"), nullptr);
    const char *programs[] = {"svn", "git", "hg"};
    for (int i = 0; i < 3; ++i) {
        // The first property of each provider is its executable setting, and the name of that
        // property's class is the key that setOption expects.
        EnvironmentPropertyValue *executable = system.providers()[i]->properties.front();
        EXPECT_TRUE(executable->value().isEmpty()) << programs[i];
        system.providers()[i]->interface->setOption(
            executable->propertyClass()->name().toLocal8Bit().constData(),
            QStandardPaths::findExecutable(programs[i]).toLocal8Bit().constData());
    }
    // Every provider now has its program, so each folder must be claimed by the matching one,
    // whatever the order in which they are asked.
    for (const auto &[folder, provider] : {std::pair<const char *, const char *>{"git work", "Git"},
                                           {"hg work", "Mercurial"}, {"svn work", "Subversion"}}) {
        const SourceControlProvider *found = system.findProvider(top + "/" + folder);
        // Stops here on null, because the next line reads through the pointer.
        ASSERT_NE(found, nullptr) << folder;
        EXPECT_EQ(found->name, provider);
    }
}

} // namespace
