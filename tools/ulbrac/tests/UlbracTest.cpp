// ulbrac's command line: options mixed with the program's arguments, the memory segments it hands
// the simulator, and the checks it makes before anything is simulated, run from the installation.
#include "UlbracOptions.h"

#include "QemuGdbStub.h"
#include "ToolRun.h"
#include "base/core/Path.h"
#include "base/core/ProductInformation.h"
#include "base/core/Settings.h"
#include "base/loadfile/MemorySegmentList.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

TEST(UlbracOptionsTest, ProgramArgumentsKeepTheirOrderAroundOptions)
{
    UlbracOptions options;
    QString error;
    ASSERT_TRUE(options.parse({"app.elf", "first", "-max", "100", "-x", "-counts", "last", "-end", "done"}, error));
    EXPECT_EQ(options.fileName, "app.elf");
    EXPECT_EQ(options.programArguments, (QStringList{"first", "-x", "last"}));
    EXPECT_EQ(options.instructionLimit, "100");
    EXPECT_EQ(options.endSymbol, "done");
    EXPECT_TRUE(options.counts);
    EXPECT_FALSE(options.tracing());
}

TEST(UlbracOptionsTest, AnOptionWithoutItsValueFails)
{
    for (const char *option : {"-trace", "-segments", "-memory-segments", "-values2"}) {
        UlbracOptions options;
        QString error;
        EXPECT_FALSE(options.parse({"app.elf", "-counts", option}, error)) << option;
        EXPECT_EQ(error, QString(option) + " requires argument");
    }
}

TEST(UlbracOptionsTest, AnInstructionLimitMustBeANumber)
{
    // The simulator counts in decimal: a hex count would run without a limit.
    for (const char *limit : {"abc", "12x", "-", "0x1000"}) {
        UlbracOptions options;
        QString error;
        EXPECT_FALSE(options.parse({"app.elf", "-max", limit}, error)) << limit;
        EXPECT_EQ(error, QString("-max requires a number of instructions, not \"%1\"").arg(limit));
    }
    UlbracOptions options;
    QString error;
    EXPECT_TRUE(options.parse({"app.elf", "-max", "010"}, error)) << error.toStdString();
}

TEST(UlbracOptionsTest, SegmentListsBecomeTheSimulatorsSpecification)
{
    struct Case
    {
        const char *segments, *memorySegments, *specification;
    };
    const Case cases[] = {
        {"0x08000000;0x10000;0x20000000;0x10000", "", "RWX 0x8000000 0x10000;RWX 0x20000000 0x10000"},
        // Descending and touching: one item from the lower start; a trailing ";" is allowed.
        {"0x1000;0x1000;0;0x1000;", "", "RWX 0x0 0x2000"},
        // Octal and decimal; overlapping pairs merge.
        {"010;8;12;100", "", "RWX 0x8 0x68"},
        {"", "FLASH1 RX 0x00000000 0x00100000;SRAM1 0x20000000 0x00010000", "RWX 0x0 0x100000;RWX 0x20000000 0x10000"},
    };
    for (const Case &c : cases) {
        UlbracOptions options;
        options.segments = c.segments;
        options.memorySegments = c.memorySegments;
        MemorySegmentList list;
        QString error;
        ASSERT_TRUE(options.addOptionSegments(list, error)) << c.segments << c.memorySegments;
        EXPECT_EQ(segmentSpecification(list), c.specification) << c.segments << c.memorySegments;
    }
}

TEST(UlbracOptionsTest, MalformedSegmentListsFail)
{
    const std::pair<const char *, const char *> cases[] = {
        {"0x1000;0x100;0x2000", ""}, {"start;0x100", ""}, {"", "FLASH 0x0"}, {"", "A B C D E"}};
    for (const auto &[segments, memorySegments] : cases) {
        UlbracOptions options;
        options.segments = segments;
        options.memorySegments = memorySegments;
        MemorySegmentList list;
        QString error;
        EXPECT_FALSE(options.addOptionSegments(list, error)) << segments << memorySegments;
        EXPECT_TRUE(error.startsWith(*segments ? "-segments" : "-memory-segments")) << error.toStdString();
    }
}

TEST(UlbracProgramTest, ChecksItsFileBeforeSimulating)
{
    const ToolResult usage = runTool("ulbrac", {});
    EXPECT_EQ(usage.status, 0);
    EXPECT_TRUE(usage.err.contains("Usage: Ulbrac <file> [options] <args>\n\n  <file> elf executable filename\n"));

    QTemporaryDir directory;
    const QString text = directory.filePath("notes.txt");
    writeWholeFile(text, "not a program");
    const ToolResult notElf = runTool("ulbrac", {text});
    EXPECT_EQ(notElf.status, 1);
    EXPECT_EQ(notElf.err, (text + " not an elf file\n").toLocal8Bit());

    const ToolResult host = runTool("ulbrac", {"/bin/true"});
    EXPECT_EQ(host.status, 1);
    EXPECT_EQ(host.err, "/bin/true not an ARM elf file\n");
}

TEST(UlbracProgramTest, AnUnknownArchitectureListsTheChoices)
{
    QTemporaryDir directory;
    const QString elf = directory.filePath("empty.elf");
    writeWholeFile(directory.filePath("empty.s"), ".thumb\n.global _start\n_start: b _start\n");
    ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-as", {directory.filePath("empty.s"), "-o", elf}).status, 0);
    const ToolResult result = runTool("ulbrac", {elf, "-arch", "v9Z"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out.startsWith("\n")) << result.out.constData();
    EXPECT_TRUE(result.out.contains("v7em, ")) << result.out.constData();
    EXPECT_TRUE(result.out.endsWith(", arm64\n")) << result.out.constData();
}

namespace {

// Writes a one-file assembly program beside the ELF file it assembles and links it into.
void assembleAndLink(const QString &elf, const QByteArray &text, const QStringList &assemblerOptions,
                     const QStringList &linkerOptions)
{
    const QString base = elf.chopped(4), source = base + ".s", object = base + ".o";
    writeWholeFile(source, text);
    ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-as", assemblerOptions + QStringList{source, "-o", object}).status, 0);
    ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-ld", linkerOptions + QStringList{object, "-o", elf}).status, 0);
}

} // namespace

// A program without debug I/O ends at its end symbol, or stops at its branch to itself with the
// execution count of every address it ran.
TEST(UlbracProgramTest, EndSymbolBranchToSelfAndCounts)
{
    QTemporaryDir directory;
    const QString elf = directory.filePath("calls.elf");
    ASSERT_NO_FATAL_FAILURE(assembleAndLink(elf,
                                            ".syntax unified\n.thumb\n.global _start\n.thumb_func\n_start: bl f\n bl f\n"
                                            "stop: b stop\n.thumb_func\nf: bx lr\n",
                                            {"-mcpu=cortex-m3"}, {"-Ttext=0", "-e", "_start"}));

    const ToolResult ended = runTool("ulbrac", {elf, "-startup", "_start", "-end", "f"});
    EXPECT_EQ(ended.out, "Target stopped at f\n") << ended.err.constData();
    EXPECT_EQ(ended.status, 0);

    const ToolResult counted = runTool("ulbrac", {elf, "-startup", "_start", "-counts"});
    EXPECT_EQ(counted.status, 1);
    // _start at 0, the second call at 4, the loop at 8 and f at 0xa.
    EXPECT_TRUE(counted.out.startsWith("Target stopped at 0x8 branch to self at 0x00000008 in _start+0x8\n"))
        << counted.out.constData();
    EXPECT_TRUE(counted.out.contains("\n0x00000000=1\n0x00000004=1\n")) << counted.out.constData();
    EXPECT_TRUE(counted.out.contains("\n0x0000000a=2\n")) << counted.out.constData();
}

// What a program writes to an ITM stimulus port is printed as it runs, before the run's end.
TEST(UlbracProgramTest, StimulusPortTextIsPrinted)
{
    QTemporaryDir directory;
    const QString elf = directory.filePath("itm.elf");
    ASSERT_NO_FATAL_FAILURE(assembleAndLink(elf,
                                            ".syntax unified\n.thumb\n.global _start\n.thumb_func\n"
                                            "_start: ldr r0, =0xE0000000\n movs r1, #'o'\n strb r1, [r0]\n"
                                            " movs r1, #'k'\n strb r1, [r0]\n movs r1, #10\n strb r1, [r0]\n"
                                            ".global done\ndone: b done\n",
                                            {"-mcpu=cortex-m3"}, {"-Ttext=0", "-e", "_start"}));

    const ToolResult ended = runTool("ulbrac", {elf, "-startup", "_start", "-end", "done"});
    EXPECT_EQ(ended.out, "ok\nTarget stopped at done\n") << ended.err.constData();
    EXPECT_EQ(ended.status, 0);
}

// The trace and the counts follow qemu's own instruction sequence (one instruction per block,
// unchained) from reset until the end symbol. The one intended difference: qemu also logs an
// instruction whose condition failed (a branch not taken, the skipped side of an IT block), which
// the simulator does not count as executed.
TEST(UlbracProgramTest, TraceAndCountsFollowQemusInstructionSequence)
{
    if (!QFileInfo::exists("/usr/bin/qemu-system-arm") || !QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "qemu-system-arm or the ARM cross toolchain missing";
    QTemporaryDir directory;
    writeWholeFile(directory.filePath("vectors.s"), ".syntax unified\n.section .vectors,\"a\"\n.word 0x20010000\n"
                                                    ".word _start\n.text\n.thumb_func\n.global _start\n"
                                                    "_start: bl main\n.global done\n"
                                                    "done: movs r0, #0x18\nldr r1, =0x20026\nbkpt 0xab\n");
    writeWholeFile(directory.filePath("loop.c"),
                   "int sum(int n) { int s = 0; for (int i = 0; i < n; i++) s += i & 1 ? i * i : i >> 1; return s; }\n"
                   "int main(void) { return sum(10) & 0xff; }\n");
    const QString elf = directory.filePath("loop.elf");
    const ToolResult built = runTool("/usr/bin/arm-none-eabi-gcc",
                                     {"-mcpu=cortex-m3", "-mthumb", "-O1", "-nostdlib", "-T",
                                      QStringLiteral(QUENMARK_SOURCE_DIR "/tools/loader/tests/data/peer.ld"),
                                      directory.filePath("loop.c"), directory.filePath("vectors.s"), "-o", elf});
    ASSERT_EQ(built.status, 0) << built.err.constData();
    const QStringList memory{"-segments", "0;0x400000;0x20000000;0x400000", "-end", "done"};

    // qemu's semihosting exit ends its run; its log up to "done" is the sequence.
    const QString log = directory.filePath("qemu.log");
    const ToolResult peer = runTool("/usr/bin/qemu-system-arm",
                                    {"-M", "mps2-an385", "-nographic", "-monitor", "none", "-serial", "none",
                                     "-semihosting-config", "enable=on,target=native", "-kernel", elf, "-d",
                                     "exec,nochain", "-singlestep", "-D", log});
    ASSERT_EQ(peer.status, 0) << peer.err.constData();
    const QRegularExpression executed(R"(^Trace \d+: 0x[0-9a-f]+ \[[0-9a-f]+/([0-9a-f]+)/)",
                                      QRegularExpression::MultilineOption);
    const ToolResult symbols = runTool("/usr/bin/arm-none-eabi-nm", {elf});
    const QString done = QRegularExpression(R"(([0-9a-f]{8}) T done)").match(QString::fromLatin1(symbols.out)).captured(1).toUpper();
    ASSERT_FALSE(done.isEmpty()) << symbols.out.constData();
    QStringList qemuSequence;
    for (auto match = executed.globalMatch(QString::fromLatin1(readWholeFile(log))); match.hasNext();) {
        const QString address = match.next().captured(1).rightJustified(8, '0').toUpper();
        if (address == done)
            break;
        qemuSequence << address;
    }
    ASSERT_FALSE(qemuSequence.isEmpty());

    // The conditional instructions, by address, from the disassembly.
    const ToolResult listing = runTool("/usr/bin/arm-none-eabi-objdump", {"-d", elf});
    const QRegularExpression conditional(R"(^ +([0-9a-f]+):\s+[0-9a-f ]+\t[a-z]+(eq|ne|cs|cc|hs|lo|mi|pl|vs|vc|hi|ls|ge|lt|gt|le)(\.[nw])?\s)",
                                         QRegularExpression::MultilineOption);
    QSet<QString> conditionals;
    for (auto match = conditional.globalMatch(QString::fromLatin1(listing.out)); match.hasNext();)
        conditionals << match.next().captured(1).rightJustified(8, '0').toUpper();

    const ToolResult traced = runTool("ulbrac", QStringList{elf, "-trace", "-"} << memory);
    QStringList ourSequence;
    for (const QString &line : QString::fromLatin1(traced.out).split('\n'))
        if (line.contains(QRegularExpression("^[0-9A-F]{8} ")) && !line.startsWith(done))
            ourSequence << line.left(8);
    QStringList passed;
    int ours = 0;
    for (const QString &address : qemuSequence) {
        if (ours < ourSequence.size() && ourSequence[ours] == address) {
            passed << address;
            ++ours;
        } else {
            EXPECT_TRUE(conditionals.contains(address)) << address.toStdString() << " missing from our trace";
        }
    }
    EXPECT_EQ(ours, ourSequence.size()) << traced.out.constData();
    EXPECT_GT(passed.size(), 50);
    EXPECT_LT(passed.size(), qemuSequence.size());

    std::map<QString, int> passedCounts;
    for (const QString &address : passed)
        ++passedCounts[QStringLiteral("0x") + address.toLower()];
    const ToolResult counted = runTool("ulbrac", QStringList{elf, "-counts"} << memory);
    std::map<QString, int> ourCounts;
    for (const QString &line : QString::fromLatin1(counted.out).split('\n'))
        if (line.startsWith("0x") && line.contains('='))
            ourCounts[line.section('=', 0, 0)] = line.section('=', 1).toInt();
    EXPECT_EQ(ourCounts, passedCounts) << counted.out.constData();
}

namespace {

// A program built by a driver (ccfront or ccfront++) from the sources in the directory with its
// defaults for the MPS2 board: the suite's start-up, debug I/O and placement, as a user builds it.
QString linkWithCcfront(const QTemporaryDir &directory, const QString &driver, const QString &name,
                        const QStringList &sources, const QStringList &options)
{
    const QString elf = directory.filePath(name + ".elf");
    const ToolResult built = runTool(driver, QStringList{"-O1", "-g"} << sources
                                                 << QStringList{"-memorymap", QUENMARK_SOURCE_DIR "/tools/ccfront/tests/data/mps2.xml",
                                                                "-placement", QUENMARK_SOURCE_DIR "/tools/ccfront/tests/data/placement.xml",
                                                                "-o", elf}
                                                 << options,
                                     directory.path());
    EXPECT_EQ(built.status, 0) << built.err.constData() << built.out.constData();
    return elf;
}

// A one-file C program built with ccfront.
QString buildWithCcfront(const QTemporaryDir &directory, const QString &name, const QByteArray &source,
                         const QStringList &options = {"-mcpu=cortex-m3"})
{
    writeWholeFile(directory.filePath(name + ".c"), source);
    return linkWithCcfront(directory, "ccfront", name, {name + ".c"}, options);
}

} // namespace

// -counts counts translated code exactly: the counts of a loop with calls, branches on zero,
// conditions and memory are the interpreter's whether blocks run interpreted, translated from
// their first pass or once hot, and the program's output is followed by the counts alone.
TEST(UlbracProgramTest, CountsAreExactInTranslatedCode)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    QTemporaryDir directory;
    const QString elf = buildWithCcfront(directory, "hot", R"(#include <stdio.h>
volatile int data[64];
__attribute__((noinline)) static int f(int x) { return x & 1 ? x * 3 : x >> 1; }
int main(void)
{
    int s = 0;
    for (int i = 0; i < 3000; ++i) {
        data[i & 63] += i;
        if (data[(i * 7) & 63] > 1000)
            s += f(i);
        else if (!(i & 3))
            s -= data[i & 15];
        s ^= i < 1500 ? 1 : 2;
    }
    printf("%d\n", s);
    return 0;
}
)");
    const QByteArray saved = qgetenv("QUENMARK_SIMULATOR_TRANSLATION");
    const QRegularExpression countLine(R"(^0x[0-9a-f]{8}=(\d+)$)");
    QByteArray interpretedCounts;
    for (const char *mode : {"off", "0", ""}) {
        qputenv("QUENMARK_SIMULATOR_TRANSLATION", mode);
        const ToolResult counted = runTool("ulbrac", {elf, "-counts"});
        EXPECT_EQ(counted.status, 0) << mode << counted.err.constData();
        QStringList lines = QString::fromLatin1(counted.out).split(QLatin1Char('\n'));
        ASSERT_GT(lines.size(), 2) << mode;
        EXPECT_TRUE(lines.takeLast().isEmpty()) << mode;
        lines.removeFirst(); // the program's own line
        EXPECT_GT(lines.size(), 20) << mode;
        qulonglong total = 0;
        for (const QString &line : lines) {
            const QRegularExpressionMatch match = countLine.match(line);
            EXPECT_TRUE(match.hasMatch()) << mode << ": " << line.toStdString();
            total += match.captured(1).toULongLong();
        }
        EXPECT_GT(total, 50000u) << mode;
        const QByteArray counts = counted.out.mid(counted.out.indexOf('\n') + 1);
        if (interpretedCounts.isEmpty())
            interpretedCounts = counts;
        EXPECT_EQ(counts, interpretedCounts) << mode;
    }
    qputenv("QUENMARK_SIMULATOR_TRANSLATION", saved);
}

// The link takes the start-up's entry point, and the program's arguments reach main through the
// debug I/O, blanks and all; the program's status is ulbrac's.
TEST(UlbracProgramTest, ACcfrontProgramStartsAtResetAndGetsItsArguments)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    QTemporaryDir directory;
    const QString elf = buildWithCcfront(directory, "args", R"(#include <stdio.h>
int main(int argc, char **argv)
{
    printf("argc %d\n", argc);
    for (int i = 0; i < argc; ++i)
        printf("[%s]\n", argv[i]);
    return argv[argc] == 0 ? 40 + argc : 1;
}
)");
    const QByteArray name = "[" + elf.toLocal8Bit() + "]\n";
    const ToolResult result = runTool("ulbrac", {elf, "alpha", "-max", "1000000", "be ta"});
    EXPECT_EQ(result.out, "argc 3\n" + name + "[alpha]\n[be ta]\n") << result.err.constData();
    EXPECT_EQ(result.status, 43);
    const ToolResult none = runTool("ulbrac", {elf});
    EXPECT_EQ(none.out, "argc 1\n" + name);
}

// Each way a run can end short of the program's exit says which, with a non-zero status: an
// unhandled fault names the exception, its status bits and the instruction with its function and
// line; an access outside every segment ends the run in the fault it raises, handled or not.
TEST(UlbracProgramTest, ARunThatEndsShortSaysWhy)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    struct Case {
        const char *name, *body, *expected;
        QStringList options = {};
    };
    const Case cases[] = {
        {"store", "int main(void)\n{\n    *(volatile int *)0xF0000000 = 1;\n    return 0;\n}\n",
         R"(Target stopped at 0x[0-9a-f]+ HardFault \(HFSR FORCED, CFSR PRECISERR BFARVALID, BFAR 0xf0000000\) )"
         R"(at 0x[0-9a-f]{8} in main\+0x[0-9a-f]+ \(store.c:3\)\n)"},
        // Memory outside the segments that a debug-I/O request names ends the run with the access.
        {"request", "int __dbgio_request_scalar(int operation, int argument);\n"
                    "int main(void)\n{\n    return __dbgio_request_scalar(47, (int)0xF0000000);\n}\n",
         R"(^Simulator memory write word 0xf0000000 failed\n$)"},
        {"fetch", "int main(void)\n{\n    ((void (*)(void))0xF0000001)();\n    return 0;\n}\n",
         R"(^Target stopped at 0x[0-9a-f]+ BusFault \(CFSR IBUSERR\) fetching from 0xf0000000\n$)"},
        // A call through a hook in erased flash, and a return to the reset value of LR, go to
        // 0xFFFFFFFE in Thread mode, whose fetch faults: the run stops there, not at 0 again.
        {"erased", "#include <stdio.h>\nstatic const volatile unsigned erased = 0xFFFFFFFF;\n"
                   "int main(void)\n{\n    printf(\"calling\\n\");\n    ((void (*)(void))erased)();\n    return 0;\n}\n",
         R"(^calling\nTarget stopped at 0x[0-9a-f]+ BusFault \(CFSR IBUSERR\) fetching from 0xfffffffe\n$)"},
        {"resetlr", "#include <stdio.h>\nint main(void)\n{\n    printf(\"returning\\n\");\n"
                    "    __asm volatile(\"mov lr, %0\\n bx lr\" :: \"r\"(0xFFFFFFFFu));\n    return 0;\n}\n",
         R"(^returning\nTarget stopped at 0x[0-9a-f]+ BusFault \(CFSR IBUSERR\) fetching from 0xfffffffe\n$)"},
        {"load", "int main(void)\n{\n    return *(volatile int *)0xE0100000;\n}\n",
         R"(HardFault \(HFSR FORCED, CFSR PRECISERR BFARVALID, BFAR 0xe0100000\) at 0x[0-9a-f]{8} in main)"},
        // SADD16 belongs to the DSP instructions, which the Cortex-M3 lacks.
        {"dsp", "int main(void)\n{\n    __asm volatile(\".inst.w 0xfa91f002\");\n    return 0;\n}\n",
         R"(HardFault \(HFSR FORCED, CFSR UNDEFINSTR\) at 0x[0-9a-f]{8} in main(\+0x[0-9a-f]+)? \(dsp.c:3\)\n)"},
        {"deep", "int depth(int n) { volatile int pad[16]; pad[0] = n; return n ? depth(n - 1) + pad[0] : 0; }\n"
                 "int main(void) { return depth(1000); }\n",
         R"(^Target stopped at 0x[0-9a-f]+ stack pointer outside of stack range\n$)"},
        {"spin", "volatile int counter;\nint main(void)\n{\n    for (;;)\n        ++counter;\n}\n",
         R"(^Target stopped at 0x[0-9a-f]+ instruction limit reached\n$)", {"-max", "5000"}},
        {"self", "int main(void)\n{\n    for (;;)\n        ;\n}\n",
         R"(^Target stopped at 0x([0-9a-f]+) branch to self at 0x0*\1 in main(\+0x[0-9a-f]+)? \(self.c:3\)\n$)"},
    };
    QTemporaryDir directory;
    for (const Case &c : cases) {
        const QString elf = buildWithCcfront(directory, c.name, c.body);
        const ToolResult result = runTool("ulbrac", QStringList{elf} << c.options);
        EXPECT_EQ(result.status, 1) << c.name;
        const QString text = QString::fromLocal8Bit(result.out + result.err);
        EXPECT_TRUE(text.contains(QRegularExpression(c.expected))) << c.name << ": " << text.toStdString();
        // Counting executions changes nothing of how the stop reads, only adds the counts.
        const ToolResult counted = runTool("ulbrac", QStringList{elf, "-counts"} << c.options);
        EXPECT_EQ(counted.status, 1) << c.name;
        EXPECT_EQ(counted.err, result.err) << c.name;
        EXPECT_TRUE(counted.out.startsWith(result.out)) << c.name << ": " << counted.out.constData();
    }

    // A program that enables its BusFault handler stops as it enters it.
    const QString handled = buildWithCcfront(directory, "handled", R"(#include <stdio.h>
#define SHCSR (*(volatile unsigned *)0xE000ED24)
#define CFSR (*(volatile unsigned *)0xE000ED28)
#define BFAR (*(volatile unsigned *)0xE000ED38)
static volatile unsigned seen, address;
__attribute__((naked)) void BusFault_Handler(void)
{
    __asm volatile("tst lr, #4\n ite eq\n mrseq r0, msp\n mrsne r0, psp\n b busfault_c");
}
void busfault_c(unsigned *frame)
{
    seen = CFSR;
    address = BFAR;
    CFSR = seen;
    frame[6] += 4;
}
int main(void)
{
    SHCSR |= 1u << 17;
    __asm volatile("ldr r0, =0xF0000010\n str.w r0, [r0]" ::: "r0", "memory");
    printf("BusFault %x at %x, now %x\n", seen, address, CFSR);
    return 0;
}
)");
    const ToolResult result = runTool("ulbrac", {handled});
    EXPECT_TRUE(QString::fromLocal8Bit(result.out + result.err)
                    .contains(QRegularExpression(R"(^Target stopped at 0x[0-9a-f]+ BusFault \(CFSR PRECISERR BFARVALID, )"
                                                 R"(BFAR 0xf0000010\) at 0x[0-9a-f]{8} in main\+0x[0-9a-f]+ \(handled.c:\d+\)\n$)")))
        << (result.out + result.err).constData();
    EXPECT_EQ(result.status, 1);
}

// A call through an erased-flash pointer in Thread mode, on a Cortex-M3 and on a Cortex-M33 (whose
// qemu board has the Security Extension): qemu's core takes its HardFault with 0xFFFFFFFE as the
// stacked PC, and ulbrac stops in the same handler with the fetch from there as the fault.
TEST(UlbracProgramTest, AJumpToTheTopOfTheMapFaultsAsOnQemu)
{
    if (!QFileInfo::exists("/usr/bin/qemu-system-arm") || !QFileInfo::exists("/usr/bin/arm-none-eabi-gcc")
        || !QFileInfo::exists("/usr/bin/gdb-multiarch"))
        GTEST_SKIP() << "qemu-system-arm, gdb-multiarch or the ARM cross toolchain missing";
    struct Board {
        const char *machine, *cpu;
        uint32_t code, ram;
    };
    const Board boards[] = {{"mps2-an385", "cortex-m3", 0, 0x20000000}, {"mps2-an505", "cortex-m33", 0x10000000, 0x38000000}};
    QTemporaryDir directory;
    writeWholeFile(directory.filePath("erased.c"),
                   "void (*const volatile hook)(void) = (void (*)(void))0xFFFFFFFF;\n"
                   "int main(void) { hook(); return 0; }\n"
                   "void HardFault_Handler(void) { for (;;) ; }\n");
    for (const Board &board : boards) {
        const QString hex = QStringLiteral("0x%1");
        writeWholeFile(directory.filePath("vectors.s"),
                       QStringLiteral(".syntax unified\n.section .vectors,\"a\"\n.word %1\n.word _start\n"
                                      ".word HardFault_Handler\n.word HardFault_Handler\n.text\n.thumb_func\n"
                                      ".global _start\n_start: bl main\n1: b 1b\n")
                           .arg(hex.arg(board.ram + 0x10000, 0, 16))
                           .toLatin1());
        writeWholeFile(directory.filePath("board.ld"),
                       QStringLiteral("MEMORY { FLASH (rx) : ORIGIN = %1, LENGTH = 1M  RAM (rwx) : ORIGIN = %2, LENGTH = 1M }\n"
                                      "ENTRY(_start)\nSECTIONS { .text : { KEEP(*(.vectors)) *(.text*) } > FLASH\n"
                                      ".data : { *(.data*) } > RAM  .bss : { *(.bss*) } > RAM }\n")
                           .arg(hex.arg(board.code, 0, 16), hex.arg(board.ram, 0, 16))
                           .toLatin1());
        const QString elf = directory.filePath(QStringLiteral("%1.elf").arg(board.cpu));
        const ToolResult built = runTool("/usr/bin/arm-none-eabi-gcc",
                                         {QStringLiteral("-mcpu=") + board.cpu, "-mthumb", "-O1", "-g", "-nostdlib", "-T",
                                          directory.filePath("board.ld"), directory.filePath("erased.c"),
                                          directory.filePath("vectors.s"), "-o", elf});
        ASSERT_EQ(built.status, 0) << built.err.constData();
        const QString handler = QRegularExpression(R"(([0-9a-f]{8}) T HardFault_Handler)")
                                    .match(QString::fromLatin1(runTool("/usr/bin/arm-none-eabi-nm", {elf}).out))
                                    .captured(1);
        ASSERT_FALSE(handler.isEmpty());

        const QString peer = gdbOnQemu(board.machine, elf,
                                       {"break *0x" + handler, "continue", "p $xpsr & 0x1ff", "x/wx $sp+24",
                                        "p/x *(unsigned *)0xE000ED2C"});
        EXPECT_TRUE(peer.contains("$1 = 3\n")) << board.cpu << ": " << peer.toStdString();
        EXPECT_TRUE(peer.contains(QRegularExpression(R"(:\s+0xfffffffe\n)"))) << board.cpu << ": " << peer.toStdString();
        EXPECT_TRUE(peer.contains("$2 = 0x40000000")) << board.cpu << ": " << peer.toStdString();

        const ToolResult ours = runTool("ulbrac", {elf, "-segments",
                                                   QStringLiteral("0x%1;0x100000;0x%2;0x100000")
                                                       .arg(board.code, 0, 16)
                                                       .arg(board.ram, 0, 16)});
        EXPECT_EQ(ours.status, 1) << board.cpu;
        EXPECT_EQ(QString::fromLocal8Bit(ours.out + ours.err),
                  QStringLiteral("Target stopped at 0x%1 BusFault (CFSR IBUSERR) fetching from 0xfffffffe\n")
                      .arg(handler.toUInt(nullptr, 16), 0, 16))
            << board.cpu;
    }
}

// A hard-float program runs on the unit its build attributes name (single precision on the M4 and
// M85, double on the M7 and M55); on a v7-M core without one its first floating-point instruction faults, and the
// report says the core lacks the unit.
TEST(UlbracProgramTest, AHardFloatProgramGetsTheUnitItWasBuiltFor)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    const char *const source = R"(#include <stdio.h>
volatile REAL a = 1.5, b = 2.25;
int main(void)
{
    REAL s = 0;
    for (int i = 0; i < 10; ++i)
        s = s * a + b / 3;
    printf("%ld\n", (long)(s * 1000));
    return 0;
}
)";
    volatile float fa = 1.5f, fb = 2.25f;
    volatile double da = 1.5, db = 2.25;
    float fs = 0;
    double ds = 0;
    for (int i = 0; i < 10; ++i) {
        fs = fs * fa + fb / 3;
        ds = ds * da + db / 3;
    }
    struct Case {
        const char *cpu, *fpu, *real;
        long expected;
        bool v7;
    };
    // The v8.1-M cores link their own library variant, whose cores loop with LE.
    const Case cases[] = {{"cortex-m4", "fpv4-sp-d16", "float", long(fs * 1000), true},
                          {"cortex-m7", "fpv5-d16", "double", long(ds * 1000), true},
                          {"cortex-m55", "fpv5-d16", "double", long(ds * 1000), false},
                          {"cortex-m85", "fpv5-sp-d16", "float", long(fs * 1000), false}};
    QTemporaryDir directory;
    for (const Case &c : cases) {
        const QString elf = buildWithCcfront(directory, c.real, QByteArray(source).replace("REAL", c.real),
                                             {QStringLiteral("-mcpu=") + c.cpu, QStringLiteral("-mfpu=") + c.fpu,
                                              "-mfloat-abi=hard"});
        const ToolResult ran = runTool("ulbrac", {elf});
        EXPECT_EQ(ran.out, QByteArray::number(qlonglong(c.expected)) + "\n") << c.cpu << ran.err.constData();
        EXPECT_EQ(ran.status, 0) << c.cpu;
        if (!c.v7)
            continue;
        const ToolResult lacking = runTool("ulbrac", {elf, "-arch", "v7m"});
        EXPECT_EQ(lacking.status, 1) << c.cpu;
        EXPECT_TRUE(QString::fromLatin1(lacking.out).contains(QRegularExpression(
            R"(HardFault \(HFSR FORCED, CFSR NOCP\) at 0x[0-9a-f]{8} in main\+0x[0-9a-f]+ \([a-z]+\.c:\d+\): )"
            R"(the program uses a floating-point unit, which the simulated v7M core lacks\n)")))
            << c.cpu << ": " << lacking.out.constData();
    }
}

// A program linked with the suite's debug I/O (polled or through its breakpoint) may make
// semihosting requests of its own: each is served where the program makes it.
TEST(UlbracProgramTest, SemihostingRequestsAreServedBesideTheDebugIO)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    const QByteArray source = R"(#include <stdio.h>
static void write0(const char *text)
{
    register int r0 __asm("r0") = 4;
    register const char *r1 __asm("r1") = text;
    __asm volatile("bkpt 0xab" : "+r"(r0) : "r"(r1) : "memory");
}
int main(void)
{
    write0("semihosted\n");
    printf("printed\n");
    write0("semihosted again\n");
    return 3;
}
)";
    QTemporaryDir directory;
    for (const char *debugIO : {"-debugio=mempoll", "-debugio=bkpt"}) {
        const QString elf = buildWithCcfront(directory, "both", source, {"-mcpu=cortex-m3", debugIO});
        const ToolResult ran = runTool("ulbrac", {elf});
        EXPECT_EQ(ran.out, "semihosted\nprinted\nsemihosted again\n") << debugIO << ran.err.constData();
        EXPECT_EQ(ran.status, 3) << debugIO;
    }
}

// A two-task scheduler as every RTOS has one: PendSV saves one task's registers on its process
// stack and switches PSP to the other's, which lie in the program's data, not in its main stack.
// The tasks run to the program's end; a handler that overflows the main stack meanwhile is
// still reported.
TEST(UlbracProgramTest, TasksOnTheirOwnProcessStacksRunAndTheMainStackStaysWatched)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    const QByteArray scheduler = R"(#include <stdio.h>
#include <stdlib.h>
#define ICSR (*(volatile unsigned *)0xE000ED04)
static unsigned stacks[2][96];
unsigned *taskStack[2];
int currentTask = -1;
static volatile int rounds[2];
static void yield(void)
{
    ICSR = 1u << 28;
    __asm volatile("dsb\n isb" ::: "memory");
}
int depth(int n) { volatile int pad[16]; pad[0] = n; return n ? depth(n - 1) + pad[0] : 0; }
void SVC_Handler(void) { depth(1000); }
static void task(int n)
{
    for (;;) {
        if (++rounds[n] == 50 && n == 1) {
            OVERFLOW;
            printf("rounds %d %d\n", rounds[0], rounds[1]);
            exit(rounds[0] + rounds[1]);
        }
        yield();
    }
}
static void first(void) { task(0); }
static void second(void) { task(1); }
__attribute__((naked)) void PendSV_Handler(void)
{
    __asm volatile("mrs r0, psp\n ldr r2, =currentTask\n ldr r1, [r2]\n ldr r3, =taskStack\n"
                   "cmp r1, #0\n blt 1f\n stmdb r0!, {r4-r11}\n str r0, [r3, r1, lsl #2]\n"
                   "1: adds r1, #1\n and r1, r1, #1\n str r1, [r2]\n ldr r0, [r3, r1, lsl #2]\n"
                   "ldmia r0!, {r4-r11}\n msr psp, r0\n ldr lr, =0xFFFFFFFD\n bx lr");
}
static unsigned *frame(unsigned *top, void (*entry)(void))
{
    top -= 16;
    for (int i = 0; i < 16; ++i)
        top[i] = 0;
    top[14] = (unsigned)entry;
    top[15] = 0x01000000;
    return top;
}
int main(void)
{
    taskStack[0] = frame(stacks[0] + 96, first);
    taskStack[1] = frame(stacks[1] + 96, second);
    yield();
    return 1;
}
)";
    QTemporaryDir directory;
    const QString tasks = buildWithCcfront(directory, "tasks", QByteArray(scheduler).replace("OVERFLOW", "(void)0"));
    const ToolResult ran = runTool("ulbrac", {tasks});
    EXPECT_EQ(ran.out, "rounds 50 50\n") << ran.err.constData();
    EXPECT_EQ(ran.status, 100);
    const QString overflow =
        buildWithCcfront(directory, "overflow", QByteArray(scheduler).replace("OVERFLOW", "__asm volatile(\"svc 0\")"));
    const ToolResult overflowed = runTool("ulbrac", {overflow});
    EXPECT_EQ(overflowed.status, 1);
    EXPECT_TRUE(QString::fromLocal8Bit(overflowed.out + overflowed.err)
                    .contains(QRegularExpression(R"(^Target stopped at 0x[0-9a-f]+ stack pointer outside of stack range\n)")))
        << overflowed.out.constData() << overflowed.err.constData();
}

// A Cortex-M program that loads no vector table where the core reads it at reset (one linked for
// newlib's semihosting start-up, say) is refused at once: the core would take its stack, its start
// and its faults from words the program never wrote.
TEST(UlbracProgramTest, ACortexMProgramWithoutAVectorTableIsRefused)
{
    QTemporaryDir directory;
    const QString elf = directory.filePath("bare.elf");
    ASSERT_NO_FATAL_FAILURE(assembleAndLink(elf,
                                            ".syntax unified\n.thumb\n.global _start\n.thumb_func\n"
                                            "_start: mov r0, #0xF0000000\n str r0, [r0]\nstop: b stop\n",
                                            {"-mcpu=cortex-m3"}, {"-Ttext=0x8000", "-e", "_start"}));
    const QString hello = directory.filePath("hello.elf");
    writeWholeFile(directory.filePath("hello.c"), "#include <stdio.h>\nint main(void)\n{\n    puts(\"hello\");\n    return 0;\n}\n");
    ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "--specs=rdimon.specs",
                                                      directory.filePath("hello.c"), "-o", hello})
                  .status,
              0);
    for (const QString &program : {elf, hello}) {
        const ToolResult result = runTool("ulbrac", {program, "-startup", "_start"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  (program + " has no vector table: a Cortex-M core takes its stack and its start from one\n").toLocal8Bit());
    }
    // Code at 0 of a program built for the A and R profiles is no vector table, and needs none.
    const QString armElf = directory.filePath("arm.elf");
    ASSERT_NO_FATAL_FAILURE(assembleAndLink(armElf, ".arm\n.global _start\n_start: mov r0, #0\n b _start\n",
                                            {"-mcpu=cortex-a9"}, {"-Ttext=0x8000", "-e", "_start"}));
    EXPECT_FALSE(runTool("ulbrac", {armElf, "-startup", "_start", "-max", "100"}).err.contains("vector table"));
}

// A program that moves its vector table where nothing reads faults on its first exception: the
// core locks up in HardFault, and the stop names it, with the fault that led there and where.
TEST(UlbracProgramTest, AFaultWhoseVectorCannotBeReadStopsInHardFault)
{
    QTemporaryDir directory;
    const QString elf = directory.filePath("moved.elf");
    ASSERT_NO_FATAL_FAILURE(assembleAndLink(elf,
                                            ".syntax unified\n.thumb\n.word 0x20001000\n.word _start\n"
                                            ".global _start\n.thumb_func\n_start: ldr r1, =0xE000ED08\n"
                                            " mov r0, #0xF0000000\n str r0, [r1]\n str r0, [r0]\nstop: b stop\n",
                                            {"-mcpu=cortex-m3"}, {"-Ttext=0", "-e", "_start"}));
    const ToolResult result = runTool("ulbrac", {elf, "-startup", "_start"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out + result.err, "Target stopped at 0xfffffffe HardFault (HFSR VECTTBL FORCED, CFSR PRECISERR "
                                       "BFARVALID, BFAR 0xf0000000) at 0x00000010 in _start+0x8\n");
}

// A program whose vector table lies at its part's flash address starts from it as the part does:
// the boot alias shows it at 0, so the stack and the exceptions are the program's own. A table
// behind a boot header, which the alias does not show at 0, still gives the stack, as VTOR set to it
// would; the program then vectors its exceptions itself.
TEST(UlbracProgramTest, AVectorTableAtTheFlashAddressStartsTheProgram)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-ld"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    const QByteArray program = R"(.syntax unified
.thumb
.if HEADER
.section .boot2, "ax"
.fill 64, 4, 0x4770bf00
.endif
.section .vectors, "a"
.word __stack_top
.word _start
.fill 9, 4, 0
.word svc_handler
.text
.thumb_func
.global _start
_start: movs r0, #0
push {r0}
pop {r0}
.if HEADER
movs r0, #40
.else
svc 0
.endif
adds r0, r0, #2
ldr r1, =block
ldr r2, =0x20026
str r2, [r1]
str r0, [r1, #4]
movs r0, #0x20
bkpt 0xab
stop: b stop
.thumb_func
svc_handler: movs r0, #40
str r0, [sp]
bx lr
.bss
block: .space 8
)";
    struct Case
    {
        const char *address, *cpu;
        bool header;
    };
    const Case cases[] = {{"0x08000000", "cortex-m4", false},
                          {"0x10000000", "cortex-m0plus", false},
                          {"0x78000", "cortex-m0", false},
                          {"0x10000000", "cortex-m0plus", true}};
    QTemporaryDir directory;
    for (const Case &c : cases) {
        const QString name = QStringLiteral("%1_%2").arg(c.address).arg(c.header);
        const QString script = directory.filePath(name + ".ld");
        writeWholeFile(script, QStringLiteral("MEMORY { FLASH (rx) : ORIGIN = %1, LENGTH = 0x10000\n"
                                              "RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 0x10000 }\n"
                                              "SECTIONS { .boot2 : { KEEP(*(.boot2)) } > FLASH\n"
                                              ".vectors : { KEEP(*(.vectors)) } > FLASH\n"
                                              ".text : { *(.text*) } > FLASH\n.bss : { *(.bss*) } > RAM\n"
                                              ".stack (NOLOAD) : { . = . + 0x400; __stack_top = .; } > RAM }\n"
                                              "ENTRY(_start)\n")
                                   .arg(c.address)
                                   .toLatin1());
        const QString elf = directory.filePath(name + ".elf");
        ASSERT_NO_FATAL_FAILURE(assembleAndLink(
            elf, program, {QStringLiteral("-mcpu=") + c.cpu, "--defsym", c.header ? "HEADER=1" : "HEADER=0"},
            {"-T", script}));
        const ToolResult ran = runTool("ulbrac", {elf, "-startup", "_start"});
        EXPECT_EQ(ran.status, 42) << name.toStdString() << ": " << ran.out.constData() << ran.err.constData();
        EXPECT_EQ(ran.err, "") << name.toStdString();
    }
}

// An instruction the simulator does not implement stops the run with its address.
TEST(UlbracProgramTest, AnUnimplementedInstructionIsNamedWithItsAddress)
{
    QTemporaryDir directory;
    const QString elf = directory.filePath("neon.elf");
    ASSERT_NO_FATAL_FAILURE(assembleAndLink(elf, ".arm\n.global _start\n_start: mov r0, #1\n vadd.i32 q0, q1, q2\n b _start\n",
                                            {"-mcpu=cortex-a9", "-mfpu=neon"}, {"-Ttext=0"}));
    const ToolResult result = runTool("ulbrac", {elf, "-startup", "_start"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE((result.out + result.err).contains("Instruction not implemented AdvancedSIMD Data Processing at 0x00000004\n"))
        << result.out.constData() << result.err.constData();
}

// A program's request to print an expression is answered by the run's debugger in the innermost
// frame, in hexadecimal, or with the parser's complaint.
TEST(UlbracProgramTest, AProgramsExpressionRequestPrintsTheDebuggersValue)
{
    QTemporaryDir directory;
    const QString elf = directory.filePath("print.elf");
    ASSERT_NO_FATAL_FAILURE(assembleAndLink(elf, R"(.syntax unified
.thumb
.global _start, __dbgio_operation, __dbgio_operation_bkpt
.word 0x20001000, _start
.thumb_func
_start: ldr r1, =product
movs r0, #122
bl __dbgio_operation
ldr r1, =unfinished
movs r0, #122
bl __dbgio_operation
ldr r1, =status
movs r0, #46
bl __dbgio_operation
stop: b stop
.thumb_func
__dbgio_operation:
__dbgio_operation_bkpt: bkpt 0x09
bx lr
.ltorg
.align 2
product: .word productArguments
unfinished: .word unfinishedArguments
status: .word 5
productArguments: .word productText
unfinishedArguments: .word unfinishedText
productText: .asciz "6*7"
unfinishedText: .asciz "6*"
)",
                                            {"-mcpu=cortex-m3"}, {"-Ttext=0", "-e", "_start"}));
    const ToolResult result = runTool("ulbrac", {elf, "-startup", "_start", "-segments", "0;0x1000;0x20000000;0x1000"});
    EXPECT_EQ(result.status, 5) << result.err.constData();
    EXPECT_TRUE(QString::fromLatin1(result.out).contains(QRegularExpression("^6\\*7=0x0*2a\n6\\*=\\S[^\n]*\n$")))
        << result.out.constData();
}

// A served program gets the host's environment, and runs host commands only once the user's
// settings allow them, with the host's status for the command as the answer.
TEST(UlbracProgramTest, TheEnvironmentIsServedAndHostCommandsFollowTheSetting)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    QTemporaryDir directory;
    const QString elf = buildWithCcfront(directory, "host", R"program(#include <stdio.h>
int __dbgio_request_list(int operation, const void *arguments);
int main(void)
{
    char value[64] = "";
    const int variable[3] = {(int)"QUENMARK_DEBUG_IO_VALUE", (int)value, (int)sizeof value};
    const int found = __dbgio_request_list(82, variable);
    const int command[1] = {(int)"exit 3"};
    printf("env %d '%s' system %d\n", found, value, __dbgio_request_list(83, command));
    return 0;
}
)program");
    const QByteArray previousRoot = qgetenv("QUENMARK_ROOT_USER_DIR");
    const QString user = directory.filePath("user");
    qputenv("QUENMARK_ROOT_USER_DIR", user.toLocal8Bit());
    qputenv("QUENMARK_DEBUG_IO_VALUE", "from the host");
    const ToolResult off = runTool("ulbrac", {elf});
    EXPECT_EQ(off.out, "env 0 'from the host' system -1\n") << off.err.constData();
    {
        const QString release =
            QStringLiteral("%1/%2/v%3").arg(user, QLatin1String(productGenericName())).arg(majorVersion());
        ASSERT_TRUE(QDir().mkpath(release));
        Settings settings;
        settings.setFile(Path(release + QStringLiteral("/settings.xml")));
        settings.setValue(QStringLiteral("Target/Debug I/O Host Commands"), QStringLiteral("Yes"));
        ASSERT_TRUE(settings.save());
    }
    const ToolResult on = runTool("ulbrac", {elf});
    EXPECT_EQ(on.out, "env 0 'from the host' system 768\n") << on.err.constData();
    qunsetenv("QUENMARK_DEBUG_IO_VALUE");
    if (previousRoot.isNull())
        qunsetenv("QUENMARK_ROOT_USER_DIR");
    else
        qputenv("QUENMARK_ROOT_USER_DIR", previousRoot);
}

namespace {

// ulbrac running the program with the text as what is typed at its terminal.
ToolResult runWithInput(const QString &elf, const QByteArray &input)
{
    QProcess ulbrac;
    ulbrac.start(installedTool("ulbrac"), {elf});
    ulbrac.write(input);
    ulbrac.closeWriteChannel();
    ToolResult result;
    if (!ulbrac.waitForFinished(60000))
        return result;
    result.status = ulbrac.exitCode();
    result.out = ulbrac.readAllStandardOutput();
    result.err = ulbrac.readAllStandardError();
    return result;
}

} // namespace

// A typed line longer than the library's line buffer reaches the program whole, over as many reads
// as it takes; a line that just fills the buffer keeps its end.
TEST(UlbracProgramTest, ALongInputLineReachesTheProgramWhole)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    QTemporaryDir directory;
    const QString elf = buildWithCcfront(directory, "lines", R"(#include <stdio.h>
#include <string.h>
int main(void)
{
    char line[400];
    while (fgets(line, sizeof line, stdin)) {
        const size_t n = strlen(line);
        printf("%u %s", (unsigned)n, n > 4 ? line + n - 4 : line);
    }
    return 0;
}
)");
    const ToolResult ran = runWithInput(elf, QByteArray(300, 'B') + "END\n" + QByteArray(256, 'C') + "\nx\n");
    EXPECT_EQ(ran.out, "304 END\n257 CCC\n2 x\n") << ran.err.constData();
    EXPECT_EQ(ran.status, 0);
}

// rename in a program built with the suite's library is the host's, in the folder it runs in.
TEST(UlbracProgramTest, AProgramRenamesItsFilesOnTheHost)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    QTemporaryDir directory;
    const QString elf = buildWithCcfront(directory, "renames", R"(#include <errno.h>
#include <stdio.h>
int main(void)
{
    FILE *file = fopen("old.txt", "w");
    fputs("kept", file);
    fclose(file);
    printf("rename %d\n", rename("old.txt", "new.txt"));
    const int missing = rename("old.txt", "other.txt");
    printf("again %d %s\n", missing, errno == ENOENT ? "ENOENT" : "other");
    return 0;
}
)");
    const ToolResult ran = runTool("ulbrac", {elf}, directory.path());
    EXPECT_EQ(ran.out, "rename 0\nagain -1 ENOENT\n") << ran.err.constData();
    EXPECT_EQ(readWholeFile(directory.filePath("new.txt")), "kept");
    EXPECT_FALSE(QFileInfo::exists(directory.filePath("old.txt")));
}

// A program for an ARM7 or another A/R core talks to the debugger over the debug communication
// channel: it prints, reads what is typed, writes a file larger than one wait of the channel and
// ends with its status, as a Cortex-M program does, in ARM and in Thumb state.
TEST(UlbracProgramTest, AnARProfileProgramIsServedOverTheCommunicationChannel)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    const QByteArray source = R"(#include <stdio.h>
#include <string.h>
static char block[4000];
int main(void)
{
    char line[32];
    if (!fgets(line, sizeof line, stdin))
        return 1;
    printf("got %s", line);
    memset(block, 'x', sizeof block);
    FILE *file = fopen("block.txt", "w");
    if (!file || fwrite(block, 1, sizeof block, file) != sizeof block || fclose(file))
        return 2;
    printf("wrote %u\n", (unsigned)sizeof block);
    return 5;
}
)";
    const QStringList cores[] = {{"-mcpu=arm7tdmi"}, {"-mcpu=arm7tdmi", "-mthumb"}, {"-mcpu=cortex-r4"}};
    for (const QStringList &core : cores) {
        const QString name = core.join(' ');
        QTemporaryDir directory;
        const QString elf = buildWithCcfront(directory, "channel", source, core);
        QProcess ulbrac;
        ulbrac.setWorkingDirectory(directory.path());
        ulbrac.start(installedTool("ulbrac"), {elf});
        ulbrac.write("typed\n");
        ulbrac.closeWriteChannel();
        ASSERT_TRUE(ulbrac.waitForFinished(60000)) << name.toStdString();
        EXPECT_EQ(ulbrac.readAllStandardOutput(), "got typed\nwrote 4000\n")
            << name.toStdString() << ulbrac.readAllStandardError().constData();
        EXPECT_EQ(ulbrac.exitCode(), 5) << name.toStdString();
        EXPECT_EQ(QFileInfo(directory.filePath("block.txt")).size(), 4000) << name.toStdString();
    }
}

// The exception modes of an ARM7 take their stacks beside the program's own: with the default sizes
// the program has all of its 1024 bytes for a buffer of 800, and its printf after.
TEST(UlbracProgramTest, AnARM7ProgramHasTheWholeStackItsSizeGives)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    QTemporaryDir directory;
    const QString elf = buildWithCcfront(directory, "deep", R"(#include <stdio.h>
__attribute__((noinline)) static int ends(void)
{
    volatile char buffer[800];
    buffer[0] = 1;
    buffer[sizeof buffer - 1] = 2;
    return buffer[0] + buffer[sizeof buffer - 1];
}
int main(void)
{
    printf("ends %d\n", ends());
    return 4;
}
)", {"-mcpu=arm7tdmi"});
    const ToolResult ran = runTool("ulbrac", {elf});
    EXPECT_EQ(ran.out, "ends 3\n") << ran.err.constData();
    EXPECT_EQ(ran.status, 4);
}

namespace {

// A program that prints and ends with a status, built for each core (options of its own) with the
// debug-I/O mechanism, is served under ulbrac as a Cortex-M one is.
void expectServedOnEachCore(std::initializer_list<QStringList> cores, const char *debugIO)
{
    const QByteArray source = R"(#include <stdio.h>
int main(void)
{
    printf("served %d\n", 42);
    return 6;
}
)";
    for (const QStringList &core : cores) {
        const QString name = core.join(' ');
        QTemporaryDir directory;
        const QString elf = buildWithCcfront(directory, "served", source, QStringList(core) << debugIO);
        const ToolResult ran = runTool("ulbrac", {elf});
        EXPECT_EQ(ran.out, "served 42\n") << name.toStdString() << ran.err.constData();
        EXPECT_EQ(ran.status, 6) << name.toStdString();
    }
}

} // namespace

// Polled debug I/O orders its words with a memory barrier, for which ARMv4T, ARMv5 and ARMv6 in
// Thumb state have no instruction, so the compiler calls the library for it: such a program links
// and is served as a Cortex-M one is.
TEST(UlbracProgramTest, PolledDebugIOServesCoresWithoutABarrierInstruction)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    expectServedOnEachCore({{"-mcpu=arm7tdmi"}, {"-mcpu=arm7tdmi", "-mthumb"}, {"-mcpu=arm926ej-s"},
                            {"-mcpu=arm926ej-s", "-mthumb"}, {"-mcpu=arm1136j-s", "-mthumb"}},
                           "-debugio=mempoll");
}

// What constructors print reaches the terminal ahead of main's output, on the Cortex-M start-up
// and on the one of the other cores.
TEST(UlbracProgramTest, ConstructorsPrintBeforeMain)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    const QByteArray source = R"(#include <stdio.h>
static int runs;
__attribute__((constructor)) static void early(void)
{
    ++runs;
    printf("constructor\n");
}
int main(void)
{
    printf("main after %d\n", runs);
    return 4;
}
)";
    for (const char *core : {"-mcpu=cortex-m3", "-mcpu=arm7tdmi", "-mcpu=cortex-a9"}) {
        QTemporaryDir directory;
        const QString elf = buildWithCcfront(directory, "early", source, {core});
        const ToolResult ran = runTool("ulbrac", {elf});
        EXPECT_EQ(ran.out, "constructor\nmain after 1\n") << core << ran.err.constData();
        EXPECT_EQ(ran.status, 4) << core;
    }
}

// scanf shares standard input's buffer with getchar and fgets: the character it reads past a
// number is the next one they read, and at the end of the input every one of them sees EOF.
TEST(UlbracProgramTest, ScanfLeavesWhatItDidNotConvertToTheOtherReaders)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    QTemporaryDir directory;
    const QString elf = buildWithCcfront(directory, "mixed", R"(#include <stdio.h>
int main(void)
{
    const int first = getchar();
    int a = 0, b = 0;
    const int one = scanf("%d", &a);
    const int next = getchar();
    const int two = scanf("%d", &b);
    char rest[16] = "";
    fgets(rest, sizeof rest, stdin);
    const int end = scanf("%d", &a);
    printf("%c %d:%d %d %d:%d [%s] %d %d\n", first, one, a, next, two, b, rest, end, getchar());
    return 0;
}
)");
    const ToolResult ran = runWithInput(elf, "512\n77 x\n");
    EXPECT_EQ(ran.out, "5 1:12 10 1:77 [ x\n] -1 -1\n") << ran.err.constData();
    EXPECT_EQ(ran.status, 0);
}

// Breakpoint debug I/O reaches the debugger in ARM state as in Thumb state.
TEST(UlbracProgramTest, BreakpointDebugIOIsServedInArmAndThumbState)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    expectServedOnEachCore({{"-mcpu=cortex-a9"}, {"-mcpu=cortex-r5"}, {"-mcpu=arm926ej-s"}, {"-mcpu=cortex-a9", "-mthumb"}},
                           "-debugio=bkpt");
}

// The run-time libraries that exceptions, RTTI and unwind tables name are installed: an exception
// thrown in one file is caught in another, dynamic_cast tells the classes apart with or without
// exceptions, and C with unwind tables links, in Thumb and in ARM state.
TEST(UlbracProgramTest, ExceptionsRttiAndUnwindTablesLinkAndRun)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    const QByteArray shapes = R"(#include <stdio.h>
struct Shape { virtual ~Shape() {} };
struct Circle : Shape { int radius = 7; };
struct Square : Shape {};
__attribute__((noinline)) int radius(Shape *shape)
{
    Circle *circle = dynamic_cast<Circle *>(shape);
    return circle ? circle->radius : -1;
}
int main()
{
    Circle circle;
    Square square;
    printf("circle %d square %d\n", radius(&circle), radius(&square));
#ifdef __EXCEPTIONS
    int thrower(int);
    try {
        thrower(3);
    } catch (int thrown) {
        printf("caught %d\n", thrown);
    }
#endif
    return 2;
}
)";
    QTemporaryDir directory;
    writeWholeFile(directory.filePath("shapes.cpp"), shapes);
    writeWholeFile(directory.filePath("thrower.cpp"), "int thrower(int x) { if (x) throw x * 2; return x; }\n");
    writeWholeFile(directory.filePath("plain.c"), "#include <stdio.h>\nint main(void) { puts(\"plain\"); return 2; }\n");
    // Raising an exception takes more stack than the default kilobyte.
    const QString stack = "-d__STACKSIZE__=2048";
    const struct {
        const char *driver;
        QStringList sources;
        QStringList options;
        QByteArray out;
    } cases[] = {
        {"ccfront++", {"shapes.cpp", "thrower.cpp"}, {"-mcpu=cortex-m3", "-exceptions", "-rtti", stack}, "circle 7 square -1\ncaught 6\n"},
        {"ccfront++", {"shapes.cpp", "thrower.cpp"}, {"-mcpu=cortex-a9", "-exceptions", "-rtti", stack}, "circle 7 square -1\ncaught 6\n"},
        {"ccfront++", {"shapes.cpp"}, {"-mcpu=cortex-m3", "-rtti"}, "circle 7 square -1\n"},
        {"ccfront", {"plain.c"}, {"-mcpu=cortex-m3", "-unwindtables"}, "plain\n"},
    };
    for (const auto &c : cases) {
        const std::string name = (c.options.join(' ') + ' ' + c.sources.join(' ')).toStdString();
        const QString elf = linkWithCcfront(directory, c.driver, "unwind", c.sources, c.options);
        const ToolResult ran = runTool("ulbrac", {elf});
        EXPECT_EQ(ran.out, c.out) << name << ran.err.constData();
        EXPECT_EQ(ran.status, 2) << name;
    }
}

// The default heap of a kilobyte serves a program's many small allocations, freed and grown, with
// the libraries for speed and for size alike.
TEST(UlbracProgramTest, SmallAllocationsShareTheDefaultHeap)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    const QByteArray source = R"(#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int main(void)
{
    char *blocks[8];
    int failed = 0;
    for (int i = 0; i < 8; ++i)
        failed += !(blocks[i] = malloc(16 + 8 * i));
    if (failed)
        return 3;
    strcpy(blocks[0], "kept");
    free(blocks[2]);
    free(blocks[5]);
    char *grown = realloc(blocks[0], 200);
    char *reused = malloc(24);
    char *cleared = calloc(4, 8);
    printf("%s %d %d\n", grown ? grown : "lost", reused != 0, cleared && !cleared[31]);
    return 0;
}
)";
    const QStringList libraries[] = {{"-mcpu=cortex-m3"}, {"-mcpu=cortex-m3", "-Os"}};
    for (const QStringList &library : libraries) {
        QTemporaryDir directory;
        const QString elf = buildWithCcfront(directory, "heap", source, library);
        const ToolResult ran = runTool("ulbrac", {elf});
        EXPECT_EQ(ran.out, "kept 1 1\n") << library.join(' ').toStdString() << ran.err.constData();
        EXPECT_EQ(ran.status, 0) << library.join(' ').toStdString();
    }
}
