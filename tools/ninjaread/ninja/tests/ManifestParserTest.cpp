// The manifest parser: what each statement puts in the graph, its exact error messages, and
// hostile manifests that must end in an error.
#include <climits>

#include <gtest/gtest.h>

#include "MemoryFileReader.h"
#include "NinjaPeer.h"

using namespace ninja;

namespace {

// One failing manifest with its whole error text. Two tests run over the same table: the first
// holds the parser to the message, the second holds the parser's message to what an installed
// ninja prints, for the entries that allow it.
struct ErrorCase {
    const char *manifest;
    const char *message;
    bool asPeer;  // ninja 1.11 prints the same; newer wording otherwise
};

// Each manifest fails with exactly this text (file, line, message, context and caret).
const ErrorCase errorCases[] = {
    {"build a b\n", "build.ninja:1: expected ':', got newline ($ also escapes ':')\nbuild a b\n         ^ near here", true},
    {"rule cc\n  command = c\nbuild a: cc || o | i\n", "build.ninja:3: expected newline, got '|'\nbuild a: cc || o | i\n                 ^ near here", true},
    {"rule cc\n  command = c\n\n  description = d\n", "build.ninja:4: unexpected indent\n", true},
    {"rule cc\n  description = d\n", "build.ninja:3: expected 'command =' line\n", true},
    {"rule cc\n  command = c\n  rspfile = r\n", "build.ninja:4: rspfile and rspfile_content need to be both specified\n", true},
    {"rule cc\n  rspfile = r\n", "build.ninja:3: rspfile and rspfile_content need to be both specified\n", true},
    {"rule cc\n  foo = bar\n", "build.ninja:2: unexpected variable 'foo'\n  foo = bar\n           ^ near here", true},
    {"pool p\nbuild a: phony\n", "build.ninja:2: expected 'depth =' line\n", true},
    {"pool p\n  depth = -1\n", "build.ninja:2: invalid pool depth\n  depth = -1\n            ^ near here", true},
    {"pool p\n  depth = 1\npool p\n  depth = 2\n", "build.ninja:3: duplicate pool 'p'\npool p\n      ^ near here", true},
    {"pool p\n  size = 1\n", "build.ninja:2: unexpected variable 'size'\n  size = 1\n          ^ near here", true},
    {"rule phony\n  command = x\n", "build.ninja:1: duplicate rule 'phony'\nrule phony\n          ^ near here", true},
    {"rule cc\n  command = c\nrule cc\n  command = d\n", "build.ninja:3: duplicate rule 'cc'\nrule cc\n       ^ near here", true},
    {"build a: phony\nbuild a: phony\n", "build.ninja:3: multiple rules generate a\n", true},
    {"build a a: phony\n", "build.ninja:2: a is defined as an output multiple times\n", false},
    {"default nowhere\n", "build.ninja:1: unknown target 'nowhere'\ndefault nowhere\n               ^ near here", true},
    {"default\n", "build.ninja:1: expected target name\ndefault\n       ^ near here", true},
    {"build a: nope\n", "build.ninja:1: unknown build rule 'nope'\nbuild a: nope\n         ^ near here", true},
    {"build a:\n", "build.ninja:1: expected build command name\nbuild a:\n        ^ near here", true},
    {"build : phony\n", "build.ninja:1: expected path\nbuild : phony\n      ^ near here", true},
    {"build a: phony\n  pool = nope\n", "build.ninja:3: unknown pool name 'nope'\n", true},
    {"build $x: phony\n", "build.ninja:2: empty path\n", true},
    {"rule cc\n  command = c\n  dyndep = dd\nbuild a: cc b\n", "build.ninja:5: dyndep 'dd' is not an input\n", true},
    {"x = ${}\n", "build.ninja:1: bad $-escape (literal $ must be written as $$)\nx = ${}\n    ^ near here", true},
    {"x = $%\n", "build.ninja:1: bad $-escape (literal $ must be written as $$)\nx = $%\n    ^ near here", true},
    {"\tx = 1\n", "build.ninja:1: tabs are not allowed, use spaces\n", true},
    {"build a: phony b", "build.ninja:1: unexpected EOF\nbuild a: phony b\n                ^ near here", true},
    {"x = 1", "build.ninja:1: unexpected EOF\nx = 1\n     ^ near here", true},
    {"x = 1\n# comment", "build.ninja:2: lexing error\n", true},
    {"x = 1\n  y = 2\n", "build.ninja:2: unexpected indent\n", true},
    {"= 1\n", "build.ninja:1: unexpected '='\n", true},
    {"x 1\n", "build.ninja:1: expected '=', got identifier\nx 1\n  ^ near here", true},
    {"include\n", "build.ninja:1: loading '': No such file or directory\ninclude\n       ^ near here", true},
    {"include missing.ninja\n", "build.ninja:1: loading 'missing.ninja': No such file or directory\ninclude missing.ninja\n                     ^ near here", true},
    {"rule\n", "build.ninja:1: expected rule name\nrule\n    ^ near here", true},
    {"pool\n", "build.ninja:1: expected pool name\npool\n    ^ near here", true},
    {"build a: phony\n  = x\n", "build.ninja:2: expected variable name\n  = x\n  ^ near here", true},
    {"x = a\rb\n", "build.ninja:1: lexing error\nx = a\rb\n     ^ near here", true},
};

TEST(ManifestParser, ErrorsNameFileLineAndColumnWithExactMessages)
{
    for (const ErrorCase &c : errorCases) {
        // A failed load keeps what it had already added, so a graph shared between cases would
        // produce false duplicates of rules, pools and outputs.
        BuildGraph graph;
        MemoryFileReader reader;
        std::string err;
        EXPECT_FALSE(parseManifest(graph, reader, c.manifest, err)) << c.manifest;
        EXPECT_EQ(err, c.message) << c.manifest;
    }
}

TEST(ManifestParser, ErrorsReadAsNinjaPrintsThem)
{
    // The skip also leaves the test body, so nothing below runs without the program.
    if (!PeerFolder::ninjaInstalled())
        GTEST_SKIP() << "ninja is not installed";
    for (const ErrorCase &c : errorCases) {
        if (!c.asPeer)
            continue;
        BuildGraph graph;
        MemoryFileReader reader;
        std::string err;
        // The result is not checked here, as the test above does that; this call is needed for its
        // error text.
        parseManifest(graph, reader, c.manifest, err);
        PeerFolder folder;
        folder.write("build.ninja", c.manifest);
        // The dry run -n keeps ninja from running commands. Its prefix and closing newline are
        // added here because the parser's own message has neither.
        EXPECT_EQ(folder.ninja({"-n"}).err, "ninja: error: " + err + "\n") << c.manifest;
    }
}

TEST(ManifestParser, BuildStatementGroupsAndCounts)
{
    BuildGraph graph;
    MemoryFileReader reader;
    std::string err;
    ASSERT_TRUE(parseManifest(graph, reader,
                              "rule cc\n  command = cc $in -o $out\n"
                              "build ./out.o | out.d: cc src/../a.c b.c | h.h || gen |@ check\n"
                              "build gen check: phony\n"
                              "default out.o\n",
                              err))
        << err;
    // The statement with the two outputs gen and check is a single edge, so there are two edges
    // and not three.
    ASSERT_EQ(graph.edges.size(), 2u);
    const Edge *edge = graph.edges[0];
    ASSERT_EQ(edge->outputs.size(), 2u);
    // Paths are normalised before they become nodes: ./out.o is out.o and src/../a.c is a.c. That
    // is also why the default statement finds its target under the shorter name.
    EXPECT_EQ(edge->outputs[0]->path, "out.o");
    EXPECT_EQ(edge->implicitOuts, 1);
    // All input groups share one list, here a.c, b.c, h.h and gen, and the counts mark off its
    // tail: one implicit and one order-only leave two explicit. The validation is kept in a list
    // of its own and is not counted.
    ASSERT_EQ(edge->inputs.size(), 4u);
    EXPECT_EQ(edge->inputs[0]->path, "a.c");
    EXPECT_EQ(edge->implicitDeps, 1);
    EXPECT_EQ(edge->orderOnlyDeps, 1);
    ASSERT_EQ(edge->validations.size(), 1u);
    EXPECT_EQ(edge->validations[0]->path, "check");
    EXPECT_EQ(edge->evaluateCommand(false), "cc a.c b.c -o out.o");
    ASSERT_EQ(graph.defaults.size(), 1u);
    EXPECT_EQ(graph.defaults[0]->path, "out.o");
    // The node gen was first met as an input, before any statement produced it. The later
    // statement must attach its edge to that same node.
    EXPECT_EQ(graph.lookupNode("gen")->inEdge, graph.edges[1]);
}

TEST(ManifestParser, ScopesOfBindingsIncludesAndSubninjas)
{
    BuildGraph graph;
    MemoryFileReader reader;
    // An included file works in the scope of the file that names it, so this v replaces the outer
    // one and the rule r is known afterwards. A subninja gets a scope of its own, which is why it
    // may define r again.
    reader.files["inc.ninja"] = "v = included\nrule r\n  command = inc $v\n";
    reader.files["sub.ninja"] = "v = sub\nrule phony2\n  command = sub $v\nrule r\n  command = shadow\n"
                                "build s: r\nbuild t: phony2\n";
    std::string err;
    ASSERT_TRUE(parseManifest(graph, reader,
                              "y = top\nv = old\nv = $v-new\n"
                              "include inc.ninja\n"
                              "subninja sub.ninja\n"
                              "build e: r\n  y = edge\n  x = $y\n"
                              "build f: r\n",
                              err))
        << err;
    // The value goes from old to old-new and then to included; the assignment inside the subninja
    // must not reach it.
    EXPECT_EQ(graph.bindings.lookupVariable("v"), "included");
    EXPECT_EQ(graph.bindings.lookupRule("phony2"), nullptr);
    EXPECT_EQ(graph.lookupNode("s")->inEdge->evaluateCommand(false), "shadow");
    // The rule's $v is looked up from the scope of the edge, where the subninja set it to sub.
    EXPECT_EQ(graph.lookupNode("t")->inEdge->evaluateCommand(false), "sub sub");
    const Edge *e = graph.lookupNode("e")->inEdge;
    EXPECT_EQ(e->evaluateCommand(false), "inc included");
    // A binding of a statement sees the enclosing scope, not the line above it.
    EXPECT_EQ(e->binding("x"), "top");
    EXPECT_EQ(e->binding("y"), "edge");
    // A statement without bindings uses the file's scope directly instead of getting an empty one
    // of its own.
    EXPECT_EQ(graph.lookupNode("f")->inEdge->scope, &graph.bindings);
}

TEST(ManifestParser, IndentedCommentsStayInsideBindingBlocks)
{
    BuildGraph graph;
    MemoryFileReader reader;
    std::string err;
    ASSERT_TRUE(parseManifest(graph, reader,
                              "rule cc\n  command = cc\n  # about the rule\n  description = CC $out\n"
                              "build a: cc\n  # about the edge\n  x = 1\n",
                              err))
        << err;
    // Had the comment line ended the block, the binding after it would have been an unexpected
    // indent and the load would have failed.
    const Edge *edge = graph.lookupNode("a")->inEdge;
    EXPECT_EQ(edge->binding("description"), "CC a");
    EXPECT_EQ(edge->binding("x"), "1");
}

TEST(ManifestParser, PoolsAndDepths)
{
    BuildGraph graph;
    MemoryFileReader reader;
    std::string err;
    ASSERT_TRUE(parseManifest(graph, reader,
                              "pool link\n  depth = 1\n  depth = 4x\npool none\n  depth = 0\n"
                              "rule cc\n  command = c\n  pool = link\n"
                              "build a: cc\nbuild b: cc\n  pool = console\nbuild c: phony\n",
                              err))
        << err;
    // The later depth wins, and reading stops at the first character that is not a digit, so 4x
    // counts as 4.
    EXPECT_EQ(graph.lookupPool("link")->depth, 4);
    EXPECT_EQ(graph.lookupPool("none")->depth, 0);
    // The pool is looked up like any other binding: a takes the rule's, b overrides it with the
    // built-in console, and the phony edge c falls back to the default.
    EXPECT_EQ(graph.lookupNode("a")->inEdge->pool, graph.lookupPool("link"));
    EXPECT_TRUE(graph.lookupNode("b")->inEdge->usesConsole());
    EXPECT_EQ(graph.lookupNode("c")->inEdge->pool, &defaultPool);

    // A depth beyond 32 bits keeps its sign and size instead of wrapping round to a small one.
    BuildGraph wide;
    ASSERT_TRUE(parseManifest(wide, reader, "pool p\n  depth = 4294967297\n", err)) << err;
    // This number is 2^32 + 1, which would be 1 if cut to 32 bits; it is held at the largest int
    // instead.
    EXPECT_EQ(wide.lookupPool("p")->depth, INT_MAX);
    BuildGraph negative;
    // Cut to 32 bits this would also be 1 and pass as a valid depth, so the sign has to be judged
    // on the full number.
    EXPECT_FALSE(parseManifest(negative, reader, "pool p\n  depth = -4294967295\n", err));
    EXPECT_EQ(err, "build.ninja:2: invalid pool depth\n  depth = -4294967295\n                     ^ near here");
}

TEST(ManifestParser, PhonySelfReferenceIsDroppedWithOneWarning)
{
    BuildGraph graph;
    MemoryFileReader reader;
    std::string err;
    // Warnings go to standard error and not into err, because the load still succeeds.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(parseManifest(graph, reader, "build a: phony a\nbuild b: phony c b || b d\n", err)) << err;
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings, "ninja: warning: phony target 'a' names itself as an input; ignoring [-w phonycycle=warn]\n"
                        "ninja: warning: phony target 'b' names itself as an input; ignoring [-w phonycycle=warn]\n");
    const Edge *a = graph.lookupNode("a")->inEdge;
    EXPECT_TRUE(a->inputs.empty());
    // The link from the node back to the edge must go too, or a would still appear to be used by
    // its own edge.
    EXPECT_TRUE(graph.lookupNode("a")->outEdges.empty());
    const Edge *b = graph.lookupNode("b")->inEdge;
    // Both mentions of b are removed, one explicit and one order-only, with a single warning for
    // the edge. Of c, b, b and d just c and d remain.
    ASSERT_EQ(b->inputs.size(), 2u);
    EXPECT_EQ(b->inputs[0]->path, "c");
    EXPECT_EQ(b->inputs[1]->path, "d");
    // The order-only count keeps describing the order-only entry that is left.
    EXPECT_EQ(b->orderOnlyDeps, 1);
    EXPECT_EQ(b->explicitInputCount(), 1u);
}

TEST(ManifestParser, DyndepInputIsRecordedAndPending)
{
    BuildGraph graph;
    MemoryFileReader reader;
    std::string err;
    ASSERT_TRUE(parseManifest(graph, reader,
                              "rule cc\n  command = c\nbuild a: cc x || ./d.dd\n  dyndep = d.dd\n", err))
        << err;
    // The binding says d.dd and the input ./d.dd; both are normalised to one node, which is how
    // the check that a dyndep file is an input succeeds.
    const Node *dd = graph.lookupNode("d.dd");
    ASSERT_TRUE(dd);
    // Parsing just marks the file as still to be read. The reader holds no d.dd here, and the load
    // succeeds all the same.
    EXPECT_TRUE(dd->dyndepPending);
    EXPECT_EQ(graph.edges[0]->dyndep, dd);
}

TEST(ManifestParser, RequiredVersionIsChecked)
{
    BuildGraph graph;
    MemoryFileReader reader;
    std::string err;
    testing::internal::CaptureStderr();
    // Versions compare number by number, so 1.9 is older than 1.12 although it sorts after it as
    // text. The third number is ignored: 1.12.9 passes with 1.12.1.
    EXPECT_TRUE(parseManifest(graph, reader, "ninja_required_version = 1.9\nninja_required_version = 1.12.9\n", err));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The mismatch ends the process instead of filling the error string, so it runs in a child.
    // The expected text is a regular expression, hence the escaped parentheses.
    EXPECT_EXIT(
        {
            BuildGraph g;
            MemoryFileReader r;
            std::string e;
            parseManifest(g, r, "ninja_required_version = 1.13\n", e);
        },
        testing::ExitedWithCode(1),
        "ninja: fatal: ninja version \\(1.12.1\\) incompatible with build file ninja_required_version version "
        "\\(1.13\\).");
}

TEST(ManifestParser, HostileManifestsEndInAnError)
{
    struct Hostile {
        std::map<std::string, std::string> files;
        std::string message;
    };
    std::string deepChain;
    std::map<std::string, std::string> chainFiles;
    // The last file names f100.ninja, which is not in the map. The nesting limit has to stop the
    // load well before that, or the message would be about a missing file.
    for (int i = 0; i < 100; ++i)
        chainFiles["f" + std::to_string(i) + ".ninja"] = "include f" + std::to_string(i + 1) + ".ninja\n";
    chainFiles["build.ninja"] = "include f0.ninja\n";
    // One byte doubled 26 times is 67108864, the limit itself, so the 40 lines can never all be
    // expanded.
    std::string doubling = "a = x\n";
    for (int i = 0; i < 40; ++i)
        doubling += "a = $a$a\n";
    // The error sits at the end of a line of 1 MiB. Together with the size check below, this shows
    // that a message does not quote such a line in full.
    const std::string longLine = "x = " + std::string(1 << 20, 'y') + "$%\n";
    const Hostile cases[] = {
        {{{"build.ninja", "include ./build.ninja\n"}}, "include cycle: build.ninja -> build.ninja"},
        {{{"build.ninja", "subninja a.ninja\n"}, {"a.ninja", "include b.ninja\n"}, {"b.ninja", "subninja a.ninja\n"}},
         "include cycle: a.ninja -> b.ninja -> a.ninja"},
        {chainFiles, "includes nested more than 64 files deep"},
        {{{"build.ninja", doubling}}, "expansion too large: more than 67108864 bytes"},
        {{{"build.ninja", longLine}}, "bad $-escape"},
    };
    for (const Hostile &c : cases) {
        BuildGraph graph;
        MemoryFileReader reader;
        // The main manifest has to be among the files here, as it is loaded by name and the first
        // case includes it again. That case spells it ./build.ninja, so the cycle is found by the
        // normalised path.
        reader.files = c.files;
        ManifestParser parser(graph, reader, 0);
        std::string err;
        EXPECT_FALSE(parser.load("build.ninja", err));
        // The message is searched for rather than compared, since position and context surround
        // it. The output on failure is cut, as the text may be long if the check fails.
        EXPECT_NE(err.find(c.message), std::string::npos) << err.substr(0, 300);
        EXPECT_LT(err.size(), 4096u);
    }
}

TEST(ManifestParser, ExpansionBudgetBoundsTheWholeLoad)
{
    // Each value stays under the single-expansion limit, but together they would not.
    std::string manifest = "a = 0123456789abcdef\n";
    for (int i = 0; i < 20; ++i)
        manifest += "a = $a$a\n";  // 16 MiB
    // The doublings add up to about 32 MiB, so a few of these 16 MiB values use up the 64 MiB
    // budget; all 40 would hold 640 MiB.
    for (int i = 0; i < 40; ++i)
        manifest += "b" + std::to_string(i) + " = $a\n";
    BuildGraph graph;
    MemoryFileReader reader;
    std::string err;
    EXPECT_FALSE(parseManifest(graph, reader, manifest, err));
    EXPECT_NE(err.find("expansion too large"), std::string::npos) << err.substr(0, 200);
}

TEST(ManifestParser, RuleVariablesNamingEachOtherManyTimesStayFast)
{
    // Without remembering expanded rule variables this would take 100^4 look-ups per edge.
    auto refs = [](const char *name) {
        std::string text;
        for (int i = 0; i < 100; ++i)
            text += std::string("$") + name;
        return text;
    };
    // Setting pool to $command makes the parser expand the whole chain while loading, once a build
    // statement needs its pool. The innermost variable is empty, so the pool name is empty as well
    // and no unknown pool is reported.
    std::string manifest = "rule r\n  command = " + refs("description") + "\n  description = " + refs("deps")
                           + "\n  deps = " + refs("msvc_deps_prefix") + "\n  msvc_deps_prefix =\n  pool = $command\n";
    for (int i = 0; i < 200; ++i)
        manifest += "build o" + std::to_string(i) + ": r\n";
    BuildGraph graph;
    MemoryFileReader reader;
    std::string err;
    // No time is measured; if the expanded values were no longer remembered, the test would show
    // it by hardly ever finishing.
    EXPECT_TRUE(parseManifest(graph, reader, manifest, err)) << err;
}

TEST(ManifestParser, FailedLoadLeavesWhatWasAdded)
{
    BuildGraph graph;
    MemoryFileReader reader;
    std::string err;
    EXPECT_FALSE(parseManifest(graph, reader, "build a: phony\nbuild b: phony\n  pool = nope\n", err));
    // Nothing is rolled back: b is in the graph although its pool was refused, so after a failure
    // the graph has to be taken as incomplete.
    EXPECT_EQ(graph.edges.size(), 2u);
}

}  // namespace
