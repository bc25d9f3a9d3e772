// The edge environment: $in, $out, quoting, the order of bindings and rule-variable cycles.
#include <gtest/gtest.h>

#include "MemoryFileReader.h"

using namespace ninja;

namespace {

// The returned edge is reached through the caller's graph, so callers keep that graph alive while
// they use it. Null comes back if the output has no node or no producing edge. A failed parse is
// reported with EXPECT, because ASSERT needs a void function.
const Edge *edgeOf(BuildGraph &graph, const char *manifest, const char *output)
{
    MemoryFileReader reader;
    std::string err;
    EXPECT_TRUE(parseManifest(graph, reader, manifest, err)) << err;
    const Node *node = graph.lookupNode(output);
    return node ? node->inEdge : nullptr;
}

TEST(EdgeEnv, InputsAndOutputsOfTheirGroups)
{
    BuildGraph graph;
    const Edge *edge = edgeOf(graph,
                              "rule r\n  command = [$in] [$out]\n  description = $in_newline\n"
                              "build o1 'o 2' | imp: r a 'b c' | i || oo\n",
                              "o1");
    ASSERT_TRUE(edge);
    // Quotes mean nothing to the manifest, so 'b c' is two paths, 'b and c'. For the shell, such a
    // path is wrapped in single quotes and its own quote becomes '\'', which turns 'b into
    // ''\''b'. Neither the implicit and order-only inputs i and oo nor the implicit output imp
    // show up.
    EXPECT_EQ(edge->evaluateCommand(false), "[a ''\\''b' 'c'\\'''] [o1 ''\\''o' '2'\\''']");
    EXPECT_EQ(edge->binding("in_newline"), "a\n''\\''b'\n'c'\\'''");
    std::vector<std::string> inputs;
    edge->collectInputs(false, inputs);
    // Unlike $in, this collects implicit and order-only inputs as well. The flag false gives raw
    // paths, and true, further down, gives them shell-quoted.
    EXPECT_EQ(inputs, (std::vector<std::string>{"a", "'b", "c'", "i", "oo"}));

    BuildGraph spaced;
    const Edge *quoted = edgeOf(spaced, "rule r\n  command = c $in\n  depfile = $out.d\nbuild x$ y: r p$ q\n", "x y");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->binding("command"), "c 'p q'");
    // A file name to open must not carry shell quotes, so this is x y.d and not 'x y'.d.
    EXPECT_EQ(quoted->unescapedDepfile(), "x y.d");
    inputs.clear();
    quoted->collectInputs(true, inputs);
    EXPECT_EQ(inputs, (std::vector<std::string>{"'p q'"}));
}

TEST(EdgeEnv, EdgeBindingsOverrideTheRuleWhichOverridesTheFile)
{
    BuildGraph graph;
    edgeOf(graph,
           "flags = file\nrule r\n  command = cc $flags $description\n  description = rule-d\n"
           "  rspfile = $out.rsp\n  rspfile_content = $in\n"
           "build a: r x\n  description = edge-d\nbuild b: r y\n  flags = edge\nbuild c: phony\n",
           "a");
    const Edge *a = graph.lookupNode("a")->inEdge;
    // The description comes from the edge and hides rule-d. Neither the edge nor the rule sets
    // flags, so the file's value is used.
    EXPECT_EQ(a->evaluateCommand(false), "cc file edge-d");
    // With true the response file's content is appended, so a change in that content changes the
    // text even if the command line stays the same.
    EXPECT_EQ(a->evaluateCommand(true), "cc file edge-d;rspfile=x");
    EXPECT_EQ(a->unescapedRspfile(), "a.rsp");
    EXPECT_EQ(graph.lookupNode("b")->inEdge->evaluateCommand(false), "cc edge rule-d");
    const Edge *c = graph.lookupNode("c")->inEdge;
    EXPECT_EQ(c->binding("nothing"), "");
    EXPECT_FALSE(c->bindingBool("restat"));
    EXPECT_EQ(c->evaluateCommand(true), c->evaluateCommand(false));
    EXPECT_TRUE(c->isPhony());
    EXPECT_TRUE(c->isPhonySelfLoopCandidate());
    EXPECT_FALSE(a->isPhony());

    BuildGraph zero;
    const Edge *restat = edgeOf(zero, "rule r\n  command = c\n  restat = 0\nbuild a: r\n", "a");
    // The value 0 still counts as true, whereas the unset restat of c above is false: the text is
    // not read as a number.
    EXPECT_TRUE(restat->bindingBool("restat"));
}

TEST(EdgeEnv, AllInputsReadyFollowsTheProducers)
{
    BuildGraph graph;
    const Edge *edge = edgeOf(graph, "build gen: phony\nbuild out: phony gen src\n", "out");
    // Just gen holds the edge back; src has no producer to wait for.
    EXPECT_FALSE(edge->allInputsReady());
    graph.lookupNode("gen")->inEdge->outputsReady = true;
    EXPECT_TRUE(edge->allInputsReady());
}

// In the second half big grows from 16 bytes to 16 MiB in 20 doublings. The description is then 64
// MiB, exactly the limit, and the command would be four times that.
TEST(EdgeEnv, CycleAmongRuleVariablesEndsTheProgram)
{
    // The exit happens in a child process, so the test program survives it. The chain in the
    // message begins at description, the first name reached through a reference, not at command,
    // where the evaluation starts.
    EXPECT_EXIT(
        {
            BuildGraph graph;
            const Edge *edge = edgeOf(graph,
                                      "rule r\n  command = $description\n  description = $command\nbuild a: r\n", "a");
            edge->evaluateCommand(false);
        },
        testing::ExitedWithCode(1), "ninja: fatal: cycle in rule variables: description -> command -> description");
    // A rule variable that grows without end stops at the size limit.
    EXPECT_EXIT(
        {
            BuildGraph graph;
            std::string big = "big = 0123456789abcdef\n";
            for (int i = 0; i < 20; ++i)
                big += "big = $big$big\n";
            const Edge *edge = edgeOf(graph,
                                      (big + "rule r\n  command = $description$description$description$description\n"
                                             "  description = $big$big$big$big\nbuild a: r\n")
                                          .c_str(),
                                      "a");
            edge->evaluateCommand(false);
        },
        testing::ExitedWithCode(1), "ninja: fatal: variable expansion exceeds 67108864 bytes");
}

}  // namespace
