// Eclipse CDT projects imported through the installed plug-in and built with tembrel: one fixture
// project whose .cproject each toolchain family writes in its own words, with the compile and link
// lines checked per option; folders of projects, linked resources, build steps and broken files.
#include "ImportTestHost.h"

#include <ToolRun.h>

#include <QDir>
#include <toolchain/arm/ARMProjectSystem.h>
#include <QRegularExpression>
#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// A .cproject of one executable "Debug" configuration whose toolChain holds the children given.
QByteArray cproject(const QString &toolchain, const QString &children, const QString &attributes = QString())
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<?fileVersion 4.0.0?><cproject storage_type_id="org.eclipse.cdt.core.XmlProjectDescriptionStorage">
  <storageModule moduleId="org.eclipse.cdt.core.settings">
    <cconfiguration id="cfg.debug">
      <storageModule moduleId="cdtBuildSystem" version="4.0.0">
        <configuration artifactName="${ProjName}" buildArtefactType="org.eclipse.cdt.build.core.buildArtefactType.exe" name="Debug" %3>
          <folderInfo id="cfg.debug." name="/" resourcePath="">
            <toolChain id="tc" name="%1">%2<builder buildPath="${workspace_loc:/blink}/Debug" id="b"/></toolChain>
          </folderInfo>
          <sourceEntries><entry excluding="Unused" flags="VALUE_WORKSPACE_PATH|RESOLVED" kind="sourcePath" name="Src"/></sourceEntries>
        </configuration>
      </storageModule>
    </cconfiguration>
  </storageModule>
</cproject>
)")
        .arg(toolchain, children, attributes)
        .toUtf8();
}

QString option(const char *superClass, const char *value, QStringList list = {}, const char *name = "",
               const char *valueType = "")
{
    QString text = QStringLiteral("<option superClass=\"%1\" name=\"%2\" value=\"%3\" valueType=\"%4\">")
                       .arg(superClass, name, value, valueType);
    for (const QString &each : list)
        text += "<listOptionValue builtIn=\"false\" value=\"" + QString(each).replace('"', "&quot;") + "\"/>";
    return text + "</option>";
}

QString tool(const char *name, const QString &options)
{
    return QStringLiteral("<tool name=\"%1\">").arg(name) + options + "</tool>";
}

// The include folders and definitions every family's compiler writes in its own option ids.
QString includes(const char *superClass, const char *name = "")
{
    return option(superClass, "", {"../Inc", "\"${workspace_loc:/${ProjName}/Drivers/Led}\""}, name, "includePath");
}

QString defines(const char *superClass, const char *name = "")
{
    return option(superClass, "", {"BOARD_LEDS=4"}, name, "definedSymbols");
}

class EclipseReaderTest : public ImportPluginTest
{
protected:
    EclipseReaderTest() : ImportPluginTest("eclipsereader", "Eclipse") {}
};

// The words of the echoed command that compiles the source, or that writes the executable.
QStringList commandWords(const QByteArray &echoed, const QString &ending)
{
    for (const QByteArray &line : echoed.split('\n')) {
        const QString text = QString::fromLocal8Bit(line);
        if (text.contains("arm-none-eabi-gcc") && text.contains(ending))
            return text.mid(text.indexOf('>') + 1).split(' ', Qt::SkipEmptyParts);
    }
    return {};
}

TEST_F(EclipseReaderTest, EachToolchainFamilysProjectBuildsWithItsOptions)
{
    const char *compiler = "x.compiler.option.includepaths";
    const struct {
        const char *toolchain;
        QString children;
        const char *device;
        // Words of main.c's compile line, then of the link line; "@" stands for the project's folder.
        QStringList compile;
        QStringList link;
    } cases[] = {
        {"Ac6 STM32 MCU GCC",
         option("fr.ac6.managedbuild.option.gnu.cross.mcu", "STM32F407VGTx") +
             tool("MCU GCC Compiler", includes(compiler) + defines("x.compiler.option.definedsymbols") +
                                          option("x.optimization.level", "x.level.more") +
                                          option("x.debugging.level", "x.level.max")) +
             tool("MCU GCC Linker", option("x.linker.script", "../app.ld") + option("x.link.option.paths", "", {"../Libraries"}) +
                                        option("x.link.option.libs", "", {":libfix.a"}) +
                                        option("x.linker.option.otherflags", "", {"-Wl,--no-warn-rwx-segments"})),
         "STM32F407VG",
         {"-O2", "-g3"},
         {"Libraries/libfix.a", "-Wl,--gc-sections", "-lm", "-Wl,--no-warn-rwx-segments"}},
        {"Atollic ARM Tools",
         tool("C Compiler", includes(compiler) + defines(compiler) + option("x.optimization.level", "x.o1") +
                                option("x.fpu", "x.fpu.hard", {}, "Floating point")) +
             tool("C Linker", option("", "../app.ld", {}, "Linker script") + option("", "STM32F407VG", {}, "Microcontroller") +
                                  option("", "", {"\"../Libraries\""}, "Library search path") +
                                  option("", "", {":libfix.a"}, "Libraries")),
         "STM32F407VG",
         {"-O1", "-mfloat-abi=hard"},
         {"Libraries/libfix.a", "-mfloat-abi=hard"}},
        {"MCU ARM GCC",
         option("com.st.stm32cube.ide.mcu.gnu.managedbuild.option.target_mcu", "STM32F407VGTx") +
             tool("MCU GCC Compiler", includes(compiler) + defines(compiler) + option("x.optimization.level", "x.value.os") +
                                          option("x.debugging.level", "x.value.g1")) +
             tool("MCU GCC Linker", option("x.linker.option.script", "${workspace_loc:/${ProjName}/app.ld}") +
                                        option("x.linker.option.gcsections", "false")),
         "STM32F407VG",
         {"-Os", "-g1"},
         {"--specs=nosys.specs", "--specs=nano.specs", "-lm"}},
        {"Cross ARM GCC",
         option("ilg.gnuarmeclipse.managedbuild.cross.option.optimization.level", "x.level.most") +
             option("ilg.gnuarmeclipse.managedbuild.cross.option.arm.target.fpu.abi", "x.abi.softfp") +
             tool("Cross ARM C Compiler", includes(compiler) + defines(compiler)) +
             tool("Cross ARM C Linker", option("x.linker.scriptfile", "", {"../app.ld"}) + option("x.linker.nostart", "true")),
         "",
         {"-O3", "-mfloat-abi=softfp"},
         {"-nostartfiles", "--specs=nano.specs", "-Wl,--gc-sections"}},
        {"GCC ARM Embedded",
         tool("GNU Arm Cross C Compiler", includes(compiler) + defines(compiler) +
                                              option("x.debugging.level", "x.level.minimal")) +
             tool("GNU ARM Cross C Linker", option("x.linker.scriptfile", "", {"../app.ld"}) +
                                                option("x.linker.paths", "", {"\"../Libraries\"", "Other"}) +
                                                option("x.linker.usenewlibnano", "false")),
         "",
         {"-Os", "-g1"},
         {"-LLibraries", "-Wl,--gc-sections"}},
        {"NXP MCU Tools",
         tool("MCU C Compiler", includes(compiler) + defines(compiler) + option("com.crt.advproject.gcc.fpu", "x.fpv4.hard")) +
             tool("MCU Linker", option("x.link.script", "app.ld") + option("x.link.scriptdir", "..") +
                                    option("x.link.option.paths", "", {"\"${workspace_loc:/${ProjName}/Libraries}\""}) +
                                    option("x.link.option.libs", "", {"fix"}) + option("x.link.option.nostart", "true")),
         "",
         {"-mfloat-abi=hard"},
         {"Libraries/libfix.a", "-nostartfiles", "-mfloat-abi=hard"}},
        {"Si32 GNU ARM",
         option("com.silabs.linker.script", "../app.ld") +
             tool("GNU ARM C Compiler", includes(compiler) + defines(compiler) + option("x.optimization.level", "x.most")),
         "",
         {"-O3"},
         {}},
    };
    host.helpers->chooseTemplate("FIXTURE_GNU_EXE");
    for (const auto &each : cases) {
        SCOPED_TRACE(each.toolchain);
        const QString root = work.filePath(QString(each.toolchain).replace(' ', '_'));
        copyFolder(QStringLiteral(QUENMARK_TEST_DATA "/shared"), root + "/shared");
        const QString folder = copyFolder(QStringLiteral(QUENMARK_TEST_DATA "/blink"), root + "/blink");
        write(QString(root.mid(work.path().size() + 1) + "/blink/.cproject").toUtf8().constData(),
              cproject(each.toolchain, each.children,
                       "postbuildStep=\"arm-none-eabi-objcopy -O ihex &quot;${BuildArtifactFileName}&quot; "
                       "&quot;${BuildArtifactFileBaseName}.hex&quot; # the hex file; arm-none-eabi-size "
                       "${BuildArtifactFileName}\""));
        host.helpers->templateRequests.clear();
        QString error;
        const QString solution = import(folder + "/.project", error);
        ASSERT_EQ(error, "");
        ASSERT_EQ(solution, folder + "/blink.duz");
        ASSERT_EQ(host.helpers->templateRequests.size(), 1);
        EXPECT_EQ(host.helpers->templateRequests[0].device, each.device);
        EXPECT_EQ(host.helpers->templateRequests[0].kind, "GNU");
        // A Si32 project's settings are its "Common" ones, and it names no configurations.
        const bool si32 = QLatin1String(each.toolchain) == "Si32 GNU ARM";
        EXPECT_EQ(host.helpers->templateRequests[0].configurations, si32 ? QStringList() : QStringList{"Debug"});

        const ToolResult built = runTool("tembrel", {solution, "-config", "Debug", "-echo"});
        ASSERT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
        const QStringList compile = commandWords(built.out, "-o Debug/main.o");
        for (const QString &word : each.compile + QStringList{"-I@/Inc", "-I@/Drivers/Led", "-DBOARD_LEDS=4"})
            EXPECT_TRUE(compile.contains(QString(word).replace('@', folder))) << word.toStdString() << " not in "
                                                                              << compile.join(' ').toStdString();
        const QStringList link = commandWords(built.out, "-o Debug/blink.elf");
        for (const QString &word : each.link)
            EXPECT_TRUE(link.contains(QString(word).replace('@', folder))) << word.toStdString() << " not in "
                                                                           << link.join(' ').toStdString();
        // The Eclipse project's own script links it, and the post-build steps ran with the toolchain's tools.
        EXPECT_TRUE(link.filter(QRegularExpression("^-T.*/app.ld$")).size() == 1) << link.join(' ').toStdString();
        EXPECT_TRUE(QFile::exists(folder + "/Debug/blink.hex")) << built.out.toStdString();
        EXPECT_TRUE(built.out.contains("blink.elf\n") || built.out.contains("text")) << "the size step ran";
    }
}

// What the linked resources, source folders, build steps and RISC-V settings become in the saved
// solution.
TEST_F(EclipseReaderTest, LinkedResourcesSourceFoldersAndBuildStepsAreSaved)
{
    copyFixture("shared");
    const QString folder = copyFixture("blink");
    write("blink/.cproject",
          cproject("RISC-V Cross GCC",
                   option("x.abi.integer", "x.ilp32") + option("x.abi.fp", "x.single") +
                       tool("GNU RISC-V Cross C Linker", option("", "", {"../r.ld"}, "Script files (-T)")),
                   R"(prebuildStep="make.bat" postbuildStep="tool.bat x")")
              .replace("excluding=\"Unused\"", "excluding=\"Unused|Src/extra.c\""));
    // A start-up helper linked in, and filters on the linked folder.
    QByteArray project = readWholeFile(folder + "/.project");
    project.replace("</linkedResources>", "<link><name>Src/syscalls.c</name><type>1</type>"
                                          "<location>Src/main.c</location></link></linkedResources>");
    project.replace("</projectDescription>", R"(<filteredResources>
        <filter><name>Drivers/Led</name><type>26</type><matcher><arguments>1.0-name-matches-false-false-*_old.c</arguments></matcher></filter>
        <filter><name>Drivers/Led</name><type>5</type><matcher><arguments>1.0-name-matches-false-false-*.h</arguments></matcher></filter>
        <filter><name>Drivers</name><type>9</type><matcher><arguments>Led</arguments></matcher></filter>
        <filter><name>Drivers/Led</name><type>9</type><matcher><arguments>Gpio</arguments></matcher></filter>
        <filter><name>Drivers/Led</name><type>10</type><matcher><arguments>x</arguments></matcher></filter>
        <filter><name>Other</name><type>26</type></filter></filteredResources></projectDescription>)");
    write("blink/.project", project);
    host.helpers->chooseTemplate("FIXTURE_GNU_EXE");
    QString error;
    const QString solution = import(folder + "/.project", error);
    ASSERT_EQ(solution, folder + "/blink.duz") << error.toStdString();
    const QByteArray text = readWholeFile(solution);
    // The path variable's folder one level up; a file that is not there stays out of the build; a
    // virtual folder is nothing.
    EXPECT_TRUE(text.contains("<file Name=\"Missing.c\" file_name=\"gone/missing.c\">\n        <configuration "
                              "Name=\"Common\" build_exclude_from_build=\"Yes\" />"));
    EXPECT_FALSE(text.contains("Virtual"));
    // Excluded by the configuration's source entries, and the start-up helper by "Internal".
    EXPECT_TRUE(text.contains("<file Name=\"Src/extra.c\" file_name=\"../shared/extra.c\">\n        <configuration "
                              "Name=\"Debug\" build_exclude_from_build=\"Yes\" />"));
    EXPECT_TRUE(text.contains("<file Name=\"Src/syscalls.c\" file_name=\"Src/main.c\">\n        <configuration "
                              "Name=\"Internal\" build_exclude_from_build=\"Yes\" />"));
    EXPECT_EQ(saved(solution, "blink", "Internal", "link_symbol_definitions"), "__putchar=__io_putchar");
    // The inclusion filters name what the linked folder takes, without descending; the folder
    // filter that a file filter covers adds nothing.
    EXPECT_TRUE(text.contains("exclude=\";Led/*_old.c\"\n      filter=\"\"\n      path=\"Drivers;Drivers/Led/*.h;Drivers/Led/Gpio\"\n"
                              "      recurse=\"No\""))
        << text.toStdString();
    EXPECT_TRUE(text.contains(R"(exclude="Src/Unused;Src/Src/extra.c;*_PP.s;*_PP.c")"));
    EXPECT_EQ(saved(solution, "blink", "Debug", "link_linker_script_file"), "r.ld");
    EXPECT_EQ(saved(solution, "blink", "Debug", "arm_fp_abi"), "ilp32f");
    EXPECT_EQ(saved(solution, "blink", "Debug", "arm_linker_search_path"), "$(ProjectDir)/Debug");
    EXPECT_EQ(saved(solution, "blink", "Debug", "pre_build_command"), "cmd /c make.bat");
    EXPECT_EQ(saved(solution, "blink", "Debug", "post_build_command"), "cmd /c tool.bat x");
    EXPECT_EQ(saved(solution, "blink", "Debug", "post_build_command_wd"), "$(ProjectDir)/Debug");
    // The library group opens, and the host's link closes it.
    EXPECT_EQ(saved(solution, "blink", "Debug", "linker_additional_options"), "-Wl,--gc-sections;-Wl,--start-group");
}

// A template that builds with the suite's own toolchain keeps only the compiler settings, under
// the suite's configuration names.
TEST_F(EclipseReaderTest, TheSuitesToolchainTakesTheCompilerSettingsOnly)
{
    copyFixture("shared");
    const QString folder = copyFixture("blink");
    QByteArray text = cproject("Ac6 STM32 MCU GCC", option("x.mcu", "ARMCM4") +
                                                        tool("MCU GCC Compiler", defines("x.definedsymbols") +
                                                                                     option("x.includepaths", "", {"/opt/inc", "Inc2", "..\\Inc\\"}, "", "includePath")) +
                                                        tool("MCU GCC Linker", option("x.linker.script", "../app.ld")),
                               R"(postbuildStep="arm-none-eabi-size x")");
    write("blink/.cproject", text.replace("name=\"Debug\"", "name=\"debug\"").replace("excluding=\"Unused\" ", ""));
    QString error;
    const QString solution = import(folder + "/.project", error);
    ASSERT_EQ(solution, folder + "/blink.duz") << error.toStdString();
    EXPECT_EQ(host.helpers->templateRequests.value(0).device, "ARMCM4");
    EXPECT_EQ(host.helpers->templateRequests.value(0).configurations, QStringList{"debug"});
    EXPECT_EQ(saved(solution, "blink", "Debug", "c_preprocessor_definitions"), "BOARD_LEDS=4");
    // Eclipse compiles in the configuration's build folder: relative folders start there.
    EXPECT_EQ(saved(solution, "blink", "Debug", "c_user_include_directories"),
              "/opt/inc;$(ProjectDir)/debug/Inc2;$(ProjectDir)/Inc")
        << saved(solution, "blink", "Debug", "c_user_include_directories").toStdString();
    // A source entry without exclusions still excludes its own folder name with a slash.
    EXPECT_TRUE(readWholeFile(solution).contains(R"(exclude="Src/;*_PP.s;*_PP.c")"));
    for (const char *name : {"link_linker_script_file", "post_build_command", "build_output_directory"})
        EXPECT_EQ(saved(solution, "blink", "Debug", name), "(none)") << name;
}

// A .project without a .cproject beside it describes a folder of projects.
TEST_F(EclipseReaderTest, AFolderOfProjectsBecomesOneSolution)
{
    copyFolder(QStringLiteral(QUENMARK_TEST_DATA "/blink"), work.filePath("all/blink"));
    copyFolder(QStringLiteral(QUENMARK_TEST_DATA "/shared"), work.filePath("all/shared"));
    // Without source entries the whole project folder is its source.
    QByteArray text = cproject("Cross ARM GCC", tool("Cross ARM C Compiler", defines("x")));
    text.remove(text.indexOf("<sourceEntries>"), text.indexOf("</sourceEntries>") + 16 - text.indexOf("<sourceEntries>"));
    write("all/blink/.cproject", text);
    write("all/.project", "<projectDescription><name>everything</name></projectDescription>");
    write("all/.metadata/.project", "<broken");
    host.helpers->chooseTemplate("FIXTURE_GNU_EXE");
    QString error;
    const QString solution = import(work.filePath("all/.project"), error);
    ASSERT_EQ(solution, work.filePath("all/everything.duz")) << error.toStdString();
    EXPECT_EQ(error, "");
    EXPECT_EQ(saved(solution, "blink", "Debug", "c_preprocessor_definitions"), "BOARD_LEDS=4");
    EXPECT_TRUE(readWholeFile(solution).contains("Name=\".\"\n      exclude=\"*_PP.s;*_PP.c\"\n      "
                                                 "filter=\"*.c;*.h;*.cpp;*.hpp;*.s;*.S\"\n      path=\".\"\n      recurse=\"Yes\""))
        << readWholeFile(solution).toStdString();
    // The folder without a project is none; a member that does not read ends the import.
    write("all/broken/.project", "<projectDescription><name>");
    EXPECT_EQ(import(work.filePath("all/.project"), error), "");
    EXPECT_TRUE(error.contains("broken/.project: ")) << error.toStdString();
}

// A Kinetis Cortex-M4 project of GNU ARM Eclipse 2, imported as a user does over the
// installation's templates: core, FPU and ABI together from the target options, definitions
// without the quotes CDT writes, the memory of its linker script, a link that climbs above the
// root left out, and a program that builds.
TEST_F(EclipseReaderTest, APartsProjectBuildsForItsCoreAndMemoryOverTheInstalledTemplate)
{
    write("kl/main.c", "#ifndef CPU_MK64FN1M0VLL12\n#error the part is defined by the project\n#endif\n"
                       "int main(void)\n{\n    volatile float x = 1.5f;\n    return (int)(x * 2) - 3;\n}\n");
    write("kl/MK64FN1M0xxx12_flash.ld", R"(ENTRY(Reset_Handler)
_estack = ORIGIN(RAM) + LENGTH(RAM);
MEMORY
{
  CCMRAM    (xrw)    : ORIGIN = 0x10000000,   LENGTH = 64K
  RAM    (xrw)    : ORIGIN = 0x20000000,   LENGTH = 192K
  FLASH    (rx)    : ORIGIN = 0x0,   LENGTH = 1024K
}
)");
    write("kl/.project", R"(<projectDescription><name>kl</name><linkedResources>
<link><name>far.c</name><type>1</type><locationURI>PARENT-300000000-PROJECT_LOC/far.c</locationURI></link>
</linkedResources></projectDescription>)");
    const QString cross = "ilg.gnuarmeclipse.managedbuild.cross.option.";
    write("kl/.cproject",
          cproject("ARM Cross GCC",
                   option((cross + "arm.target.family").toLatin1(), (cross + "arm.target.mcpu.cortex-m4").toLatin1()) +
                       option((cross + "arm.target.fpu.unit").toLatin1(), (cross + "arm.target.fpu.unit.fpv4spd16").toLatin1()) +
                       option((cross + "arm.target.fpu.abi").toLatin1(), (cross + "arm.target.fpu.abi.hard").toLatin1()) +
                       tool("Cross ARM C Compiler", option((cross + "c.compiler.defs").toLatin1(), "",
                                                           {"\"CPU_MK64FN1M0VLL12\"", "CPU_MK64FN1M0VLL12", "NAME=\\\"kl\\\""},
                                                           "", "definedSymbols")) +
                       tool("Cross ARM C Linker", option((cross + "c.linker.scriptfile").toLatin1(), "",
                                                         {"../MK64FN1M0xxx12_flash.ld"})))
              .replace("<sourceEntries><entry excluding=\"Unused\" flags=\"VALUE_WORKSPACE_PATH|RESOLVED\" "
                       "kind=\"sourcePath\" name=\"Src\"/></sourceEntries>",
                       ""));
    const QString folder = work.filePath("kl");
    const UserImport imported = importAsUser(work.filePath("kl/.project"), folder + "/kl.duz");
    ASSERT_FALSE(imported.solution.isEmpty());
    EXPECT_EQ(imported.messages,
              QStringList({"far.c: PARENT-300000000-PROJECT_LOC leads above the root folder, the link is left out",
                           "kl: the imported project gives no section placement, the template's " + folder +
                               "/flash_placement.xml is written"}));
    expectSaved(imported.solution, "kl", "Debug",
                {{"arm_core_type", "Cortex-M4"}, {"arm_fpu_type", "FPv4-SP-D16"}, {"arm_fp_abi", "Hard"}});
    EXPECT_EQ(saved(imported.solution, "kl", "Debug", "c_preprocessor_definitions"), "CPU_MK64FN1M0VLL12;NAME=\"kl\"");
    EXPECT_EQ(saved(imported.solution, "kl", "Common", "linker_section_placements_segments"),
              "CCMRAM RWX 0x10000000 0x10000;RAM RWX 0x20000000 0x30000;FLASH RX 0x0 0x100000");

    expectProgram(imported.solution, "Debug", folder + "/kl Debug/kl.elf", {"main.c"}, {"-mcpu=cortex-m4", "-mfpu=fpv4-sp-d16", "-mfloat-abi=hard"});
}

// A link that climbs too far is reported once, although its location is looked up again for each
// include folder the project reaches through its links.
TEST_F(EclipseReaderTest, ALinkAboveTheRootIsReportedOnce)
{
    write("up/main.c", "int main(void)\n{\n    return 0;\n}\n");
    write("up/.project", R"(<projectDescription><name>up</name><linkedResources>
<link><name>Drivers</name><type>2</type><locationURI>PARENT-300000000-PROJECT_LOC/Drivers</locationURI></link>
<link><name>far.c</name><type>1</type><locationURI>PARENT-400000000-PROJECT_LOC/far.c</locationURI></link>
</linkedResources></projectDescription>)");
    write("up/.cproject", cproject("ARM Cross GCC", tool("Cross ARM C Compiler", includes("x.include.paths"))));
    const QString folder = work.filePath("up");
    const UserImport imported = importAsUser(folder + "/.project", folder + "/up.duz");
    const QStringList above = imported.messages.filter("leads above the root folder");
    EXPECT_EQ(above, QStringList({"Drivers: PARENT-300000000-PROJECT_LOC leads above the root folder, the link is left out",
                                  "far.c: PARENT-400000000-PROJECT_LOC leads above the root folder, the link is left out"}))
        << imported.messages.join('\n').toStdString();
}

// A project of a later version of the GNU MCU plug-in, whose tools are named otherwise under the
// same ids, imported as a user does: each configuration builds with the definitions of the file's
// configuration of that name and with the project's include folder.
TEST_F(EclipseReaderTest, AGnuMcuProjectBuildsEachConfigurationWithItsOwnSettings)
{
    const QString folder = copyFixture("gnumcu");
    const UserImport imported = importAsUser(folder + "/.project", folder + "/blinky.duz");
    ASSERT_FALSE(imported.solution.isEmpty());
    const struct {
        const char *configuration;
        QStringList defines;
        const char *notDefined;
    } cases[] = {
        {"Debug", {"DEBUG", "USE_FULL_ASSERT", "STM32F1", "HSE_VALUE=8000000"}, "NDEBUG"},
        {"Release", {"NDEBUG", "STM32F1", "HSE_VALUE=8000000"}, "USE_FULL_ASSERT"},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.configuration);
        const QString configuration = each.configuration;
        EXPECT_EQ(saved(imported.solution, "blinky", configuration, "c_preprocessor_definitions"), each.defines.join(';'));
        const QByteArray built =
            expectBuilds(imported.solution, configuration, folder + "/blinky " + configuration + "/blinky.elf");
        const CompileLine line = compileLines(built).value("main.c");
        for (const QString &define : each.defines)
            EXPECT_TRUE(line.defines.contains(define)) << define.toStdString();
        EXPECT_FALSE(line.defines.contains(each.notDefined));
        EXPECT_TRUE(line.includes.contains(folder + "/include")) << line.includes.join(' ').toStdString();
    }
}

// An RTOS project of STM32CubeIDE for a part with 8 KB of RAM, imported as a user does: the
// stack and heap its linker script asks for are the project's, and the program links into the
// part's RAM beside the suite's start-up code and library and runs on the simulator.
TEST_F(EclipseReaderTest, ASmallPartsRtosProjectKeepsItsStackAndHeapAndRuns)
{
    const QString folder = copyFixture("f103rtos");
    const UserImport imported = importAsUser(folder + "/.project", folder + "/f103rtos.duz");
    ASSERT_FALSE(imported.solution.isEmpty());
    // The project links newlib's nano build: the suite's small library, over the same.
    expectSaved(imported.solution, "f103rtos", "Debug",
                {{"arm_linker_stack_size", "128"}, {"arm_linker_heap_size", "0"}, {"arm_library_optimization", "Small"}});
    // The board's own _sbrk takes the stack's top and size and the data's end from the link.
    EXPECT_EQ(saved(imported.solution, "f103rtos", "Debug", "link_symbol_definitions"),
              "_estack=__stack_end__;_Min_Stack_Size=__STACKSIZE__;_Min_Heap_Size=__HEAPSIZE__;_end=__heap_start__;"
              "end=__heap_start__");
    const QString program = folder + "/f103rtos Debug/f103rtos.elf";
    expectBuilds(imported.solution, "Debug", program);
    const ToolResult run = runTool("ulbrac", {program});
    EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(run.out, "blink: led state da, 5104 bytes of heap free\n"
                       "blink: led state 25, 5104 bytes of heap free\n"
                       "blink: led state 5a, 5104 bytes of heap free\n");
}

// Each family's way of giving the program's stack and heap reaches the project over the suite's
// toolchain: a Kinetis script whose sizes the link's own definitions choose, an NXP project's
// managed script settings; a template of an outside toolchain links with the script itself.
TEST_F(EclipseReaderTest, EachFamilysStackAndHeapReachTheProject)
{
    write("k/kinetis.ld", readWholeFile(QStringLiteral(QUENMARK_TEST_DATA "/kinetis.ld")));
    const QString cross = "ilg.gnuarmeclipse.managedbuild.cross.option.";
    const struct
    {
        const char *toolchain;
        QString children;
        const char *chosen;
        const char *stack;
        const char *heap;
    } cases[] = {
        {"Cross ARM GCC",
         tool("Cross ARM C Linker", option((cross + "c.linker.scriptfile").toLatin1(), "", {"../kinetis.ld"}) +
                                        option((cross + "c.linker.other").toLatin1(),
                                               "-Xlinker --defsym=__stack_size__=0x800")),
         "FIXTURE_CM_EXE", "2048", "(none)"},
        {"NXP MCU Tools",
         tool("MCU Linker", option("com.crt.advproject.link.manage", "true") +
                                option("com.crt.advproject.link.memory.heapAndStack",
                                       "&amp;Heap:Default;Post Data;0x300&amp;Stack:Default;End;Default")),
         "FIXTURE_CM_EXE", "(none)", "768"},
        {"Cross ARM GCC",
         tool("Cross ARM C Linker", option((cross + "c.linker.scriptfile").toLatin1(), "", {"../kinetis.ld"})),
         "FIXTURE_GNU_EXE", "(none)", "(none)"},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(std::string(each.toolchain) + " " + each.chosen);
        host.helpers->chooseTemplate(each.chosen);
        write("k/.project", "<projectDescription><name>k</name></projectDescription>");
        write("k/.cproject", cproject(each.toolchain, each.children));
        QString error;
        const QString solution = import(work.filePath("k/.project"), error);
        ASSERT_EQ(solution, work.filePath("k/k.duz")) << error.toStdString();
        expectSaved(solution, "k", "Debug", {{"arm_linker_stack_size", each.stack}, {"arm_linker_heap_size", each.heap}});
    }
}

// Each family's way of naming the core and FPU gives the three together; an ABI that no core of
// the file or the template can meet is not kept.
TEST_F(EclipseReaderTest, CoreFpuAndFloatAbiComeTogether)
{
    const struct {
        const char *toolchain;
        QString children;
        const char *core;
        const char *fpu;
        const char *abi;
    } cases[] = {
        {"NXP MCU Tools",
         tool("MCU C Compiler", option("com.crt.advproject.gcc.arch", "com.crt.advproject.gcc.target.cm4") +
                                    option("com.crt.advproject.gcc.fpu", "com.crt.advproject.gcc.fpu.fpv4.hard")),
         "Cortex-M4", "FPv4-SP-D16", "Hard"},
        {"MCU ARM GCC",
         option("com.st.stm32cube.ide.mcu.gnu.managedbuild.option.target_mcu", "STM32H743ZITx") +
             option("com.st.stm32cube.ide.mcu.gnu.managedbuild.option.fpu",
                    "com.st.stm32cube.ide.mcu.gnu.managedbuild.option.fpu.value.fpv5-d16") +
             option("com.st.stm32cube.ide.mcu.gnu.managedbuild.option.floatabi",
                    "com.st.stm32cube.ide.mcu.gnu.managedbuild.option.floatabi.value.hard"),
         "Cortex-M7", "FPv5-D16", "Hard"},
        {"GCC ARM Embedded", tool("GNU Arm Cross C Compiler", option("x.compiler.other", "-mcpu=cortex-m0plus -Wall")),
         "Cortex-M0+", "(none)", "(none)"},
        {"Cross ARM GCC", option("ilg.gnuarmeclipse.managedbuild.cross.option.arm.target.fpu.abi", "x.abi.hard"),
         "(none)", "(none)", "(none)"},
    };
    host.helpers->chooseTemplate("FIXTURE_CM_EXE");
    for (const auto &each : cases) {
        SCOPED_TRACE(each.toolchain);
        host.helpers->messages.clear();
        write("c/.project", "<projectDescription><name>c</name></projectDescription>");
        write("c/.cproject", cproject(each.toolchain, each.children));
        QString error;
        const QString solution = import(work.filePath("c/.project"), error);
        ASSERT_EQ(solution, work.filePath("c/c.duz")) << error.toStdString();
        expectSaved(solution, "c", "Debug", {{"arm_core_type", each.core}, {"arm_fpu_type", each.fpu}, {"arm_fp_abi", each.abi}});
    }
    EXPECT_TRUE(host.helpers->messages.contains("c: configuration Debug names no core with an FPU, its float ABI Hard is not kept"))
        << host.helpers->messages.join('\n').toStdString();
}

TEST_F(EclipseReaderTest, BrokenProjectsSayWhatIsWrongAndSaveNothing)
{
    const struct {
        const char *cproject;
        const char *chosen;
        const char *error;
    } cases[] = {
        {"<cproject><storageModule", "p/.project", "p/.cproject: "},
        // Without a .cproject the file stands for a folder of projects; here its member has none.
        {nullptr, ".project", "p/.cproject for reading"},
        {"<cproject><storageModule moduleId=\"cdtBuildSystem\"><configuration name=\"Debug\"><folderInfo>"
         "<toolChain name=\"Other GCC\"/></folderInfo></configuration></storageModule></cproject>",
         "p/.project", "Unsupported toolchain Other GCC"},
    };
    write(".project", "<projectDescription><name>top</name></projectDescription>");
    write("p/.project", "<projectDescription><name>p</name></projectDescription>");
    for (const auto &each : cases) {
        QFile::remove(work.filePath("p/.cproject"));
        if (each.cproject)
            write("p/.cproject", each.cproject);
        QString error;
        EXPECT_EQ(import(work.filePath(each.chosen), error), "") << each.error;
        EXPECT_TRUE(error.contains(each.error)) << error.toStdString();
        EXPECT_FALSE(QFile::exists(work.filePath("p/p.duz")) || QFile::exists(work.filePath("top.duz")));
        EXPECT_EQ(host.system->solution, nullptr);
    }
    // A library configuration and a cancelled template choice import nothing, silently.
    QString error;
    write("p/.cproject", cproject("Cross ARM GCC", QString()).replace(".exe", ".staticLib"));
    EXPECT_EQ(import(work.filePath("p/.project"), error), "");
    EXPECT_EQ(error, "");
    write("p/.cproject", cproject("Ac6 STM32 MCU GCC", option("x.mcu", "NOPE")));
    EXPECT_EQ(import(work.filePath("p/.project"), error), "");
    EXPECT_EQ(error, "");
}

} // namespace
