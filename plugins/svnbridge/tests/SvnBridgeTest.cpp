// The Subversion provider's command lines and its reading of svn's answers, against scripted
// helpers: settings, authentication, the verbose status listing and its per-directory cache,
// batches, the working copy's top directory and the repository's directories.
#include <ScriptedProviderTest.h>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Fixture that runs the provider against scripted helpers: a test queues answers with
// helpers.reply and then reads back the recorded commands. Queued answers are used up in order, so
// they must be queued before the call that needs them and match the number of commands it runs. A
// command with nothing queued succeeds with no output.
class SvnBridgeTest : public ScriptedProviderTest
{
protected:
    SvnBridgeTest() : ScriptedProviderTest("svnbridge") {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(start("Environment/Source Code Control/SVNExecutable", "/usr/bin/svn"));
        // The working copy's top is /work/wc, a checkout of /trunk/app; /work holds another repository.
        helpers.reply({0, {"URL: file:///repo/trunk/app/src", "Repository Root: file:///repo"}, {}});
        helpers.reply({0, {"URL: file:///repo/trunk/app", "Repository Root: file:///repo"}, {}});
        helpers.reply({0, {"URL: file:///other", "Repository Root: file:///other"}, {}});
        EXPECT_TRUE(svn->probeRepository("/work/wc/src"));
        EXPECT_THAT(helpers.commandWords(), ElementsAre("info|--non-interactive", "info|--non-interactive|--|/work/wc",
                                                        "info|--non-interactive|--|/work"));
        EXPECT_EQ(helpers.commands[1].directory, "/work/wc");
        // The tests count commands and index them from zero, so the three info commands of the
        // probe must go.
        helpers.commands.clear();
    }

    // Bound at construction, before start() runs, so it has to be a reference: a copy taken here
    // would not follow what start() does to provider.
    ProviderPlugin &svn = provider;
};

TEST_F(SvnBridgeTest, TheWorkingCopysLocationIsTheTopDirectorysWithinItsRepository)
{
    EXPECT_STREQ(svn->getRepository("src/main.c"), "file:///repo");
    EXPECT_STREQ(svn->getRepository("other.c"), "file:///repo");
    EXPECT_STREQ(svn->getRelativeDisplacement("src/main.c"), "/trunk/app/src/main.c");
    EXPECT_STREQ(svn->remoteFileName("/work/wc/src/main.c"), "src/main.c");

    helpers.reply({1, {}, {"svn: E155007: not a working copy"}});
    EXPECT_FALSE(svn->probeRepository("/elsewhere"));
    helpers.reply({0, {"URL: http://a/b"}, {}});
    EXPECT_FALSE(svn->probeRepository("/elsewhere")) << "no repository root";
    helpers.reply({0, {"URL: http://a/b", "Repository Root: http://c", "URL:"}, {}});
    EXPECT_FALSE(svn->probeRepository("/nowhere")) << "the URL must lie in the repository";

    // A relative directory is no working copy once its walk up runs out of "/".
    helpers.reply({0, {"URL: file:///repo/trunk/app", "Repository Root: file:///repo"}, {}});
    // The name has no "/" to cut at, so one reply is enough: there is no parent to ask about.
    EXPECT_FALSE(svn->probeRepository("wc"));
    helpers.reply({0, {"URL: file:///repo/trunk/app/src", "Repository Root: file:///repo"}, {}});
    helpers.reply({0, {"URL: file:///repo/trunk/app", "Repository Root: file:///repo"}, {}});
    // Both wc/src and wc answer with the same repository, so the walk is still inside it when the
    // name has no parent left.
    EXPECT_FALSE(svn->probeRepository("wc/src"));
    helpers.reply({0, {"URL: file:///repo/trunk/app/src", "Repository Root: file:///repo"}, {}});
    helpers.reply({1, {}, {"svn: E155007: not a working copy"}});
    EXPECT_TRUE(svn->probeRepository("wc/src")) << "the walk stops below the relative name's top";
    // The failure for wc made wc/src the top, so main.c now hangs directly below /trunk/app/src.
    EXPECT_STREQ(svn->getRelativeDisplacement("main.c"), "/trunk/app/src/main.c");
}

// One verbose listing serves every later question about files of the same directory. The scripted
// lines cover names with spaces or a leading dash, a blank line, a line without a name, an
// overlong author and revisions given as "-" or "?".
TEST_F(SvnBridgeTest, StatusLinesAreReadOnceADirectory)
{
    const std::string author32(32, 'a');
    helpers.reply({0,
                   {"M    K  *      12       10 ann          my file.c", "         ", "X               1        1 ann x.c",
                    "                1        1 " + author32 + " long.c", "A                -        ?  ?     new.c",
                    "C                3        3 bob -lead.c", "D                3        3 bob gone.c",
                    "                4        2 cy   clean.c", "?                4        2 cy", "!                4        2 cy   lost.c"},
                   {}});
    // The first question about src runs the listing, in that directory and without naming the
    // file. The name is read to the end of the line, so "my file.c" keeps its space.
    const SourceControlFileStatus mine = statusOf("src/my file.c");
    EXPECT_THAT(helpers.commandWords(), ElementsAre("status|--non-interactive|-N|-q|-v"));
    EXPECT_EQ(helpers.commands[0].directory, "/work/wc/src");
    EXPECT_EQ(mine.flags, 0x0F);
    EXPECT_STREQ(mine.statusText, "M    K  *      12       10 ann          my file.c");
    EXPECT_STREQ(mine.localRevision, "12");
    EXPECT_STREQ(mine.remoteRevision, "10");
    EXPECT_STREQ(mine.lastAuthor, "ann");
    // Comparing the lines shows how the flags add up: a plain controlled file has 0x01, and M, C
    // and ! add 0x04. C also adds 0x10, giving 0x15, while D adds 0x20 and A adds 0x40. The X
    // line, the line with the 32-character author and a file not listed at all give 0.
    const struct
    {
        const char *path;
        int flags;
    } expected[] = {{"src/new.c", 0x41}, {"src/-lead.c", 0x15}, {"src/gone.c", 0x21}, {"src/clean.c", 0x01},
                    {"src/lost.c", 0x05}, {"src/x.c", 0}, {"src/long.c", 0}, {"src/none.c", 0}};
    for (const auto &each : expected)
        EXPECT_EQ(statusOf(each.path).flags, each.flags) << each.path;
    EXPECT_STREQ(statusOf("src/none.c").statusText, "Missing");
    EXPECT_EQ(helpers.commands.size(), 1u) << "the directory is asked once";

    // A directory whose command failed shows its files missing until the cache is emptied.
    helpers.reply({1, {}, {"svn: warning: W155010"}});
    EXPECT_EQ(statusOf("top.c").flags, 0);
    EXPECT_EQ(helpers.commands.back().directory, "/work/wc");
    EXPECT_STREQ(statusOf("top.c").statusText, "Missing");
    EXPECT_EQ(helpers.commands.size(), 2u);

    // A saved file of a known directory is asked about alone; one of another directory is not.
    helpers.reply({0, {"M                4        2 cy   clean.c"}, {}});
    // The answer for the single file replaces its cached entry, so clean.c goes from 0x01 to 0x05
    // without a new listing of src.
    EXPECT_TRUE(svn->saved("src/clean.c"));
    EXPECT_EQ(helpers.commands.back().words, "status|--non-interactive|-v|--|clean.c");
    EXPECT_EQ(statusOf("src/clean.c").flags, 0x05);
    // doc was never listed, so there is no entry to bring up to date. The count stays at 3: the
    // listing of src, the failed one of the top, and clean.c.
    EXPECT_TRUE(svn->saved("doc/readme.txt"));
    EXPECT_EQ(helpers.commands.size(), 3u);

    // Refreshing runs no command itself. It drops the cached listings, and the next question makes
    // the fourth command.
    EXPECT_TRUE(svn->refresh());
    statusOf("src/clean.c");
    EXPECT_EQ(helpers.commands.size(), 4u) << "asked again after the refresh";
}

// The options are looked up for each command, so a change made between two calls shows in the next
// one.
TEST_F(SvnBridgeTest, ShowUpdatesAndAuthenticationShapeEveryCommand)
{
    svn->setOption("Environment/Source Code Control/SVNShowUpdates", "Yes");
    statusOf("a.c");
    EXPECT_EQ(helpers.commands.back().words, "status|--non-interactive|-N|-u|-q|-v");

    svn->setOption("Environment/Source Code Control/SVNAuthentication", "Yes");
    EXPECT_TRUE(svn->addFile("a.c"));
    EXPECT_EQ(helpers.commands.back().words, "add|--non-interactive|--|a.c") << "no login yet: no options";

    SourceControlCredentials credentials{"x", "y"};
    svn->setOption("Environment/Source Code Control/SVNPreferredUserName", "ann");
    // Both fields are overwritten: the user becomes the preferred name, and the password is
    // emptied, not left at "y".
    svn->getCredentials(&credentials);
    EXPECT_EQ(credentials.user, "ann");
    EXPECT_EQ(credentials.password, "");
    credentials.password = "s3cret";
    EXPECT_TRUE(svn->login(&credentials));
    EXPECT_STREQ(svn->getLastErrorCommand(), "Subversion login");
    // Between preMulti and postMulti the commits are collected, then sent as one command with both
    // files. The first comment, here empty, is the one used, and "second" does not appear. A
    // failure is therefore reported by postMulti.
    svn->preMulti();
    svn->commit("a.c", "");
    svn->commit("b@2x.png", "second");
    helpers.reply({1, {}, {"svn: E170001: Authorization failed"}});
    EXPECT_FALSE(svn->postMulti());
    const ScriptedCommand &commit = helpers.commands.back();
    EXPECT_EQ(commit.words, "--username|ann|--password-from-stdin|--no-auth-cache|commit|--non-interactive|--force-log|-m||--|a.c|b@2x.png@");
    // The password travels on standard input, ended by a newline, so it is not among the command's
    // words.
    EXPECT_EQ(commit.input, "s3cret\n");
    EXPECT_STREQ(svn->getLastErrorCommand(), "commit b@2x.png@") << "the options are no part of the report";
    EXPECT_STREQ(svn->getLastError(), "svn: E170001: Authorization failed");

    svn->setOption("Environment/Source Code Control/SVNAuthentication", "No");
    // Switching authentication off removes the login options although the login was made. A null
    // comment leaves out -m and --force-log, and a given one brings both.
    EXPECT_TRUE(svn->lock("a.c", nullptr));
    EXPECT_EQ(helpers.commands.back().words, "lock|--non-interactive|--|a.c");
    EXPECT_TRUE(svn->lock("a.c", "mine"));
    EXPECT_EQ(helpers.commands.back().words, "lock|--non-interactive|--force-log|-m|mine|--|a.c");
    // The first pair spells out its type so that the braced list can be deduced; the lambdas
    // capture nothing and convert to function pointers. Unlike the empty comment above, a null
    // commit comment is replaced by <no comment>.
    for (auto [operation, words] : {std::pair<bool (*)(SourceCodeControlSystemProviderInterface *), const char *>{
                                        [](SourceCodeControlSystemProviderInterface *p) { return p->unlock("a.c"); },
                                        "unlock|--non-interactive|--|a.c"},
                                    {[](SourceCodeControlSystemProviderInterface *p) { return p->resolved("a.c"); },
                                     "resolved|--non-interactive|--|a.c"},
                                    {[](SourceCodeControlSystemProviderInterface *p) { return p->remove("a.c"); },
                                     "delete|--non-interactive|--|a.c"},
                                    {[](SourceCodeControlSystemProviderInterface *p) { return p->commit("a.c", nullptr); },
                                     "commit|--non-interactive|--force-log|-m|<no comment>|--|a.c"}}) {
        EXPECT_TRUE(operation(svn.get()));
        EXPECT_EQ(helpers.commands.back().words, words);
    }
    // The exit code is 0, so the text on the error output is what makes the update fail.
    helpers.reply({0, {}, {"svn: warning: W160042"}});
    EXPECT_FALSE(svn->update("a.c")) << "a warning alone fails a command";
    EXPECT_TRUE(svn->locksSupported());
}

TEST_F(SvnBridgeTest, TheRepositorysDirectoriesAreListedAndMade)
{
    // svn list ends directory names with "/". From the same two lines the first pass counts doc,
    // with the slash removed, and the second counts readme.txt.
    for (bool directories : {true, false}) {
        helpers.reply({0, {"doc/", "readme.txt"}, {}});
        unsigned count = 0;
        EXPECT_TRUE(svn->iterateRemoteDirectory("trunk", directories, &count));
        EXPECT_EQ(helpers.commands.back().words, "list|--non-interactive|--|file:///repo/trunk");
        // The target is a URL, so the command needs no working directory.
        EXPECT_EQ(helpers.commands.back().directory, "");
        ASSERT_EQ(count, 1u);
        EXPECT_STREQ(svn->getRemoteDirectoryEntry(), directories ? "doc" : "readme.txt");
    }
    // The repository explorer hands back the locations it was given.
    unsigned count = 0;
    // A name that is already a full location must not get the repository root put in front of it
    // again.
    svn->iterateRemoteDirectory("file:///repo/trunk", true, &count);
    EXPECT_EQ(helpers.commands.back().words, "list|--non-interactive|--|file:///repo/trunk");
    EXPECT_TRUE(svn->createDirectory("trunk", "new"));
    // Making a directory by URL commits at once, so the command has to carry a log message.
    EXPECT_EQ(helpers.commands.back().words, "mkdir|--non-interactive|-m|Quenmark Generated|--|file:///repo/trunk/new");
    EXPECT_TRUE(svn->refreshDirectoriesList("trunk"));
}

} // namespace
