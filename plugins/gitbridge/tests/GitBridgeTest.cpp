// The Git provider's command lines and its reading of git's answers, against scripted helpers:
// settings, credentials, batches, error reports, the status cache with submodules, branches,
// extras and the remote listing.
#include <ScriptedProviderTest.h>

#include <ToolRun.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// SetUp passes this key to start with a path, and the failure test later sets it to an empty
// string to reach the unconfigured state.
const char executableKey[] = "Environment/Source Code Control/GITExecutable";

// Each test scripts git's answers with helpers.reply, and the commands take them in the order
// queued. A command with no reply queued succeeds with no output, which is why many operations
// below are called without scripting anything. helpers.commands records what was run, with the
// arguments joined by a bar.
class GitBridgeTest : public ScriptedProviderTest
{
protected:
    GitBridgeTest() : ScriptedProviderTest("gitbridge") {}

    // start can fail fatally inside its own body, which would leave only that function, so the
    // macro passes the failure on and stops the set-up here. The probe asks about a directory
    // below the root, and the scripted reply names the root that later relative paths are measured
    // from. Clearing the record lets each test count its commands from index 0.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(start(executableKey, "/usr/bin/git"));
        helpers.reply({0, {tree.toStdString()}, {}});
        ASSERT_TRUE(git->probeRepository((tree + "/src").toLocal8Bit().constData()));
        helpers.commands.clear();
    }
    // A login as the host makes it, then a refresh over scripted status, submodule and remote answers.
    void refreshWith(const std::vector<std::string> &statusLines, const std::vector<std::string> &submoduleLines = {})
    {
        // The login discards any states read before, and empty credentials leave no author for
        // later commits.
        SourceControlCredentials credentials{"", ""};
        git->login(&credentials);
        // The replies must stand in the order in which the refresh asks: remote URL, status,
        // submodule listing. Swapping two of them would feed one answer to the wrong reader.
        helpers.reply({0, {"https://example.com/top.git//"}, {}});
        helpers.reply({0, statusLines, {}});
        helpers.reply({0, submoduleLines, {}});
        ASSERT_TRUE(git->refresh());
    }

    // The argument brings its own slash: "/lib" gives a directory inside the tree and "" the root
    // itself, while "house/main.c" gives a path in a sibling directory whose name merely starts
    // like the tree's.
    std::string in(const char *below) const { return (tree + below).toStdString(); }
    // The last command that was not the status re-read that follows a successful batch.
    const ScriptedCommand &ranLast() const
    {
        // Walks backwards, because a successful operation is followed by a status command that
        // would otherwise be the last one found.
        for (auto command = helpers.commands.rbegin(); command != helpers.commands.rend(); ++command)
            if (command->words != "status|--porcelain|.")
                return *command;
        // Reached when every recorded command is a status read, so at least one command must have
        // been recorded before the call.
        return helpers.commands.front();
    }

    QTemporaryDir dir;
    // Members are initialised in the order of declaration, so this must stay below dir. The
    // canonical path has symbolic links resolved.
    const QString tree = QDir(dir.path()).canonicalPath();
    ProviderPlugin &git = provider;
};

TEST_F(GitBridgeTest, SettingsAndCredentials)
{
    EXPECT_TRUE(git->setOption("Environment/Source Code Control/GITPreferredUserEmail", "ann@example.com"));
    // The fields start filled so that the empty results below prove that getCredentials overwrites
    // them.
    SourceControlCredentials credentials{"x", "y"};
    git->getCredentials(&credentials);
    EXPECT_EQ(credentials.user, "") << "an e-mail address alone gives no user";
    EXPECT_TRUE(git->setOption("Environment/Source Code Control/GITPreferredUserName", "Ann"));
    git->getCredentials(&credentials);
    EXPECT_EQ(credentials.user, "Ann <ann@example.com>");
    EXPECT_EQ(credentials.password, "");
    // A null value is accepted and clears the address; the user then keeps its form with nothing
    // between the brackets.
    EXPECT_TRUE(git->setOption("Environment/Source Code Control/GITPreferredUserEmail", nullptr));
    git->getCredentials(&credentials);
    EXPECT_EQ(credentials.user, "Ann <>");
    // A key that belongs to another provider is declined with false.
    EXPECT_FALSE(git->setOption("Environment/Source Code Control/SVNExecutable", "/usr/bin/svn"));
}

TEST_F(GitBridgeTest, FileOperationsOfABatchRunAsOneCommandWithTheFilesAfterTheSeparator)
{
    EXPECT_TRUE(git->postMulti()) << "no batch open";
    git->preMulti();
    EXPECT_TRUE(git->postMulti()) << "an empty batch runs nothing";
    EXPECT_TRUE(helpers.commands.empty());

    // The second file starts with a dash and the third holds a space. The separator keeps git from
    // reading the former as an option, and the latter stays a single argument.
    git->preMulti();
    for (const char *file : {"a.c", "-lead.c", "dir/b c.c"})
        EXPECT_TRUE(git->addFile(file));
    EXPECT_TRUE(helpers.commands.empty()) << "recorded, not yet run";
    EXPECT_TRUE(git->postMulti());
    ASSERT_EQ(helpers.commands.size(), 2u);
    EXPECT_EQ(helpers.commands[0].words, "add|--|a.c|-lead.c|dir/b c.c");
    EXPECT_EQ(helpers.commands[0].directory, in(""));
    EXPECT_EQ(helpers.commands[1].words, "status|--porcelain|.") << "the new states are read at once";

    // Outside a batch an operation runs at once and answers with git's result.
    helpers.reply({1, {}, {"error: pathspec did not match"}});
    // The failed command is itself the last one recorded, since no status read follows a failure.
    // The reported error command is built from the first and last argument, so the separator
    // between them does not show.
    EXPECT_FALSE(git->remove("gone.c"));
    EXPECT_EQ(helpers.commands.back().words, "rm|--|gone.c");
    EXPECT_STREQ(git->getLastErrorCommand(), "rm gone.c");
    EXPECT_STREQ(git->getLastError(), "error: pathspec did not match");

    // Lambdas without captures convert to plain function pointers, so one table can hold different
    // calls. update leaves its file name out and pulls the whole repository. A null comment
    // becomes a placeholder text, whereas an empty one is passed as an empty argument, visible as
    // two adjacent bars.
    const struct
    {
        bool (*operation)(SourceCodeControlSystemProviderInterface *);
        const char *words;
    } operations[] = {
        {[](SourceCodeControlSystemProviderInterface *p) { return p->update("u.c"); }, "pull|--ff-only"},
        {[](SourceCodeControlSystemProviderInterface *p) { return p->revert("r.c"); }, "checkout|HEAD|--|r.c"},
        {[](SourceCodeControlSystemProviderInterface *p) { return p->commit("c.c", nullptr); }, "commit|-m|<no comment>|--|c.c"},
        {[](SourceCodeControlSystemProviderInterface *p) { return p->commit("c.c", ""); }, "commit|-m||--|c.c"},
    };
    for (const auto &each : operations) {
        EXPECT_TRUE(each.operation(git.get()));
        EXPECT_EQ(ranLast().words, each.words);
    }
    // The braced list makes all six calls before the loop looks at the first result.
    for (bool unsupported : {git->lock("a", "b"), git->unlock("a"), git->resolved("a"), git->merged("a", "b"),
                             git->createDirectory("a", "b"), git->locksSupported()})
        EXPECT_FALSE(unsupported);
}

TEST_F(GitBridgeTest, ACommitBatchTakesTheFirstCommentAndTheLoginUserAsAuthor)
{
    SourceControlCredentials credentials{"Ann <ann@example.com>", "secret"};
    EXPECT_TRUE(git->login(&credentials));
    EXPECT_STREQ(git->getLastErrorCommand(), "Git login");
    git->preMulti();
    // The two comments differ, and the single command that results can carry only one: the first
    // is used and "second" is dropped.
    git->commit("a.c", "first");
    git->commit("b.c", "second");
    EXPECT_TRUE(git->postMulti());
    // No status read follows the commit here, unlike in the batch test above: a login leaves the
    // states unread until the next status query or refresh.
    EXPECT_EQ(helpers.commands.back().words, "commit|--author|Ann <ann@example.com>|-m|first|--|a.c|b.c");
    for (const ScriptedCommand &command : helpers.commands)
        EXPECT_EQ(command.words.find("secret"), std::string::npos) << "the password never stands on a command line";
    // The login's password is kept and never handed to git, nor does git prompt for one.
    EXPECT_THAT(helpers.commands.back().environment, ::testing::ElementsAre("GIT_TERMINAL_PROMPT=0", "GIT_LITERAL_PATHSPECS=1"));

    // A login in the middle of a batch drops it unrun.
    git->preMulti();
    git->addFile("x.c");
    git->login(&credentials);
    // Clearing after the login means the check below sees only what postMulti itself runs.
    helpers.commands.clear();
    EXPECT_TRUE(git->postMulti());
    EXPECT_TRUE(helpers.commands.empty());
}

TEST_F(GitBridgeTest, FailuresReportTheFirstAndLastArgumentAndAMissingExecutableRunsNothing)
{
    // Standard output plays no part in the error text. The empty first error line is skipped and
    // the remaining two are joined by a line feed. The command was "checkout topic --", so its
    // last argument is the separator and not the branch.
    helpers.reply({128, {"ignored"}, {"", "fatal: bad", "second"}});
    EXPECT_FALSE(git->switchToBranch("topic"));
    EXPECT_STREQ(git->getLastErrorCommand(), "checkout --");
    EXPECT_STREQ(git->getLastError(), "fatal: bad\nsecond") << "no line feed before the first text";

    helpers.reply({1, {}, {"fatal: no remote"}});
    EXPECT_FALSE(git->executeExtra("Fetch 'main'"));
    EXPECT_STREQ(git->getLastErrorCommand(), "fetch fetch") << "a single argument stands as first and last";

    // An empty path counts as not set. addFile then replaces the error text, but the error command
    // is left alone because no command was run.
    EXPECT_TRUE(git->setOption(executableKey, ""));
    helpers.commands.clear();
    EXPECT_FALSE(git->addFile("a.c"));
    EXPECT_TRUE(helpers.commands.empty());
    EXPECT_STREQ(git->getLastError(), "You haven't set the Git executable path in Tools > Options > Source Control");
    EXPECT_STREQ(git->getLastErrorCommand(), "fetch fetch") << "the previous failure's command stays";
}

TEST_F(GitBridgeTest, RemoteFileNamesAreRelativeToTheWorkingTree)
{
    EXPECT_STREQ(git->remoteFileName(in("/src/main.c").c_str()), "src/main.c");
    // The root itself is inside the tree and gives an empty name; null is kept for paths outside
    // it.
    EXPECT_STREQ(git->remoteFileName(in("").c_str()), "");
    // With a tree of /tmp/x this would be /tmp/xhouse/main.c. A comparison of the leading
    // characters alone would accept it, so the match has to end at a directory boundary.
    EXPECT_EQ(git->remoteFileName(in("house/main.c").c_str()), nullptr);
    EXPECT_STREQ(git->getRelativeDisplacement("src/main.c"), "src/main.c");
}

TEST_F(GitBridgeTest, StatusLinesGiveFlagsAndDescriptions)
{
    // Each line holds two state columns, a blank and the path. Two of the lines carry a state but
    // no file name, and the entries after them must still be read. The quoted line holds octal
    // escapes for the two UTF-8 bytes of one letter and escaped quotation marks, all of which are
    // undone before the path is stored.
    refreshWith({"?? new file.c", " M src/main.c", "M  staged.c", "A  added.c", "AM added2.c", "D  gone.c",
                 "UU both.c", "R  old.c -> new.c", "XY strange.c", "!! build.o", "??", "M    ",
                 "?? \"\\303\\244 \\\"q\\\".c\"", " D -lead.c"});
    EXPECT_EQ(helpers.commands[0].words, "config|--get|remote.origin.url");
    EXPECT_EQ(helpers.commands[1].words, "status|--porcelain|.");
    // The flags add up from the columns: M in the second column contributes 0x04, so "A " gives
    // 0x41 and "AM" gives 0x45, while the description follows the first column in both. A rename
    // is stored under its whole text, arrow included, and the unknown code XY falls to the rename
    // description.
    const struct
    {
        const char *path;
        int flags;
        const char *description;
    } expected[] = {
        {"new file.c", 0x00, "Untracked"},
        {"src/main.c", 0x05, "Not Updated"},
        {"staged.c", 0x01, "Updated in Index"},
        {"added.c", 0x41, "Added to Index"},
        {"added2.c", 0x45, "Added to Index"},
        {"gone.c", 0x21, "Deleted from Index"},
        {"both.c", 0x00, "Unmerged, Both Modified"},
        {"old.c -> new.c", 0x00, "Renamed in Index"},
        {"strange.c", 0x00, "Renamed in Index"},
        {"build.o", 0x01, "Ignored"},
        {"\xc3\xa4 \"q\".c", 0x00, "Untracked"},
        {"-lead.c", 0x01, "Not Updated"},
    };
    for (const auto &each : expected) {
        const SourceControlFileStatus record = statusOf(each.path);
        EXPECT_EQ(record.flags, each.flags) << each.path;
        EXPECT_STREQ(record.statusText, each.description) << each.path;
        EXPECT_STREQ(record.localRevision, "<unknown>");
        EXPECT_STREQ(record.remoteRevision, "HEAD");
        EXPECT_STREQ(record.lastAuthor, "<unknown>");
    }
    // A path that no status line names is reported as clean, with an empty local revision instead
    // of the placeholder seen above.
    const SourceControlFileStatus clean = statusOf("other.c");
    EXPECT_EQ(clean.flags, 0x01);
    EXPECT_STREQ(clean.statusText, "Clean");
    EXPECT_STREQ(clean.localRevision, "");
    EXPECT_STREQ(git->getRepository("src/main.c"), "https://example.com/top.git") << "trailing slashes dropped";
    EXPECT_EQ(helpers.commands.size(), 3u) << "status answers from the cache";

    // After a commit the states are git's again at once.
    git->preMulti();
    git->commit("src/main.c", "done");
    // The first reply answers the commit and the second the status read behind it. The new listing
    // replaces the old one completely, so src/main.c, now absent from it, turns clean.
    helpers.reply({0, {}, {}});
    helpers.reply({0, {"A  added.c"}, {}});
    EXPECT_TRUE(git->postMulti());
    EXPECT_EQ(helpers.commands.back().words, "status|--porcelain|.");
    EXPECT_STREQ(statusOf("src/main.c").statusText, "Clean");
    EXPECT_STREQ(statusOf("added.c").statusText, "Added to Index");
}

TEST_F(GitBridgeTest, ALoginMakesTheNextStatusRefreshAndSavedWaitsForIt)
{
    SourceControlCredentials credentials{"", ""};
    git->login(&credentials);
    EXPECT_TRUE(git->saved("a.c"));
    EXPECT_TRUE(helpers.commands.empty()) << "saved does nothing before the first status";
    // Exit code 1 for the remote URL stands for a repository without an origin; the refresh
    // carries on and still reads the status.
    helpers.reply({1, {}, {}});
    helpers.reply({0, {" M a.c"}, {}});
    // This query sets off the pending refresh, hence the three commands checked next.
    EXPECT_EQ(statusOf("a.c").flags, 0x05);
    EXPECT_THAT(helpers.commandWords(), ElementsAre("config|--get|remote.origin.url", "status|--porcelain|.", "submodule|status"));

    // A save re-reads the whole repository's status.
    helpers.reply({0, {" M b.c"}, {}});
    EXPECT_TRUE(git->saved("a.c"));
    EXPECT_EQ(helpers.commands.back().words, "status|--porcelain|.");
    EXPECT_STREQ(statusOf("a.c").statusText, "Clean");
    EXPECT_STREQ(statusOf("b.c").statusText, "Not Updated");
}

TEST_F(GitBridgeTest, TheRefreshAnswersWhatTheSubmoduleListingAnswers)
{
    // A tree without a .gitmodules file is asked too: git lists what its index holds.
    helpers.reply({0, {}, {}});
    // lib is modified, but the submodule listing that follows is empty, so it is treated as an
    // ordinary path and no commands run inside it.
    helpers.reply({0, {" M lib"}, {}});
    helpers.reply({0, {}, {}});
    EXPECT_TRUE(git->refresh());
    EXPECT_THAT(helpers.commandWords(),
                ElementsAre("config|--get|remote.origin.url", "status|--porcelain|.", "submodule|status"));

    // A listing git refuses is a failed refresh, with git's text, even after a status that succeeded.
    helpers.reply({0, {}, {}});
    helpers.reply({0, {" M a.c"}, {}});
    helpers.reply({128, {}, {"fatal: no submodule mapping found in .gitmodules for path 'r'"}});
    EXPECT_FALSE(git->refresh());
    EXPECT_STREQ(git->getLastError(), "fatal: no submodule mapping found in .gitmodules for path 'r'");
    // The status was stored before the submodule listing failed, and it stays in use. A fresh read
    // at this point would meet no scripted reply and give Clean.
    EXPECT_EQ(statusOf("a.c").flags, 0x05);
}

TEST_F(GitBridgeTest, ChangedSubmodulesAreReadUnderTheirPathAndOperationsRunInThem)
{
    // A listing line holds a state character, a hash, the path and a description in parentheses;
    // "x" is too short to name a path. Of the two submodules only lib also appears in the status,
    // so the five commands are three for the top level and two for lib.
    refreshWith({" M lib", " M other.c"}, {"+1234567 lib (heads/main)", " 89abcde vendor (v1)", "x"});
    ASSERT_EQ(helpers.commands.size(), 5u) << "only the changed submodule is examined";
    EXPECT_EQ(helpers.commands[3].words, "config|--get|remote.origin.url");
    EXPECT_EQ(helpers.commands[3].directory, in("/lib"));
    EXPECT_EQ(helpers.commands[4].words, "status|--porcelain|.");
    EXPECT_EQ(helpers.commands[4].directory, in("/lib"));
    helpers.commands.clear();

    // The submodule's files answer from nothing yet: the scripted status was empty. A saved file of
    // the submodule re-reads the submodule only.
    helpers.reply({0, {"https://example.com/lib.git"}, {}});
    helpers.reply({0, {" M src/x.c"}, {}});
    // This save takes two replies, the URL and then the status, both asked inside lib. The status
    // names src/x.c relative to the submodule, and the provider stores it under lib/src/x.c.
    git->saved("lib/src/x.c");
    EXPECT_EQ(helpers.commands.back().directory, in("/lib"));
    EXPECT_EQ(statusOf("lib/src/x.c").flags, 0x05);
    EXPECT_STREQ(git->getRepository("lib/src/x.c"), "https://example.com/lib.git");

    // A file of an unchanged submodule gets its entry from getRepository, and runs there.
    helpers.reply({0, {"https://example.com/vendor.git/"}, {}});
    EXPECT_STREQ(git->getRepository("vendor/v.c"), "https://example.com/vendor.git");
    EXPECT_STREQ(statusOf("vendor/v.c").statusText, "Not Updated");
    helpers.commands.clear();
    // The submodule's directory is cut from the file name and becomes the working directory of the
    // command, so vendor/v.c is passed as v.c.
    EXPECT_TRUE(git->revert("vendor/v.c"));
    EXPECT_EQ(ranLast().words, "checkout|HEAD|--|v.c");
    EXPECT_EQ(ranLast().directory, in("/vendor"));
    EXPECT_EQ(helpers.commands.back().directory, in("/vendor")) << "the submodule's states read again";
    // A file outside both submodules still belongs to the top repository after their entries were
    // added.
    EXPECT_STREQ(git->getRepository("top.c"), "https://example.com/top.git");
}

TEST_F(GitBridgeTest, BranchesAreTheFirstThirtyTwoLinesWithTheCurrentOneApart)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back((i == 3 ? "* " : "  ") + std::string("branch") + std::to_string(i));
    helpers.reply({0, lines, {}});
    std::list<const char *> names;
    EXPECT_STREQ(git->getBranches(names), "branch3");
    // 32 lines are read, and the current branch among them is returned instead of listed, leaving
    // 31.
    EXPECT_EQ(names.size(), 31u);
    EXPECT_STREQ(names.front(), "branch0");

    lines[3] = "  branch3";
    // Index 35 is the 36th line, beyond the limit, so its marker is never reached.
    lines[35] = "* branch35";
    helpers.reply({0, lines, {}});
    names.clear();
    EXPECT_EQ(git->getBranches(names), nullptr) << "a current branch past the first 32 lines is not seen";

    helpers.reply({1, {}, {"fatal: not a git repository"}});
    // Emptied first so that the check below shows that a failed call adds no names.
    names.clear();
    EXPECT_EQ(git->getBranches(names), nullptr);
    EXPECT_TRUE(names.empty());
    EXPECT_THAT(helpers.logged, ElementsAre("fatal: not a git repository"));

    helpers.commands.clear();
    git->createBranch("topic");
    git->deleteBranch("topic");
    git->switchToBranch("topic");
    // A new branch is copied from master, whichever branch is current. The separator after the
    // name in the checkout makes git take it as a branch and not as a file.
    EXPECT_THAT(helpers.commandWords(), ElementsAre("branch|-c|master|topic", "branch|-d|topic", "checkout|topic|--"));
    EXPECT_FALSE(git->createBranch("-D"));
    EXPECT_FALSE(git->switchToBranch("--force"));
    EXPECT_EQ(helpers.commands.size(), 3u) << "a name that git would read as an option is not sent";
}

TEST_F(GitBridgeTest, ExtrasNameTheCurrentBranchAndRunTheFirstWordTheNameHolds)
{
    // The current branch's name itself contains the word Fetch, so "Push 'Fetcher'" matches both
    // command words and shows which one is tried first.
    helpers.reply({0, {"  main", "* Fetcher"}, {}});
    std::list<const char *> extras;
    git->getExtras(extras);
    EXPECT_THAT(std::vector<std::string>(extras.begin(), extras.end()),
                ElementsAre("Fetch 'Fetcher'", "Pull 'Fetcher'", "Push 'Fetcher'"));
    helpers.reply({0, {"Everything up-to-date"}, {"To file:///remote"}});
    EXPECT_TRUE(git->executeExtra("Push 'Fetcher'"));
    EXPECT_EQ(helpers.commands.back().words, "fetch") << "Fetch is looked for first";
    // git's error output is logged ahead of its standard output, even when the command succeeds.
    EXPECT_THAT(helpers.logged, ElementsAre("To file:///remote", "Everything up-to-date"));
    helpers.commands.clear();
    EXPECT_FALSE(git->executeExtra("Rebase"));
    EXPECT_TRUE(helpers.commands.empty());
}

TEST_F(GitBridgeTest, TheRepositoryListingReadsTheRemotesTreeAsFoldersOrFiles)
{
    refreshWith({});
    // The name follows the tab, so the first line is passed over. A tree counts as a folder and a
    // blob as a file; the commit entry, a submodule, appears in neither listing.
    const std::vector<std::string> lines{"warning: a line without a tab",
                                         "040000 tree 1111\tdoc",
                                         "100644 blob 2222\treadme.txt",
                                         "100644 blob 3333\t\"\\303\\244 \\\"q\\\".c\"",
                                         "160000 commit 4444\tlib",
                                         "040000 tree 5555\t-opts"};
    for (bool directories : {true, false}) {
        helpers.reply({0, {"abc123"}, {}});
        helpers.reply({0, lines, {}});
        // A starting value that no listing here produces shows that the count is really written.
        unsigned count = 99;
        // The repository's URL, known from the refresh, is cut from the front of the address. The
        // rest, trunk, is joined to the resolved hash as abc123:trunk.
        EXPECT_TRUE(git->iterateRemoteDirectory("https://example.com/top.git/trunk", directories, &count));
        EXPECT_EQ(helpers.commands[helpers.commands.size() - 2].words,
                  "rev-parse|--verify|--quiet|refs/remotes/origin/HEAD^{commit}");
        EXPECT_EQ(helpers.commands.back().words, "ls-tree|abc123:trunk");
        std::vector<std::string> entries;
        // Entries are handed out one per call, so the count limits how often to ask.
        for (unsigned i = 0; i < count; ++i)
            entries.push_back(git->getRemoteDirectoryEntry());
        if (directories)
            EXPECT_THAT(entries, ElementsAre("doc", "-opts"));
        else
            EXPECT_THAT(entries, ElementsAre("readme.txt", "\u00e4 \"q\".c"));
    }

    // Without a remote's default branch the upstream's tree is shown, then the checked-out one.
    helpers.reply({1, {}, {}});
    // The two failures use up the remote's default branch and the upstream, and the third lookup
    // resolves HEAD. An address equal to the repository's URL leaves no path, so the listing asks
    // for "def456:", the root of that tree.
    helpers.reply({1, {}, {}});
    helpers.reply({0, {"def456"}, {}});
    helpers.reply({0, {"100644 blob 2222\tmain.c"}, {}});
    unsigned count = 0;
    EXPECT_TRUE(git->iterateRemoteDirectory("https://example.com/top.git", false, &count));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(helpers.commands.back().words, "ls-tree|def456:");
    EXPECT_EQ(helpers.commands[helpers.commands.size() - 2].words, "rev-parse|--verify|--quiet|HEAD^{commit}");

    helpers.reply({0, {"abc123"}, {}});
    helpers.reply({128, {}, {"fatal: Not a valid object name abc123:nothere"}});
    // A nonzero start shows that a failed listing resets the count, so a caller looping over it
    // asks for no entries.
    count = 5;
    EXPECT_FALSE(git->iterateRemoteDirectory("nothere", true, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_STREQ(git->getLastError(), "fatal: Not a valid object name abc123:nothere");
    // All three lookups fail, so there is no hash to list and the error text is the provider's
    // own, not git's.
    for (int i = 0; i < 3; ++i)
        helpers.reply({1, {}, {}});
    EXPECT_FALSE(git->iterateRemoteDirectory("", true, &count)) << "a repository without a commit";
    EXPECT_STREQ(git->getLastError(), "The repository has no commit to list");
    EXPECT_TRUE(git->refreshDirectoriesList("trunk"));
}

} // namespace
