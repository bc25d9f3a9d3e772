// The Git provider run through the IDE's own helpers against the real git: a working copy with
// every state git reports, names with blanks, a leading "-" and non-ASCII letters, a bare remote
// to push to and fetch from; each result is checked with git itself.
#include <ProviderPlugin.h>
#include <VersionControlTool.h>

#include <sourcecontrol/SourceCodeControlSystem.h>
#include <sourcecontrol/SourceControl.h>
#include <build/log/BuildLog.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <map>

namespace {

const QString gitProgram = QStringLiteral("git");

// What git status --porcelain=v2 says of each file it lists: the two-letter code, "." as blank.
std::map<QString, QString> porcelainV2(const QString &directory)
{
    // With -z each record ends in a NUL and names come unquoted, so the expected values do not
    // depend on the provider's own unquoting.
    const QByteArray out = runVersionControl(directory, gitProgram, {"status", "--porcelain=v2", "-z"}).out;
    std::map<QString, QString> codes;
    const QList<QByteArray> records = out.split('\0');
    for (int i = 0; i < records.size(); ++i) {
        const QByteArray &record = records[i];
        if (record.isEmpty())
            continue;
        const char kind = record[0];
        // The number of blank-separated fields before the name: 8 for an ordinary change, 9 for a
        // rename or copy, which adds a score, 10 for an unmerged file, and 1 for the rest, where
        // only the mark comes first. Cutting by count leaves blanks inside a name untouched.
        const int fields = kind == '1' ? 8 : kind == '2' ? 9 : kind == 'u' ? 10 : 1;
        QByteArray rest = record;
        for (int field = 0; field < fields; ++field)
            rest = rest.mid(rest.indexOf(' ') + 1);
        QString code = kind == '?' ? "??" : kind == '!' ? "!!" : QString::fromLatin1(record.mid(2, 2)).replace('.', ' ');
        codes[QString::fromUtf8(rest)] = code;
        if (kind == '2')
            ++i; // the original name follows
    }
    return codes;
}

// The flags the provider's rules give a code of git's.
int expectedFlags(const QString &code)
{
    const QChar x = code[0];
    int flags = (x == ' ' || x == '!' || x == 'M') ? 0x01 : (x == 'A' || x == 'C') ? 0x41 : x == 'D' ? 0x21 : 0;
    return code[1] == 'M' ? flags | 0x04 : flags;
}

// Gives each test its own bare remote and a clone of it with one pushed commit, and a provider
// that has found the clone and logged in. Tests change the clone with git or by writing files, act
// through the provider, and then ask git itself what happened.
class GitBridgePeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(git.get(), nullptr);
        // The temporary folder may be reached through a link, while git answers with resolved
        // paths; the canonical path makes the two comparable.
        top = QDir(dir.path()).canonicalPath();
        remote = top + "/remote.git";
        remoteUrl = QUrl::fromLocalFile(remote).toString();
        work = top + "/work";
        vcs(top, gitProgram, {"init", "-q", "--bare", "-b", "master", remote});
        vcs(top, gitProgram, {"clone", "-q", remoteUrl, work});
        // The remote is still empty, so the clone has no commit to take a branch from. Naming the
        // branch here makes the tests independent of the default branch name set on the machine.
        vcs(work, gitProgram, {"checkout", "-q", "-b", "master"});
        for (const char *setting : {"user.email=tester@example.com", "user.name=Tester"}) {
            const QStringList pair = QString(setting).split('=');
            vcs(work, gitProgram, {"config", pair[0], pair[1]});
        }
        // Each file holds its own name, so a test that reads a file back can tell that it got the
        // right one.
        for (const QString &name : committed)
            writeText(work + "/" + name, name.toUtf8() + " first\n");
        writeText(work + "/.gitignore", "*.o\n");
        vcs(work, gitProgram, {"add", "--", "."});
        vcs(work, gitProgram, {"commit", "-q", "-m", "first"});
        // The -u records the upstream, which the provider's plain "push" relies on, and with it
        // the remote branch that the listing can be read from.
        vcs(work, gitProgram, {"push", "-q", "-u", "origin", "master"});

        git->init(&SourceCodeControlSystem::instance());
        git->setOption("Environment/Source Code Control/GITExecutable",
                       QStandardPaths::findExecutable(gitProgram).toLocal8Bit().constData());
        ASSERT_TRUE(git->probeRepository((work + "/sub").toLocal8Bit().constData()) ||
                    git->probeRepository(work.toLocal8Bit().constData()));
        // The name has the form git takes for an author. It differs from the Tester configured
        // above, so the commit tests can tell which of the two was used.
        SourceControlCredentials credentials{"Ann Author <ann@example.com>", ""};
        ASSERT_TRUE(git->login(&credentials));
    }
    // The texts in the record belong to the provider, so a test compares them before it makes the
    // provider read the tree again.
    SourceControlFileStatus statusOf(const QString &name)
    {
        SourceControlFileStatus record{};
        EXPECT_TRUE(git->status(remoteName(name).constData(), &record));
        return record;
    }
    // Turns a file of the clone into the name the provider uses for it. The result is copied at
    // once, so that it does not depend on what the plugin does with its own buffer in the next
    // call.
    QByteArray remoteName(const QString &name)
    {
        const char *remote = git->remoteFileName((work + "/" + name).toLocal8Bit().constData());
        EXPECT_NE(remote, nullptr) << name.toStdString();
        return remote ? QByteArray(remote) : QByteArray();
    }
    // One operation over the files in a batch, as the IDE runs it.
    bool batch(const std::function<bool(const char *)> &operation, const QStringList &names)
    {
        // The operation on each file must succeed by itself; whether the whole batch worked is the
        // answer of postMulti. A test of a refused revert or update therefore looks at this
        // function's result.
        git->preMulti();
        for (const QString &name : names)
            EXPECT_TRUE(operation(remoteName(name).constData()));
        return git->postMulti();
    }

    // The names carry the risks: a blank, a leading "-" that could be read as an option, and a
    // letter outside ASCII that git prints quoted. The last three are there to be deleted, removed
    // with git and brought into conflict.
    const QStringList committed{"main.c", "a b.c", "-lead.c", "\u00e4rger.c", "del.c", "staged-del.c", "conflict.c"};
    // Declared before the plugin and so destroyed after it: the folder is still there when the
    // plugin goes.
    QTemporaryDir dir;
    QString top, remote, remoteUrl, work;
    ProviderPlugin git{"gitbridge"};
};

TEST_F(GitBridgePeerTest, EveryFilesStatusIsWhatGitReports)
{
    // A conflict on conflict.c first, from a branch that changed it too.
    vcs(work, gitProgram, {"checkout", "-q", "-b", "other"});
    writeText(work + "/conflict.c", "theirs\n");
    vcs(work, gitProgram, {"commit", "-q", "-am", "theirs"});
    vcs(work, gitProgram, {"checkout", "-q", "master"});
    writeText(work + "/conflict.c", "ours\n");
    vcs(work, gitProgram, {"commit", "-q", "-am", "ours"});
    // Both branches changed the same line, so the merge must stop with a failure; that leaves
    // conflict.c unmerged for the rest of the test.
    EXPECT_NE(runVersionControl(work, gitProgram, {"merge", "-q", "other"}).status, 0);

    for (const QString &name : QStringList{"main.c", "a b.c", "-lead.c", "\u00e4rger.c"})
        writeText(work + "/" + name, "changed\n");
    writeText(work + "/new.c", "new\n");
    vcs(work, gitProgram, {"add", "--", "new.c"});
    // Deleted behind git's back, which gives " D", while the git rm below stages the removal and
    // gives "D ". The provider marks only the second as removed.
    QFile::remove(work + "/del.c");
    vcs(work, gitProgram, {"rm", "-q", "--", "staged-del.c"});
    writeText(work + "/untracked file.c", "\n");
    writeText(work + "/build.o", "\n");

    const std::map<QString, QString> reported = porcelainV2(work);
    // The nine are conflict.c, the four changed files, new.c, the two deleted ones and the
    // untracked one. The ignored build.o is not listed, and neither is the unchanged .gitignore.
    EXPECT_EQ(reported.size(), 9u);
    EXPECT_EQ(reported.at("conflict.c"), "UU");
    const QStringList files = committed + QStringList{"new.c", "untracked file.c", "build.o", ".gitignore"};
    for (const QString &name : files) {
        const SourceControlFileStatus record = statusOf(name);
        const auto found = reported.find(name);
        // Of the eleven names, the two that git does not list must come back as controlled and
        // clean; the others follow from git's code.
        EXPECT_EQ(record.flags, found == reported.end() ? 0x01 : expectedFlags(found->second)) << name.toStdString();
        if (found == reported.end()) {
            EXPECT_STREQ(record.statusText, "Clean") << name.toStdString();
        }
    }
    EXPECT_STREQ(statusOf("conflict.c").statusText, "Unmerged, Both Modified");
    EXPECT_STREQ(statusOf("untracked file.c").statusText, "Untracked");

    // A saved change shows at once, and the repository copy is the committed text.
    writeText(work + "/.gitignore", "*.o\n*.a\n");
    // The file had no entry until now, so the 0x05 below can only come from the status that saved
    // reads again.
    EXPECT_TRUE(git->saved(remoteName(".gitignore").constData()));
    EXPECT_EQ(statusOf(".gitignore").flags, 0x05);
    const QString copy = top + "/copy";
    // getTo needs an entry in the status cache, which this file has because it was changed above.
    // The copy must hold the first text, not "changed".
    EXPECT_TRUE(git->getTo(remoteName("\u00e4rger.c").constData(), "HEAD", copy.toLocal8Bit().constData()));
    EXPECT_EQ(readWholeFile(copy), QString("\u00e4rger.c first\n").toUtf8());
}

TEST_F(GitBridgePeerTest, CommitRevertAndAddChangeTheRepositoryAsGitShows)
{
    for (const QString &name : QStringList{"main.c", "-lead.c", "a b.c"})
        writeText(work + "/" + name, "changed\n");
    writeText(work + "/\u00e4 new.c", "\n");
    ASSERT_TRUE(git->refresh());
    EXPECT_TRUE(batch([this](const char *file) { return git->addFile(file); }, {"\u00e4 new.c"}));
    EXPECT_EQ(porcelainV2(work).at("\u00e4 new.c"), "A ");

    // The message begins like an option and must arrive as plain text. "a b.c" is changed as well
    // but left out of the batch, so the commit must not contain it.
    EXPECT_TRUE(batch([this](const char *file) { return git->commit(file, "-m is not an option here"); },
                      {"main.c", "-lead.c", "\u00e4 new.c"}));
    // The author is the one from the login, although the clone's configuration names Tester.
    EXPECT_EQ(vcs(work, gitProgram, {"log", "-1", "--format=%s|%an|%ae"}),
              "-m is not an option here|Ann Author|ann@example.com\n");
    // Git lists the names in byte order, "-" before "m" before the non-ASCII letter. With
    // quotePath off the last one is printed as it is.
    EXPECT_EQ(vcs(work, gitProgram, {"-c", "core.quotePath=false", "show", "--name-only", "--format=", "HEAD"}), "-lead.c\nmain.c\n\u00e4 new.c\n");

    EXPECT_TRUE(batch([this](const char *file) { return git->revert(file); }, {"a b.c"}));
    EXPECT_EQ(readWholeFile(work + "/a b.c"), "a b.c first\n");
    // An empty status shows that the revert left nothing staged and that the commit took in all
    // three of its files.
    EXPECT_TRUE(porcelainV2(work).empty());

    // A removal is staged and also takes the file out of the working tree, which the next two
    // checks tell apart.
    EXPECT_TRUE(batch([this](const char *file) { return git->remove(file); }, {"del.c"}));
    EXPECT_EQ(porcelainV2(work).at("del.c"), "D ");
    EXPECT_FALSE(QFileInfo::exists(work + "/del.c"));
}

// A working tree opened through a link keeps the link's spelling, which the IDE uses for every file;
// a link inside the tree that git's root cannot be found back from leaves git's own root.
TEST_F(GitBridgePeerTest, AWorkingTreeReachedThroughALinkMapsTheFilesAsTheyAreSpelled)
{
    // A folder of its own, outside the clone, so that the link's path and the clone's path share
    // no more than the place for temporary files.
    QTemporaryDir elsewhere;
    const QString link = elsewhere.path() + "/via";
    ASSERT_TRUE(QFile::link(work, link));
    QDir().mkpath(work + "/deep/er");
    writeText(work + "/main.c", "changed\n");
    // The probe starts two folders below the root, so the provider has to find the link's spelling
    // of the root from the spelling of a subfolder.
    ASSERT_TRUE(git->probeRepository((link + "/deep/er").toLocal8Bit().constData()));
    ASSERT_TRUE(git->refresh());
    // Had the root been kept as git resolves it, a file spelled through the link would not lie
    // below it, and this name could not be derived.
    const char *remote = git->remoteFileName((link + "/main.c").toLocal8Bit().constData());
    ASSERT_NE(remote, nullptr);
    EXPECT_STREQ(remote, "main.c");
    SourceControlFileStatus record{};
    EXPECT_TRUE(git->status(remote, &record));
    EXPECT_EQ(record.flags, 0x05);
    EXPECT_TRUE(git->commit(remote, "through the link")) << git->getLastError();
    EXPECT_EQ(vcs(work, gitProgram, {"log", "-1", "--format=%s"}), "through the link\n");

    // This link leads to deep/er but is spelled as a folder directly below the root. Taking
    // "deep/er" off the end of its path is impossible, so the root stays as git gave it, and the
    // plain path of main.c maps to its name.
    ASSERT_TRUE(QFile::link(work + "/deep/er", work + "/short"));
    ASSERT_TRUE(git->probeRepository((work + "/short").toLocal8Bit().constData()));
    EXPECT_STREQ(git->remoteFileName((work + "/main.c").toLocal8Bit().constData()), "main.c");
}

// Revert gives back the committed file whatever was staged: a staged removal and a staged change
// are undone, and an added file, which has no committed copy, fails rather than staying as it was
// behind a success.
TEST_F(GitBridgePeerTest, RevertBringsBackTheCommittedFileAndFailsForAnAddedOne)
{
    vcs(work, gitProgram, {"rm", "-q", "--", "del.c"});
    writeText(work + "/main.c", "staged\n");
    vcs(work, gitProgram, {"add", "--", "main.c"});
    // The file now differs three ways: committed, staged and in the working tree. A revert that
    // took the staged copy would give back "staged".
    writeText(work + "/main.c", "staged and more\n");
    writeText(work + "/new.c", "new\n");
    vcs(work, gitProgram, {"add", "--", "new.c"});
    ASSERT_TRUE(git->refresh());

    // Both files go in one batch, a staged removal next to a staged change, so one kind must not
    // spoil the other.
    EXPECT_TRUE(batch([this](const char *file) { return git->revert(file); }, {"del.c", "main.c"}))
        << git->getLastError();
    EXPECT_EQ(readWholeFile(work + "/del.c"), "del.c first\n");
    EXPECT_EQ(readWholeFile(work + "/main.c"), "main.c first\n");

    EXPECT_FALSE(batch([this](const char *file) { return git->revert(file); }, {"new.c"}));
    EXPECT_FALSE(QString(git->getLastError()).isEmpty());
    // Only new.c is left in git's status, still staged: the index entries of del.c and main.c were
    // reset along with the files, and the refused revert changed nothing.
    EXPECT_EQ(porcelainV2(work), (std::map<QString, QString>{{"new.c", "A "}}));
    EXPECT_EQ(readWholeFile(work + "/new.c"), "new\n");
}

// A file name is only ever that file: "data[1].txt" is no pattern that also names data1.txt, whose
// change a revert would otherwise throw away.
TEST_F(GitBridgePeerTest, AFileNameThatReadsAsAPatternNamesOnlyItself)
{
    // Read as a pattern, "data[1].txt" matches data1.txt and not itself. Both files exist and both
    // get changes, so mixing them up shows in the contents.
    const QStringList names{"data[1].txt", "data1.txt"};
    for (const QString &name : names)
        writeText(work + "/" + name, "first\n");
    vcs(work, gitProgram, {"add", "--", "."});
    vcs(work, gitProgram, {"commit", "-q", "-m", "data"});
    for (const QString &name : names)
        writeText(work + "/" + name, "precious\n");
    ASSERT_TRUE(git->refresh());

    EXPECT_TRUE(batch([this](const char *file) { return git->revert(file); }, {"data[1].txt"}));
    EXPECT_EQ(readWholeFile(work + "/data[1].txt"), "first\n");
    EXPECT_EQ(readWholeFile(work + "/data1.txt"), "precious\n");

    writeText(work + "/data[1].txt", "committed\n");
    // data1.txt is still changed at this point; a commit that read the name as a pattern would
    // list it below.
    EXPECT_TRUE(batch([this](const char *file) { return git->commit(file, "one file"); }, {"data[1].txt"}));
    EXPECT_EQ(vcs(work, gitProgram, {"show", "--name-only", "--format=", "HEAD"}), "data[1].txt\n");

    EXPECT_TRUE(batch([this](const char *file) { return git->remove(file); }, {"data[1].txt"})) << git->getLastError();
    EXPECT_FALSE(QFileInfo::exists(work + "/data[1].txt"));
    EXPECT_EQ(readWholeFile(work + "/data1.txt"), "precious\n");
    // The removal is staged for the one file, and the other keeps its unstaged change.
    EXPECT_EQ(porcelainV2(work), (std::map<QString, QString>{{"data[1].txt", "D "}, {"data1.txt", " M"}}));
}

TEST_F(GitBridgePeerTest, BranchesAreCreatedSwitchedAndDeletedAsGitShows)
{
    EXPECT_TRUE(git->createBranch("topic"));
    std::list<const char *> names;
    // The current branch is the return value and is left out of the list, so with two branches the
    // list holds one. The names point into a buffer that the next call of getBranches fills again,
    // and are compared before that.
    EXPECT_STREQ(git->getBranches(names), "master");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names.front(), "topic");
    EXPECT_TRUE(git->switchToBranch("topic"));
    // The provider's own answer is not enough; git has to name the new branch as the current one.
    EXPECT_EQ(vcs(work, gitProgram, {"rev-parse", "--abbrev-ref", "HEAD"}), "topic\n");
    EXPECT_FALSE(git->deleteBranch("topic")) << "git refuses to delete the branch it is on";
    EXPECT_FALSE(QString(git->getLastError()).isEmpty());
    EXPECT_TRUE(git->switchToBranch("master"));
    EXPECT_TRUE(git->deleteBranch("topic"));
    // Asked for a branch that no longer exists, git prints nothing and still succeeds.
    EXPECT_EQ(vcs(work, gitProgram, {"branch", "--list", "topic"}), "");

    // A file named like the branch is never checked out over its changes.
    writeText(work + "/main.c", "precious\n");
    // No branch has this name, so the switch must fail. Without the "--" git would take main.c for
    // a file and restore its committed text.
    EXPECT_FALSE(git->switchToBranch("main.c"));
    EXPECT_EQ(readWholeFile(work + "/main.c"), "precious\n");
}

TEST_F(GitBridgePeerTest, PushAndFetchReachTheBareRemote)
{
    std::list<const char *> extras;
    // The entries point into the provider's static buffers, so they can be handed back to
    // executeExtra further down. Their order is fetch, pull, push, which is why the test uses the
    // back for a push and the front for a fetch.
    git->getExtras(extras);
    ASSERT_EQ(extras.size(), 3u);
    EXPECT_STREQ(extras.back(), "Push 'master'");

    writeText(work + "/main.c", "pushed\n");
    ASSERT_TRUE(git->refresh());
    EXPECT_TRUE(batch([this](const char *file) { return git->commit(file, "to push"); }, {"main.c"}));
    EXPECT_TRUE(git->executeExtra(extras.back())) << git->getLastError();
    // The log is read in the bare repository, where the commit can only have arrived by the push.
    EXPECT_EQ(vcs(remote, gitProgram, {"log", "-1", "--format=%s"}), "to push\n");

    // Another clone pushes; fetching brings its commit to the remote-tracking branch.
    const QString other = top + "/other";
    vcs(top, gitProgram, {"clone", "-q", remoteUrl, other});
    writeText(other + "/main.c", "from elsewhere\n");
    vcs(other, gitProgram, {"-c", "user.name=O", "-c", "user.email=o@example.com", "commit", "-q", "-am", "elsewhere"});
    vcs(other, gitProgram, {"push", "-q"});
    EXPECT_TRUE(git->executeExtra(extras.front())) << git->getLastError();
    // Only the remote-tracking branch is compared: a fetch moves origin/master and leaves the
    // clone's own branch where it was.
    EXPECT_EQ(vcs(work, gitProgram, {"rev-parse", "origin/master"}), vcs(other, gitProgram, {"rev-parse", "HEAD"}));
    // main.c is unchanged after its commit and has no entry in the status cache, so the answer is
    // the top repository's origin.
    EXPECT_STREQ(git->getRepository(remoteName("main.c").constData()), remoteUrl.toLocal8Bit().constData());
}

TEST_F(GitBridgePeerTest, UpdateBringsInTheRemotesCommitsAndNeverOverwritesALocalChange)
{
    const QString other = top + "/other";
    vcs(top, gitProgram, {"clone", "-q", remoteUrl, other});
    // Commits one file in the second clone and pushes it. The folder is made first because a name
    // may lie several levels deep, and the name serves as the message too.
    const auto pushFromOther = [&](const QString &name, const QByteArray &text) {
        QDir().mkpath(QFileInfo(other + "/" + name).path());
        writeText(other + "/" + name, text);
        vcs(other, gitProgram, {"add", "--", name});
        vcs(other, gitProgram, {"-c", "user.name=O", "-c", "user.email=o@example.com", "commit", "-q", "-m", name});
        vcs(other, gitProgram, {"push", "-q"});
    };
    pushFromOther("main.c", "from elsewhere\n");
    pushFromOther("docs/deep/\u00e4 n.txt", "x\n");
    // This file is changed only here and main.c only in the remote, so the update has no reason to
    // refuse.
    writeText(work + "/a b.c", "mine\n");
    ASSERT_TRUE(git->refresh());
    EXPECT_TRUE(batch([this](const char *file) { return git->update(file); }, {"main.c", "a b.c"}))
        << git->getLastError();
    // The update brings in the remote's whole history, including the file under docs that was not
    // in the batch.
    EXPECT_EQ(vcs(work, gitProgram, {"rev-parse", "HEAD"}), vcs(other, gitProgram, {"rev-parse", "HEAD"}));
    EXPECT_EQ(readWholeFile(work + "/main.c"), "from elsewhere\n");
    EXPECT_EQ(readWholeFile(work + "/a b.c"), "mine\n") << "a change of another file stays";
    // Asked without a refresh in the test: after the update the provider still has to report the
    // local change.
    EXPECT_EQ(statusOf("a b.c").flags, 0x05);

    // The remote changes a file that is changed here too: git refuses, and the change stays.
    pushFromOther("main.c", "again\n");
    writeText(work + "/main.c", "mine too\n");
    // Noted before the attempt, so that a refused update can be shown not to have moved the branch
    // either.
    const QString before = vcs(work, gitProgram, {"rev-parse", "HEAD"});
    EXPECT_FALSE(batch([this](const char *file) { return git->update(file); }, {"main.c"}));
    EXPECT_FALSE(QString(git->getLastError()).isEmpty());
    EXPECT_EQ(readWholeFile(work + "/main.c"), "mine too\n");
    EXPECT_EQ(vcs(work, gitProgram, {"rev-parse", "HEAD"}), before);
}

// The repository explorer's folders and files are those of git's own listing of the remote branch.
TEST_F(GitBridgePeerTest, TheRepositoryListingIsTheRemoteBranchsTree)
{
    // The folders cover two levels, a name with a blank, one outside ASCII and a folder that
    // begins with "-".
    QDir().mkpath(work + "/docs/deep");
    QDir().mkpath(work + "/-opts");
    for (const QString &name : QStringList{"docs/read me.txt", "docs/\u00e4 n.txt", "docs/deep/x.c", "-opts/o.c"})
        writeText(work + "/" + name, "x\n");
    vcs(work, gitProgram, {"add", "--", "."});
    vcs(work, gitProgram, {"commit", "-q", "-m", "folders"});
    vcs(work, gitProgram, {"push", "-q"});
    // Committed here but never pushed. It is in HEAD and not in the remote's branch, so a listing
    // read from HEAD would show one file too many.
    writeText(work + "/docs/not pushed.txt", "x\n");
    vcs(work, gitProgram, {"add", "--", "."});
    vcs(work, gitProgram, {"commit", "-q", "-m", "local only"});
    ASSERT_TRUE(git->refresh());
    // With null the provider answers the repository's root, from which the paths of the folders
    // below are built.
    const QString root = QString::fromLocal8Bit(git->getRepository(nullptr));
    EXPECT_EQ(root, remoteUrl);
    for (const QString &folder : QStringList{"", "docs", "docs/deep"}) {
        const QString tree = "origin/master:" + folder;
        const QStringList all = vcs(work, gitProgram, {"-c", "core.quotePath=false", "ls-tree", "--name-only", tree})
                                    .split('\n', Qt::SkipEmptyParts);
        // With -d git lists only the folders. Any name in the full list that is missing here is a
        // file, and that splits the expected names for the two passes.
        const QStringList folders = vcs(work, gitProgram, {"-c", "core.quotePath=false", "ls-tree", "-d", "--name-only", tree})
                                        .split('\n', Qt::SkipEmptyParts);
        for (bool directories : {true, false}) {
            unsigned count = 0;
            const QString directory = folder.isEmpty() ? root : root + "/" + folder;
            ASSERT_TRUE(git->iterateRemoteDirectory(directory.toLocal8Bit().constData(), directories, &count))
                << git->getLastError();
            QStringList listed;
            // Each call hands out the next name, and count tells how many calls there are to make.
            for (unsigned i = 0; i < count; ++i)
                listed << QString::fromLocal8Bit(git->getRemoteDirectoryEntry());
            QStringList expected;
            for (const QString &name : all)
                if (folders.contains(name) == directories)
                    expected << name;
            EXPECT_EQ(listed, expected) << folder.toStdString();
        }
    }
    unsigned count = 0;
    // A folder that is not in the tree is a failure, not an empty listing.
    EXPECT_FALSE(git->iterateRemoteDirectory((root + "/nothere").toLocal8Bit().constData(), true, &count));
}

TEST_F(GitBridgePeerTest, AChangedSubmodulesFilesAreItsOwnAndCommitInIt)
{
    const QString library = top + "/lib.git";
    vcs(top, gitProgram, {"init", "-q", "--bare", "-b", "master", library});
    // A submodule needs a commit to point at, so a separate clone gives the empty library its
    // first one.
    const QString seed = top + "/seed";
    vcs(top, gitProgram, {"clone", "-q", library, seed});
    writeText(seed + "/x.c", "x first\n");
    vcs(seed, gitProgram, {"add", "x.c"});
    vcs(seed, gitProgram, {"-c", "user.name=S", "-c", "user.email=s@example.com", "commit", "-q", "-m", "lib"});
    // Pushed as HEAD:master, so it does not matter what the clone calls its own branch.
    vcs(seed, gitProgram, {"push", "-q", "origin", "HEAD:master"});
    // Git by default refuses to clone a submodule from a local path; the setting allows it for
    // this one command.
    vcs(work, gitProgram, {"-c", "protocol.file.allow=always", "submodule", "add", "-q", library, "lib"});
    vcs(work, gitProgram, {"commit", "-q", "-m", "with lib"});
    // A submodule is a repository with its own configuration and does not take over the identity
    // set in the outer one.
    for (const char *setting : {"user.email=tester@example.com", "user.name=Tester"}) {
        const QStringList pair = QString(setting).split('=');
        vcs(work + "/lib", gitProgram, {"config", pair[0], pair[1]});
    }

    writeText(work + "/lib/x.c", "x changed\n");
    ASSERT_TRUE(git->refresh());
    // The outer repository's status names only lib; the entry for the file comes from the status
    // run inside the submodule, stored with "lib/" in front.
    SourceControlFileStatus record = statusOf("lib/x.c");
    EXPECT_EQ(record.flags, 0x05);
    EXPECT_STREQ(record.statusText, "Not Updated");
    // The answer is the submodule's own origin, spelled as the plain path it was added with.
    EXPECT_STREQ(git->getRepository("lib/x.c"), library.toLocal8Bit().constData());
    EXPECT_TRUE(batch([this](const char *file) { return git->commit(file, "in the submodule"); }, {"lib/x.c"}))
        << git->getLastError();
    EXPECT_EQ(vcs(work + "/lib", gitProgram, {"log", "-1", "--format=%s|%an"}), "in the submodule|Ann Author\n");
    // The file is clean again once committed, even though the outer repository now sees lib at a
    // new commit.
    EXPECT_EQ(statusOf("lib/x.c").flags, 0x01);

    // With .gitmodules deleted from the tree, git still lists the submodule from its index.
    QFile::remove(work + "/.gitmodules");
    writeText(work + "/lib/x.c", "x changed again\n");
    ASSERT_TRUE(git->refresh()) << git->getLastError();
    EXPECT_EQ(statusOf("lib/x.c").flags, 0x05);
}

// The refresh answers the submodule listing, also after a status git refused: a branch that names
// a missing commit fails the status, and the listing of an index without submodules succeeds.
TEST_F(GitBridgePeerTest, TheRefreshAnswersTheSubmoduleListingAlsoAfterAFailedStatus)
{
    // The branch now names a commit that does not exist, which leaves the index itself intact.
    writeText(work + "/.git/refs/heads/master", "0123456789012345678901234567890123456789\n");
    EXPECT_EQ(runVersionControl(work, gitProgram, {"status", "--porcelain", "."}).status, 128);
    // As the status failed, the index shortcut is not taken: git is asked for the submodules,
    // lists none and succeeds, and that is the answer.
    EXPECT_TRUE(git->refresh());
}

// A fake git that writes down the environment it was given: the login's password is kept, and
// reaches neither git nor the log nor a command line.
TEST_F(GitBridgePeerTest, ThePasswordReachesNeitherGitNorALogNorACommandLine)
{
    const QString seen = top + "/environment";
    const QString fake = top + "/fake-git";
    // The script notes its environment and then prints a single line, which is what the probe
    // needs to accept it as a root.
    writeText(fake, ("#!/bin/sh\nenv > '" + seen + "'\necho /root\n").toUtf8());
    QFile(fake).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    git->setOption("Environment/Source Code Control/GITExecutable", fake.toLocal8Bit().constData());
    SourceControlCredentials credentials{"Ann Author <ann@example.com>", "s3cr3t pass"};
    git->login(&credentials);
    SourceControl &log = SourceControl::instance();
    log.beginGroup("login", 0);
    EXPECT_TRUE(git->probeRepository(work.toLocal8Bit().constData()));
    log.endGroup(QString());
    const QByteArray environment = readWholeFile(seen);
    // Shows that the file was written by a run the provider started, without which the next check
    // would prove nothing; it also shows that git is told not to ask at the terminal.
    EXPECT_TRUE(environment.contains("GIT_TERMINAL_PROMPT=0\n")) << environment.toStdString();
    EXPECT_FALSE(environment.contains("s3cr3t")) << environment.toStdString();
    // The command line must be in the log, so that the last check is not passed by an empty one.
    EXPECT_TRUE(log.log()->allText().contains("fake-git rev-parse --show-toplevel"));
    EXPECT_FALSE(log.log()->allText().contains("s3cr3t"));
}

// A git that never answers is ended after the host's time-out, and the failure says so.
TEST_F(GitBridgePeerTest, AHungGitIsEndedAfterTheTimeOut)
{
    const QString pidFile = top + "/pid";
    const QString fake = top + "/hung-git";
    // The shell writes down its own process number and then becomes sleep through exec, so the
    // number in the file is that of the program that hangs.
    writeText(fake, ("#!/bin/sh\necho $$ > '" + pidFile + "'\nexec sleep 60\n").toUtf8());
    QFile(fake).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    git->setOption("Environment/Source Code Control/GITExecutable", fake.toLocal8Bit().constData());
    EXPECT_FALSE(git->probeRepository(work.toLocal8Bit().constData()));
    EXPECT_TRUE(QString(git->getLastError()).endsWith("command timed-out")) << git->getLastError();
    const pid_t pid = readWholeFile(pidFile).trimmed().toInt();
    // A missing or empty file reads as 0, and kill with 0 would address the test's own process
    // group instead.
    ASSERT_GT(pid, 0);
    // Signal 0 is not delivered and only asks whether the process exists. An ended child that
    // nobody has waited for still exists, so the provider must have collected it too.
    EXPECT_NE(::kill(pid, 0), 0) << "the hung program is gone";
}

} // namespace
