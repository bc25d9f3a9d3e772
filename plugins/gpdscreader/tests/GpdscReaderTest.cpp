// CMSIS project descriptions imported through the installed plug-in, built with tembrel and run on
// ulbrac; malformed and partial descriptions.
#include "ImportTestHost.h"

#include <ToolRun.h>

#include <toolchain/arm/ARMProjectSystem.h>

#include <QDir>
#include <gtest/gtest.h>

namespace {

class GpdscReaderTest : public ImportPluginTest
{
protected:
    GpdscReaderTest() : ImportPluginTest("gpdscreader", "GPDSC") {}
};

TEST_F(GpdscReaderTest, ACmsisProjectBuildsWithItsIncludesDefinitionsStackAndHeapAndRuns)
{
    const QString folder = copyFixture("blinky");
    QString error;
    const QString solution = import(folder + "/blinky.cprj", error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(solution, folder + "/blinky.duz");
    EXPECT_EQ(host.helpers->templateRequests.size(), 1);
    EXPECT_EQ(host.helpers->templateRequests.value(0).device, "ARMCM3");
    EXPECT_EQ(host.helpers->templateRequests.value(0).kind, "GNU");
    EXPECT_EQ(host.helpers->messages, QStringList());
    // The device script's stack and heap, and the small library for newlib's nano build.
    expectSaved(solution, "blinky", "Common",
                {{"arm_linker_stack_size", "2048"}, {"arm_linker_heap_size", "3072"},
                 {"arm_library_optimization", "Small"}});

    const ToolResult built = runTool("tembrel", {solution, "-config", "Debug", "-echo"});
    ASSERT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
    const QMap<QString, CompileLine> lines = compileLines(built.out);
    // The file of another compiler's condition and the repeated one are not imported.
    EXPECT_EQ(lines.keys(), QStringList({"format.c", "main.c", "system.c"})) << built.out.toStdString();
    for (const QString &file : lines.keys()) {
        const CompileLine &line = lines[file];
        for (const char *define : {"FIXTURE_BOARD=2", "HAS_LED", "USE_TRACE=1"})
            EXPECT_TRUE(line.defines.contains(define)) << file.toStdString() << " lacks " << define;
        // As the description writes them, "device" from a flag and a file's folder once, before
        // the template's own.
        EXPECT_EQ(line.includes.mid(0, 5), QStringList({"config", "device", "include", "util",
                                                        folder + "/template_include"}))
            << file.toStdString() << ": " << line.includes.join(' ').toStdString();
    }
    const ToolResult run = runTool("ulbrac", {folder + "/blinky Debug/blinky.elf"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "blinky 2: 4 leds at 25000000 Hz\n");
}

TEST_F(GpdscReaderTest, BrokenDescriptionsSayWhatIsWrongAndLeaveNoSolution)
{
    const struct {
        const char *name;
        QByteArray text;
        const char *error;
    } cases[] = {
        {"truncated.cprj", "<cprj>\n  <target Dname=\"ARMCM3\">\n", "truncated.cprj: "},
        {"targetless.cprj", "<cprj><files/></cprj>", "targetless.cprj: the project has no target element"},
        {"absent.cprj", QByteArray(), "Cannot open "},
        // A creation description whose generator output beside it does not read.
        {"pair.cpdsc", "<package><create><project><target Dname=\"ARMCM3\"/></project></create></package>",
         "pair.gpdsc: "},
    };
    write("pair.gpdsc", "<package><generators>");
    for (const auto &each : cases) {
        const QString file = each.text.isNull() ? work.filePath(each.name) : write(each.name, each.text);
        QString error;
        EXPECT_EQ(import(file, error), "") << each.name;
        EXPECT_TRUE(error.contains(each.error)) << each.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(each.name) || error.contains("pair.gpdsc")) << error.toStdString();
        EXPECT_FALSE(QFile::exists(QFileInfo(file).path() + "/" + QFileInfo(file).baseName() + ".duz"));
        EXPECT_EQ(host.system->solution, nullptr);
    }
}

TEST_F(GpdscReaderTest, AnUnknownDeviceEndsTheImportQuietlyAndMissingFilesAreNamed)
{
    // No template lists the device: the import ends as when the user cancels the choice.
    QString error;
    const QString unknown = write("unknown.cprj", "<cprj><target Dname=\"NOPE\"/></cprj>");
    EXPECT_EQ(import(unknown, error), "");
    EXPECT_EQ(error, "");
    EXPECT_FALSE(QFile::exists(work.filePath("unknown.duz")));
    // A file that is not there is imported as named, and named in a message.
    const QString missing = write("missing.cprj", "<cprj><target Dname=\"ARMCM4\"/><files><group name=\"G\">"
                                                  "<file category=\"sourceC\" name=\"gone.c\"/></group></files></cprj>");
    EXPECT_EQ(import(missing, error), work.filePath("missing.duz"));
    EXPECT_EQ(host.helpers->messages, QStringList(work.filePath("gone.c") + ": file not found"));
}

// A generator description: files selected by GCC conditions, the generator's device, pre-include
// definitions; the linker script only where the template builds with an external GCC.
TEST_F(GpdscReaderTest, GeneratorDescriptionsSelectGccFilesAndTakeTheirDefinitions)
{
    write("gen.cpdsc", R"(<package><create><project><target Dname="ARMCM4"/>
        <files><group name="Created"><file category="sourceC" name="created.c"/>
        <file category="linkerScript" name="created.ld"/></group></files></project></create></package>)");
    write("gen.gpdsc", R"(<package>
      <conditions>
        <condition id="GCC"><require Tcompiler="GCC"/></condition>
        <condition id="IAR"><require Tcompiler="IAR"/></condition>
        <condition id="Either"><accept Tcompiler="ARMCC"/><accept Tcompiler="GCC"/></condition>
      </conditions>
      <generators><generator id="G"><select Dname="ARMCM3"/>
        <project_files><file category="source" name="gen.c"/><file category="include" name="gen/inc/"/></project_files>
      </generator></generators>
      <components>
        <component Cclass="CMSIS" Cgroup="CORE"><files>
          <file category="source" name="gcc.c" condition="GCC"/>
          <file category="source" name="iar.c" condition="IAR"/>
          <file category="source" name="either.c" condition="Either"/>
          <file category="linkerScript" name="gen.ld"/>
        </files>
        <Pre_Include_Global_h>
#define CLOCK 8000000 UL
#define HAVE_GEN
// a comment
</Pre_Include_Global_h></component>
      </components></package>)");
    for (const char *name : {"created.c", "gen.c", "gcc.c", "iar.c", "either.c"})
        write(name, "");
    QString error;
    const QString solution = import(work.filePath("gen.cpdsc"), error);
    ASSERT_EQ(solution, work.filePath("gen.duz")) << error.toStdString();
    // The generator's select overrides the creation description's device.
    EXPECT_EQ(host.helpers->templateRequests.value(0).device, "ARMCM3");
    const QByteArray saved = readWholeFile(solution);
    for (const char *name : {"created.c", "gen.c", "gcc.c", "either.c", "Name=\"CMSIS/CORE\"", "Name=\"Source Files\"",
                             "Name=\"Created\""})
        EXPECT_TRUE(saved.contains(name)) << name;
    EXPECT_FALSE(saved.contains("iar.c"));
    // The lines around the definitions are empty definitions, kept once; the comment defines nothing.
    EXPECT_TRUE(saved.contains("c_preprocessor_definitions=\";CLOCK=8000000 UL;HAVE_GEN\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("c_user_include_directories=\"gen/inc;$(ProjectDir)/template_include\""));
    // The template does not build with an external GCC: no linker script.
    EXPECT_FALSE(saved.contains("link_linker_script_file"));
}

// A creation description read alone, for a template that builds with an external GCC: the last
// group's linker script becomes the project's.
TEST_F(GpdscReaderTest, AnExternalGccTemplateTakesTheLinkerScript)
{
    write("alone.cpdsc", R"(<package><create><project><target Dname="Other"/><files>
        <group name="First"><file category="linkerScript" name="first.ld"/></group>
        <group name="Second"><file category="linkerScript" name="second.ld"/></group>
        <group name="Third"/></files></project></create>
        <components><component Cclass="Own" Cgroup="Part"><files><file category="source" name="own.c"/></files>
        </component></components></package>)");
    host.helpers->chooseTemplate("FIXTURE_EXT_EXE");
    QString error;
    const QString solution = import(work.filePath("alone.cpdsc"), error);
    ASSERT_EQ(solution, work.filePath("alone.duz")) << error.toStdString();
    EXPECT_EQ(host.helpers->templateRequests.value(0).device, "Other");
    const QByteArray saved = readWholeFile(solution);
    EXPECT_TRUE(saved.contains("link_linker_script_file=\"second.ld\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("link_use_linker_script_file=\"Yes\""));
    EXPECT_TRUE(saved.contains("Name=\"Own/Part\"")) << "its own components";
}

// A generator's description of a Cortex-M4 part with its FPU, imported as a user does over the
// installation's templates: the part's core, the components of a bundle, the template's memory
// written beside the project and said so, and a program that builds.
TEST_F(GpdscReaderTest, AGeneratedProjectBuildsForItsCoreOverTheInstalledTemplate)
{
    write("cube/Src/main.c", "void SystemInit(void);\n\nint main(void)\n{\n    SystemInit();\n"
                             "    volatile float x = 1.5f;\n    return (int)(x * 2) - 3;\n}\n");
    write("cube/Src/system_stm32f4xx.c", "void SystemInit(void)\n{\n}\n");
    const QString description = write("cube/cube.gpdsc", R"(<package schemaVersion="1.4">
  <devices><family Dfamily="STM32F4"><device Dname="STM32F407VGTx"><processor Dcore="Cortex-M4" Dfpu="SP_FPU"/></device></family></devices>
  <generators><generator id="STM32CubeMX"><select Dname="STM32F407VGTx" Dvendor="STMicroelectronics:13"/>
    <project_files><file category="source" name="Src/main.c"/></project_files></generator></generators>
  <components><bundle Cbundle="STM32CubeMX" Cclass="Device" Cversion="1.0">
    <component Cgroup="STM32Cube Framework" Csub="STM32CubeMX"><files>
      <file category="sourceC" name="Src/system_stm32f4xx.c"/></files></component></bundle></components>
</package>
)");
    const QString folder = QFileInfo(description).path();
    const UserImport imported = importAsUser(description, folder + "/cube.duz");
    ASSERT_FALSE(imported.solution.isEmpty());
    EXPECT_EQ(imported.messages,
              QStringList({"No installed package knows the device STM32F407VGTx: the core is the project file's Cortex-M4",
                           "cube: the imported project gives no memory layout, the template's " + folder +
                               "/MemoryMap.xml is written",
                           "cube: the imported project gives no section placement, the template's " + folder +
                               "/flash_placement.xml is written"}));
    expectSaved(imported.solution, "cube", "Common",
                {{"arm_core_type", "Cortex-M4"}, {"arm_fpu_type", "FPv4-SP-D16"}});
    // The bundle's class names the folder of its component.
    EXPECT_TRUE(readWholeFile(imported.solution).contains("<folder Name=\"Device/STM32Cube Framework\""))
        << readWholeFile(imported.solution).toStdString();

    expectProgram(imported.solution, "Debug", folder + "/cube Debug/cube.elf", {"main.c", "system_stm32f4xx.c"}, {"-mcpu=cortex-m4", "-mfpu=fpv4-sp-d16", "-mfloat-abi=hard"});
}

} // namespace
