// crcsum as a user runs it: plain lists and manifests, directory walks, ignore patterns and
// failures; the sums against python3-crcmod's CRC-32/BZIP2.
#include "ToolRun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Gives each test its own temporary directory, in which the tool runs, so arguments and expected
// paths are relative to it.
class CrcsumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir root(dir.path());
        root.mkpath("sub/deep");
        root.mkpath("dir");
        // Each file holds its own name, so the sums differ between files. The mix of cases shows
        // the sort order, and .hidden must stay out of the walks.
        for (const char *name : {"Zeta", "alpha", "Beta", "x.o", "sub/b", "sub/x.o", "sub/deep/c", "dir/a", ".hidden",
                                 "a&b"})
            writeWholeFile(dir.filePath(name), QByteArray(name));
        // The customary check input for CRC algorithms; CRC-32/BZIP2 gives fc891918 for it.
        writeWholeFile(dir.filePath("check"), "123456789");
        writeWholeFile(dir.filePath("empty"), "");
        // A link named broken whose target does not exist.
        QFile::link(dir.filePath("nowhere"), dir.filePath("broken"));
    }
    ToolResult crcsum(const QStringList &arguments) { return runTool("crcsum", arguments, dir.path()); }
    QStringList paths(const QStringList &arguments)
    {
        QStringList result;
        // Cuts the eight digits, the space and the asterisk: "fc891918 *check" leaves "check". The
        // empty piece after the last line break is skipped.
        for (const QByteArray &line : crcsum(arguments).out.split('\n'))
            if (!line.isEmpty())
                result.append(QString::fromLocal8Bit(line.mid(10)));
        return result;
    }

    QTemporaryDir dir;
};
}

TEST_F(CrcsumTest, SumsMatchCrc32Bzip2)
{
    // A file named on the command line keeps its "./", unlike the paths of a walk; the sum has to
    // equal that of plain alpha.
    EXPECT_EQ(crcsum({"check", "empty", "./alpha"}).out, "fc891918 *check\n00000000 *empty\n" +
                                                              crcsum({"alpha"}).out.left(8) + " *./alpha\n");
    EXPECT_EQ(crcsum({"-invert", "empty"}).out, "ffffffff *empty\n");
    // The fixed sums above are checked everywhere; the comparison with the peer needs Python.
    if (!QFileInfo::exists("/usr/bin/python3"))
        GTEST_SKIP();
    const QByteArray ours = crcsum({"-recursive", "."}).out;
    const ToolResult peer = runTool(
        "/usr/bin/python3",
        {"-c", "import crcmod.predefined, sys\nf = crcmod.predefined.mkCrcFun('crc-32-bzip2')\n"
               "for p in sys.argv[1:]:\n    print('%08x *%s' % (f(open(p, 'rb').read()), p))",
         "Beta", "Zeta", "a&b", "alpha", "check", "dir/a", "empty", "sub/b", "sub/deep/c", "sub/x.o", "x.o"},
        dir.path());
    // Stops here when the peer fails, for instance because crcmod is not installed, as its output
    // would mean nothing.
    ASSERT_EQ(peer.status, 0) << peer.err.toStdString();
    // Listed in the walk's order: names ignoring case, directories among the files.
    QList<QByteArray> sorted = ours.split('\n');
    // Compared before any sorting, because this check is about the order of the walk. The list
    // also shows that .hidden and broken are left out.
    EXPECT_EQ(ours, "" + crcsum({"a&b", "alpha", "Beta", "check", "dir/a", "empty", "sub/b", "sub/deep/c", "sub/x.o",
                                 "x.o", "Zeta"})
                             .out);
    QList<QByteArray> peerLines = peer.out.split('\n');
    // The peer got its files in another order, so both lists are sorted and only their lines are
    // compared.
    std::sort(sorted.begin(), sorted.end());
    std::sort(peerLines.begin(), peerLines.end());
    EXPECT_EQ(sorted, peerLines);
}

TEST_F(CrcsumTest, WalksAndIgnorePatterns)
{
    // Without -recursive a directory yields no lines and no error.
    EXPECT_TRUE(crcsum({"dir"}).out.isEmpty());
    EXPECT_EQ(paths({"-recursive", "./dir"}), QStringList{"dir/a"});
    EXPECT_EQ(paths({"-recursive", "dir"}), QStringList{"dir/a"});
    // The star also matches slashes, so *.o drops sub/x.o as well as x.o; ignoring sub/deep drops
    // the file c inside it.
    EXPECT_EQ(paths({"-recursive", "-ignore", "*.o", "-ignore", "sub/deep", "."}),
              (QStringList{"a&b", "alpha", "Beta", "check", "dir/a", "empty", "sub/b", "Zeta"}));
    // The pattern matches the path, yet the missing file is still reported.
    const ToolResult missing = crcsum({"-ignore", "*", "gone"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "error: gone: No such file or directory\n");
    // A walk passes over the broken link, but naming it is an error.
    EXPECT_EQ(crcsum({"broken"}).err, "error: broken: No such file or directory\n");
}

TEST_F(CrcsumTest, Manifest)
{
    // There is no -manifest here: either of the two attribute options switches the manifest on.
    ToolResult result = crcsum({"-manifest-name", "Quenmark", "-manifest-version", "1.0", "check", "a&b"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "<!DOCTYPE Quenmark_Manifest>\n<manifest name=\"Quenmark\" version=\"1.0\">\n"
                          "  <file file_name=\"check\" crc32=\"0xfc891918\" />\n  <file file_name=\"a&amp;b\" crc32=\"0x" +
                              crcsum({"a&b"}).out.left(8) + "\" />\n</manifest>\n");
    // Without a name or version the manifest element has no attributes.
    EXPECT_TRUE(crcsum({"-manifest", "empty"}).out.startsWith("<!DOCTYPE Quenmark_Manifest>\n<manifest>\n"));

}

TEST_F(CrcsumTest, CommandLine)
{
    // Help counts as a failure status, and it wins over files that could be summed.
    for (const QStringList &arguments : {QStringList{}, QStringList{"-help"}, QStringList{"-help", "check"}}) {
        const ToolResult result = crcsum(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.out.isEmpty());
        // Eleven lines, the walk option last.
        EXPECT_TRUE(result.err.startsWith("usage:\n  crcsum files1 [file2...]\n\noptions:\n"));
        EXPECT_TRUE(result.err.endsWith("  -manifest-version version  Specify manifest version attribute\n"
                                        "  -recursive                 Iterate directories recursively\n"));
        EXPECT_EQ(result.err.count('\n'), 11);
    }
    // Parsing stops at the first word, so nothing is summed although check exists.
    for (const char *unknown : {"-bogus", "-output"}) {
        const ToolResult result = crcsum({unknown, "list.txt", "check"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "error: unknown option\n");
        EXPECT_TRUE(result.out.isEmpty());
    }
    // The option is the last word and has no value to take.
    EXPECT_EQ(crcsum({"check", "-ignore"}).err, "error: parameter expected\n");
}
