// The installed ninjaread as a user runs it: its command line, its failures (nothing written),
// and the solution it makes of a manifest with the statements CMake writes.
#include "NinjareadRunner.h"
#include "QtPrinters.h"

#include <base/core/FileNameClasses.h>

#include <QProcessEnvironment>

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class NinjareadTest : public ::testing::Test
{
protected:
    // The hand-written manifest and its sources, copied to the scratch folder.
    void copyManifest()
    {
        const QDir data(QStringLiteral(QUENMARK_TEST_DATA "/hand"));
        for (const QString &name : data.entryList(QDir::Files))
            QFile::copy(data.filePath(name), folder.filePath(name));
    }
    QString solutionFile() const { return folder.filePath("build.duz"); }

    QTemporaryDir folder;
};

TEST_F(NinjareadTest, WithoutArgumentsShowsTheUsageAndReadsNothing)
{
    writeText(folder.filePath("build.ninja"), "this is no manifest\n");
    const PeerResult result = runNinjaread({}, folder.path());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.errors.contains("\n\nUsage: ninjaread [options] <args>\n\n"
                                    "  -template 't' specify the template to create the project\n"
                                    "  -target 't' specify the target to set\n"))
        << result.errors.toStdString();
    EXPECT_FALSE(QFile::exists(solutionFile()));
}

TEST_F(NinjareadTest, AnOptionWithoutItsValueEndsTheRun)
{
    copyManifest();
    for (const QStringList &arguments : {QStringList{"-target"}, QStringList{"-x", "-template"},
                                         QStringList{"-template", "T", "other", "-target"}}) {
        const PeerResult result = runNinjaread(arguments, folder.path());
        EXPECT_EQ(result.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(result.errors, "argument expected\n");
        EXPECT_FALSE(QFile::exists(solutionFile()));
    }
}

// Each failure is one message on standard error, status 1 and no solution file beside the
// manifest, not even a partly written one.
TEST_F(NinjareadTest, ManifestAndSolutionProblemsFailWithoutWritingASolution)
{
    struct Case {
        const char *name;
        QByteArray manifest;  // empty: no manifest at all
        bool solutionIsAFolder;
        const char *message;
    };
    const Case cases[] = {
        {"missing manifest", "", false, "loading 'build.ninja': No such file or directory\n"},
        {"unknown rule", "build a: nothing b\n", false, "build.ninja:1: unknown build rule 'nothing'\n"},
        {"unwritable solution", "rule cc\n  command = cc\nbuild all: phony\n", true, "can't write solution file "},
    };
    for (const Case &each : cases) {
        QTemporaryDir scratch;
        if (!each.manifest.isEmpty())
            writeText(scratch.filePath("build.ninja"), each.manifest);
        if (each.solutionIsAFolder)
            QDir(scratch.path()).mkdir("build.duz");
        const PeerResult result = runNinjaread({"-template", "T"}, scratch.path());
        EXPECT_EQ(result.exitCode, 1) << each.name;
        EXPECT_TRUE(result.errors.startsWith(each.message)) << each.name << ": " << result.errors.toStdString();
        const QStringList left = QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QStringList expected;
        if (!each.manifest.isEmpty())
            expected << "build.ninja";
        if (each.solutionIsAFolder)
            expected.prepend("build.duz");
        EXPECT_EQ(left, expected) << each.name;
        if (each.solutionIsAFolder) {
            EXPECT_TRUE(QDir(scratch.filePath("build.duz")).isEmpty()) << each.name;
        }
    }
}

// A graph that leads back into itself is refused with the cycle that ninja names for it, and
// nothing is written; projects that would depend on each other where the statements do not (two
// links of one target file) are refused the same way, although ninja builds that graph.
TEST_F(NinjareadTest, ADependencyCycleEndsTheRunWithoutWritingASolution)
{
    const QByteArray link = "rule EXECUTABLE_LINKER__app_\n  command = cc $in -o $out\n";
    const struct {
        const char *name;
        QByteArray manifest;
        const char *cycle;
        bool ninjaRefuses;
    } cases[] = {
        {"phony statements", "build all: phony a\nbuild a: phony all\n", "all -> a -> all", true},
        {"through a statement of no project",
         link + "rule cc\n  command = cc -c $in -o $out\nbuild all: phony app.elf\n"
                "build app.elf: EXECUTABLE_LINKER__app_ x.o\nbuild x.o: cc app.elf\n",
         "app.elf -> x.o -> app.elf", true},
        {"one target file linked twice",
         link + "build all: phony a.elf\nbuild a.elf: EXECUTABLE_LINKER__app_ b.elf\n  TARGET_FILE = t.elf\n"
                "build b.elf: EXECUTABLE_LINKER__app_\n  TARGET_FILE = t.elf\n",
         "a.elf -> b.elf -> a.elf", false},
    };
    for (const auto &each : cases) {
        QTemporaryDir scratch;
        writeText(scratch.filePath("build.ninja"), each.manifest);
        const PeerResult result = runNinjaread({"-template", "T"}, scratch.path());
        EXPECT_EQ(result.exitCode, 1) << each.name;
        EXPECT_EQ(result.errors, QByteArray("dependency cycle: ") + each.cycle + "\n") << each.name;
        EXPECT_EQ(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"build.ninja"})
            << each.name;

        QTemporaryDir peer;
        writeText(peer.filePath("build.ninja"), each.manifest);
        const PeerResult ninja = runPeerProgram("ninja", {"-n", "all"}, peer.path());
        if (each.ninjaRefuses) {
            EXPECT_EQ(ninja.exitCode, 1) << each.name;
            EXPECT_EQ(ninja.errors, "ninja: error: " + result.errors) << each.name;
        } else {
            EXPECT_EQ(ninja.exitCode, 0) << each.name << ": " << ninja.errors.toStdString();
        }
    }
}

TEST_F(NinjareadTest, OneProjectPerTargetWithPlaceholdersDissolved)
{
    copyManifest();
    const PeerResult result = runNinjaread({"-unknown"}, folder.path());
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    // No template was named: the executable gets none, and says so followed by an empty line.
    EXPECT_EQ(result.output, "Project template  is not supported by ARM\n\n");
    const SavedSolution solution(solutionFile());
    // The custom command is reached through both its outputs: the second is a placeholder that
    // goes, while the second link of app.elf stays as a project without type.
    EXPECT_EQ(solution.projects, QStringList({"all", "app.elf", "gen.c", "tool.su", "lib.a", "app-again", "build.ninja"}));
    EXPECT_EQ(solution.value("all", "project_dependencies"), "app.elf;lib.a;app-again");
    EXPECT_EQ(solution.value("app-again", "project_dependencies"), "app.elf");
    EXPECT_EQ(solution.value("app-again", "project_type"), "");
    EXPECT_EQ(solution.value("app.elf", "project_dependencies"), "gen.c;lib.a");
    // lib.a reaches the custom command through its other output, a placeholder that passes on
    // what that statement depends on.
    EXPECT_EQ(solution.value("lib.a", "project_dependencies"), "gen.c;tool.su");
    // An object the custom command reads is compiled by a project of its own, named by that output.
    EXPECT_EQ(solution.value("gen.c", "project_dependencies"), "tool.su");
    EXPECT_EQ(solution.value("tool.su", "project_type"), "Object file");
    EXPECT_EQ(solution.value("tool.su", "inputs_order", "External GCC"), "tool.c");
    EXPECT_EQ(solution.value("app.elf", "project_type"), "Executable");
    EXPECT_EQ(solution.value("lib.a", "project_type"), "Library");
    EXPECT_EQ(solution.value("gen.c", "project_type"), "Combining");
    EXPECT_EQ(solution.value("all", "project_type"), "");
    // Sources by compile rule; a file the manifest names that is not on disk is left out, and
    // the custom command's stamp and extension-less inputs too.
    EXPECT_EQ(solution.files, QStringList({"app.elf/Internal CCFRONT/$(CorvelDir)/source/gcc_crt0.s",
                                           "app.elf/Internal CCFRONT/$(CorvelDir)/source/__init_heap.c",
                                           "app.elf/Internal CCFRONT/$(CorvelDir)/source/__libc_init_array.c",
                                           "app.elf/C_COMPILER__app_/main.c", "app.elf/ASM_COMPILER__app_/start.s",
                                           "app.elf/present.ld", "gen.c/gen.py", "gen.c/tool.su",
                                           "tool.su/C_COMPILER__lib_/tool.c", "lib.a/C_COMPILER__lib_/util.c",
                                           "build.ninja/RERUN_CMAKE/CMakeLists.txt"}));
    EXPECT_EQ(solution.value("app.elf", "inputs_order", "External GCC"), "main.c;start.s;present.ld");
    EXPECT_EQ(solution.value("app.elf/Internal CCFRONT", "build_exclude_from_build", "External GCC"), "Yes");
}

TEST_F(NinjareadTest, CompileAndLinkLinesBecomeProperties)
{
    copyManifest();
    ASSERT_EQ(runNinjaread({"-x"}, folder.path()).exitCode, 0);
    const SavedSolution solution(solutionFile());
    const QString main = "app.elf/C_COMPILER__app_/main.c";
    EXPECT_EQ(solution.value(main, "c_preprocessor_definitions"), "MODE=1;NAME=x");
    EXPECT_EQ(solution.value(main, "c_user_include_directories"), "inc");
    EXPECT_EQ(solution.value(main, "gcc_optimization_level"), "Level 2");
    EXPECT_EQ(solution.value(main, "build_object_file_name"), "main.c.obj");
    EXPECT_EQ(solution.value(main, "build_dependency_file_name"), "main.c.obj.d");
    // Assembler statements fill the assembler's options.
    const QString start = "app.elf/ASM_COMPILER__app_/start.s";
    EXPECT_EQ(solution.value(start, "asm_additional_options_backup"), "-DIN_ASM;-mthumb");
    EXPECT_FALSE(solution.has(start, "c_additional_options_backup"));
    // The response file's content stands in for its reference.
    EXPECT_EQ(solution.value("app.elf", "link_additional_options_backup"),
              "-mcpu=cortex-m0;-mthumb;-Wl,--gc-sections;-L/opt/lib;lib.a;-lm");
    EXPECT_EQ(solution.value("app.elf", "linker_use_indirect_files"), "Yes");
    EXPECT_EQ(solution.value("app.elf", "link_dependent_projects"), "No");
    // ":" is no post-build step; a real one loses its "cd" to the working directory.
    EXPECT_FALSE(solution.has("app.elf", "linker_post_build_command"));
    EXPECT_EQ(solution.value("lib.a", "archive_post_build_command"), "size lib.a");
    EXPECT_EQ(solution.value("lib.a", "archive_post_build_command_wd"), "/work/b");
    EXPECT_EQ(solution.value("gen.c", "combine_command"), "python3 gen.py");
    EXPECT_EQ(solution.value("gen.c", "combine_command_wd"), "/tmp/x");
    EXPECT_EQ(solution.value("gen.c", "combine_output_filepath"), "gen.c");
    EXPECT_EQ(solution.value("gen.c", "build_dependency_file_name"), "gen.d");
    // The toolchain is the solution's, not each project's.
    EXPECT_EQ(solution.value("", "macros", "External GCC"),
              "ARMGCCDIR=/opt/arm/bin;ARMGCCTARGET=arm-none-eabi;ARMGCCPREFIX=arm-none-eabi-;ARMGCCVERSION=");
    EXPECT_EQ(solution.value("", "use_compiler_driver", "Internal CCFRONT"), "Yes");
    EXPECT_EQ(solution.value("lib.a", "use_external_gcc"), "");
}

// On the ARM system the compiler's and the assembler's variant both map "-brannoc": the import
// takes it once, for the assembler's (first by name), and the compiler's keeps its default.
TEST_F(NinjareadTest, AnOptionTwoPropertiesMapSetsOnlyTheFirstByName)
{
    writeText(folder.filePath("main.c"), "int main(void) { return 0; }\n");
    writeText(folder.filePath("build.ninja"),
              "rule C_COMPILER__app_\n  command = /opt/arm/bin/arm-none-eabi-gcc $FLAGS -o $out -c $in\n"
              "build main.c.obj: C_COMPILER__app_ main.c\n  FLAGS = -brannoc -O2\nbuild all: phony main.c.obj\n");
    ASSERT_EQ(runNinjaread({"-target", "Cortex-M3"}, folder.path()).exitCode, 0);
    const SavedSolution solution(solutionFile());
    const QString main = solution.files.value(0);
    ASSERT_TRUE(main.endsWith("/main.c")) << main.toStdString();
    EXPECT_EQ(solution.value(main, "arm_assembler_variant"), "BRANNOC");
    EXPECT_FALSE(solution.has(main, "arm_compiler_variant"));
    EXPECT_EQ(solution.value(main, "gcc_optimization_level"), "Level 2");
    EXPECT_FALSE(solution.has(main, "c_additional_options")) << "every item was taken";
    EXPECT_EQ(solution.value(main, "c_additional_options_backup"), "-brannoc;-O2");
}

// An imported program drops unused sections only where its link line asks for it, as the build
// ninja runs does: the suite's own default would add the option to every link.
TEST_F(NinjareadTest, UnusedSectionsAreRemovedOnlyWhereTheLinkLineSaysSo)
{
    writeText(folder.filePath("kept.c"), "int main(void) { return 0; }\n");
    writeText(folder.filePath("swept.c"), "int main(void) { return 1; }\n");
    writeText(folder.filePath("build.ninja"),
              "rule C_COMPILER__app_\n  command = /opt/arm/bin/arm-none-eabi-gcc $FLAGS -o $out -c $in\n"
              "rule C_EXECUTABLE_LINKER__app_\n"
              "  command = $PRE_LINK && /opt/arm/bin/arm-none-eabi-gcc $FLAGS $LINK_FLAGS $in -o $TARGET_FILE && "
              "$POST_BUILD\n"
              "build kept.c.obj: C_COMPILER__app_ kept.c\n"
              "build swept.c.obj: C_COMPILER__app_ swept.c\n"
              "build kept.elf: C_EXECUTABLE_LINKER__app_ kept.c.obj\n  FLAGS = -mthumb\n  TARGET_FILE = kept.elf\n"
              "build swept.elf: C_EXECUTABLE_LINKER__app_ swept.c.obj\n  FLAGS = -mthumb\n"
              "  LINK_FLAGS = -Wl,--gc-sections\n  TARGET_FILE = swept.elf\n"
              "build all: phony kept.elf swept.elf\n");
    ASSERT_EQ(runNinjaread({"-target", "Cortex-M3"}, folder.path()).exitCode, 0);
    const SavedSolution solution(solutionFile());
    for (const char *program : {"kept.elf", "swept.elf"})
        EXPECT_EQ(solution.value(program, "build_remove_unused_symbols"), "None") << program;
    EXPECT_EQ(solution.value("kept.elf", "linker_additional_options"), "");
    EXPECT_EQ(solution.value("swept.elf", "linker_additional_options"), "-Wl,--gc-sections");
}

TEST_F(NinjareadTest, TheRegenerationProjectRunsCMakeAndThenNinjareadWithTheSameOptions)
{
    copyManifest();
    const PeerResult result = runNinjaread({"-target", "STM32F4", "-template", "NoSuchTemplate"}, folder.path());
    ASSERT_EQ(result.exitCode, 0);
    // A template that is named but not installed is reported, followed by an empty line.
    EXPECT_EQ(result.output, "Project template NoSuchTemplate is not supported by ARM\n\n");
    const SavedSolution solution(solutionFile());
    EXPECT_EQ(solution.value("build.ninja", "combine_command"),
              "cd /work/b && /usr/bin/cmake --regenerate-during-build -S/src -B/work/b");
    EXPECT_EQ(solution.value("build.ninja", "combine_command_wd"), "/work/b");
    EXPECT_EQ(solution.value("build.ninja", "combine_output_filepath"), "build.ninja");
    // The target is the one a template took: none here.
    EXPECT_EQ(solution.value("build.ninja", "post_build_command"),
              "$(CorvelDir)/bin/ninjaread -template \"NoSuchTemplate\" -target \"\"");
}

// The build splits the stored command as it runs it, so the options of the second run are those
// of the first and the command it stores is the same again.
TEST_F(NinjareadTest, ATemplateNameWithBackslashesSurvivesRegeneration)
{
    copyManifest();
    const QString prefix = QStringLiteral("$(CorvelDir)/bin/ninjaread ");
    for (const char *name : {"Boards\\STM32", "Boards\\"}) {
        ASSERT_EQ(runNinjaread({"-template", name}, folder.path()).exitCode, 0) << name;
        const QString first = SavedSolution(solutionFile()).value("build.ninja", "post_build_command");
        ASSERT_TRUE(first.startsWith(prefix)) << first.toStdString();
        const QStringList arguments = splitCommandLine(first.mid(prefix.size()));
        EXPECT_EQ(arguments, QStringList({"-template", name, "-target", ""})) << first.toStdString();
        ASSERT_EQ(runNinjaread(arguments, folder.path()).exitCode, 0) << name;
        EXPECT_EQ(SavedSolution(solutionFile()).value("build.ninja", "post_build_command"), first) << name;
    }
}

// The templates are a package's: the run's home folder holds the user's packages.
TEST_F(NinjareadTest, TheTemplateIsAppliedToExecutablesAndTakesTheTarget)
{
    copyManifest();
    QTemporaryDir home;
    const QString board = home.filePath(".tavisk_associates/Quenmark for ARM/v5/packages/targets/Board");
    QDir().mkpath(board);
    for (const char *name : {"project_templates.xml", "groups.xml"})
        QFile::copy(QStringLiteral(QUENMARK_TEST_DATA "/templates/") + name, board + '/' + name);
    struct Case {
        const char *templateName;
        const char *out;
        const char *stackSize;
        const char *targetValue;
        const char *postBuild;
    };
    const Case cases[] = {
        {"BOARD_EXE", "", "512", "Board B", "-template \"BOARD_EXE\" -target \"Board B\""},
        // Without a "Target" group the template stays applied and no target is taken.
        {"PLAIN_EXE", "Project template PLAIN_EXE 'Target' property group not found in ARM\n\n", "256", "",
         "-template \"PLAIN_EXE\" -target \"\""},
    };
    for (const Case &each : cases) {
        QProcess run;
        run.setWorkingDirectory(folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        run.setProcessEnvironment(environment);
        run.start(QUENMARK_INSTALL_DIR "/bin/ninjaread", {"-target", "Board B", "-template", each.templateName});
        ASSERT_TRUE(run.waitForFinished(60000));
        EXPECT_EQ(run.exitCode(), 0) << each.templateName;
        EXPECT_EQ(QString::fromLocal8Bit(run.readAllStandardOutput()), each.out) << each.templateName;
        const SavedSolution solution(solutionFile());
        EXPECT_EQ(solution.value("app.elf", "arm_linker_stack_size"), each.stackSize) << each.templateName;
        EXPECT_EQ(solution.value("app.elf", "Target"), each.targetValue) << each.templateName;
        // Libraries get no template.
        EXPECT_FALSE(solution.has("lib.a", "arm_linker_stack_size")) << each.templateName;
        EXPECT_EQ(solution.value("build.ninja", "post_build_command"),
                  QStringLiteral("$(CorvelDir)/bin/ninjaread ") + each.postBuild)
            << each.templateName;
    }
}

TEST_F(NinjareadTest, ToolchainComesFromTheFirstCompileCommand)
{
    struct Case {
        const char *command;
        QMap<QString, QString> expected;  // "External GCC" values; "-" for absent
    };
    const Case cases[] = {
        {"/usr/local/bin/arm-none-eabi-g++ -c $in -o $out",
         {{"gcc_prefix", "$(ARMGCCPREFIX)"},
          {"macros", "ARMGCCDIR=/usr/local/bin;ARMGCCTARGET=arm-none-eabi;ARMGCCPREFIX=arm-none-eabi-;ARMGCCVERSION="}}},
        {"$LAUNCHER$CODE_CHECK/opt/llvm/bin/arm-none-eabi-clang -c $in -o $out",
         {{"gcc_prefix", "arm-none-eabi-"}, {"build_toolchain_directory", "/opt/llvm/bin"},
          {"use_clang_not_gcc", "Yes"}, {"macros", "-"}}},
        {"/opt/llvm/bin/clang -c $in -o $out", {{"gcc_prefix", ""}, {"use_clang_not_gcc", "Yes"}}},
        {"cc -c $in -o $out", {{"use_external_gcc", "-"}, {"gcc_prefix", "-"}}},
        {"/opt/bin/arm-none-eabi-gcc", {{"use_external_gcc", "-"}, {"macros", "-"}}},
        {"env A=1 $LAUNCHER$CODE_CHECK/opt/bin/arm-none-eabi-gcc -c $in", {{"use_external_gcc", "-"}, {"macros", "-"}}},
    };
    for (const Case &each : cases) {
        QTemporaryDir scratch;
        writeText(scratch.filePath("a.c"), "");
        writeText(scratch.filePath("build.ninja"), QByteArray("rule C_COMPILER__a_\n  command = ") + each.command +
                                                       "\nbuild a.o: C_COMPILER__a_ a.c\nbuild all: phony a.o\n");
        ASSERT_EQ(runNinjaread({"-x"}, scratch.path()).exitCode, 0) << each.command;
        const SavedSolution solution(scratch.filePath("build.duz"));
        for (auto it = each.expected.cbegin(); it != each.expected.cend(); ++it) {
            if (it.value() == "-")
                EXPECT_FALSE(solution.has("", it.key(), "External GCC")) << each.command << " " << it.key().toStdString();
            else
                EXPECT_EQ(solution.value("", it.key(), "External GCC"), it.value()) << each.command;
        }
        // Only a command without a space names no compiler at all.
        EXPECT_EQ(solution.has("", "use_compiler_driver", "Internal CCFRONT"),
                  QByteArray(each.command).contains(' '))
            << each.command;
    }
    // The version is the one entry of the toolchain's C++ headers folder, whatever its name.
    QTemporaryDir toolchain;
    QDir().mkpath(toolchain.filePath("bin"));
    QDir().mkpath(toolchain.filePath("arm-none-eabi/include/c++/.12.2"));
    writeText(folder.filePath("a.c"), "");
    writeText(folder.filePath("build.ninja"), "rule C_COMPILER__a_\n  command = " + toolchain.filePath("bin").toLocal8Bit() +
                                                  "/arm-none-eabi-gcc -c $in\nbuild a.o: C_COMPILER__a_ a.c\nbuild all: phony a.o\n");
    ASSERT_EQ(runNinjaread({"-x"}, folder.path()).exitCode, 0);
    EXPECT_TRUE(SavedSolution(solutionFile()).value("", "macros", "External GCC").endsWith(";ARMGCCVERSION=.12.2"));
}

TEST_F(NinjareadTest, AManifestWithoutTheDefaultTargetGivesAnEmptySolution)
{
    writeText(folder.filePath("a.c"), "");
    writeText(folder.filePath("build.ninja"), "rule C_COMPILER__a_\n  command = gcc -c $in\nbuild a.o: C_COMPILER__a_ a.c\n");
    ASSERT_EQ(runNinjaread({"-x"}, folder.path()).exitCode, 0);
    const SavedSolution solution(solutionFile());
    EXPECT_TRUE(solution.projects.isEmpty());
    EXPECT_TRUE(solution.files.isEmpty());
}

}  // namespace
