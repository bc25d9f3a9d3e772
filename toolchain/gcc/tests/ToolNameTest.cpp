#include "Builder.h"
#include "ToolchainFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {
std::unique_ptr<GCCProjectSystem> plainSystem(SystemMacros &macros, ProjectSystemHelpers &helpers)
{
    return std::make_unique<GCCProjectSystem>(&macros, QString(), QString(), QStringList(), QString(), true, false,
                                              false, true, false, false, &helpers, QString(),
                                              QStringLiteral("/opt/quenmark"));
}
}

class GCCToolNameTest : public ToolchainFixture<GCCProjectSystem>
{
protected:
    void SetUp() override { open(plainSystem(macros, helpers)); }
    QString tool(const char *name) { return system->getMacros(cFile, kDebug).value(QString::fromLatin1(name)); }
};

TEST_F(GCCToolNameTest, DirectoryPrefixAndCompilerChoiceNameThePrograms)
{
    set(app, "build_toolchain_directory", QStringLiteral("/opt/tc/bin"));
    set(app, "gcc_prefix", QStringLiteral("arm-none-eabi-"));
    const std::pair<const char *, const char *> gnu[] = {
        {"GCC", "/opt/tc/bin/arm-none-eabi-gcc"},       {"GPLUSPLUS", "/opt/tc/bin/arm-none-eabi-g++"},
        {"AR", "/opt/tc/bin/arm-none-eabi-ar"},         {"OBJCOPY", "/opt/tc/bin/arm-none-eabi-objcopy"},
        {"OBJDUMP", "/opt/tc/bin/arm-none-eabi-objdump"}, {"RANLIB", "/opt/tc/bin/arm-none-eabi-ranlib"},
        {"STRIP", "/opt/tc/bin/arm-none-eabi-strip"},
    };
    for (const auto &[name, expected] : gnu)
        EXPECT_EQ(tool(name), QString::fromLatin1(expected)) << name;

    set(app, "use_clang_not_gcc", QStringLiteral("Yes"));
    EXPECT_EQ(tool("GCC"), "/opt/tc/bin/arm-none-eabi-$(CLANG_NAME:clang)");
    EXPECT_EQ(tool("AR"), "/opt/tc/bin/arm-none-eabi-ar") << "the binutils keep their names under Clang";
    set(app, "gcc_prefix", QString());
    EXPECT_EQ(system->expandMacros(cFile, QStringLiteral("$(GPLUSPLUS)"), kDebug), "/opt/tc/bin/clang++");
    macros.setValue(QStringLiteral("CLANGPP_NAME"), QStringLiteral("clang++-14"));
    EXPECT_EQ(system->expandMacros(cFile, QStringLiteral("$(GPLUSPLUS)"), kDebug), "/opt/tc/bin/clang++-14");
}

TEST_F(GCCToolNameTest, AnEmptyDirectoryLeavesTheSearchPathAndDefinedMacrosWin)
{
    set(app, "gcc_prefix", QStringLiteral("$(Triple)-"));
    set(app, "macros", QStringLiteral("Triple=arm-none-eabi;OBJCOPY=/usr/local/bin/objcopy"));
    EXPECT_EQ(tool("AR"), "arm-none-eabi-ar");
    EXPECT_EQ(tool("OBJCOPY"), "/usr/local/bin/objcopy");
    macros.setValue(QStringLiteral("STRIP"), QStringLiteral("/bin/true"));
    EXPECT_FALSE(system->getMacros(cFile, kDebug).contains(QStringLiteral("STRIP")))
        << "a system macro of the name is left to apply";
    EXPECT_EQ(system->expandMacros(cFile, QStringLiteral("$(STRIP)"), kDebug), "/bin/true");
}

TEST_F(GCCToolNameTest, TheToolchainSelectionBecomesBuildMacros)
{
    apply({{"gcc_target", "arm-none-eabi"},
           {"gcc_version", "12"},
           {"gcc_prefix", "$(GCCTarget)-"},
           {"build_toolchain_directory", "/opt/gcc-$(GCCVersion)/bin"}});
    EXPECT_EQ(tool("GCCTarget"), "arm-none-eabi");
    EXPECT_EQ(tool("GCCPrefix"), "arm-none-eabi-");
    EXPECT_EQ(tool("GCC"), "/opt/gcc-12/bin/arm-none-eabi-gcc");
}

TEST_F(GCCToolNameTest, TheInstallationsCrossToolchainHoldsEveryProgram)
{
    set(app, "build_toolchain_directory", QStringLiteral(QUENMARK_INSTALL_DIR "/gcc/arm-none-eabi/bin"));
    for (const char *prefix : {"", "arm-none-eabi-"}) {
        set(app, "gcc_prefix", QString::fromLatin1(prefix));
        for (const char *name : {"GCC", "GPLUSPLUS", "AR", "OBJCOPY", "OBJDUMP", "RANLIB", "STRIP"}) {
            const QFileInfo program(tool(name));
            EXPECT_TRUE(program.isExecutable()) << name << " at " << program.filePath().toStdString();
        }
    }
}

// The maker's distribution: its folders below the installation.
class TaviskToolNameTest : public ToolchainFixture<FixedTaviskSystem>
{
protected:
    void SetUp() override
    {
        macros.addCorvelMacros(QStringLiteral(QUENMARK_INSTALL_DIR));
        open(std::make_unique<FixedTaviskSystem>(&macros, &helpers, QStringLiteral("$(CorvelDir)")));
    }
    QString tool(const char *name) { return system->getMacros(cFile, kDebug).value(QString::fromLatin1(name)); }
};

TEST_F(TaviskToolNameTest, DistributionProgramsComeFromTheToolchainLLVMAndInstallationFolders)
{
    const QString corvel = macros.value(QStringLiteral("CorvelDir"));
    ASSERT_FALSE(corvel.isEmpty());
    const QString toolchain = corvel + QStringLiteral("/gcc/arm-none-eabi/bin");
    const std::pair<const char *, QString> expected[] = {
        {"AR", toolchain + "/ar"},
        {"AS", toolchain + "/as"},
        {"CC1", toolchain + "/cc1"},
        {"CC1PLUS", toolchain + "/cc1plus"},
        {"LD", toolchain + "/ld"},
        {"LTO1", toolchain + "/lto1"},
        {"OBJCOPY", toolchain + "/objcopy"},
        {"OBJDUMP", toolchain + "/objdump"},
        {"STRIP", toolchain + "/strip"},
        {"CLANG", "$(CorvelDir)/llvm/bin/clang"},
        {"LIBLTO", "$(CorvelDir)/llvm/bin/libLTO.so"},
        {"GCC", "$(CorvelDir)/bin/ccfront"},
        {"GPLUSPLUS", "$(CorvelDir)/bin/ccfront++"},
    };
    const MacroMap map = system->getMacros(cFile, kDebug);
    for (const auto &[name, path] : expected)
        EXPECT_EQ(map.value(QString::fromLatin1(name)), path) << name;
    for (const char *none : {"RANLIB", "SASM", "SCC", "SLINK"})
        EXPECT_FALSE(map.contains(QString::fromLatin1(none))) << none;
    EXPECT_EQ(map.value(QStringLiteral("LibExt")), "_v7em_t_le") << "the family's build macros are in the map";
}

TEST_F(TaviskToolNameTest, TheInstallationTreeHoldsEveryToolchainProgram)
{
    // The compiler driver is a program of the suite itself, built elsewhere.
    for (const char *name : {"AR", "AS", "CC1", "CC1PLUS", "LD", "LTO1", "OBJCOPY", "OBJDUMP", "STRIP", "CLANG",
                             "LIBLTO"}) {
        const QFileInfo program(system->expandMacros(cFile, QStringLiteral("$(%1)").arg(QLatin1String(name)), kDebug));
        EXPECT_TRUE(program.exists()) << name << " is missing at " << program.filePath().toStdString();
    }
    // The links work as the programs themselves: the compiler proper, the assembler and Clang.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QFile source(work.filePath(QStringLiteral("x.c")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("int answer(void) { return 42; }\n");
    source.close();
    const auto run = [&](const char *macro, const QStringList &arguments) {
        QProcess tool;
        tool.setWorkingDirectory(work.path());
        tool.start(system->expandMacros(cFile, QStringLiteral("$(%1)").arg(QLatin1String(macro)), kDebug), arguments);
        const bool finished = tool.waitForFinished(30000);
        return finished && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    };
    EXPECT_EQ(run("CC1", {QStringLiteral("-quiet"), QStringLiteral("x.c"), QStringLiteral("-o"), QStringLiteral("x.s")}),
              0);
    EXPECT_EQ(run("AS", {QStringLiteral("x.s"), QStringLiteral("-o"), QStringLiteral("x.o")}), 0);
    EXPECT_EQ(run("CLANG", {QStringLiteral("--target=arm-none-eabi"), QStringLiteral("-c"), QStringLiteral("x.c"),
                            QStringLiteral("-o"), QStringLiteral("y.o")}),
              0);
    EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("x.o"))).size() > 0);
    EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("y.o"))).size() > 0);
}

TEST_F(TaviskToolNameTest, DefinedMacrosWinAndAnExternalGCCGetsTheGNUNames)
{
    set(app, "macros", QStringLiteral("LD=/opt/ld"));
    macros.setValue(QStringLiteral("CLANG"), QStringLiteral("/usr/bin/clang-14"));
    EXPECT_EQ(tool("LD"), "/opt/ld");
    EXPECT_FALSE(system->getMacros(cFile, kDebug).contains(QStringLiteral("CLANG")));

    apply({{"use_external_gcc", "Yes"},
           {"build_toolchain_directory", "/usr/bin"},
           {"gcc_prefix", "arm-none-eabi-"}});
    const MacroMap map = system->getMacros(cFile, kDebug);
    EXPECT_EQ(map.value(QStringLiteral("GCC")), "/usr/bin/arm-none-eabi-gcc");
    EXPECT_EQ(map.value(QStringLiteral("AR")), "/usr/bin/arm-none-eabi-ar");
    for (const char *none : {"AS", "CC1", "LIBLTO", "LTO1"})
        EXPECT_FALSE(map.contains(QString::fromLatin1(none))) << none;
    EXPECT_EQ(map.value(QStringLiteral("GCCTarget")), "arm-none-eabi");
}

TEST_F(TaviskToolNameTest, AnEmptyToolchainDirectoryIsNotChecked)
{
    set(app, "macros", QStringLiteral("Nothing="));
    set(app, "build_toolchain_directory", QStringLiteral("$(Nothing)"));
    EXPECT_EQ(tool("AR"), "/ar");
}

namespace {
class StepLog : public Builder
{
public:
    void beginStep(ProjectElement *, const QString &title, const QString &, int) override { lines.append(title); }
    void endStep(ProjectElement *, const QString &) override {}
    void error(const QString &text) override { lines.append(QStringLiteral("error: ") + text); }
    void warning(const QString &text) override { lines.append(QStringLiteral("warning: ") + text); }
    void message(const QString &text) override { lines.append(text); }
    void runCommand(const QString &, const QStringList &, const QString &) override {}

    QStringList lines;
};
}

TEST_F(TaviskToolNameTest, AMissingProgramIsReportedByNameAndPlace)
{
    StepLog log;
    QString path;
    EXPECT_TRUE(system->locateTool(cFile, kDebug, QStringLiteral("CC1"), path, &log));
    EXPECT_TRUE(path.endsWith(QLatin1String("/gcc/arm-none-eabi/bin/cc1")));
    EXPECT_TRUE(log.lines.isEmpty());

    // The installation has no bare-metal AArch64 GCC.
    set(app, "build_toolchain_directory", QStringLiteral("$(CorvelDir)/gcc/aarch64-none-elf/bin"));
    EXPECT_FALSE(system->locateTool(cFile, kDebug, QStringLiteral("AS"), path, &log));
    const QString place = macros.value(QStringLiteral("CorvelDir")) + QStringLiteral("/gcc/aarch64-none-elf/bin/as");
    EXPECT_EQ(log.lines, QStringList({QStringLiteral("Locating Toolchain Program"),
                                      QStringLiteral("error: The AS program 'as' was not found at '%1'.").arg(place)}));
    log.lines.clear();
    EXPECT_FALSE(system->locateTool(cFile, kDebug, QStringLiteral("SASM"), path, &log));
    EXPECT_EQ(log.lines.value(1), "error: The SASM program is not defined.");
    set(app, "macros", QStringLiteral("SCC=scc-no-such-compiler"));
    EXPECT_FALSE(system->locateTool(cFile, kDebug, QStringLiteral("SCC"), path, nullptr));
    set(app, "macros", QStringLiteral("SCC=sh"));
    EXPECT_TRUE(system->locateTool(cFile, kDebug, QStringLiteral("SCC"), path, nullptr));
    EXPECT_TRUE(QFileInfo(path).isAbsolute()) << "a bare name is found on the search path";
}
