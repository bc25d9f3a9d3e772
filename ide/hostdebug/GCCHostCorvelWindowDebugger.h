#pragma once
// The host window's debugger: the GDB session with its start read from the debugged project's
// properties and the host settings, the program's terminal shown in the window, the threads
// window's columns, and the end of the program handed to the window.
#include "GDBHostDebugger.h"

class EnvironmentSettings;
class HostCorvelWindow;
class ProjectElement;
class StandardProjectSystem;

class GCCHostCorvelWindowDebugger : public GDBHostDebugger
{
public:
    // Without settings the current environment's are read; the window may be null.
    explicit GCCHostCorvelWindowDebugger(HostCorvelWindow *window = nullptr, EnvironmentSettings *settings = nullptr);

    // Starts GDB for the project's program (throws HException with the reason).
    void beginDebugSession(StandardProjectSystem *system, ProjectElement *project, const QString &configuration,
                           bool attach);
    // The session's options as the project and the settings give them.
    GDBSessionOptions sessionOptions(StandardProjectSystem *system, ProjectElement *project,
                                     const QString &configuration);

    void terminalOutput(const QString &text) override;
    // "Debug Terminal/TTY" and "Debug Terminal/Debug Terminal Command Line".
    QString terminalTTY() override;
    QString terminalCommandLine() override;
    // "ID", "Location", "Address", "State": the cells each thread gives by column 0 to 3.
    QStringList threadColumnNames() const override;
    // The threads are GDB's list: the threads window shows them without its script.
    bool guardThreadRefresh() const override { return false; }
    uint64_t registerWriteMask(uint32_t) override { return ~uint64_t(0); }
    QStringList programFileNames() override { return {programFileName}; }
    QStringList sourceFileNames() override;
    // The program, when GDB has a line table for the file.
    QStringList programFilesForSource(const Path &file) override;
    void sourceLinesWithCode(const QString &programFile, const QString &sourceFile, std::vector<int32_t> &lines) override;
    void listArguments(ElfDwarfFrame *frame, VariableListBuilder *builder) override;
    // Bytes of an address: half the hexadecimal digits shown; pointers are as wide.
    uint32_t addressSize() const override;
    int pointerSize() const override { return int(addressSize()); }
    QStringList registerGroupNames() override { return {QStringLiteral("CPU")}; }
    // GDB's one group is shown and open from the start.
    void registerGroupDefaults(const QString &, bool &visible, bool &open) override { visible = open = true; }

protected:
    void programExited() override;
    QString chooseProcess() override;

private:
    QString setting(const char *key) const;
    // The expanded terminal command line of a debug session, or empty when its program cannot be
    // found: the program then runs in the IDE's own Debug Terminal, as with an empty setting, and
    // the build log says so once for that program.
    QString runnableTerminalCommandLine(const QString &commandLine);

    HostCorvelWindow *hostWindow;
    EnvironmentSettings *settings;
    // The last text entered in the remote attach dialog.
    QString rememberedRemoteProcessId;
    // The missing terminal program the build log last told of.
    QString notedMissingTerminal;
};
