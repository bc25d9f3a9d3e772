// The Eclipse toolchain translators, family by family: what a toolChain element's tools and
// options become, with the libraries that resolve against the project's folder.
#include <EclipseReader.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char *const kOutputs[] = {"device",       "defines",           "includeDirectories", "floatAbi",
                                "linkerFiles",  "linkerScript",      "librarySearchPath",  "optimizationLevel",
                                "debuggingLevel", "linkerOptions"};

class ToolchainTranslationTest : public ::testing::Test
{
protected:
    ToolchainTranslationTest()
    {
        for (const char *library : {"Libraries/libm.a", "lib2/libm.a"}) {
            QDir(work.path()).mkpath(QFileInfo(work.filePath(library)).path());
            QFile(work.filePath(library)).open(QIODevice::WriteOnly);
        }
    }

    // The ten outputs, by name, after the family's translator read the toolChain children.
    QMap<QString, QString> translate(const QString &family, const QString &children)
    {
        QDomDocument document;
        EXPECT_TRUE(document.setContent("<toolChain>" + children + "</toolChain>")) << children.toStdString();
        const QDomElement toolChain = document.documentElement();
        QString o[10] = {"", "", "", "", "", "", "", "Optimize For Size", "Level 2", ""};
        const QString dir = work.path();
#define OUTPUTS o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9]
        if (family == "Atollic")
            reader.getAtollicOptions(dir, toolChain, OUTPUTS);
        else if (family == "Ac6")
            reader.getAc6Options(dir, toolChain, OUTPUTS);
        else if (family == "STM32Cube")
            reader.getSTM32CubeOptions(dir, toolChain, OUTPUTS);
        else if (family == "KDS")
            reader.getKDSOptions(dir, toolChain, OUTPUTS);
        else if (family == "GCCArmEmbedded")
            reader.getGCCArmEmbeddedOptions(dir, toolChain, OUTPUTS);
        else if (family == "NXP")
            reader.getNXPOptions(dir, "Debug", toolChain, OUTPUTS);
        else if (family == "Si")
            reader.getSiOptions(dir, toolChain, OUTPUTS);
        else
            reader.getRISCVOptions(toolChain, OUTPUTS);
#undef OUTPUTS
        QMap<QString, QString> outputs;
        for (int i = 0; i < 10; ++i)
            outputs.insert(kOutputs[i], o[i]);
        return outputs;
    }

    QTemporaryDir work;
    EclipseReader reader{nullptr};
};

// An option element: superClass (or name, for the families that read names), value and list values.
QString option(const char *superClass, const char *value, QStringList list = {}, const char *name = "")
{
    QString text = QStringLiteral("<option superClass=\"%1\" name=\"%2\" value=\"%3\">").arg(superClass, name, value);
    for (const QString &each : list)
        text += "<listOptionValue value=\"" + QString(each).replace('"', "&quot;") + "\"/>";
    return text + "</option>";
}

QString named(const char *name, const char *value, QStringList list = {})
{
    return option("", value, list, name);
}

QString tool(const char *name, const QString &options)
{
    return QStringLiteral("<tool name=\"%1\">").arg(name) + options + "</tool>";
}

TEST_F(ToolchainTranslationTest, EachFamilyTranslatesItsOptions)
{
    const struct {
        const char *family;
        QString children;
        // "output=value" items separated by "|"; the outputs not named keep their first values.
        const char *expected;
    } cases[] = {
        // Ac6: device names, cores, flags and the other-flags option.
        {"Ac6", option("x.mcu", "STM32F407VGTx"), "device=STM32F407VG|linkerOptions=;-Wl,--gc-sections;-lm"},
        {"Ac6", option("x.mcu", "STM32F407VG") + option("x.mcu", "NRF52832_XXAA_LONG"),
         "device=NRF52832_XXAA_LONG|linkerOptions=;-Wl,--gc-sections;-lm"},
        {"Ac6", option("x.core", "", {"CM7"}) + option("x.mcu", "STM32H747XIHx") + option("x.core", "", {"CM4", "X", "CM7"}),
         "device=STM32H747XI_CM4_CM7|linkerOptions=;-Wl,--gc-sections;-lm"},
        {"Ac6", option("x.floatabi", "x.hard") + tool("Ac6 GCC Compiler", option("x.optimization.level", "x.o3")),
         "floatAbi=Hard|optimizationLevel=Level 3|linkerOptions=;-Wl,--gc-sections;-lm"},
        {"Ac6", tool("MCU GCC Linker", option("x.linker.option.otherflags", "", {"-Wl,--x", "-L ../lib", "-L/opt/lib"})),
         "librarySearchPath=lib|linkerOptions=-Wl,--x;-Wl,--gc-sections;-lm"},
        {"Ac6", tool("MCU G++ Linker", option("x.linker.option.otherflags", "", {"-Wl,--x"}) +
                                           option("x.link.option.ldflags", "-a  -b")),
         "linkerOptions=-a;;-b;-Wl,--gc-sections;-lm"},
        {"Ac6", tool("MCU GCC Linker", option("x.link.option.paths", "", {"\"../Libraries\"", "../lib2", "../none"}) +
                                           option("x.link.option.libs", "", {":libm.a", "-libgone.a"}) +
                                           option("x.linker.script", "../app.ld") + option("x.linker.script", "../b.ld") +
                                           option("x.link.option.additionalobjs", "", {"${workspace_loc:/app/x.o}", "y.o"}) +
                                           option("x.linker.option.nostartfiles", "TRUE") +
                                           option("x.linker.gcsections", "false") + option("x.linker.libmath", "no")),
         "linkerFiles=app/x.o;y.o;Libraries/libm.a;lib2/libm.a|linkerScript=../app.ld|linkerOptions=;-nostartfiles"},
        {"STM32Cube", QString(), "linkerOptions=;-Wl,--gc-sections;-lm;--specs=nosys.specs;--specs=nano.specs"},
        // Atollic reads names; libraries resolve per linker tool.
        {"Atollic", tool("C Compiler", named("Floating point", "x.soft") + named("Floating point", "x.hard")) +
                        tool("C Linker", named("Library search path", "", {"\"../Libraries\""}) +
                                             named("Libraries", "", {":libm.a"}) + named("Linker script", "a.ld") +
                                             named("Linker script", "b.ld") + named("Microcontroller", "STM32F4") +
                                             named("Microcontroller", "STM32F7")) +
                        tool("C++ Linker", named("Libraries", "", {":libm.a"})),
         "device=STM32F4|floatAbi=Hard|linkerFiles=Libraries/libm.a|linkerScript=a.ld"},
        {"Atollic", tool("C Compiler", named("Floating point", "x.soft")), ""},
        // KDS and GCC ARM Embedded.
        {"KDS", option("x.fpu.abi", "x.softfp"), "floatAbi=SoftFP|linkerOptions=;-Wl,--gc-sections;--specs=nano.specs"},
        {"KDS", option("x.fpu.abi", "x.hard") + option("x.fpu.abi", "x.soft"),
         "floatAbi=Soft|linkerOptions=;-Wl,--gc-sections;--specs=nano.specs"},
        {"KDS", option("x.fpu.abi", "x.none") + option("x.debugging.level", "x.max"),
         "debuggingLevel=Level 3|linkerOptions=;-Wl,--gc-sections;--specs=nano.specs"},
        {"KDS", tool("Cross ARM C Linker", option("x.linker.usenewlibnano", "FALSE") +
                                               option("x.linker.otherobjs", "", {"${ProjDirPath}/obj/a.o", "../b.o"}) +
                                               option("x.linker.otherobjs", "", {"../c.o"}) +
                                               option("x.linker.scriptfile", "", {"../k.ld"}) +
                                               option("x.linker.nostart", "true")),
         "linkerFiles=obj/a.o;b.o|linkerScript=../k.ld|linkerOptions=;-nostartfiles;-Wl,--gc-sections"},
        // A later version of the family names its tools otherwise but keeps their ids; a tool of
        // another id under such a name is not read.
        {"KDS",
         "<tool name=\"GNU ARM Cross C Compiler\" superClass=\"ilg.gnuarmeclipse.managedbuild.cross.tool.c.compiler\">" +
             option("x.debugging.level", "x.max") + "</tool>" +
             "<tool name=\"GNU ARM Cross C Linker\" superClass=\"ilg.gnuarmeclipse.managedbuild.cross.tool.c.linker\">" +
             option("x.linker.scriptfile", "", {"../k.ld"}) + "</tool>" +
             "<tool name=\"GNU ARM Cross Assembler\" superClass=\"x.tool.assembler\">" +
             option("x.optimization.level", "x.none") + "</tool>",
         "debuggingLevel=Level 3|linkerScript=../k.ld|linkerOptions=;-Wl,--gc-sections;--specs=nano.specs"},
        {"GCCArmEmbedded",
         tool("GNU Arm Cross C Compiler", option("x.optimization.level", "x.none")) +
             tool("GNU ARM Cross C++ Compiler", option("x.debugging.level", "x.minimal")) +
             tool("GNU ARM Cross C Linker", option("x.linker.paths", "", {"../lib", "../lib2"})),
         "optimizationLevel=None|debuggingLevel=Level 1|librarySearchPath=../lib|"
         "linkerOptions=;-Wl,--gc-sections;--specs=nano.specs"},
        // NXP: managed scripts, script folders and workspace search paths.
        {"NXP", tool("MCU Linker", option("x.link.manage", "true") + option("x.link.script", "app.ld")),
         "linkerScript=Debug/app.ld|librarySearchPath=Debug"},
        {"NXP", tool("MCU Linker", option("x.link.script", "app.ld") + option("x.link.scriptdir", "scripts")),
         "linkerScript=scripts/app.ld"},
        {"NXP", tool("MCU Linker", option("x.link.scriptdir", "scripts") + option("x.link.script", "app.ld")),
         "linkerScript=app.ld"},
        {"NXP", tool("MCU C Compiler", option("x.gcc.fpu", "x.fpv4.hard")) +
                    tool("MCU Linker", option("x.link.option.paths", "", {"\"${workspace_loc:/${ProjName}/lib2}\"", "/abs"}) +
                                           option("x.link.option.libs", "", {"m", "gone"}) +
                                           option("x.link.option.nostdlibs", "true") +
                                           option("x.link.option.nodeflibs", "true")),
         "floatAbi=Hard|linkerFiles=lib2/libm.a|linkerOptions=;-nodefaultlibs;-nostdlib"},
        // Si32 writes only what its linker reads.
        {"Si", option("x.linker.script", "a.ld") + option("x.linker.script", "b.ld") +
                   tool("GNU ARM C Linker", option("x.link.option.userobjs", "", {"${workspace_loc:/${ProjName}/obj/s.o}", "t.o"})),
         "linkerScript=b.ld|linkerFiles=obj/s.o;t.o"},
        // RISC-V: ABI names and the library group.
        {"RISCV", option("x.abi.integer", "x.ilp32") + option("x.abi.fp", "x.single"),
         "floatAbi=ilp32f|linkerOptions=;-Wl,--gc-sections;-Wl,--start-group"},
        {"RISCV", option("x.abi.fp", "x.double"), "floatAbi=d|linkerOptions=;-Wl,--gc-sections;-Wl,--start-group"},
        {"RISCV", tool("GNU RISC-V Cross C Linker", named("Libraries (-l)", "", {"m"}) + named("Libraries (-l)", "", {"c", "gcc"}) +
                                                        named("Script files (-T)", "", {"r.ld"}) +
                                                        named("Do not use standard start files (-nostartfiles)", "true")),
         "linkerScript=r.ld|linkerOptions=;-nostartfiles;-Wl,--gc-sections;-Wl,--start-group;-lc;-lgcc"},
    };
    for (const auto &each : cases) {
        const QMap<QString, QString> outputs = translate(each.family, each.children);
        QMap<QString, QString> expected = translate("Si", QString());
        for (const QString &item : QString(each.expected).split('|', Qt::SkipEmptyParts))
            expected[item.section('=', 0, 0)] = item.section('=', 1);
        for (const char *name : kOutputs)
            EXPECT_EQ(outputs[name], expected[name]) << each.family << " " << name << " of "
                                                     << each.children.toStdString();
    }
}

} // namespace
