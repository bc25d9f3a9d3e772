/*
 * Checks which program paths the GCC project systems publish as build macros, first for a plain
 * GCC system and then for the maker's distribution. A test sets the directory, prefix, compiler
 * choice or macros on the project and reads the results through tool(), which looks in the map of
 * getMacros(), or through expandMacros(), which also resolves macros left inside an entry. The
 * difference matters, as some entries keep $(CorvelDir) or a macro with a default. Two tests go on
 * to the real folders below QUENMARK_INSTALL_DIR and need that installation in place.
 */
#include "ToolchainFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {
// The system receives pointers to macros and helpers, so both must outlive it. In the fixture they
// do: they are declared before system and are therefore destroyed after it.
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
    // Builds the map anew on each call, so it reflects the settings made so far. A name that is
    // not in the map gives an empty string, so absence is tested with contains() instead.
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
    // The entry keeps a macro with a default: CLANG_NAME is used when defined and "clang"
    // otherwise. tool() shows it unresolved, and the prefix still stands in front.
    EXPECT_EQ(tool("GCC"), "/opt/tc/bin/arm-none-eabi-$(CLANG_NAME:clang)");
    EXPECT_EQ(tool("AR"), "/opt/tc/bin/arm-none-eabi-ar") << "the binutils keep their names under Clang";
    set(app, "gcc_prefix", QString());
    // expandMacros() resolves the default after the colon, and with the prefix now empty the path
    // ends in plain "clang++".
    EXPECT_EQ(system->expandMacros(cFile, QStringLiteral("$(GPLUSPLUS)"), kDebug), "/opt/tc/bin/clang++");
    // The C++ driver has a macro of its own, so a versioned name given to it leaves the C driver's
    // name alone.
    macros.setValue(QStringLiteral("CLANGPP_NAME"), QStringLiteral("clang++-14"));
    EXPECT_EQ(system->expandMacros(cFile, QStringLiteral("$(GPLUSPLUS)"), kDebug), "/opt/tc/bin/clang++-14");
}

TEST_F(GCCToolNameTest, AnEmptyDirectoryLeavesTheSearchPathAndDefinedMacrosWin)
{
    set(app, "gcc_prefix", QStringLiteral("$(Triple)-"));
    set(app, "macros", QStringLiteral("Triple=arm-none-eabi;OBJCOPY=/usr/local/bin/objcopy"));
    // No directory is set, so the name carries no leading slash and is left to the search path.
    // "$(Triple)-" has become "arm-none-eabi-" through the project's own macros.
    EXPECT_EQ(tool("AR"), "arm-none-eabi-ar");
    // A macro defined by the project is taken as written, without the prefix.
    EXPECT_EQ(tool("OBJCOPY"), "/usr/local/bin/objcopy");
    macros.setValue(QStringLiteral("STRIP"), QStringLiteral("/bin/true"));
    EXPECT_FALSE(system->getMacros(cFile, kDebug).contains(QStringLiteral("STRIP")))
        << "a system macro of the name is left to apply";
    EXPECT_EQ(system->expandMacros(cFile, QStringLiteral("$(STRIP)"), kDebug), "/bin/true");
}

TEST_F(GCCToolNameTest, TheToolchainSelectionBecomesBuildMacros)
{
    // The prefix and the directory refer to macros that come from the other two settings: "12"
    // turns the directory into "/opt/gcc-12/bin", and the target turns the prefix into
    // "arm-none-eabi-".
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
    // The folder must hold the programs under their bare names and under the prefixed ones, since
    // a project may choose either.
    for (const char *prefix : {"", "arm-none-eabi-"}) {
        set(app, "gcc_prefix", QString::fromLatin1(prefix));
        for (const char *name : {"GCC", "GPLUSPLUS", "AR", "OBJCOPY", "OBJDUMP", "RANLIB", "STRIP"}) {
            const QFileInfo program(tool(name));
            // isExecutable() is also false for a file that does not exist, so this one check
            // covers a missing program and one without execute permission.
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
        // The system is given its directory as "$(CorvelDir)", so that macro needs a value before
        // paths can be expanded; this call supplies it from the installation directory.
        macros.addCorvelMacros(QStringLiteral(QUENMARK_INSTALL_DIR));
        open(std::make_unique<FixedTaviskSystem>(&macros, &helpers, QStringLiteral("$(CorvelDir)")));
    }
    QString tool(const char *name) { return system->getMacros(cFile, kDebug).value(QString::fromLatin1(name)); }
};

TEST_F(TaviskToolNameTest, DistributionProgramsComeFromTheToolchainLLVMAndInstallationFolders)
{
    const QString corvel = macros.value(QStringLiteral("CorvelDir"));
    // Stops here when the macro is missing, since the expected paths below would otherwise begin
    // at "/gcc" and fail one by one without showing the cause.
    ASSERT_FALSE(corvel.isEmpty());
    // The "arm-none-eabi" part comes from the GCCTarget macro that the fixed family part adds.
    const QString toolchain = corvel + QStringLiteral("/gcc/arm-none-eabi/bin");
    // Two forms are expected: programs in the toolchain folder have their path expanded in the
    // map, while the Clang and driver entries still hold $(CorvelDir).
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
    // Tests with contains(), because value() would give an empty string for a missing entry and
    // for an empty one alike.
    for (const char *none : {"RANLIB", "SASM", "SCC", "SLINK"})
        EXPECT_FALSE(map.contains(QString::fromLatin1(none))) << none;
    EXPECT_EQ(map.value(QStringLiteral("LibExt")), "_v7em_t_le") << "the family's build macros are in the map";
}

TEST_F(TaviskToolNameTest, TheInstallationTreeHoldsEveryToolchainProgram)
{
    // The compiler driver is a program of the suite itself, built elsewhere.
    for (const char *name : {"AR", "AS", "CC1", "CC1PLUS", "LD", "LTO1", "OBJCOPY", "OBJDUMP", "STRIP", "CLANG",
                             "LIBLTO"}) {
        // Goes through expandMacros() and not tool(), because the map entries of CLANG and LIBLTO
        // still contain $(CorvelDir), which is no usable file name.
        const QFileInfo program(system->expandMacros(cFile, QStringLiteral("$(%1)").arg(QLatin1String(name)), kDebug));
        // Asks for existence and not for execute permission, as LIBLTO is a shared library.
        EXPECT_TRUE(program.exists()) << name << " is missing at " << program.filePath().toStdString();
    }
    // The links work as the programs themselves: the compiler proper, the assembler and Clang.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QFile source(work.filePath(QStringLiteral("x.c")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("int answer(void) { return 42; }\n");
    // Closing writes out buffered text, so the compiler started below reads the complete source.
    source.close();
    // Runs a tool in the temporary directory, which lets the arguments be plain file names. The
    // result is the exit code, or -1 when the tool did not start, crashed or ran longer than 30
    // seconds, so a comparison with 0 covers these cases too.
    const auto run = [&](const char *macro, const QStringList &arguments) {
        QProcess tool;
        tool.setWorkingDirectory(work.path());
        tool.start(system->expandMacros(cFile, QStringLiteral("$(%1)").arg(QLatin1String(macro)), kDebug), arguments);
        const bool finished = tool.waitForFinished(30000);
        return finished && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    };
    // The order of the runs matters: the compiler proper writes x.s, which the assembler then
    // reads to make x.o.
    EXPECT_EQ(run("CC1", {QStringLiteral("-quiet"), QStringLiteral("x.c"), QStringLiteral("-o"), QStringLiteral("x.s")}),
              0);
    EXPECT_EQ(run("AS", {QStringLiteral("x.s"), QStringLiteral("-o"), QStringLiteral("x.o")}), 0);
    // Clang starts again from x.c and does not depend on the two runs before it. The target is
    // named because Clang would otherwise build for its own default.
    EXPECT_EQ(run("CLANG", {QStringLiteral("--target=arm-none-eabi"), QStringLiteral("-c"), QStringLiteral("x.c"),
                            QStringLiteral("-o"), QStringLiteral("y.o")}),
              0);
    // QFileInfo gives size 0 for a missing file, so this catches an absent object as well as an
    // empty one.
    EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("x.o"))).size() > 0);
    EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("y.o"))).size() > 0);
}

TEST_F(TaviskToolNameTest, DefinedMacrosWinAndAnExternalGCCGetsTheGNUNames)
{
    set(app, "macros", QStringLiteral("LD=/opt/ld"));
    macros.setValue(QStringLiteral("CLANG"), QStringLiteral("/usr/bin/clang-14"));
    EXPECT_EQ(tool("LD"), "/opt/ld");
    // The system macro CLANG is defined, so the map leaves the name out; an entry there would hide
    // the user's value.
    EXPECT_FALSE(system->getMacros(cFile, kDebug).contains(QStringLiteral("CLANG")));

    apply({{"use_external_gcc", "Yes"},
           {"build_toolchain_directory", "/usr/bin"},
           {"gcc_prefix", "arm-none-eabi-"}});
    // Fetched after apply(), since the map is a snapshot and does not follow later settings.
    const MacroMap map = system->getMacros(cFile, kDebug);
    EXPECT_EQ(map.value(QStringLiteral("GCC")), "/usr/bin/arm-none-eabi-gcc");
    EXPECT_EQ(map.value(QStringLiteral("AR")), "/usr/bin/arm-none-eabi-ar");
    // LD is not among these names: the project's own LD=/opt/ld is still set at this point.
    for (const char *none : {"AS", "CC1", "LIBLTO", "LTO1"})
        EXPECT_FALSE(map.contains(QString::fromLatin1(none))) << none;
    EXPECT_EQ(map.value(QStringLiteral("GCCTarget")), "arm-none-eabi");
}

TEST_F(TaviskToolNameTest, AnEmptyToolchainDirectoryIsNotChecked)
{
    set(app, "macros", QStringLiteral("Nothing="));
    set(app, "build_toolchain_directory", QStringLiteral("$(Nothing)"));
    // The macro is defined but empty, so the directory expands to nothing and the joining slash
    // remains: "" + "/ar". The plain system above drops the slash when its directory is not set.
    EXPECT_EQ(tool("AR"), "/ar");
}
