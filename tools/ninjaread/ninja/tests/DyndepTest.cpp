// Dyndep files: their syntax and errors, and how their records change the graph.
#include <gtest/gtest.h>

#include "DyndepFileLoader.h"
#include "MemoryFileReader.h"

using namespace ninja;

namespace {

// Reads the disk as the memory reader's files; the loader only reads.
class MemoryDisk : public DiskInterface {
public:
    // Filled by the tests before loading; the manifest parser also takes it as its reader.
    MemoryFileReader files;
    ReadStatus readFile(const std::string &path, std::string &contents, std::string &err) override
    {
        return files.readFile(path, contents, err);
    }
    // Every path counts as missing, which does not matter here because these tests load dyndep
    // files without scanning times.
    int64_t stat(const std::string &, std::string &) const override { return 0; }
    bool makeDir(const std::string &) override { return true; }
    bool writeFile(const std::string &, const std::string &) override { return true; }
    int removeFile(const std::string &) override { return 1; }
};

// "out" has one input of each kind besides "dd", and an implicit output, so that the tests can see
// where new entries are inserted. "out" and "other" name "dd" as their dyndep file; "made" has a
// build statement but no such binding.
const char *const manifest = "rule r\n  command = c\n"
                             "build out | out.imp: r in | imp || dd order\n  dyndep = dd\n"
                             "build other: r in2 || dd\n  dyndep = dd\n"
                             "build dd: r dd.in\n"
                             "build made: r\n";

TEST(DyndepParser, ErrorsOfTheFile)
{
    const std::pair<const char *, const char *> cases[] = {
        {"build out: dyndep\n", "dd:1: expected 'ninja_dyndep_version = ...'\n"},
        {"", "dd:1: expected 'ninja_dyndep_version = ...'\n"},
        {"ninja_dyndep_version = 1\nninja_dyndep_version = 1\n", "dd:2: unexpected identifier\n"},
        {"ninja_dyndep_version = 1.1\n", "dd:1: unsupported 'ninja_dyndep_version = 1.1'\n"
                                         "ninja_dyndep_version = 1.1\n                          ^ near here"},
        {"version = 1\n", "dd:1: expected 'ninja_dyndep_version = ...'\nversion = 1\n           ^ near here"},
        {"ninja_dyndep_version = 1.0.3\nbuild nothing: dyndep\n",
         "dd:2: no build statement exists for 'nothing'\nbuild nothing: dyndep\n             ^ near here"},
        {"ninja_dyndep_version = 1\nbuild out: dyndep\nbuild out.imp: dyndep\n",
         "dd:3: multiple statements for 'out.imp'\nbuild out.imp: dyndep\n             ^ near here"},
        {"ninja_dyndep_version = 1\nbuild out other: dyndep\n",
         "dd:2: explicit outputs not supported\nbuild out other: dyndep\n               ^ near here"},
        {"ninja_dyndep_version = 1\nbuild out: r\n",
         "dd:2: expected build command name 'dyndep'\nbuild out: r\n           ^ near here"},
        {"ninja_dyndep_version = 1\nbuild out: dyndep in\n",
         "dd:2: explicit inputs not supported\nbuild out: dyndep in\n                    ^ near here"},
        {"ninja_dyndep_version = 1\nbuild out: dyndep || x\n",
         "dd:2: order-only inputs not supported\nbuild out: dyndep || x\n                  ^ near here"},
        {"ninja_dyndep_version = 1\nbuild out: dyndep | x |@ v\n",
         "dd:2: expected newline, got '|@'\nbuild out: dyndep | x |@ v\n                      ^ near here"},
        {"ninja_dyndep_version = 1\nbuild out: dyndep\n  other = 1\n",
         "dd:3: binding is not 'restat'\n  other = 1\n           ^ near here"},
        {"ninja_dyndep_version = 1\nbuild out: dyndep\n  restat = 1\n  restat = 1\n", "dd:4: unexpected indent\n"},
        {"ninja_dyndep_version = 1\nbuild out: dyndep | $x\n", "dd:3: empty path\n"},
    };
    for (const auto &c : cases) {
        // Graph, reader and table are new for each row, so a statement recorded by one row cannot
        // count as a duplicate in the next.
        BuildGraph graph;
        MemoryFileReader reader;
        std::string err;
        ASSERT_TRUE(parseManifest(graph, reader, manifest, err)) << err;
        reader.files["dd"] = c.first;
        DyndepTable table;
        DyndepParser parser(graph, reader, table);
        EXPECT_FALSE(parser.load("dd", err)) << c.first;
        EXPECT_EQ(err, c.second) << c.first;
    }
}

TEST(DyndepFileLoader, RecordsExtendTheEdge)
{
    BuildGraph graph;
    MemoryDisk disk;
    std::string err;
    ASSERT_TRUE(parseManifest(graph, disk.files, manifest, err)) << err;
    // Adds an output, an input and restat to "out". The record for "other" adds nothing but is
    // needed, because an edge that names the file has to be mentioned in it.
    disk.files.files["dd"] = "ninja_dyndep_version = 1\nbuild out | new.out: dyndep | new.in\n  restat = 1\n"
                             "build other: dyndep\n";
    Node *dd = graph.lookupNode("dd");
    // Parsing the manifest sets this mark on the node of the dyndep file, and loading that file
    // clears it.
    ASSERT_TRUE(dd->dyndepPending);
    DyndepFileLoader loader(graph, disk);
    DyndepTable table;
    ASSERT_TRUE(loader.loadDyndeps(dd, table, err)) << err;
    EXPECT_FALSE(dd->dyndepPending);
    EXPECT_EQ(table.size(), 2u);
    const Edge *edge = graph.lookupNode("out")->inEdge;
    std::vector<std::string> inputs;
    edge->collectInputs(false, inputs);
    // "new.in" goes after the implicit input that was there and before the order-only ones. The
    // kinds are told apart by counts from the end, so another place would turn it into a different
    // kind of input.
    EXPECT_EQ(inputs, (std::vector<std::string>{"in", "imp", "new.in", "dd", "order"}));
    EXPECT_EQ(edge->implicitDeps, 2);
    EXPECT_EQ(edge->orderOnlyDeps, 2);
    EXPECT_EQ(edge->outputs.back()->path, "new.out");
    // "out.imp" from the manifest and "new.out" from the record, which is appended at the end of
    // the outputs.
    EXPECT_EQ(edge->implicitOuts, 2);
    // The new nodes are linked back to the edge as well, so the graph can be followed from either
    // side.
    EXPECT_EQ(graph.lookupNode("new.out")->inEdge, edge);
    EXPECT_EQ(graph.lookupNode("new.in")->outEdges.back(), edge);
    EXPECT_TRUE(edge->bindingBool("restat"));
}

TEST(DyndepFileLoader, RestatStaysWithItsEdge)
{
    // The rule names the dyndep file, so neither edge has binding lines: both share the file's scope.
    BuildGraph graph;
    MemoryDisk disk;
    std::string err;
    ASSERT_TRUE(parseManifest(graph, disk.files,
                              "top = t\nrule r\n  command = c $top\n  dyndep = dd\nrule plain\n  command = p\n"
                              "build dd: plain\nbuild out: r || dd\nbuild side: plain\n",
                              err))
        << err;
    disk.files.files["dd"] = "ninja_dyndep_version = 1\nbuild out: dyndep\n  restat = 1\n";
    DyndepFileLoader loader(graph, disk);
    ASSERT_TRUE(loader.loadDyndeps(graph.lookupNode("dd"), err)) << err;
    const Edge *out = graph.lookupNode("out")->inEdge;
    // The binding must be visible from "out" alone; the checks below look at an edge that shares
    // the scope and at the scope itself.
    EXPECT_TRUE(out->bindingBool("restat"));
    // The edge still finds variables of the file after the load: $top gives "t".
    EXPECT_EQ(out->binding("command"), "c t");
    EXPECT_FALSE(graph.lookupNode("side")->inEdge->bindingBool("restat"));
    EXPECT_EQ(graph.bindings.lookupVariable("restat"), "");
}

TEST(DyndepFileLoader, RecordsAndBindingsMustMatch)
{
    // The first file leaves out "other", although that edge names it. The second mentions "made",
    // whose edge does not name the file. The third claims "made" as an extra output of "out", but
    // another edge already produces it.
    const std::pair<const char *, const char *> cases[] = {
        {"ninja_dyndep_version = 1\nbuild out: dyndep\n", "'other' not mentioned in its dyndep file 'dd'"},
        {"ninja_dyndep_version = 1\nbuild out: dyndep\nbuild other: dyndep\nbuild made: dyndep\n",
         "dyndep file 'dd' mentions output 'made' whose build statement does not have a dyndep binding for the file"},
        {"ninja_dyndep_version = 1\nbuild out | made: dyndep\nbuild other: dyndep\n", "multiple rules generate made"},
    };
    for (const auto &c : cases) {
        BuildGraph graph;
        MemoryDisk disk;
        std::string err;
        ASSERT_TRUE(parseManifest(graph, disk.files, manifest, err)) << err;
        disk.files.files["dd"] = c.first;
        DyndepFileLoader loader(graph, disk);
        EXPECT_FALSE(loader.loadDyndeps(graph.lookupNode("dd"), err));
        EXPECT_EQ(err, c.second);
        // The mark is cleared even when loading fails, so it does not tell whether the records
        // were applied; the return value does.
        EXPECT_FALSE(graph.lookupNode("dd")->dyndepPending);
    }
    // The last case has no content for "dd" in the memory reader, so the read itself fails and the
    // message names the file and the reason.
    BuildGraph graph;
    MemoryDisk disk;
    std::string err;
    ASSERT_TRUE(parseManifest(graph, disk.files, manifest, err)) << err;
    DyndepFileLoader loader(graph, disk);
    EXPECT_FALSE(loader.loadDyndeps(graph.lookupNode("dd"), err));
    EXPECT_EQ(err, "loading 'dd': No such file or directory");
}

}  // namespace
