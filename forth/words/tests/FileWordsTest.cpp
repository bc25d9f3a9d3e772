// The file words on real files in a temporary directory: ids and iors, inclusion and its errors.
#include "ForthTestLines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

namespace {

class FileWords : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(directory.isValid()); }

    QString write(const char *name, const QByteArray &content)
    {
        const QString path = directory.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // The line with every %1 replaced by the directory.
    QString run(QString line)
    {
        return StringSource::interpret(lines.forth(), line.replace(QLatin1String("%1"), directory.path()));
    }

    QTemporaryDir directory;
    ForthTestLines lines;
};

} // namespace

TEST_F(FileWords, MethodsAndOpeningGiveIdsAndIors)
{
    write("a.fs", "1 2\n");
    EXPECT_EQ(run("R/O R/O BIN W/O BIN R/W R/W BIN"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<5> 2 3 5 6 7"));
    lines.forth().dataStack.setDepth(0);
    EXPECT_EQ(run("S\" x\" BIN"), QStringLiteral("invalid argument: invalid operand combination"));

    lines.forth().dataStack.setDepth(0);
    EXPECT_EQ(run("S\" %1/a.fs\" R/O OPEN-FILE S\" %1/a.fs\" R/W OPEN-FILE S\" %1/none\" R/O OPEN-FILE"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<6> 1 0 2 0 0 %1").arg(ENOENT)) << "ids count from 1; a failure adds none";
    lines.forth().dataStack.setDepth(0);
    EXPECT_EQ(run("S\" %1/a.fs\" 9 OPEN-FILE S\" %1/a.fs\" -1 OPEN-FILE"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<4> 0 -1 0 -1"));
    lines.forth().dataStack.setDepth(0);
    EXPECT_EQ(run("1 FILE-POSITION 0 FILE-POSITION 7 FILE-POSITION"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<6> 0 0 0 0 0 -1"));
    lines.forth().dataStack.setDepth(0);
    EXPECT_EQ(run("1 CLOSE-FILE 1 CLOSE-FILE 7 CLOSE-FILE 0 CLOSE-FILE 1 FILE-POSITION"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<6> 0 -1 -1 -1 0 -1")) << "a closed file is not touched again";
    lines.forth().dataStack.setDepth(0);
    EXPECT_EQ(run("S\" x\" 2 READ-FILE READ-LINE WRITE-FILE WRITE-LINE RESIZE-FILE REPOSITION-FILE"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<1> x")) << "only REPOSITION-FILE takes a cell";
    EXPECT_EQ(run("S\" x\" REPOSITION-FILE"), QStringLiteral("invalid argument: unrelocated literal required"));
}

TEST_F(FileWords, CreatingWritingModesAndDeleting)
{
    const QString kept = write("kept.txt", "keep me");
    EXPECT_EQ(run("S\" %1/kept.txt\" W/O OPEN-FILE NIP"), QString());
    EXPECT_EQ(QFile(kept).size(), 7) << "opening for writing keeps the contents";
    EXPECT_EQ(run("S\" %1/kept.txt\" W/O CREATE-FILE NIP S\" %1/new.txt\" R/W BIN CREATE-FILE NIP"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<3> 0 0 0"));
    EXPECT_EQ(QFile(kept).size(), 0) << "creating empties an existing file";
    EXPECT_TRUE(QFile::exists(directory.filePath("new.txt")));
    lines.forth().dataStack.setDepth(0);
    EXPECT_EQ(run("S\" %1/new.txt\" DELETE-FILE S\" %1/new.txt\" DELETE-FILE"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<2> 0 %1").arg(ENOENT));
    EXPECT_FALSE(QFile::exists(directory.filePath("new.txt")));
}

TEST_F(FileWords, IncludingInterpretsTheFileAndPutsTheInputBack)
{
    write("defs.fs", ": SQ DUP * ;\n\\ a comment\n3 SQ SOURCE-ID\n");
    write("bad.fs", "1 nope 2\n3\n");
    EXPECT_EQ(run("S\" %1/defs.fs\" INCLUDED SOURCE-ID 4 SQ"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<4> 9 1 0 16")) << "the words after the inclusion run";
    lines.forth().dataStack.setDepth(0);
    EXPECT_EQ(run("S\" %1/bad.fs\" INCLUDED 5"), QString()) << "the error is reported, the inclusion ends";
    EXPECT_EQ(lines.stack(), QStringLiteral("<2> 1 5"));
    EXPECT_TRUE(lines.output.text.endsWith(QStringLiteral("undefined word: NOPE\n")));
    lines.forth().dataStack.setDepth(0);
    EXPECT_EQ(run("S\" %1/defs.fs\" R/O OPEN-FILE DROP DUP INCLUDE-FILE INCLUDE-FILE 0 INCLUDE-FILE"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<2> 3 9")) << "an included file is closed; id 0 is no file";
    EXPECT_EQ(run(": LATER S\" %1/defs.fs\" INCLUDED 7 ; LATER"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<5> 3 9 9 4 7")) << "a definition goes on after its inclusion";

    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(directory.path()));
    write("UPPER.FS", "42\n");
    write("lower.fs", "43\n");
    lines.forth().dataStack.setDepth(0);
    EXPECT_EQ(run("INCLUDE upper.fs INCLUDE lower.fs INCLUDE missing.fs"), QStringLiteral("i/o error %1").arg(ENOENT));
    QDir::setCurrent(saved);
    EXPECT_EQ(lines.stack(), QStringLiteral("<2> 42 43")) << "the upper-case name, or the name as typed where case counts";

    lines.forth().includePath(directory.filePath("missing.fs"));
    EXPECT_TRUE(lines.output.text.endsWith(QStringLiteral("i/o error: %1\n").arg(ENOENT)));
}
