// The installed compiler driver run as a user runs it: objects equal to the cross compiler's,
// a program that runs on qemu, and nothing left behind in the user's or the temporary directory.
#include "CcfrontFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {
using CcfrontTest = CcfrontFixture;

// The ARM project system's code defaults, which the driver's projects share with the IDE's.
const QStringList kCodeDefaults{"-mfp16-format=ieee", "-fomit-frame-pointer", "-ffunction-sections",
                                "-fdata-sections",    "-fshort-enums",        "-fno-common"};

// Only the cross compiler is handed kCodeDefaults here, so the two objects can match only if the
// driver generates code as though it had been given those options too.
TEST_F(CcfrontTest, ACortexM3ObjectEqualsTheCrossCompilersAndOnlyItStays)
{
    const QStringList flags{"-mcpu=cortex-m3", "-mthumb", "-O2", "-g"};
    const ToolResult ours = ccfront(QStringList{"-c", "a.c"} + flags);
    ASSERT_EQ(ours.status, 0) << ours.err.toStdString();
    // With no "-o" the object takes the source's name. The listing has to be taken before the next
    // compile, which puts peer.o into the same directory.
    EXPECT_EQ(files(), (QStringList{"a.c", "a.o"}));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    const ToolResult peer =
        runTool("/usr/bin/arm-none-eabi-gcc", QStringList{"-c", "a.c", "-o", "peer.o"} + flags + kCodeDefaults, work.path());
    ASSERT_EQ(peer.status, 0) << peer.err.toStdString();
    const QByteArray sections = objectSectionsText(path("a.o"));
    // Two dumps that both lack the code would also compare equal, so the function's label is
    // looked for first.
    EXPECT_TRUE(sections.contains("<square>")) << sections.toStdString();
    EXPECT_EQ(sections, objectSectionsText(path("peer.o")));

    // The test never creates "obj"; the driver has to make the folder of a named output itself.
    const ToolResult named = ccfront({"-c", "a.c", "-o", "obj/sq.o", "-mcpu=cortex-m3"});
    ASSERT_EQ(named.status, 0) << named.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("obj/sq.o")));
}

// A program whose status leaves qemu through semihosting.
const char kMain[] = R"src(
int square(int);
void _exit(int status)
{
    static unsigned block[2] = {0x20026, 0};
    block[1] = (unsigned)status;
    register unsigned r0 __asm__("r0") = 0x20;
    register unsigned *r1 __asm__("r1") = block;
    __asm__ volatile("bkpt 0xab" : : "r"(r0), "r"(r1) : "memory");
    for (;;) {}
}
int unused_helper(int x) { return x + 42; }
int main(void) { return square(3); }
)src";

// Semihosting has to be enabled, because the breakpoint in _exit is how the program hands its
// status to qemu, which then ends with it. No working directory is passed to runTool, so callers
// give the program through path() and not as a bare name.
ToolResult runOnQemu(const QString &program)
{
    return runTool("/usr/bin/qemu-system-arm",
                   {"-M", "mps2-an385", "-nographic", "-monitor", "none", "-serial", "none", "-semihosting-config",
                    "enable=on,target=native", "-kernel", program});
}

TEST_F(CcfrontTest, ALinkedProgramRunsOnQemuAndLeavesOnlyItsOutput)
{
    if (!QFileInfo::exists("/usr/bin/qemu-system-arm"))
        GTEST_SKIP() << "qemu-system-arm missing";
    write("main.c", kMain);
    // main.c calls square, which a.c defines, so one command has to compile both sources and link
    // them together.
    const ToolResult link = ccfront({"-mcpu=cortex-m3", "-mthumb", "-memorymap", QUENMARK_TEST_DATA "/mps2.xml",
                                     "-placement", QUENMARK_TEST_DATA "/placement.xml", "main.c", "a.c", "-o", "prog"});
    ASSERT_EQ(link.status, 0) << link.err.toStdString() << link.out.toStdString();
    // The objects of a compile-and-link run are intermediates: neither a.o nor main.o may show up
    // beside the program.
    EXPECT_EQ(files(), (QStringList{"a.c", "main.c", "prog"}));
    EXPECT_TRUE(leftovers().isEmpty());
    // main returns square(3), which is 9, and _exit passes it on. A value other than 0 also tells
    // the program's own status from an ordinary successful end of qemu.
    EXPECT_EQ(runOnQemu(path("prog")).status, 9);
}

TEST_F(CcfrontTest, TargetOptionsCompileAsTheCrossCompilerDoes)
{
    // Floating-point arithmetic, integer division and a 64-bit shift are operations whose code
    // depends on the chosen core, floating-point unit and calling convention, so a target option
    // that got lost would show in the object.
    write("f.c", "float scale(float x, float y) { return x * y + 1.0f; }\n"
                 "int divide(int a, int b) { return a / b; }\n"
                 "long long wide(long long a) { return a << 3; }\n");
    // The driver's words, and the cross compiler's when they differ.
    const struct
    {
        QStringList ours;
        // Left empty when both take the same words. The driver's "-cpu=cortex-m0+ -Oz", for
        // instance, is compared with the cross compiler's "-mcpu=cortex-m0plus -Os".
        QStringList peer;
    } cases[] = {
        {{"-mcpu=cortex-m4", "-mfpu=fpv4-sp-d16", "-mfloat-abi=hard", "-O2"}, {}},
        {{"-mcpu=cortex-m0plus", "-Os"}, {}},
        {{"-cpu=cortex-m0+", "-Oz"}, {"-mcpu=cortex-m0plus", "-Os"}},
        {{"-march=armv7e-m", "-mfpu=fpv5-d16", "-mfloat-abi=softfp", "-O3"}, {}},
        {{"-mcpu=cortex-m33+nodsp", "-O1"}, {}},
        {{"-mcpu=cortex-m7", "-mbig-endian", "-O2"}, {}},
        {{"-cpu=Cortex-M3", "-be", "-O2", "-longcalls"}, {"-mcpu=cortex-m3", "-mbig-endian", "-O2", "-mlong-calls"}},
        {{"-mcpu=cortex-m3", "-mno-unaligned-access", "-Og"}, {}},
        {{"-mcpu=cortex-m3", "-O2", "-framepointer"}, {"-mcpu=cortex-m3", "-O2", "-fno-omit-frame-pointer"}},
    };
    for (const auto &c : cases) {
        const std::string words = c.ours.join(' ').toStdString();
        // Every round overwrites ours.o and peer.o, so both statuses are asserted: going on after
        // a failed compile would compare objects left over from the round before.
        const ToolResult ours = ccfront(QStringList{"-c", "f.c", "-o", "ours.o", "-mthumb"} + c.ours);
        ASSERT_EQ(ours.status, 0) << words << ours.err.toStdString();
        // The defaults have to stand ahead of the case's own words, because the later of two
        // contradicting options wins in gcc. In the last case "-fno-omit-frame-pointer" must
        // override the "-fomit-frame-pointer" in kCodeDefaults.
        const ToolResult peer = runTool("/usr/bin/arm-none-eabi-gcc",
                                        QStringList{"-c", "f.c", "-o", "peer.o", "-mthumb"} + kCodeDefaults +
                                            (c.peer.isEmpty() ? c.ours : c.peer),
                                        work.path());
        ASSERT_EQ(peer.status, 0) << words << peer.err.toStdString();
        const QByteArray sections = objectSectionsText(path("ours.o"));
        EXPECT_TRUE(sections.contains("<divide>")) << words;
        EXPECT_EQ(sections, objectSectionsText(path("peer.o"))) << words;
    }
}

TEST_F(CcfrontTest, LinkOptionsReachTheLinkerAndTheProgramStillRuns)
{
    if (!QFileInfo::exists("/usr/bin/qemu-system-arm"))
        GTEST_SKIP() << "qemu-system-arm missing";
    write("main.c", kMain);
    // Shared by every link in this test, so the links differ only in the options being examined.
    const QStringList board{"-mcpu=cortex-m3", "-mthumb", "-memorymap", QUENMARK_TEST_DATA "/mps2.xml", "-placement",
                            QUENMARK_TEST_DATA "/placement.xml"};
    // Each option leaves a trace that is checked below: the map file, the raw binary p.bin next to
    // the program, two absolute symbols with given values, and the name of the chosen printf
    // formatter.
    const ToolResult link = ccfront(board + QStringList{"-O1", "-Wl,-Map=p.map", "-Fbin", "-d__STACKSIZE__=0x800",
                                                        "-printf=i", "-dmarker=0x1234", "main.c", "a.c", "-o", "p"});
    ASSERT_EQ(link.status, 0) << link.err.toStdString() << link.out.toStdString();
    // The map and the binary stay because they were asked for; the objects of main.c and a.c do
    // not.
    EXPECT_EQ(files(), (QStringList{"a.c", "main.c", "p", "p.bin", "p.map"}));
    EXPECT_EQ(runOnQemu(path("p")).status, 9);
    const QByteArray symbols = runTool("/usr/bin/arm-none-eabi-nm", {path("p")}).out;
    // nm prints an absolute symbol as eight hexadecimal digits and the letter A, so 0x1234 has to
    // appear as "00001234 A".
    EXPECT_TRUE(symbols.contains("00001234 A marker")) << symbols.toStdString();
    EXPECT_TRUE(symbols.contains("00000800 A __STACKSIZE__")) << symbols.toStdString();
    // The program prints nothing, so the choice made by "-printf=i" cannot be seen when it runs
    // and is read from the linker's map.
    EXPECT_TRUE(readWholeFile(path("p.map")).contains("__vfprintf_int_nwp"));
    // The reference is converted from the driver's own linked program, so the comparison covers
    // just the step that "-Fbin" adds. It comes after the directory listing above, which would
    // otherwise include peer.bin.
    runTool("/usr/bin/arm-none-eabi-objcopy", {"-O", "binary", path("p"), path("peer.bin")});
    EXPECT_EQ(readWholeFile(path("p.bin")), readWholeFile(path("peer.bin")));

    // A kept symbol is the one root of the collection of unused sections.
    ASSERT_EQ(ccfront(board + QStringList{"-Kunused_helper", "-Wl,--gc-sections", "main.c", "a.c", "-o", "k"}).status, 0);
    const QByteArray kept = runTool("/usr/bin/arm-none-eabi-nm", {path("k")}).out;
    // The name ends its line in nm's output, so the space before and the line break after it match
    // the whole symbol and not part of a longer one. Nothing calls unused_helper, so "-K" has to
    // be what kept it; the next check covers a symbol that was not asked for.
    EXPECT_TRUE(kept.contains(" unused_helper\n")) << kept.toStdString();
    EXPECT_FALSE(kept.contains(" table\n")) << kept.toStdString();

    // A whole archive brings members that nothing references, kept when nothing is collected.
    write("lib.c", "int only_in_library(void) { return 5; }\n");
    // The library is made with the cross tools and not with the driver, which leaves the links
    // below as the only thing under test.
    runTool("/usr/bin/arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-c", "lib.c", "-o", "lib.o"}, work.path());
    runTool("/usr/bin/arm-none-eabi-ar", {"rc", "libx.a", "lib.o"}, work.path());
    // A linker takes an archive member only when it resolves an undefined symbol. Nothing refers
    // to only_in_library, so it is expected in the program exactly when the whole archive is
    // requested, and the loop variable doubles as the expected result.
    for (const bool whole : {false, true}) {
        // The closing "--no-whole-archive" limits the effect to libx.a; without it, libraries that
        // come later on the linker's command line would be taken whole as well.
        const QStringList library = whole ? QStringList{"-Wl,--whole-archive", "libx.a", "-Wl,--no-whole-archive"}
                                          : QStringList{"libx.a"};
        ASSERT_EQ(ccfront(board + library + QStringList{"-Wl,--no-gc-sections", "main.c", "a.c", "-o", "w"}).status, 0);
        EXPECT_EQ(runTool("/usr/bin/arm-none-eabi-nm", {path("w")}).out.contains(" only_in_library\n"), whole);
    }
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CcfrontTest, ListsPrintTheChoicesAndEndTheRunAtOnce)
{
    const struct
    {
        const char *option;
        // Searched for in standard output. A leading line break pins the text to the start of the
        // list's line and a trailing one to its end, which lets the long "-mcpu" and "-march"
        // lists be checked by their two ends in separate cases.
        const char *line;
    } cases[] = {
        {"-mcpu=list", "\narm7tdmi, arm7tdmi-s, "},
        {"-mcpu=list", ", xscale, none, cortex-m0.small-multiply, cortex-m0plus.small-multiply, "
                       "cortex-m1.small-multiply\n"},
        {"-march=list", "\narmv4t, armv5te, armv6, armv6-m, "},
        {"-march=list", ", armv8.1-m.main+mve, armv8.1-m.main+mve.fp\n"},
        {"-mfpu=list", "\nvfp, vfpv3, vfpv3-d16, neon, vfpv4, neon-vfpv4, vfpv4-d16, fpv4-sp-d16, fpv5-sp-d16, "
                       "fpv5-d16, fp-armv8, neon-fp-armv8\n"},
        {"-arch=list", "\nv4T, v5TE, v6, v6M, v7M, v7EM, v7R, v7A, v8A, v8R, v8M_Baseline, v8M_Mainline, "
                       "v8.1M_Mainline, None\n"},
        {"-cpu=list", "\nARM7TDMI, ARM7TDMI-S, "},
        {"-fpu=list", ", FPv5-D16, FP-ARMv8, None\n"},
        {"-simd=list", "\nNEON, None\n"},
    };
    for (const auto &c : cases) {
        // An earlier error and a later bad option change nothing: the list ends the run.
        const ToolResult listed = ccfront({"-c", "a.c", "-O", c.option, "-hasfpu"});
        EXPECT_EQ(listed.status, 0) << c.option;
        EXPECT_TRUE(listed.out.contains(c.line)) << c.option << '\n' << listed.out.toStdString();
        EXPECT_FALSE(listed.err.contains("-hasfpu")) << c.option;
    }
    // Although "-c a.c" stands ahead of the list option in each run, no a.o may appear.
    EXPECT_EQ(files(), QStringList{"a.c"});
}

TEST_F(CcfrontTest, CommandLineErrorsAndUsage)
{
    const struct {
        QStringList arguments;
        int status;
        // Searched for anywhere in the error stream. A lone "-o" has two rows because its run
        // reports two errors, and each row looks for one of them.
        const char *stderrText;
    } cases[] = {
        {{"a.c"}, 1, ": error: -o option required"},
        // An option the driver does not know goes to the compiler, also when no file is named:
        // only the missing output counts.
        {{"--help"}, 1, ": error: -o option required"},
        {{"-v"}, 1, ": error: -o option required"},
        {{"-c", "a.c", "-o"}, 1, ": error: expected argument for option -o"},
        {{"-o"}, 1, ": error: expected argument for option -o\n"},
        {{"-o"}, 1, ": error: -o option required"},
        // Nothing to compile is nothing to do.
        {{"-c"}, 0, ""},
        {{"-zfoo", "-c"}, 0, ""},
        {{"-c", "a.c", "-O9"}, 1, ": error: 9 unsupported optimization level\n"},
        {{"-c", "a.c", "-mcpu=cortex-q9"}, 1, ": error: cortex-q9 unsupported - choose from:\nARM7TDMI\n"},
        // Its message waits in the error stream's buffer until the driver ends.
        {{"-E"}, 1, ": error: no input file to preprocess"},
    };
    for (const auto &c : cases) {
        const ToolResult result = ccfront(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.stderrText)) << result.err.toStdString();
        // Finding a text cannot rule out further messages, so a run that succeeds must also leave
        // the error stream empty.
        if (c.status == 0) {
            EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        }
    }
    // The search in the loop would accept a line break after this message; comparing the end of
    // the stream does not.
    EXPECT_TRUE(ccfront({"a.c"}).err.endsWith(": error: -o option required")) << "no line break after it";
    // Several rows name the valid source a.c together with a bad option, so an a.o here would mean
    // that compiling began despite the error.
    EXPECT_EQ(files(), QStringList{"a.c"}) << "nothing is built after an error";
    const ToolResult usage = ccfront({});
    EXPECT_EQ(usage.status, 0);
    EXPECT_TRUE(usage.out.contains("Usage: ccfront [option] file file ..."));
    // By character code "D" sorts before "c", so this order holds only while the help is not
    // sorted by plain character comparison.
    EXPECT_LT(usage.out.indexOf("-c "), usage.out.indexOf("-Dname "));
    // The driver accepts "-MD", as the test of the output modes below uses it, but the help does
    // not list it.
    EXPECT_FALSE(usage.out.contains("-MD"));
    // Adding or removing an option that has a help entry changes this count, so the number has to
    // be updated along with the option table.
    EXPECT_EQ(usage.out.count("\n  -"), 190) << "one line for each help entry of the option table";
    ASSERT_EQ(ccfront({"-helpdg", "help.txt"}).status, 0);
    // value() yields an empty entry for an index past the end, so a file that is too short fails
    // the comparisons below and does not stop the test program.
    const QList<QByteArray> table = readWholeFile(path("help.txt")).split('\n');
    EXPECT_EQ(table.value(0), "\\table{1.5in,*}");
    EXPECT_EQ(table.value(1), "|| Option | Description");
    EXPECT_TRUE(table.contains("||\\tt -c |  compile the files, no link/library "));
    // The folder "missing" does not exist, so the table cannot be written, and the run has to
    // report that through its status.
    EXPECT_NE(ccfront({"-helpdg", "missing/help.txt"}).status, 0);
}

TEST_F(CcfrontTest, AnOutputNamingAnInputIsRefusedInEveryMode)
{
    // One row for each way of working: compile, preprocess, link and archive. "./a.c" spells the
    // input differently yet must be refused, so comparing the two names as text would not be
    // enough; the archive row also puts the output ahead of the input.
    const QStringList cases[] = {
        {"-c", "a.c", "-o", "a.c"},
        {"-E", "a.c", "-o", "./a.c"},
        {"a.c", "-o", "a.c"},
        {"-ar", "-o", "a.c", "a.c"},
    };
    for (const QStringList &arguments : cases) {
        const ToolResult result = ccfront(arguments);
        EXPECT_EQ(result.status, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(": error: input file 'a.c' is the same as output file\n"))
            << result.err.toStdString();
        // The refusal has to come before the output is opened for writing, since opening it would
        // already have emptied the user's source.
        EXPECT_EQ(readWholeFile(path("a.c")), QByteArray(kSquare)) << arguments.join(' ').toStdString();
    }
    EXPECT_EQ(files(), QStringList{"a.c"});
}

TEST_F(CcfrontTest, AFailingCompilerEndsTheDriverWithStatusOneAndItsMessagesUnchanged)
{
    write("bad.c", "int f( {\n");
    const ToolResult ours = ccfront({"-c", "bad.c"});
    // The cross compiler runs in the same directory on the same relative name, so that its
    // messages quote the file identically. Writing to /dev/null keeps it from adding a file to the
    // listing checked below.
    const ToolResult peer = runTool("/usr/bin/arm-none-eabi-gcc", {"-c", "bad.c", "-o", "/dev/null"}, work.path());
    EXPECT_EQ(ours.status, 1);
    EXPECT_NE(peer.status, 0);
    // The driver's error stream is the compiler's, byte for byte, followed by its own line with
    // the number of errors.
    EXPECT_EQ(ours.err, peer.err + "There were 1 build errors\n");
    EXPECT_EQ(files(), (QStringList{"a.c", "bad.c"}));
    EXPECT_TRUE(leftovers().isEmpty());

    // A compiler that cannot be started is an error of the build like any other.
    const ToolResult unstarted = ccfront({"-c", "a.c", "-gcc-target=absent-toolchain"});
    EXPECT_EQ(unstarted.status, 1);
    // This message goes to standard output, while the error count stays on the error stream. Only
    // its beginning and end are compared, because the command in between depends on the
    // installation.
    EXPECT_TRUE(unstarted.out.startsWith("can't execute command \"")) << unstarted.out.toStdString();
    EXPECT_TRUE(unstarted.out.endsWith("\"\n")) << unstarted.out.toStdString();
    EXPECT_EQ(unstarted.err, "There were 1 build errors\n");
}

TEST_F(CcfrontTest, PreprocessingTakesTheFileNamedLast)
{
    // B is defined nowhere but on the command line, so "int from_b = 7;" in the output shows both
    // that b.c was chosen and that "-DB=7" reached the preprocessor.
    write("b.c", "int from_b = B;\n");
    // The script gets its origin from a macro, so "ORIGIN = 0x8000" appears only if the script was
    // really preprocessed and not just copied.
    write("s.ld", "#define FLASH_START 0x8000\nMEMORY { FLASH : ORIGIN = FLASH_START, LENGTH = 64K }\n");
    const struct
    {
        QStringList arguments;
        const char *printed;
        // Text from a file that must not be printed. With a.c and then b.c, for example, b.c's
        // line is expected and "square" must be missing, which shows that the earlier file is
        // dropped and not put in front.
        const char *notPrinted;
    } cases[] = {
        {{"a.c", "b.c"}, "int from_b = 7;", "square"},
        {{"b.c", "a.c"}, "square", "from_b"},
        {{"a.c", "-T", "s.ld"}, "ORIGIN = 0x8000", "square"},
        {{"-T", "s.ld", "b.c"}, "int from_b = 7;", "ORIGIN"},
        {{"-T", "s.ld"}, "ORIGIN = 0x8000", "square"},
    };
    for (const auto &c : cases) {
        const std::string words = c.arguments.join(' ').toStdString();
        const ToolResult result = ccfront(QStringList{"-E", "-DB=7"} + c.arguments);
        ASSERT_EQ(result.status, 0) << words << result.err.toStdString();
        EXPECT_TRUE(result.out.contains(c.printed)) << words << '\n' << result.out.toStdString();
        EXPECT_FALSE(result.out.contains(c.notPrinted)) << words << '\n' << result.out.toStdString();
    }

    const ToolResult named = ccfront({"-E", "a.c", "-o", "a.i"});
    ASSERT_EQ(named.status, 0) << named.err.toStdString();
    EXPECT_TRUE(readWholeFile(path("a.i")).contains("square"));

    // The macros come from the last file when it is there, else from an empty source.
    write("d.c", "#define FROM_D 1\n");
    const struct
    {
        QStringList arguments;
        // Whether d.c was the source. When the absent file comes last the answer is false: the
        // driver does not fall back to d.c, and the run still succeeds.
        bool fromD;
    } macroCases[] = {
        {{"/dev/null"}, false},
        {{"d.c"}, true},
        {{"d.c", "absent.c"}, false},
    };
    for (const auto &c : macroCases) {
        const std::string words = c.arguments.join(' ').toStdString();
        const ToolResult defines = ccfront(QStringList{"-E", "-dM", "-mcpu=cortex-m3"} + c.arguments);
        EXPECT_EQ(defines.status, 0) << words << defines.err.toStdString();
        // This macro follows from "-mcpu=cortex-m3" and not from a source, so it is expected in
        // every row, including those without a usable file.
        EXPECT_TRUE(defines.out.contains("#define __ARM_ARCH 7")) << words << defines.out.toStdString();
        EXPECT_EQ(defines.out.contains("#define FROM_D 1"), c.fromD) << words;
    }
    EXPECT_EQ(files(), (QStringList{"a.c", "a.i", "b.c", "d.c", "s.ld"}));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CcfrontTest, NoStandardLibraryIsLinkedBehindTheUsersBack)
{
    // Each of the three options alone has to keep the C library off the linker's command line.
    for (const char *option : {"-nostdlib", "-nodefaultlibs", "-l-"}) {
        const ToolResult shown =
            ccfront({"-n", option, "-memorymap", QUENMARK_TEST_DATA "/mps2.xml", "a.c", "-o", "p"});
        EXPECT_EQ(shown.status, 0) << shown.err.toStdString();
        // The linker command has to be among those shown; otherwise the missing "libc_" in the
        // next check would prove nothing.
        EXPECT_TRUE(shown.out.contains("/ld ")) << shown.out.toStdString();
        EXPECT_FALSE(shown.out.contains("libc_")) << option;
    }
    // A library the user names is still linked under "-nostdlib". This also confirms that "libc_"
    // is how the C library appears in a shown command, on which the checks in the loop rely.
    const ToolResult withC =
        ccfront({"-n", "-nostdlib", "-lc", "-memorymap", QUENMARK_TEST_DATA "/mps2.xml", "a.c", "-o", "p"});
    EXPECT_TRUE(withC.out.contains("libc_"));
    EXPECT_EQ(files(), QStringList{"a.c"}) << "a dry run builds nothing";
}

TEST_F(CcfrontTest, EachModeLeavesItsOutputsAndNothingElse)
{
    write("b.c", "int b(void) { return 2; }\n");
    write("u.cpp", "struct S { int v; S() : v(2) {} } s;\nextern \"C\" int g() { return s.v; }\n");
    const struct {
        const char *program;
        QStringList arguments;
        // Names expected in the working directory beside the three sources. What a row writes into
        // "obj" does not appear in files(), so the second row lists nothing and its outputs are
        // checked after the loop.
        QStringList produced;
    } cases[] = {
        {"ccfront", {"-c", "a.c", "-MMD"}, {"a.d", "a.o"}},
        {"ccfront", {"-c", "a.c", "-o", "obj/x.o", "-MD", "-MF", "obj/x.dep", "-MT", "obj/x.o"}, {}},
        // Without a name the dependency file is the source's, where the user works.
        {"ccfront", {"-c", "a.c", "-o", "obj/a.o", "-MD"}, {"a.d"}},
        {"ccfront", {"-ar", "a.c", "b.c", "-o", "lib.a"}, {"lib.a"}},
        {"ccfront++", {"-c", "u.cpp", "-fno-exceptions"}, {"u.o"}},
        // What "-k" asks to keep is kept where the user works, nothing more.
        {"ccfront", {"-c", "a.c", "-kasm", "-kpp"}, {"a.asm", "a.o", "a_PP.c"}},
    };
    for (const auto &c : cases) {
        QStringList arguments = c.arguments;
        arguments << "-mcpu=cortex-m3";
        const ToolResult result = runTool(QString::fromLatin1(c.program), arguments, work.path());
        ASSERT_EQ(result.status, 0) << c.arguments.join(' ').toStdString() << result.err.toStdString();
        QStringList expected = QStringList{"a.c", "b.c", "u.cpp"} + c.produced;
        // The produced names were appended at the end, while files() is compared in order of name.
        expected.sort();
        EXPECT_EQ(files(), expected) << c.arguments.join(' ').toStdString();
        // Each row has to start from the three sources alone, or its listing would include the
        // files of the row before. The outputs in "obj" stay for the checks that follow.
        for (const QString &name : c.produced)
            QFile::remove(path(name));
    }
    // "-MT" sets the target's name, which opens the rule in the dependency file.
    EXPECT_TRUE(readWholeFile(path("obj/x.dep")).startsWith("obj/x.o:"));
    EXPECT_TRUE(QFileInfo::exists(path("obj/a.o")));
    // With "-o obj/a.o" and no "-MF", the dependency file belongs in the working directory as a.d
    // and not beside the object.
    EXPECT_FALSE(QFileInfo::exists(path("obj/a.d")));
    EXPECT_TRUE(leftovers().isEmpty());
    // A run that only shows its commands makes the folder of an output, so that each command
    // shown runs as it stands, and starts nothing.
    for (const char *option : {"-n", "-###"}) {
        // Each option gets a folder of its own, "shown-n" and "shown-###", so the second run
        // cannot pass on a folder made by the first.
        const QString folder = QStringLiteral("shown%1").arg(option);
        const ToolResult shown = ccfront({option, "-mcpu=cortex-m3", "-c", "a.c", "-o", folder + "/a.o"});
        ASSERT_EQ(shown.status, 0) << option << shown.err.toStdString();
        EXPECT_TRUE(shown.out.contains(folder.toUtf8() + "/a.o")) << shown.out.toStdString();
        EXPECT_TRUE(QFileInfo(path(folder)).isDir()) << option;
        EXPECT_TRUE(QDir(path(folder)).isEmpty()) << option;
    }
    EXPECT_TRUE(leftovers().isEmpty());
}

// Sources of one name linked in one run compile to objects of their own; the assembly each
// compile is asked to keep is its own source's, in that source's folder.
TEST_F(CcfrontTest, SourcesOfOneNameKeepAssemblyOfTheirOwn)
{
    write("main.c", kMain);
    for (const char *folder : {"one", "two"}) {
        ASSERT_TRUE(QDir(work.path()).mkpath(folder));
        // The two files share a name but not a function: one/util.c defines util_one and
        // two/util.c defines util_two. The kept assembly therefore tells which source it came
        // from.
        write(QStringLiteral("%1/util.c").arg(folder), QStringLiteral("int util_%1(void) { return 1; }\n").arg(folder).toUtf8());
    }
    const ToolResult link = ccfront({"-mcpu=cortex-m3", "-mthumb", "-memorymap", QUENMARK_TEST_DATA "/mps2.xml",
                                     "-placement", QUENMARK_TEST_DATA "/placement.xml", "-kasm", "main.c", "a.c",
                                     "one/util.c", "two/util.c", "-o", "prog"});
    ASSERT_EQ(link.status, 0) << link.err.toStdString() << link.out.toStdString();
    EXPECT_TRUE(readWholeFile(path("one/util.asm")).contains("util_one"));
    EXPECT_TRUE(readWholeFile(path("two/util.asm")).contains("util_two"));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CcfrontTest, CMakeAndParallelMakeBuildWithTheDriver)
{
    if (!QFileInfo::exists("/usr/bin/cmake") || !QFileInfo::exists("/usr/bin/make"))
        GTEST_SKIP() << "cmake or make missing";
    // CMake tests a compiler by linking a program unless told to build a static library, and such
    // a program would lack the memory map and placement that only the prog target adds. The @MAP@
    // and @PLACEMENT@ marks are replaced below, since a raw string does not expand
    // QUENMARK_TEST_DATA.
    write("CMakeLists.txt", R"src(cmake_minimum_required(VERSION 3.20)
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
project(p C CXX)
set(CMAKE_C_STANDARD 11)
set(CMAKE_CXX_STANDARD 17)
add_library(sq STATIC a.c m.c u.cpp)
target_compile_options(sq PRIVATE -mcpu=cortex-m3 -mthumb -O2 -Wall)
target_compile_definitions(sq PRIVATE VALUE=3)
target_include_directories(sq PRIVATE inc)
add_executable(prog main.c)
target_compile_options(prog PRIVATE -mcpu=cortex-m3 -mthumb)
target_link_options(prog PRIVATE -mcpu=cortex-m3 -mthumb -memorymap @MAP@ -placement @PLACEMENT@)
target_link_libraries(prog sq)
)src");
    writeWholeFile(path("CMakeLists.txt"), readWholeFile(path("CMakeLists.txt"))
                                               .replace("@MAP@", QUENMARK_TEST_DATA "/mps2.xml")
                                               .replace("@PLACEMENT@", QUENMARK_TEST_DATA "/placement.xml"));
    write("main.c", kMain);
    ASSERT_TRUE(QDir(work.path()).mkpath("inc"));
    write("inc/t.h", "#define TWICE(x) (2 * (x))\n");
    // The standards, definitions and include directories that CMake asks for reach each compile, or it fails.
    write("m.c", "#include \"t.h\"\n_Static_assert(__STDC_VERSION__ == 201112L, \"C11\");\n"
                 "int twice(int x) { return TWICE(x) * VALUE; }\n");
    // Both the header and the definition are needed for S::v, which becomes 2 * 3 = 6; losing
    // either one stops the compile.
    write("u.cpp", "#include \"t.h\"\nstatic_assert(__cplusplus == 201703L, \"C++17\");\n"
                   "struct S { int v; S() : v(TWICE(VALUE)) {} } s;\nextern \"C\" int g() { return s.v; }\n");
    const ToolResult configure =
        runTool("/usr/bin/cmake", {"-S", work.path(), "-B", path("b"), "-G", "Unix Makefiles",
                                   "-DCMAKE_C_COMPILER=" + installedTool("ccfront"),
                                   "-DCMAKE_CXX_COMPILER=" + installedTool("ccfront++")});
    ASSERT_EQ(configure.status, 0) << configure.out.toStdString() << configure.err.toStdString();
    // CMake derives this identity from the compiler's predefined macros and chooses the options it
    // passes by it, so the driver has to be recognised as GNU for the generated build to suit it.
    EXPECT_TRUE(configure.out.contains("The C compiler identification is GNU")) << configure.out.toStdString();
    EXPECT_TRUE(configure.out.contains("The CXX compiler identification is GNU")) << configure.out.toStdString();
    const ToolResult built = runTool("/usr/bin/cmake", {"--build", path("b")});
    ASSERT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
    EXPECT_EQ(runTool("/usr/bin/arm-none-eabi-ar", {"t", path("b/libsq.a")}).out, "a.c.obj\nm.c.obj\nu.cpp.obj\n");
    // CMake names this dependency file itself, so finding it filled at that place shows that the
    // driver honoured the request.
    EXPECT_TRUE(readWholeFile(path("b/CMakeFiles/sq.dir/a.c.obj.d")).contains("a.c"));
    // CMAKE_C_STANDARD 11 becomes "-std=gnu11", because CMake leaves the compiler's extensions on
    // by default. The other words repeat what the CMake file sets for the library, so that both
    // objects come from the same settings.
    const ToolResult peer = runTool("/usr/bin/arm-none-eabi-gcc",
                                    QStringList{"-c", "a.c", "-o", "peer.o", "-std=gnu11", "-mcpu=cortex-m3", "-mthumb",
                                                "-O2", "-Wall", "-DVALUE=3", "-Iinc"} + kCodeDefaults,
                                    work.path());
    ASSERT_EQ(peer.status, 0) << peer.err.toStdString();
    EXPECT_EQ(objectSectionsText(path("b/CMakeFiles/sq.dir/a.c.obj")), objectSectionsText(path("peer.o")));
    // A missing qemu leaves out just this check and does not skip the test, since the parallel
    // build below does not need it.
    if (QFileInfo::exists("/usr/bin/qemu-system-arm")) {
        EXPECT_EQ(runOnQemu(path("b/prog")).status, 9) << "the program CMake linked through the driver runs";
    }

    // Eight compiles at once in one directory, twice over.
    QByteArray makefile = "CC = " + installedTool("ccfront").toLocal8Bit() + "\nOBJS =";
    // For i = 2 this writes s2.c with a function f2 that returns 2 and adds " s2.o" to the list of
    // objects.
    for (int i = 0; i < 8; ++i) {
        write(QStringLiteral("s%1.c").arg(i), QStringLiteral("int f%1(void) { return %1; }\n").arg(i).toLatin1());
        makefile += " s" + QByteArray::number(i) + ".o";
    }
    makefile += "\nall: $(OBJS)\n%.o: %.c\n\t$(CC) -mcpu=cortex-m3 -MMD -c $< -o $@\n";
    write("Makefile", makefile);
    for (int round = 0; round < 2; ++round) {
        // "-B" makes everything again; without it the second round would find the objects up to
        // date and compile nothing.
        const ToolResult made = runTool("/usr/bin/make", {"-j8", "-B", "-C", work.path()});
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
    }
    const QStringList made = QDir(work.path()).entryList({"s*"}, QDir::Files, QDir::Name);
    // Eight sources with an object and a dependency file each make 8 * 3 = 24 files whose names
    // start with "s".
    EXPECT_EQ(made.size(), 24) << made.join(' ').toStdString();
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CcfrontTest, AnInterruptedDriverRemovesItsTemporaryFiles)
{
    QProcess driver;
    driver.setWorkingDirectory(work.path());
    // Standard input stays open, so the driver waits inside its private directory.
    driver.start(installedTool("ccfront"), {"-xc", "-", "-c", "-o", "in.o"});
    ASSERT_TRUE(driver.waitForStarted());
    // Waits until the private directory shows up, for at most 100 * 20 ms, about two seconds,
    // since a started process need not have created it yet.
    for (int i = 0; i < 100 && leftovers().isEmpty(); ++i)
        QThread::msleep(20);
    // Without something to remove, the check after the signal would pass without having tested
    // anything.
    ASSERT_FALSE(leftovers().isEmpty());
    ::kill(pid_t(driver.processId()), SIGTERM);
    // The driver has to be gone before the directory is looked at again, as it removes its files
    // on the way out.
    ASSERT_TRUE(driver.waitForFinished());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(CcfrontTest, StandardInputIsCompiledAsTheTypeBeforeIt)
{
    QProcess driver;
    driver.setWorkingDirectory(work.path());
    // Standard input has no file extension to tell the language by, so "-xc" has to come before
    // the "-" it applies to.
    driver.start(installedTool("ccfront"), {"-xc", "-", "-c", "-o", "in.o", "-mcpu=cortex-m3"});
    driver.write(kSquare);
    // Closing the channel is what ends the source text. Left open, the compile would wait for more
    // input, which is just what the test of the interrupted driver relies on.
    driver.closeWriteChannel();
    ASSERT_TRUE(driver.waitForFinished());
    EXPECT_EQ(driver.exitCode(), 0) << driver.readAllStandardError().toStdString();
    EXPECT_TRUE(objectSectionsText(path("in.o")).contains("<square>"));
    EXPECT_TRUE(leftovers().isEmpty());
}
} // namespace
