// The build graph: built-in pools and rule, nodes, outputs, roots, defaults and pool scheduling.
#include <gtest/gtest.h>

#include "MemoryFileReader.h"

using namespace ninja;

namespace {

TEST(BuildGraph, NewGraphHoldsTheBuiltIns)
{
    BuildGraph graph;
    EXPECT_EQ(graph.lookupPool(""), &defaultPool);
    EXPECT_EQ(graph.lookupPool("console"), &consolePool);
    EXPECT_EQ(graph.bindings.lookupRule("phony"), &phonyRule);
    EXPECT_TRUE(graph.paths.empty());
    std::string err;
    // No edges at all is not an error, unlike a graph with edges but no root.
    EXPECT_TRUE(graph.rootNodes(err).empty());
    EXPECT_EQ(err, "");
    testing::internal::CaptureStdout();
    graph.dump();
    // The pool line shows name and currentUse/depth; the nameless default pool is left out.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "resource_pools:\nconsole (0/1) ->\n");
}

TEST(BuildGraph, NodesOutputsAndDefaults)
{
    BuildGraph graph;
    Node *a = graph.getNode("a", 0);
    EXPECT_EQ(graph.getNode("a", 0), a);
    // Lookup goes by exact bytes and does not normalise, so "./a" is not "a".
    EXPECT_EQ(graph.lookupNode("./a"), nullptr);
    Edge *first = graph.addEdge(&phonyRule);
    Edge *second = graph.addEdge(&phonyRule);
    EXPECT_EQ(second->id, 1u);
    std::string err;
    EXPECT_TRUE(graph.addOutput(first, "a", 0, err));
    EXPECT_FALSE(graph.addOutput(second, "a", 0, err));
    EXPECT_EQ(err, "multiple rules generate a");
    // The refused output leaves no trace on the second edge, and the node keeps its first
    // producer.
    EXPECT_TRUE(second->outputs.empty());
    EXPECT_EQ(a->inEdge, first);
    // One edge naming an output twice gets its own message, distinct from two edges competing for
    // it.
    EXPECT_FALSE(graph.addOutput(first, "a", 0, err));
    EXPECT_EQ(err, "a is defined as an output multiple times");

    EXPECT_FALSE(graph.addDefault("b", err));
    EXPECT_EQ(err, "unknown target 'b'");
    ASSERT_TRUE(graph.addDefault("a", err));
    // Naming a default twice is accepted and both entries stay.
    ASSERT_TRUE(graph.addDefault("a", err));
    EXPECT_EQ(graph.defaultNodes(err), (std::vector<Node *>{a, a}));
}

TEST(BuildGraph, RootsNearestPathsAndReset)
{
    BuildGraph graph;
    MemoryFileReader reader;
    std::string err;
    ASSERT_TRUE(parseManifest(graph, reader, "build lib.a: phony x.o\nbuild app app.map: phony lib.a\n", err));
    std::vector<Node *> roots = graph.rootNodes(err);
    // lib.a feeds the second edge, so only app and app.map have no consumer.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->path, "app");
    // Without a default statement the roots serve as defaults.
    EXPECT_EQ(graph.defaultNodes(err), roots);
    // "lib.b" is one changed letter away from lib.a, while the run of z is too far from every
    // path.
    EXPECT_EQ(graph.nearestNode("lib.b")->path, "lib.a");
    EXPECT_EQ(graph.nearestNode("zzzzzzzz"), nullptr);

    // Sets state by hand so that reset has something to undo; -1 is also the mtime of a fresh
    // node.
    graph.lookupNode("app")->dirty = true;
    graph.lookupNode("app")->mtime = 5;
    graph.edges[0]->outputsReady = true;
    graph.reset();
    EXPECT_FALSE(graph.lookupNode("app")->dirty);
    EXPECT_EQ(graph.lookupNode("app")->mtime, -1);
    EXPECT_FALSE(graph.edges[0]->outputsReady);

    BuildGraph cycle;
    // Each node is an input of the other's edge, so neither can be a root although edges exist.
    ASSERT_TRUE(parseManifest(cycle, reader, "build a: phony b\nbuild b: phony a\n", err));
    EXPECT_TRUE(cycle.rootNodes(err).empty());
    EXPECT_EQ(err, "could not determine root nodes of build graph");
}

TEST(BuildGraph, DebugDumpsOfNodesAndEdges)
{
    BuildGraph graph;
    MemoryFileReader reader;
    std::string err;
    ASSERT_TRUE(parseManifest(graph, reader, "pool p\n  depth = 2\nbuild out: phony in |@ v\n  pool = p\n", err));
    const Edge *edge = graph.edges[0];
    testing::internal::CaptureStdout();
    edge->dump("> ");
    graph.lookupNode("in")->dump("");
    const std::string text = testing::internal::GetCapturedStdout();
    char address[32];
    // The address changes from run to run, so the expected line is built from the edge's own
    // pointer.
    std::snprintf(address, sizeof address, "0x%p", static_cast<const void *>(edge));
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              std::string("> [ in --phony-> out  validations v (in pool 'p')] ") + address + "\n");
    EXPECT_NE(text.find(" <in 0x"), std::string::npos);
    EXPECT_NE(text.find("> mtime: -1 (:missing), (: clean), no in-edge\n out edges:\n +- [ in --phony-> out "),
              std::string::npos);
}

TEST(Pool, TakesReadyEdgesUpToItsDepth)
{
    BuildGraph graph;
    Pool pool("link", 2);
    std::vector<Edge *> edges;
    for (int i = 0; i < 3; ++i) {
        edges.push_back(graph.addEdge(&phonyRule));
        pool.queueEdge(edges.back());
    }
    // edges[2] has the highest id and would come last on a tie; priority 0 puts it first, above
    // the default the others keep.
    edges[2]->priority = 0;  // queued with a priority set
    // The priority changed while the edge sat in the sorted set, so the set is emptied and
    // refilled to restore its order.
    pool.delayed.clear();
    for (Edge *edge : edges)
        pool.queueEdge(edge);
    EdgePriorityQueue ready;
    pool.takeReadyEdges(ready);
    EXPECT_EQ(pool.currentUse, 2);
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(ready.top(), edges[2]);
    EXPECT_EQ(pool.delayed.size(), 1u);
    EdgePriorityQueue none;
    // Two of two slots are in use, so the third edge stays delayed.
    pool.takeReadyEdges(none);
    EXPECT_TRUE(none.empty());
    pool.noteEdgeFinished(edges[2]);
    EXPECT_EQ(pool.currentUse, 1);
    Pool unlimited("u", 0);
    unlimited.noteEdgeStarted(edges[0]);
    EXPECT_EQ(unlimited.currentUse, 0);
}

}  // namespace
