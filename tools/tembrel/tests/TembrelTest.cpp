// tembrel as a user runs it from the installation, on a copy of the example solution: builds,
// rebuilds, cleans, configuration lists, selections, command-line properties, errors and exports.
#include "CrashDumpFolder.h"
#include "ErrorRecord.h"
#include "HException.h"
#include "LockFile.h"
#include "SystemMacros.h"
#include "TembrelArgParse.h"
#include "TembrelBuildLock.h"
#include "ToolRun.h"
#include "UserDirectories.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QTemporaryDir>
#include <QTextStream>
#include <csignal>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QString kExample = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello");

class TembrelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDirIterator it(kExample, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            // Only the sources: build output of the checkout stays behind.
            if (source.contains(QLatin1String(" Debug/")) || source.contains(QLatin1String(" Release/")))
                continue;
            const QString target = dir.path() + source.mid(kExample.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(source, target);
        }
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QString solution() const { return path("hello.duz"); }
    ToolResult tembrel(const QStringList &arguments) { return runTool("tembrel", arguments, dir.path()); }
    ToolResult build(const QStringList &extra = {})
    {
        return tembrel(QStringList{solution(), "-config", "Debug"} + extra);
    }
    QString elf(const char *configuration = "Debug") const
    {
        return path(QStringLiteral("app/Hello %1/Hello.elf").arg(QLatin1String(configuration)));
    }
    // The address of each symbol of an ELF file, by name, as nm prints them.
    static QMap<QByteArray, QByteArray> symbolAddresses(const QString &file)
    {
        QMap<QByteArray, QByteArray> addresses;
        for (const QByteArray &line : runTool("/usr/bin/arm-none-eabi-nm", {file}).out.split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 3)
                addresses.insert(fields[2], fields[0]);
        }
        return addresses;
    }
    // Every file the Debug build wrote below the solution, with its bytes.
    QMap<QString, QByteArray> outputs() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.contains(QLatin1String(" Debug/")))
                files.insert(file.mid(dir.path().size()), readWholeFile(file));
        }
        return files;
    }

    QTemporaryDir dir;
};

#define EXPECT_OK(result) EXPECT_EQ((result).status, 0) << (result).out.toStdString() << (result).err.toStdString()

TEST_F(TembrelTest, TheExampleBuildsAnElfForTheCortexM3AndASecondBuildDoesNothing)
{
    const ToolResult first = build();
    EXPECT_OK(first);
    ASSERT_TRUE(QFileInfo::exists(elf()));
    const ToolResult attributes = runTool("/usr/bin/arm-none-eabi-readelf", {"-A", elf()});
    EXPECT_TRUE(attributes.out.contains("Tag_CPU_arch: v7") &&
                attributes.out.contains("Tag_CPU_arch_profile: Microcontroller"))
        << attributes.out.toStdString();
    const QDateTime written = QFileInfo(elf()).lastModified();

    const ToolResult again = build({"-echo"});
    EXPECT_OK(again);
    EXPECT_TRUE(again.out.isEmpty()) << "an up-to-date build runs and prints nothing: " << again.out.toStdString();
    EXPECT_EQ(QFileInfo(elf()).lastModified(), written);

    // Every source includes the header, which the builds know from their record of the dependency files.
    {
        QFile header(path("format/format.h"));
        ASSERT_TRUE(header.open(QIODevice::ReadWrite));
        ASSERT_TRUE(header.setFileTime(written.addSecs(2), QFileDevice::FileModificationTime));
    }
    const ToolResult touched = build({"-echo", "-threadnum", "1"});
    EXPECT_OK(touched);
    for (const char *source : {"main.c", "counter.cpp", "format.c"})
        EXPECT_TRUE(touched.out.contains(source)) << source << touched.out.toStdString();

    const ToolResult rebuilt = build({"-rebuild", "-echo", "-threadnum", "1"});
    EXPECT_OK(rebuilt);
    EXPECT_TRUE(rebuilt.out.contains("format.c")) << rebuilt.out.toStdString();
    EXPECT_FALSE(rebuilt.out.contains("1>")) << "one building thread prefixes nothing";

    EXPECT_OK(build({"-clean"}));
    EXPECT_TRUE(outputs().isEmpty()) << "a clean leaves no file of the build: "
                                     << QStringList(outputs().keys()).join(' ').toStdString();
}

// The example's C++ counter with a second C++ source whose constructors have priorities and whose
// destructors run at exit; a test-only main reports through semihosting what qemu shows.
const char kConstructionOrder[] = R"src(
extern "C" int constructed, destroyed;
int constructed, destroyed;
namespace {
struct Step
{
    explicit Step(int id) : id(id) { constructed = constructed * 10 + id; }
    ~Step() { destroyed = destroyed * 10 + id; }
    int id;
};
Step third(3);
Step first __attribute__((init_priority(101)))(1);
Step fourth(4);
Step second __attribute__((init_priority(200)))(2);
}
)src";

const char kSemihostingMain[] = R"src(
unsigned next_count(void);
extern int constructed, destroyed;
static void semihosting(unsigned operation, const void *block)
{
    register unsigned r0 __asm__("r0") = operation;
    register const void *r1 __asm__("r1") = block;
    __asm__ volatile("bkpt 0xab" : "+r"(r0) : "r"(r1) : "memory");
}
static void say(const char *name, unsigned value)
{
    char digits[16], *p = digits + sizeof digits;
    *--p = 0;
    *--p = '\n';
    do
        *--p = (char)('0' + value % 10);
    while (value /= 10);
    semihosting(0x04, name);
    semihosting(0x04, p);
}
void _exit(int status)
{
    say("destroyed ", (unsigned)destroyed);
    const unsigned block[2] = {0x20026, (unsigned)status};
    semihosting(0x20, block);
    for (;;) {}
}
int main(void)
{
    say("count ", next_count());
    say("constructed ", (unsigned)constructed);
    return 0;
}
)src";

// A tree copied with its build folders (as cp -a copies it) keeps dependency files that name the
// first place's sources, which are there and older: the copy still compiles its own sources once,
// so that its program names them, and is up to date after that.
TEST_F(TembrelTest, ACopyOfABuiltTreeCompilesItsOwnSourcesOnce)
{
    EXPECT_OK(build());
    const QString copy = path("elsewhere/hello");
    ASSERT_TRUE(QDir().mkpath(copy));
    // The whole tree but the folder the copy goes into, which cp would copy into itself.
    ASSERT_EQ(QProcess::execute("/bin/sh", {"-c", "cp -a \"$0\"/app \"$0\"/board \"$0\"/format \"$0\"/hello.duz \"$1\"",
                                            dir.path(), copy}),
              0);
    const auto copyBuild = [&](const QStringList &extra) {
        return runTool("tembrel", QStringList{copy + "/hello.duz", "-config", "Debug", "-threadnum", "1"} + extra,
                       copy);
    };
    const ToolResult first = copyBuild({"-echo"});
    EXPECT_OK(first);
    for (const char *source : {"app/main.c", "app/counter.cpp", "format/format.c"})
        EXPECT_TRUE(first.out.contains((copy + "/" + QLatin1String(source)).toUtf8())) << source << first.out.toStdString();
    const ToolResult strings = runTool("/usr/bin/arm-none-eabi-strings", {copy + "/app/Hello Debug/Hello.elf"});
    EXPECT_TRUE(strings.out.contains((copy + "/app").toUtf8())) << "the program names the copy's sources";
    EXPECT_FALSE(strings.out.contains((dir.path() + "/app/").toUtf8())) << "and not the first place's";
    const ToolResult again = copyBuild({"-echo"});
    EXPECT_OK(again);
    EXPECT_TRUE(again.out.isEmpty()) << again.out.toStdString();
}

// Two sources of one name in other folders: the compiles of one build run side by side, and each
// object, and each file a compile writes on the way, holds its own source's code.
TEST_F(TembrelTest, SourcesOfOneNameBuildIntoObjectsOfTheirOwnBuildAfterBuild)
{
    writeWholeFile(path("hello.duz"),
                   readWholeFile(path("hello.duz"))
                       .replace("<file file_name=\"counter.cpp\"/>",
                                "<file file_name=\"counter.cpp\"/><file file_name=\"a/util.c\"/>"
                                "<file file_name=\"b/util.c\"/>"));
    const char *const folders[] = {"a", "b"};
    for (const char *folder : folders) {
        QDir().mkpath(path(QStringLiteral("app/") + folder));
        writeWholeFile(path(QStringLiteral("app/%1/util.c").arg(folder)),
                       QStringLiteral("#include \"format.h\"\nint util_%1(void) { return %2; }\n")
                           .arg(folder)
                           .arg(int(folder[0]))
                           .toUtf8());
    }
    const auto object = [&](const char *folder, const char *suffix = ".o") {
        return path(QStringLiteral("app/Hello Debug/%1/util%2").arg(folder, suffix));
    };
    // The symbols an object defines, as nm lists them.
    const auto defined = [&](const char *folder) {
        QStringList names;
        for (const QByteArray &line : runTool("/usr/bin/arm-none-eabi-nm", {"-g", "--defined-only", object(folder)})
                                          .out.split('\n'))
            if (!line.isEmpty())
                names.append(QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1)));
        return names;
    };
    int correct = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // A clean and a build, or a rebuild, in turn; every compile of the project at once.
        if (round % 2 == 0) {
            EXPECT_OK(build({"-clean"}));
        }
        const ToolResult built = build({"-project", "Hello", "-threadnum", "6", round % 2 ? "-rebuild" : "-echo"});
        EXPECT_OK(built);
        const bool own = defined("a") == QStringList{"util_a"} && defined("b") == QStringList{"util_b"};
        EXPECT_TRUE(own) << defined("a").join(' ').toStdString() << " / " << defined("b").join(' ').toStdString();
        correct += built.status == 0 && own;
    }
    EXPECT_EQ(correct, 20);

    // The files a compile keeps belong to its source too, and the dependency files name each
    // object's own source; a clean takes them all away.
    EXPECT_OK(build({"-project", "Hello", "-rebuild", "-threadnum", "6", "-property", "arm_keep_assembly=Yes",
                     "-property", "arm_keep_preprocessor_output=Yes", "-property", "asm_generate_listing_file=Yes",
                     "-property", "generate_stack_sizes=Yes"}));
    for (const char *folder : folders) {
        SCOPED_TRACE(folder);
        const QByteArray own = QByteArray("util_") + folder;
        for (const char *suffix : {".asm", "_PP.c", ".lst"})
            EXPECT_TRUE(readWholeFile(object(folder, suffix)).contains(own)) << suffix;
        EXPECT_TRUE(readWholeFile(object(folder, ".d")).contains(QByteArray(folder) + "/util.c"));
    }
    EXPECT_OK(build({"-clean", "-property", "arm_keep_assembly=Yes", "-property", "arm_keep_preprocessor_output=Yes",
                     "-property", "asm_generate_listing_file=Yes", "-property", "generate_stack_sizes=Yes"}));
    EXPECT_TRUE(outputs().isEmpty()) << "a clean leaves no file of the build: "
                                     << QStringList(outputs().keys()).join(' ').toStdString();
}

TEST_F(TembrelTest, StaticConstructorsRunInPriorityOrderBeforeMainAndDestructorsAfterIt)
{
    if (!QFileInfo::exists("/usr/bin/qemu-system-arm"))
        GTEST_SKIP() << "qemu-system-arm missing";
    writeWholeFile(path("app/order.cpp"), kConstructionOrder);
    writeWholeFile(path("app/main.c"), kSemihostingMain);
    writeWholeFile(path("hello.duz"), readWholeFile(path("hello.duz"))
                                          .replace("<file file_name=\"counter.cpp\"/>",
                                                   "<file file_name=\"counter.cpp\"/><file file_name=\"order.cpp\"/>"));
    EXPECT_OK(build());
    const ToolResult run = runTool("/usr/bin/qemu-system-arm", {"-M", "mps2-an385", "-nographic", "-semihosting",
                                                                "-monitor", "none", "-serial", "none", "-kernel", elf()});
    EXPECT_EQ(run.status, 0);
    // qemu writes the program's semihosting output to its standard error.
    EXPECT_EQ(run.err, "count 4\nconstructed 1234\ndestroyed 4321\n");
}

// With link-time optimisation, by GCC with and without debug information and by Clang, the example
// runs on the simulator as its plain build does, and GCC's early debug information still gives
// main.c's lines.
TEST_F(TembrelTest, ALinkTimeOptimisedBuildRunsAsThePlainBuildDoes)
{
    const QStringList rebuild{"-rebuild", "-project", "Hello"};
    EXPECT_OK(build(rebuild));
    const ToolResult plain = runTool("ulbrac", {elf()});
    ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
    const struct {
        QStringList properties;
        bool lines;
    } cases[] = {{{}, true},
                 {{"-property", "build_debug_information=No"}, false},
                 {{"-property", "arm_compiler_variant=clang"}, true}};
    for (const auto &c : cases) {
        const std::string name = c.properties.join(' ').toStdString();
        const ToolResult built = build(rebuild + QStringList{"-property", "link_time_optimization=Yes"} + c.properties);
        EXPECT_OK(built) << name;
        const ToolResult run = runTool("ulbrac", {elf()});
        EXPECT_EQ(run.status, plain.status) << name << run.err.toStdString();
        EXPECT_EQ(run.out, plain.out) << name;
        const QByteArray dwarf = runTool("elfinspect", {"-dwarf", elf()}).out;
        EXPECT_EQ(dwarf.contains("/app/main.c\n"), c.lines) << name;
    }
}

// The steps a build ran, by the compiles, archive and link among its echoed commands.
std::string stepsRun(const ToolResult &result)
{
    std::string steps;
    for (const char *name : {"format.c", "main.c", "counter.cpp", "/ar ", "/ld "})
        for (const QByteArray &line : result.out.split('\n'))
            if (line.contains(name) && (line.contains("/cc1") || QByteArray(name).startsWith('/'))) {
                steps += (steps.empty() ? "" : " ") + QByteArray(name).replace('/', "").trimmed().toStdString();
                break;
            }
    return steps;
}

TEST_F(TembrelTest, AnOptionEditedInTheSolutionFileRebuildsExactlyTheStepsItAffects)
{
    EXPECT_OK(build());
    struct Case
    {
        const char *from;
        const char *to;
        const char *steps;
    };
    const Case cases[] = {
        // The application's own definitions: its two sources and the link, not the library.
        {"c_user_include_directories=", "c_preprocessor_definitions=\"APP\" c_user_include_directories=",
         "main.c counter.cpp ld"},
        // The solution's optimisation level reaches every source, the library and the link.
        {"gcc_optimization_level=\"None\"", "gcc_optimization_level=\"Level 1\"",
         "format.c main.c counter.cpp ar ld"},
        {"project_dependencies=\"ValueFormat\"", "project_dependencies=\"ValueFormat\" link_symbol_definitions=\"FOO=1\"", "ld"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        writeWholeFile(path("hello.duz"), readWholeFile(path("hello.duz")).replace(c.from, c.to));
        const ToolResult changed = build({"-echo", "-threadnum", "1"});
        EXPECT_OK(changed);
        EXPECT_EQ(stepsRun(changed), c.steps) << changed.out.toStdString();
        const ToolResult again = build({"-echo"});
        EXPECT_TRUE(again.out.isEmpty()) << again.out.toStdString();
    }

    // A command-line value is the build's configuration: the same value again builds nothing, and
    // going back to the file's value rebuilds what it affects.
    const QStringList level{"-property", "gcc_optimization_level=Level 2 balanced"};
    EXPECT_EQ(stepsRun(build(QStringList{"-echo", "-project", "Hello"} + level)),
              "main.c counter.cpp ld");
    EXPECT_TRUE(build(QStringList{"-echo", "-project", "Hello"} + level).out.isEmpty());
    EXPECT_EQ(stepsRun(build({"-echo", "-project", "Hello"})), "main.c counter.cpp ld");

    // A failed compile leaves no object that a later build could take for one built with the new options.
    writeWholeFile(path("hello.duz"), readWholeFile(path("hello.duz")).replace("\"APP\"", "\"APP\" c_additional_options=\"-fbogus-option\""));
    EXPECT_EQ(build().status, 1);
    writeWholeFile(path("hello.duz"), readWholeFile(path("hello.duz")).replace(" c_additional_options=\"-fbogus-option\"", ""));
    EXPECT_EQ(stepsRun(build({"-echo"})), "main.c counter.cpp ld");
}

// The values a step is built with are compared as the commands get them, macros expanded; a run that
// only shows its commands leaves the targets with the values they were built with.
TEST_F(TembrelTest, AMacroAValueNamesRebuildsWhenItChangesAndAShownBuildChangesNothing)
{
    writeWholeFile(path("hello.duz"), readWholeFile(path("hello.duz"))
                                          .replace("c_user_include_directories=",
                                                   "c_preprocessor_definitions=\"BUILD_ID=$(BUILD_ID)\" "
                                                   "c_user_include_directories="));
    EXPECT_OK(build({"-D", "BUILD_ID=1"}));
    EXPECT_TRUE(build({"-echo", "-D", "BUILD_ID=1"}).out.isEmpty());
    EXPECT_EQ(stepsRun(build({"-echo", "-threadnum", "1", "-D", "BUILD_ID=2"})), "main.c counter.cpp ld");

    const ToolResult shown = build({"-show", "-rebuild", "-D", "BUILD_ID=2"});
    EXPECT_OK(shown);
    EXPECT_FALSE(shown.out.isEmpty());
    const ToolResult after = build({"-verbose", "-D", "BUILD_ID=2"});
    EXPECT_OK(after);
    EXPECT_FALSE(after.out.contains("have changed")) << after.out.toStdString();
    EXPECT_TRUE(after.out.contains("'Hello Debug/Hello.elf' is up to date")) << after.out.toStdString();
}

// A file taken out of the project is older than the program that still holds it: the link runs
// again without it (and here fails, as a fresh build would).
TEST_F(TembrelTest, AFileTakenOutOfTheProjectLinksAgain)
{
    EXPECT_OK(build());
    writeWholeFile(solution(), readWholeFile(solution()).replace("<file file_name=\"counter.cpp\"/>", ""));
    const ToolResult relinked = build({"-echo"});
    EXPECT_EQ(stepsRun(relinked), "ld") << relinked.out.toStdString();
    EXPECT_EQ(relinked.status, 1);
    EXPECT_TRUE(relinked.err.contains("There were 1 build errors")) << relinked.err.toStdString();
}

// A no-op build keeps its plan with the build's outputs, not among the sources beside the solution;
// the next identical request is answered from it
// until something it looked at changes, and then builds what a fresh plan builds.
TEST_F(TembrelTest, AStoredPlanAnswersANoOpUntilSomethingItLookedAtChanges)
{
    const QStringList echo{"-echo", "-threadnum", "1"};
    const QString plan = path("hello Debug/hello.qmplan");
    // The application also builds what a folder of it holds on the disk.
    ASSERT_TRUE(QDir().mkpath(path("app/extra")));
    writeWholeFile(solution(), readWholeFile(solution()).replace("<file file_name=\"counter.cpp\"/>",
                                                                 "<file file_name=\"counter.cpp\"/>\n"
                                                                 "    <folder Name=\"Extra\" path=\"extra\" filter=\"*.c\"/>"));
    // Up to date again, and answered by a plan that a run finding nothing to do has stored.
    const auto settled = [&] {
        for (int run = 0; run < 2; ++run) {
            const ToolResult again = build(echo);
            EXPECT_OK(again);
            EXPECT_TRUE(again.out.isEmpty()) << again.out.toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(plan)) << "no plan kept";
    };
    EXPECT_OK(build(echo));
    settled();
    EXPECT_FALSE(QFileInfo::exists(path("hello Debug.qmplan")));
    const QDateTime written = QFileInfo(elf()).lastModified();
    settled();
    EXPECT_EQ(QFileInfo(elf()).lastModified(), written);

    // Newer than everything built, and not in the future, which would keep it newer than every rebuild.
    const auto later = [&](const QString &file) {
        QFile handle(file);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(handle.setFileTime(QFileInfo(elf()).lastModified().addMSecs(1), QFileDevice::FileModificationTime));
    };
    struct Case
    {
        const char *what;
        std::function<void()> change;
        const char *steps;
    };
    const Case cases[] = {
        {"a header every source includes", [&] { later(path("format/format.h")); },
         "format.c main.c counter.cpp ar ld"},
        {"an option edited in the solution",
         [&] {
             writeWholeFile(solution(), readWholeFile(solution()).replace("gcc_optimization_level=\"None\"",
                                                                          "gcc_optimization_level=\"Level 1\""));
         },
         "format.c main.c counter.cpp ar ld"},
        {"a deleted object", [&] { QFile::remove(path("app/Hello Debug/main.o")); }, "main.c ld"},
        {"a deleted dependency record", [&] { QFile::remove(path("app/Hello Debug/dependencies.qmdr")); }, ""},
        {"a truncated plan", [&] { writeWholeFile(plan, readWholeFile(plan).left(40)); }, ""},
        {"a plan of garbage", [&] { writeWholeFile(plan, QByteArray(4096, 'x')); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const ToolResult changed = build(echo);
        EXPECT_OK(changed);
        EXPECT_EQ(stepsRun(changed), c.steps) << changed.out.toStdString();
        settled();
    }

    writeWholeFile(path("app/extra/more.c"), "int more(void) { return 2; }\n");
    const ToolResult added = build(echo);
    EXPECT_TRUE(added.out.contains("more.c") && added.out.contains("/ld ")) << added.out.toStdString();
    settled();

    // Another environment is another request: its plan is made afresh, never the old one trusted.
    const QByteArray before = readWholeFile(plan);
    qputenv("QUENMARK_PLAN_TEST_SETTING", "1");
    const ToolResult elsewhere = build(echo);
    qunsetenv("QUENMARK_PLAN_TEST_SETTING");
    EXPECT_OK(elsewhere);
    EXPECT_TRUE(elsewhere.out.isEmpty()) << elsewhere.out.toStdString();
    EXPECT_NE(readWholeFile(plan), before);

    // Words read from a file are part of the request as much as the command line's.
    writeWholeFile(path("words"), "-threadnum 1\n");
    const QStringList indirect{solution(), "-config", "Debug", "-echo", "@" + path("words")};
    EXPECT_OK(tembrel(indirect));
    EXPECT_TRUE(tembrel(indirect).out.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(plan));
    writeWholeFile(path("words"), "-threadnum 1 -property c_preprocessor_definitions=EXTRA\n");
    EXPECT_EQ(stepsRun(tembrel(indirect)), "format.c main.c counter.cpp ar ld");

    EXPECT_OK(build({"-clean"}));
    EXPECT_FALSE(QFileInfo::exists(plan)) << "a clean leaves no plan";
}

// A project file that the solution imports shapes the plan as the solution file does.
TEST_F(TembrelTest, AStoredPlanIsStaleOnceAProjectFileTheSolutionImportsChanges)
{
    writeWholeFile(path("lib.duz"), "<!DOCTYPE Halvane_Project_File>\n"
                                    "<solution Name=\"lib\" target=\"8\" version=\"2\">\n"
                                    "  <configuration Name=\"Common\" arm_core_type=\"Cortex-M3\"/>\n"
                                    "  <configuration Name=\"Debug\"/>\n"
                                    "  <import file_name=\"parts.duz\"/>\n"
                                    "</solution>\n");
    const QByteArray parts = "<!DOCTYPE Halvane_Project_File>\n"
                             "<solution Name=\"parts\" target=\"8\" version=\"2\">\n"
                             "  <project Name=\"Part\">\n"
                             "    <configuration Name=\"Common\" project_directory=\"format\" project_type=\"Library\"/>\n"
                             "    <file file_name=\"format.c\"/>\n"
                             "  </project>\n"
                             "</solution>\n";
    writeWholeFile(path("parts.duz"), parts);
    const QStringList request{path("lib.duz"), "-config", "Debug", "-echo"};
    EXPECT_TRUE(tembrel(request).out.contains("format.c"));
    EXPECT_TRUE(tembrel(request).out.isEmpty());
    EXPECT_TRUE(tembrel(request).out.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(path("lib Debug/lib.qmplan")));
    QByteArray edited = parts;
    writeWholeFile(path("parts.duz"),
                   edited.replace("project_type=\"Library\"", "project_type=\"Library\" c_preprocessor_definitions=\"PART\""));
    const ToolResult changed = tembrel(request);
    EXPECT_OK(changed);
    EXPECT_TRUE(changed.out.contains("-DPART") && changed.out.contains("format.c")) << changed.out.toStdString();
}

// A symbol the link defines itself takes the user's definition when the project gives one.
TEST_F(TembrelTest, TheUsersLinkSymbolDefinitionHoldsOverTheLinksOwn)
{
    EXPECT_OK(build({"-property", "link_symbol_definitions=__dbgio_operation=__dbgio_operation_bkpt"}));
    const QMap<QByteArray, QByteArray> addresses = symbolAddresses(elf());
    ASSERT_TRUE(addresses.contains("__dbgio_operation_bkpt")) << "the user's choice is linked in";
    EXPECT_EQ(addresses.value("__dbgio_operation"), addresses.value("__dbgio_operation_bkpt"));
}

// The link reads the symbols file, so a changed one links again and the program gets its new addresses.
TEST_F(TembrelTest, AChangedLinkerSymbolsFileLinksAgain)
{
    const auto assemble = [&](const char *address) {
        writeWholeFile(path("marker.s"), QByteArray(".globl marker\n.set marker, ") + address + "\n");
        return runTool("/usr/bin/arm-none-eabi-as", {path("marker.s"), "-o", path("marker.o")}).status;
    };
    const QStringList symbols{"-property", "arm_linker_symbols_files=$(SolutionDir)/marker.o"};
    ASSERT_EQ(assemble("0x1234"), 0);
    EXPECT_OK(build(symbols));
    EXPECT_EQ(symbolAddresses(elf()).value("marker"), "00001234");

    ASSERT_EQ(assemble("0x5678"), 0);
    {
        QFile file(path("marker.o"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QFileInfo(elf()).lastModified().addSecs(2), QFileDevice::FileModificationTime));
    }
    const ToolResult relinked = build(symbols + QStringList{"-echo"});
    EXPECT_OK(relinked);
    EXPECT_TRUE(relinked.out.contains("Hello.elf")) << relinked.out.toStdString();
    EXPECT_EQ(symbolAddresses(elf()).value("marker"), "00005678");
}

// A script named by its file name alone is looked for in the project's folder and then in the
// linker search path; the alternative linker always takes the user's script, switch or no switch.
TEST_F(TembrelTest, ALinkerScriptIsFoundInTheSearchPathAndTheBrannocLinkerNeedsNoSwitch)
{
    EXPECT_OK(build());
    // The script the first link generated serves as the user's own.
    ASSERT_TRUE(QDir().mkpath(path("scripts")));
    ASSERT_TRUE(QFile::copy(path("app/Hello Debug/Hello.ld"), path("scripts/my.ld")));
    const QString script = "-T" + path("scripts/my.ld");
    const QStringList named{"-property", "link_linker_script_file=my.ld", "-property",
                            "arm_linker_search_path=$(SolutionDir)/scripts"};

    const ToolResult gnu = build(named + QStringList{"-property", "link_use_linker_script_file=Yes", "-echo"});
    EXPECT_OK(gnu);
    EXPECT_TRUE(gnu.out.contains(script.toUtf8())) << gnu.out.toStdString() << gnu.err.toStdString();

    // The other firm's linker is not on this machine: a recording program takes its place.
    ASSERT_TRUE(writeWholeFile(path("recorder"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n"
                                                 "for word; do [ \"$previous\" = -o ] && : > \"$word\"; "
                                                 "previous=$word; done\n"));
    QFile::setPermissions(path("recorder"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto recorded = [&] { return QString::fromUtf8(readWholeFile(path("recorder.args"))).split('\n'); };
    // An external link gets the search path as its link options.
    EXPECT_OK(build(named + QStringList{"-property", "external_link_command=" + path("recorder") + " $(LinkOptions)"}));
    EXPECT_TRUE(recorded().contains("-L" + path("scripts"))) << recorded().join(' ').toStdString();
    writeWholeFile(solution(), readWholeFile(solution()).replace(
                                   "project_type=\"Executable\"",
                                   "project_type=\"Executable\" arm_linker_variant=\"BRANNOC\""));
    const ToolResult brannoc = build(named + QStringList{"-D", "SLINK=" + path("recorder")});
    EXPECT_OK(brannoc);
    EXPECT_TRUE(recorded().contains(script)) << recorded().join(' ').toStdString();
}

// A program on the non-secure side that depends on the secure executable links the import library
// the secure link writes, and so calls the secure side's entry function through its veneer.
TEST_F(TembrelTest, AnExecutableDependingOnASecureOneLinksItsImportLibrary)
{
    writeWholeFile(path("board/tz_placement.xml"),
                   readWholeFile(path("board/flash_placement.xml"))
                       .replace("<ProgramSection alignment=\"4\" load=\"Yes\" name=\".rodata\"/>",
                                "<ProgramSection alignment=\"32\" load=\"Yes\" name=\".gnu.sgstubs\"/>"
                                "<ProgramSection alignment=\"4\" load=\"Yes\" name=\".rodata\"/>"));
    QDir().mkpath(path("s"));
    QDir().mkpath(path("ns"));
    writeWholeFile(path("s/secure.c"),
                   "int __attribute__((cmse_nonsecure_entry)) secure_twice(int x) { return 2 * x; }\n"
                   "int main(void) { return 0; }\n");
    writeWholeFile(path("ns/main.c"), "int secure_twice(int);\nint main(void) { return secure_twice(21); }\n");
    writeWholeFile(path("tz.duz"),
                   "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"tz\" target=\"8\" version=\"2\">\n"
                   "<configuration Name=\"Common\" arm_core_type=\"Cortex-M33\" arm_target_device_name=\"MPS2 AN385\""
                   " linker_memory_map_file=\"$(SolutionDir)/board/MPS2_AN385_MemoryMap.xml\""
                   " linker_section_placement_file=\"$(SolutionDir)/board/tz_placement.xml\"/>\n"
                   "<configuration Name=\"Debug\" gcc_optimization_level=\"None\"/>\n"
                   "<project Name=\"Secure\"><configuration Name=\"Common\" project_directory=\"s\""
                   " project_type=\"Executable\" arm_v8M_has_cmse=\"Yes\""
                   " arm_linker_cmse_import_library_file_name=\"$(OutDir)/Secure_implib.o\"/>"
                   "<file file_name=\"secure.c\"/></project>\n"
                   "<project Name=\"NonSecure\"><configuration Name=\"Common\" project_directory=\"ns\""
                   " project_type=\"Executable\" project_dependencies=\"Secure\"/>"
                   "<file file_name=\"main.c\"/></project>\n</solution>\n");
    EXPECT_OK(tembrel({path("tz.duz"), "-config", "Debug"}));
    const QByteArray entry = symbolAddresses(path("s/Secure Debug/Secure_implib.o")).value("secure_twice");
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(symbolAddresses(path("ns/NonSecure Debug/NonSecure.elf")).value("secure_twice"), entry);
}

// A unity folder's exclude pattern matches any part of a file's name: "*.c" takes main.cpp too.
TEST_F(TembrelTest, FilesAUnityFiltersPatternMatchesAnywhereCompileOnTheirOwn)
{
    const struct {
        const char *filter;
        bool mainAlone;
    } cases[] = {{"*.c", true}, {"b.c", false}};
    ASSERT_TRUE(QDir().mkpath(path("unity/src")));
    writeWholeFile(path("unity/src/main.cpp"), "int main() { return 0; }\n");
    writeWholeFile(path("unity/src/b.c"), "int b;\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        writeWholeFile(path("unity/u.duz"),
                       QByteArray("<!DOCTYPE Halvane_Project_File>\n<solution Name=\"u\" target=\"8\" version=\"2\">\n"
                                  "  <configuration Name=\"Common\" arm_core_type=\"Cortex-M3\"/>\n"
                                  "  <configuration Name=\"Debug\"/>\n  <project Name=\"App\">\n"
                                  "    <configuration Name=\"Common\" project_type=\"Object file\"/>\n"
                                  "    <folder Name=\"src\"><configuration Name=\"Common\" unity_build_file_name=\"unity.cpp\""
                                  " unity_build_exclude_filter=\"") +
                           c.filter +
                           "\"/>\n      <file file_name=\"src/main.cpp\"/>\n      <file file_name=\"src/b.c\"/>\n"
                           "    </folder>\n  </project>\n</solution>\n");
        const ToolResult shown = tembrel({"-config", "Debug", "-show", path("unity/u.duz")});
        EXPECT_OK(shown);
        const QString steps = QString::fromUtf8(shown.out + shown.err);
        EXPECT_TRUE(steps.contains("/src/b.c -o")) << steps.toStdString();
        EXPECT_EQ(steps.contains("/src/main.cpp -o"), c.mainAlone) << steps.toStdString();
        EXPECT_TRUE(steps.contains("/unity.cpp -o")) << "the unity file keeps its step";
    }
}

TEST_F(TembrelTest, BatchBuildsAndConfigurationLists)
{
    const ToolResult list = build({"-showconfigs"});
    EXPECT_OK(list);
    EXPECT_TRUE(list.out.contains("Debug\n") && list.out.contains("Release\n")) << list.out.toStdString();
    const ToolResult unnamed = tembrel({solution(), "-showconfigs"});
    EXPECT_EQ(unnamed.status, 1);
    EXPECT_TRUE(unnamed.err.contains("tembrel: error: -config must be specified.\n")) << unnamed.err.toStdString();
    const ToolResult wrong = tembrel({solution(), "-config", "Nightly", "-showconfigs"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(wrong.out.startsWith("can't find configuration 'Nightly' supported configurations:\n"))
        << wrong.out.toStdString();

    const ToolResult batchList = tembrel({solution(), "-batch", "-showconfigs"});
    EXPECT_EQ(batchList.out, "Debug\nRelease\n");
    EXPECT_OK(tembrel({solution(), "-batch", "-project", "Hello"}));
    EXPECT_TRUE(QFileInfo::exists(elf("Release")));
    EXPECT_TRUE(QFileInfo::exists(elf("Debug")));
    EXPECT_TRUE(QFileInfo::exists(path("format/ValueFormat Release/ValueFormat.a"))) << "dependencies are built first";
}

TEST_F(TembrelTest, CommandLineErrorsEndWithStatusOne)
{
    struct Case
    {
        QStringList arguments;
        int status;
        const char *text;
    };
    const Case cases[] = {
        {{}, 0, "Usage: tembrel [option] <project>.duz"},
        {{"-help", "x.duz"}, 0, "-threadnum 'n'"},
        {{"-help", "-bogus"}, 1, "unrecognised option"},
        {{"x.duz", "-solution", "", "-project", "P"}, 1, "-solution and -project are exclusive."},
        {{"-config", "Debug"}, 1, ".duz file or -template or -type must be specified."},
        {{"x.duz"}, 1, "-config must be specified."},
        {{"-batch", "-template", "T"}, 1, "-project must be specified with -template."},
        {{"missing.duz", "-config", "Debug"}, 1, "missing.duz"},
        {{"broken.duz", "-config", "Debug"}, 1, "load error: bad XML file - "},
        {{"-type", "Nonsense", "-project", "P", "-config", "Debug"}, 1, "can't find project type 'Nonsense'"},
    };
    writeWholeFile(path("broken.duz"), "<solution Name=\"broken\">\n<project Name=\"A\">\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolResult result = tembrel(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE((result.out + result.err).contains(c.text)) << result.out.toStdString() << result.err.toStdString();
    }
    ASSERT_EQ(tembrel({"-helpdg", "help.txt"}).status, 0);
    const QList<QByteArray> table = readWholeFile(path("help.txt")).split('\n');
    EXPECT_EQ(table.value(0), "\\table{1.5in,*}");
    EXPECT_EQ(table.value(1), "|| Option | Description");
    EXPECT_TRUE(table.value(2).startsWith("||\\tt -") && table.value(2).endsWith(" "));
    EXPECT_TRUE(std::any_of(table.begin(), table.end(), [](const QByteArray &row) {
        return row.startsWith("||\\tt -threadnum 'n' | ");
    }));
    EXPECT_EQ(tembrel({"-helpdg", "missing/help.txt"}).status, 1);
    // Each ends the run where it stands, so the first of them acts.
    const ToolResult usageFirst = tembrel({"-help", "-helpdg", "late.txt"});
    EXPECT_EQ(usageFirst.status, 0);
    EXPECT_TRUE(usageFirst.out.contains("-threadnum 'n'")) << usageFirst.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("late.txt")));
    const ToolResult tableFirst = tembrel({"-helpdg", "first.txt", "-helpdg", "second.txt", "-help"});
    EXPECT_EQ(tableFirst.status, 0);
    EXPECT_FALSE(tableFirst.out.contains("Usage:")) << tableFirst.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("first.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("second.txt")));
}

// The program answers help before it sets anything up; the full reading of the command line, with
// the settings made between its passes, must give the same output, status and files.
TEST_F(TembrelTest, HelpIsAnsweredAsTheFullReadingOfTheCommandLineAnswersIt)
{
    // Forked, so that the full reading works in this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    writeWholeFile(path("help.args"), "-config Debug\n-help\n");
    const QStringList lines[] = {
        {"-help"},
        {"-rootuserdir", dir.path(), "x.duz", "-help", "-config", "Debug"},
        {"-config", "-help", "-help"},
        {"@help.args"},
        {"-help", "-helpdg", "late.txt"},
        {"-helpdg", "first.txt", "-help"},
        {"-helpdg", "missing/table.txt"},
        {"-config", "-help"},
    };
    const QString program = installedTool("tembrel");
    const QString fullOut = path("full.out"), fullErr = path("full.err");
    for (const QStringList &line : lines) {
        SCOPED_TRACE(line.join(' ').toStdString());
        for (const char *written : {"late.txt", "first.txt"})
            QFile::remove(path(written));
        const ToolResult answered = tembrel(line);
        const QByteArray table = readWholeFile(path("first.txt"));
        QFile::remove(path("first.txt"));
        EXPECT_EXIT(
            {
                QDir::setCurrent(dir.path());
                freopen(fullOut.toLocal8Bit().constData(), "w", stdout);
                freopen(fullErr.toLocal8Bit().constData(), "w", stderr);
                QTextStream errorOutput(stderr);
                ErrorRecord record(program.toLocal8Bit(), errorOutput);
                ErrorRecord::setCurrent(&record);
                SystemMacros macros;
                TembrelArgParse options(macros);
                options.processArguments(QStringList{program} + line);
                std::exit(2);
            },
            ::testing::ExitedWithCode(answered.status), "");
        EXPECT_EQ(readWholeFile(fullOut), answered.out);
        EXPECT_EQ(readWholeFile(fullErr), answered.err);
        EXPECT_EQ(readWholeFile(path("first.txt")), table);
        EXPECT_FALSE(QFileInfo::exists(path("late.txt")));
    }
}

TEST_F(TembrelTest, ProjectNamesAndPropertiesThatMatchNothingAreReported)
{
    // Of the projects whose names begin with the text ("Hello" and "Help"), the first in name order
    // is built, without a word.
    writeWholeFile(path("hello.duz"), readWholeFile(path("hello.duz"))
                                          .replace("<project Name=\"Hello\">",
                                                   "<project Name=\"Help\"><configuration Name=\"Common\" "
                                                   "project_type=\"Library\"/></project>\n<project Name=\"Hello\">"));
    const ToolResult prefix = build({"-project", "Hel"});
    EXPECT_OK(prefix);
    EXPECT_TRUE(prefix.out.isEmpty()) << prefix.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(elf()));

    const ToolResult none = build({"-project", "Zzz"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "can't find project 'Zzz' supported projects:\nHello\nHelp\nValueFormat\n");

    // A solution is chosen by its exact name, the loaded one or one it holds.
    const QByteArray text = readWholeFile(solution());
    const int end = text.lastIndexOf("</solution>");
    ASSERT_GT(end, 0);
    ASSERT_TRUE(QDir().mkpath(path("inner")) && writeWholeFile(path("inner/inner.c"), "int inner;\n"));
    writeWholeFile(solution(), text.left(end) +
                                   "<solution Name=\"inner\"><project Name=\"Inner\"><configuration Name=\"Common\" "
                                   "project_directory=\"inner\" project_type=\"Library\"/>"
                                   "<file file_name=\"inner.c\"/></project></solution>\n" +
                                   text.mid(end));
    const ToolResult whole = build({"-solution", "hello", "-show", "-rebuild", "-threadnum", "1"});
    EXPECT_OK(whole);
    EXPECT_TRUE(whole.out.contains("main.c") && whole.out.contains("inner.c")) << whole.out.toStdString();
    const ToolResult held = build({"-solution", "inner", "-show", "-rebuild", "-threadnum", "1"});
    EXPECT_OK(held);
    EXPECT_TRUE(held.out.contains("inner.c") && !held.out.contains("main.c")) << held.out.toStdString();
    const ToolResult noSolution = build({"-solution", "hell"});
    EXPECT_EQ(noSolution.status, 1);
    EXPECT_EQ(noSolution.out, "can't find solution 'hell' supported solutions:\nhello\ninner\n");

    const ToolResult property = build({"-property", "no_such_property=1"});
    EXPECT_EQ(property.status, 1);
    EXPECT_TRUE(property.out.startsWith("can't find property 'no_such_property' supported properties:\n"));
    EXPECT_TRUE(property.out.contains("\narm_core_type=Cortex-M3\n")) << property.out.toStdString();

    const ToolResult solutionProperty = build({"-sproperty", "no_such_property=1", "-clean"});
    EXPECT_OK(solutionProperty);
    EXPECT_TRUE(solutionProperty.out.isEmpty() && solutionProperty.err.isEmpty()) << solutionProperty.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(elf()));
}

TEST_F(TembrelTest, FailuresOfStepsAndOfTheLockGiveStatusOne)
{
    const ToolResult lock = build({"-lock", path("no/such/folder/build.lock")});
    EXPECT_EQ(lock.status, 1);
    EXPECT_TRUE(lock.err.contains("Failed to claim lock file: " + path("no/such/folder/build.lock").toUtf8()))
        << lock.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(elf()));

    writeWholeFile(path("format/format.c"), "int broken(void) { return }\n");
    const ToolResult failed = build({"-threadnum", "2", "-lock", path("build.lock")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.contains("There were 1 build errors")) << failed.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("build.lock"))) << "a build that ends removes its lock file";
    EXPECT_TRUE((failed.out + failed.err).contains("Compiling 'format.c'")) << "the failing step's description";
    EXPECT_TRUE(failed.out.contains(">Error executing ")) << "two building threads number their lines";
    EXPECT_FALSE(QFileInfo::exists(path("format/ValueFormat Debug/format.o")));

    // A -threadnum that is no number counts as not given: the environment's count holds.
    qputenv("TEMBREL_THREADNUM", "2");
    const ToolResult unreadable = build({"-threadnum", "abc"});
    qunsetenv("TEMBREL_THREADNUM");
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_TRUE(unreadable.out.contains(">Error executing ")) << unreadable.out.toStdString();

    const ToolResult redirected = build({"-nostderr", "-threadnum", "1"});
    EXPECT_EQ(redirected.status, 1);
    EXPECT_TRUE(redirected.out.contains("format.c:1:")) << "the compiler's errors come on standard output";
    EXPECT_EQ(redirected.err, "There were 1 build errors\n");
}

// An exception that ends the build leaves the lock file in place; the end of the process drops the
// lock, so the next build claims it at once.
TEST_F(TembrelTest, AnExceptionDuringTheBuildLeavesTheLockFile)
{
    const QString name = path("build.lock");
    EXPECT_EXIT(
        {
            try {
                TembrelBuildLock lock;
                if (!lock.claim(name))
                    std::exit(3);
                throw HException("the build failed");
            } catch (const HException &) {
            }
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_TRUE(QFileInfo::exists(name));
    QTx::LockFile next(name);
    EXPECT_TRUE(next.tryLock()) << "nobody holds it";
}

// The lock holds against every other process for as long as the build runs, not only while it is taken.
TEST_F(TembrelTest, AClaimedLockKeepsOtherProcessesOut)
{
    const QString name = path("build.lock");
    TembrelBuildLock lock;
    ASSERT_TRUE(lock.claim(name));
    const pid_t child = fork();
    if (child == 0) {
        QTx::LockFile other(name);
        _exit(other.tryLock() ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "another process took the claimed lock";
    lock.release();
    EXPECT_FALSE(QFileInfo::exists(name));
}

// A step whose program cannot be started is one error that names its command, as a failed one is.
TEST_F(TembrelTest, AProgramThatCannotBeStartedIsOneErrorNamingItsCommand)
{
    writeWholeFile(solution(), readWholeFile(solution()).replace(
                                   "gcc_optimization_level=\"None\"",
                                   "gcc_optimization_level=\"None\" compile_pre_build_command=\"/no/such/tool x\""));
    const ToolResult failed = build({"-threadnum", "2"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.out.contains("can't execute command \"/no/such/tool x\"")) << failed.out.toStdString();
    EXPECT_TRUE(failed.err.contains("There were 1 build errors")) << failed.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(elf()));
}

// A first word with "=" names the program, in the build and in its exported script alike: neither
// reads it as a variable assignment and runs the words after it.
TEST_F(TembrelTest, AFirstWordWithAnEqualsSignIsTheProgramInTheScriptAsInTheBuild)
{
    writeWholeFile(solution(), readWholeFile(solution()).replace(
                                   "gcc_optimization_level=\"None\"",
                                   "gcc_optimization_level=\"None\" compile_pre_build_command=\"MARK=1 touch made.txt\""));
    const ToolResult failed = build();
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.out.contains("can't execute command \"MARK=1 touch made.txt\"")) << failed.out.toStdString();
    for (const char *form : {"-export-build", "-export-par-build"}) {
        SCOPED_TRACE(form);
        const ToolResult script = build({form});
        EXPECT_OK(script);
        EXPECT_TRUE(script.out.contains("\n'MARK=1' touch made.txt\n")) << script.out.toStdString();
        writeWholeFile(path("build.sh"), script.out);
        EXPECT_NE(runTool("/bin/bash", {path("build.sh")}, dir.path()).status, 0);
        QDirIterator made(dir.path(), {"made.txt"}, QDir::Files, QDirIterator::Subdirectories);
        EXPECT_FALSE(made.hasNext()) << made.next().toStdString();
    }
}

// Each failure is one error, named with its paths as the build looked for them, and fails the build.
TEST_F(TembrelTest, AFailureIsOneErrorNamingTheFileAsWrittenAndEndsWithStatusOne)
{
    // Built first, so that the link's up-to-date check meets the missing files too.
    EXPECT_OK(build());
    const QString gone = QStringLiteral("$(SolutionDir)/board/nosuch.xml");
    struct Case
    {
        const char *property;
        QString text;
    };
    const Case cases[] = {
        {"linker_memory_map_file=$(SolutionDir)/board/nosuch.xml", "Memory map file '" + gone + "' does not exist."},
        {"linker_section_placement_file=$(SolutionDir)/board/nosuch.xml",
         "Section placement file '" + gone + "' does not exist."},
        {"project_dependencies=Nope", "Dependency error detected in 'Hello' Can't find project 'Nope'"},
        // A choice no option has would otherwise build something else than asked, and say nothing.
        {"gcc_optimization_level=Bogus",
         "unknown value 'Bogus' of property 'gcc_optimization_level'; the values are: None, Debug, Level 0,"},
        {"arm_core_type=cortex-m3", "unknown value 'cortex-m3' of property 'arm_core_type'; the values are: "},
        {"arm_core_type=Cortex-M99", "unknown value 'Cortex-M99' of property 'arm_core_type'"},
        {"arm_core_type=Cortex-M3 ", "unknown value 'Cortex-M3 ' of property 'arm_core_type'"},
        {"arm_fpu_type=FPv9", "unknown value 'FPv9' of property 'arm_fpu_type'; the values are: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.property);
        const ToolResult result = build({"-project", "Hello", "-threadnum", "1", "-property", c.property});
        EXPECT_EQ(result.status, 1);
        const QString all = QString::fromUtf8(result.out + result.err);
        EXPECT_EQ(all.count(c.text), 1) << all.toStdString();
        EXPECT_TRUE(result.err.endsWith("There were 1 build errors\n")) << result.err.toStdString();
    }
    // The refused values were never recorded as what the project was built with: it is still up to date.
    const ToolResult after = build({"-echo"});
    EXPECT_OK(after);
    EXPECT_TRUE(after.out.isEmpty()) << after.out.toStdString();
}

// Several refused choices of one step are each reported once, in the order of the options' names.
TEST_F(TembrelTest, RefusedChoicesOfOneStepAreReportedInNameOrder)
{
    const ToolResult result = build({"-project", "Hello", "-threadnum", "1", "-property",
                                     "gcc_optimization_level=Bogus", "-property", "arm_fpu_type=FPv9"});
    EXPECT_EQ(result.status, 1);
    const QString all = QString::fromUtf8(result.out + result.err);
    const QString fpu = QStringLiteral("unknown value 'FPv9' of property 'arm_fpu_type'");
    const QString level = QStringLiteral("unknown value 'Bogus' of property 'gcc_optimization_level'");
    EXPECT_EQ(all.count(fpu), 1) << all.toStdString();
    EXPECT_EQ(all.count(level), 1) << all.toStdString();
    EXPECT_LT(all.indexOf(fpu), all.indexOf(level)) << all.toStdString();
}

// A stored text that no choice offers but that names something builds for what it names: the 64-bit
// instruction set, an architecture the list leaves out or spells otherwise, a generic option's
// alternative value. Texts nothing knows are still refused (above).
TEST_F(TembrelTest, StoredTextsOutsideTheChoicesThatNameSomethingBuildForIt)
{
    writeWholeFile(path("options.xml"), "<options><property tool=\"compiler\" name=\"my_v\" type=\"Enumeration\">"
                                        "<enum value=\"on\" value2=\"yes\" option=\"-fv\"/></property></options>");
    struct Case
    {
        QStringList properties;
        QStringList shown;
    };
    const Case cases[] = {
        {{"arm_instruction_set=ARM64", "arm64_abi=lp64", "arm_core_type=Cortex-A53", "arm64_code_model=small"},
         {" -mabi=lp64 -mcpu=cortex-a53 -mcmodel=small ", "libc_v8a_a64_le.a"}},
        {{"arm_architecture=v6T2", "arm_core_type=None", "arm_instruction_set=Thumb"},
         {" -march=armv6t2 -mlittle-endian -mfloat-abi=soft -mthumb ", "libc__t_le_eabi.a"}},
        {{"arm_architecture=v7em", "arm_core_type=None"}, {" -march=armv7e-m ", "libc_v7em_t_le_eabi.a"}},
        {{"build_generic_options_file_name=" + path("options.xml"), "my_v=yes"}, {" -fv "}},
        // The draft name of C++17 that projects of older releases store.
        {{"gcc_cplusplus_language_standard=gnu++1z"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.properties.join(' ').toStdString());
        QStringList arguments{"-project", "Hello", "-show", "-threadnum", "1"};
        for (const QString &property : c.properties)
            arguments << "-property" << property;
        const ToolResult shown = build(arguments);
        EXPECT_OK(shown);
        EXPECT_FALSE(shown.out.contains("unknown value")) << shown.out.toStdString();
        for (const QString &text : c.shown)
            EXPECT_TRUE(shown.out.contains(text.toUtf8())) << text.toStdString() << "\n" << shown.out.toStdString();
    }
}

// A missing source is one error in a group of its own, naming the file where the project looks for
// it; nothing is compiled from it, and only keeping going hands it to the compiler.
TEST_F(TembrelTest, AMissingSourceIsAnErrorNamingItsPathAndFailsTheBuild)
{
    EXPECT_OK(build());
    ASSERT_TRUE(QFile::remove(path("format/format.c")));
    const QString missing = path("format/format.c") + " does not exist.";
    const ToolResult stopped = build({"-threadnum", "1"});
    EXPECT_EQ(stopped.status, 1);
    const QString all = QString::fromUtf8(stopped.out + stopped.err);
    EXPECT_EQ(all.count(missing), 1) << all.toStdString();
    EXPECT_TRUE(all.contains("Checking Source File Exists")) << all.toStdString();
    EXPECT_FALSE(all.contains("Compiling 'format.c'")) << all.toStdString();
    EXPECT_TRUE(stopped.err.endsWith("There were 1 build errors\n")) << stopped.err.toStdString();

    const ToolResult going = build({"-threadnum", "1", "-keepgoing"});
    EXPECT_EQ(going.status, 1);
    const QString onward = QString::fromUtf8(going.out + going.err);
    EXPECT_EQ(onward.count(missing), 1) << onward.toStdString();
    EXPECT_TRUE(onward.contains("Compiling 'format.c'")) << onward.toStdString();
}

// A warning option of the generic options file is a property the command line can set, as the
// project file can.
TEST_F(TembrelTest, AGenericOptionIsAPropertyTheCommandLineSets)
{
    const ToolResult shown =
        build({"-project", "Hello", "-property", "gcc_warn_shadow=Yes", "-show", "-threadnum", "1"});
    EXPECT_OK(shown);
    EXPECT_TRUE(shown.out.contains(" -Wshadow ")) << shown.out.toStdString();
}

// A property left empty, as "-property gcc_tls_model=" leaves it, adds no option that needs a
// value: both compilers take the whole build, where "-ftls-model=", "-std=", "-mtp=" or
// "-mrelocation-model ''" stopped them.
TEST_F(TembrelTest, AnOptionValueLeftEmptyAddsNoOptionAndTheCompilersTakeTheBuild)
{
    QStringList empty;
    for (const char *name : {"gcc_tls_model", "gcc_c_language_standard", "gcc_cplusplus_language_standard",
                             "arm_tls_model", "default_code_section", "default_data_section", "default_zeroed_section",
                             "default_const_section", "clang_gnu_version", "clang_relocation_model"})
        empty << "-property" << QLatin1String(name) + "=";
    for (const char *variant : {"gcc", "clang"}) {
        const QStringList compiler{"-property", QStringLiteral("arm_compiler_variant=") + variant, "-property",
                                   QStringLiteral("arm_assembler_variant=") + variant};
        const ToolResult built = build(QStringList{"-rebuild", "-echo"} + compiler + empty);
        EXPECT_OK(built) << variant;
        for (const char *refused : {"-ftls-model= ", "-std= ", "-mtp= ", "-mtext= ", "-fgnuc-version= ", "-mrelocation-model ''"})
            EXPECT_FALSE(built.out.contains(refused)) << variant << " " << refused;
    }
}

// The global macros the user defined in the IDE's settings expand in a command-line build too.
TEST_F(TembrelTest, TheUsersGlobalMacrosExpandAsInTheIDE)
{
    const QString root = path("user");
    setRootUserDirectory(root);
    const QString release = corvelUserDirectory();
    setRootUserDirectory(QString());
    ASSERT_TRUE(QDir().mkpath(release));
    writeWholeFile(release + "/settings.xml",
                   "<!DOCTYPE Quenmark_Settings_File>\n<settings>\n"
                   "  <setting name=\"Environment/Macros/Global Macros\">GREETING=FROM_SETTINGS</setting>\n"
                   "</settings>\n");
    const ToolResult shown = build({"-rootuserdir", root, "-project", "Hello", "-property",
                                    "c_preprocessor_definitions=$(GREETING)", "-show", "-threadnum", "1"});
    EXPECT_OK(shown);
    EXPECT_TRUE(shown.out.contains(" -DFROM_SETTINGS ")) << shown.out.toStdString();
}

// Echoed commands, removals and a failed command's report show the words as given, joined with
// single blanks: a folder with a blank in its name is not quoted.
TEST_F(TembrelTest, EchoedCommandsAndRemovalsShowTheWordsAsGiven)
{
    const QString assembly = path("format/ValueFormat Debug/format.asm");
    const ToolResult first = build({"-echo", "-threadnum", "1"});
    EXPECT_OK(first);
    const QStringList lines = QString::fromUtf8(first.out).split('\n');
    QString compile;
    for (const QString &line : lines)
        if (line.endsWith(" -o " + assembly))
            compile = line;
    ASSERT_FALSE(compile.isEmpty()) << first.out.toStdString();
    EXPECT_FALSE(compile.contains('\'')) << compile.toStdString();
    EXPECT_TRUE(lines.contains("fileremove " + assembly)) << first.out.toStdString();

    writeWholeFile(path("format/format.c"), "int broken(void) { return }\n");
    const ToolResult failed = build({"-threadnum", "1"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(QString::fromUtf8(failed.out).split('\n').contains("Error executing " + compile))
        << failed.out.toStdString();
}

namespace {
// A templates file with one Cortex-M3 executable template holding the given items.
QByteArray m3Templates(const char *items)
{
    return QByteArray("<!DOCTYPE Project_Templates_File><projects>"
                      "<project template_name=\"M3_EXE\" name=\"Cortex-M3 executable\" type=\"Executable\">"
                      "<configuration name=\"Debug\" inherited_configurations=\"\"/>"
                      "<property name=\"arm_core_type\" value=\"Cortex-M3\"/>") +
           items + "</project></projects>";
}
} // namespace

// The named files belong to the project itself, not to a folder of the template that would give
// them the folder's settings.
TEST_F(TembrelTest, NamedFilesGoIntoTheProjectNotIntoTheTemplatesFolders)
{
    writeWholeFile(path("main.c"), "int main(void) { return 0; }\n");
    writeWholeFile(path("templates.xml"), m3Templates("<folder name=\"Source Files\" filter=\"c\">"
                                                      "<property name=\"c_preprocessor_definitions\" "
                                                      "value=\"IN_FOLDER\"/></folder>"));
    const ToolResult shown = tembrel({"-templatesfile", path("templates.xml"), "-project", "Blinky", "-file", "main.c",
                                      "-template", "M3_EXE", "-config", "Debug", "-show", "-threadnum", "1"});
    EXPECT_TRUE(shown.out.contains("main.c")) << shown.out.toStdString() << shown.err.toStdString();
    EXPECT_FALSE(shown.out.contains("IN_FOLDER")) << shown.out.toStdString();
}

// A template's text beyond Latin-1 reaches the commands as written, and tembrel prints it so.
TEST_F(TembrelTest, TemplateTextBeyondLatin1IsKept)
{
    writeWholeFile(path("main.c"), "int main(void) { return 0; }\n");
    writeWholeFile(path("templates.xml"),
                   m3Templates("<property name=\"c_preprocessor_definitions\" value=\"NOTE=10\u00b5s\u2192\u4f60\u597d\"/>"));
    const ToolResult shown = tembrel({"-templatesfile", path("templates.xml"), "-project", "Blinky", "-file", "main.c",
                                      "-template", "M3_EXE", "-config", "Debug", "-show", "-threadnum", "1"});
    EXPECT_TRUE(shown.out.contains("-DNOTE=10\u00b5s\u2192\u4f60\u597d")) << shown.out.toStdString();
}

TEST_F(TembrelTest, WithoutASolutionATemplateOrATypeMakesTheProjectFromTheNamedFiles)
{
    writeWholeFile(path("main.c"), "int main(void) { return 0; }\n");
    writeWholeFile(path("templates.xml"),
                   m3Templates("<property name=\"linker_memory_map_file\" value=\"$(ProjectDir)/board/MPS2_AN385_MemoryMap.xml\"/>"
                               "<property name=\"linker_section_placement_file\" value=\"$(ProjectDir)/board/flash_placement.xml\"/>"));
    const QStringList templated{"-templatesfile", path("templates.xml"), "-project", "Blinky", "-file", "main.c"};
    EXPECT_OK(tembrel(templated + QStringList{"-template", "M3_EXE", "-config", "Debug"}));
    const ToolResult attributes = runTool("/usr/bin/arm-none-eabi-readelf", {"-A", path("Blinky Debug/Blinky.elf")});
    EXPECT_TRUE(attributes.out.contains("Tag_CPU_name: \"7-M\"")) << attributes.out.toStdString();

    const ToolResult missing = tembrel(templated + QStringList{"-template", "M4_EXE", "-config", "Debug"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.out.startsWith("can't find template 'M4_EXE' installed templates:\n")) << missing.out.toStdString();
    EXPECT_TRUE(missing.out.contains("\nM3_EXE\n"));

    // A host project builds with the host's own compiler into a program that runs here.
    writeWholeFile(path("host.c"), "#include <stdio.h>\nint main(void) { puts(\"hosted\"); return 3; }\n");
    EXPECT_OK(tembrel({"-host", "-type", "Executable", "-project", "Tool", "-config", "Common", "-file", "host.c"}));
    const ToolResult hosted = runTool(path("Tool Common/Tool"), {});
    EXPECT_EQ(hosted.status, 3);
    EXPECT_EQ(hosted.out, "hosted\n");
}

// The installed host templates make a host program's and a host library's project with their
// configurations, and a host solution offers its own Debug and Release as a target one does.
TEST_F(TembrelTest, TheHostTemplatesMakeAProgramAndGiveDebugAndReleaseConfigurations)
{
    // The templates name their sources; from the command line they are the user's own.
    writeWholeFile(path("main.c"), "#include <stdio.h>\nint main(void) { puts(\"templated\"); return 0; }\n");
    EXPECT_OK(tembrel({"-host", "-template", "HOST_EXE", "-project", "Hello", "-config", "Debug"}));
    const ToolResult hello = runTool(path("Hello Debug/Hello"), {});
    EXPECT_EQ(hello.status, 0);
    EXPECT_EQ(hello.out, "templated\n");
    writeWholeFile(path("library.c"), "int twice(int value) { return 2 * value; }\n");
    writeWholeFile(path("library.h"), "int twice(int value);\n");
    EXPECT_OK(tembrel({"-host", "-template", "HOST_LIB", "-project", "Tools", "-config", "Release"}));

    writeWholeFile(path("host.duz"), "<!DOCTYPE Halvane_Project_File>\n"
                                     "<solution Name=\"host\" target=\"15\" version=\"2\">\n"
                                     "  <configuration Name=\"Debug\"/><configuration Name=\"Release\"/>\n"
                                     "  <project Name=\"Hello\"><configuration Name=\"Common\" project_type=\"Executable\"/>"
                                     "<file file_name=\"main.c\"/></project>\n"
                                     "</solution>\n");
    const ToolResult configurations = tembrel({path("host.duz"), "-host", "-config", "Debug", "-showconfigs"});
    EXPECT_OK(configurations);
    EXPECT_EQ(configurations.out, "Common\nDebug\nRelease\n");
}

TEST_F(TembrelTest, TheCompilationDatabaseHoldsTheCrossCompilersCommandForEachSource)
{
    EXPECT_OK(build({"-property", "generate_compilation_database_file=Yes"}));
    const QJsonArray entries = QJsonDocument::fromJson(readWholeFile(path("app/Hello Debug/Hello.json"))).array();
    ASSERT_EQ(entries.size(), 2);
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        QStringList arguments;
        for (const QJsonValue &argument : entry["arguments"].toArray())
            arguments.append(argument.toString());
        SCOPED_TRACE(arguments.join(' ').toStdString());
        ASSERT_FALSE(arguments.isEmpty());
        const QString source = entry["file"].toString();
        const QString driver = source.endsWith(".cpp") ? "/bin/ccfront++" : "/bin/ccfront";
        EXPECT_TRUE(arguments.first().endsWith(driver) && QFileInfo(arguments.first()).isExecutable())
            << "the suite's cross compiler comes first";
        EXPECT_TRUE(arguments.contains("-mcpu=cortex-m3") && arguments.contains("-mthumb"));
        EXPECT_EQ(arguments.count(source), 1) << "the source is named once, absolute";
        // The command itself compiles the source as the build did.
        const QString object = entry["output"].toString();
        const int o = arguments.indexOf("-o");
        ASSERT_GT(o, 0);
        EXPECT_EQ(arguments.value(o + 1), object);
        arguments[o + 1] = object + ".again";
        EXPECT_OK(runTool(arguments.first(), arguments.mid(1), entry["directory"].toString()));
        const QByteArray built = objectSectionsText(object);
        EXPECT_TRUE(built.contains("Disassembly of section")) << built.toStdString();
        EXPECT_EQ(objectSectionsText(object + ".again"), built);
    }
}

TEST_F(TembrelTest, CMakeAndNinjaGiveTheSameObjectsWithTheSameFlags)
{
    if (!QFileInfo::exists("/usr/bin/cmake") || !QFileInfo::exists("/usr/bin/ninja"))
        GTEST_SKIP() << "cmake and ninja are needed";
    EXPECT_OK(build());
    // The compiler options of each compile as the build ran it, with the build's own outputs,
    // dependency files and diagnostics settings left out.
    QString lists = "cmake_minimum_required(VERSION 3.25)\nset(CMAKE_SYSTEM_NAME Generic)\n"
                    "set(CMAKE_C_COMPILER arm-none-eabi-gcc)\nset(CMAKE_CXX_COMPILER arm-none-eabi-g++)\n"
                    "set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)\nproject(peer C CXX)\n";
    QMap<QString, QString> objects;
    for (const QByteArray &line : build({"-export-build"}).out.split('\n')) {
        const int program = line.indexOf(" ");
        if (program < 0 || !(line.left(program).endsWith("/cc1") || line.left(program).endsWith("/cc1plus")))
            continue;
        const ToolResult split =
            runTool("/bin/bash", {"-c", "printf '%s\\n' " + QString::fromUtf8(line.mid(program + 1))});
        QStringList words = QString::fromUtf8(split.out).split('\n', Qt::SkipEmptyParts);
        QStringList flags;
        QString source, asmFile;
        for (int i = 0; i < words.size(); ++i) {
            const QString &word = words[i];
            if (word == "-MD" || word == "-MQ")
                ++i;
            else if (word == "-o")
                asmFile = words.value(++i);
            else if (word == "-quiet" || word.startsWith("-fmessage-length") || word.startsWith("-fdiagnostics"))
                continue;
            else if (word.startsWith('/') && QFileInfo(word).isFile())
                source = word;
            else
                flags.append(word);
        }
        ASSERT_FALSE(source.isEmpty()) << line.toStdString();
        const QString target = QFileInfo(source).completeBaseName();
        lists += QStringLiteral("add_library(%1 OBJECT \"%2\")\ntarget_compile_options(%1 PRIVATE %3)\n")
                     .arg(target, source, flags.join(' '));
        objects.insert(target, asmFile.left(asmFile.lastIndexOf('.')) + ".o");
    }
    ASSERT_EQ(objects.size(), 3) << "format.c, main.c and counter.cpp";
    QDir().mkpath(path("peer"));
    writeWholeFile(path("peer/CMakeLists.txt"), lists.toUtf8());
    EXPECT_OK(runTool("/usr/bin/cmake", {"-S", path("peer"), "-B", path("peer/out"), "-G", "Ninja"}));
    EXPECT_OK(runTool("/usr/bin/cmake", {"--build", path("peer/out")}));
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        QDirIterator peer(path("peer/out/CMakeFiles/" + it.key() + ".dir"), {"*.obj", "*.o"}, QDir::Files,
                          QDirIterator::Subdirectories);
        ASSERT_TRUE(peer.hasNext());
        const QByteArray ours = objectSectionsText(it.value());
        EXPECT_TRUE(ours.contains("Disassembly of section")) << ours.toStdString();
        EXPECT_EQ(objectSectionsText(peer.next()), ours);
    }
}

TEST_F(TembrelTest, TheExportedScriptPassesShellcheckAndRebuildsTheSameFiles)
{
    EXPECT_OK(build());
    QMap<QString, QByteArray> built = outputs();
    ASSERT_TRUE(built.contains("/app/Hello Debug/Hello.elf"));
    // The record of dependency files is tembrel's own bookkeeping, which a script does not keep.
    for (const QString &name : built.keys())
        if (name.endsWith("/dependencies.qmdr"))
            built.remove(name);
    for (const char *form : {"-export-build", "-export-par-build"}) {
        SCOPED_TRACE(form);
        const ToolResult script = build({form, "-time"});
        EXPECT_OK(script);
        EXPECT_TRUE(script.err.contains("export time ")) << "times stay out of the script";
        EXPECT_TRUE(script.out.contains("\ncd " + dir.path().toUtf8() + "/format || exit\n"));
        const bool plain = QByteArray(form) == "-export-build";
        EXPECT_EQ(script.out.contains("\n# 1\n"), plain) << "the plain script marks each job";
        EXPECT_EQ(script.out.contains("\n# 2 wait 1\n"), plain) << "a job names the jobs it waits for";
        EXPECT_EQ(script.out.contains("\n# [Debug]\n"), !plain) << "the parallel script marks groups instead";
        writeWholeFile(path("build.sh"), script.out);
        if (QFileInfo::exists("/usr/bin/shellcheck")) {
            const ToolResult check = runTool("/usr/bin/shellcheck", {"-s", "bash", path("build.sh")});
            EXPECT_OK(check);
        }
    }
    // The plain script names the installation's utilities and runs without tembrel.
    writeWholeFile(path("build.sh"), build({"-export-build"}).out);
    EXPECT_OK(build({"-clean"}));
    ASSERT_FALSE(QFileInfo::exists(elf()));
    const ToolResult run = runTool("/bin/bash", {path("build.sh")}, dir.path());
    EXPECT_OK(run);
    EXPECT_EQ(outputs().keys(), built.keys());
    EXPECT_TRUE(outputs() == built) << "the script's outputs equal the build's, byte for byte";
}
}

// The linker leaves its map cut short on a full disk and still succeeds: the build fails, keeps no
// program it cannot trust, and the next build on a disk with room makes the whole program again.
TEST_F(TembrelTest, ABuildOnAFullDiskFailsAndTheNextBuildWithRoomFinishes)
{
    EXPECT_OK(build());
    const QString folder = path("app/Hello Debug");
    const QString map = folder + "/Hello.map";
    const qint64 mapSize = QFileInfo(map).size();
    ASSERT_GT(mapSize, 8192);
    // A disk with room for everything the program's folder holds and half the map: the linker
    // writes the program whole and then fails to write the rest of its map.
    qint64 pages = (mapSize + 4095) / 4096 / 2;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files))
        if (entry.fileName() != QLatin1String("Hello.map"))
            pages += (entry.size() + 4095) / 4096;
    EXPECT_OK(build({"-clean"}));
    QDir().mkpath(folder);
    const QByteArray point = folder.toLocal8Bit();
    const QByteArray size = "size=" + QByteArray::number(pages * 4) + "k";
    if (::mount("tmpfs", point.constData(), "tmpfs", 0, size.constData()) != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs to fill (needs root): " << std::strerror(errno);
    struct Unmount {
        QByteArray point;
        ~Unmount() { ::umount2(point.constData(), MNT_DETACH); }
    } unmount{point};

    const ToolResult full = build();
    EXPECT_EQ(full.status, 1) << full.out.toStdString() << full.err.toStdString();
    // Either the linker ended well with its output cut short, which the build finds itself, or the
    // linker, which writes its map before the program, failed on the full disk and said so.
    const QString said = full.out + full.err;
    EXPECT_TRUE(said.contains("no space left on the device of ") || said.contains("No space left on device"))
        << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(elf())) << "the program whose map was cut short is not kept";

    ASSERT_EQ(::mount("tmpfs", point.constData(), "tmpfs", MS_REMOUNT, "size=16m"), 0) << std::strerror(errno);
    EXPECT_OK(build());
    EXPECT_TRUE(QFileInfo::exists(elf()));
    EXPECT_EQ(QFileInfo(map).size(), mapSize);
}

// A project name holding a line end stays inside its comment line: the script never runs what
// follows the line end.
TEST_F(TembrelTest, ANameWithALineEndStaysInItsCommentLine)
{
    writeWholeFile(path("hello.duz"), readWholeFile(path("hello.duz"))
                                          .replace("<project Name=\"ValueFormat\">",
                                                   "<project Name=\"ValueFormat&#xa;touch injected&#xd;\">"));
    const ToolResult script = build({"-export-par-build", "-export-build-include-project-name"});
    EXPECT_OK(script);
    EXPECT_TRUE(script.out.contains("\n# [Debug - ValueFormat touch injected ]\n")) << script.out.toStdString();
    // The lines the shell reads as commands, as it reads them: single quotes span line ends, a
    // comment runs to the line end whatever it holds.
    QList<QByteArray> commands{QByteArray()};
    bool quoted = false, comment = false;
    for (int i = 0; i < script.out.size(); ++i) {
        const char c = script.out[i];
        if (comment) {
            comment = c != '\n';
        } else if (quoted) {
            quoted = c != '\'';
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'') {
            quoted = true;
        } else if (c == '#' && commands.back().trimmed().isEmpty()) {
            comment = true;
        }
        if (c == '\n' && !quoted)
            commands.append(QByteArray());
        else if (!comment)
            commands.back() += c;
    }
    for (const QByteArray &command : commands)
        EXPECT_FALSE(command.trimmed().startsWith("touch")) << command.toStdString();
}

namespace {
TEST_F(TembrelTest, AnInterruptedBuildLeavesNoHalfWrittenOutputAndTheNextBuildFinishes)
{
    // format.c's step first writes the source it compiles, slowly, so the interrupt finds it running.
    writeWholeFile(path("hello.duz"),
                   readWholeFile(path("hello.duz"))
                       .replace("<file file_name=\"format.c\"/>",
                                "<file file_name=\"format.c\"><configuration Name=\"Common\" "
                                "compile_pre_build_command=\"sh -c &quot;echo partial &gt; slow.gen; sleep 30; cat format.c &gt; slow.gen&quot;\" "
                                "compile_pre_build_command_output_file_name=\"slow.gen\"/></file>"));
    QProcess build;
    build.setWorkingDirectory(dir.path());
    build.start(installedTool("tembrel"), {solution(), "-config", "Debug", "-threadnum", "2"});
    ASSERT_TRUE(build.waitForStarted());
    for (int i = 0; i < 1000 && !QFileInfo::exists(path("format/slow.gen")); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(path("format/slow.gen")));
    ::kill(pid_t(build.processId()), SIGINT);
    ASSERT_TRUE(build.waitForFinished(10000)) << "the interrupt ends the build at once";
    EXPECT_EQ(build.exitCode(), 1);
    EXPECT_TRUE(build.readAllStandardError().contains("Build interrupted"));
    EXPECT_FALSE(QFileInfo::exists(path("format/slow.gen"))) << "the interrupted step's output goes";
    EXPECT_FALSE(QFileInfo::exists(elf()));

    writeWholeFile(path("hello.duz"), readWholeFile(path("hello.duz")).replace("sleep 30", "true"));
    EXPECT_OK(this->build());
    EXPECT_TRUE(QFileInfo::exists(elf()));
}
}

namespace {
TEST_F(TembrelTest, ACrashLeavesAMinidumpAndEndsWithStatusOneAndOldDumpsAreDeleted)
{
    // The dumps go below the user root from the environment, as the IDE's do.
    CrashDumpFolder dumps;

    // format.c's step waits on a pipe, so the signal finds the build in a known place.
    ASSERT_EQ(::mkfifo(path("gate").toLocal8Bit().constData(), 0600), 0);
    writeWholeFile(path("hello.duz"),
                   readWholeFile(path("hello.duz"))
                       .replace("<file file_name=\"format.c\"/>",
                                "<file file_name=\"format.c\"><configuration Name=\"Common\" "
                                "compile_pre_build_command=\"sh -c &quot;touch waiting; cat ../gate &gt; slow.gen&quot;\" "
                                "compile_pre_build_command_output_file_name=\"slow.gen\"/></file>"));
    QProcess build;
    build.setProcessEnvironment(dumps.environment());
    build.setWorkingDirectory(dir.path());
    build.start(installedTool("tembrel"), {solution(), "-config", "Debug", "-threadnum", "1"});
    ASSERT_TRUE(build.waitForStarted());
    // The step goes on once the gate opens: a writer that closes it at once gives the reader its end.
    struct Gate
    {
        QString path;
        ~Gate()
        {
            const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    } gate{path("gate")};
    while (!QFileInfo::exists(path("format/waiting")) && build.state() == QProcess::Running)
        build.waitForFinished(20);
    ASSERT_EQ(build.state(), QProcess::Running) << build.readAllStandardError().toStdString();
    ::kill(pid_t(build.processId()), SIGSEGV);
    ASSERT_TRUE(build.waitForFinished(120000));
    EXPECT_EQ(build.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(build.exitCode(), 1);
    EXPECT_TRUE(dumps.tidiedAtStart());
    const QStringList written = dumps.written();
    ASSERT_EQ(written.size(), 1) << written.join(' ').toStdString();
    EXPECT_TRUE(readWholeFile(written[0]).startsWith("MDMP"));
}
}
