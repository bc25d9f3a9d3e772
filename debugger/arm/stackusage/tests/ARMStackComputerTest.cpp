/*
 * Checks the stack computer against gcc's own figures. A small C program is built with several
 * flag sets, gcc's stack-usage and call-graph files are parsed, and each function's computed usage
 * is compared. A second call graph, built from the computed usages and the call-site finder's
 * edges, must then equal gcc's edges and give the same worst path from main.
 */
#include "ARMArchitecture.h"
#include "ARMCallSiteFinder.h"
#include "ARMStackComputer3.h"
#include "ElfDwarfFile.h"
#include "ElfFile.h"
#include "debugger/programs/tests/DebuggerTestPrograms.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <map>
#include <set>

namespace {

// noinline keeps each function a frame and a call edge of its own. The bodies vary the prologue: a
// 40-byte local array, many values live across calls, 64-bit arguments and a plain leaf.
const QByteArray stackProgram = R"(
volatile int sink;
#define KEEP __attribute__((noinline))
KEEP int leaf(int x) { return x + 1; }
KEEP int buffer(int n) { volatile char b[40]; b[n] = 1; return b[n + 1] + leaf(n); }
KEEP int spill(int a, int b, int c, int d)
{
    int w = a * b, x = b * c, y = c * d, z = d * a, v = a + b + c + d;
    sink = leaf(w) + leaf(x) + leaf(y) + leaf(z) + leaf(v);
    return w + x + y + z + v + sink;
}
KEEP long long wide(long long a, long long b) { volatile long long t[3]; t[0] = a; t[1] = b; t[2] = a ^ b; return t[2] + leaf((int)t[0]); }
KEEP int chain(int n) { return n ? spill(n, n, n, n) + buffer(n & 3) : wide(n, 2); }
int main(void) { return chain(3); }
)";

// gcc's own static stack figures, by function name.
std::map<QString, unsigned> stackUsageFile(const QString &path)
{
    std::map<QString, unsigned> usage;
    QFile file(path);
    // An unreadable file gives an empty map, which the test's size check reports.
    if (!file.open(QIODevice::ReadOnly))
        return usage;
    // Matches lines such as "a.c:4:10:leaf", a tab, "16", a tab, "static". Functions whose frame
    // size gcc calls dynamic do not match and stay out of the comparison.
    static const QRegularExpression line(QStringLiteral("^[^:]+:\\d+:\\d+:(\\w+)\\t(\\d+)\\tstatic$"));
    for (const QString &text : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            usage[m.captured(1)] = m.captured(2).toUInt();
    }
    return usage;
}

// A call graph by function name: each function's stack usage and the functions it calls.
struct CallGraph {
    std::map<QString, unsigned> usage;
    // A set, so repeated calls to one callee, like spill's five to leaf, make a single edge.
    std::map<QString, std::set<QString>> calls;

    // The most stack any call chain from the function needs: its own and its deepest callee's.
    unsigned worstPath(const QString &function, int depth = 0) const
    {
        unsigned deepest = 0;
        const auto callees = calls.find(function);
        // The depth limit ends the descent when the graph has a cycle.
        if (callees != calls.end() && depth < 64)
            for (const QString &callee : callees->second)
                deepest = std::max(deepest, worstPath(callee, depth + 1));
        const auto own = usage.find(function);
        // Callees do not add up, since their frames are not live together: with 24 bytes of its
        // own and callees needing 8 and 40, a function needs 64. One without a figure counts as 0.
        return (own == usage.end() ? 0 : own->second) + deepest;
    }
};

// gcc's call graph with stack usage (-fcallgraph-info=su).
CallGraph callGraphFile(const QString &path)
{
    CallGraph graph;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return graph;
    // The label holds a backslash and an n as two characters, not a line break, hence the fourfold
    // backslash. A node without a byte figure does not match.
    static const QRegularExpression node(QStringLiteral("node: \\{ title: \"(\\w+)\" label: \"[^\"]*\\\\n(\\d+) bytes"));
    static const QRegularExpression edge(QStringLiteral("edge: \\{ sourcename: \"(\\w+)\" targetname: \"(\\w+)\""));
    for (const QString &text : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = node.match(text); m.hasMatch())
            graph.usage[m.captured(1)] = m.captured(2).toUInt();
        else if (const QRegularExpressionMatch e = edge.match(text); e.hasMatch())
            graph.calls[e.captured(1)].insert(e.captured(2));
    }
    return graph;
}

struct StackBuild {
    // Becomes part of the output file names and the test name's suffix, so it must be unique and
    // hold just characters that gtest accepts.
    const char *name;
    QStringList flags;
    int architecture;
};

class ARMStackComputerPeer : public ::testing::TestWithParam<StackBuild>
{
};

// Every function's prologue claims what gcc's -fstack-usage file says, and with the calls the
// call-site finder sees, the worst call chain from main needs what gcc's call graph gives.
TEST_P(ARMStackComputerPeer, UsageAndWorstPathMatchGcc)
{
    if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc is needed";
    const StackBuild &build = GetParam();
    const QString name = QStringLiteral("stack-%1").arg(build.name);
    const QString elf = buildArmProgram(name, stackProgram,
                                        QStringList{"-fstack-usage", "-fcallgraph-info=su"} + build.flags);
    ASSERT_FALSE(elf.isEmpty());
    const std::map<QString, unsigned> expected = stackUsageFile(elf + "-" + name + ".su");
    // The program defines six functions, so a smaller map means a missing file or lines that did
    // not parse.
    ASSERT_GE(expected.size(), 6u) << "no stack-usage file beside " << elf.toStdString();
    ElfDwarfFile file{Path(elf)};
    file.open(false, 0, false, false, false, 0);
    ARMStackComputer3 computer(&file, build.architecture);
    for (const auto &[function, bytes] : expected) {
        ElfSymbol *symbol = file.elf->findSymbol(function);
        ASSERT_TRUE(symbol) << function.toStdString();
        EXPECT_EQ(computer.computeStackUsage(symbol, uint32_t(symbol->st_size)), bytes) << function.toStdString();
    }

    const CallGraph gcc = callGraphFile(elf + "-" + name + ".ci");
    // Both gcc files must cover the same functions, or a node that failed to parse would quietly
    // count as 0 in worstPath.
    ASSERT_EQ(gcc.usage.size(), expected.size()) << "no call graph beside " << elf.toStdString();
    // Using the same type for both graphs leaves usages and edges as the only possible source of a
    // difference.
    CallGraph ours;
    ARMCallSiteFinder finder(&file, build.architecture);
    for (const auto &entry : expected) {
        // The loop above has already asserted that each of these symbols exists.
        ElfSymbol *symbol = file.elf->findSymbol(entry.first);
        ours.usage[entry.first] = computer.computeStackUsage(symbol, uint32_t(symbol->st_size));
        std::vector<CallSite> sites;
        finder.findCallSites(symbol, uint32_t(symbol->st_size), sites);
        for (const CallSite &site : sites)
            ours.calls[entry.first].insert(site.callee->name);
    }
    // Edges are compared on their own because a wrong edge off the worst path would not change the
    // total.
    EXPECT_EQ(ours.calls, gcc.calls);
    EXPECT_EQ(ours.worstPath("main"), gcc.worstPath("main"));
    // Guards against an empty graph, where worstPath would return main's own usage and prove
    // nothing about calls.
    EXPECT_GT(gcc.worstPath("main"), gcc.usage.at("main"));
}

// The architecture must agree with the flags, since the computer decodes by it. The builds cover
// Thumb code for v7M and v6M and ARM code for v4T, both unoptimised and optimised for v7M and v4T.
INSTANTIATE_TEST_SUITE_P(
    Builds, ARMStackComputerPeer,
    ::testing::Values(StackBuild{"O0", {"-O0"}, v7M}, StackBuild{"O2", {"-O2"}, v7M},
                      StackBuild{"Os", {"-Os", "-mcpu=cortex-m0"}, v6M},
                      StackBuild{"ArmO0", {"-O0", "-mcpu=arm7tdmi", "-marm"}, v4T},
                      StackBuild{"ArmO2", {"-O2", "-mcpu=arm7tdmi", "-marm"}, v4T}),
    [](const ::testing::TestParamInfo<StackBuild> &info) { return std::string(info.param.name); });

} // namespace
