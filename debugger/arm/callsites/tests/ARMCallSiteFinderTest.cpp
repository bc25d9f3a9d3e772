/*
 * Compares the call sites found in real ARM programs with an independent reading of the same code.
 * The first test compiles one program for several instruction sets, runs the finder over every
 * function symbol, and matches the sites by address against the disassembly printed by objdump.
 * The second uses hand-written assembler to show when a jump through a register counts as a call.
 * Both skip themselves when the cross compiler is not installed.
 */
#include "ARMArchitecture.h"
#include "ARMCallSiteFinder.h"
#include "ElfDwarfFile.h"
#include "ElfFile.h"
#include "debugger/programs/tests/DebuggerTestPrograms.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <map>

namespace {

// noinline keeps the calls in the code at -O1, and the long_call attribute makes the call of far
// go through a register loaded with its address. The arithmetic after the calls in twice and
// remote keeps those calls out of tail position, where they could turn into plain jumps.
const QByteArray callingProgram = "extern int far(int) __attribute__((long_call));\n"
                                  "#define KEEP __attribute__((noinline))\n"
                                  "KEEP __attribute__((section(\".far\"))) int far(int x) { return x - 1; }\n"
                                  "KEEP int leaf(int x) { return x + 1; }\n"
                                  "KEEP int twice(int x) { return leaf(x) * leaf(x + 2); }\n"
                                  "KEEP int remote(int x) { return far(x) + 3; }\n"
                                  "int loop(int n) { int s = 0; while (n--) s += twice(n); return s; }\n"
                                  "int main(void) { return loop(3) + remote(4); }\n";

// objdump's text of every instruction, by address.
std::map<uint64_t, QString> disassembly(const QString &elf)
{
    std::map<uint64_t, QString> lines;
    const ToolResult r = runTool("arm-none-eabi-objdump", {"-d", "--no-show-raw-insn", elf});
    static const QRegularExpression line(QStringLiteral("^\\s*([0-9a-f]+):\\s+(.*)$"));
    for (const QString &text : QString::fromLatin1(r.out).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            lines[m.captured(1).toULongLong(nullptr, 16)] = m.captured(2).trimmed();
    }
    return lines;
}

struct CallSiteBuild {
    const char *name;
    QStringList flags;
    int architecture;
    // Thumb-1 reaches a long call through a shared "bx r3" stub outside the calling function.
    bool longCallInFunction;
};

class ARMCallSiteFinderPeer : public ::testing::TestWithParam<CallSiteBuild>
{
};

// Every direct call objdump shows is found with the same callee, and the long call is found at
// the register jump that makes it.
TEST_P(ARMCallSiteFinderPeer, FindsTheCallsObjdumpShows)
{
    if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc is needed";
    const CallSiteBuild &build = GetParam();
    const QString elf = buildArmProgram(QStringLiteral("calls-%1").arg(build.name), callingProgram, build.flags);
    ASSERT_FALSE(elf.isEmpty());
    ElfDwarfFile file{Path(elf)};
    file.open(false, 0, false, false, false, 0);
    ARMCallSiteFinder finder(&file, build.architecture);
    std::map<uint64_t, QString> found;
    for (uint32_t i = 0; i < file.elf->symbolCount(); ++i) {
        ElfSymbol *symbol = file.elf->symbol(i);
        // Only function symbols have a size that bounds code; data symbols would have their
        // contents decoded as instructions.
        if (symbol->type() != STT_FUNC)
            continue;
        std::vector<CallSite> sites;
        finder.findCallSites(symbol, uint32_t(symbol->st_size), sites);
        for (const CallSite &site : sites) {
            found[site.address] = site.callee->name;
            // The finder reports a jump back to a function's entry as a call of itself. This
            // program has no recursion, so such a site would mean a loop was mistaken for a call.
            EXPECT_NE(site.callee, symbol) << "no function of the program calls itself: " << site.address;
        }
    }
    const std::map<uint64_t, QString> code = disassembly(elf);
    // Accepts "bl" and "blx" with a plain symbol as the target. The closing bracket right after
    // the name rejects forms such as <leaf+0x4>, and calls through a register have no address to
    // match, so they are counted separately below.
    static const QRegularExpression call(QStringLiteral("^blx?\\s+[0-9a-f]+ <(\\w+)>$"));
    int direct = 0;
    for (const auto &[address, text] : code) {
        const QRegularExpressionMatch m = call.match(text);
        if (!m.hasMatch())
            continue;
        ++direct;
        // The presence check must come first and end the test on failure: found[address] would
        // otherwise insert an empty name, and found is walked again later.
        ASSERT_TRUE(found.count(address)) << text.toStdString();
        EXPECT_EQ(found[address], m.captured(1)) << text.toStdString();
    }
    EXPECT_GE(direct, 4);
    int longCalls = 0;
    // A direct call is made at a "bl" to a symbol, but the site of the long call is the register
    // jump itself, not the load of the address before it. The instruction at that address
    // therefore has to be a bx or blx.
    for (const auto &[address, callee] : found)
        if (callee == QLatin1String("far")) {
            ++longCalls;
            ASSERT_TRUE(code.count(address));
            EXPECT_TRUE(code.at(address).startsWith(QLatin1String("bx")) || code.at(address).startsWith(QLatin1String("blx")))
                << code.at(address).toStdString();
        }
    EXPECT_EQ(longCalls, build.longCallInFunction ? 1 : 0);
    // Nothing but branches is taken for a call, returns through a register included.
    for (const auto &[address, callee] : found)
        EXPECT_TRUE(code.count(address) && code.at(address).startsWith(QLatin1Char('b'))) << address;
    // The loop's backward branch lands in its own function.
    ElfSymbol *loop = file.elf->findSymbol(QStringLiteral("loop"));
    ASSERT_TRUE(loop);
    std::vector<CallSite> loopSites;
    // With a length of 0 the walk ends before its first instruction, so the list has to stay
    // empty.
    finder.findCallSites(loop, 0, loopSites);
    EXPECT_TRUE(loopSites.empty());
}

// The architecture must agree with the compiler flags, since it tells the decoder which encodings
// to expect: v4T goes with arm7tdmi in both its ARM and Thumb forms. The last argument turns the
// build's name into the test's suffix, so the names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Builds, ARMCallSiteFinderPeer,
    ::testing::Values(CallSiteBuild{"thumb2", {"-O1"}, v7M, true},
                      CallSiteBuild{"thumb1", {"-O1", "-mcpu=arm7tdmi", "-mthumb"}, v4T, false},
                      CallSiteBuild{"arm", {"-O1", "-mcpu=arm7tdmi", "-marm"}, v4T, true},
                      CallSiteBuild{"armv7", {"-O1", "-march=armv7-a", "-marm", "-mfloat-abi=soft"}, v7A, true}),
    [](const ::testing::TestParamInfo<CallSiteBuild> &info) { return std::string(info.param.name); });

// A register counts as loaded from the literal pool only after a literal load: neither a jump
// before any load (the pool address is then unknown) nor one after a store through the pool
// address is a call, while the matching load is.
TEST(ARMCallSiteFinder, RegisterJumpsNeedALiteralLoad)
{
    if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc is needed";
    // In ARM state pc reads 8 ahead, so [pc,#0] in the first instruction of stored and loaded
    // refers to the word after their two instructions, which holds the address of target. The two
    // functions differ only in str against ldr, so the direction of the transfer alone decides the
    // result.
    const QByteArray source = "__asm__(\".section .vectors,\\\"ax\\\"\\n.word target\\n"
                              ".text\\n.arm\\n"
                              ".global target\\n.type target,%function\\ntarget: bx lr\\n.size target,4\\n"
                              ".global early\\n.type early,%function\\nearly: bx r0\\n.size early,4\\n"
                              ".global stored\\n.type stored,%function\\nstored: str r1,[pc,#0]\\nbx r1\\n"
                              ".word target\\n.size stored,12\\n"
                              ".global loaded\\n.type loaded,%function\\nloaded: ldr r1,[pc,#0]\\nbx r1\\n"
                              ".word target\\n.size loaded,12\\n\");\n"
                              "int main(void) { return 0; }\n";
    const QString elf = buildArmProgram(QStringLiteral("calls-literal"), source,
                                        {"-marm", "-mcpu=arm7tdmi", "-Wl,--section-start=.vectors=0"});
    ASSERT_FALSE(elf.isEmpty());
    ElfDwarfFile file{Path(elf)};
    file.open(false, 0, false, false, false, 0);
    // The literal address starts at 0 in each walk, and the word there is target's address. If the
    // jump in early were wrongly followed, it would find a real symbol and the test would notice;
    // without this word the mistake could pass unseen.
    ASSERT_EQ(file.readWord(0), uint32_t(file.elf->findSymbol(QStringLiteral("target"))->address()));
    ARMCallSiteFinder finder(&file, v4T);
    const struct {
        const char *function;
        size_t calls;
    } cases[] = {{"early", 0}, {"stored", 0}, {"loaded", 1}};
    for (const auto &c : cases) {
        ElfSymbol *symbol = file.elf->findSymbol(QString::fromLatin1(c.function));
        ASSERT_TRUE(symbol) << c.function;
        std::vector<CallSite> sites;
        EXPECT_EQ(finder.findCallSites(symbol, uint32_t(symbol->st_size), sites), 0);
        ASSERT_EQ(sites.size(), c.calls) << c.function;
        // sites[0] exists only where a call is expected; the size was already asserted above.
        if (c.calls) {
            EXPECT_EQ(sites[0].callee->name, QStringLiteral("target"));
        }
    }
}

} // namespace
