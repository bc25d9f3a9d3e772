// The installed compiler driver run as a user runs it: objects equal to the cross compiler's,
// a program that runs on qemu, and nothing left behind in the user's or the temporary directory.
#include "ToolRun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {
const char kSquare[] = "int square(int x) { return x * x; }\nint table[4] = {1, 2, 3, 4};\n";

class CcfrontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
            GTEST_SKIP() << "the ARM cross toolchain is missing";
        ASSERT_TRUE(work.isValid() && temporary.isValid());
        // The driver's private directory goes below this one, so a leftover shows.
        qputenv("TMPDIR", temporary.path().toLocal8Bit());
        write("a.c", kSquare);
    }
    void TearDown() override { qunsetenv("TMPDIR"); }

    void write(const QString &name, const QByteArray &text) { ASSERT_TRUE(writeWholeFile(path(name), text)); }
    QString path(const QString &name) const { return work.path() + QLatin1Char('/') + name; }
    ToolResult ccfront(const QStringList &arguments)
    {
        return runTool(QStringLiteral("ccfront"), arguments, work.path());
    }
    QStringList files() const { return QDir(work.path()).entryList(QDir::Files, QDir::Name); }
    QStringList leftovers() const { return QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    QTemporaryDir work;
    QTemporaryDir temporary;
};

// Every section of an object but the debug information, which records paths.
QByteArray sectionsOf(const QString &object)
{
    const QString stripped = object + ".stripped";
    runTool("/usr/bin/arm-none-eabi-objcopy", {"--strip-debug", object, stripped});
    const QByteArray text = runTool("/usr/bin/arm-none-eabi-objdump", {"-d", "-r", "-s", stripped}).out;
    QFile::remove(stripped);
    return text.mid(text.indexOf('\n', text.indexOf(".stripped:")) + 1);
}

TEST_F(CcfrontTest, ACortexM3ObjectEqualsTheCrossCompilersAndOnlyItStays)
{
    const QStringList flags{"-mcpu=cortex-m3", "-mthumb", "-O2", "-g"};
    const ToolResult ours = ccfront(QStringList{"-c", "a.c"} + flags);
    ASSERT_EQ(ours.status, 0) << ours.err.toStdString();
    EXPECT_EQ(files(), (QStringList{"a.c", "a.o"}));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    // The ARM project system's code defaults, which the driver's projects share with the IDE's.
    const QStringList defaults{"-mfp16-format=ieee", "-fomit-frame-pointer", "-ffunction-sections",
                               "-fdata-sections",    "-fshort-enums",        "-fno-common"};
    const ToolResult peer =
        runTool("/usr/bin/arm-none-eabi-gcc", QStringList{"-c", "a.c", "-o", "peer.o"} + flags + defaults, work.path());
    ASSERT_EQ(peer.status, 0) << peer.err.toStdString();
    const QByteArray sections = sectionsOf(path("a.o"));
    EXPECT_TRUE(sections.contains("<square>")) << sections.toStdString();
    EXPECT_EQ(sections, sectionsOf(path("peer.o")));

    const ToolResult named = ccfront({"-c", "a.c", "-o", "obj/sq.o", "-mcpu=cortex-m3"});
    ASSERT_EQ(named.status, 0) << named.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("obj/sq.o")));
}

TEST_F(CcfrontTest, ALinkedProgramRunsOnQemuAndLeavesOnlyItsOutput)
{
    if (!QFileInfo::exists("/usr/bin/qemu-system-arm"))
        GTEST_SKIP() << "qemu-system-arm missing";
    // The program's status leaves qemu through semihosting.
    write("main.c", R"src(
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
int main(void) { return square(3); }
)src");
    const ToolResult link = ccfront({"-mcpu=cortex-m3", "-mthumb", "-memorymap", QUENMARK_TEST_DATA "/mps2.xml",
                                     "-placement", QUENMARK_TEST_DATA "/placement.xml", "main.c", "a.c", "-o", "prog"});
    ASSERT_EQ(link.status, 0) << link.err.toStdString() << link.out.toStdString();
    EXPECT_EQ(files(), (QStringList{"a.c", "main.c", "prog"}));
    EXPECT_TRUE(leftovers().isEmpty());
    const ToolResult run = runTool("/usr/bin/qemu-system-arm",
                                   {"-M", "mps2-an385", "-nographic", "-monitor", "none", "-serial", "none",
                                    "-semihosting-config", "enable=on,target=native", "-kernel", path("prog")});
    EXPECT_EQ(run.status, 9);
}

TEST_F(CcfrontTest, CommandLineErrorsAndUsage)
{
    const struct {
        QStringList arguments;
        int status;
        const char *stderrText;
    } cases[] = {
        {{"a.c"}, 1, ": error: -o option required"},
        {{"-c", "a.c", "-o"}, 1, ": error: expected argument for option -o"},
        {{"-c", "a.c", "-O9"}, 1, ": error: unknown optimization level -O9"},
        {{"-c", "a.c", "-mcpu=cortex-q9"}, 1, ": error: unknown value -mcpu=cortex-q9"},
        // Its message waits in the error stream's buffer until the driver ends.
        {{"-E"}, 1, ": error: no input file to preprocess"},
    };
    for (const auto &c : cases) {
        const ToolResult result = ccfront(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.stderrText)) << result.err.toStdString();
    }
    EXPECT_EQ(files(), QStringList{"a.c"}) << "nothing is built after an error";
    const ToolResult usage = ccfront({});
    EXPECT_EQ(usage.status, 0);
    EXPECT_TRUE(usage.out.contains("Usage: ccfront [option] file file ..."));
    EXPECT_LT(usage.out.indexOf("-c "), usage.out.indexOf("-Dname "));
    EXPECT_FALSE(usage.out.contains("-MD"));
    ASSERT_EQ(ccfront({"-helpdg", "help.txt"}).status, 0);
    const QList<QByteArray> table = readWholeFile(path("help.txt")).split('\n');
    EXPECT_EQ(table.value(0), "\\table{1.5in,*}");
    EXPECT_EQ(table.value(1), "|| Option | Description");
    EXPECT_TRUE(table.contains("||\\tt -c |  compile the files, no link/library "));
    EXPECT_NE(ccfront({"-helpdg", "missing/help.txt"}).status, 0);
}

TEST_F(CcfrontTest, AFailingCompilerGivesItsStatusAndItsMessagesUnchanged)
{
    write("bad.c", "int f( {\n");
    const ToolResult ours = ccfront({"-c", "bad.c"});
    const ToolResult peer = runTool("/usr/bin/arm-none-eabi-gcc", {"-c", "bad.c", "-o", "/dev/null"}, work.path());
    EXPECT_EQ(ours.status, peer.status);
    EXPECT_EQ(ours.err, peer.err + "There were 1 build errors\n");
    EXPECT_EQ(files(), (QStringList{"a.c", "bad.c"}));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CcfrontTest, PreprocessingWritesTheNamedFileOrEveryInputToStandardOutput)
{
    write("b.c", "int from_b = B;\n");
    const ToolResult both = ccfront({"-E", "-DB=7", "a.c", "b.c"});
    ASSERT_EQ(both.status, 0) << both.err.toStdString();
    EXPECT_TRUE(both.out.contains("square") && both.out.contains("int from_b = 7;")) << both.out.toStdString();

    const ToolResult named = ccfront({"-E", "a.c", "-o", "a.i"});
    ASSERT_EQ(named.status, 0) << named.err.toStdString();
    EXPECT_TRUE(readWholeFile(path("a.i")).contains("square"));

    const ToolResult defines = ccfront({"-E", "-dM", "-mcpu=cortex-m3", "/dev/null"});
    EXPECT_TRUE(defines.out.contains("#define __ARM_ARCH 7")) << defines.out.toStdString();
    EXPECT_EQ(files(), (QStringList{"a.c", "a.i", "b.c"}));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CcfrontTest, NoStandardLibraryIsLinkedBehindTheUsersBack)
{
    for (const char *option : {"-nostdlib", "-nodefaultlibs", "-l-"}) {
        const ToolResult shown =
            ccfront({"-n", option, "-memorymap", QUENMARK_TEST_DATA "/mps2.xml", "a.c", "-o", "p"});
        EXPECT_EQ(shown.status, 0) << shown.err.toStdString();
        EXPECT_TRUE(shown.out.contains("/ld ")) << shown.out.toStdString();
        EXPECT_FALSE(shown.out.contains("libc_")) << option;
    }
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
        QStringList produced;
    } cases[] = {
        {"ccfront", {"-c", "a.c", "-MMD"}, {"a.d", "a.o"}},
        {"ccfront", {"-c", "a.c", "-o", "obj/x.o", "-MD", "-MF", "obj/x.dep", "-MT", "obj/x.o"}, {}},
        {"ccfront", {"-ar", "a.c", "b.c", "-o", "lib.a"}, {"lib.a"}},
        {"ccfront++", {"-c", "u.cpp", "-fno-exceptions"}, {"u.o"}},
    };
    for (const auto &c : cases) {
        QStringList arguments = c.arguments;
        arguments << "-mcpu=cortex-m3";
        const ToolResult result = runTool(QString::fromLatin1(c.program), arguments, work.path());
        ASSERT_EQ(result.status, 0) << c.arguments.join(' ').toStdString() << result.err.toStdString();
        QStringList expected = QStringList{"a.c", "b.c", "u.cpp"} + c.produced;
        expected.sort();
        EXPECT_EQ(files(), expected) << c.arguments.join(' ').toStdString();
        for (const QString &name : c.produced)
            QFile::remove(path(name));
    }
    EXPECT_TRUE(readWholeFile(path("obj/x.dep")).startsWith("obj/x.o:"));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CcfrontTest, CMakeAndParallelMakeBuildWithTheDriver)
{
    if (!QFileInfo::exists("/usr/bin/cmake") || !QFileInfo::exists("/usr/bin/make"))
        GTEST_SKIP() << "cmake or make missing";
    write("CMakeLists.txt", R"src(cmake_minimum_required(VERSION 3.20)
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
project(p C)
add_library(sq STATIC a.c)
target_compile_options(sq PRIVATE -mcpu=cortex-m3 -mthumb -O2)
)src");
    const ToolResult configure = runTool("/usr/bin/cmake", {"-S", work.path(), "-B", path("b"), "-G", "Unix Makefiles",
                                                            "-DCMAKE_C_COMPILER=" + installedTool("ccfront")});
    ASSERT_EQ(configure.status, 0) << configure.out.toStdString() << configure.err.toStdString();
    EXPECT_TRUE(configure.out.contains("The C compiler identification is GNU")) << configure.out.toStdString();
    const ToolResult built = runTool("/usr/bin/cmake", {"--build", path("b")});
    ASSERT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("b/libsq.a")));
    EXPECT_TRUE(readWholeFile(path("b/CMakeFiles/sq.dir/a.c.obj.d")).contains("a.c"));

    // Eight compiles at once in one directory, twice over.
    QByteArray makefile = "CC = " + installedTool("ccfront").toLocal8Bit() + "\nOBJS =";
    for (int i = 0; i < 8; ++i) {
        write(QStringLiteral("s%1.c").arg(i), QStringLiteral("int f%1(void) { return %1; }\n").arg(i).toLatin1());
        makefile += " s" + QByteArray::number(i) + ".o";
    }
    makefile += "\nall: $(OBJS)\n%.o: %.c\n\t$(CC) -mcpu=cortex-m3 -MMD -c $< -o $@\n";
    write("Makefile", makefile);
    for (int round = 0; round < 2; ++round) {
        const ToolResult made = runTool("/usr/bin/make", {"-j8", "-B", "-C", work.path()});
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
    }
    const QStringList made = QDir(work.path()).entryList({"s*"}, QDir::Files, QDir::Name);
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
    for (int i = 0; i < 100 && leftovers().isEmpty(); ++i)
        QThread::msleep(20);
    ASSERT_FALSE(leftovers().isEmpty());
    ::kill(pid_t(driver.processId()), SIGTERM);
    ASSERT_TRUE(driver.waitForFinished());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(CcfrontTest, StandardInputIsCompiledAsTheTypeBeforeIt)
{
    QProcess driver;
    driver.setWorkingDirectory(work.path());
    driver.start(installedTool("ccfront"), {"-xc", "-", "-c", "-o", "in.o", "-mcpu=cortex-m3"});
    driver.write(kSquare);
    driver.closeWriteChannel();
    ASSERT_TRUE(driver.waitForFinished());
    EXPECT_EQ(driver.exitCode(), 0) << driver.readAllStandardError().toStdString();
    EXPECT_TRUE(sectionsOf(path("in.o")).contains("<square>"));
    EXPECT_TRUE(leftovers().isEmpty());
}
} // namespace
