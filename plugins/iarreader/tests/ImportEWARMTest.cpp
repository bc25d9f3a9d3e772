// IAR workspaces and projects imported through the installed plug-in, built with tembrel and run
// on ulbrac; devices and cores, configuration names, libraries and broken files.
#include "ImportTestHost.h"

#include <ToolRun.h>

#include <toolchain/arm/ARMProjectSystem.h>

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// A project of one configuration whose "General" settings hold the options given.
QByteArray ewp(const char *configuration, const QByteArray &general)
{
    return "<project><configuration><name>" + QByteArray(configuration) + "</name><settings><name>General</name><data>" +
           general + "</data></settings></configuration></project>";
}

QByteArray option(const char *name, const QByteArray &state)
{
    return "<option><name>" + QByteArray(name) + "</name><state>" + state + "</state></option>";
}

// A configuration for the Cortex-M3 core alone.
QByteArray cortexM3(const char *configuration)
{
    return "<configuration><name>" + QByteArray(configuration) + "</name><settings><name>General</name><data>" +
           option("OGCoreOrChip", "0") + option("Variant", "38") + "</data></settings></configuration>";
}

class ImportEWARMTest : public ImportPluginTest
{
protected:
    ImportEWARMTest() : ImportPluginTest("iarreader", "IAR") {}
};

TEST_F(ImportEWARMTest, AWorkspaceBuildsItsProgramAndLibraryAndTheProgramRuns)
{
    const QString folder = copyFixture("ewarm");
    const QString solution = importWorkspace(folder, "fixture.eww");
    ASSERT_FALSE(solution.isEmpty());
    // The program asks for CMSIS, which neither the template nor a package defines here.
    EXPECT_EQ(host.helpers->messages, QStringList({"setProperty CMSIS_CORE failed"}));
    EXPECT_EQ(saved(solution, "mathlib", "Common", "arm_core_type"), "Cortex-M3");
    EXPECT_EQ(saved(solution, "mathlib", "Common", "project_directory"), "./lib");
    EXPECT_EQ(saved(solution, "mathlib", "Debug", "build_output_file_name"), "Debug/Exe/mathlib.a");
    EXPECT_EQ(saved(solution, "mathlib", "Release", "build_output_file_name"), "./out/math.a");
    EXPECT_EQ(saved(solution, "blinky", "Debug", "c_user_include_directories"),
              ";./inc;./rtos/portable/GCC;./../inc");

    // A group excluded from one configuration.
    EXPECT_TRUE(readWholeFile(solution).contains("<folder Name=\"Drivers\">\n        <configuration Name=\"Release\" "
                                                 "build_exclude_from_build=\"Yes\" />"))
        << readWholeFile(solution).toStdString();
    const ToolResult built = runTool("tembrel", {solution, "-config", "Debug", "-echo"});
    ASSERT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder + "/lib/Debug/Exe/mathlib.a"));
    const QMap<QString, CompileLine> lines = compileLines(built.out);
    // The assembler source and the file excluded from "Debug" are not built.
    EXPECT_EQ(lines.keys(), QStringList({"led.c", "main.c", "scale.c"})) << built.out.toStdString();
    for (const char *file : {"led.c", "main.c"}) {
        const QStringList &includes = lines[file].includes;
        EXPECT_EQ(includes.mid(includes.indexOf("./inc"), 3).join(' '), "./inc ./rtos/portable/GCC ./../inc")
            << file << ": " << includes.join(' ').toStdString();
        EXPECT_TRUE(lines[file].defines.contains("FIXTURE_IAR=4") && lines[file].defines.contains("HAS_LED")) << file;
    }
    EXPECT_TRUE(lines["scale.c"].defines.contains("MATH_SCALE=10"));
    const ToolResult run = runTool("ulbrac", {folder + "/app/blinky Debug/blinky.elf"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "ewarm 4: 2 leds, gcc port\n");
    // The excluded file still builds where it is not excluded.
    const ToolResult release = runTool("tembrel", {solution, "-config", "Release", "-echo", "-project", "blinky"});
    EXPECT_NE(release.status, 0) << "unused.c stops the Release build";
    EXPECT_TRUE(release.out.contains("unused.c")) << release.out.toStdString();
}

// The target that the template choice is asked for, and where the settings go.
TEST_F(ImportEWARMTest, DevicesCoresAndConfigurationNamesAreRead)
{
    const struct {
        const char *configuration;
        QByteArray general;
        const char *device;
        const char *stored;
        const char *target;
    } cases[] = {
        {"Debug", option("OGCoreOrChip", "1") + option("OGChipSelectEditMenu", "ARMCM4\tARM ARMCM4"), "ARMCM4", "Debug",
         "Debug=ARMCM4"},
        {"Release", option("OGCoreOrChip", "1") + option("OGChipSelectEditMenu", "ARMCM4"), "ARMCM4", "Release",
         "Release=ARMCM4"},
        {"Release", option("OGCoreOrChip", "1") + option("OGChipSelectEditMenu", "Vendor\tARMCM4"), "ARMCM4", "Release",
         "Release=ARMCM4"},
        // A configuration for a core alone sets that core as its target.
        {"Flash", option("OGCoreOrChip", "0") + option("Variant", "38"), "Cortex-M3", "Common", "Common=Cortex-M3"},
        {"Debug", option("Variant", "40"), "", "Debug", "Debug="},
        {"Debug", option("Variant", "60"), "None", "Debug", "Debug=None"},
        {"Debug", option("Variant", "-1"), "None", "Debug", "Debug=None"},
        {"Debug", option("Variant", "x"), "ARM7TDMI", "Debug", "Debug=ARM7TDMI"},
    };
    host.helpers->chooseTemplate("FIXTURE_CM_EXE");
    for (const auto &each : cases) {
        host.helpers->templateRequests.clear();
        host.helpers->targetRequests.clear();
        const QByteArray text = ewp(each.configuration, each.general).replace(
            "</project>", "<configuration><name>" + QByteArray(each.configuration) +
                              "</name><settings><name>ICCARM</name><data>" + option("CCDefines", "MARK") +
                              "</data></settings></configuration></project>");
        QString error;
        const QString solution = import(write("case.ewp", text), error);
        ASSERT_EQ(solution, work.filePath("case.duz")) << error.toStdString();
        ASSERT_EQ(host.helpers->templateRequests.size(), 1);
        EXPECT_EQ(host.helpers->templateRequests[0].device, each.device) << each.general.toStdString();
        EXPECT_EQ(host.helpers->targetRequests.value(0), each.target) << each.general.toStdString();
        EXPECT_EQ(saved(solution, "case", each.stored, "c_preprocessor_definitions"), "MARK") << each.configuration;
    }
}

TEST_F(ImportEWARMTest, LibraryCoresFollowTheSelectedCore)
{
    const struct {
        QByteArray general;
        const char *core;
    } cases[] = {
        {option("OGCoreOrChip", "1") + option("OGChipSelectEditMenu", "X Y") + option("CoreVariant", "41"), "Cortex-M7"},
        {option("OGCoreOrChip", "1") + option("OGChipSelectEditMenu", "X Y"), "Cortex-M3"},
        // Only the core variant names a library's core.
        {option("OGCoreOrChip", "1") + option("OGChipSelectEditMenu", "X Y") + option("Variant", "41"), "Cortex-M3"},
        {option("CoreVariant", "41"), ""},
    };
    for (const auto &each : cases) {
        QString error;
        const QString solution =
            import(write("lib.ewp", ewp("Debug", each.general + option("GOutputBinary", "1") + option("ExePath", "$PROJ_DIR$\\o\\"))), error);
        ASSERT_EQ(solution, work.filePath("lib.duz")) << error.toStdString();
        EXPECT_EQ(saved(solution, "lib", "Common", "arm_core_type"), each.core) << each.general.toStdString();
        EXPECT_EQ(saved(solution, "lib", "Debug", "build_output_file_name"), "$PROJ_DIR$/o/lib.a");
        EXPECT_TRUE(host.helpers->templateRequests.isEmpty());
    }
}

// A Cortex-M7 part with its FPU, imported as a user does over the installation's templates: the
// project's own main.c once, the part's core, the memory and the stack and heap sizes of its
// linker configuration (a configuration's link giving a stack size of its own), and a program that
// builds; a third configuration that would overwrite the second's values in "Common" is left out
// and named.
TEST_F(ImportEWARMTest, APartsProjectBuildsForItsCoreAndMemoryOverTheInstalledTemplate)
{
    write("m7/main.c", "int main(void)\n{\n    volatile double x = 1.5;\n    return (int)(x * 2) - 3;\n}\n");
    write("m7/config/part.icf", "/*###ICF### Section handled by ICF editor, don't touch! ****/\n"
                                "define symbol __ICFEDIT_intvec_start__ = 0x08000000;\n"
                                "define symbol __ICFEDIT_region_ROM_start__ = 0x08000000;\n"
                                "define symbol __ICFEDIT_region_ROM_end__   = 0x080FFFFF;\n"
                                "define symbol __ICFEDIT_region_RAM_start__ = 0x20000000;\n"
                                "define symbol __ICFEDIT_region_RAM_end__   = 0x2004FFFF;\n"
                                "define region ROM_region = mem:[from __ICFEDIT_region_ROM_start__ to __ICFEDIT_region_ROM_end__];\n"
                                "define symbol __ICFEDIT_size_cstack__ = 0x800;\n"
                                "define symbol __ICFEDIT_size_heap__   = 0x200;\n");
    const QByteArray general = option("OGCoreOrChip", "1") + option("OGChipSelectEditMenu", "STM32F746NG\tST STM32F746NG") +
                               option("CoreVariant", "41") + option("FPU2", "6");
    // The Debug configuration's link gives the stack a size of its own.
    auto configuration = [&](const char *name, const char *define, const QByteArray &linkDefines = QByteArray()) {
        return "<configuration><name>" + QByteArray(name) + "</name><settings><name>General</name><data>" + general +
               "</data></settings><settings><name>ICCARM</name><data>" + option("CCDefines", define) +
               "</data></settings><settings><name>ILINK</name><data>" +
               option("IlinkIcfFile", "$PROJ_DIR$\\config\\part.icf") + linkDefines + "</data></settings></configuration>";
    };
    const QString project =
        write("m7/dual.ewp", "<project>" +
                                 configuration("Debug", "DEBUG_BUILD",
                                               option("IlinkConfigDefines", "__ICFEDIT_size_cstack__=0x1000")) +
                                 configuration("CM7", "CORE_CM7") + configuration("CM4", "CORE_CM4") +
                                 "<group><name>App</name><file><name>$PROJ_DIR$\\main.c</name></file></group></project>");
    const QString folder = QFileInfo(project).path();
    const UserImport imported = importAsUser(project, folder + "/dual.duz");
    ASSERT_FALSE(imported.solution.isEmpty());
    EXPECT_EQ(imported.messages,
              QStringList({"No installed package knows the device STM32F746NG: the core is the project file's Cortex-M7",
                           project + ": configuration CM4 is not imported, its settings would replace those of CM7 in Common",
                           "dual: the imported project gives no section placement, the template's " + folder +
                               "/flash_placement.xml is written"}));
    expectSaved(imported.solution, "dual", "Debug",
                {{"arm_core_type", "Cortex-M7"}, {"arm_fpu_type", "FPv5-SP-D16"}, {"c_preprocessor_definitions", "DEBUG_BUILD"},
                 {"arm_linker_stack_size", "4096"}, {"arm_linker_heap_size", "512"}});
    expectSaved(imported.solution, "dual", "Common",
                {{"c_preprocessor_definitions", "CORE_CM7"}, {"arm_linker_stack_size", "2048"}, {"arm_linker_heap_size", "512"}});
    EXPECT_EQ(saved(imported.solution, "dual", "Common", "linker_section_placements_segments"),
              "FLASH RX 0x8000000 0x100000;RAM RWX 0x20000000 0x50000");

    const QString program = folder + "/dual Debug/dual.elf";
    expectProgram(imported.solution, "Debug", program, {"main.c"}, {"-mcpu=cortex-m7", "-mfpu=fpv5-sp-d16", "-mfloat-abi=hard"});
}

// Two boards' sources of the same names in groups that each configuration excludes but one of, over
// the installation's templates: the first configuration's values are the common ones, so what it
// excludes stays out where the file says nothing else and builds where the file does not exclude
// it; an assembler source builds nowhere.
TEST_F(ImportEWARMTest, AGroupExcludedFromTheFirstConfigurationStaysOutOfItsBuild)
{
    write("boards/main.c", "int board(void);\n\nint main(void)\n{\n    return board() - 1;\n}\n");
    write("boards/ram/board.c", "int board(void)\n{\n    return 1;\n}\n");
    write("boards/ram/start.s", "this is no GNU assembler\n");
    write("boards/flash/board.c", "int board(void)\n{\n    return 1;\n}\n");
    auto group = [](const char *name, const char *excluded, const QByteArray &files) {
        return "<group><name>" + QByteArray(name) + "</name><excluded><configuration>" + excluded +
               "</configuration></excluded>" + files + "</group>";
    };
    auto file = [](const char *path) { return "<file><name>$PROJ_DIR$\\" + QByteArray(path) + "</name></file>"; };
    const QString project =
        write("boards/boards.ewp", "<project>" + cortexM3("Flash") + cortexM3("Debug") +
                                       "<group><name>App</name>" + file("main.c") + "</group>" +
                                       group("RamBoard", "Flash", file("ram\\board.c") + file("ram\\start.s")) +
                                       group("FlashBoard", "Debug", file("flash\\board.c")) + "</project>");
    const QString folder = QFileInfo(project).path();
    const UserImport imported = importAsUser(project, folder + "/boards.duz");
    ASSERT_FALSE(imported.solution.isEmpty());
    // Release is not in the file: it takes the common values, those of "Flash".
    const struct {
        const char *configuration;
        const char *board;
    } cases[] = {{"Debug", "/ram/board.c"}, {"Release", "/flash/board.c"}};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.configuration);
        const QString configuration = each.configuration;
        const QByteArray built =
            expectBuilds(imported.solution, configuration, folder + "/boards " + configuration + "/boards.elf");
        EXPECT_EQ(compileLines(built).keys(), QStringList({"board.c", "main.c"})) << built.toStdString();
        EXPECT_TRUE(built.contains(folder.toUtf8() + each.board)) << built.toStdString();
    }
}

// An exclusion that names no configuration keeps the file out of every build.
TEST_F(ImportEWARMTest, AFileExcludedWithoutAConfigurationNameBuildsNowhere)
{
    write("spare/main.c", "int main(void)\n{\n    return 0;\n}\n");
    write("spare/spare.c", "this is no C\n");
    const QString project = write(
        "spare/spare.ewp", "<project>" + cortexM3("Debug") + cortexM3("Release") +
                               "<group><name>App</name><file><name>$PROJ_DIR$\\main.c</name></file>"
                               "<file><name>$PROJ_DIR$\\spare.c</name><excluded><configuration/></excluded></file>"
                               "</group></project>");
    const QString folder = QFileInfo(project).path();
    const UserImport imported = importAsUser(project, folder + "/spare.duz");
    ASSERT_FALSE(imported.solution.isEmpty());
    for (const QString configuration : {"Debug", "Release"}) {
        SCOPED_TRACE(configuration.toStdString());
        const QByteArray built =
            expectBuilds(imported.solution, configuration, folder + "/spare " + configuration + "/spare.elf");
        EXPECT_EQ(compileLines(built).keys(), QStringList({"main.c"})) << built.toStdString();
    }
}

TEST_F(ImportEWARMTest, BrokenFilesSayWhatIsWrongAndSaveNothing)
{
    write("member.ewp", "<project><configuration>");
    const struct {
        const char *name;
        QByteArray text;
        const char *error;
    } cases[] = {
        {"truncated.ewp", "<project><configuration>", "truncated.ewp: "},
        {"lost.eww", "<workspace><project><path>$WS_DIR$\\gone\\x.ewp</path></project></workspace>", "gone/x.ewp for reading"},
        {"broken.eww", "<workspace><project><path>$WS_DIR$\\member.ewp</path></project></workspace>", "member.ewp: "},
    };
    for (const auto &each : cases)
        expectRefused(each.name, each.text, each.error);
    // No template settles the device: nothing is saved and nothing is said.
    QString error;
    EXPECT_EQ(import(write("nodevice.ewp", ewp("Debug", option("OGCoreOrChip", "1") +
                                                              option("OGChipSelectEditMenu", "NOPE"))),
                     error),
              "");
    EXPECT_EQ(error, "");
    EXPECT_FALSE(QFile::exists(work.filePath("nodevice.duz")));
    // A project without configurations has nothing to add its files to: it is named and left out.
    EXPECT_EQ(import(write("bare.ewp", "<project><file><name>a.c</name></file></project>"), error),
              work.filePath("bare.duz"));
    EXPECT_EQ(host.helpers->messages.value(0), work.filePath("bare.ewp") + ": the project has no configuration and is not imported");
}

} // namespace
