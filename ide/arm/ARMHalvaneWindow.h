#pragma once
// The main window of the IDE for ARM targets: solutions of the ARM project system, GCC-style
// diagnostics, projects recorded with the ARM importance 8, and programs debugged over the target the
// user chose, with their console in the debug terminal.
#include "ARMSectionDisassembler.h"
#include <elfdwarf/ElfDwarfHalvaneWindow.h>

#include <map>
#include <memory>

class ARMCorvelProjectTargetInterfaceHelperFunctions;
class LoaderDebuggerTarget;
class ARMTargetInterfaceFactory;
class DebugTerminalWidget;
class TargetIOServer;
class TargetMemoryInterface;
class TargetIOServerWindow;
class TargetIOServerWindowServices;

class ARMHalvaneWindow : public ElfDwarfHalvaneWindow
{
    Q_OBJECT

public:
    // With cortexM only Cortex-M cores are offered.
    ARMHalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles, bool cortexM);
    ~ARMHalvaneWindow() override;
    // Ends the debug session and disconnects the target; the program calls it when its event
    // loop ends, on every way out, while what a target's disconnect reads still exists.
    void endTargetSessions();

    // The two loader-configuration lists of a project are chosen from its loader configurations.
    bool hasPropertyEditor(PropertyValue *value) override;
    PropertyEditor *createPropertyEditor(PropertyValue *value) override;
    DiagnosticParser *createDiagnosticParser() override;
    void deleteDiagnosticParser(DiagnosticParser *parser) override;
    bool supportsProjectSystemKind(int kind) override { return kind == 8; }
    // Targets 0 and 8.
    StandardProjectSystem *newProjectSystem(int target) override;
    bool createProjectSystem(int target) override;
    void deleteProjectSystem() override;
    MyImportProjectHelperFunctionsImpl *createImportHelper() override;
    // The explorer with the target, loader and memory-layout commands.
    void createProjectExplorer() override;
    // The ELF/DWARF layer's header lines, then the ARM ABI flags of e_flags and the attributes of an
    // "aeabi" ".ARM.attributes" section.
    void writeElfHeader(ElfDwarfFile *file, QStringList &lines) override;
    // ELF code sections with the ARM disassembler, for the given project's processor, labels and
    // source lines as the disassembly settings say.
    void disassembleARM(ProjectElement *project, const QString &configuration, ElfDwarfFile *file, const ElfSection *section, QStringList &lines,
                        DisassemblyLineMap *map) override;
    SectionDisassembler *sectionDisassembler() override { return &loadFileSections; }
    // Bytes held in memory that belong at address, for the element's processor; without an ARM project
    // for the core of the project at hand. No labels and no source lines.
    void disassembleBytes(ProjectElement *element, const QString &configuration, uint64_t address, uint32_t length,
                          const unsigned char *bytes, QStringList &lines, DisassemblyLineMap *context);
    StackComputer *createStackComputer(ElfDwarfFile *file) override;
    CallSiteFinder *createCallSiteFinder(ElfDwarfFile *file) override;
    // The connected target as the debug windows see it.
    DebuggerTargetInterface *connectedDebuggerTarget() override;
    TargetInterfaceFactory *targetInterfaceFactory() override;

    bool connectRequiresExecutable() override { return true; }
    // An ARM debugger over an ARM target for the project's processor; null for other targets.
    SymbolicDebuggerInterface *createDebugger(ProjectElement *project, const QString &configuration,
                                              TargetInterface *target) override;
    void deleteDebugger(ProjectElement *project, SymbolicDebuggerInterface *debugger) override;
    // A CMSIS-SVD file; for an M-profile core with the core's own groups it lacks. Null when unreadable.
    MemoryMap *loadRegisterDescription(ProjectElement *project, const QString &configuration,
                                       const QString &file) override;
    // The built-in description of the project's Cortex-M core; null for cores with an ARM state.
    MemoryMap *createCoreRegisterDescription(ProjectElement *project, const QString &configuration) override;
    void endDebugging(bool afterError) override;
    void setTargetDebugInterfaceType(int kind, unsigned preIR, unsigned postIR, unsigned preDR,
                                     unsigned postDR) override;
    bool runToLine(const Path &file, int line) override;
    bool setNextStatement(const Path &file, int line) override;

    // The main window's target services.
    TargetIOServerWindow *terminalWindow() const { return debugTerminal; }
    DebugTerminalWidget *terminal() const;
    QObject *createJavaScriptObject(QObject *parent) override;
    // The server's host services: the terminal raised once per session, printed expressions.
    TargetIOServerWindowServices &targetServices() { return *ioServices; }
    bool openDebugTerminalLog(ProjectElement *project, const QString &configuration, bool truncate) override;
    bool checkTargetProcessor(ProjectElement *project, const QString &configuration) override;
    void resetTargetIOServer(const QStringList &arguments, const QStringList &folders) override;
    QWidget *debugTerminalWindow() override;
    void clearDebugTerminal() override;
    SymbolicDebuggerInterface *currentDebugger() override { return debugger(); }
    ProjectElement *currentDebugProject() { return debugSessionProjectElement(); }
    // Empty without a debug context.
    QString currentDebugConfiguration() { return currentDebugProject() ? debugSessionConfiguration() : QString(); }
    // The program's output raises a hidden terminal once per session.
    virtual void showTerminalForOutput();
    // What the targets write to and read from the debug terminal; a byte typed as 0 to 255, -1
    // when nothing was typed.
    void writeTargetTerminal(const QString &text);
    int readTargetTerminal();
    // The debugger of the connected target's current debug project; null without one.
    SymbolicDebuggerInterface *currentDebugProjectDebugger() const;
    // The debugger's debug I/O requests and comm-channel commands, served by the window's server.
    virtual void debugIORequest(TargetMemoryInterface *memory, TargetMemoryInterface *secondMemory,
                                uint32_t operation, uint32_t parameter, bool aligned);
    virtual int debugIOCommand(TargetMemoryInterface *memory, int command, int value, uint32_t address,
                               uint32_t length);

    bool targetRunsOnlyWhenPolled(TargetInterface *target) override;
    // A property listed for the properties window gets the texts that fit the element's target first.
    void refreshPropertyClass(ProjectElement *element, const QString &configuration,
                              const PropertyClass *propertyClass) override;

    // What the disassemblers, the debugger and the analysers take of the element's processor; the
    // flags word has bit 0 for the alternative ldr/vldr disassembly and bits 1 to 3 for the XScale,
    // RP2350 and PowerQuad coprocessor names. Left as they are without an ARM project system.
    void processorOptions(ProjectElement *element, const QString &configuration, int &architecture,
                          bool &bigEndian, bool &isBE8, unsigned &flags);

public slots:
    // Later command lines of the open solution use the new installation directory.
    void corvelDirDirectoryChanged(EnvironmentPropertyValue *value);
    // The linker variant's default changes nothing the window holds.
    void linkerVariantDefaultChanged(EnvironmentPropertyValue *value);
    void pollDebugger() override;
    void pollExecutedProgram() override;

private:
    // The element's ARM architecture in the configuration; 0 without an ARM project system or element.
    int architectureOf(ProjectElement *project, const QString &configuration);
    // The ARM architecture of the project being debugged, else the active one; 0 without an ARM project.
    int projectArchitecture();
    // The architecture of the active project in the active build configuration; 0 without one.
    int activeProjectArchitecture();
    // The status of a program that ended by itself, in the status bar and the target log.
    void reportProgramExit(int status);

    bool cortexMOnly;
    ARMSectionDisassembler loadFileSections{
        [this](ProjectElement *project, const QString &configuration, uint64_t address, uint32_t size,
               const unsigned char *data, QStringList &lines, DisassemblyLineMap *lineMap) {
            disassembleBytes(project, configuration, address, size, data, lines, lineMap);
        }};
    // The project system the targets, their callbacks and the load-file list were given.
    StandardProjectSystem *servicesSystem = nullptr;
    TargetIOServerWindow *debugTerminal = nullptr;
    std::unique_ptr<TargetIOServer> ioServerState;
    // The targets window's targets all call back through the one helper.
    std::unique_ptr<ARMCorvelProjectTargetInterfaceHelperFunctions> targetCallbacks;
    std::unique_ptr<ARMTargetInterfaceFactory> targetFactory;
    std::unique_ptr<TargetIOServerWindowServices> ioServices;
    // The status the program gave when it ended through its exit call; -1 until then.
    int programExitStatus = -1;
    // The debuggers of the connected target's debug projects read memory here.
    std::map<SymbolicDebuggerInterface *, std::unique_ptr<LoaderDebuggerTarget>> debuggerContexts;
};
