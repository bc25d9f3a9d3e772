#pragma once
// The command-line loader's application object: reads the command line, opens the solution and
// picks the project and configuration, selects, configures and connects the target, downloads and
// verifies, then starts the program or runs a debug or serve session on the console.
#include "Loader.h"
#include "LoaderRunHost.h"
#include "TerminalExpressionPrinter.h"

#include "base/qtx/ArgParse.h"
#include "script/hosts/WScriptESClass.h"
#include "script/hosts/ZuvikSysESClass.h"
#include "debugger/frontend/HalvaneDebuggerHelperFunctions.h"
#include "debugger/elfdwarf/ElfDwarfDebuggerProjectHelperFunctions.h"
#include "base/memmap/TargetPropertyFilter.h"
#include "target/loadfiles/ProjectLoadFileListHelperFunctions.h"

#include <QStringList>
#include <cstdio>
#include <memory>

class ARMDebugger;
class LoaderDebuggerTarget;
class ARMProjectSystem;
class ARMTargetInterfaceFactory;
class DebuggerBreakpoint;
class DorrinProjectTargetInterfaceHelperFunctions;
class ElfDwarfFiles;
class ElfDwarfLoadFileFactory;
class EnvironmentSettings;
class LoadFileInterface;
class TargetInterface;
class ProjectElement;
class ProjectLoadFileList;
class StandardProjectSystem;
class SystemMacros;
class TextTargetIOServerTerminal2;

class System : public QTx::ArgParse,
               public ProjectLoadFileListHelperFunctions,
               public TargetPropertyFilter,
               public HalvaneDebuggerHelperFunctions,
               public ElfDwarfDebuggerProjectHelperFunctions,
               public LoaderRunHost,
               public TerminalExpressionPrinter
{
public:
    // The process's one System, made with the macro table on first use.
    static System &instance(SystemMacros *macros);
    // Tests make their own; a program uses instance().
    explicit System(SystemMacros *macros);
    ~System() override;

    // The whole command line, program path first; the exit status.
    int run(const QStringList &arguments);
    // Ends the target's sessions and the debugger while the project system and the property
    // classes they read still exist; a program calls it before it returns from main, on every
    // way out. False when the target failed to let go, which the error output shows if asked
    // (after a failure already reported, a lost probe failing again is no news).
    bool endSessions(bool reportFailure = true);

    void setToolName(const QString &name) { toolName = name; }
    // The simulator host's settings of its run.
    void setEndSymbol(const QString &symbol) { endSymbol = symbol; }
    void setRecordingOptions(bool countExecutions, bool trace);
    void setTraceStream(FILE *stream) { traceStream = stream; }
    // A project system present when the run starts is used instead of making one.
    void setProjectSystem(std::unique_ptr<ARMProjectSystem> system);

    QString configurationName() const { return buildConfiguration; }
    StandardProjectSystem *projectSystem() override;
    QString fileType() const { return loadFileType; }
    bool loadAddress(uint64_t &address) override;
    bool startAddress(uint64_t &address) override { return loadAddress(address); }
    Loader &loader() { return debugLoader; }
    ARMTargetInterfaceFactory *targetFactory() const { return factory.get(); }

    // Debug and serve runs.
    void runDebugSession(const QString &startText);
    void pollTarget();
    void keepAlive() override;
    // Runs the text in a fresh script context; the completion object's properties as (name, value) texts.
    // A file name makes the script's errors name it and their line.
    bool runScript(const QString &text, QStringList &results, const QString &fileName = QString());
    void runScriptText(const QString &text);
    void runScriptFile(const QString &path);
    void printExecutionCounts(FILE *stream);
    void printTrace(FILE *stream);

    // LoaderRunHost.
    QStringList runScript(const QString &text, const QString &filePath) override;
    void setLastTargetError(const QString &text) override { lastTargetError = text; }
    uint32_t evaluateExpression(const QString &expression) override;
    TextTargetIOServerTerminal *terminal() override;

    // The debugger's callbacks.
    void debugIORequest(TargetMemoryInterface *memory, uint32_t operation, uint32_t parameter, bool aligned) override;
    uint32_t semihostingRequest(TargetMemoryInterface *memory, TargetMemoryInterface *secondMemory, uint32_t operation,
                                uint32_t parameter, bool doubleAligned, bool is64Bit, bool argumentList64Bit) override;
    int debugIOCommand(TargetMemoryInterface *memory, int command, int value, uint32_t address,
                       uint32_t length) override;
    void resetDebugIO(const QStringList &arguments) override;
    void displayError(const QString &text) override;
    bool disassemblyShowLabels() const override;
    bool disassemblyShowSource(uint64_t address, int instructionSet) const override;
    QString sourceLineText(const QString &file, int line) const override;
    XMLDocument *loadCPURegisters(QString &error) override { return loadCpuRegistersFile(error); }
    void releaseCPURegisters(XMLDocument *document) override;
    bool acceptsRegisterGroup(const XMLElement *element) const override { return propertyConditionHolds(element); }
    // Whether the element's "property" names a target project property holding one of its "value" texts.
    bool propertyConditionHolds(const XMLElement *attributes) const { return acceptsElement(attributes); }
    // The project's "debug_cpu_registers_file" read through the preprocessor with the system's
    // macros; null with "Failed to load " and the path in error when it cannot be read.
    XMLDocument *loadCpuRegistersFile(QString &error);
    ProjectElement *debugProject() override { return project; }
    QString debugConfiguration() override { return buildConfiguration; }
    void reportError(const QString &text) override;
    QString expressionText(const QString &expression) override;

protected:
    void argument(const QString &word) override;
    // The prepared target's project property, unexpanded.
    bool targetProperty(const QString &name, QString *value) const override;

private:
    void addOption(const char *name, QString *target);
    void addFlagOption(const char *name, bool *target, bool value = true);
    void addEarlyOption(const char *name, QString *target);
    void buildOptionTable();
    void printUsage();
    void listFileTypes();
    void setUpEnvironment();
    void createRunObjects();
    void applyTargetProperties();
    void listTargetProperties();
    void selectProject();
    void applyProjectProperties();
    void listProjectProperties();
    void prepareTarget();
    LoadFileInterface *collectLoadFiles();
    // The executable, or a failure when it is an ELF file for another machine.
    LoadFileInterface *refuseForeignElf(LoadFileInterface *executable);
    QString startText(LoadFileInterface *executable);
    QString projectValue(const char *name, bool expand);
    // An execute breakpoint on the expression; null with the failure printed after the suffix.
    DebuggerBreakpoint *runBreakpoint(const QString &expression, const char *failureSuffix);
    // Deletes one of the run's own breakpoints and forgets it wherever it is recorded.
    void loadSymbols();
    void serveStop();
    // A target whose connection is gone ends the run with status 1; false while it is there.
    bool endIfConnectionLost(TargetInterface *target);
    // One typed or piped command, when the program is in a state to take one.
    void takeCommand();
    static bool isScriptCommand(const QString &line);
    // Whether a line calls on the "Debug" object: a command about the run, not console input.
    static bool callsDebugObject(const QString &line);

    SystemMacros *macros;
    // The script objects of every script context, installed in this order.
    Loader debugLoader;
    WScriptESClass wscript;
    ZuvikSysESClass sys;
    QString toolName = QStringLiteral("Loader");
    std::unique_ptr<EnvironmentSettings> settings;
    QStringList scriptSearchDirectories;

    QString scriptFile, loadFileType, breakSymbol, targetName, connection, solutionFile, projectName,
        buildConfiguration, installationDirectory, rootUserDirectory, packagesDirectory, templatesFile, loadAddressText,
        endSymbol, lastTargetError, loaderName;
    QStringList targetProperties, projectProperties, serveArguments{QString()}, loadFiles;
    bool listTargetProps = false, listProjectProps = false, quiet = false, verbose = false, eraseAll = false,
         download = true, verify = true, help = false, disconnectWhenFinished = true, resetOnly = false,
         serve = false, debug = false, differential = true, countExecutions = false, trace = false,
         targetsListed = false, keepTargetErrors = false;
    // From the first preparation on, every script context gets the "TargetInterface" object.
    bool targetPrepared = false;
    bool commandRunning = false;
    // A piped command set the program running: until it stops, the next lines that do not call on
    // the "Debug" object wait, as the program may yet read them as its input.
    bool pipedCommandResumed = false;
    ProjectElement *project = nullptr;
    int exitStatus = 0;

    // Outlives the target callbacks, which give the target's ELF files back to it.
    std::unique_ptr<ElfDwarfFiles> elfFiles;
    std::unique_ptr<DorrinProjectTargetInterfaceHelperFunctions> targetHelper;
    std::unique_ptr<ARMProjectSystem> armProjectSystem;
    std::unique_ptr<ElfDwarfLoadFileFactory> loadFileFactory;
    std::unique_ptr<ARMTargetInterfaceFactory> factory;
    std::unique_ptr<ProjectLoadFileList> projectLoadFiles;
    // Outlives the debugger that reads memory through it.
    std::unique_ptr<LoaderDebuggerTarget> debuggerTarget;
    std::unique_ptr<ARMDebugger> debugger;
    std::unique_ptr<TextTargetIOServerTerminal2> runTerminal;
    DebuggerBreakpoint *endBreakpoint = nullptr;
    FILE *traceStream = nullptr;
};
