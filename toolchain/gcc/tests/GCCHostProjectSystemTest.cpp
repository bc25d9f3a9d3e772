/*
 * Tests GCCHostProjectSystem: which target numbers its factory accepts, what its options are worth
 * when a project sets nothing, which debug and compile options it offers, and how it builds the
 * ssh command that starts the remote server. SetUp opens the system through that factory before
 * each test. The tests then set values on the app project and read the outcome as property values,
 * as sets of offered classes, or from remoteServerCommand, which returns a word list or throws
 * HException.
 */
#include "HException.h"
#include "ToolchainFixture.h"

class GCCHostProjectSystemTest : public ToolchainFixture<GCCHostProjectSystem>
{
protected:
    // Goes through the factory rather than a constructor, so the whole class depends on target 15
    // staying accepted.
    void SetUp() override { open(GCCHostProjectSystem::createForTarget(15, &macros, QString(), &helpers)); }
};

TEST_F(GCCHostProjectSystemTest, OnlyHostSolutionsGetAHostProjectSystem)
{
    // Each pair is a target number and whether a system is expected; 8 and 1 must give a null
    // pointer instead of a system.
    const std::pair<unsigned, bool> cases[] = {{0, true}, {15, true}, {8, false}, {1, false}};
    for (const auto &[target, created] : cases)
        EXPECT_EQ(GCCHostProjectSystem::createForTarget(target, &macros, QString(), &helpers) != nullptr, created) << target;
}

TEST_F(GCCHostProjectSystemTest, AHostProjectThatSetsNothing)
{
    const std::pair<const char *, const char *> defaults[] = {
        {"gdb_executable", "$(ToolChainDir)/gdb"},
        {"remote_protocol", "SSH + GDB Server"},
        {"remote_ssh_executable", "ssh"},
        {"remote_gdbserver_executable", "gdbserver"},
        {"remote_executable", "$(TargetPath)"},
        {"gdb_debug_output", "No"},
        {"debug_run_in_terminal", "Yes"},
        {"load_gdbinit", "Yes"},
        {"gdb_console_output", "Yes"},
        {"gdb_pretty_printing", "Yes"},
        {"remote_target", ""},
        {"linker_map_file", "No"},
        {"linker_generate_breakpad_symbols", "Yes"},
        {"linker_use_indirect_files", "Auto"},
        {"linker_requires_start_group", "Yes"},
        {"build_remove_unused_symbols", "None"},
        {"build_toolchain_directory", "$(GCCDIR:)"},
        {"build_generic_options_file_name", "$(CorvelDir)/bin/gcc_warning_options.xml"},
    };
    for (const auto &[name, expected] : defaults)
        EXPECT_EQ(value(cFile, name), QString::fromLatin1(expected)) << name;
    // A null QString equals an empty one, so this holds whether EXE is absent or defined as empty
    // text.
    EXPECT_EQ(system->getMacros(app, kDebug).value(QStringLiteral("EXE")), QString());
    EXPECT_TRUE(system->isHostProjectSystem());
    EXPECT_EQ(option("debug_load_file_offset"), nullptr) << "the cross system's loader options are not here";
}

TEST_F(GCCHostProjectSystemTest, DebugOptionsAreOfferedAndChangeNoBuildOutput)
{
    StandardProjectSystem::ClassSet debug;
    system->addDebugProperties(app, kDebug, debug);
    for (PropertyClass *host : {system->gdbExecutable, system->remoteTarget, system->localSysroot,
                                system->remoteSshAdditionalOptions}) {
        // An empty list from rebuildCodes means that changing the option makes no build step out
        // of date, so editing debug settings never costs a rebuild.
        EXPECT_TRUE(debug.count(host)) << host->name().toStdString();
        EXPECT_TRUE(rebuildCodes(host).empty()) << host->name().toStdString();
    }
    EXPECT_TRUE(debug.count(option("debug_working_directory")));
    EXPECT_FALSE(debug.count(option("debug_target_connection"))) << "a host program has no target connection";
}

TEST_F(GCCHostProjectSystemTest, NativeCompilesOfferNoTargetDataTypes)
{
    StandardProjectSystem::ClassSet classes;
    system->addCCompilerProperties(cFile, kDebug, classes);
    for (const char *name : {"gcc_wchar_size", "gcc_short_enum", "gcc_signed_char", "arm_use_builtins",
                             "arm_math_errno", "arm_instrument_functions", "arm_unwind_tables"})
        EXPECT_FALSE(classes.count(option(name))) << name;
    // Shows that the set was really filled, so the absences checked above mean something.
    EXPECT_TRUE(classes.count(option("gcc_optimization_level")));
}

TEST_F(GCCHostProjectSystemTest, TheRemoteServerCommandKeepsEachValueOneWord)
{
    set(app, system->remoteTarget, QStringLiteral("pi@board"));
    set(app, system->remoteSshAdditionalOptions, QStringLiteral("-p;$(Port);-oBatchMode=yes"));
    set(app, "macros", QStringLiteral("Port=2222 -oProxyCommand=touch"));
    set(app, system->remoteExecutable, QStringLiteral("/mnt$(TargetPath)"));
    // The option list is split at its semicolons before macros are expanded. $(Port) therefore
    // stays a single word although its value contains a space, and the -oProxyCommand text inside
    // it never becomes an option of its own. The path keeps its space in the same way.
    EXPECT_EQ(system->remoteServerCommand(app, kDebug, QStringLiteral("/work/app v2"), {QStringLiteral("a b")}),
              QStringList({"ssh", "-p", "2222 -oProxyCommand=touch", "-oBatchMode=yes", "-T", "--", "pi@board",
                           "gdbserver", "-", "/mnt/work/app v2", "a b"}));
}

TEST_F(GCCHostProjectSystemTest, OptionsThatRunALocalProgramAreRefused)
{
    set(app, system->remoteTarget, QStringLiteral("board"));
    // Options are read as ssh reads them. In "-vo; LocalCommand=x" the v takes no argument, so o
    // claims the next word. After -i or -l the next word is that option's argument, so it is
    // accepted even if it looks like an option or a keyword. A bare word would take the place of
    // the host.
    const struct {
        const char *options;
        bool refused;
    } cases[] = {
        {"-o;ProxyCommand=sh -c x", true},
        {"-oproxycommand x", true},
        {"-vo; LocalCommand=x", true},
        {"-o;KnownHostsCommand=x", true},
        {"-F;cfg", true},
        {"-qF/tmp/cfg", true},
        {"otherhost", true},
        {"-i;-oProxyCommand=x", false},
        {"-o;ProxyJump=gate;-4", false},
        {"-l;ProxyCommand", false},
    };
    for (const auto &c : cases) {
        set(app, system->remoteSshAdditionalOptions, QString::fromLatin1(c.options));
        bool refused = false;
        try {
            system->remoteServerCommand(app, kDebug, QStringLiteral("/work/app"), {});
        } catch (const HException &) {
            refused = true;
        }
        EXPECT_EQ(refused, c.refused) << c.options;
    }
    set(app, system->remoteSshAdditionalOptions, QString());
    set(app, system->remoteTarget, QStringLiteral("-oProxyCommand=x"));
    // The additional options were cleared first, so only the target can cause this exception: a
    // host name that begins with a dash.
    EXPECT_THROW(system->remoteServerCommand(app, kDebug, QStringLiteral("/work/app"), {}), HException);
}
