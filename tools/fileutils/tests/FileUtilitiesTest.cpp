// The file utilities as build steps run them, side by side with coreutils on a table of cases, and
// where they differ from it on purpose, alone.
#include "ToolRun.h"
#include "TreeSnapshot.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// files, a directory tree, links to a file and to a directory outside the tree
void makeFixture(const QString &root)
{
    // The link targets are relative and resolve from the folder that holds the link, so every copy
    // of the fixture is closed in itself and two copies can be compared.
    QDir dir(root);
    dir.mkpath("dir/inner");
    dir.mkpath("outside");
    writeWholeFile(root + "/file", "file");
    writeWholeFile(root + "/other", "other");
    writeWholeFile(root + "/dir/inner/x", "x");
    writeWholeFile(root + "/outside/keep", "keep");
    QFile::link("outside", root + "/dirlink");
    QFile::link("file", root + "/filelink");
    QFile::link("../outside", root + "/dir/outlink");
    // chmod sets exactly 0640, whereas the mode of a newly written file also depends on the umask
    // of whoever runs the tests.
    chmod(QFile::encodeName(root + "/other").constData(), 0640);
}


// One row of the comparison table. The first word of either list is the program and the rest are
// its arguments, so neither list may be empty.
struct PeerCase
{
    QStringList ours;
    QStringList peer;
};

// GoogleTest builds a new fixture object for each test, so every test starts from a fresh tree in
// `dir` and cannot see what another one changed.
class FileUtilitiesTest : public ::testing::Test
{
protected:
    // Runs both commands on fresh copies of the fixture; the statuses agree and so do the trees.
    void compare(const PeerCase &c)
    {
        // Both commands change the tree they run in, so they get separate folders that start out
        // alike.
        QTemporaryDir oursDir, peerDir;
        makeFixture(oursDir.path());
        makeFixture(peerDir.path());
        const ToolResult ours = runTool(c.ours.first(), c.ours.mid(1), oursDir.path());
        const ToolResult peer = runTool(c.peer.first(), c.peer.mid(1), peerDir.path());
        const std::string what = c.ours.join(' ').toStdString() + " / " + c.peer.join(' ').toStdString();
        // Statuses are compared as success or failure, not by number, and the error texts are not
        // compared; they are printed to explain a mismatch.
        EXPECT_EQ(ours.status == 0, peer.status == 0) << what << "\n" << ours.err.toStdString() << peer.err.toStdString();
        EXPECT_EQ(treeSnapshot(oursDir.path()), treeSnapshot(peerDir.path())) << what;
        // Trees deeper than a path may be long are beyond the temporary folder's own removal.
        EXPECT_EQ(runTool("fileremove", {"-rf", oursDir.path(), peerDir.path()}).status, 0);
    }
    // Runs in the test's own `dir`. Unlike in compare(), changes add up: a second run finds what
    // the first one left.
    ToolResult run(const QStringList &command) { return runTool(command.first(), command.mid(1), dir.path()); }
    void SetUp() override { makeFixture(dir.path()); }

    QTemporaryDir dir;
};
}

TEST_F(FileUtilitiesTest, BehaveAsCoreutils)
{
    // The path is 100 * 51 + 3 = 5103 characters, beyond the 4096 that Linux takes in one call,
    // while a component has 50 and is itself valid. Passing the whole path to a single mkdir()
    // would fail.
    const QString longPath = QString("long-directory-name-of-fifty-characters-long-xxxxx/").repeated(100) + "end";
    // Where modeset gets both options, the later one counts: "-w +w" is paired with u+w and "+w
    // -w" with u-w. Without an option it is paired with u-w.
    const PeerCase cases[] = {
        {{"fileremove", "file", "other"}, {"/bin/rm", "file", "other"}},
        {{"fileremove", "-f", "missing", "file"}, {"/bin/rm", "-f", "missing", "file"}},
        {{"fileremove", "-r", "dir"}, {"/bin/rm", "-r", "dir"}},
        {{"fileremove", "-rf", "dir", "missing"}, {"/bin/rm", "-rf", "dir", "missing"}},
        {{"fileremove", "dir"}, {"/bin/rm", "dir"}},
        {{"fileremove", "-r", "dirlink"}, {"/bin/rm", "-r", "dirlink"}},
        {{"fileremove", "filelink"}, {"/bin/rm", "filelink"}},
        {{"fileremove", "missing"}, {"/bin/rm", "missing"}},
        {{"dirmake", "new", "new2"}, {"/bin/mkdir", "new", "new2"}},
        {{"dirmake", "-p", "a/b/c"}, {"/bin/mkdir", "-p", "a/b/c"}},
        {{"dirmake", "-p", "dir/inner"}, {"/bin/mkdir", "-p", "dir/inner"}},
        {{"dirmake", "-p", longPath}, {"/bin/mkdir", "-p", longPath}},
        {{"dirmake", "dir"}, {"/bin/mkdir", "dir"}},
        {{"dirmake", "no/parent"}, {"/bin/mkdir", "no/parent"}},
        {{"dirmake", "-p", "file/sub"}, {"/bin/mkdir", "-p", "file/sub"}},
        {{"modeset", "file", "other"}, {"/bin/chmod", "u-w", "file", "other"}},
        {{"modeset", "-w", "+w", "other"}, {"/bin/chmod", "u+w", "other"}},
        {{"modeset", "+w", "-w", "filelink"}, {"/bin/chmod", "u-w", "filelink"}},
        {{"modeset", "missing"}, {"/bin/chmod", "u-w", "missing"}},
        {{"filemove", "file", "moved"}, {"/bin/mv", "file", "moved"}},
        {{"filemove", "-f", "file", "other"}, {"/bin/mv", "-f", "file", "other"}},
        {{"filemove", "filelink", "dir/link"}, {"/bin/mv", "filelink", "dir/link"}},
        {{"filemove", "-f", "file", "filelink"}, {"/bin/mv", "-f", "file", "filelink"}},
        {{"filemove", "missing", "moved"}, {"/bin/mv", "missing", "moved"}},
        {{"echo", "a", "b", "-x"}, {"/bin/echo", "a", "b", "-x"}},
    };
    for (const PeerCase &c : cases)
        compare(c);
    // compare() does not look at standard output, so the text of echo is checked here. An argument
    // with a blank comes out in quotes, an unknown option is printed like a word, and no argument
    // at all gives an empty line instead of help.
    EXPECT_EQ(run({"echo", "a", "b c", "-x"}).out, "a \"b c\" -x\n");
    EXPECT_EQ(run({"echo", "-n"}).out, "");
    EXPECT_EQ(run({"echo"}).out, "\n");
}

// Writes to /dev/full fail with "no space left", though opening it succeeds. Buffered text may not
// reach the device until the final flush, so the status has to take that flush into account. The
// system's echo runs through the same check as a reference.
TEST_F(FileUtilitiesTest, EchoReportsAnOutputThatCannotBeWritten)
{
    for (const QString &program : {installedTool("echo"), QStringLiteral("/bin/echo")}) {
        QProcess process;
        process.setStandardOutputFile("/dev/full");
        process.start(program, {"text"});
        ASSERT_TRUE(process.waitForFinished());
        // The exit code means something only once the process has finished, hence the fatal
        // assertion before it.
        EXPECT_EQ(process.exitCode(), 1) << program.toStdString();
    }
}

TEST_F(FileUtilitiesTest, WhereTheyDifferFromCoreutils)
{
    // The runs from here to the second snapshot must leave the tree as it was. A case that changes
    // files belongs after that comparison, or has to undo its change as the dangling link does.
    const std::string before = treeSnapshot(dir.path());
    // Stop at the first failure, leaving the later operands alone.
    ToolResult result = run({"fileremove", "missing", "file"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "fileremove failed: can't delete missing - no such file or directory\n");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("file")));
    // An unknown option changes nothing, wherever it stands.
    result = run({"fileremove", "file", "-x"});
    EXPECT_EQ(result.err, "error: unrecognised option -x\n");
    // Without "-f" an existing destination is left alone.
    result = run({"filemove", "file", "other"});
    EXPECT_EQ(result.err.toStdString(), "filemove failed: can't move to other - it exists\n");
    // mv would put the file inside the directory; filemove refuses, even with "-f".
    result = run({"filemove", "-f", "file", "dir"});
    EXPECT_EQ(result.err.toStdString(), "filemove failed: can't move to dir - it is a directory\n");
    // mv would rename the directory, while filemove takes no directory as its source.
    result = run({"filemove", "dir", "moved"});
    EXPECT_EQ(result.err.toStdString(), "filemove failed: can't move dir - it is a directory\n");
    // The moves below still need "file", and the snapshot expects it in place, so with "-help"
    // this move must not be carried out.
    result = run({"filemove", "-help", "file", "moved"});
    EXPECT_EQ(result.status, 0);
    // None of these operands exists, yet the error is about their number: the words are checked
    // before the file system is.
    EXPECT_EQ(run({"filemove", "a", "b", "c"}).err, "error: too many arguments supplied\n");
    // The third operand ends the scan, before a later word is looked at.
    EXPECT_EQ(run({"filemove", "a", "b", "c", "-x"}).err, "error: too many arguments supplied\n");
    // A link goes by what it leads to: one to a directory wants "-r", one that leads nowhere is missing.
    result = run({"fileremove", "dirlink"});
    EXPECT_EQ(result.err, "fileremove failed: can't delete dirlink - it is a directory\n");
    QFile::link("nowhere", dir.filePath("dangling"));
    EXPECT_EQ(run({"fileremove", "dangling"}).err, "fileremove failed: can't delete dangling - no such file or directory\n");
    // This deletes the link itself, which the snapshot below would otherwise show as a difference.
    QFile::remove(dir.filePath("dangling"));
    // A forced move onto the source itself, under any of its names, keeps it and succeeds, as
    // rename() does, where mv refuses.
    for (const QStringList &names : {QStringList{"file", "file"}, {"file", "./file"}, {"file", "dir/../file"},
                                     {"filelink", "file"}}) {
        // In the last pair the source is a link to the destination. Renaming the link over the
        // file would lose the contents and leave a link that points to itself.
        result = run(QStringList{"filemove", "-f"} + names);
        EXPECT_EQ(result.status, 0) << names.join(' ').toStdString() << ": " << result.err.toStdString();
    }
    EXPECT_EQ(treeSnapshot(dir.path()), before);

    // A named pipe stops the recursive removal, which leaves it in place.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("dir/pipe")).constData(), 0600), 0);
    result = run({"fileremove", "-r", "dir"});
    EXPECT_EQ(result.status, 1);
    // The message names the operand, not the pipe inside it that caused the failure.
    EXPECT_EQ(result.err, "fileremove failed: can't delete dir\n");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("dir/pipe")));
    // dir/outlink leads to this folder, so the file would be gone if the removal had followed the
    // link.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("outside/keep")));

    // With "-p" it is enough that something exists at the path, even a regular file; mkdir -p
    // fails there.
    EXPECT_EQ(run({"dirmake", "-p", "file"}).status, 0);
    result = run({"modeset", "missing"});
    // The comparison is exact, so it also fixes that this message ends without a newline, unlike
    // the ones above.
    EXPECT_EQ(result.err, "modeset failed: can't make missing readonly");
}

TEST_F(FileUtilitiesTest, HelpAndMissingOperands)
{
    // An empty operand list counts as nothing to do and gives 0. A filemove with a source but no
    // destination is incomplete and gives 1, with the same help.
    const struct
    {
        QStringList command;
        int status;
        const char *usage;
    } cases[] = {
        {{"fileremove"}, 0, "Usage: fileremove [options] file...\n"},
        {{"fileremove", "-help"}, 0, "Usage: fileremove [options] file...\n"},
        {{"dirmake"}, 0, "Usage: dirmake [options] file...\n"},
        {{"modeset", "-help"}, 0, "Usage: modeset [option] file\n"},
        {{"modeset", "+w"}, 0, "Usage: modeset [option] file\n"},
        {{"filemove", "file"}, 1, "Usage: filemove [options] src dest\n"},
        {{"echo", "-help", "x"}, 0, "Usage: echo [options] arg\n"},
    };
    for (const auto &c : cases) {
        const ToolResult result = run(c.command);
        EXPECT_EQ(result.status, c.status) << c.command.join(' ').toStdString();
        // The banner is printed along with the usage line, so the test looks for parts of the
        // output instead of comparing all of it.
        EXPECT_TRUE(result.err.contains(c.usage));
        EXPECT_TRUE(result.err.contains(" - Release "));
    }
    // Help with operands still does the work.
    EXPECT_EQ(run({"fileremove", "-help", "file"}).status, 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("file")));
}

// rename() cannot cross file systems, so this move has to copy the file and then delete the
// source. That holds where /dev/shm and the temporary folder are on different file systems.
TEST_F(FileUtilitiesTest, MoveAcrossFileSystemsCopiesModeAndTimes)
{
    QTemporaryDir shared("/dev/shm/filemove-XXXXXX");
    // The folder is invalid when it could not be created; the test is then skipped, not failed.
    if (!shared.isValid())
        GTEST_SKIP() << "no /dev/shm";
    const QString source = shared.filePath("source");
    writeWholeFile(source, "moved across");
    chmod(QFile::encodeName(source).constData(), 0751);
    // A past time in whole seconds cannot be mistaken for the time of the copy and loses nothing
    // to a coarser clock.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(1000000000);
    QFile file(source);
    // setFileTime() needs an open file, and it comes after the contents are written because
    // writing would set a new time.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();
    const ToolResult result = run({"filemove", source, "moved"});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(source));
    const QFileInfo moved(dir.filePath("moved"));
    EXPECT_EQ(readWholeFile(moved.filePath()), "moved across");
    EXPECT_EQ(moved.lastModified(), time);
    struct stat status;
    ASSERT_EQ(stat(QFile::encodeName(moved.filePath()).constData(), &status), 0);
    // umask() returns the old mask only by setting a new one, so the mask is cleared for a moment
    // and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    // The type bits are masked off first. The umask applies to the copy: with 027, for example,
    // 0751 becomes 0750.
    EXPECT_EQ(status.st_mode & 0777, 0751 & ~mask);
}
