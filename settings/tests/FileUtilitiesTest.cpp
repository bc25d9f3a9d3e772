#include <settings/BackupFiles.h>
#include <settings/ObjectFileInformation.h>
#include <settings/TextUtilities.h>

#include <base/core/Path.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class BackupFiles : public testing::Test
{
protected:
    void TearDown() override { setBackupFileDepth(0); }
    QStringList namesInFolder() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir folder;
    Path file{folder.filePath("main.c")};
};
}

TEST(ObjectFileInformation, RecordsKeepTheirFields)
{
    SymbolInformation one(4101, "main", 0x2000, 1, "", ".text", "", 0, 1, -1);
    EXPECT_EQ(one.endAddress(), 0x2000u);
    EXPECT_TRUE(one.isLocal());
    EXPECT_EQ(one.sectionName(), ".text");
    EXPECT_EQ(one.line(), 0);
    EXPECT_EQ(one.stackUsage(), -1);
    SymbolInformation empty(0, "marker", 0x2000, 0, "", "COMMON", "", 0, 0, 0);
    EXPECT_EQ(empty.endAddress(), 0x1FFFu);
    EXPECT_FALSE(empty.isLocal());
    SegmentInformation flash("FLASH", "rx", 0x08000000, 0x10000, 0x1234);
    EXPECT_EQ(flash.start(), 0x08000000u);
    EXPECT_EQ(flash.size(), 0x10000);
    EXPECT_EQ(flash.used(), 0x1234);
    EXPECT_EQ(SectionInformation(".data", "", 0x20000000, 16, 16).name(), ".data");
}

TEST(TextUtilities, SlashesAndTrimming)
{
    struct Case {
        const char *text, *normalised;
    } slashes[] = {{"//a///b/", "a/b"}, {"/", ""}, {"a/b", "a/b"}, {"////", ""}, {"/a//", "a"}};
    for (const Case &c : slashes) {
        QString text = c.text;
        normaliseSlashes(text);
        EXPECT_EQ(text, c.normalised) << c.text;
    }
    EXPECT_EQ(trimSpacesAndNewlines(" \nx \t\n"), "x \t");
    EXPECT_EQ(trimSpacesAndNewlines("\r a \r"), "\r a \r");
    EXPECT_EQ(trimSpacesAndNewlines(" \n \n"), "");
}

TEST(TextUtilities, TabsReachTheNextStopFromTheStartColumn)
{
    struct Case {
        const char *text;
        int width, start;
        const char *expanded;
    } cases[] = {{"a\tb", 4, 0, "a   b"}, {"a\tb", 4, 2, "a b"},     {"\t\t", 3, 0, "      "},
                 {"ab\tc", 1, 0, "ab c"},  {"abcd\t", 4, 0, "abcd    "}, {"no tab", 4, 3, "no tab"}};
    for (const Case &c : cases)
        EXPECT_EQ(expandTabs(QString(c.text), c.width, c.start), c.expanded) << c.text << " " << c.start;
}

TEST_F(BackupFiles, NamesOfGenerations)
{
    EXPECT_EQ(backupFileName(Path("/p/f.c"), 1).toString(), "/p/f.c.bak");
    EXPECT_EQ(backupFileName(Path("/p/f.c"), 3).toString(), "/p/f.c.bak.3");
}

TEST_F(BackupFiles, NoDepthKeepsNoBackup)
{
    ASSERT_TRUE(writeFileWithBackups(file, "one"));
    ASSERT_TRUE(writeFileWithBackups(file, "two"));
    EXPECT_EQ(namesInFolder(), QStringList({"main.c"}));
    EXPECT_EQ(contentsOf(file.toString()), "two");
}

TEST_F(BackupFiles, GenerationsRotate)
{
    setBackupFileDepth(2);
    ASSERT_TRUE(writeFileWithBackups(file, "one"));
    EXPECT_EQ(namesInFolder(), QStringList({"main.c"}));
    ASSERT_TRUE(writeFileWithBackups(file, "two"));
    EXPECT_EQ(contentsOf(file.toString() + ".bak"), "one");
    ASSERT_TRUE(writeFileWithBackups(file, "three"));
    ASSERT_TRUE(writeFileWithBackups(file, "four"));
    EXPECT_EQ(namesInFolder(), QStringList({"main.c", "main.c.bak", "main.c.bak.2"}));
    EXPECT_EQ(contentsOf(file.toString()), "four");
    EXPECT_EQ(contentsOf(file.toString() + ".bak"), "three");
    EXPECT_EQ(contentsOf(file.toString() + ".bak.2"), "two");
}

TEST_F(BackupFiles, RotationLeavesTheFileInPlace)
{
    setBackupFileDepth(3);
    ASSERT_TRUE(writeFileWithBackups(file, "kept"));
    chmod(file.toString().toLocal8Bit().constData(), 0640);
    ASSERT_TRUE(rotateBackupFiles(file));
    EXPECT_EQ(contentsOf(file.toString()), "kept");
    EXPECT_EQ(contentsOf(file.toString() + ".bak"), "kept");
    struct stat status;
    ASSERT_EQ(stat((file.toString() + ".bak").toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(BackupFiles, FailedWritesAreReported)
{
    setBackupFileDepth(1);
    ASSERT_TRUE(writeFileWithBackups(file, "old"));
    EXPECT_FALSE(writeFileWithBackups(Path(folder.filePath("missing/x.c")), "new"));
    // Root may write anywhere, so the folder is closed to an ordinary user in a child.
    chmod(folder.path().toLocal8Bit().constData(), 0555);
    chmod(file.toString().toLocal8Bit().constData(), 0644);
    pid_t child = fork();
    if (child == 0) {
        bool ok = setgid(65534) == 0 && setuid(65534) == 0 && !writeFileWithBackups(file, "new") &&
                  contentsOf(file.toString()) == "old";
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(folder.path().toLocal8Bit().constData(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(contentsOf(file.toString()), "old");
}
