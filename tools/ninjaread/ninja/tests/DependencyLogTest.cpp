// The deps log: its binary records, versions, damaged tails and recompaction, and the logs that
// Debian's ninja writes and reads.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "CMakeBuiltProject.h"
#include "DependencyLog.h"
#include "MemoryFileReader.h"

using namespace ninja;

namespace {

// Returns the whole file with its zero bytes kept. A file that cannot be opened reads as an empty
// string.
std::string fileBytes(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// The four bytes of the value as they lie in memory, thus in the byte order of the machine that
// runs the test.
std::string word(uint32_t value)
{
    return std::string(reinterpret_cast<const char *>(&value), 4);
}

// The signature line has 12 bytes and the version word 4, so a log without records is 16 bytes
// long.
const std::string header = std::string("# ninjadeps\n") + word(4);

// What `ninja -t deps` prints for the log's records, in output-id order.
std::string listDeps(const DependencyLog &log, const DiskInterface &disk)
{
    std::string text;
    for (size_t id = 0; id < log.records().size(); ++id) {
        // Records are indexed by node id. A node that is just an input of others has an id but no
        // record, so its slot is null.
        const DepsRecord *record = log.records()[id].get();
        if (!record)
            continue;
        std::string err;
        // The paths are passed as the log holds them, so relative ones need the build folder as
        // the current directory.
        const int64_t mtime = disk.stat(log.nodeList()[id]->path, err);
        // A record is valid while its output exists and is no newer than the recorded time. With a
        // recorded time of 5, a file time of 5 is valid, 6 is stale, and 0, a missing file, is
        // stale too.
        const bool valid = mtime != 0 && mtime <= record->mtime;
        text += log.nodeList()[id]->path + ": #deps " + std::to_string(record->nodeCount) + ", deps mtime "
                + std::to_string(record->mtime) + (valid ? " (VALID)\n" : " (STALE)\n");
        for (int i = 0; i < record->nodeCount; ++i)
            text += "    " + record->nodes[i]->path + "\n";
        text += "\n";
    }
    return text;
}

// A fresh folder with the log's path in it, a graph and the error text.
class DependencyLogFile : public ::testing::Test
{
protected:
    PeerFolder folder;
    // Initialised from folder, so it has to stay declared after it.
    const std::string path = folder.path() + "/.ninja_deps";
    BuildGraph graph;
    std::string err;
};

TEST_F(DependencyLogFile, WritesPathsWithPaddingAndSkipsUnchangedRecords)
{
    {
        // The inner block ends the life of this log before the bytes of the file are compared
        // below.
        DependencyLog log;
        ASSERT_TRUE(log.openForWriting(path, err));
        Node *output = graph.getNode("out.o", 0);
        std::vector<Node *> inputs{graph.getNode("abcdefgh", 0), graph.getNode("a.h", 0)};
        // The time needs more than 32 bits, so that both of its halves show in the record: the low
        // word is 2 and the high word 1.
        ASSERT_TRUE(log.addDeps(output, 0x100000002, inputs));
        const size_t size = fileBytes(path).size();
        // The same output, time and inputs again: the call succeeds but appends nothing.
        ASSERT_TRUE(log.addDeps(output, 0x100000002, inputs));
        EXPECT_EQ(fileBytes(path).size(), size);
        EXPECT_EQ(log.firstDependent(inputs[1]), output);
        EXPECT_EQ(log.firstDependent(output), nullptr);
    }
    // A path record is a size, the name padded with zeros to a multiple of four, and the
    // complement of its id. "out.o" takes 8 bytes, and with the 4 of the checksum the size is 12;
    // "abcdefgh" needs no padding. The dependency record has the top bit set in its size, here 20
    // bytes for five words: output id 0, time words 2 and 1, input ids 1 and 2. The explicit
    // string lengths keep the padding zeros.
    EXPECT_EQ(fileBytes(path), header + word(12) + std::string("out.o\0\0\0", 8) + word(~0u) + word(12) + "abcdefgh"
                                   + word(~1u) + word(8) + std::string("a.h\0", 4) + word(~2u) + word(0x80000014)
                                   + word(0) + word(2) + word(1) + word(1) + word(2));
    // A fresh graph shows that nodes and ids come from the file alone: "a.h" was the third path
    // written, so its id is 2.
    BuildGraph reread;
    DependencyLog log;
    ASSERT_EQ(log.load(path, reread, err), LoadSuccess) << err;
    const DepsRecord *record = log.depsOf(reread.lookupNode("out.o"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->mtime, 0x100000002);
    ASSERT_EQ(record->nodeCount, 2);
    EXPECT_EQ(record->nodes[1], reread.lookupNode("a.h"));
    EXPECT_EQ(reread.lookupNode("a.h")->id, 2);
}

TEST_F(DependencyLogFile, OversizedRecordsAreRefusedBeforeWriting)
{
    DependencyLog log;
    ASSERT_TRUE(log.openForWriting(path, err));
    // Cleared so that the value checked below can come just from the call in between.
    errno = 0;
    EXPECT_FALSE(log.addPathRecord(graph.getNode(std::string(600000, 'p'), 0)));
    EXPECT_EQ(errno, ERANGE);
    std::vector<Node *> inputs;
    // A dependency record has three words besides its inputs, so 140000 of them would make 4 *
    // 140003 = 560012 bytes.
    for (int i = 0; i < 140000; ++i)
        inputs.push_back(graph.getNode("h" + std::to_string(i), 0));
    errno = 0;
    EXPECT_FALSE(log.addDeps(graph.getNode("out.o", 0), 1, inputs));
    EXPECT_EQ(errno, ERANGE);
    log.close();
    // The path records of the inputs were written; no dependency record was.
    BuildGraph reread;
    DependencyLog again;
    ASSERT_EQ(again.load(path, reread, err), LoadSuccess) << err;
    // The 140000 inputs and "out.o"; the oversized path from the start of the test left nothing
    // behind.
    EXPECT_EQ(again.nodeList().size(), 140001u);
    EXPECT_TRUE(again.records().empty());
}

TEST_F(DependencyLogFile, RecordsNeedALogOpenedForWriting)
{
    DependencyLog log;
    Node *output = graph.getNode("out.o", 0);
    // Adding fails both before the log is opened and after it is closed, and neither attempt
    // leaves bytes in the file, which ends up as the bare header.
    EXPECT_FALSE(log.addDeps(output, 1, {graph.getNode("a.h", 0)}));
    ASSERT_TRUE(log.openForWriting(path, err));
    log.close();
    EXPECT_FALSE(log.addDeps(output, 1, {graph.getNode("a.h", 0)}));
    EXPECT_EQ(fileBytes(path), header);
}

TEST_F(DependencyLogFile, VersionsAndDamagedTails)
{
    // A sound log to which the damaged tails are appended: 16 bytes of header, 12 for the path
    // "a.o" with id 0, and 20 for a record of that node with time 5 and itself as the input. That
    // makes 48 bytes, the length to which recovery must cut the file.
    const std::string good = header + word(8) + std::string("a.o\0", 4) + word(~0u) + word(0x80000010) + word(0)
                             + word(5) + word(0) + word(0);
    // kept tells whether the file still exists after loading; size is compared just when it does.
    struct Case {
        std::string bytes;
        const char *err;
        bool kept;
        size_t size;
    };
    // A wrong signature or version removes the file, while a damaged tail is cut off and the
    // records before it stay. The tails are a record that ends too early, a checksum for id 5
    // where id 1 is next, a size far beyond the file, an input id 9 that no path record defined,
    // and two stray bytes.
    const Case cases[] = {
        {header, "", true, header.size()},
        {std::string("# ninjadeps\n") + word(1), "deps log version change; rebuilding", false, 0},
        {std::string("# ninjadeps\n") + word(3), "bad deps log signature or version; starting over", false, 0},
        {std::string("# ninjadeps\n") + word(5), "bad deps log signature or version; starting over", false, 0},
        {"# ninjadep\n", "bad deps log signature or version; starting over", false, 0},
        {good + word(0x80000010) + word(0), "premature end of file; recovering", true, good.size()},
        {good + word(8) + std::string("b.o\0", 4) + word(~5u), "premature end of file; recovering", true, good.size()},
        {good + word(0x7ffff000), "premature end of file; recovering", true, good.size()},
        {good + word(0x80000010) + word(0) + word(5) + word(0) + word(9), "premature end of file; recovering", true,
         good.size()},
        {good + "\x01\x02", "premature end of file; recovering", true, good.size()},
    };
    for (const Case &c : cases) {
        folder.write(".ninja_deps", c.bytes);
        BuildGraph caseGraph;
        DependencyLog log;
        std::string caseErr;
        // Damage still counts as success, since the caller can go on with what is left; the text
        // in caseErr is a warning. A log that does not exist has a result of its own, checked
        // after the loop.
        EXPECT_EQ(log.load(path, caseGraph, caseErr), LoadSuccess);
        EXPECT_EQ(caseErr, c.err);
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(path)), c.kept);
        if (c.kept) {
            EXPECT_EQ(fileBytes(path).size(), c.size);
        }
    }
    DependencyLog log;
    EXPECT_EQ(log.load(folder.path() + "/none", graph, err), LoadNotFound);
}

TEST_F(DependencyLogFile, RecompactsManySupersededRecordsDensely)
{
    MemoryFileReader reader;
    ASSERT_TRUE(parseManifest(graph, reader,
                              "rule cc\n  command = cc\n  deps = gcc\nbuild live.o: cc live.c\nbuild dead.o: phony\n",
                              err));
    // Ids belong to one log, but the graph is used for several. Setting them back to -1 keeps a
    // node from seeming to be recorded already in the next log.
    auto forgetIds = [this] {
        for (auto &node : graph.paths)
            node.second->id = -1;
    };
    // The two counts lie on either side of the limit for rewriting: with 1000 records for two
    // outputs the file stays as it is, with 1001 it is recompacted.
    for (int records : {1000, 1001}) {
        std::remove(path.c_str());
        forgetIds();
        {
            DependencyLog log;
            ASSERT_TRUE(log.openForWriting(path, err));
            Node *stale = graph.getNode("stale.h", 0);
            Node *header = graph.getNode("live.h", 0);
            // "dead.o" comes from a phony edge, which has no deps binding, so its record is
            // dropped on recompaction. "stale.h" is used by that record alone and goes with it.
            ASSERT_TRUE(log.addDeps(graph.lookupNode("dead.o"), 1, {stale}));
            // The time changes with i, so no record is skipped as unchanged. Together with the one
            // for "dead.o" this makes exactly the wanted number.
            for (int i = 0; i < records - 1; ++i)
                ASSERT_TRUE(log.addDeps(graph.lookupNode("live.o"), i, {header}));
        }
        forgetIds();
        DependencyLog log;
        ASSERT_EQ(log.load(path, graph, err), LoadSuccess);
        const size_t before = fileBytes(path).size();
        // Recompaction happens when a loaded log is opened for writing, not during load, so the
        // size is taken between the two calls.
        ASSERT_TRUE(log.openForWriting(path, err));
        log.close();
        if (records == 1000) {
            EXPECT_EQ(fileBytes(path).size(), before);
            continue;
        }
        EXPECT_LT(fileBytes(path).size(), before);
        // The ids were 2 and 3 in the old log, after "dead.o" and "stale.h". The rewritten log
        // numbers the surviving nodes from 0 without gaps, and the dropped ones have no id.
        EXPECT_EQ(graph.lookupNode("live.o")->id, 0);
        EXPECT_EQ(graph.lookupNode("live.h")->id, 1);
        EXPECT_EQ(graph.lookupNode("dead.o")->id, -1);
        ASSERT_EQ(log.nodeList().size(), 2u);
        ASSERT_TRUE(log.depsOf(graph.lookupNode("live.o")));
        // The newest record wins: the loop above ended with i = 1001 - 2 = 999.
        EXPECT_EQ(log.depsOf(graph.lookupNode("live.o"))->mtime, records - 2);
    }
}

TEST(DependencyLog, ReadsWhatNinjaWroteAndNinjaReadsWhatWeWrite)
{
    CMakeBuiltProject project;
    if (!project.failure.empty())
        GTEST_SKIP() << project.failure;
    RealDiskInterface disk;
    std::string err;
    const QString folder = project.build();
    const std::string theirs = project.folder.ninja({"-t", "deps"}, folder).out;
    ASSERT_NE(theirs.find("#deps"), std::string::npos);
    BuildGraph graph;
    DependencyLog log;
    const QString previous = QDir::currentPath();
    // The log's name and the paths in it are relative to the build folder. The earlier directory
    // is restored once the file is rewritten.
    QDir::setCurrent(folder);
    ASSERT_EQ(log.load(".ninja_deps", graph, err), LoadSuccess) << err;
    EXPECT_EQ(listDeps(log, disk), theirs);

    // Rewritten by us from scratch, ninja lists the same.
    std::remove(".ninja_deps");
    {
        // The nodes of the first graph already carry ids from the loaded log, so the rewritten log
        // gets a graph of its own.
        BuildGraph fresh;
        DependencyLog written;
        ASSERT_TRUE(written.openForWriting(".ninja_deps", err));
        // Going through the ids in order writes the outputs in the order in which they were
        // listed, which the text comparison at the end relies on.
        for (size_t id = 0; id < log.records().size(); ++id) {
            const DepsRecord *record = log.records()[id].get();
            if (!record)
                continue;
            std::vector<Node *> inputs;
            for (int i = 0; i < record->nodeCount; ++i)
                inputs.push_back(fresh.getNode(record->nodes[i]->path, 0));
            ASSERT_TRUE(written.addDeps(fresh.getNode(log.nodeList()[id]->path, 0), record->mtime, inputs));
        }
    }
    QDir::setCurrent(previous);
    EXPECT_EQ(project.folder.ninja({"-t", "deps"}, folder).out, theirs);
}

}  // namespace
