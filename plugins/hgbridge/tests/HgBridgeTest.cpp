// The Mercurial provider's command lines and its reading of hg's answers against scripted helpers,
// then its results against the real hg in a repository with every state hg reports.
#include <ScriptedProviderTest.h>
#include <VersionControlTool.h>

#include <sourcecontrol/SourceCodeControlSystem.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Drives the loaded hgbridge plugin against scripted helpers, so no hg runs. A reply holds an exit
// code, the output lines and the error lines; helpers.commands records each command with its words
// joined by "|".
class HgBridgeTest : public ScriptedProviderTest
{
protected:
    HgBridgeTest() : ScriptedProviderTest("hgbridge") {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(start("Environment/Source Code Control/HGExecutable", "/usr/bin/hg"));
        // Answers the hg root that probeRepository runs: the root is one level above the folder it
        // is asked about.
        helpers.reply({0, {"/work/repo"}, {}});
        ASSERT_TRUE(hg->probeRepository("/work/repo/src"));
        // Drops the root command, so that tests can count their own commands from zero.
        helpers.commands.clear();
    }

    ProviderPlugin &hg = provider;
};

TEST_F(HgBridgeTest, StatusListingGivesEachFilesStateAndOthersAreNotControlled)
{
    helpers.reply({0, {"M src/main.c", "A added file.c", "R gone.c", "C clean.c", "! missing.c", "? new.c",
                       "I build.o", "M", "M  ", "C -lead.c"},
                   {}});
    EXPECT_TRUE(hg->refresh());
    EXPECT_EQ(helpers.commands.back().words, "status|-A|.");
    EXPECT_EQ(helpers.commands.back().directory, "/work/repo");
    EXPECT_THAT(helpers.commands.back().environment, ElementsAre("HGPLAIN=1"));
    // The flags are combined bits: 0x01 is controlled, joined by 0x04 for modified, 0x40 for added
    // and 0x20 for removed. Missing is controlled only, so it has the same 0x01 as clean.
    const struct
    {
        const char *path;
        int flags;
        const char *description;
    } expected[] = {
        {"src/main.c", 0x05, "Modified"}, {"added file.c", 0x41, "Added"}, {"gone.c", 0x21, "Removed"},
        {"clean.c", 0x01, "Clean"},       {"missing.c", 0x01, "Missing"},  {"-lead.c", 0x01, "Clean"},
        {"new.c", 0x00, "Not Controlled"}, {"build.o", 0x00, "Not Controlled"},
    };
    for (const auto &each : expected) {
        const SourceControlFileStatus record = statusOf(each.path);
        EXPECT_EQ(record.flags, each.flags) << each.path;
        EXPECT_STREQ(record.statusText, each.description) << each.path;
    }
    EXPECT_STREQ(statusOf("src/main.c").remoteRevision, "HEAD");
    EXPECT_STREQ(statusOf("new.c").localRevision, "");
    EXPECT_FALSE(hg->status("src/main.c", nullptr));
    EXPECT_EQ(helpers.commands.size(), 1u) << "status never starts a command";

    // A failed refresh keeps what was known; a warning alone fails a command.
    helpers.reply({0, {"C src/main.c"}, {"warning: something"}});
    EXPECT_FALSE(hg->refresh());
    EXPECT_STREQ(hg->getLastError(), "warning: something");
    // The error names only the first and last word of "status -A .".
    EXPECT_STREQ(hg->getLastErrorCommand(), "status .");
    // The failed listing said C, which would have given 0x01.
    EXPECT_EQ(statusOf("src/main.c").flags, 0x05);
    helpers.reply({1, {}, {"abort: no repository"}});
    EXPECT_TRUE(hg->logout()) << "whatever the refresh gave";
}

TEST_F(HgBridgeTest, BatchesRunOnceAndReReadEachFileKeepingTheirOwnError)
{
    SourceControlCredentials credentials{"x", "y"};
    hg->getCredentials(&credentials);
    // Both preferences are unset, so only the fixed characters around them remain.
    EXPECT_EQ(credentials.user, " <>");
    EXPECT_EQ(credentials.password, "");

    hg->preMulti();
    hg->commit("a.c", "first");
    // The second message is not used: a batch is one commit, and it carries the message of its
    // first file.
    hg->commit("-b.c", "second");
    // One reply for the commit, then one for the re-read of each file, in the order in which
    // postMulti runs them.
    helpers.reply({255, {}, {"abort: nothing changed"}});
    helpers.reply({0, {"M a.c"}, {}});
    helpers.reply({0, {"C -b.c"}, {}});
    EXPECT_FALSE(hg->postMulti());
    EXPECT_THAT(helpers.commandWords(),
                ElementsAre("commit|-m|first|--|a.c|-b.c", "status|-A|--|a.c", "status|-A|--|-b.c"));
    EXPECT_STREQ(hg->getLastErrorCommand(), "commit -b.c");
    // Each re-read clears the error text, so this one is here only because postMulti puts it back.
    EXPECT_STREQ(hg->getLastError(), "abort: nothing changed");
    EXPECT_EQ(statusOf("a.c").flags, 0x05);
    EXPECT_STREQ(statusOf("-b.c").statusText, "Clean");
    EXPECT_TRUE(hg->postMulti()) << "a closed batch does not run again";
    EXPECT_EQ(helpers.commands.size(), 3u);

    credentials = {"Ann <ann@example.com>", "secret"};
    EXPECT_TRUE(hg->login(&credentials));
    EXPECT_STREQ(hg->getLastErrorCommand(), "Mercurial login");
    helpers.commands.clear();
    // A lambda without captures converts to a plain function pointer, so each row can hold its
    // operation. Only the commit row carries the login's -u, and its null comment becomes the
    // placeholder text.
    const struct
    {
        bool (*operation)(SourceCodeControlSystemProviderInterface *);
        const char *words;
    } operations[] = {
        {[](SourceCodeControlSystemProviderInterface *p) { return p->addFile("n.c"); }, "add|--|n.c"},
        {[](SourceCodeControlSystemProviderInterface *p) { return p->revert("n.c"); }, "revert|--|n.c"},
        {[](SourceCodeControlSystemProviderInterface *p) { return p->remove("n.c"); }, "rm|--|n.c"},
        {[](SourceCodeControlSystemProviderInterface *p) { return p->commit("n.c", nullptr); },
         "commit|-u|Ann <ann@example.com>|-m|<no comment>|--|n.c"},
    };
    for (const auto &each : operations) {
        helpers.commands.clear();
        // No batch is open, so each call runs at once. No reply is queued either, and the helpers
        // then answer with success.
        EXPECT_TRUE(each.operation(hg.get()));
        EXPECT_EQ(helpers.commands.front().words, each.words);
        EXPECT_EQ(helpers.commands.back().words, "status|-A|--|n.c") << "the file is read again at once";
    }

    // An update pulls and updates the whole working copy, never naming files, and refuses a merge.
    helpers.commands.clear();
    EXPECT_TRUE(hg->update("n.c"));
    EXPECT_THAT(helpers.commandWords(),
                ElementsAre("pull", "update|--config|commands.update.check=noconflict", "status|-A|--|n.c"));
    helpers.commands.clear();
    // This answers the pull. The update is then left out, but the file is still read again.
    helpers.reply({255, {}, {"abort: repository default not found!"}});
    EXPECT_FALSE(hg->update("n.c"));
    EXPECT_THAT(helpers.commandWords(), ElementsAre("pull", "status|-A|--|n.c")) << "nothing to update to";
    EXPECT_STREQ(hg->getLastError(), "abort: repository default not found!");

    hg->setOption("Environment/Source Code Control/HGExecutable", nullptr);
    EXPECT_FALSE(hg->refresh());
    EXPECT_STREQ(hg->getLastError(), "You haven't set the Mercurial executable path in Tools > Options > Source Control");
}

TEST_F(HgBridgeTest, TheCopyIsAlwaysTheTipsAndTheOutputNameIsNoPattern)
{
    // The revision "1234" does not reach the command line, which asks for tip. Only the output
    // name gets its % doubled; the source path after -- keeps the single one.
    EXPECT_TRUE(hg->getTo("src/50%.c", "1234", "/tmp/copies/50%.c_remote"));
    EXPECT_EQ(helpers.commands.back().words, "cat|-r|tip|-o|/tmp/copies/50%%.c_remote|--|src/50%.c");
    EXPECT_STREQ(hg->getRepository("src/main.c"), "src/main.c");
    // createBranch and executeExtra, like getBranches and getExtras below, are not overridden by
    // HgBridge, so the interface's own defaults answer.
    for (bool none : {hg->lock("a", "b"), hg->unlock("a"), hg->resolved("a"), hg->merged("a", "b"),
                      hg->createDirectory("a", "b"), hg->locksSupported(), hg->createBranch("b"), hg->executeExtra("x")})
        EXPECT_FALSE(none);
    std::list<const char *> names;
    EXPECT_EQ(hg->getBranches(names), nullptr);
    hg->getExtras(names);
    EXPECT_TRUE(names.empty());
}

TEST_F(HgBridgeTest, TheRepositoryListingShowsEachFoldersOwnEntriesOfTheTip)
{
    // The rows give the folder as the root's absolute path, as an absolute path below it and as a
    // path from the root. Files deeper down show up once as their folder: two files in docs/sub
    // give the single entry "sub", without the slash.
    const struct
    {
        const char *directory, *words;
        std::vector<std::string> printed, folders, files;
    } listings[] = {
        {"/work/repo", "files|-r|tip",
         {"--", "-lead.c", "docs/r.txt", "docs/sub/x y.c", "docs/sub/z.c", "main.c"}, {"docs"}, {"--", "-lead.c", "main.c"}},
        {"/work/repo/docs", "files|-r|tip|--|path:docs", {"docs/r.txt", "docs/sub/x y.c", "docs/sub/z.c"}, {"sub"}, {"r.txt"}},
        {"docs/sub", "files|-r|tip|--|path:docs/sub", {"docs/sub/x y.c", "docs/sub/z.c"}, {}, {"x y.c", "z.c"}},
    };
    // Each listing is fetched twice from the same output, once for its folders and once for its
    // files.
    for (const auto &each : listings)
        for (bool directories : {true, false}) {
            helpers.reply({0, each.printed, {}});
            // A wrong start value, so the test passes only if the provider sets the count itself.
            unsigned count = 99;
            EXPECT_TRUE(hg->iterateRemoteDirectory(each.directory, directories, &count));
            EXPECT_EQ(helpers.commands.back().words, each.words);
            std::vector<std::string> entries;
            for (unsigned i = 0; i < count; ++i)
                entries.push_back(hg->getRemoteDirectoryEntry());
            EXPECT_EQ(entries, directories ? each.folders : each.files) << each.directory;
        }
}

// Runs the provider with the real hg on a repository in a temporary folder, with the
// SourceCodeControlSystem instance as helpers.
class HgBridgePeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(hg.get(), nullptr);
        // hg root prints the path without links, and the temporary folder may lie behind one; with
        // the canonical path both agree.
        work = QDir(dir.path()).canonicalPath();
        vcs(work, "hg", {"init"});
        writeText(work + "/.hgignore", "syntax: glob\n*.o\n");
        // Each file's first content names the file, which getTo and revert are checked against
        // later.
        for (const QString &name : files)
            writeText(work + "/" + name, name.toUtf8() + " first\n");
        vcs(work, "hg", {"add", "--", "."});
        vcs(work, "hg", {"commit", "-u", "Tester", "-m", "first"});
        hg->init(&SourceCodeControlSystem::instance());
        hg->setOption("Environment/Source Code Control/HGExecutable",
                      QStandardPaths::findExecutable("hg").toLocal8Bit().constData());
        QDir().mkpath(work + "/sub");
        // Probed from a subfolder, so the root has to come from hg and not from the argument.
        ASSERT_TRUE(hg->probeRepository((work + "/sub").toLocal8Bit().constData()));
        SourceControlCredentials credentials{"Ann Author <ann@example.com>", ""};
        ASSERT_TRUE(hg->login(&credentials));
    }
    QByteArray remoteName(const QString &name)
    {
        const char *remote = hg->remoteFileName((work + "/" + name).toLocal8Bit().constData());
        EXPECT_NE(remote, nullptr);
        // Copied at once, because a later remoteFileName call may reuse the text behind the
        // pointer.
        return remote ? QByteArray(remote) : QByteArray();
    }
    // hg's own code letter of each file that it lists with -A.
    std::map<QString, QChar> hgStatus()
    {
        std::map<QString, QChar> codes;
        for (const QString &line : vcs(work, "hg", {"status", "-A"}).split('\n', Qt::SkipEmptyParts))
            codes[line.mid(2)] = line[0];
        return codes;
    }

    // The space, the leading dash and the non-ASCII letter have to survive the way to hg and back;
    // del.c and missing.c are there to be deleted.
    const QStringList files{"main.c", "a b.c", "-lead.c", "\u00e4rger.c", "del.c", "missing.c"};
    QTemporaryDir dir;
    QString work;
    ProviderPlugin hg{"hgbridge"};
};

TEST_F(HgBridgePeerTest, StatesAreHgsAndCommitAndRevertChangeWhatHgShows)
{
    writeText(work + "/main.c", "changed\n");
    writeText(work + "/-lead.c", "changed\n");
    writeText(work + "/new file.c", "\n");
    writeText(work + "/build.o", "\n");
    vcs(work, "hg", {"add", "--", "new file.c"});
    // hg rm records the removal and gives R, while the plain delete below leaves hg expecting the
    // file and gives !.
    vcs(work, "hg", {"rm", "--", "del.c"});
    QFile::remove(work + "/missing.c");
    writeText(work + "/\u00e4 untracked.c", "\n");
    ASSERT_TRUE(hg->refresh());
    const std::map<QString, QChar> codes = hgStatus();
    const std::map<QChar, int> flagsOf{{'M', 0x05}, {'A', 0x41}, {'R', 0x21}, {'C', 0x01}, {'!', 0x01}, {'?', 0}, {'I', 0}};
    // Six files from SetUp, .hgignore, which its add took in too, and the three written above: new
    // file.c, build.o and the untracked one.
    EXPECT_EQ(codes.size(), 10u);
    for (const auto &[name, code] : codes) {
        SourceControlFileStatus record{};
        hg->status(remoteName(name).constData(), &record);
        EXPECT_EQ(record.flags, flagsOf.at(code)) << name.toStdString() << " " << code.toLatin1();
    }

    hg->preMulti();
    for (const QString &name : QStringList{"main.c", "-lead.c", "new file.c"})
        hg->commit(remoteName(name).constData(), "-m stays a message");
    EXPECT_TRUE(hg->postMulti()) << hg->getLastError();
    // Only the three named files are in the commit, although del.c is marked as removed too. The
    // message begins with -m and still arrives whole, since it is an argument of its own.
    EXPECT_EQ(vcs(work, "hg", {"log", "-l", "1", "--template", "{desc}|{author}|{files}"}),
              "-m stays a message|Ann Author <ann@example.com>|-lead.c main.c new file.c");
    SourceControlFileStatus record{};
    hg->status(remoteName("main.c").constData(), &record);
    EXPECT_STREQ(record.statusText, "Clean") << "re-read after the commit";

    writeText(work + "/a b.c", "changed\n");
    EXPECT_TRUE(hg->saved(remoteName("a b.c").constData()));
    hg->status(remoteName("a b.c").constData(), &record);
    EXPECT_EQ(record.flags, 0x05);
    const QString copy = work + "/copy 100%";
    // tip is the commit made above, which left this file alone, so the copy has the first content
    // and not the change on disk.
    EXPECT_TRUE(hg->getTo(remoteName("a b.c").constData(), "0", copy.toLocal8Bit().constData()));
    EXPECT_EQ(readWholeFile(copy), "a b.c first\n");
    hg->preMulti();
    hg->revert(remoteName("a b.c").constData());
    EXPECT_TRUE(hg->postMulti()) << hg->getLastError();
    EXPECT_EQ(readWholeFile(work + "/a b.c"), "a b.c first\n");
    EXPECT_EQ(hgStatus().at("a b.c"), 'C');
}

// A repository opened through a link keeps the link's spelling, which the IDE uses for every file.
TEST_F(HgBridgePeerTest, ARepositoryReachedThroughALinkMapsTheFilesAsTheyAreSpelled)
{
    QTemporaryDir elsewhere;
    const QString link = elsewhere.path() + "/via";
    ASSERT_TRUE(QFile::link(work, link));
    writeText(work + "/main.c", "changed\n");
    // hg answers here with work's real path, under which the link's file name below would not be
    // found.
    ASSERT_TRUE(hg->probeRepository((link + "/sub").toLocal8Bit().constData()));
    ASSERT_TRUE(hg->refresh());
    const char *remote = hg->remoteFileName((link + "/main.c").toLocal8Bit().constData());
    ASSERT_NE(remote, nullptr);
    EXPECT_STREQ(remote, "main.c");
    SourceControlFileStatus record{};
    EXPECT_TRUE(hg->status(remote, &record));
    EXPECT_EQ(record.flags, 0x05);
}

// Update pulls from the default remote and updates; the explorer's entries are those hg lists.
TEST_F(HgBridgePeerTest, UpdateBringsInTheRemotesChangesAndTheListingIsTheTipsFiles)
{
    const QString other = QDir(dir.path()).canonicalPath() + "/other";
    vcs(work, "hg", {"clone", "-q", work, other});
    // hg pull without a source takes this default path.
    writeText(work + "/.hg/hgrc", ("[paths]\ndefault = " + other + "\n").toUtf8());
    QDir().mkpath(other + "/docs/deep");
    writeText(other + "/main.c", "from elsewhere\n");
    writeText(other + "/docs/read me.txt", "x\n");
    writeText(other + "/docs/deep/\u00e4.c", "x\n");
    vcs(other, "hg", {"add", "--", "."});
    vcs(other, "hg", {"commit", "-u", "O", "-m", "elsewhere"});
    // The remote does not touch this file, so the local change causes no conflict and the update
    // goes ahead.
    writeText(work + "/a b.c", "mine\n");

    hg->preMulti();
    hg->update(remoteName("main.c").constData());
    EXPECT_TRUE(hg->postMulti()) << hg->getLastError();
    // hg id adds "+" to the revision when the working copy has changes, here those in a b.c; the
    // hash before it has to be the clone's.
    EXPECT_EQ(vcs(work, "hg", {"id", "-i"}), vcs(other, "hg", {"id", "-i"}).trimmed() + "+\n");
    EXPECT_EQ(readWholeFile(work + "/main.c"), "from elsewhere\n");
    EXPECT_EQ(readWholeFile(work + "/a b.c"), "mine\n");

    // A remote change of a file changed here too is refused: no merge tool, the change stays.
    writeText(other + "/main.c", "again\n");
    vcs(other, "hg", {"commit", "-u", "O", "-m", "again"});
    writeText(work + "/main.c", "mine too\n");
    hg->preMulti();
    hg->update(remoteName("main.c").constData());
    // The pull works and the update is refused, so main.c stays as it is on disk.
    EXPECT_FALSE(hg->postMulti());
    EXPECT_EQ(readWholeFile(work + "/main.c"), "mine too\n");

    const QStringList tip = vcs(work, "hg", {"files", "-r", "tip"}).split('\n', Qt::SkipEmptyParts);
    // The root's row leaves its files empty, because the loop below computes them from hg's own
    // listing of tip: the paths without a slash.
    const struct
    {
        QString folder;
        QStringList folders, files;
    } expected[] = {{"", {"docs"}, {}}, {"docs", {"deep"}, {"read me.txt"}}, {"docs/deep", {}, {"\u00e4.c"}}};
    for (const auto &each : expected) {
        QStringList files;
        for (const QString &path : tip)
            if (!path.contains('/'))
                files << path;
        for (bool directories : {true, false}) {
            unsigned count = 0;
            const QString directory = each.folder.isEmpty() ? work : work + "/" + each.folder;
            ASSERT_TRUE(hg->iterateRemoteDirectory(directory.toLocal8Bit().constData(), directories, &count))
                << hg->getLastError();
            QStringList listed;
            for (unsigned i = 0; i < count; ++i)
                listed << QString::fromLocal8Bit(hg->getRemoteDirectoryEntry());
            EXPECT_EQ(listed, directories ? each.folders : each.folder.isEmpty() ? files : each.files)
                << each.folder.toStdString();
        }
    }
}

} // namespace
