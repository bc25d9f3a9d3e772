/*
 * Holds the host system's table of GDB and remote-debugging options, turns its rows into property
 * classes, and builds the ssh command line that starts a GDB server on another machine. The
 * constructor has createClasses fill the PropertyClass members that the rows name, and
 * addDebugProperties walks the same table again, so a row added there reaches both places.
 * remoteServerCommand reads the remote options back through those members, expands them, and
 * passes the ssh words through checkSshOptions before it assembles the command. Input it refuses
 * leaves as an HException, so no partial command is returned.
 */
#include "GCCHostProjectSystem.h"
#include "HException.h"
#include "ProjectOptionSchema.h"
#include "PropertyClass.h"
#include "SystemMacros.h"

#include <QRegularExpression>
#include <iterator>

namespace {
using namespace OptionSchema;
using namespace PropertyType;
using H = GCCHostProjectSystem;

const char kDebug[] = "Debug";
const char kRemote[] = "Remote Debug Options";

// Every row gets the same fixed columns: page kDebug, order 0, rebuild mask None and
// Choices::Fixed. The last argument is pasted into &H::field, so it must be the exact name of a
// member of the class; a row without such a member does not compile.
#define ROW(name, type, group, shortText, defaultValue, choices, longText, field) \
    {name, type, kDebug, group, shortText, defaultValue, 0, None, 0, choices, longText, nullptr, Choices::Fixed, \
     memberOf(&H::field)}

// The GDB and remote-debugging options; none makes a build output out of date.
const Record kHostOptions[] = {
    ROW("gdb_executable", String, kDebugger, "GDB Executable", "$(ToolChainDir)/gdb", nullptr,
        "Specifies the GDB executable to use.", gdbExecutable),
    ROW("gdb_additional_options", StringList, kDebugger, "Additional GDB Options", nullptr, nullptr,
        "Specifies additional options to add to the GDB command line.", gdbAdditionalOptions),
    ROW("debug_run_in_terminal", Boolean, kDebugger, "Run In Terminal", "Yes", nullptr,
        "Specifies whether program is run in an external terminal. The command line used to start the external "
        "terminal is specified by the 'Environment > Terminal Command Line' environment option.",
        debugRunInTerminal),
    ROW("load_gdbinit", Boolean, kDebugger, "Load .gdbinit On Startup", "Yes", nullptr,
        "Specifies whether .gdbinit files should be loaded when GDB starts up.", loadGdbinit),
    ROW("gdb_console_output", Boolean, kDebugger, "Enable GDB Console Output", "Yes", nullptr,
        "Specifies whether to enable GDB console output.", gdbConsoleOutput),
    ROW("gdb_debug_output", Boolean, kDebugger, "Enable GDB Debug Output", "No", nullptr,
        "Specifies whether to enable GDB debug output.", gdbDebugOutput),
    ROW("gdb_pretty_printing", Boolean, kDebugger, "Enable Pretty Printing", "Yes", nullptr,
        "Specifies whether to enable Python based GDB pretty printing of variables.", gdbPrettyPrinting),
    ROW("remote_protocol", Enumeration, kRemote, "Remote Protocol", "SSH + GDB Server", "SSH + GDB Server;GDB Server",
        "Specifies the protocol to use for remote debugging.", remoteProtocol),
    ROW("remote_target", String, kRemote, "Remote Target", nullptr, nullptr,
        "Specifies the remote target device. If you are using the 'SSH + GDB Server' protocol, this is the "
        "destination string passed to ssh. If you are using the 'GDB Server' protocol, this the medium parameter "
        "passed to the gdb target remote command.",
        remoteTarget),
    ROW("remote_ssh_additional_options", StringList, kRemote, "SSH Additional Options", nullptr, nullptr,
        "Specifies additional SSH options to use when remote debugging using the 'SSH + GDB Server' protocol.",
        remoteSshAdditionalOptions),
    ROW("remote_ssh_executable", String, kRemote, "SSH Executable", "ssh", nullptr,
        "Specifies the SSH executable to use when remote debugging using the 'SSH + GDB Server' protocol.",
        remoteSshExecutable),
    ROW("remote_gdbserver_executable", String, kRemote, "GDB Server Executable", "gdbserver", nullptr,
        "Specifies the remote gdbserver executable to use when remote debugging using the 'SSH + GDB Server' "
        "protocol.",
        remoteGdbserverExecutable),
    ROW("remote_executable", String, kRemote, "Remote Executable File Name", "$(TargetPath)", nullptr,
        "Specifies the location of the program being debugged on the remote machine when using the 'SSH + GDB "
        "Server' protocol. The default value of $(TargetPath) expands to the absolute path of the executable on "
        "the local machine so if the file is mounted at the same location on the remote machine, this value "
        "does not need to change.",
        remoteExecutable),
    ROW("remote_sysroot", String, kRemote, "Remote SysRoot", nullptr, nullptr,
        "Specifies the remote directory containing the target libraries.", remoteSysroot),
    ROW("local_sysroot", String, kRemote, "Local SysRoot", nullptr, nullptr,
        "Specifies the local directory containing the target libraries. Setting this can significantly speed up "
        "remote debugging as it means the debugger doesn't need to copy the debug information from the remote "
        "machine.",
        localSysroot),
};
#undef ROW

// ssh settings that run a program on the local machine, compared without regard to case.
const char *const kLocalCommandSettings[] = {"proxycommand", "localcommand", "permitlocalcommand",
                                             "knownhostscommand"};

// Takes the text of an -o setting in either spelling, Name=value or Name value, and compares just
// the name. The value is not looked at, so PermitLocalCommand=no is matched as well.
bool runsLocalProgram(const QString &setting)
{
    // Trimming comes first, because a leading space would make the first section empty. '
    // ProxyCommand=nc host 22' is cut at the '=' and lowered to proxycommand, and 'ProxyCommand nc
    // host 22' gives the same key.
    const QString key =
        setting.trimmed().section(QRegularExpression(QStringLiteral("[=\\s]")), 0, 0).toLower();
    for (const char *name : kLocalCommandSettings)
        if (key == QLatin1String(name))
            return true;
    return false;
}

// Marked noreturn, so callers need no return or else after it; control leaves through the
// exception.
[[noreturn]] void refuse(const QString &text)
{
    throw HException(text.toStdString());
}

// Reads the words as ssh does (flags may be grouped, an option's value follows it or is the next word)
// and refuses a configuration file, a setting that runs a local program, and any word that is no
// option, which ssh would take for the destination.
void checkSshOptions(const QStringList &words)
{
    // The ssh letters that take a value. The scan depends on this list to tell where a value
    // starts: a letter left out would be read as a plain flag, and its value in the next word
    // would then be refused as a destination.
    const QString withValue = QStringLiteral("BbcDEeFIiJLlmOoPpQRSWw");
    const QString what = QStringLiteral("SSH Additional Options: '%1' ");
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        // The size test covers the empty word and a lone '-'. '--' is refused too, since it ends
        // ssh's options and the next word would become the destination.
        if (word.size() < 2 || !word.startsWith(QLatin1Char('-')) || word == QLatin1String("--"))
            refuse(what.arg(word) + QStringLiteral("is not an ssh option"));
        // Starts at 1 to skip the '-'. Plain flags are passed over until a letter with a value
        // turns up: in '-vp22' the v is skipped and p takes 22.
        for (int k = 1; k < word.size(); ++k) {
            const QChar letter = word[k];
            if (!withValue.contains(letter))
                continue;
            // The rest of the word is the value if there is one; otherwise the next word is taken
            // and i moves past it, so that it is not tested as an option itself. With '-p', '22'
            // the value is 22 and the outer loop goes on after it. value() gives an empty string
            // when '-p' is the last word, where indexing would run off the list. word still refers
            // to the flag's own word.
            const QString value = k + 1 < word.size() ? word.mid(k + 1) : words.value(++i);
            // Refused whatever file is named, because the settings inside it are not read here.
            if (letter == QLatin1Char('F'))
                refuse(what.arg(word) + QStringLiteral("names an ssh configuration file"));
            if (letter == QLatin1Char('o') && runsLocalProgram(value))
                refuse(what.arg(value) + QStringLiteral("makes ssh run a local program"));
            // The remaining characters belong to the value and must not be read as letters:
            // '-oForwardAgent=no' holds an F that is no -F.
            break;
        }
    }
}
}

GCCHostProjectSystem::GCCHostProjectSystem(SystemMacros *systemMacros, const QString &templatesFile,
                                           const QString &executableExtension, const QStringList &loadFileTypes,
                                           const char *toolchainDirectory, bool requiresStartGroup,
                                           bool removeUnusedSymbols, bool generateBreakpadSymbols,
                                           bool useIndirectFiles, bool mapFile, bool listCacheEnabled,
                                           ProjectSystemHelpers *helpers)
    : GCCProjectSystem(systemMacros, templatesFile, executableExtension, loadFileTypes,
                       QString::fromUtf8(toolchainDirectory), requiresStartGroup, removeUnusedSymbols,
                       generateBreakpadSymbols, useIndirectFiles, mapFile, listCacheEnabled, helpers,
                       QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"), QStringLiteral("$(CorvelDir)"))
{
    // The lists passed here and platformClass below are inherited members, so this relies on the
    // base constructor having run. Each row's class is stored in the member the row names; until
    // then those pointers are null.
    createClasses(*this, kHostOptions, std::size(kHostOptions), {projectTypes, fileTypes, loadFileTypes});
    // A solution's configurations are offered only on their own platform: the target one is not this.
    platformClass->setDefaultValue(GCCProjectSystem::platformName());
}

GCCHostProjectSystem::~GCCHostProjectSystem() = default;

std::unique_ptr<GCCHostProjectSystem> GCCHostProjectSystem::createForTarget(unsigned target,
                                                                             SystemMacros *systemMacros,
                                                                             const QString &templatesFile,
                                                                             ProjectSystemHelpers *helpers)
{
    // Other codes give a null pointer rather than an exception, so the caller has to test the
    // result before using it.
    if (target != 0 && target != 15)
        return nullptr;
    // Host programs have no extension; the host's own GCC is found through the GCCDIR macro.
    return std::make_unique<GCCHostProjectSystem>(systemMacros, templatesFile, QString(), QStringList(), "$(GCCDIR:)",
                                                  true, false, true, true, false, true, helpers);
}

QStringList GCCHostProjectSystem::remoteServerCommand(ProjectElement *element, const QString &configuration,
                                                      const QString &localProgram,
                                                      const QStringList &programArguments)
{
    const QString target = getPropertyValue(element, remoteTarget, configuration);
    // An empty target names no machine and one that starts with '-' reads as an option, so both
    // end the call before any part of the command is built.
    if (target.isEmpty() || target.startsWith(QLatin1Char('-')))
        refuse(QStringLiteral("Remote Target: '%1' is not a destination for ssh").arg(target));
    QStringList options;
    for (const QString &item : splitStringList(getPropertyValue(element, remoteSshAdditionalOptions, configuration),
                                               false))
        options.append(expandMacros(element, item, configuration));
    // Checked after macro expansion, so the test sees the text ssh will get, including words that
    // came out of a macro.
    checkSshOptions(options);
    // Gives $(TargetPath) the value of localProgram for this one expansion. With the remote
    // executable left at its default, a localProgram of /work/app makes the remote path /work/app
    // too.
    const MacroMap local{{QStringLiteral("TargetPath"), localProgram}};
    QStringList command{getPropertyValue(element, remoteSshExecutable, configuration)};
    // -T turns off the remote terminal, which could alter the debugger's byte stream. '--' ends
    // ssh's options, and the lone '-' tells gdbserver to talk over standard input and output,
    // which ssh carries. The order matters: whatever follows the target is the remote command.
    command << options << QStringLiteral("-T") << QStringLiteral("--") << target
            << getExpandedPropertyValue(element, remoteGdbserverExecutable, configuration) << QStringLiteral("-")
            << getPropertyValueWithMacros(element, remoteExecutable, configuration, local) << programArguments;
    return command;
}

bool GCCHostProjectSystem::isHostProjectSystem()
{
    return true;
}

void GCCHostProjectSystem::addDebugProperties(ProjectElement *element, const QString &configuration,
                                              ClassSet &classes)
{
    GCCProjectSystem::addDebugProperties(element, configuration, classes);
    // Reads the classes through the member pointers that ROW stored, so the constructor must have
    // filled them first, or null pointers would go into the set.
    for (const Record &option : kHostOptions)
        classes.insert(this->*option.member.plain);
}
