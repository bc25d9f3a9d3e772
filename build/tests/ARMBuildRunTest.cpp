// ARM projects built through the ARM project system's own steps with child processes, linked with
// the generated linker script and the suite's run-time libraries, then run on qemu's MPS2 boards.
#include "ARMProjectSystem.h"
#include "EngineFixture.h"
#include "ProcessBuilder.h"
#include "ToolRun.h"

namespace {
const char kMain[] = R"src(
#include <string.h>
int twice(int);           /* C++ */
int add3(int, int, int);  /* assembly */
int counter = 42;
static char zeroed[64];
int main(void)
{
    for (unsigned i = 0; i < sizeof zeroed; ++i)
        if (zeroed[i])
            return 2;
    if (counter != 42 || strlen("four") != 4)
        return 3;
    if (twice(21) != 84)  /* the static constructor ran */
        return 4;
    return add3(1, 2, 3) == 6 ? 0 : 5;
}
)src";

const char kUtil[] = R"src(
struct Scale { int factor; Scale() : factor(2) {} };
static Scale scale;
extern "C" int twice(int x) { return x * scale.factor * 2; }
)src";

const char kAdd[] = R"src(
    .syntax unified
    .thumb
    .text
    .global add3
    .type add3, %function
add3:
    adds r0, r0, r1
    adds r0, r0, r2
    bx lr
)src";

// Test-only: the program's exit status leaves qemu as its own through semihosting.
const char kExit[] = R"src(
void _exit(int status)
{
    static unsigned block[2];
    block[0] = 0x20026;
    block[1] = (unsigned)status;
    register unsigned r0 __asm__("r0") = 0x20;
    register unsigned *r1 __asm__("r1") = block;
    __asm__ volatile("bkpt 0xab" : : "r"(r0), "r"(r1) : "memory");
    for (;;) {}
}
)src";

// The AN385 and AN386 boards: code memory at 0 and RAM at 0x20000000.
const char kMps2Map[] = R"src(<!DOCTYPE Board_Memory_Definition_File>
<Root name="MPS2">
  <MemorySegment name="FLASH" start="0x00000000" size="0x00400000" access="ReadOnly"/>
  <MemorySegment name="RAM" start="0x20000000" size="0x00400000" access="Read/Write"/>
</Root>
)src";
// The AN505 board starts its Cortex-M33 in the secure state, from the secure aliases.
const char kAn505Map[] = R"src(<!DOCTYPE Board_Memory_Definition_File>
<Root name="MPS2 AN505">
  <MemorySegment name="FLASH" start="0x10000000" size="0x00400000" access="ReadOnly"/>
  <MemorySegment name="RAM" start="0x38000000" size="0x00400000" access="Read/Write"/>
</Root>
)src";

const char kPlacement[] = R"src(<!DOCTYPE Linker_Placement_File>
<Root name="Flash Section Placement">
  <MemorySegment name="FLASH">
    <ProgramSection alignment="0x100" load="Yes" name=".vectors" keep="Yes"/>
    <ProgramSection alignment="4" load="Yes" name=".init"/>
    <ProgramSection alignment="4" load="Yes" name=".fini"/>
    <ProgramSection alignment="4" load="Yes" name=".text"/>
    <ProgramSection alignment="4" load="Yes" name=".rodata"/>
    <ProgramSection alignment="4" load="Yes" name=".ARM.exidx" address_symbol="__exidx_start" end_symbol="__exidx_end"/>
    <ProgramSection alignment="4" load="Yes" name=".init_array" keep="Yes" address_symbol="__init_array_start" end_symbol="__init_array_end"/>
    <ProgramSection alignment="4" load="Yes" name=".fini_array" keep="Yes" address_symbol="__fini_array_start" end_symbol="__fini_array_end"/>
    <ProgramSection alignment="4" load="Yes" runin=".data_run" name=".data"/>
  </MemorySegment>
  <MemorySegment name="RAM">
    <ProgramSection alignment="4" load="No" name=".data_run"/>
    <ProgramSection alignment="4" load="No" name=".bss"/>
    <ProgramSection alignment="4" load="No" name=".noinit"/>
    <ProgramSection alignment="8" size="__HEAPSIZE__" load="No" name=".heap"/>
    <ProgramSection alignment="8" size="__STACKSIZE__+__STACKSIZE_PROCESS__" load="No" place_from_segment_end="Yes" name=".stack"/>
  </MemorySegment>
</Root>
)src";

using Settings = std::initializer_list<std::pair<const char *, const char *>>;

class ARMBuildRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists("/usr/bin/qemu-system-arm") || !QFileInfo::exists("/usr/bin/arm-none-eabi-as"))
            GTEST_SKIP() << "qemu-system-arm or the ARM cross toolchain missing";
        ASSERT_TRUE(directory.isValid());
        macros.setValue(QStringLiteral("CorvelDir"), QStringLiteral(QUENMARK_INSTALL_DIR));
        system = std::make_unique<ARMProjectSystem>(macros, QString(), QStringList(), true, false, &helpers,
                                                    QString(), QStringLiteral("$(CorvelDir)"));
        system->newSolution(directory.path(), QStringLiteral("S"), 8);
        app = system->createProject(system->solution, QStringLiteral("App"), directory.path() + "/App",
                                    QStringLiteral("Executable"));
        system->rebuildProjectList(nullptr);
        for (const auto &[name, text] : {std::pair<const char *, const char *>{"main.c", kMain},
                                         {"util.cpp", kUtil},
                                         {"add.s", kAdd},
                                         {"exit.c", kExit},
                                         {"mps2.xml", kMps2Map},
                                         {"an505.xml", kAn505Map},
                                         {"placement.xml", kPlacement}})
            write(name, text);
        for (const char *source : {"main.c", "util.cpp", "add.s", "exit.c"})
            system->addFile(app, QString::fromLatin1(source));
        set({{"linker_memory_map_file", "mps2.xml"},
             {"linker_section_placement_file", "placement.xml"},
             {"build_quietly", "Yes"},
             {"arm_core_type", "Cortex-M3"},
             // The installation has no C++ ABI or unwinder library yet; the C++ source needs neither.
             {"is_cpp_project", "No"},
             {"cpp_enable_exceptions", "No"},
             {"arm_unwind_tables", "No"}});
    }
    void TearDown() override
    {
        if (system)
            system->closeSolution();
    }

    void write(const char *name, const char *text)
    {
        QDir().mkpath(directory.path() + "/App");
        QFile file(directory.path() + "/App/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void set(Settings settings)
    {
        for (const auto &[name, value] : settings) {
            PropertyClass *option = system->findPropertyClass(QString::fromLatin1(name));
            ASSERT_TRUE(option) << name;
            system->setElementPropertyValue(app, option, QStringLiteral("Common"), QString::fromLatin1(value));
        }
    }
    int build()
    {
        builder = std::make_unique<ProcessBuilder>();
        Builder *builders[] = {builder.get()};
        ProjectSystemBuilder engine(system.get());
        return engine.build(app, debug, 1, builders, &idler, BuildFlag::Quiet, true, false);
    }
    QString log() const { return builder ? builder->log.join('\n') : QString(); }
    QString elf() const { return system->outputPathFor(StandardProjectSystem::LinkExecutable, app, debug, true); }
    // The program's exit status on the board, or -1 when qemu did not end it.
    int run(const char *machine)
    {
        return runTool("/usr/bin/qemu-system-arm",
                       {"-M", machine, "-nographic", "-monitor", "none", "-serial", "none", "-semihosting-config",
                        "enable=on,target=native", "-kernel", elf()})
            .status;
    }

    const QString debug = QStringLiteral("Debug");
    QTemporaryDir directory;
    SystemMacros macros;
    WarningProjectHelpers helpers;
    Idler idler;
    std::unique_ptr<ARMProjectSystem> system;
    std::unique_ptr<ProcessBuilder> builder;
    ProjectElement *app = nullptr;
};

struct Board
{
    const char *machine;
    Settings settings;
};

TEST_F(ARMBuildRunTest, ProjectsOfCCppAndAssemblyRunToTheirEndOnTheMps2Boards)
{
    const Board boards[] = {
        {"mps2-an385", {{"arm_core_type", "Cortex-M3"}}},
        {"mps2-an386", {{"arm_core_type", "Cortex-M4"}, {"arm_fpu_type", "FPv4-SP-D16"}, {"arm_fp_abi", "Hard"}}},
        {"mps2-an505",
         {{"arm_core_type", "Cortex-M33"}, {"arm_fpu_type", "FPv5-SP-D16"}, {"arm_fp_abi", "Hard"},
          {"linker_memory_map_file", "an505.xml"}}},
    };
    for (const Board &board : boards) {
        set(board.settings);
        ASSERT_EQ(build(), BuildResult::Complete) << board.machine << '\n' << log().toStdString();
        EXPECT_EQ(run(board.machine), 0) << board.machine;
    }
}

TEST_F(ARMBuildRunTest, TheProgramsExitStatusReachesTheTest)
{
    write("main.c", "int main(void) { return 7; }\n");
    ASSERT_EQ(build(), BuildResult::Complete) << log().toStdString();
    EXPECT_EQ(run("mps2-an385"), 7);
}

// The linker reports success on a program that holds nothing to start from: without the start-up
// code the link keeps no vector table and nothing it reaches, and the symbols it was told to start
// from and keep stay undefined. The build fails naming the ELF, and leaves no file that a later
// build would take as up to date.
TEST_F(ARMBuildRunTest, ALinkThatLeavesNoEntryPointOrVectorTableFails)
{
    write("main.c", "int main(void) { return 7; }\n");
    // Its static constructor would be kept whatever the entry point.
    system->setElementPropertyValue(system->findFileByName(app, debug, "util.cpp"),
                                    system->findPropertyClass("build_exclude_from_build"), "Common", "Yes");
    const std::pair<const char *, const char *> cases[] = {
        {"None", " has no entry point: the link placed no code at 0x00000000, so the program cannot start"},
        {"main", " has no vector table: the link left _vectors undefined"}};
    for (const auto &[entry, message] : cases) {
        set({{"link_include_standard_libraries", "No"}, {"gcc_entry_point", entry}});
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(build(), BuildResult::Failed) << entry << '\n' << log().toStdString();
            EXPECT_TRUE(log().contains("error: " + elf() + message)) << entry << '\n' << log().toStdString();
            EXPECT_FALSE(QFileInfo::exists(elf())) << entry;
        }
    }
}

// Every section of an object but the debug information (which records paths), with its
// relocations, as objdump shows them; without the file's name.
QString sectionsOf(const QString &object)
{
    const QString stripped = object + ".stripped";
    runTool("/usr/bin/arm-none-eabi-objcopy", {"--strip-debug", object, stripped});
    const QByteArray text = runTool("/usr/bin/arm-none-eabi-objdump", {"-d", "-r", "-s", stripped}).out;
    return QString::fromUtf8(text.mid(text.indexOf('\n', text.indexOf(".stripped:")) + 1));
}

TEST_F(ARMBuildRunTest, ObjectsEqualThoseOfTheCompilerDriverWithTheSameOptions)
{
    set({{"gcc_optimization_level", "Level 2 balanced"}, {"arm_core_type", "Cortex-M4"}, {"arm_fpu_type", "FPv4-SP-D16"},
         {"arm_fp_abi", "Hard"}, {"build_intermediate_directory", "Obj"}});
    ASSERT_EQ(build(), BuildResult::Complete) << log().toStdString();
    int compared = 0;
    for (const QString &command : builder->commands) {
        const QStringList words = command.split(' ');
        // Commands are kept joined with blanks, so the test's paths have none.
        if ((!words.front().endsWith("/cc1") && !words.front().endsWith("/cc1plus")) || words.contains("-lang-asm"))
            continue;
        const QString source = words.filter(QRegularExpression("\\.(c|cpp)$")).value(0);
        // The target, language, include, macro and code options the front end was given.
        QStringList options{"-c", "-o", directory.path() + "/driver.o", source};
        const QRegularExpression taken(
            "^-(m|O|f(?!message-length|diagnostics|stack-usage|callgraph)|std=|D|U|I|isystem|nostdinc|g)");
        for (int i = 1; i < words.size(); ++i)
            if (taken.match(words[i]).hasMatch())
                options << (words[i] == "-isystem" ? words.mid(i++, 2) : QStringList{words[i]});
        const ToolResult driver = runTool("/usr/bin/arm-none-eabi-gcc", options);
        ASSERT_EQ(driver.status, 0) << driver.err.toStdString() << command.toStdString();
        const QString object = system->outputPathFor(
            source.endsWith(".c") ? StandardProjectSystem::CompileC : StandardProjectSystem::CompileCpp,
            system->findFileByName(app, debug, QFileInfo(source).fileName()), debug, true);
        const QString ours = sectionsOf(object);
        EXPECT_TRUE(ours.contains("Disassembly of section .text")) << ours.toStdString();
        EXPECT_EQ(ours, sectionsOf(directory.path() + "/driver.o")) << source.toStdString();
        ++compared;
    }
    EXPECT_EQ(compared, 3);
}

TEST_F(ARMBuildRunTest, ClangCompilesAndAssemblesAProjectThatRuns)
{
    set({{"arm_compiler_variant", "clang"}, {"arm_assembler_variant", "clang"}});
    ASSERT_EQ(build(), BuildResult::Complete) << log().toStdString();
    EXPECT_EQ(run("mps2-an385"), 0);
}

TEST_F(ARMBuildRunTest, TheLlvmLinkerLinksTheGeneratedScript)
{
    system->setElementPropertyValue(app, system->armLinkerVariant, QStringLiteral("Common"), QStringLiteral("LLVM"));
    // ld.lld gives a section without a named region the first region whose attributes fit, which is
    // the empty one that catches unplaced sections; and it fetches the formatted-I/O core a symbol
    // definition names, which calls the compiler's helpers that the C library does not group in yet.
    const QByteArray helpers = runTool("/usr/bin/arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb",
                                                                       "-print-libgcc-file-name"})
                                   .out.trimmed();
    set({{"arm_additional_ldmake_options", "-no-check-unplaced-sections"},
         {"linker_additional_options", helpers.constData()}});
    ASSERT_EQ(build(), BuildResult::Complete) << log().toStdString();
    EXPECT_TRUE(builder->commands.filter("ld.lld ").size() == 1) << log().toStdString();
    EXPECT_GT(QFileInfo(elf()).size(), 0);
    // It does not run yet: ld.lld puts the run-in copy of .data, which the script places over its
    // empty run section, in no loadable segment, so the start-up code copies nothing useful.
}

TEST_F(ARMBuildRunTest, ABrannocLinkRunsTheLinkerItsMacroNamesOrSaysItIsMissing)
{
    // The other firm's linker is not on this machine: a recording program takes its place.
    write("recorder", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n"
                      "for word; do [ \"$previous\" = -o ] && : > \"$word\"; previous=$word; done\n");
    const QString recorder = directory.path() + "/App/recorder";
    QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    write("app.ld", "/* the user's own script */\n");
    macros.setValue("SLINK", recorder);
    system->setElementPropertyValue(app, system->armLinkerVariant, QStringLiteral("Common"), QStringLiteral("BRANNOC"));
    set({{"link_use_linker_script_file", "Yes"}, {"link_linker_script_file", "app.ld"}});
    ASSERT_EQ(build(), BuildResult::Complete) << log().toStdString();
    QFile recorded(recorder + ".args");
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(recorded.readAll()).split('\n');
    EXPECT_TRUE(arguments.contains("--silent"));
    EXPECT_TRUE(arguments.contains("-T" + directory.path() + "/App/app.ld"));
    EXPECT_FALSE(arguments.contains("--start-group"));

    QFile::remove(elf());
    macros.setValue("SLINK", directory.path() + "/App/nolinker");
    EXPECT_EQ(build(), BuildResult::Failed);
    // The link is handed to the builder as the macro names it, and the builder says it cannot start.
    EXPECT_TRUE(log().contains("can't execute command \"" + directory.path() + "/App/nolinker "))
        << log().toStdString();
}
}
