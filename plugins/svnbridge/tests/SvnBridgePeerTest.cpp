// The Subversion provider through the IDE's own helpers against the real svn: a file:// repository
// with every state svn reports, names with blanks, a leading "-", an "@" and non-ASCII letters, and
// an svnserve on the loopback address that wants a password.
#include <ProviderPlugin.h>
#include <VersionControlTool.h>

#include <FreePort.h>
#include <sourcecontrol/SourceCodeControlSystem.h>
#include <sourcecontrol/SourceControl.h>
#include <build/log/BuildLog.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

#include <map>

namespace {

// Drives the loaded svnbridge plugin against real svn repositories made in a temporary directory,
// and checks its answers with separate svn runs. SetUp builds a repository and a working copy
// holding awkward file names, then points the plugin at it. The tests compare flags with svn's XML
// status, run batches and look at the resulting log, and commit through a password-protected
// svnserve. Since the plugin caches status per directory, the order of status requests and
// operations within a test matters.
const QString svnProgram = QStringLiteral("svn");

// The flags svn status --xml gives each file it lists, by the provider's rules for svn's codes.
std::map<QString, int> svnXmlStatus(const QString &directory)
{
    const QByteArray xml = runVersionControl(directory, svnProgram, {"status", "--xml", "-v", "-q"}).out;
    // The values are sums of flag bits: 0x05 is controlled (0x01) plus modified (0x04), and 0x15
    // adds the conflict bit 0x10. A missing file counts as modified, just as itemFlags treats '!'.
    const std::map<QString, int> items{{"normal", 0x01},   {"modified", 0x05}, {"missing", 0x05},
                                       {"added", 0x41},    {"deleted", 0x21},  {"conflicted", 0x15}};
    std::map<QString, int> flags;
    QXmlStreamReader reader(xml);
    QString path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("entry"))
            path = reader.attributes().value("path").toString();
        else if (reader.name() == QLatin1String("wc-status"))
        {
            const auto item = items.find(reader.attributes().value("item").toString());
            // A state outside the table becomes -1, which no status record carries, so the
            // comparison fails instead of passing unnoticed. A lock element lies inside its
            // wc-status, so the lock bit is added to a value already set here.
            flags[path] = item == items.end() ? -1 : item->second;
        }
        else if (reader.name() == QLatin1String("lock"))
            flags[path] |= 0x02;
    }
    return flags;
}

class SvnBridgePeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(svn.get(), nullptr);
        top = QDir(dir.path()).canonicalPath();
        vcs(top, "svnadmin", {"create", top + "/repo"});
        url = "file://" + top + "/repo";
        vcs(top, svnProgram, {"mkdir", "-q", "-m", "layout", url + "/trunk"});
        work = top + "/wc";
        vcs(top, svnProgram, {"checkout", "-q", url + "/trunk", work});
        QDir().mkpath(work + "/sub");
        for (const QString &name : files)
            writeText(work + "/" + name, name.toUtf8() + " first\n");
        vcs(work, svnProgram, {"add", "-q", "--", "sub", "main.c", "a b.c", "-lead.c", "\u00e4rger.c", "del.c", "lost.c",
                               "conflict.c", "mail@home.c@"});
        // This is revision 2, after the "layout" revision 1; the getTo check relies on that
        // number.
        vcs(work, svnProgram, {"commit", "-q", "-m", "first"});
        // A commit leaves the top directory at its old revision; the update brings the whole
        // working copy to revision 2.
        vcs(work, svnProgram, {"update", "-q"});
        svn->init(&SourceCodeControlSystem::instance());
        svn->setOption("Environment/Source Code Control/SVNExecutable",
                       QStandardPaths::findExecutable(svnProgram).toLocal8Bit().constData());
        // Starts below the top on purpose: main.c gets the remote name "main.c" only if the probe
        // climbed from wc/sub to wc.
        ASSERT_TRUE(svn->probeRepository((work + "/sub").toLocal8Bit().constData()));
        EXPECT_STREQ(svn->getRepository("main.c"), url.toLocal8Bit().constData());
        EXPECT_STREQ(svn->remoteFileName((work + "/main.c").toLocal8Bit().constData()), "main.c")
            << "the top directory of the working copy";
    }
    // The texts in the record point into the plugin's cache, so a test has to read them before an
    // operation drops that directory.
    SourceControlFileStatus statusOf(const QString &name)
    {
        SourceControlFileStatus record{};
        EXPECT_TRUE(svn->status(name.toLocal8Bit().constData(), &record));
        return record;
    }
    // Inside the batch each operation merely records its file and is expected to return true;
    // svn's verdict is the return value of postMulti.
    bool batch(const std::function<bool(const char *)> &operation, const QStringList &names)
    {
        svn->preMulti();
        for (const QString &name : names)
            EXPECT_TRUE(operation(name.toLocal8Bit().constData()));
        return svn->postMulti();
    }

    const QStringList files{"main.c", "a b.c", "-lead.c", "\u00e4rger.c", "del.c", "lost.c", "conflict.c",
                            "mail@home.c", "sub/s.c"};
    QTemporaryDir dir;
    QString top, url, work;
    // Declared after dir and therefore destroyed before it, so the plugin is gone when the
    // temporary directory is removed.
    ProviderPlugin svn{"svnbridge"};
};

TEST_F(SvnBridgePeerTest, EveryFilesStatusIsWhatSvnReports)
{
    // Another working copy commits conflict.c first; the change here then conflicts with it.
    const QString other = top + "/other";
    vcs(top, svnProgram, {"checkout", "-q", url + "/trunk", other});
    writeText(other + "/conflict.c", "theirs\n");
    vcs(other, svnProgram, {"commit", "-q", "-m", "theirs"});
    writeText(work + "/conflict.c", "ours\n");
    // "postpone" leaves the conflict standing; without it the file would not be sure to stay in
    // the conflicted state the test needs.
    vcs(work, svnProgram, {"update", "-q", "--accept", "postpone"});

    for (const QString &name : QStringList{"main.c", "a b.c", "-lead.c", "\u00e4rger.c", "mail@home.c", "sub/s.c"})
        writeText(work + "/" + name, "changed\n");
    writeText(work + "/new.c", "\n");
    vcs(work, svnProgram, {"add", "-q", "--", "new.c"});
    vcs(work, svnProgram, {"delete", "-q", "--", "del.c"});
    // Deleted behind svn's back, so svn reports "missing" (0x05), unlike del.c, which svn itself
    // scheduled for deletion (0x21).
    QFile::remove(work + "/lost.c");
    // main.c is now both changed and locked: 0x01 + 0x02 + 0x04 gives the 0x07 expected below.
    vcs(work, svnProgram, {"lock", "-q", "--", "main.c"});
    writeText(work + "/unversioned.c", "\n");

    const std::map<QString, int> reported = svnXmlStatus(work);
    // Checks the reference itself first, so that the loop is known to cover a conflict and a lock.
    // A file missing from the map yields 0 and fails here without an exception.
    EXPECT_EQ(reported.count("conflict.c") ? reported.at("conflict.c") : 0, 0x15);
    EXPECT_EQ(reported.count("main.c") ? reported.at("main.c") : 0, 0x07);
    for (const QString &name : files + QStringList{"new.c"}) {
        const SourceControlFileStatus record = statusOf(name);
        const auto found = reported.find(name);
        ASSERT_NE(found, reported.end()) << name.toStdString();
        EXPECT_EQ(record.flags, found->second) << name.toStdString();
    }
    // Unversioned files are hidden by -q, so the plugin has no entry and falls back to flags 0 and
    // "Missing".
    EXPECT_EQ(statusOf("unversioned.c").flags, 0);
    EXPECT_STREQ(statusOf("unversioned.c").statusText, "Missing");
    EXPECT_STREQ(statusOf("a b.c").lastAuthor, qgetenv("USER").isEmpty() ? statusOf("a b.c").lastAuthor
                                                                              : qgetenv("USER").constData());

    // The copy of a revision is svn's.
    const QString copy = top + "/copy";
    // The working file now reads "changed", so the text of revision 2 can only come from the
    // repository. The plain name goes in; the plugin adds the closing "@".
    EXPECT_TRUE(svn->getTo("mail@home.c", "2", copy.toLocal8Bit().constData())) << svn->getLastError();
    EXPECT_EQ(readWholeFile(copy), "mail@home.c first\n");
}

TEST_F(SvnBridgePeerTest, CommitRevertAddAndLockChangeTheRepositoryAsSvnShows)
{
    for (const QString &name : QStringList{"main.c", "-lead.c", "a b.c", "mail@home.c"})
        writeText(work + "/" + name, "changed\n");
    writeText(work + "/\u00e4 new.c", "\n");
    // This request also fills the cache for the top directory while the new file is still
    // unversioned. The 0x41 after the add therefore shows that the batch dropped that list.
    EXPECT_EQ(statusOf("main.c").flags, 0x05);
    EXPECT_TRUE(batch([this](const char *file) { return svn->addFile(file); }, {"\u00e4 new.c"})) << svn->getLastError();
    EXPECT_EQ(statusOf("\u00e4 new.c").flags, 0x41) << "the directory is asked again after the batch";

    EXPECT_TRUE(batch([this](const char *file) { return svn->commit(file, "-m stays a message"); },
                      {"main.c", "-lead.c", "\u00e4 new.c", "mail@home.c"}))
        << svn->getLastError();
    // Limited to the newest revision, so finding all four paths in it proves that the batch became
    // a single commit.
    const QString log = vcs(work, svnProgram, {"log", "-l", "1", "-v", url});
    EXPECT_TRUE(log.contains("-m stays a message")) << log.toStdString();
    for (const char *name : {"/trunk/main.c", "/trunk/-lead.c", "/trunk/\u00e4 new.c", "/trunk/mail@home.c"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(name))) << name;
    EXPECT_EQ(statusOf("main.c").flags, 0x01);

    // "a b.c" was changed but left out of the commit, so revert still has something to undo.
    EXPECT_TRUE(batch([this](const char *file) { return svn->revert(file); }, {"a b.c"})) << svn->getLastError();
    EXPECT_EQ(readWholeFile(work + "/a b.c"), "a b.c first\n");

    EXPECT_TRUE(batch([this](const char *file) { return svn->lock(file, "mine"); }, {"conflict.c"})) << svn->getLastError();
    // 0x03 is controlled (0x01) plus locked (0x02), with no modified bit because the file's text
    // is unchanged.
    EXPECT_EQ(statusOf("conflict.c").flags, 0x03);
    EXPECT_TRUE(vcs(work, svnProgram, {"info", "--", "conflict.c"}).contains("Lock Comment (1 line):\nmine"));
    EXPECT_TRUE(batch([this](const char *file) { return svn->unlock(file); }, {"conflict.c"}));
    EXPECT_EQ(statusOf("conflict.c").flags, 0x01);

    // The repository explorer's directories.
    EXPECT_TRUE(svn->createDirectory("trunk", "made")) << svn->getLastError();
    unsigned count = 0;
    // Passes the full root URL, which repositoryLocation leaves as it is; the call with "trunk"
    // below covers the relative form.
    EXPECT_TRUE(svn->iterateRemoteDirectory(svn->getRepository(nullptr), true, &count));
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(svn->getRemoteDirectoryEntry(), "trunk");
    EXPECT_TRUE(svn->iterateRemoteDirectory("trunk", true, &count));
    std::vector<std::string> entries;
    for (unsigned i = 0; i < count; ++i)
        entries.push_back(svn->getRemoteDirectoryEntry());
    // "made" comes from createDirectory and "sub" from SetUp. The files in trunk must not appear,
    // since only directories were asked for.
    EXPECT_EQ(entries, (std::vector<std::string>{"made", "sub"}));
}

// A comment that happens to name a file of the working copy is still the comment.
TEST_F(SvnBridgePeerTest, ACommentThatNamesAFileIsCommittedAndLockedAsTheComment)
{
    // The comment below equals the name of an existing file in the directory where svn runs. svn
    // refuses such a message unless --force-log is given, so this fails without that option.
    writeText(work + "/main.c", "changed\n");
    EXPECT_TRUE(batch([this](const char *file) { return svn->commit(file, "main.c"); }, {"main.c"}))
        << svn->getLastError();
    // propget prints the stored message followed by a line break, hence the "\n" in the expected
    // text.
    EXPECT_EQ(vcs(work, svnProgram, {"propget", "--revprop", "-r", "HEAD", "svn:log", url}), "main.c\n");
    EXPECT_TRUE(batch([this](const char *file) { return svn->lock(file, "sub"); }, {"conflict.c"})) << svn->getLastError();
    EXPECT_TRUE(vcs(work, svnProgram, {"info", "--", "conflict.c"}).contains("Lock Comment (1 line):\nsub"));
}

// A server on the loopback address that lets in only a user with the right password.
TEST_F(SvnBridgePeerTest, AServersPasswordGoesBySvnsOwnChannelAndIsNeverShown)
{
    const QString repo = top + "/served";
    vcs(top, "svnadmin", {"create", repo});
    writeText(repo + "/conf/svnserve.conf", "[general]\nanon-access = none\nauth-access = write\npassword-db = passwd\n");
    // The password contains a blank, so the login works only if the whole line reaches svn
    // unsplit.
    writeText(repo + "/conf/passwd", "[users]\nann = pa55 word\n");
    const int port = freeLocalPort();
    QProcess server;
    server.start(QStandardPaths::findExecutable("svnserve"),
                 {"-d", "--foreground", "-r", repo, "--listen-host", "127.0.0.1", "--listen-port", QString::number(port)});
    // Started does not yet mean listening, so the checkout below is retried up to 50 times with a
    // pause of 100 ms before each try.
    ASSERT_TRUE(server.waitForStarted());
    const QString served = QString("svn://127.0.0.1:%1").arg(port);
    const QString wc = top + "/served-wc";
    ToolResult checkout;
    for (int attempt = 0; attempt < 50 && checkout.status != 0; ++attempt) {
        QThread::msleep(100);
        // --no-auth-cache matters for the test: a password kept by svn here could let the commit
        // with the wrong one through.
        checkout = runVersionControl(top, svnProgram, {"checkout", "-q", "--non-interactive", "--no-auth-cache",
                                                       "--username", "ann", "--password", "pa55 word", served, wc});
    }
    ASSERT_EQ(checkout.status, 0) << checkout.err.toStdString();
    writeText(wc + "/f.c", "\n");
    vcs(wc, svnProgram, {"add", "-q", "f.c"});

    ProviderPlugin served_svn("svnbridge");
    ASSERT_NE(served_svn.get(), nullptr);
    served_svn->init(&SourceCodeControlSystem::instance());
    served_svn->setOption("Environment/Source Code Control/SVNExecutable",
                          QStandardPaths::findExecutable(svnProgram).toLocal8Bit().constData());
    // Without this setting executeSVNCommand would leave the login out of every command.
    served_svn->setOption("Environment/Source Code Control/SVNAuthentication", "Yes");
    // Works before any login, because svn info on a working copy reads local data and does not ask
    // the server.
    ASSERT_TRUE(served_svn->probeRepository(wc.toLocal8Bit().constData()));
    SourceControlCredentials wrong{"ann", "guess"};
    served_svn->login(&wrong);
    // No batch is open, so the commit runs at once and returns svn's refusal. f.c stays scheduled
    // for addition and can be committed after the second login.
    EXPECT_FALSE(served_svn->commit("f.c", "refused"));
    SourceControlCredentials right{"ann", "pa55 word"};
    served_svn->login(&right);
    SourceControl &sourceControl = SourceControl::instance();
    sourceControl.beginGroup("served", 0);
    EXPECT_TRUE(served_svn->commit("f.c", "let in")) << served_svn->getLastError();
    sourceControl.endGroup(QString());
    EXPECT_TRUE(vcs(wc, svnProgram, {"log", "-l", "1", "--non-interactive", "--username", "ann", "--password",
                                     "pa55 word", "--no-auth-cache", served})
                    .contains("let in"));
    // Shows that the log does hold the command line, which gives the absence of the password in
    // the next check its meaning.
    EXPECT_TRUE(sourceControl.log()->allText().contains("--username ann --password-from-stdin"));
    EXPECT_FALSE(sourceControl.log()->allText().contains("pa55")) << "the password is never shown";
    server.kill();
    // Waits until the server has ended, so that it no longer uses the repository when the fixture
    // removes the directory.
    server.waitForFinished();
}

} // namespace
