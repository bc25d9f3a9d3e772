#pragma once
// The main window of the IDE run for host programs: one target (this machine) that is always
// connected, the host's GCC-style diagnostics, and one debugger for its whole life, polled by a
// 1 ms timer while the program runs, with the program's terminal in the debug terminal window.
#include "CorvelWindow.h"

class FileType;
class DebugTerminalWidget;
class GDBHostDebugger;
class QTimer;
class HostTerminalWindow;

class HostCorvelWindow : public CorvelWindow
{
    Q_OBJECT

public:
    HostCorvelWindow(SystemMacros *macros, const QString &projectTemplateFiles);
    ~HostCorvelWindow() override;

    bool isTargetConnected() override { return true; }
    // The host's target never holds the solution's files: they may be checked at any time.
    bool canCheckProjectChanged() override { return true; }
    bool canDebug() override { return hostDebugger != nullptr; }
    bool targetCapabilityBit4() override { return false; }
    bool canVerify() override { return false; }
    DiagnosticParser *createDiagnosticParser() override;
    void deleteDiagnosticParser(DiagnosticParser *parser) override;
    bool confirmStopDebugging() override { return true; }
    bool supportsProjectSystemKind(int kind) override { return kind == 15; }
    void deleteProjectSystem() override;
    // One program at a time.
    int debugTargetCount() override { return 1; }
    // The window's debugger while a session runs.
    SymbolicDebuggerInterface *debugger() override;
    // The one debugger, session or not (null in a window without one); nothing else to walk.
    SymbolicDebuggerInterface *currentDebugger() override;
    SymbolicDebuggerInterface *firstDebugger() override;
    // Whatever program is asked for, the answer is the one debugger.
    SymbolicDebuggerInterface *findDebugger(ProjectElement *, const QString &) override;
    ProjectElement *debugSessionProjectElement() override { return debugProject; }
    QString debugSessionConfiguration() override { return debugConfiguration; }
    void startDebugging(ProjectElement *project, const QString &configuration, int flags) override;
    // Runs the program detached, without the debugger (throws HException when it cannot start).
    void executeProject(ProjectElement *project, const QString &configuration) override;
    // Nothing to verify on the host.
    void verifyProject(ProjectElement *, const QString &) override {}
    void continueExecution(bool) override;
    void breakExecution(bool) override;
    void step(bool into, bool instruction, bool) override;
    void stepOut(ElfDwarfFrame *frame) override;
    bool setNextStatement(const Path &file, int line) override;
    // Ends the session; the caller that ends it for an error shows the error itself.
    void endDebugging(bool afterError) override;

    // The file type under the suffix (unless a type has it already), with its filter entry and
    // file-dialog filter ("*." and the suffix; "*." alone for an empty one). The window owns the type.
    void registerFileType(const QString &suffix, FileType *type);

    // Text the program wrote: the first output of a session brings the terminal up.
    void terminalOutput(const QString &text);
    HostTerminalWindow *terminalWindow() const { return terminalDock; }
    DebugTerminalWidget *terminal() const;

public slots:
    void debugStopClicked() override;
    void debugRestartClicked() override {}

private slots:
    void pollDebugger();
    void terminalInputAvailable();

protected:
    // Set by the variant that has a debugger; the window does not own it.
    GDBHostDebugger *hostDebugger = nullptr;
    // Starts the debugger's session for the project; a window without a debugger has none.
    virtual void beginDebugSession(ProjectElement *, const QString &, bool) {}
    // The property of the project being debugged, or of the project in the configuration.
    QString debugProperty(const char *name, bool expand);
    QString projectProperty(ProjectElement *project, const QString &configuration, const char *name, bool expand);
    // The program's arguments from "debug_command_arguments", without the program's own name.
    QStringList programArguments(ProjectElement *project, const QString &configuration);

private:
    // Ends the session for an error and shows it.
    void endDebuggingFor(const QString &error);
    void setStartupBreakpoints();
    // Runs a command of the running session; its failure ends the session when GDB is lost.
    template <typename Command> void runCommand(Command command);

    QTimer *debugTimer = nullptr;
    HostTerminalWindow *terminalDock = nullptr;
    bool firstOutput = true;
    ProjectElement *debugProject = nullptr;
    QString debugConfiguration;
};
