// resmake run from the installation on objects that GCC compiles for link-time optimisation.
#include "LtoLinkSupport.h"

#include <QDir>

using namespace ltotest;

namespace {

const QStringList gccOptions = {"-mcpu=cortex-m3", "-mthumb", "-O2", "-c"};

void gcc(const QString &source, const QString &object, bool lto)
{
    runIn("arm-none-eabi-gcc", gccOptions + (lto ? QStringList{"-flto"} : QStringList{}) +
                                   QStringList{source, "-o", object});
}

ToolResult resmake(const QByteArray &inputs, const QStringList &keep = {})
{
    scratchFile("files.ind", inputs);
    return runInScratch(bin("resmake"), QStringList{"files.ind", "out.res", "link.ind", "lto.ind", "log.txt"} + keep);
}

// The resolution written for a symbol name, e.g. "PREVAILING_DEF".
QString resolutionOf(const QString &symbol)
{
    for (const QString &line : QString::fromLatin1(readScratch("out.res")).split('\n')) {
        const QStringList words = line.split(' ');
        if (words.size() == 4 && words[3] == symbol)
            return words[2];
    }
    return QString();
}

// The LTO compile and assembly of the objects resmake listed, with its resolution.
void optimise(const QString &object)
{
    const QString lto1 = runTool("arm-none-eabi-gcc", {"-print-prog-name=lto1"}).out.trimmed();
    runIn(lto1, QStringList{"-quiet", "-mcpu=cortex-m3", "-mthumb", "-O2", "-flto-partition=none",
                            "-fresolution=out.res", "-flinker-output=exec", "@lto.ind", "-o", "lto.s"});
    runIn("arm-none-eabi-as", {"-mcpu=cortex-m3", "-mthumb", "lto.s", "-o", object});
}

} // namespace

TEST(Resmake, GccLtoBuildLinksAndRuns)
{
    writeProject();
    gcc("main.c", "gmain.o", true);
    gcc("helper.c", "ghelper.o", true);
    gcc("start.c", "gstart.o", false);
    gcc("lib.c", "glib.o", false);
    runIn("arm-none-eabi-ar", {"rcs", "libglib.a", "glib.o"});
    // A quoted name and a linker script, which is not an input of the link.
    const ToolResult r = resmake("gstart.o\n\"gmain.o\"\nghelper.o\nlink.ld\nlibglib.a\n");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(readScratch("link.ind"), "\"gstart.o\"\n\"libglib.a\"\n");
    EXPECT_EQ(readScratch("lto.ind"), "\"gmain.o\"\n\"ghelper.o\"\n");
    EXPECT_TRUE(readScratch("out.res").startsWith("2\ngmain.o 4\n"));
    EXPECT_EQ(resolutionOf("main"), "PREVAILING_DEF");
    EXPECT_EQ(resolutionOf("helper"), "RESOLVED_IR");
    EXPECT_EQ(resolutionOf("lib"), "RESOLVED_EXEC");
    EXPECT_EQ(resolutionOf("result"), "PREVAILING_DEF_IRONLY");
    EXPECT_TRUE(readScratch("log.txt").contains("Found EXEC strong 'lib' in 'glib.o' change resolution from "
                                                "UNKNOWN to RESOLVED_EXEC\n"));

    optimise("glto.o");
    EXPECT_TRUE(linksAndRuns("glto.o", "link.ind", "gprog.elf"));
    // The same program without link-time optimisation gives the same result.
    gcc("main.c", "nmain.o", false);
    gcc("helper.c", "nhelper.o", false);
    scratchFile("plain.ind", "\"gstart.o\"\n\"nhelper.o\"\n\"libglib.a\"\n");
    EXPECT_TRUE(linksAndRuns("nmain.o", "plain.ind", "nprog.elf"));
}

// A library that is a linker script, as the installation's C library is: what it names takes part
// in the resolution, and the script itself goes to the final link, which reads it the same way.
TEST(Resmake, ALibraryScriptsInputsAreResolvedAndTheScriptIsLinked)
{
    writeProject();
    gcc("main.c", "gmain.o", true);
    gcc("helper.c", "ghelper.o", true);
    QDir().mkpath(scratchPath("lib"));
    gcc("start.c", "lib/gstart.o", false);
    gcc("lib.c", "glib.o", false);
    runIn("arm-none-eabi-ar", {"rcs", "lib/libglib.a", "glib.o"});
    scratchFile("lib/libstart.a", "/* start-up code and its library */\nINPUT(gstart.o)\nGROUP(AS_NEEDED(libglib.a))\n");
    const ToolResult r = resmake("gmain.o\nghelper.o\nlink.ld\nlib/libstart.a\n");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(readScratch("link.ind"), "\"lib/libstart.a\"\n");
    EXPECT_EQ(resolutionOf("main"), "PREVAILING_DEF");
    EXPECT_EQ(resolutionOf("lib"), "RESOLVED_EXEC");
    optimise("slto.o");
    EXPECT_TRUE(linksAndRuns("slto.o", "link.ind", "sprog.elf"));

    scratchFile("lib/loop.a", "INPUT(loop.a)\n");
    const ToolResult loop = resmake("lib/loop.a\n");
    EXPECT_EQ(loop.status, 1);
    EXPECT_EQ(loop.err, "Error library scripts nest more than 16 deep processing lib/loop.a\n");
}

// A keep name is one the final link starts from ("-u"): the archive member defining it is taken,
// and so is what it refers to, down to the start-up code that calls main.
TEST(Resmake, AKeepNameTakesTheArchiveMemberThatDefinesIt)
{
    writeProject();
    gcc("main.c", "kmain.o", true);
    gcc("helper.c", "khelper.o", true);
    gcc("start.c", "kstart.o", false);
    gcc("lib.c", "klib.o", false);
    runIn("arm-none-eabi-ar", {"rcs", "libkstart.a", "kstart.o"});
    runIn("arm-none-eabi-ar", {"rcs", "libklib.a", "klib.o"});
    const ToolResult r = resmake("kmain.o\nkhelper.o\nlibkstart.a\nlibklib.a\n", {"vectors"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(resolutionOf("main"), "PREVAILING_DEF");
    optimise("klto.o");
    runIn("arm-none-eabi-ld", {"-T", "link.ld", "-u", "vectors", "-o", "kprog.elf", "klto.o", "@link.ind"});
    EXPECT_TRUE(runTool("arm-none-eabi-nm", {scratchPath("kprog.elf")}).out.contains(" T main\n"));
}

TEST(Resmake, ResolutionsFollowTheNativeSide)
{
    scratchFile("defs.c", "int kept(void) { return 1; }\nint alone(void) { return 2; }\n"
                          "int byNative(void) { return 3; }\nint strongly(void) { return 4; }\n"
                          "__attribute__((weak)) int weakPair(void) { return 5; }\n"
                          "__attribute__((weak)) int weakNative(void) { return 6; }\n"
                          "extern int missing(void);\n__attribute__((weak)) extern int weakRef(void);\n"
                          "int use(void) { return missing() + (weakRef ? weakRef() : 0); }\nint common_sym;\n");
    scratchFile("weak2.c", "__attribute__((weak)) int weakPair(void) { return 7; }\n");
    scratchFile("weakmid.c", "__attribute__((weak)) int midWeak(void) { return 9; }\n");
    scratchFile("native.c", "extern int byNative(void);\nint weakNative(void) { return 8; }\n"
                            "int strongly(void);\nint callIt(void) { return byNative(); }\n"
                            "extern int midWeak(void);\nint callMid(void) { return midWeak(); }\n");
    gcc("defs.c", "defs.o", true);
    gcc("weakmid.c", "weakmid.o", true);
    gcc("weak2.c", "weak2.o", true);
    gcc("native.c", "native.o", false);
    const ToolResult r = resmake("defs.o\nweakmid.o\nweak2.o\nnative.o\n", {"kept"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const std::pair<const char *, const char *> expected[] = {
        {"kept", "PREVAILING_DEF_IRONLY_EXP"}, {"alone", "PREVAILING_DEF_IRONLY"},
        {"byNative", "PREVAILING_DEF"},        {"weakNative", "PREEMPTED_REG"},
        {"missing", "UNKNOWN"}};
    for (const auto &e : expected)
        EXPECT_EQ(resolutionOf(e.first), e.second) << e.first;
    const QByteArray res = readScratch("out.res");
    EXPECT_TRUE(res.contains(" PREVAILING_DEF_IRONLY weakPair\n")) << res.toStdString();
    EXPECT_TRUE(res.contains(" PREEMPTED_IR weakPair\n")) << res.toStdString();
    // The later weak definition is preempted as soon as the first one of its name is kept, before
    // the weak definitions that come between them are resolved.
    const QByteArray log = readScratch("log.txt");
    const int preempted = log.indexOf("Found IR weak 'weakPair' in 'defs.o' change resolution from "
                                      "PREVAILING_DEF_IRONLY to PREEMPTED_IR\n");
    const int between = log.indexOf("Found EXEC undefined 'midWeak' in 'native.o' change resolution from "
                                    "PREVAILING_DEF_IRONLY to PREVAILING_DEF\n");
    EXPECT_GE(preempted, 0) << log.toStdString();
    EXPECT_GT(between, preempted) << log.toStdString();
}

TEST(Resmake, FailuresEndWithStatusOne)
{
    const ToolResult usage = runTool(bin("resmake"), {"a", "b", "c", "d"});
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.err, "usage: resmake 'fileslistfile' 'resfilename' 'ldfileslistfile' 'ltofileslistsfile' "
                         "'logfile' 'keep1' .. 'keepN'");
    const ToolResult missingList = runTool(bin("resmake"), {scratchPath("none.ind"), "r", "l", "t", "g"});
    EXPECT_EQ(missingList.status, 1);
    EXPECT_EQ(missingList.err, "cannot access " + scratchPath("none.ind").toLocal8Bit() + "\n");
    const ToolResult missingInput = resmake("absent.o\n");
    EXPECT_EQ(missingInput.status, 1);
    EXPECT_EQ(missingInput.err, "cannot open absent.o\n");
    // An empty line names no file, nor does a line of quotes alone.
    scratchFile("notes.txt", "not an input of the link");
    for (const char *list : {"notes.txt\n\nnotes.txt\n", "\"\"\n"}) {
        const ToolResult emptyName = resmake(list);
        EXPECT_EQ(emptyName.status, 1) << list;
        EXPECT_EQ(emptyName.err, "cannot open \n") << list;
    }
    scratchFile("broken.o", QByteArray("\x7f" "ELF\x01\x01\x01", 7) + QByteArray(9, 0));
    const ToolResult broken = resmake("broken.o\n");
    EXPECT_EQ(broken.status, 1);
    EXPECT_TRUE(broken.err.startsWith("Error ")) << broken.err.toStdString();
    EXPECT_TRUE(broken.err.endsWith(" processing broken.o\n")) << broken.err.toStdString();
    // With no LTO object the resolution file holds one line and the LTO list is empty.
    scratchFile("plain.c", "int plain(void) { return 0; }\n");
    gcc("plain.c", "plain.o", false);
    ASSERT_EQ(resmake("plain.o\n").status, 0);
    EXPECT_EQ(readScratch("out.res"), "0\n");
    EXPECT_EQ(readScratch("lto.ind"), "");
}
