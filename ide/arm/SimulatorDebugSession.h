#pragma once
// One program debugged on the suite's simulator from the IDE: the target connected and loaded,
// the ARM debugger over it, the program's debug I/O served into the debug terminal, and the
// program run in batches from the window's poll until it stops.
#include <debugger/arm/core/HalvaneDebuggerHelperFunctions.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerProjectHelperFunctions.h>
#include <target/loadfiles/ProjectLoadFileListHelperFunctions.h>

#include <base/loadfile/LoadFileList.h>

#include <QString>
#include <functional>
#include <memory>

class ARMDebugger;
class ARMSimulatorTargetInterface;
class CodeEdit;
class DebuggerTargetInterface;
class DebuggerBreakpoint;
class DebugTerminalInterface;
class ElfDwarfFiles;
class ElfDwarfFrame;
class LoadFileFactory;
class LoaderDebuggerTarget;
class Path;
class ProjectElement;
class ProjectLoadFileList;
class SimulatorTargetHelperFunctions;
class StandardProjectSystem;
class SymbolicDebuggerInterfaceHelpers;
class TargetIOServer;

class SimulatorDebugSession : public ElfDwarfDebuggerProjectHelperFunctions,
                              public HalvaneDebuggerHelperFunctions,
                              public ProjectLoadFileListHelperFunctions
{
public:
    // What the session tells the window: the program stopped, and errors of the debugger.
    struct Window
    {
        std::function<void()> stopped;
        std::function<void(const QString &)> error;
    };

    // The program files come from the window's cache, the project's load files from its factory.
    SimulatorDebugSession(StandardProjectSystem *system, ProjectElement *project, const QString &configuration,
                          SymbolicDebuggerInterfaceHelpers *debuggerHelpers, DebugTerminalInterface *terminal,
                          TargetIOServer &server, ElfDwarfFiles *files, LoadFileFactory *factory, Window window);
    ~SimulatorDebugSession() override;

    // Connects, loads the project's files (unless flags lack bit 2) and starts the program: it
    // stops at the first instruction with bit 4, at the start-up completion point with bit 1, and
    // runs on past it otherwise.
    void start(int flags);
    // One batch of the running program; reports a stop through the window.
    void poll();
    bool isRunning() const { return running; }
    ARMDebugger *debugger() const { return armDebugger.get(); }
    ARMSimulatorTargetInterface *target() const { return simulator.get(); }
    DebuggerTargetInterface *debuggerTargetInterface() const;

    void continueExecution();
    void breakExecution();
    void step(bool into, bool instruction);
    void stepOut(ElfDwarfFrame *caller);
    // A temporary breakpoint at the editor's caret line; false when the line has no code.
    bool runToLine(const QString &programFile, const Path &sourceFile, int line);
    bool setNextStatement(const QString &programFile, const Path &sourceFile, int line);

    // ElfDwarfDebuggerHelpers.
    StandardProjectSystem *projectSystem() override { return system; }
    ProjectElement *debugProject() override { return project; }
    QString debugConfiguration() override { return configuration; }
    void reportError(const QString &text) override { window.error(text); }
    // HalvaneDebuggerHelperFunctions.
    void debugIORequest(TargetMemoryInterface *memory, uint32_t operation, uint32_t parameter, bool aligned) override;
    uint32_t semihostRequest(TargetMemoryInterface *memory, uint32_t r0, uint32_t r1) override;
    void displayError(const QString &text) override { window.error(text); }
    // ProjectLoadFileListHelperFunctions: files load where they were linked.
    bool loadAddress(uint64_t &address) override;
    bool startAddress(uint64_t &address) override;

private:
    QString projectValue(const char *name, bool expand);
    uint32_t evaluate(const QString &expression);
    void resumed() { running = true; }

    StandardProjectSystem *system;
    ProjectElement *project;
    QString configuration;
    TargetIOServer &server;
    Window window;
    int startFlags = 0;
    bool running = false;
    std::unique_ptr<SimulatorTargetHelperFunctions> targetHelper;
    ElfDwarfFiles *elfFiles;
    LoadFileFactory *loadFileFactory;
    std::unique_ptr<ProjectLoadFileList> projectLoadFiles;
    LoadFileList loadFiles;
    std::unique_ptr<ARMSimulatorTargetInterface> simulator;
    // Outlives the debugger that reads memory through it.
    std::unique_ptr<LoaderDebuggerTarget> debuggerTarget;
    std::unique_ptr<ARMDebugger> armDebugger;
    DebuggerBreakpoint *startupBreakpoint = nullptr;
};
