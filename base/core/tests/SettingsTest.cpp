#include "base/core/Settings.h"
#include "base/core/tests/AsUser.h"
#include "base/core/tests/TempTree.h"
#include "LockFile.h"

#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    QString name() const { return tree.path(QStringLiteral("settings.xml")); }
    QByteArray content() const { return TempTree::read(name()); }
    void writeFile(const QByteArray &text) const { tree.write(QStringLiteral("settings.xml"), text); }

    TempTree tree;
};

// Runs `body` in a forked child and waits for its exit status (0 for success).
template <class Body>
int inChild(Body body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

TEST_F(SettingsTest, ValuesAndKeysSurviveSaveAndLoad)
{
    const QList<QPair<QString, QString>> entries = {
        {QStringLiteral("Environment/Build/Building Threads"), QStringLiteral("4")},
        {QStringLiteral("markup"), QStringLiteral("<a href=\"x\">Tom's & Jerry's</a> &amp;")},
        {QStringLiteral("key \"with\" <markup> & 'quotes'"), QStringLiteral("v")},
        {QString::fromUtf8("middle\xc2\xb7" "dot"), QString::fromUtf8("a\xc2\xb7" "b \xe2\x82\xac \xf0\x9f\x98\x80")},
        {QStringLiteral("spaces"), QStringLiteral("   ")},
        {QStringLiteral("lines"), QStringLiteral(" line 1\r\n\tline 2\n")},
        {QStringLiteral("empty"), QString()},
    };
    {
        Settings settings;
        EXPECT_FALSE(settings.setFile(Path(name())));
        for (const auto &entry : entries)
            settings.setValue(entry.first, entry.second);
        EXPECT_TRUE(settings.save());
        EXPECT_FALSE(settings.isModified());
    }
    // Well-formed UTF-8 XML that a standard parser reads, with no XML declaration.
    EXPECT_TRUE(content().startsWith("<!DOCTYPE Quenmark_Settings_File>\n<settings>\n"));
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), name()});
    ASSERT_TRUE(xmllint.waitForFinished());
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().constData();

    Settings settings;
    ASSERT_TRUE(settings.setFile(Path(name())));
    for (const auto &entry : entries)
        EXPECT_EQ(settings.value(entry.first, QStringLiteral("default")), entry.second) << qPrintable(entry.first);
}

TEST_F(SettingsTest, WrittenLayout)
{
    Settings settings;
    settings.setFile(Path(name()));
    settings.setValue(QStringLiteral("b"), QStringLiteral("x<y"));
    settings.setValue(QStringLiteral("a"), QStringLiteral("1"));
    settings.setValue(QStringLiteral("B"), QStringLiteral("2"));
    settings.setValue(QStringLiteral("gone"), QStringLiteral("3"));
    settings.remove(QStringLiteral("gone"));
    // Characters that XML cannot carry are left out rather than making the file unreadable.
    settings.setValue(QStringLiteral("control"), QStringLiteral("a\x01" "b"));
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(content(), QByteArray("<!DOCTYPE Quenmark_Settings_File>\n"
                                    "<settings>\n"
                                    "  <setting name=\"B\">2</setting>\n"
                                    "  <setting name=\"a\">1</setting>\n"
                                    "  <setting name=\"b\">x&lt;y</setting>\n"
                                    "  <setting name=\"control\">ab</setting>\n"
                                    "</settings>\n"));
}

TEST_F(SettingsTest, ReadsAnyLayoutOfSettingElements)
{
    writeFile("<!DOCTYPE Other>\n<root><group><deeper>"
              "<setting name=\"nested\">deep</setting></deeper></group>"
              "<setting name=\"twice\">first</setting>"
              "<setting name=\"several\">text<b>bold</b>tail</setting>"
              "<setting name=\"markup\"><b a=\"1\">x &amp; y</b>tail</setting>"
              "<setting name=\"empty\"/>"
              "<setting name=\"\">no name</setting>"
              "<setting name=\"old\">a&middot;b&nbsp;c &copy; <![CDATA[<raw>]]></setting>"
              "<setting name=\"twice\">second</setting></root>");
    Settings settings;
    ASSERT_TRUE(settings.setFile(Path(name())));
    const struct {
        const char *key;
        const char *value;
    } cases[] = {
        {"nested", "deep"},
        {"twice", "second"},
        {"several", "text"},
        {"markup", "<b a=\"1\">x & y</b>"},
        {"empty", ""},
        {"", "default"},
        {"old", "a\xc2\xb7" "b c &copy; <raw>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(settings.value(QString::fromUtf8(c.key), QStringLiteral("default")), QString::fromUtf8(c.value)) << c.key;
    EXPECT_FALSE(settings.isModified());
}

TEST_F(SettingsTest, MalformedOrMissingFileLeavesTheMapAlone)
{
    Settings settings;
    EXPECT_FALSE(settings.setFile(Path(name())));
    settings.setValue(QStringLiteral("kept"), QStringLiteral("1"));
    writeFile("<settings><setting name=\"x\">1</settings>");
    EXPECT_FALSE(settings.load());
    EXPECT_EQ(settings.value(QStringLiteral("kept")), QStringLiteral("1"));
    EXPECT_EQ(settings.value(QStringLiteral("x"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_TRUE(settings.isModified());
}

TEST_F(SettingsTest, ChangesAndRemovals)
{
    writeFile("<settings><setting name=\"a\">1</setting><setting name=\"b\">2</setting></settings>");
    Settings settings;
    ASSERT_TRUE(settings.setFile(Path(name())));

    QString previous = QStringLiteral("untouched");
    settings.setValue(QStringLiteral("a"), QStringLiteral("1"), previous);
    EXPECT_FALSE(settings.isModified());
    EXPECT_EQ(previous, QStringLiteral("untouched"));

    settings.setValue(QStringLiteral("a"), QStringLiteral("one"), previous);
    EXPECT_EQ(previous, QStringLiteral("1"));
    EXPECT_TRUE(settings.isModified());
    settings.setValue(QStringLiteral("new"), QStringLiteral("n"), previous);
    EXPECT_TRUE(previous.isNull());

    EXPECT_TRUE(settings.take(QStringLiteral("b"), previous));
    EXPECT_EQ(previous, QStringLiteral("2"));
    EXPECT_EQ(settings.value(QStringLiteral("b"), QStringLiteral("default")), QStringLiteral("default"));
    // The same value on a removed key brings it back.
    settings.setValue(QStringLiteral("b"), QStringLiteral("2"), previous);
    EXPECT_TRUE(previous.isNull());
    EXPECT_EQ(settings.value(QStringLiteral("b")), QStringLiteral("2"));

    settings.take(QStringLiteral("absent"), previous);
    EXPECT_TRUE(previous.isNull());

    settings.setValue(QStringLiteral("Cache/x1"), QStringLiteral("1"));
    settings.setValue(QStringLiteral("Cache/y"), QStringLiteral("2"));
    settings.setValue(QStringLiteral("cache/x2"), QStringLiteral("3"));
    settings.removeMatching(QStringLiteral("Cache/[xz]?"));
    EXPECT_TRUE(settings.value(QStringLiteral("Cache/x1")).isNull());
    EXPECT_EQ(settings.value(QStringLiteral("Cache/y")), QStringLiteral("2"));
    EXPECT_EQ(settings.value(QStringLiteral("cache/x2")), QStringLiteral("3"));
}

TEST_F(SettingsTest, RemovedKeyIsRemovedFromANewerFileBySync)
{
    writeFile("<settings><setting name=\"a\">1</setting><setting name=\"b\">2</setting></settings>");
    Settings mine, theirs;
    ASSERT_TRUE(mine.setFile(Path(name())));
    ASSERT_TRUE(theirs.setFile(Path(name())));
    mine.remove(QStringLiteral("a"));
    EXPECT_TRUE(mine.value(QStringLiteral("a")).isNull());

    theirs.setValue(QStringLiteral("c"), QStringLiteral("3"));
    ASSERT_TRUE(theirs.save());
    EXPECT_TRUE(mine.sync());
    EXPECT_EQ(mine.value(QStringLiteral("c")), QStringLiteral("3"));

    Settings reader;
    ASSERT_TRUE(reader.setFile(Path(name())));
    EXPECT_TRUE(reader.value(QStringLiteral("a")).isNull());
    EXPECT_EQ(reader.value(QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_EQ(reader.value(QStringLiteral("c")), QStringLiteral("3"));
}

TEST_F(SettingsTest, SyncWithoutChangesReadsANewerFileAndWritesNothing)
{
    Settings mine, theirs;
    theirs.setFile(Path(name()));
    theirs.setValue(QStringLiteral("k"), QStringLiteral("1"));
    ASSERT_TRUE(theirs.save());
    ASSERT_TRUE(mine.setFile(Path(name())));
    EXPECT_FALSE(mine.sync());

    theirs.setValue(QStringLiteral("k"), QStringLiteral("2"));
    ASSERT_TRUE(theirs.save());
    const QByteArray written = content();
    EXPECT_TRUE(mine.sync());
    EXPECT_EQ(mine.value(QStringLiteral("k")), QStringLiteral("2"));
    EXPECT_EQ(content(), written);
}

TEST_F(SettingsTest, AnOldChangeIsNotCarriedOverANewerOneAfterItWasSaved)
{
    Settings mine, theirs;
    mine.setFile(Path(name()));
    mine.setValue(QStringLiteral("k"), QStringLiteral("mine"));
    ASSERT_TRUE(mine.save());
    ASSERT_TRUE(theirs.setFile(Path(name())));
    theirs.setValue(QStringLiteral("k"), QStringLiteral("theirs"));
    ASSERT_TRUE(theirs.save());

    mine.setValue(QStringLiteral("other"), QStringLiteral("x"));
    EXPECT_TRUE(mine.sync());
    EXPECT_EQ(mine.value(QStringLiteral("k")), QStringLiteral("theirs"));
    EXPECT_EQ(mine.value(QStringLiteral("other")), QStringLiteral("x"));
}

TEST_F(SettingsTest, TwoSavesKeepOneBackupOfTheFileBeforeTheSecond)
{
    Settings settings;
    settings.setFile(Path(name()));
    settings.setValue(QStringLiteral("k"), QStringLiteral("1"));
    ASSERT_TRUE(settings.save());
    const QByteArray first = content();
    settings.setValue(QStringLiteral("k"), QStringLiteral("2"));
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(TempTree::read(name() + QStringLiteral(".bak")), first);
    EXPECT_NE(content(), first);
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::Files), QStringList({"settings.xml", "settings.xml.bak"}));
}

TEST_F(SettingsTest, ClearKeepsTheFileAsTheBackup)
{
    Settings settings;
    settings.setFile(Path(name()));
    settings.setValue(QStringLiteral("k"), QStringLiteral("1"));
    ASSERT_TRUE(settings.save());
    const QByteArray saved = content();
    settings.clear();
    EXPECT_FALSE(settings.isModified());
    EXPECT_TRUE(settings.value(QStringLiteral("k")).isNull());
    EXPECT_FALSE(settings.sync());
    EXPECT_FALSE(QFile::exists(name()));
    EXPECT_EQ(TempTree::read(name() + QStringLiteral(".bak")), saved);
}

TEST_F(SettingsTest, SaveCreatesTheDirectory)
{
    const QString deep = tree.path(QStringLiteral("a/b/settings.xml"));
    {
        Settings settings;
        EXPECT_FALSE(settings.setFile(Path(deep)));
        settings.setValue(QStringLiteral("k"), QStringLiteral("v"));
    }
    Settings settings;
    ASSERT_TRUE(settings.setFile(Path(deep)));
    EXPECT_EQ(settings.value(QStringLiteral("k")), QStringLiteral("v"));
}

TEST_F(SettingsTest, DestructorMergesWithAnotherProcessesChanges)
{
    writeFile("<settings><setting name=\"shared\">0</setting></settings>");
    {
        Settings mine;
        ASSERT_TRUE(mine.setFile(Path(name())));
        mine.setValue(QStringLiteral("mine"), QStringLiteral("1"));
        EXPECT_EQ(inChild([this] {
                      Settings theirs;
                      theirs.setFile(Path(name()));
                      theirs.setValue(QStringLiteral("theirs"), QStringLiteral("2"));
                      return theirs.save() ? 0 : 1;
                  }),
                  0);
    }
    Settings reader;
    ASSERT_TRUE(reader.setFile(Path(name())));
    EXPECT_EQ(reader.value(QStringLiteral("mine")), QStringLiteral("1"));
    EXPECT_EQ(reader.value(QStringLiteral("theirs")), QStringLiteral("2"));
    EXPECT_EQ(reader.value(QStringLiteral("shared")), QStringLiteral("0"));
}

TEST_F(SettingsTest, ProcessesChangingDifferentKeysAtOnceKeepAllChanges)
{
    const int processes = 4, rounds = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t child = fork();
        if (child == 0) {
            Settings settings;
            settings.setFile(Path(name()));
            for (int round = 0; round < rounds; ++round) {
                settings.setValue(QStringLiteral("p%1/r%2").arg(p).arg(round), QString::number(round));
                settings.sync();
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Settings reader;
    ASSERT_TRUE(reader.setFile(Path(name())));
    for (int p = 0; p < processes; ++p) {
        for (int round = 0; round < rounds; ++round)
            EXPECT_EQ(reader.value(QStringLiteral("p%1/r%2").arg(p).arg(round)), QString::number(round)) << p << " " << round;
    }
}

TEST_F(SettingsTest, FailedWriteKeepsTheOldFile)
{
    writeFile("<settings><setting name=\"k\">old</setting></settings>");
    const QByteArray old = content();
    EXPECT_EQ(inChild([this] {
                  // The file-size limit stands for a full disk.
                  signal(SIGXFSZ, SIG_IGN);
                  struct rlimit limit = {100, 100};
                  setrlimit(RLIMIT_FSIZE, &limit);
                  Settings settings;
                  if (!settings.setFile(Path(name())))
                      return 1;
                  settings.setValue(QStringLiteral("k"), QString(200, QLatin1Char('x')));
                  if (settings.save() || !settings.isModified())
                      return 2;
                  return settings.sync() || !settings.isModified() ? 3 : 0;
              }),
              0);
    EXPECT_EQ(content(), old);
    EXPECT_FALSE(QFile::exists(name() + QStringLiteral(".new")));
}

TEST_F(SettingsTest, LockHeldElsewhereFailsLoadAndSave)
{
    writeFile("<settings><setting name=\"k\">1</setting></settings>");
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    if (child == 0) {
        QTx::LockFile lock(name() + QStringLiteral(".lck"));
        const bool locked = lock.tryLock();
        (void)!write(ready[1], "r", 1);
        char c;
        (void)!read(go[0], &c, 1);
        _exit(locked ? 0 : 1);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    Settings settings;
    EXPECT_FALSE(settings.setFile(Path(name())));
    settings.setValue(QStringLiteral("k"), QStringLiteral("2"));
    EXPECT_FALSE(settings.save());
    EXPECT_TRUE(settings.isModified());
    ASSERT_EQ(write(go[1], "g", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        close(fd);

    EXPECT_TRUE(settings.sync());
    EXPECT_EQ(settings.value(QStringLiteral("k")), QStringLiteral("2"));
    EXPECT_FALSE(settings.isModified());
}

TEST_F(SettingsTest, SaveKeepsTheFilesPermissions)
{
    writeFile("<settings/>");
    ASSERT_EQ(chmod(QFile::encodeName(name()).constData(), 0600), 0);
    Settings settings;
    ASSERT_TRUE(settings.setFile(Path(name())));
    settings.setValue(QStringLiteral("k"), QStringLiteral("v"));
    ASSERT_TRUE(settings.save());
    struct stat status;
    ASSERT_EQ(stat(QFile::encodeName(name()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(SettingsTest, FileInAReadOnlyFolderIsReadWithoutTheLock)
{
    writeFile("<settings><setting name=\"k\">installed</setting></settings>");
    const QByteArray folder = QFile::encodeName(tree.path());
    ASSERT_EQ(chmod(folder.constData(), 0555), 0);
    EXPECT_TRUE(checkAsUnprivilegedUser([this] {
        Settings settings;
        if (!settings.setFile(Path(name())) || settings.value(QStringLiteral("k")) != QStringLiteral("installed"))
            return false;
        settings.setValue(QStringLiteral("k"), QStringLiteral("changed"));
        return !settings.save() && settings.isModified();
    }));
    chmod(folder.constData(), 0700);
    EXPECT_EQ(content(), QByteArray("<settings><setting name=\"k\">installed</setting></settings>"));
}
