// The build log: its hash, its text format and versions, recording, recompaction and restat.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sstream>

#include "CMakeBuiltProject.h"
#include "ManifestParser.h"
#include "MemoryFileReader.h"
#include "NinjaBuildLog.h"
#include "RealDiskInterface.h"

using namespace ninja;

namespace {

// Sixteen digits and the terminator fill the 17 characters; leading zeros are kept, so expected
// hashes are written at full width.
std::string hex(uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

TEST(NinjaBuildLog, CommandHash)
{
    EXPECT_EQ(hex(NinjaBuildLog::hashCommand("")), "87c2bc0beaf1d91d");
    // The same command text is used by the rule in RecordsRecompactsAndRestats, whose log lines
    // must end in this hash.
    EXPECT_EQ(hex(NinjaBuildLog::hashCommand("abc")), "4e17a8afabaabae6");
}

TEST(NinjaBuildLog, HashesCommandsAsNinjaDoes)
{
    CMakeBuiltProject project;
    if (!project.failure.empty())
        GTEST_SKIP() << project.failure;
    // ninja 1.11 writes version 5, whose lines are those of version 6; its hashes must be ours.
    QFile log(QString::fromStdString(project.path(".ninja_log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    BuildGraph graph;
    std::string err;
    ASSERT_TRUE(loadManifestIn(project.build(), graph, err)) << err;
    int compared = 0;
    // The first line is the version header and holds no record.
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split('\t');
        ASSERT_EQ(fields.size(), 5);
        const Node *node = graph.lookupNode(fields[3].toStdString());
        // An output that the manifest does not name, or that no edge builds, has no command to
        // hash.
        if (!node || !node->inEdge)
            continue;
        // The log's hashes have no leading zeros, while hex() pads to 16 digits, so the padding is
        // stripped before comparing.
        EXPECT_EQ(QString::fromStdString(hex(NinjaBuildLog::hashCommand(node->inEdge->evaluateCommand(true))))
                      .remove(QRegExp("^0+")),
                  fields[4])
            << fields[3].toStdString();
        ++compared;
    }
    // Lines may be skipped above, so this minimum keeps the test from passing with nothing
    // compared.
    EXPECT_GE(compared, 5);

    // Its own version is too old for this reader, which starts over.
    NinjaBuildLog ours;
    EXPECT_EQ(ours.load(project.path(".ninja_log"), err), LoadNotFound);
    EXPECT_EQ(err, "build log version is too old; starting over");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(project.path(".ninja_log"))));
}

// One log file and what loading it must give: the result, the exact message, and whether the file
// is still on disk afterwards.
struct LoadCase {
    std::string content;
    LogLoadResult result;
    const char *err;
    bool kept;
};

TEST(NinjaBuildLog, LoadsVersionsAndLines)
{
    // 101 records for the same output; the last one, with i = 100, is "100 101 77 out abc" and
    // must win over those before it.
    std::string many = "# ninja log v6\n";
    for (int i = 0; i < 101; ++i)
        many += std::to_string(i) + "\t" + std::to_string(i + 1) + "\t77\tout\tabc\n";
    // A first line without a header counts as too old, just as version 5 does. Versions 5 and 7
    // lie on either side of the accepted 6, and each rejected log is removed from disk.
    const LoadCase cases[] = {
        {"", LoadSuccess, "", true},
        {"# ninja log v6\n", LoadSuccess, "", true},
        {"1\t2\t3\tout\t4\n", LoadNotFound, "build log version is too old; starting over", false},
        {"# ninja log v5\n", LoadNotFound, "build log version is too old; starting over", false},
        {"# ninja log v7\n", LoadNotFound, "build log version is too new; starting over", false},
        {many, LoadSuccess, "", true},
    };
    PeerFolder folder;
    for (const LoadCase &c : cases) {
        // Writing creates the file anew each time, so a case whose log was removed does not
        // disturb the next.
        folder.write(".ninja_log", c.content);
        NinjaBuildLog log;
        std::string err;
        EXPECT_EQ(log.load(folder.path() + "/.ninja_log", err), c.result) << c.content;
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(folder.path() + "/.ninja_log")), c.kept);
    }
    // A missing log gives the same result as a rejected one, but with no message.
    NinjaBuildLog missing;
    std::string err;
    EXPECT_EQ(missing.load(folder.path() + "/none", err), LoadNotFound);
    EXPECT_EQ(err, "");

    // Of the three added lines, the first has too few tabs and the last lacks its newline, so both
    // are dropped; "other" is kept, with its negative time. That leaves two entries, "out" and
    // "other".
    folder.write(".ninja_log", many + "1\t2\tthree tabs\n5\t6\t-9\tother\tff\nno end\t1\t2\tcut\t3");
    NinjaBuildLog log;
    ASSERT_EQ(log.load(folder.path() + "/.ninja_log", err), LoadSuccess);
    EXPECT_EQ(log.entries.size(), 2u);
    const LogRecord *out = log.lookupByOutput("out");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->startTime, 100);
    EXPECT_EQ(out->endTime, 101);
    EXPECT_EQ(out->mtime, 77);
    EXPECT_EQ(out->commandHash, 0xabcu);
    EXPECT_EQ(log.lookupByOutput("other")->mtime, -9);
    EXPECT_EQ(log.lookupByOutput("cut"), nullptr);
}

// Reports just the output whose path equals `gone`, so a test picks which record recompaction
// drops.
struct GoneWhenNamed : LogLivenessQuery {
    std::string gone;
    bool isOutputGone(const std::string &path) override { return path == gone; }
};

std::string fileText(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

TEST(NinjaBuildLog, RecordsRecompactsAndRestats)
{
    PeerFolder folder;
    const std::string path = folder.path() + "/.ninja_log";
    BuildGraph graph;
    MemoryFileReader reader;
    std::string err;
    // The first edge has two outputs, x and y, and the second builds "gone"; both run the command
    // "abc".
    ASSERT_TRUE(parseManifest(graph, reader, "rule r\n  command = abc\nbuild " + folder.path() + "/x " + folder.path()
                                                 + "/y: r\nbuild gone: r\n",
                              err));
    GoneWhenNamed user;
    {
        // The block ends the log's life before its file is read back.
        NinjaBuildLog log;
        ASSERT_TRUE(log.openForWriting(path, user, err));
        // The numbers are start, end and modification time. Recording an edge writes one line for
        // each output, so this call gives the lines of both x and y.
        ASSERT_TRUE(log.recordCommand(graph.edges[0], 3, 4, 5));
        ASSERT_TRUE(log.recordCommand(graph.edges[1], 6, 7, 8));
    }
    EXPECT_EQ(fileText(path), "# ninja log v6\n3\t4\t5\t" + folder.path() + "/x\t4e17a8afabaabae6\n3\t4\t5\t"
                                  + folder.path() + "/y\t4e17a8afabaabae6\n6\t7\t8\tgone\t4e17a8afabaabae6\n");
    {
        // A log opened and closed without a record still holds the version header.
        NinjaBuildLog empty;
        ASSERT_TRUE(empty.openForWriting(folder.path() + "/fresh", user, err));
    }
    EXPECT_EQ(fileText(folder.path() + "/fresh"), "# ninja log v6\n");

    {
        // With no old log in the way, the rewritten one still takes its place.
        NinjaBuildLog unsaved;
        ASSERT_EQ(unsaved.load(path, err), LoadSuccess);
        ASSERT_TRUE(unsaved.recompact(folder.path() + "/unsaved", user, err)) << err;
        // Nothing is gone yet, so the three records survive. Comparing sizes leaves their order
        // open.
        EXPECT_EQ(fileText(folder.path() + "/unsaved").size(), fileText(path).size());
    }
    NinjaBuildLog log;
    ASSERT_EQ(log.load(path, err), LoadSuccess);
    user.gone = "gone";
    ASSERT_TRUE(log.recompact(path, user, err)) << err;
    // The dropped record must leave both the entries in memory and the file.
    EXPECT_EQ(log.lookupByOutput("gone"), nullptr);
    EXPECT_EQ(fileText(path).find("gone"), std::string::npos);

    folder.write("x", "content");
    RealDiskInterface disk;
    const std::string x = folder.path() + "/x";
    // The list limits restat to x. The record of y keeps its time 5, although no such file exists
    // in the folder.
    const char *const only[] = {x.c_str()};
    ASSERT_TRUE(log.restat(path, disk, 1, only, err)) << err;
    EXPECT_EQ(log.lookupByOutput(x)->mtime, disk.stat(x, err));
    EXPECT_EQ(log.lookupByOutput(folder.path() + "/y")->mtime, 5);
    // Loading the file again shows that restat wrote the new time to disk and lost neither record.
    NinjaBuildLog reread;
    ASSERT_EQ(reread.load(path, err), LoadSuccess);
    EXPECT_EQ(reread.lookupByOutput(x)->mtime, disk.stat(x, err));
    EXPECT_EQ(reread.entries.size(), 2u);
}

}  // namespace
