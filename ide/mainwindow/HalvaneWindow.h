#pragma once
// The main window of the IDEs that connect to targets: it keeps the project and configuration of
// the running debug session, decides whether a solution may close, names the connected target and
// gives target scripts the window's objects. The target kinds' windows build on it.
#include "CorvelWindow.h"
#include "DebugProjectEntry.h"

#include <target/loadfiles/ProjectLoadFileListHelperFunctions.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CorvelAction;
class CorvelComboAction;
class CorvelComboBox;
class CorvelPopupMenu;
class DebuggerBreakpoint;
class ElfDwarfFrame;
class DebuggerTargetInterface;
class EnvironmentPropertyValue;
class HException;
class LoadFileFactory;
class LoadFileInterface;
class MemoryMap;
class MyImportProjectHelperFunctionsImpl;
class ProjectLoadFileList;
class TargetInterface;
class TargetInterfaceFactory;
class XMLDocument;
class XMLElement;
class QTimer;

class HalvaneWindow : public CorvelWindow, public ProjectLoadFileListHelperFunctions
{
    Q_OBJECT
    // The last connected target, kept in the session so that the next one can connect and the
    // target actions can be enabled before it does.
    Q_PROPERTY(QString autoConnectTarget READ autoConnectTarget WRITE setAutoConnectTarget)
    Q_PROPERTY(uint autoConnectCapabilities READ autoConnectCapabilities WRITE setAutoConnectCapabilities)

public:
    ~HalvaneWindow() override;

    // The project of the running debug session; null when none runs.
    using CorvelWindow::debugSessionProject;
    ProjectElement *debugSessionProject() const { return sessionProject; }
    ProjectElement *debugSessionProjectElement() override { return sessionProject ? sessionProject : debugTarget; }
    // The session's configuration; the build configuration when none runs, as the source lookups expect.
    QString debugSessionConfiguration() override;

    // The target the window is connected to, as the debugger sees it; null when none.
    virtual DebuggerTargetInterface *connectedDebuggerTarget() { return nullptr; }
    // Closes the solution unless a build or a debug session runs (the refusal is shown under the
    // action's name); true when it was closed. Every way of closing a solution comes here.
    using CorvelWindow::closeSolution;
    virtual bool closeSolution(const QString &actionText);
    bool canCloseSolution(const QString &actionText) final { return closeSolution(actionText); }
    // With the window's own objects the packages folder's scripts and, while a target is
    // connected, the target's functions as "TargetInterface"; the layers above add theirs.
    virtual void registerTargetScriptObjects(ESContext *context);
    // Every script context of the IDE gets the target edition's objects.
    void registerScriptObjects(ESContext *context) override;
    // The status-bar fields' menus and double clicks, in the disconnected state.
    void makeConnections() override;
    // JTAG scripts (".jam", ".stapl", ".stp") play over the connected target; others as the base runs them.
    void runScript(const Path &path, const QString &text) override;
    // The Targets window's targets follow the open solution's project system.
    void solutionOpened() override;
    void solutionClosed() override;
    // The lists of additional debug projects and configurations have editors of their own.
    bool hasPropertyEditor(PropertyValue *value) override;
    PropertyEditor *createPropertyEditor(PropertyValue *value) override;
    EnvironmentOptionsDialog *createEnvironmentOptionsDialog() override;
    // Opens the files that targets download and verify; null until a window layer installs one.
    LoadFileFactory *loadFileFactory() const { return loadFiles.get(); }

    // The target the user connected from the targets window; the window never owns it.
    TargetInterface *connectedTargetInterface() const { return targetInterface; }
    // The kinds of target the user can add; none in a window without targets.
    virtual TargetInterfaceFactory *targetInterfaceFactory() { return nullptr; }
    // A target class the debug start makes through the factory and debugs on in place of the
    // user's chosen target; empty for none.
    virtual QString debugTargetOverride() { return QString(); }
    // Makes the target the window's own without connecting it (null gives it back); it is bound to
    // the active project when not null.
    void borrowTargetInterface(TargetInterface *target);
    // Makes the active project debug the JTAG device of that kind at that chain position; only
    // windows whose projects know JTAG chains keep it.
    virtual void setTargetDebugInterfaceType(int, unsigned, unsigned, unsigned, unsigned) {}
    // Disconnects the connected target (the flag: the connection is known to be lost; a target's
    // disconnect takes no flag); the window ends up not connected even when the target's disconnect
    // throws, which then reaches the caller.
    void disconnectTargetInterface(bool flag);
    // After the target was disconnected: the status label, the timers and the debug projects.
    void targetDisconnected();
    // Ends the debug session and the connection after the connection failed, with the reason shown.
    void targetConnectionFailed(const QString &reason);
    // The project leaves the debug session: its light turns grey and the reason goes to the target log.
    void debugProjectFailed(DebugProjectEntry *entry, const QString &message);
    virtual void updateTargetActions();
    // The I/O server's errors while the target works or a session runs: the program is stopped
    // and the user told; otherwise they are dropped.
    virtual void targetServerError(const QString &message);
    // Offers the connections of the target named by "debug_target_connection" as the choices of
    // "debug_target_connection_string"; other property classes are left alone.
    void refreshConnectionStringChoices(ProjectElement *element, const QString &configuration,
                                        const PropertyClass *propertyClass);
    virtual void refreshPropertyClass(ProjectElement *element, const QString &configuration,
                                      const PropertyClass *propertyClass);
    void propertyValueSet(ProjectElement *element, const QString &configuration,
                          const PropertyClass *propertyClass) override;
    // Options that reach the compilation commands or the package dependencies bring them up to date.
    void propertyChanged(ProjectElement *element, const QString &configuration,
                         const PropertyClass *propertyClass) override;
    // ARM windows connect only for an executable project.
    virtual bool connectRequiresExecutable() { return false; }
    // The debugger of one debug project over the target; null where the window has none.
    virtual SymbolicDebuggerInterface *createDebugger(ProjectElement *project, const QString &configuration,
                                                      TargetInterface *target);
    virtual void deleteDebugger(ProjectElement *project, SymbolicDebuggerInterface *debugger);
    void showTargetLog(bool clear);
    // Runs the steps of the explorer's chosen loader entry on the project's load files over the
    // connected target: unlock, erase, program, verify and lock, as the entry's identifier selects.
    void programProject(ProjectElement *project, const QString &configuration) override;
    void selectDebugProject(ProjectElement *project, const QString &configuration);

    // The debug projects of the connection, in creation order; the current one is null while
    // no target is connected.
    const std::vector<std::unique_ptr<DebugProjectEntry>> &debugProjectEntries() const { return debugProjects; }
    DebugProjectEntry *currentDebugProjectEntry() const { return currentDebugProject; }
    // Walk the debug projects' debuggers with the target set to each project in turn; the walk's
    // end sets it to the current project again. One entry: its debugger, the target untouched.
    SymbolicDebuggerInterface *firstDebugger() override;
    SymbolicDebuggerInterface *nextDebugger() override;
    // The current entry's project as the solution names it; empty without one.
    QString debuggerName() override;
    // The current debug project's debugger; null without a debug session.
    SymbolicDebuggerInterface *debugger() override;
    int debugTargetCount() override { return int(debugProjects.size()); }
    // Index 0 is the current project; the others follow in list order without it.
    ProjectElement *debugSessionProject(int index, QString &configuration) override;
    // The debugger of the first entry of that project and configuration, else null.
    SymbolicDebuggerInterface *findDebugger(ProjectElement *project, const QString &configuration) override;
    // Makes another entry of that project and configuration current; nothing with one entry.
    void switchToDebugProject(ProjectElement *project, const QString &configuration) override;
    // While the target works or a program is debugged: "Stop debugging?"; Yes stops the debugger.
    bool confirmStopDebugging() override;
    // Ends the debug session of every debug project; after an error the target is halted and the
    // current project stays current.
    void endDebugging(bool afterError) override;
    void targetStopped() override;
    void selectCallFrame(int index) override;
    // An edited value shows in the switch-frame combo too, at the selected frame.
    void refreshDebugValues() override;
    void updateDebugActions() override;
    void updateTargetFrame() override;
    // The cycle-counter label's count, for targets that count cycles or instructions.
    void updateCycleCounterText();

    // Debug start over the connected target, connecting the remembered one first: symbols,
    // reset, download and start-up breakpoints for every debug project, then the poll takes over.
    // Mode bits: 1 or 2 reset, 2 download, 4 stop at the first instruction; neither 1 nor 2 attaches.
    void startDebugging(ProjectElement *project, const QString &configuration, int mode) override;
    void executeProject(ProjectElement *project, const QString &configuration) override
    {
        debugExecuteVerify(project, configuration, true);
    }
    void verifyProject(ProjectElement *project, const QString &configuration) override
    {
        debugExecuteVerify(project, configuration, false);
    }
    // The completion breakpoint (the first alternative that can be set) and the initial one, in
    // the current debugger.
    void setStartupBreakpoints(ProjectElement *project, const QString &configuration);
    // The load files of the projects named by "debug_load_additional_projects" and their debug names.
    void collectAdditionalLoadProjects(ProjectElement *project, const QString &configuration, LoadFileList &records,
                                       QStringList &names);
    // Run control of the current debug project, or of all of them; the window's commands reach
    // them through the variant's run-control virtuals.
    void debugContinue(bool all);
    void debugBreak(bool all);
    void debugStep(bool into, bool byInstruction, bool all);
    void debugStepOut(ElfDwarfFrame *callerFrame);
    void continueExecution(bool all) override;
    void breakExecution(bool all) override;
    void step(bool into, bool byInstruction, bool all) override;
    void stepOut(ElfDwarfFrame *callerFrame) override;
    // The target I/O server's requests: halt and exit while a program runs or is debugged, loaded
    // and unloaded files.
    virtual void targetHalt();
    virtual void targetExit();
    virtual void setDebugLoadBreakpoint(const QString &file, uint64_t loadAddress, const QString &symbol);
    virtual void debugFileUnloaded(const QString &file);
    void showDebugTerminalOnce();
    // The window's own checks and services around a debug start; windows without a debug I/O
    // server have none.
    virtual bool checkTargetProcessor(ProjectElement *, const QString &) { return true; }
    virtual bool openDebugTerminalLog(ProjectElement *, const QString &, bool) { return true; }
    // Closes what the last program left open; the arguments are the next one's command line, and
    // its files live in the folders (the first is where its relative paths resolve).
    virtual void resetTargetIOServer(const QStringList &, const QStringList &) {}
    virtual QWidget *debugTerminalWindow() { return nullptr; }
    virtual void clearDebugTerminal() {}
    CorvelComboAction *debugProjectAction() const { return switchProjectAction; }
    CorvelComboBox *debugProjectCombo() const { return switchProjectCombo; }
    CorvelComboBox *debugFrameCombo() const { return switchFrameCombo; }
    CorvelPopupMenu *debugProjectMenu() const { return switchProjectMenu; }
    // "halvane-debug-timer": its ticks poll the debuggers while a program runs.
    QTimer *debugPollTimer() const { return debugTimer; }
    // Whether the target runs its program only while the window polls it (a simulator); a program
    // started without the debugger on such a target runs under "halvane-execute-timer" to its end.
    virtual bool targetRunsOnlyWhenPolled(TargetInterface *) { return false; }
    QTimer *executePollTimer() const { return executeTimer; }
    bool isExecutingProgram() const;
    QString lastConnectedTargetName() const { return lastTargetName; }

    QString autoConnectTarget();
    void setAutoConnectTarget(const QString &name);
    uint autoConnectCapabilities();
    void setAutoConnectCapabilities(uint bits) { lastTargetCapabilities = bits; }

    // Capability queries: the connected target's bits, else the last connected target's.
    bool targetBusy() override;
    bool isTargetConnected() override;
    bool canConnectTarget();
    // The debug commands offer a start only when a start has a target to connect.
    bool hasDebugTarget() override { return canConnectTarget(); }
    bool canDebug() override { return (targetCapabilities() & 0x20) != 0; }
    bool canAttach() override { return (targetCapabilities() & 0x400) != 0; }
    bool canRun() override { return (targetCapabilities() & 0x40) != 0; }
    bool canLoad() override { return (targetCapabilities() & 0x4) != 0; }
    bool canVerify() override { return (targetCapabilities() & 0x20008) == 0x8; }
    bool canAccessMemory() override;

    // Load files: erased, programmed and (when enabled) verified, in address order; files that
    // are not loadable are left out. Throws HException for overlapping files and target failures.
    void downloadLoadFiles(LoadFileList &files, bool allowDifferential);
    // Verifies the loadable files; the first mismatch offers a comparison and ends the verify.
    void verifyLoadFiles(LoadFileList &files, bool allowDifferential, bool reportSuccess, bool afterDownload);
    void downloadSingleLoadFile(LoadFileInterface *file, const QString &fileName);
    void verifySingleLoadFile(LoadFileInterface *file, const QString &fileName, bool reportSuccess,
                              bool afterDownload);
    // Frees the files' section data, so that the next use reads them again, and lets the target
    // put its software breakpoints into them.
    void releaseLoadFileData(LoadFileList &files);
    bool isDownloading() const { return downloading; }
    // The menus' files are made here; exists while a solution is open.
    ProjectLoadFileList *menuLoadFileList() const { return loadFileList.get(); }
    CorvelPopupMenu *targetDownloadMenu() const { return downloadMenu; }
    CorvelPopupMenu *targetVerifyMenu() const { return verifyMenu; }

    // ProjectLoadFileListHelperFunctions: the user gives a raw image's load address.
    bool loadAddress(uint64_t &address) override { return askLoadAddress(address); }
    bool startAddress(uint64_t &address) override { return defaultLoadAddress(address); }
    // No entry address of the window's own: 0.
    bool defaultLoadAddress(uint64_t &address);
    bool askLoadAddress(uint64_t &address);

    // The register description of the target's project, shared by path and counted: its register
    // definition file (an SVD file or a memory map), else its memory map file when that has register
    // groups, else the core's built-in description. Null with the reason in error.
    MemoryMap *registerMap(QString &error);
    // The cached description of that path with one use more; null when none is cached.
    MemoryMap *findRegisterMap(const QString &path);
    // One use less; the description goes when none is left. Other maps are left alone.
    virtual void releaseMemoryMap(MemoryMap *map);
    // The window layers that know SVD files and cores read them; the base knows neither.
    virtual MemoryMap *loadRegisterDescription(ProjectElement *, const QString &, const QString &) { return nullptr; }
    virtual MemoryMap *createCoreRegisterDescription(ProjectElement *, const QString &) { return nullptr; }
    // "debug_cpu_registers_file" of the target's project; "Failed to load " and the path when it
    // cannot be read. The caller gives the document back through deleteXMLDocument.
    XMLDocument *loadCPURegisters(QString &error);
    // Whether an element of that description applies to the connected target's project: its
    // "property"/"value" and "property2"/"value2" conditions, the properties macro-expanded in the
    // target's configuration; without a target bound to a project, those of the debugged project.
    virtual bool propertyConditionHolds(const XMLElement *element);
    void deleteXMLDocument(XMLDocument *document);
    // The threads window's script answers for the debugger.
    bool threadsScriptAvailable();
    uint64_t threadLocalStorage();
    QString threadName(uint32_t id);
    // A new helper object for one import command, owned by the caller; null where the window
    // imports nothing.
    virtual MyImportProjectHelperFunctionsImpl *createImportHelper() { return nullptr; }
    // File > Import Project: the variant's plug-in turns the chosen file into a solution, which opens.
    void importProjectWith(const QString &variant);

public slots:
    // The switch-frame combo lists the frames of a stop, outermost first, the innermost current.
    void updateDebugState() override;
    // A thread switch gives other frames: the switch-frame combo lists the new thread's.
    void refreshDebugState() override;
    void fileImportProjectEclipsedClicked() { importProjectWith(QStringLiteral("Eclipse")); }
    void fileImportProjectGPDSCClicked() { importProjectWith(QStringLiteral("GPDSC")); }
    void fileImportProjectIARClicked() { importProjectWith(QStringLiteral("IAR")); }
    void fileImportProjectKeilClicked() { importProjectWith(QStringLiteral("Keil ARMCC")); }
    void fileImportProjectKeil2Clicked() { importProjectWith(QStringLiteral("Keil ARMCLANG")); }
    void fileImportProjectCMakeGeneratedNinjaClicked() { importProjectWith(QStringLiteral("Ninja")); }
    // Slots of this window too, so that connections by name made against it find them here.
    void saveSettings() override { CorvelWindow::saveSettings(); }
    void editorSaved(Edit *edit) { CorvelWindow::editorSaved(edit); }
    // Connects the target for the project and configuration, after disconnecting the connected
    // one; a null target only disconnects. Interactive: a debug session stops only when the user
    // agrees, and errors are shown instead of thrown.
    virtual void connectTargetInterface(TargetInterface *target, bool interactive, ProjectElement *project,
                                        const QString &configuration);
    // A change of the build configuration drops the connection, after asking while a session runs.
    void buildConfigurationChanged(ProjectElement *project, const QString &configuration) override;
    void showTargetError(const QString &text);
    void logTargetError(const QString &text);
    void pollExternalDisconnection();
    // The status-bar target field's menu: the targets window's Connect menu at the point.
    void targetContextMenuRequested(const QPoint &point);
    void environmentPropertyChanged(EnvironmentPropertyValue *value);
    void targetDownloadMenuAboutToShow();
    void targetVerifyMenuAboutToShow();
    void downloadLoadFile(int type);
    void verifyLoadFile(int type);
    // Upload a range of the connected target's memory to a file, or compare a load file with it.
    void showUploadDialog();
    void showCompareDialog();
    // Execute (download and run free) or verify the project's load files over the target.
    void debugExecuteVerify(ProjectElement *project, const QString &configuration, bool execute);
    void debugRestartClicked() override;
    // Stops a running download; otherwise ends the session (disconnecting when the setting asks).
    void debugStopClicked() override;
    // One tick of the debug timer: asks the debug projects' debuggers whether they stopped.
    virtual void pollDebugger();
    // One tick of the execute timer: the program started without the debugger runs on.
    virtual void pollExecutedProgram();
    void switchProjectSelected(int index);
    // The frame combo lists the outermost frame first.
    void switchFrameSelected(int index);
    void switchThreadSelected(int) {}
    void switchProjectMenuAboutToShow();
    // The connected target's count of cycles or instructions; 0 without a target.
    qulonglong cycleCount();
    void cycleCounterReset();
    void cycleCounterPause();
    void cycleCounterStart();
    void cycleCounterMenuRequested(const QPoint &point);

protected:
    HalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles);

    void setLoadFileFactory(std::unique_ptr<LoadFileFactory> factory);
    // Made with the solution's project system and gone with it.
    void setMenuLoadFileList(std::unique_ptr<ProjectLoadFileList> list);
    void setDebugSession(ProjectElement *project, const QString &configuration);
    void clearDebugSession() { setDebugSession(nullptr, QString()); }
    // The project's value of the named property; empty without a solution or such a property.
    QString projectProperty(ProjectElement *project, const char *name, const QString &configuration, bool expand);
    // A debug session, a target operation or a program run without the debugger.
    bool programRunning();

    // The first text of a debug start through the target's terminal callback shows the terminal.
    bool showTerminalOnTargetOutput = false;

private:
    // The switch-frame combo lists the call stack's frames, outermost first; empty unless stopped.
    void listSwitchFrames();
    // Lists them with the innermost frame current.
    void showSwitchFrames();
    unsigned targetCapabilities();
    // The text of a target error, rich text made plain.
    static QString messageOf(const HException &error);
    bool isExecutable(ProjectElement *project, const QString &configuration);
    ProjectElement *activeProjectElement();
    void addDebugProject(ProjectElement *project, const QString &configuration);
    void connectAdditionalProjects(ProjectElement *project, const QString &configuration);
    void showConnectedStatus();
    // The output window's Target page, brought forward.
    void bringTargetLogForward();
    // Runs the target's connect steps; an HException leaves them with the target disconnected.
    void connectTarget(TargetInterface *target, bool interactive, ProjectElement *project,
                       const QString &configuration);
    void fillLoadFileMenu(CorvelPopupMenu *menu, const char *verb, bool available, const char *unavailable);
    // The chosen file of the menu's type, or an empty text after Cancel.
    QString chooseLoadFile(int type, const char *purpose);
    void withMenuLoadFile(int type, const char *purpose, const std::function<void(LoadFileInterface *, const QString &)> &use);
    // Throws HException when no target of the window's own is connected.
    void requireConnectedTarget();
    // The target's load bracket with the window's mode and actions brought up to date around it.
    void beginTargetLoad(const void *context);
    void endTargetLoad();
    void compareWithTarget(LoadFileInterface *file, const std::string &fileName);
    // The lights of the debug projects from their debuggers' polls.
    void refreshDebugProjectLights();
    void pollDebugProjects();
    // The light of each entry with a field of its own, the current one emphasised.
    void showDebugProjectLights();
    // Reset and pause while the target counts, start while it does not.
    void enableCycleCounterActions();
    void setCycleCounterActions(bool counting);
    // Sets both switch-project boxes without their signals.
    void showCurrentDebugProject(int index);
    // The switch-project boxes list the debug projects by their debug names.
    void fillDebugProjectCombos();
    void removeDebugProjectItem(const QString &name);
    int debugProjectIndex(const DebugProjectEntry *entry) const;
    QString debugProjectTitle(const DebugProjectEntry *entry);
    // Makes the entry current, the target pointed at its project.
    void makeCurrent(DebugProjectEntry *entry);
    // The additional configurations of the main project that the start and execute read.
    QStringList additionalConfigurations(ProjectElement *project, const QString &configuration);
    // The entry's program and load files, its symbols loaded when asked.
    void collectLoadFiles(DebugProjectEntry &entry, ProjectElement *project, const QStringList &configurations,
                          QStringList &loadedNames, bool loadSymbols);
    void loadSymbolsOf(DebugProjectEntry &entry, const LoadFileList &records, size_t from);
    void loadExternalSymbols(DebugProjectEntry &entry);
    void applyStartLocation(DebugProjectEntry &entry);
    // The loaded program's terminal: the transcript hidden, the terminal cleared and its log opened
    // as the settings and the project ask.
    void prepareDebugTerminal(ProjectElement *project, const QString &configuration);
    // Every loader configuration in turn: download (or verify) the entry's files.
    void loadThroughLoaders(DebugProjectEntry &entry, bool download, bool allowDifferential);
    void startDebugProjects(ProjectElement *project, const QString &configuration, int mode);
    // Connects the named target when none is, or the window's substitute target when it names
    // one; false when none is connected afterwards.
    bool ensureConnected(const QString &targetName, ProjectElement *project, const QString &configuration);
    // Connects a target of the class, made by the factory, unless one made so is connected;
    // false when none is connected afterwards.
    bool ensureSubstituteConnected(const QString &className, ProjectElement *project, const QString &configuration);
    // The project and configuration the connected target is bound to, else the debug session's.
    ProjectElement *registerDescriptionProject(QString &configuration);
    MemoryMap *cacheRegisterMap(const QString &path, std::unique_ptr<MemoryMap> map);
    DebuggerBreakpoint *startupBreakpoint(SymbolicDebuggerInterface *current, ProjectElement *project,
                                          const QString &configuration, const QString &expression);
    // The first alternative of "debug_startup_completion_point" that can be set, made the debugger's
    // start-up completion breakpoint; null when none is.
    DebuggerBreakpoint *setStartupCompletionBreakpoint(SymbolicDebuggerInterface *current, ProjectElement *project,
                                                       const QString &configuration, QString &completionPoint);
    // Both start-up breakpoints in that debugger.
    void setStartupBreakpointsIn(SymbolicDebuggerInterface *current, ProjectElement *project,
                                 const QString &configuration);
    // A program started without the debugger, on a target that runs only when polled, runs under
    // the window's poll with the terminal ready, as a debugged one would; its end is the reason
    // ("exit" for its own end, empty when it halted).
    void startExecuteRun(ProjectElement *project, const QString &configuration);
    // Acts on each selected debug project but the current one, each over its own target binding.
    void forOtherDebugProjects(DebugProjectEntry *current, const std::function<bool(const DebugProjectEntry &)> &selected,
                               const std::function<void(DebugProjectEntry *)> &act);
    // The program's first output raises the terminal, and its command line is "debug_command_arguments"
    // split at spaces, in a debug start and a run alike.
    void serveProgramIO(ProjectElement *project, const QString &configuration);
    void endExecuteRun(const QString &reason);
    // Ends the run, if one goes on, and takes its symbols from the debuggers.
    void stopExecuteRun();

    ProjectElement *sessionProject = nullptr;
    QString sessionConfiguration;
    std::unique_ptr<LoadFileFactory> loadFiles;
    std::unique_ptr<ProjectLoadFileList> loadFileList;
    TargetInterface *targetInterface = nullptr;
    // The debug start's substitute target (made for debugTargetOverride), owned by the window; it
    // outlives the debug projects that use it.
    std::unique_ptr<TargetInterface> substituteTarget;
    QString substituteClass;
    QString lastTargetName;
    unsigned lastTargetCapabilities = 0;
    QTimer *externalDisconnectTimer = nullptr;
    std::vector<std::unique_ptr<DebugProjectEntry>> debugProjects;
    DebugProjectEntry *currentDebugProject = nullptr;
    size_t debugProjectIterator = 0;
    CorvelPopupMenu *downloadMenu = nullptr;
    CorvelPopupMenu *verifyMenu = nullptr;
    CorvelAction *uploadAction = nullptr;
    CorvelAction *compareAction = nullptr;
    QTimer *debugTimer = nullptr;
    QTimer *executeTimer = nullptr;
    CorvelComboAction *switchProjectAction = nullptr;
    CorvelComboBox *switchProjectCombo = nullptr;
    CorvelComboBox *switchFrameCombo = nullptr;
    CorvelPopupMenu *switchProjectMenu = nullptr;
    CorvelAction *cycleCounterResetAction = nullptr;
    CorvelAction *cycleCounterPauseAction = nullptr;
    CorvelAction *cycleCounterStartAction = nullptr;
    struct RegisterMapEntry {
        std::unique_ptr<MemoryMap> map;
        int useCount;
        // A memory map without register groups keeps no map, only the time of the file it read.
        qint64 fileTime = 0;
    };
    // By file path; the empty path holds the core's built-in description.
    std::map<QString, RegisterMapEntry> registerMaps;
    bool downloading = false;
    bool pollInProgress = false;
    bool debugTerminalPending = false;
};
