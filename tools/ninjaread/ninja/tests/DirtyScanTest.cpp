// The dirty scan and the implicit-dependency loader: times, depfiles, cycles, phony edges, and
// what ninja -n would run after a header changes.
#include <gtest/gtest.h>

#include <QDir>
#include <set>
#include <utime.h>

#include "CMakeBuiltProject.h"
#include "DependencyLog.h"
#include "DirtyScan.h"
#include "Explaining.h"
#include "MemoryFileReader.h"

using namespace ninja;

namespace {

// Files with times and contents, for the scan's stats and depfile reads.
class TimedDisk : public DiskInterface {
public:
    // A path without an entry counts as missing and has time 0. Times and contents are
    // independent, so a source needs just a time and a depfile just its content.
    std::map<std::string, int64_t> times;
    MemoryFileReader files;
    ReadStatus readFile(const std::string &path, std::string &contents, std::string &err) override
    {
        return files.readFile(path, contents, err);
    }
    int64_t stat(const std::string &path, std::string &) const override
    {
        const auto found = times.find(path);
        return found == times.end() ? 0 : found->second;
    }
    // The changing operations do nothing: folders and writes report success, and removal returns
    // 1, the result for a file that was not there.
    bool makeDir(const std::string &) override { return true; }
    bool writeFile(const std::string &, const std::string &) override { return true; }
    int removeFile(const std::string &) override { return 1; }
};

// One graph with its disk and error text. Set the times and depfiles first, then let run() parse a
// manifest and scan one target; dirty() reads the marks that the scan left on the nodes.
struct Scan {
    BuildGraph graph;
    TimedDisk disk;
    std::string err;

    bool run(const std::string &manifest, const std::string &target)
    {
        EXPECT_TRUE(parseManifest(graph, disk.files, manifest, err)) << err;
        // No logs are given, so the result rests on the times, the depfiles and the shape of the
        // graph.
        DirtyScan scan(graph, nullptr, nullptr, disk);
        std::vector<Node *> validations;
        return scan.scanTarget(graph.lookupNode(target), validations, err);
    }
    // The path has to be in the graph already, since the result of the lookup is used unchecked.
    bool dirty(const char *path) { return graph.lookupNode(path)->dirty; }
};

TEST(DirtyScan, TimesDecideAndTheFirstOfEqualInputsIsNewest)
{
    Scan scan;
    // "out" at 4 is older than its inputs at 5 and so dirty; "fresh" at 9 is newer than "a" and
    // stays clean. "all" has no file, and one dirty input is enough to make it dirty.
    scan.disk.times = {{"a", 5}, {"b", 5}, {"out", 4}, {"fresh", 9}};
    ASSERT_TRUE(scan.run("rule r\n  command = c\nbuild out: r a b\nbuild fresh: r a\nbuild all: phony out fresh\n",
                         "all"));
    EXPECT_TRUE(scan.dirty("out"));
    EXPECT_FALSE(scan.dirty("fresh"));
    EXPECT_TRUE(scan.dirty("all"));
    EXPECT_FALSE(scan.graph.lookupNode("out")->inEdge->outputsReady);
}

TEST(DirtyScan, ExplainsWhyWhileSwitchedOn)
{
    Scan scan;
    scan.disk.times = {{"a", 5}, {"out", 4}};
    // A global switch, so it is turned off again below to keep later tests quiet.
    explaining = true;
    testing::internal::CaptureStderr();
    // "a" at 5 is newer than "out" at 4, yet the text gives the missing input as the reason and
    // says nothing about times. "new" is not reached from "out", so it takes a second scan to
    // explain it.
    ASSERT_TRUE(scan.run("rule r\n  command = c\nbuild out: r a missing\nbuild new: r a\n", "out"));
    DirtyScan again(scan.graph, nullptr, nullptr, scan.disk);
    std::vector<Node *> validations;
    ASSERT_TRUE(again.scanTarget(scan.graph.lookupNode("new"), validations, scan.err));
    explaining = false;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ninja explain: missing has no in-edge and is missing\n"
              "ninja explain: missing is dirty\n"
              "ninja explain: output new doesn't exist\n");
}

TEST(DirtyScan, PhonyWithoutInputsIsDirtyButReady)
{
    Scan scan;
    ASSERT_TRUE(scan.run("build always: phony\n", "always"));
    // With no inputs and no file the target counts as dirty, so what depends on it is rebuilt; the
    // edge itself has nothing to run, so its outputs are ready.
    EXPECT_TRUE(scan.dirty("always"));
    EXPECT_TRUE(scan.graph.lookupNode("always")->inEdge->outputsReady);
}

TEST(DirtyScan, CycleIsReportedFromTheNodeThatClosedIt)
{
    Scan scan;
    // The scan starts at "b", but "b" is not part of the loop. Its edge needs "c", whose edge
    // needs "a", and "a" is an output of the first edge again; the message therefore starts and
    // ends with "a".
    EXPECT_FALSE(scan.run("rule r\n  command = c\nbuild a b: r c\nbuild c: r a\n", "b"));
    EXPECT_EQ(scan.err, "dependency cycle: a -> c -> a");
}

TEST(ImplicitDepLoader, DepfileOutputsAndInputs)
{
    // The content of the depfile and the expected error; an empty error means that the scan
    // succeeds. The depfile that names just "other.o" is no error, but one that names "out.o" and
    // an undeclared output is.
    const std::pair<const char *, const char *> cases[] = {
        {"./out.o: x.h ./sub/../y.h", ""},
        {"out.o ./other.o: x.h", "out.o.d: depfile mentions './other.o' as an output, but no such output was declared"},
        {"other.o: x.h", ""},
        {": x.h", "out.o.d: no outputs declared"},
        {"out.o x.h", "out.o.d: expected ':' in depfile"},
    };
    for (const auto &c : cases) {
        Scan scan;
        scan.disk.files.files["out.o.d"] = c.first;
        // The output is newer than its inputs, so times give no reason to rebuild and just the
        // depfile can change the result.
        scan.disk.times = {{"out.o", 5}, {"src.c", 1}, {"x.h", 1}, {"y.h", 1}};
        const bool scanned = scan.run("rule cc\n  command = cc\n  depfile = $out.d\nbuild out.o: cc src.c || order\n"
                                      "build order: phony\n",
                                      "out.o");
        EXPECT_EQ(scanned, *c.second == '\0') << c.first;
        EXPECT_EQ(scan.err, c.second);
        const Edge *edge = scan.graph.lookupNode("out.o")->inEdge;
        if (std::string(c.first).rfind("./out.o", 0) == 0) {
            std::vector<std::string> inputs;
            edge->collectInputs(false, inputs);
            // Inputs from the depfile go after the explicit "src.c" and before the order-only
            // "order", with their paths normalised: "./sub/../y.h" becomes "y.h". The two added
            // ones are counted as implicit.
            EXPECT_EQ(inputs, (std::vector<std::string>{"src.c", "x.h", "y.h", "order"}));
            EXPECT_EQ(edge->implicitDeps, 2);
            EXPECT_FALSE(scan.dirty("out.o"));
        } else if (scanned) {
            EXPECT_TRUE(edge->depsMissing);  // a depfile about another output is stale
        }
    }
}

TEST(DirtyScan, SeesATouchedHeaderAsNinjaDoes)
{
    CMakeBuiltProject project;
    if (!project.failure.empty())
        GTEST_SKIP() << project.failure;
    // A second later than anything built, so coarse file times cannot hide the change.
    const std::string header = project.source().toStdString() + "/lib/util.h";
    struct utimbuf later = {time(nullptr) + 2, time(nullptr) + 2};
    ASSERT_EQ(utime(header.c_str(), &later), 0);
    const std::string dryRun = project.folder.ninja({"-n", "-v"}, project.build()).out;
    std::set<std::string> theirs;
    // The lines look like "[1/3] cc -c x.c"; the part after the first "] " is the bare command.
    for (const QString &line : QString::fromStdString(dryRun).split('\n', Qt::SkipEmptyParts))
        theirs.insert(line.section("] ", 1).toStdString());
    // At least two commands must depend on the header, so that the comparison below cannot pass on
    // two empty sets.
    ASSERT_GE(theirs.size(), 2u) << dryRun;

    BuildGraph graph;
    std::string err;
    ASSERT_TRUE(loadManifestIn(project.build(), graph, err)) << err;
    const QString previous = QDir::currentPath();
    // The paths in the manifest and in the log are relative to the build folder, and the disk's
    // stat calls depend on the current directory.
    QDir::setCurrent(project.build());
    RealDiskInterface disk;
    DependencyLog deps;
    ASSERT_EQ(deps.load(".ninja_deps", graph, err), LoadSuccess) << err;
    DirtyScan scan(graph, nullptr, &deps, disk);
    std::vector<Node *> validations;
    for (Node *target : graph.defaultNodes(err))
        ASSERT_TRUE(scan.scanTarget(target, validations, err)) << err;
    QDir::setCurrent(previous);
    std::set<std::string> ours;
    // Edges that the scan did not reach are not needed for the default targets, and phony edges
    // have no command to list. The sets leave the order of the commands out of the comparison.
    for (const Edge *edge : graph.edges)
        if (!edge->isPhony() && edge->visitMark == Edge::Visited && edge->outputs[0]->dirty)
            ours.insert(edge->evaluateCommand(false));
    EXPECT_EQ(ours, theirs);
}

}  // namespace
