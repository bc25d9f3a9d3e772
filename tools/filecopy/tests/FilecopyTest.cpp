// filecopy as the build engine's stage step runs it: side by side with coreutils on a table of
// copies and links, then the options and failures of its own.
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
// Fills a directory with the same small tree each time, so that two of them can be compared after
// different tools ran in them. The link's target is relative and so leads to the "file" of its own
// tree.
void makeFixture(const QString &root)
{
    QDir(root).mkpath("dir");
    QDir(root).mkpath("lib");
    writeWholeFile(root + "/file", "file");
    writeWholeFile(root + "/other", "other");
    writeWholeFile(root + "/a.txt", "a");
    writeWholeFile(root + "/b.txt", "b");
    writeWholeFile(root + "/lib/a.so", "so");
    QFile::link("file", root + "/filelink");
    // An unusual mode, with execute bits, tells a copied mode from the default one of a new file.
    chmod(QFile::encodeName(root + "/file").constData(), 0750);
}


// Gives each test a fresh tree, removed with the fixture. The tool runs in that directory, so a
// relative name among its arguments and path() of the same name mean the same file.
class FilecopyTest : public ::testing::Test
{
protected:
    void SetUp() override { makeFixture(dir.path()); }
    ToolResult filecopy(const QStringList &arguments) { return runTool("filecopy", arguments, dir.path()); }
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};
}

TEST_F(FilecopyTest, CopiesAsCoreutils)
{
    // Each row pairs filecopy's words with the shell command that must have the same effect. The
    // "*.txt" row hands filecopy the pattern itself, while for cp the shell expands it. The "new/"
    // row expects failure from both, as the directory isn't there.
    const struct
    {
        QStringList ours;
        QString peer;
    } cases[] = {
        {{"file", "copy"}, "cp -p file copy"},
        {{"file", "other"}, "cp -p file other"},
        {{"file", "dir"}, "cp -p file dir"},
        {{"a.txt", "file", "b.txt", "dir/"}, "cp -p a.txt file b.txt dir/"},
        {{"*.txt", "dir"}, "cp -p *.txt dir"},
        {{"filelink", "copy"}, "cp -p filelink copy"},
        {{"-P", "filelink", "dir"}, "cp -P filelink dir"},
        {{"-s", "lib/a.so", "dir/b.so"}, "ln -sr lib/a.so dir/b.so"},
        {{"file", "new/"}, "cp -p file new/"},
        {{"missing", "copy"}, "cp -p missing copy"},
        {{"dir", "copy"}, "cp -p dir copy"},
    };
    for (const auto &c : cases) {
        // Both trees are made anew for each row, so a "copy" left by one row can't change the
        // next.
        QTemporaryDir oursDir, peerDir;
        makeFixture(oursDir.path());
        makeFixture(peerDir.path());
        const ToolResult ours = runTool("filecopy", c.ours, oursDir.path());
        const ToolResult peer = runTool("/bin/sh", {"-c", c.peer}, peerDir.path());
        // Only success or failure is compared, since the exact failure codes may differ. The trees
        // are compared after failures too: a failed run must leave just what the peer leaves.
        EXPECT_EQ(ours.status == 0, peer.status == 0) << c.peer.toStdString() << "\n" << ours.err.toStdString();
        EXPECT_EQ(treeSnapshot(oursDir.path()), treeSnapshot(peerDir.path())) << c.peer.toStdString();
    }
}

TEST_F(FilecopyTest, FailuresStopAndLeaveTheOldDestinationWhole)
{
    // The missing source stands between two good ones, which shows the order: a.txt is already
    // copied when the run stops, and b.txt is never reached.
    ToolResult result = filecopy({"a.txt", "missing", "b.txt", "dir"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.toStdString(), "filecopy failed: can't copy \"missing\" to \"dir/missing\"\n");
    EXPECT_TRUE(QFileInfo::exists(path("dir/a.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("dir/b.txt")));
    // The same failing words give status 0 with -nofail.
    EXPECT_EQ(filecopy({"-nofail", "a.txt", "missing", "b.txt", "dir"}).status, 0);

    // A failed copy, plain or as text, leaves what the destination held.
    EXPECT_EQ(filecopy({"dir", "other"}).status, 1);
    // The text copy words its failures differently from the plain copy, down to a space before the
    // line feed; the comparison is exact, so that space counts.
    EXPECT_EQ(filecopy({"-expandmacros", "missing", "other"}).err.toStdString(),
              "filecopy failed: can't read from \"missing\" \n");
    writeWholeFile(path("including"), "#include \"none.h\"\n");
    // An include that can't be read ends the run with 1 despite -nofail, unlike the missing source
    // above, which gave 0.
    result = filecopy({"-nofail", "-includes", "including", "other"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.toStdString(), "filecopy failed: can't read from \"none.h\"\n");
    // Checked once for all three failures: the directory as source, the missing source and the
    // failed include each had "other" as destination.
    EXPECT_EQ(readWholeFile(path("other")), "other");
    // The directory "none" doesn't exist and -makedir isn't given, so here the destination fails
    // and not the source.
    result = filecopy({"-expandmacros", "file", "none/out"});
    EXPECT_EQ(result.err.toStdString(), "filecopy failed: can't write to \"none/out\" \n");
}

TEST_F(FilecopyTest, ALinkInTheSourcesOwnPlaceIsRefusedAndTheSourceStays)
{
    // Through this link alias/a.so and lib/a.so are one file under two paths, which comparing the
    // names alone would not show.
    QFile::link("lib", path("alias"));
    // Taken once for all rows: since each must leave the tree as it was, they can share it and
    // need no fresh copy.
    const std::string before = treeSnapshot(dir.path());
    const struct
    {
        QStringList arguments;
        // Null where only the start of the message is checked. In the second row the source reads
        // "a.so" although "lib/a.so" was given, because the message names it as seen from the
        // link's own directory.
        const char *error;
    } cases[] = {
        {{"-s", "file", "file"}, "filecopy failed: can't create symbolic link from \"file\" to \"file\" \n"},
        {{"-s", "lib/a.so", "lib/"}, "filecopy failed: can't create symbolic link from \"a.so\" to \"lib/a.so\" \n"},
        {{"-s", "lib/a.so", "alias/a.so"}, nullptr},
        {{"-s", "filelink", "file"}, nullptr},
        {{"-s", "filelink", "filelink"}, nullptr},
        {{"-nofail", "-s", "./file", "dir/../file"}, nullptr},
        // A link copied over the file it leads to.
        {{"-P", "filelink", "file"}, "filecopy failed: can't copy symbolic link \"filelink\" to \"file\"\n"},
    };
    for (const auto &c : cases) {
        const ToolResult result = filecopy(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        // With -nofail the status becomes 0, yet the message must still appear and the tree must
        // still be untouched.
        EXPECT_EQ(result.status, c.arguments.contains("-nofail") ? 0 : 1) << what;
        if (c.error)
            EXPECT_EQ(result.err.toStdString(), c.error);
        else
            EXPECT_TRUE(result.err.startsWith("filecopy failed: can't create symbolic link from")) << what;
        EXPECT_EQ(treeSnapshot(dir.path()), before) << what;
    }
    // A link made before is replaced by the new one: a stage step runs again.
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(filecopy({"-s", "lib/a.so", "dir/b.so"}).status, 0);
    // The link itself is relative, as the "ln -sr" row above requires; symLinkTarget() returns the
    // absolute path it leads to.
    EXPECT_EQ(QFile::symLinkTarget(path("dir/b.so")), path("lib/a.so"));
}

// A read-only file stops every user but root, so as root the copies run as nobody.
TEST_F(FilecopyTest, AReadOnlyDestinationIsReplacedYetKeptWhenTheCopyFails)
{
    // Sets the state each copy starts from: old contents under mode 0444, which no writing in
    // place by an ordinary user gets past.
    const auto makeOld = [&] {
        writeWholeFile(path("dir/a.txt"), "old");
        chmod(QFile::encodeName(path("dir/a.txt")).constData(), 0444);
    };
    makeOld();
    writeWholeFile(path("including"), "#include \"none.h\"\n");
    // Neither the 0444 of the old destination nor the usual 0644 of a new file, so the mode seen
    // later shows that it came from the source.
    chmod(QFile::encodeName(path("a.txt")).constData(), 0640);
    QStringList asUser;
    if (getuid() == 0) {
        if (!QFileInfo::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "needs setpriv to copy as another user than root";
        // The temporary directory belongs to root here, so the whole tree changes owner first;
        // otherwise the other user couldn't replace files in it.
        ASSERT_EQ(runTool("/bin/chown", {"-R", "65534:65534", dir.path()}).status, 0);
        // The list ends with the tool's full path, so the copy's own arguments can simply be
        // appended to it.
        asUser = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", installedTool("filecopy")};
    }
    const auto copy = [&](const QStringList &arguments) {
        return asUser.isEmpty() ? filecopy(arguments) : runTool("/usr/bin/setpriv", asUser + arguments, dir.path());
    };
    const auto mode = [&](const char *name) {
        struct stat status;
        // The -1 for a file that can't be queried equals no mode, so a vanished destination fails
        // the comparison.
        return stat(QFile::encodeName(path(name)).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
    };
    // Two plain and two text copies that fail on the source side: a missing file, a directory, a
    // missing file read as text, and a text whose include is missing. The last fails only after
    // its source was opened.
    const QStringList failing[] = {{"missing", "dir/a.txt"},
                                   {"lib", "dir/a.txt"},
                                   {"-expandmacros", "missing", "dir/a.txt"},
                                   {"-includes", "including", "dir/a.txt"}};
    for (const QStringList &arguments : failing) {
        EXPECT_EQ(copy(arguments).status, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(readWholeFile(path("dir/a.txt")), "old");
        EXPECT_EQ(mode("dir/a.txt"), 0444);
    }
    // umask() can be read only by setting it, so the old mask is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    // Once as a plain copy and once as text, each onto a fresh read-only file.
    for (const QStringList &options : {QStringList{}, QStringList{"-expandmacros"}}) {
        makeOld();
        const ToolResult result = copy(options + QStringList{"a.txt", "dir/"});
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        // Only the start is compared, because the text copy ends the last line with a line feed:
        // "a" becomes "a\n".
        EXPECT_TRUE(readWholeFile(path("dir/a.txt")).startsWith("a"));
        // The source's mode less the mask: a mask of 022 leaves 0640, one of 077 leaves 0600.
        EXPECT_EQ(mode("dir/a.txt"), int(0640 & ~mask));
    }
    // Onto itself a read-only file is not made writable.
    chmod(QFile::encodeName(path("b.txt")).constData(), 0444);
    // The status is left unchecked; what matters is that the file keeps its contents and mode.
    copy({"b.txt", "./b.txt"});
    EXPECT_EQ(readWholeFile(path("b.txt")), "b");
    EXPECT_EQ(mode("b.txt"), 0444);
}

TEST_F(FilecopyTest, TextCopiesMacrosAndDirectories)
{
    writeWholeFile(path("template"), "$(NAME) $(FROMFILE) $(EMPTY)\n#ifdef NAME\nnamed\n#endif\n");
    // The length is given because the array holds a zero byte: 9 characters, the zero and 7 more
    // make 17. Without it QByteArray would stop at the zero, and the cut made by -M would go
    // untested.
    writeWholeFile(path("value"), QByteArray("from file\0ignored", 17));
    // NAME is defined twice and the later value counts. EMPTY has no "=" and expands to nothing,
    // which leaves the space at the end of the first expected line. The last word is an option
    // after the destination, so options may stand anywhere; it makes both levels, new and new/sub.
    ToolResult result = filecopy({"-D", "NAME=first", "-D", "NAME=second", "-D", "EMPTY", "-M", "FROMFILE=value",
                                  "-expandmacros", "-preprocess", "-verbose", "template", "new/sub/out.txt", "-makedir"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "Copying template to new/sub/out.txt\n");
    EXPECT_EQ(readWholeFile(path("new/sub/out.txt")), "second from file \nnamed\n");
    // A text copy takes over the source's modification time too, though its contents are new.
    EXPECT_EQ(QFileInfo(path("new/sub/out.txt")).lastModified(), QFileInfo(path("template")).lastModified());
    // A link where the copy goes is replaced by the copy; the file it names stays as it was.
    for (const QStringList &mode : {QStringList{}, QStringList{"-expandmacros"}}) {
        // QFile::link() doesn't replace an existing file, and the first pass leaves a regular copy
        // under this name.
        QFile::remove(path("linked"));
        QFile::link("other", path("linked"));
        ASSERT_EQ(filecopy(mode + QStringList{"file", "linked"}).status, 0);
        EXPECT_FALSE(QFileInfo(path("linked")).isSymLink());
        EXPECT_TRUE(readWholeFile(path("linked")).startsWith("file"));
        EXPECT_EQ(readWholeFile(path("other")), "other");
    }
    // Only the CR before the line feed is dropped; the one inside "two\rthree" stays, and the
    // unfinished last line gains a line feed.
    writeWholeFile(path("crlf"), "one\r\ntwo\rthree");
    ASSERT_EQ(filecopy({"-includes", "crlf", "crlf.out"}).status, 0);
    EXPECT_EQ(readWholeFile(path("crlf.out")), "one\ntwo\rthree\n");
    // The text modes come before -P.
    EXPECT_EQ(filecopy({"-expandmacros", "-P", "filelink", "copy"}).status, 0);
    EXPECT_FALSE(QFileInfo(path("copy")).isSymLink());
    // With -makedir the trailing slash names a directory to make, and the copy goes into it as
    // made/file. The same form without the option fails in the table of the first test.
    EXPECT_EQ(filecopy({"-makedir", "file", "made/"}).status, 0);
    EXPECT_TRUE(QFileInfo::exists(path("made/file")));

    // No "=" at all, an empty macro name, and one "=" too many: none splits into exactly two
    // parts.
    for (const char *word : {"NAME", "=file", "A=b=c"}) {
        result = filecopy({"-M", word, "file", "copy2"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.toStdString(), "filecopy failed: syntax error in argument to \"-M\"\n");
    }
    // Well formed, so it gets past the split and fails only when the file is opened.
    EXPECT_EQ(filecopy({"-M", "X=none", "file", "copy2"}).err.toStdString(), "filecopy failed: can't open \"none\"\n");
}

TEST_F(FilecopyTest, CommandLine)
{
    const struct
    {
        QStringList arguments;
        int status;
        // Searched for as a part of the output, since a banner or a tool name may come before it.
        // The row with two options has enough words to be parsed and is turned down only for its
        // lack of positional words.
        const char *error;
    } cases[] = {
        {{}, 1, "\nUsage: filecopy [option] source... destination\n"},
        {{"file"}, 1, "\nUsage: filecopy [option] source... destination\n"},
        {{"-verbose", "-nofail"}, 1, "\nUsage: filecopy [option] source... destination\n"},
        {{"file", "copy", "-help"}, 0, "\nUsage: filecopy [option] source... destination\n"},
        {{"-x", "file", "copy"}, 1, ": error: unrecognised option -x\n"},
        {{"file", "copy", "-D"}, 1, ": error: expected argument for option -D\n"},
    };
    for (const auto &c : cases) {
        const ToolResult result = filecopy(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.error)) << result.err.toStdString();
    }
    // Three rows name "copy" as destination, but each ends before copying starts.
    EXPECT_FALSE(QFileInfo::exists(path("copy")));
    // Help and a bad definition end the run where they stand: the words after them are not read.
    ToolResult result = filecopy({"-M", "NAME", "-x", "-help", "file", "copy"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.toStdString(), "filecopy failed: syntax error in argument to \"-M\"\n");
    // The same words with -help in front: now the broken -M is the one never reached.
    result = filecopy({"-help", "-M", "NAME", "-x", "file", "copy"});
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.err.contains("syntax error")) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains("unrecognised")) << result.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("copy")));
    // One file holding two words; "@words" must be replaced by both, as source and destination.
    writeWholeFile(path("words"), "file copy");
    EXPECT_EQ(filecopy({"@words"}).status, 0);
    EXPECT_EQ(readWholeFile(path("copy")), "file");
}
