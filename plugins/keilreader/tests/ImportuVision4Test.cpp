// uVision workspaces and projects imported through the installed plug-in, built with tembrel and
// run on ulbrac; the first target's settings, device names, libraries and broken files.
#include "ImportTestHost.h"

#include <ToolRun.h>

#include <toolchain/arm/ARMProjectSystem.h>

#include <QDir>
#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// A project of one target (a second one named when given) with the fields the importer reads.
QByteArray uvproj(const char *targetName, const char *device, const char *createLib, const char *outputName,
                  const char *define, const char *secondTarget = nullptr)
{
    QByteArray text = "<Project><Targets><Target><TargetName>" + QByteArray(targetName) +
                      "</TargetName><TargetOption><TargetCommonOption><Device>" + device +
                      "</Device><OutputDirectory>out\\</OutputDirectory><OutputName>" + outputName +
                      "</OutputName><CreateLib>" + createLib +
                      "</CreateLib></TargetCommonOption><TargetArmAds><ArmAdsMisc><AdsCpuType>\"Cortex-M4\""
                      "</AdsCpuType></ArmAdsMisc><Cads><VariousControls><Define>" +
                      define + "</Define></VariousControls></Cads></TargetArmAds></TargetOption></Target>";
    if (secondTarget)
        text += "<Target><TargetName>" + QByteArray(secondTarget) + "</TargetName></Target>";
    return text + "</Targets></Project>";
}

class ImportuVision4Test : public ImportPluginTest
{
protected:
    ImportuVision4Test() : ImportPluginTest("keilreader", "Keil ARMCC") {}
};

TEST_F(ImportuVision4Test, AWorkspaceBuildsItsProgramAndLibraryAndTheProgramRuns)
{
    const QString folder = copyFixture("workspace");
    // Both targets' names reach the template choice, with the variant as the toolchain.
    const QString solution = importWorkspace(folder, "fixture.uvmpw");
    ASSERT_FALSE(solution.isEmpty());
    // Neither the template nor a package defines "CMSIS_CORE" here: each project's setting of it is
    // named as failed.
    EXPECT_EQ(host.helpers->messages, QStringList({"setProperty CMSIS_CORE failed", "setProperty CMSIS_CORE failed"}));
    EXPECT_EQ(saved(solution, "mathlib", "Common", "build_output_file_name"), "./Objects/mathlib.lib");
    EXPECT_EQ(saved(solution, "mathlib", "Common", "arm_core_type"), "Cortex-M3");
    // The program's start-up file, read from the workspace's folder, sets its stack and heap.
    expectSaved(solution, "blinky", "Debug", {{"arm_linker_stack_size", "2560"}, {"arm_linker_heap_size", "768"}});

    const ToolResult built = runTool("tembrel", {solution, "-config", "Debug", "-echo"});
    ASSERT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder + "/lib/Objects/mathlib.lib"));
    const QMap<QString, CompileLine> lines = compileLines(built.out);
    // The repeated file once; the assembler source and the group outside the build left out.
    EXPECT_EQ(lines.keys(), QStringList({"led.c", "main.c", "scale.c"})) << built.out.toStdString();
    for (const char *file : {"led.c", "main.c"}) {
        // The "Debug" target's folders follow the template's own "Common" one.
        const QStringList &includes = lines[file].includes;
        EXPECT_EQ(includes.mid(includes.indexOf("../inc"), 3).join(' '), "../inc ./drivers ./RTE/portable/GCC")
            << file << ": " << includes.join(' ').toStdString();
        EXPECT_TRUE(lines[file].defines.contains("FIXTURE_UV=3") && lines[file].defines.contains("HAS_LED")) << file;
    }
    EXPECT_EQ(lines["scale.c"].includes.value(0), "../inc");
    EXPECT_TRUE(lines["scale.c"].defines.contains("MATH_SCALE=10"));
    EXPECT_TRUE(built.out.contains("-UNDEBUG"));
    const ToolResult run = runTool("ulbrac", {folder + "/app/blinky Debug/blinky.elf"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "uvision 3: 2 leds, gcc port\n");
}

// A PY32F072 board project whose board file sends printf's text to its UART through a _write of
// its own, imported as a user does over the installation's templates: it links beside the suite's
// debug-I/O library, which serves the system calls the board leaves, keeps the stack and heap of
// its start-up file and the micro library as the suite's small one, and runs on the simulator.
TEST_F(ImportuVision4Test, ABoardThatRetargetsWriteKeepsItsOwnAndRuns)
{
    const QString folder = copyFixture("py32printf");
    const UserImport imported = importAsUser(folder + "/MDK-ARM/Project.uvprojx", folder + "/MDK-ARM/Project.duz");
    ASSERT_FALSE(imported.solution.isEmpty());
    expectSaved(imported.solution, "Project", "Common",
                {{"arm_linker_stack_size", "1536"}, {"arm_linker_heap_size", "256"},
                 {"arm_library_optimization", "Small"}, {"arm_core_type", "Cortex-M0+"}});
    const QString program = folder + "/MDK-ARM/Project Debug/Project.elf";
    expectBuilds(imported.solution, "Debug", program);
    // The text went to the board's UART, which the program checks; none reached the terminal.
    const ToolResult run = runTool("ulbrac", {program});
    EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(run.out, "");
}

// Where a target sets its stack and heap: the EQUs of its start-up file, with the assembler's
// definitions where the file takes them, or the EMPTY regions of the scatter file it links with.
TEST_F(ImportuVision4Test, StackAndHeapComeFromTheStartUpOrTheScatterFile)
{
    write("sizes/startup.s", "Stack_Size      EQU     0x00000400\n"
                             "                IF      :DEF:__HEAP_SIZE\n"
                             "Heap_Size       EQU     __HEAP_SIZE\n"
                             "                ELSE\n"
                             "Heap_Size       EQU     0x200 ; the default\n"
                             "                ENDIF\n");
    write("sizes/app.sct", "LR_IROM1 0x00000000 0x00040000 {\n"
                           "  ER_IROM1 0x00000000 0x00040000 { *.o (RESET, +First) .ANY (+RO) }\n"
                           "  RW_IRAM1 0x20000000 0x00020000 { .ANY (+RW +ZI) }\n"
                           "  ARM_LIB_HEAP  +0 EMPTY 0x1000 {}\n"
                           "  ARM_LIB_STACK 0x20020000 EMPTY -0x800 {}\n"
                           "}\n");
    auto project = [](const char *asmDefine, const char *scatterChosen, const char *startup) {
        return "<Project><Targets><Target><TargetName>Debug</TargetName><TargetOption><TargetCommonOption>"
               "<Device>ARMCM3</Device></TargetCommonOption><TargetArmAds><Aads><VariousControls><Define>" +
               QByteArray(asmDefine) +
               "</Define></VariousControls></Aads><LDads><umfTarg>" + scatterChosen +
               "</umfTarg><ScatterFile>.\\app.sct</ScatterFile></LDads></TargetArmAds></TargetOption>"
               "<Groups><Group><GroupName>Startup</GroupName><Files><File><FileName>startup.s</FileName>"
               "<FileType>2</FileType><FilePath>" +
               startup + "</FilePath></File></Files></Group></Groups></Target></Targets></Project>";
    };
    const struct
    {
        const char *asmDefine;
        const char *scatterChosen;
        const char *startup;
        const char *stack;
        const char *heap;
    } cases[] = {
        {"", "1", ".\\startup.s", "(none)", "512"}, // 1024 is the template's own already
        {"__HEAP_SIZE=0x300", "1", ".\\startup.s", "(none)", "768"},
        {"", "0", ".\\startup.s", "2048", "4096"},
        {"", "1", ".\\missing.s", "(none)", "(none)"},
    };
    host.helpers->chooseTemplate("FIXTURE_CM_EXE");
    for (const auto &each : cases) {
        SCOPED_TRACE((QByteArray(each.asmDefine) + " " + each.scatterChosen + " " + each.startup).toStdString());
        QString error;
        const QString solution =
            import(write("sizes/sizes.uvprojx", project(each.asmDefine, each.scatterChosen, each.startup)), error);
        ASSERT_FALSE(solution.isEmpty()) << error.toStdString();
        expectSaved(solution, "sizes", "Debug", {{"arm_linker_stack_size", each.stack}, {"arm_linker_heap_size", each.heap}});
    }
}

// What the first target's settings become, project by project.
TEST_F(ImportuVision4Test, TheFirstTargetDecidesConfigurationDeviceAndOutput)
{
    const struct {
        const char *name;
        QByteArray text;
        const char *configuration;
        const char *device;
        const char *property;
        const char *value;
        QStringList targets;
    } cases[] = {
        {"other.uvprojx", uvproj("Flash", "ARMCM4", "0", "x", "A"), "Common", "ARMCM4", "c_preprocessor_definitions",
         "A", {"Common=ARMCM4"}},
        {"debug.uvprojx", uvproj("Debug", "ARMCM4", "0", "x", "A"), "Debug", "ARMCM4", "c_preprocessor_definitions",
         "A", {"Debug=ARMCM4"}},
        {"stm.uvprojx", uvproj("Debug", "STM32F407VGTx:STM32F407", "0", "x", "A, B"), "Debug", "STM32F407VG_STM32F407",
         "c_preprocessor_definitions", "A;;B", {"Debug=STM32F407VG_STM32F407"}},
        {"plainstm.uvprojx", uvproj("Release", "STM32F407VGTx", "0", "x", "", "Debug"), "Release", "STM32F407VGTx",
         "c_preprocessor_definitions", "(none)", {"Release=STM32F407VGTx"}},
        // No device in the file and none chosen: the target is still set, to nothing.
        {"nodevice.uvprojx", uvproj("Debug", "", "0", "x", "A"), "Debug", "", "c_preprocessor_definitions", "A",
         {"Debug="}},
        {"lib.uvprojx", uvproj("Release", "", "1", "core.lib", ""), "Release", nullptr, "build_output_file_name",
         "out/core.lib", {}},
        {"upper.uvprojx", uvproj("Release", "", "1", "core.LIB", ""), "Release", nullptr, "build_output_file_name",
         "out/core.LIB.lib", {}},
    };
    host.helpers->chooseTemplate("FIXTURE_CM_EXE");
    for (const auto &each : cases) {
        host.helpers->templateRequests.clear();
        host.helpers->targetRequests.clear();
        QString error;
        const QString solution = import(write(each.name, each.text), error);
        ASSERT_FALSE(solution.isEmpty()) << each.name << error.toStdString();
        const QString project = QFileInfo(each.name).baseName();
        EXPECT_EQ(saved(solution, project, each.configuration, each.property), each.value) << each.name;
        EXPECT_EQ(host.helpers->targetRequests, each.targets) << each.name;
        if (each.device) {
            ASSERT_EQ(host.helpers->templateRequests.size(), 1) << each.name;
            EXPECT_EQ(host.helpers->templateRequests[0].device, each.device) << each.name;
        } else {
            EXPECT_TRUE(host.helpers->templateRequests.isEmpty()) << "libraries take no template";
            EXPECT_EQ(saved(solution, project, "Common", "project_type"), "Library");
        }
    }
}

// Only the first target is read, over the installation's templates: its definitions, include
// folders and groups make the "Debug" configuration, while the second target's name only reaches
// the template choice.
TEST_F(ImportuVision4Test, OnlyTheFirstTargetIsImported)
{
    write("two/inc/board.h", "#define BOARD 1\n");
    write("two/main.c", "#include \"board.h\"\n#ifndef DEBUG_BUILD\n#error no configuration\n"
                        "#endif\nint main(void)\n{\n    return BOARD - 1;\n}\n");
    write("two/trace.c", "int trace(void)\n{\n    return 0;\n}\n");
    write("two/extra.c", "#error the second target's group is not imported\n");
    auto target = [](const char *name, const char *define, const char *group, const char *file, const char *traced) {
        return "<Target><TargetName>" + QByteArray(name) +
               "</TargetName><TargetOption><TargetCommonOption><Device>ARMCM3</Device></TargetCommonOption>"
               "<TargetArmAds><Cads><VariousControls><Define>" +
               define +
               "</Define><IncludePath>.\\inc</IncludePath></VariousControls></Cads></TargetArmAds></TargetOption>"
               "<Groups><Group><GroupName>" +
               group + "</GroupName><Files><File><FileName>" + file + "</FileName><FileType>1</FileType><FilePath>.\\" +
               file +
               "</FilePath></File></Files></Group>"
               "<Group><GroupName>Trace</GroupName><GroupOption><CommonProperty><IncludeInBuild>" +
               traced +
               "</IncludeInBuild></CommonProperty></GroupOption><Files><File><FileName>trace.c</FileName>"
               "<FileType>1</FileType><FilePath>.\\trace.c</FilePath></File></Files></Group></Groups></Target>";
    };
    const QString project =
        write("two/two.uvprojx", "<Project><Targets>" + target("Debug", "DEBUG_BUILD", "Source", "main.c", "0") +
                                     target("Release", "NDEBUG", "Extra", "extra.c", "1") + "</Targets></Project>");
    const QString folder = QFileInfo(project).path();
    const UserImport imported = importAsUser(project, folder + "/two.duz");
    ASSERT_FALSE(imported.solution.isEmpty());
    EXPECT_EQ(saved(imported.solution, "two", "Debug", "c_preprocessor_definitions"), "DEBUG_BUILD");
    EXPECT_EQ(saved(imported.solution, "two", "Release", "c_preprocessor_definitions"), "(none)");
    const QMap<QString, CompileLine> lines =
        compileLines(expectBuilds(imported.solution, "Debug", folder + "/two Debug/two.elf"));
    EXPECT_EQ(lines.keys(), QStringList({"main.c"}));
    EXPECT_TRUE(lines["main.c"].includes.contains("./inc")) << lines["main.c"].includes.join(' ').toStdString();
}

// A Cortex-M4 part with its FPU, imported as a user does over the installation's templates: the
// project's own main.c once, the part's core and memory, and a program that builds.
TEST_F(ImportuVision4Test, APartsProjectBuildsForItsCoreAndMemoryOverTheInstalledTemplate)
{
    write("m4/main.c", "#include <stdio.h>\n\nint main(void)\n{\n    volatile float x = 1.5f;\n"
                       "    printf(\"%d\\n\", (int)(x * 2));\n    return 0;\n}\n");
    const QString project = write("m4/blinky.uvprojx", R"(<Project><Targets><Target><TargetName>Target 1</TargetName>
<TargetOption><TargetCommonOption><Device>STM32F407VGTx</Device>
<Cpu>IRAM(0x20000000,0x00020000) IRAM2(0x10000000,0x00010000) IROM(0x08000000,0x00100000) CPUTYPE("Cortex-M4") FPU2 CLOCK(12000000) ELITTLE</Cpu>
</TargetCommonOption><TargetArmAds><ArmAdsMisc><AdsCpuType>"Cortex-M4"</AdsCpuType><RvdsVP>2</RvdsVP></ArmAdsMisc>
<Cads><VariousControls><Define>STM32F407xx</Define></VariousControls></Cads></TargetArmAds></TargetOption>
<Groups><Group><GroupName>Source Group 1</GroupName><Files>
<File><FileName>main.c</FileName><FileType>1</FileType><FilePath>.\main.c</FilePath></File>
</Files></Group></Groups></Target></Targets></Project>
)");
    const QString folder = QFileInfo(project).path();
    const UserImport imported = importAsUser(project, folder + "/blinky.duz");
    ASSERT_FALSE(imported.solution.isEmpty());
    EXPECT_EQ(imported.messages,
              QStringList({"No installed package knows the device STM32F407VGTx: the core is the project file's Cortex-M4",
                           "setProperty CMSIS_CORE failed", "blinky: the imported project gives no section placement, the template's " + folder +
                               "/flash_placement.xml is written"}));
    expectSaved(imported.solution, "blinky", "Common",
                {{"arm_core_type", "Cortex-M4"}, {"arm_fpu_type", "FPv4-SP-D16"}, {"arm_fp_abi", "Hard"}, {"arm_target_device_name", "STM32F407VGTx"}});
    EXPECT_EQ(saved(imported.solution, "blinky", "Common", "linker_section_placements_segments"),
              "FLASH RX 0x8000000 0x100000;RAM RWX 0x20000000 0x20000;IRAM2 RWX 0x10000000 0x10000");
    EXPECT_FALSE(QFile::exists(folder + "/MemoryMap.xml"));

    const QString program = folder + "/blinky Debug/blinky.elf";
    expectProgram(imported.solution, "Debug", program, {"main.c"}, {"-mcpu=cortex-m4", "-mfpu=fpv4-sp-d16", "-mfloat-abi=hard"});
    const ToolResult headers = runTool("/usr/bin/arm-none-eabi-readelf", {"-l", program});
    EXPECT_TRUE(headers.out.contains("0x08000000")) << headers.out.toStdString();
}

TEST_F(ImportuVision4Test, BrokenFilesSayWhatIsWrongAndEmptyWorkspacesStillSave)
{
    write("member.uvprojx", "<Project><Targets><Target>");
    const struct {
        const char *name;
        QByteArray text;
        const char *error;
    } cases[] = {
        {"truncated.uvprojx", "<Project><Targets>", "truncated.uvprojx: "},
        {"lost.uvmpw", "<ProjectWorkspace><project><PathAndName>gone\\x.uvprojx</PathAndName></project>"
                       "</ProjectWorkspace>",
         "gone/x.uvprojx for reading"},
        {"broken.uvmpw", "<ProjectWorkspace><project><PathAndName>member.uvprojx</PathAndName></project>"
                         "</ProjectWorkspace>",
         "member.uvprojx: "},
    };
    for (const auto &each : cases)
        expectRefused(each.name, each.text, each.error);
    QString error;
    EXPECT_EQ(import(write("empty.uvmpw", "<ProjectWorkspace/>"), error), work.filePath("empty.duz"));
    EXPECT_EQ(error, "");
    // No device template settles: nothing is saved and nothing is said.
    EXPECT_EQ(import(write("nodevice.uvprojx", uvproj("Debug", "NOPE", "0", "x", "")), error), "");
    EXPECT_EQ(error, "");
    EXPECT_FALSE(QFile::exists(work.filePath("nodevice.duz")));
}

} // namespace
