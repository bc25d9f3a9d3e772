/*
 * Gathers what a GDB session needs from the project's properties and the environment settings, and
 * connects the session to the host window. A start goes through sessionOptions(), which reads
 * everything afresh, and then to startSession() of the base class. Questions about source lines
 * first have the base class look the file up and then read the shared sourceAddressMap. Callbacks
 * from the session run the other way: program output goes to the window at once, the program's end
 * through the event queue.
 */
#include "GCCHostCorvelWindowDebugger.h"
#include "GDBFrame.h"
#include "HostProcessesDialog.h"

#include <mainwindow/HostCorvelWindow.h>

#include <base/core/FileNameClasses.h>
#include <base/core/MacroMaps.h>
#include <base/core/ProductInformation.h>
#include <base/core/SystemMacros.h>
#include <build/log/BuildLog.h>
#include <project/StandardProjectSystem.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>

#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QMetaObject>
#include <QStandardPaths>

GCCHostCorvelWindowDebugger::GCCHostCorvelWindowDebugger(HostCorvelWindow *window, EnvironmentSettings *settings)
    : GDBHostDebugger(window), hostWindow(window), settings(settings)
{
}

// Works without a system or project too: each property then reads as an empty string, so the "Yes"
// options are off while the gdbinit file is still loaded.
GDBSessionOptions GCCHostCorvelWindowDebugger::sessionOptions(StandardProjectSystem *system, ProjectElement *project,
                                                              const QString &configuration)
{
    // Gives a null string when the system, the property or the project is missing; `expand`
    // chooses between the text with its macros replaced and the text as stored.
    const auto value = [&](const char *name, bool expand) {
        PropertyClass *propertyClass = system ? system->findPropertyClass(QLatin1String(name)) : nullptr;
        if (!propertyClass || !project)
            return QString();
        return expand ? system->getExpandedPropertyValue(project, propertyClass, configuration)
                      : system->getPropertyValue(project, propertyClass, configuration);
    };
    // Only the exact text "Yes" switches an option on; an unset property leaves it off.
    const auto yes = [&](const char *name) { return value(name, false) == QLatin1String("Yes"); };
    GDBSessionOptions options;
    options.consoleOutput = yes("gdb_console_output");
    options.debugOutput = yes("gdb_debug_output");
    options.programPath = system && project ? system->outputFilePath(project, configuration, true) : QString();
    // Every word goes to the program, the first too: GDB names the program itself.
    options.programArguments = splitCommandLine(value("debug_command_arguments", true));
    options.gdbExecutable = value("gdb_executable", true);
    // Tested against "No", unlike the options above, so that an unset property means yes.
    options.loadGdbinit = value("load_gdbinit", false) != QLatin1String("No");
    options.gdbAdditionalOptions = splitStringList(value("gdb_additional_options", true), false);
    options.prettyPrinting = yes("gdb_pretty_printing");
    options.runInTerminal = yes("debug_run_in_terminal");
    options.terminalDevice = terminalTTY();
    // The project's macros are replaced here. The system macros follow when openProgramTerminal()
    // calls expandSystemMacros on the whole command.
    const QString commandLine = terminalCommandLine().trimmed();
    // Comes back empty when the terminal program is not found, which makes openProgramTerminal()
    // return before it starts one.
    options.terminalCommandLine = runnableTerminalCommandLine(
        system && project ? system->expandMacros(project, commandLine, configuration) : commandLine);
    options.remoteTarget = value("remote_target", false);
    options.sshProtocol = value("remote_protocol", false) == QLatin1String("SSH + GDB Server");
    options.sshAdditionalOptions = splitStringList(value("remote_ssh_additional_options", true), false);
    options.gdbserverExecutable = value("remote_gdbserver_executable", true);
    // Read unexpanded so that $(TargetPath) becomes exactly the program path set above; only then
    // are the remaining macros expanded.
    QString remoteExecutable = value("remote_executable", false);
    remoteExecutable.replace(QStringLiteral("$(TargetPath)"), options.programPath);
    options.remoteExecutable =
        system && project ? system->expandMacros(project, remoteExecutable, configuration) : remoteExecutable;
    options.remoteSysroot = value("remote_sysroot", true);
    options.localSysroot = value("local_sysroot", true);
    SystemMacros *macros = hostWindow ? hostWindow->systemMacros() : nullptr;
    // Holds the bare pointer, so the window's macros must live as long as these options are used.
    // Without a window the text passes unchanged.
    options.expandSystemMacros = [macros](const QString &text) { return macros ? macros->replaceMacros(text) : text; };
    // Null means the dialog was cancelled, while an empty text means OK was pressed on an empty
    // field. remoteTargetCommand() reports the two differently, so the difference must survive.
    options.askRemoteProcessId = [this]() {
        bool ok = false;
        const QString text = QInputDialog::getText(nullptr, QStringLiteral("Attach"), QStringLiteral("Enter Remote Process ID"),
                                                   QLineEdit::Normal, rememberedRemoteProcessId, &ok);
        if (!ok)
            return QString();
        // Stored only after OK, so cancelling keeps the earlier text as the next suggestion.
        rememberedRemoteProcessId = text;
        return text.isNull() ? QStringLiteral("") : text;
    };
    return options;
}

void GCCHostCorvelWindowDebugger::beginDebugSession(StandardProjectSystem *system, ProjectElement *project,
                                                    const QString &configuration, bool attach)
{
    startSession(sessionOptions(system, project, configuration), attach);
}

void GCCHostCorvelWindowDebugger::terminalOutput(const QString &text)
{
    if (hostWindow)
        hostWindow->terminalOutput(text);
}

// The settings given to the constructor win over the current environment's; an unknown key, or no
// environment at all, gives an empty string.
QString GCCHostCorvelWindowDebugger::setting(const char *key) const
{
    EnvironmentSettings *source = settings ? settings : EnvironmentSettings::current();
    const EnvironmentPropertyValue *value = source ? source->builtinValue(QLatin1String(key)) : nullptr;
    return value ? value->value() : QString();
}

QString GCCHostCorvelWindowDebugger::terminalTTY()
{
    return setting("Debug Terminal/TTY");
}

QString GCCHostCorvelWindowDebugger::terminalCommandLine()
{
    return setting("Debug Terminal/Debug Terminal Command Line");
}

// Judges only the first word of the command line. Macros are replaced just for this check: the
// line itself is returned as it came, to be expanded when the terminal is started.
QString GCCHostCorvelWindowDebugger::runnableTerminalCommandLine(const QString &commandLine)
{
    const QStringList words = splitCommandLine(commandLine);
    if (words.isEmpty())
        return commandLine;
    SystemMacros *macros = hostWindow ? hostWindow->systemMacros() : nullptr;
    const QString program = macros ? macros->replaceMacros(words.first()) : words.first();
    // A program with a slash must be an executable file at that path; a bare name such as "xterm"
    // is searched for on PATH.
    const bool found = program.contains(QLatin1Char('/'))
                           ? QFileInfo(program).isFile() && QFileInfo(program).isExecutable()
                           : !QStandardPaths::findExecutable(program).isEmpty();
    if (found)
        return commandLine;
    // Compared with the last missing program only: a, a, b, a in a row gives three notes, since b
    // replaces a in between.
    if (program != notedMissingTerminal && hostWindow && hostWindow->buildLog)
        hostWindow->buildLog->addNote(
            QStringLiteral("Terminal program '%1' not found: the program runs in the Debug Terminal. Set "
                           "'Debug > Debug Terminal Command Line' to use another terminal.")
                .arg(program));
    notedMissingTerminal = program;
    return QString();
}

QStringList GCCHostCorvelWindowDebugger::threadColumnNames() const
{
    return {QStringLiteral("ID"), QStringLiteral("Location"), QStringLiteral("Address"), QStringLiteral("State")};
}

QStringList GCCHostCorvelWindowDebugger::sourceFileNames()
{
    QStringList names;
    for (const SourceAddressMap::FileEntry *entry : sourceAddressMap.fileList())
        names << entry->path.filePath();
    return names;
}

// The lookup's own result is not used here: it is called for the entry it leaves in
// sourceAddressMap, which is read next.
QStringList GCCHostCorvelWindowDebugger::programFilesForSource(const Path &file)
{
    sourceLineToAddresses(programFileName, file, 0);
    // An entry without lines is a file GDB was asked about and knows nothing of.
    const SourceAddressMap::FileEntry *entry = sourceAddressMap.findFile(file);
    if (!entry || entry->rows.empty())
        return {};
    return {programFileName};
}

// Appends to `lines` without clearing it. The program file passed in is ignored, as the session
// has only one program.
void GCCHostCorvelWindowDebugger::sourceLinesWithCode(const QString &, const QString &sourceFile,
                                                      std::vector<int32_t> &lines)
{
    const Path file(sourceFile);
    sourceLineToAddresses(programFileName, file, 0);
    if (const SourceAddressMap::FileEntry *entry = sourceAddressMap.findFile(file))
        for (const SourceAddressMap::Row *row : entry->rows)
            lines.push_back(row->line);
}

// A null frame, a frame of another type or a null builder adds nothing.
void GCCHostCorvelWindowDebugger::listArguments(ElfDwarfFrame *frame, VariableListBuilder *builder)
{
    if (auto *gdbFrame = dynamic_cast<GDBFrame *>(frame); gdbFrame && builder)
        gdbFrame->listArguments(*builder);
}

// 16 digits make 8 bytes, 8 digits make 4.
uint32_t GCCHostCorvelWindowDebugger::addressSize() const
{
    return uint32_t(addressDigits() / 2);
}

// The slot is found by name at run time, so renaming it would break this without a compile error.
void GCCHostCorvelWindowDebugger::programExited()
{
    // After the event in progress, so the poll that read the record finishes first.
    if (hostWindow)
        QMetaObject::invokeMethod(hostWindow, "debugStopClicked", Qt::QueuedConnection);
}

QString GCCHostCorvelWindowDebugger::chooseProcess()
{
    // The wait cursor of the starting session would stay over the dialog.
    QApplication::restoreOverrideCursor();
    HostProcessesDialog dialog(hostWindow);
    dialog.setWindowTitle(QStringLiteral("Attach"));
    dialog.setFilterText(programFileName);
    // Cancelling the dialog gives a null string instead of a process number.
    return dialog.exec() == QDialog::Accepted ? dialog.processId() : QString();
}
