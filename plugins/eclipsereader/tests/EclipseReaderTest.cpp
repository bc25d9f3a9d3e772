// Eclipse CDT projects imported through the installed plug-in and built with tembrel: one fixture
// project whose .cproject each toolchain family writes in its own words, with the compile and link
// lines checked per option; folders of projects, linked resources, build steps and broken files.
#include "ImportTestHost.h"

#include <ToolRun.h>

#include <QDir>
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

    // The saved solution's configuration attribute of the project, or "(none)".
    static QString saved(const QString &solution, const QString &project, const QString &configuration,
                         const char *name)
    {
        QDomDocument document;
        document.setContent(readWholeFile(solution));
        const QDomNodeList projects = document.elementsByTagName("project");
        for (int i = 0; i < projects.size(); ++i) {
            if (projects.at(i).toElement().attribute("Name") != project)
                continue;
            for (QDomElement child = projects.at(i).firstChildElement("configuration"); !child.isNull();
                 child = child.nextSiblingElement("configuration"))
                if (child.attribute("Name") == configuration)
                    return child.attribute(name, "(none)");
        }
        return "(none)";
    }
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
                                                option("x.linker.paths", "", {"Libraries", "Other"}) +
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

} // namespace
