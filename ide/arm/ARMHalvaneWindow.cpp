/*
 * Joins the main window to ARM projects, targets and debuggers. The constructor builds the debug
 * terminal, then the I/O server and its services, then the target callbacks and factory, because
 * the later parts hold pointers to the earlier ones. Creating a project system shares it with
 * those parts, and deleting it takes it back from them first. processorOptions() turns project
 * properties into the processor settings that disassembly and debuggers use. Each debugger has a
 * context in debuggerContexts that must outlive it. A program's exit status is noted by a server
 * callback and reported by the poll during which the session ended.
 */
#include "ARMHalvaneWindow.h"
#include <debugger/frontend/HalvaneDebuggerHelperFunctions.h>
#include "ARMCorvelProjectTargetInterfaceHelperFunctions.h"
#include "HalvaneProjectWindow.h"
#include "MyARMDisassembler2.h"
#include "TargetIOServerWindow.h"
#include <base/core/ProductInformation.h>
#include <gui/icons/IconCatalogue.h>
#include <targets/MyImportProjectHelperFunctionsImpl.h>

#include <ide/scripthost/HalvaneJavaScriptCorvelObject.h>
#include <debug/CorvelWindowDebuggerHelperFunctions.h>
#include <debug/DebugTerminalWidget.h>
#include <mainwindow/MainWindowGlobals.h>
#include <debugwindows/BreakpointWindow.h>

#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <base/link/ExpressionValue.h>
#include <base/link/ParserException.h>
#include <base/loadfile/LoadFileFactory.h>
#include <build/log/BuildLog.h>
#include <arm/listing/ARMDisassembler.h>
#include <debugger/arm/callsites/ARMCallSiteFinder.h>
#include <debugger/arm/core/ARMDebugger.h>
#include <debugger/arm/core/LoaderDebuggerTarget.h>
#include <debugger/arm/stackusage/ARMStackComputer3.h>
#include <elf/ElfDwarfFile.h>
#include <debugger/variables/TextVariableView.h>
#include <debugwindows/DebuggerDisplaySettings.h>
#include <elf/ElfFile.h>
#include <elf/ElfSection.h>
#include <elf/dwarf/DwarfFile.h>
#include <elf/arm/ARMAttributes.h>
#include <ide/dialogs/LoaderConfigurationsEditor.h>
#include <mainwindow/WindowLookups.h>
#include <projectexplorer/ProjectWindow.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/groups/WindowGroup.h>
#include <gui/icons/IconCatalogue.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <base/core/Settings.h>
#include <simulator/targetinterface/ARMSimulatorTargetInterface.h>
#include <simulator/targetinterface/ARMTargetInterfaceFactory.h>
#include <targets/TargetWindow.h>
#include <target/ioserver/TargetIOServer.h>
#include <target/terminal/TargetIOServerWindowServices.h>
#include <toolchain/arm/ARMPlatformProjectSystem.h>
#include <target/registers/CortexMSVDFile.h>
#include <toolchain/arm/ARMLinkerStackSizePropertyClass.h>
#include <toolchain/arm/ARMProjectSystem.h>
#include <toolchain/gcc/diagnostics/GCCDiagnosticParser.h>

#include <settings/PropertyClass.h>
#include <target/arm/ARMTargetInterface.h>
#include <target/loadfiles/ProjectLoadFileList.h>

#include <QTimer>

#include <cstring>

// The window's answers to its debuggers: the settings and register descriptions of every window,
// and the debug I/O and semihosting of a program on the connected target, served by the window's server.
class ConnectedTargetDebugIO : public CorvelWindowDebuggerHelperFunctions, public HalvaneDebuggerHelperFunctions
{
public:
    // Only references are kept, so the window and its server must both outlive this object.
    ConnectedTargetDebugIO(ARMHalvaneWindow &window, TargetIOServer &server)
        : CorvelWindowDebuggerHelperFunctions(&window), window(window), server(server)
    {
    }
    void debugIORequest(TargetMemoryInterface *memory, uint32_t operation, uint32_t parameter, bool aligned) override
    {
        // A debugger's request brings one memory interface, while the window's method takes two,
        // so the same one is passed twice.
        window.debugIORequest(memory, memory, operation, parameter, aligned);
    }
    uint32_t semihostingRequest(TargetMemoryInterface *memory, TargetMemoryInterface *, uint32_t operation,
                                uint32_t parameter, bool doubleAligned, bool is64Bit, bool argumentList64Bit) override
    {
        return uint32_t(targetIOServerSemihostRequest(server, memory, int(operation), parameter, doubleAligned, is64Bit,
                                                      argumentList64Bit));
    }
    int debugIOCommand(TargetMemoryInterface *memory, int command, int value, uint32_t address,
                       uint32_t length) override
    {
        return window.debugIOCommand(memory, command, value, address, length);
    }
    void resetDebugIO(const QStringList &arguments) override { targetIOServerReset(server, arguments); }
    // The base class is named on purpose: a plain displayError(text) would call this override
    // again without end. The same holds for stepUsingHardwareStep() below.
    void displayError(const QString &text) override { CorvelWindowDebuggerHelperFunctions::displayError(text); }
    bool stepUsingHardwareStep() override { return CorvelWindowDebuggerHelperFunctions::stepUsingHardwareStep(); }
    int maxBacktraceCalls() override { return maximumBacktraceCalls(); }

private:
    ARMHalvaneWindow &window;
    TargetIOServer &server;
};

ARMHalvaneWindow::ARMHalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles, bool cortexM)
    : ElfDwarfHalvaneWindow(macros, projectTemplateFiles), cortexMOnly(cortexM)
{
    // A target's addresses are 32 bits wide, whatever window the process made before.
    setAddressDigits(8);
    const QIcon *icon = iconPixmap(QStringLiteral("DebugTerminal"));
    debugTerminal = new TargetIOServerWindow(icon ? icon->pixmap(16, 16) : QPixmap(), this);
    if (CorvelAction *focus = debugTerminal->focusAction())
        focus->setAccel(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    // The terminal starts hidden and is brought up later, by the showTerminal service or by the
    // first text a target writes.
    bottomGroup->addWidget(debugTerminal, WindowGroup::Hidden);
    // The server has to exist before the operations are set up on it and before the debugger
    // helper takes a reference to it further down.
    ioServerState = std::make_unique<TargetIOServer>();
    TargetIOServerWindowServices::Window services;
    services.showTerminal = [this] {
        if (!debugTerminal->isVisible())
            showWindow(debugTerminal, false);
    };
    services.outputFlushed = [this] { showDebugTerminalOnce(); };
    // Evaluates in the current frame, so local variables of the stopped function can be named. The
    // second argument carries the value on success and the message on a parse error; without a
    // debugger it is left as it was.
    services.evaluate = [this](const QString &expression, QString &valueOrMessage) {
        SymbolicDebuggerInterface *current = debugger();
        if (!current)
            return false;
        try {
            EvaluationContext scope;
            scope.frame = currentFrame();
            const std::unique_ptr<TextVariableView> view = displaySettingsTextView();
            const bool listed = current->listExpression(scope, expression, expression, view.get());
            // The view's text is handed back whether or not the listing worked; the returned flag
            // says which it was.
            valueOrMessage = view->text();
            return listed;
        } catch (const ParserException &error) {
            // Only parse errors become a message here. Other exceptions pass on to the caller.
            valueOrMessage = QString::fromStdString(error.message);
            return false;
        }
    };
    services.displayError = [this](const QString &text) { displayError(text, false); };
    services.error = [this](const QString &text) { targetServerError(text); };
    services.debugBreak = [this] { targetHalt(); };
    services.exit = [this](int status) {
        // An exit that arrives when no program is running is dropped, so it cannot leave a status
        // behind for a later poll.
        if (!programRunning())
            return;
        // The status is stored before targetExit(), since the poll that is under way reads it
        // after the session has ended.
        programExitStatus = status;
        targetExit();
    };
    services.loadBreakpoint = [this](const QString &file, uint64_t address, const QString &symbol) {
        setDebugLoadBreakpoint(file, address, symbol);
    };
    services.loadedFile = [this](const QString &file) { debugFileUnloaded(file); };
    services.askProcessorMismatch = [](const QString &text) {
        return CorvelMessageBox::ask(2, QStringLiteral("Target System"), QStringLiteral("Target processor mismatch"),
                                     text, 3, 0x1304, 0,
                                     environmentSetting(QStringLiteral("Target/Enable Processor Check"))) == 3;
    };
    ioServices = std::make_unique<TargetIOServerWindowServices>(terminal()->terminalModel(), services);
    initTargetIOServerOperations(*ioServerState, ioServices.get(), terminal());
    // The simulator runs the program in batches, one a tick: the timer waits for nothing between them.
    debugPollTimer()->setInterval(0);
    // A solution just opened can be debugged.
    connect(this, &CorvelWindow::solutionLoaded, this, &ARMHalvaneWindow::updateDebugActions);
    // A target's scripts are its own code, not files the user runs: they go to the script system
    // whatever the script file's name.
    targetCallbacks = std::make_unique<ARMCorvelProjectTargetInterfaceHelperFunctions>(
        buildLog, processTargetLog, systemMacros(), scriptSystem(), files.get());
    // The factory gets a bare pointer to the callbacks, so targetCallbacks has to be made first
    // and must stay alive as long as the factory uses it.
    targetFactory = std::make_unique<ARMTargetInterfaceFactory>(nullptr, targetCallbacks.get(), cortexMOnly);
    setDebuggerHelperFunctions(std::make_unique<ConnectedTargetDebugIO>(*this, *ioServerState));
    // A solution that is already open follows a change of this directory at once. Without
    // environment settings the text is only read when a project system is created.
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        if (EnvironmentPropertyValue *corvelDir = settings->builtinValue(QStringLiteral("ARM/Build/CorvelDir Directory")))
            connect(corvelDir, &EnvironmentPropertyValue::changed, this, &ARMHalvaneWindow::corvelDirDirectoryChanged);
    if (cortexMOnly)
        setVariantName(QStringLiteral("Cortex-M"));
}

ARMHalvaneWindow::~ARMHalvaneWindow()
{
    // A destructor cannot pass a failing disconnect on: the window is disconnected all the same.
    try {
        // Done in the destructor's body because the members are still alive there: a target being
        // disconnected can still reach its callbacks, its factory and the server.
        endTargetSessions();
    } catch (const HException &) {
    }
}

void ARMHalvaneWindow::endTargetSessions()
{
    // The check makes a second call do nothing, so sessions can be ended early and again in the
    // destructor.
    if (connectedTargetInterface())
        disconnectTargetInterface(true);
}

DebugTerminalWidget *ARMHalvaneWindow::terminal() const
{
    // debugTerminal is not checked, so this may be called only after the constructor has made the
    // terminal window.
    return debugTerminal->terminal();
}

QObject *ARMHalvaneWindow::createJavaScriptObject(QObject *parent)
{
    return new HalvaneJavaScriptCorvelObject(parent, this, terminal());
}

namespace {
// Both property editor methods below ask this one function, so the window never claims an editor
// that it then fails to create. A null value or one without a property class gives false.
bool isLoaderConfigurationList(PropertyValue *value)
{
    const PropertyClass *property = value ? value->propertyClass() : nullptr;
    return property && (property->name() == QLatin1String("arm_target_loader_applicable_loaders") ||
                        property->name() == QLatin1String("arm_target_loader_default_loader"));
}

QString corvelDirectoryText()
{
    // The fallback is the macro itself and not a directory, so a text without the setting still
    // follows whatever $(CorvelDir) expands to.
    return windowSettingText("ARM/Build/CorvelDir Directory", QStringLiteral("$(CorvelDir)"));
}
} // namespace

bool ARMHalvaneWindow::hasPropertyEditor(PropertyValue *value)
{
    return isLoaderConfigurationList(value) || ElfDwarfHalvaneWindow::hasPropertyEditor(value);
}

PropertyEditor *ARMHalvaneWindow::createPropertyEditor(PropertyValue *value)
{
    if (isLoaderConfigurationList(value))
        return new LoaderConfigurationsEditor(value, this);
    return ElfDwarfHalvaneWindow::createPropertyEditor(value);
}

void ARMHalvaneWindow::corvelDirDirectoryChanged(EnvironmentPropertyValue *)
{
    // The text is read again through the same function that newProjectSystem() uses, so the
    // fallback is the same in both places. The changed value passed in is not needed.
    if (currentProjectSystem)
        currentProjectSystem->corvelDirText = corvelDirectoryText();
}

void ARMHalvaneWindow::linkerVariantDefaultChanged(EnvironmentPropertyValue *)
{
}

DiagnosticParser *ARMHalvaneWindow::createDiagnosticParser()
{
    return new GCCDiagnosticParser;
}

void ARMHalvaneWindow::deleteDiagnosticParser(DiagnosticParser *parser)
{
    // Counterpart of createDiagnosticParser(): what was made there with new is freed here.
    delete parser;
}

void ARMHalvaneWindow::createProjectExplorer()
{
    new HalvaneProjectWindow(QStringLiteral("&Project Explorer"), catalogueIcon("Collapse"), "ProjectExplorerWindow",
                             this, "$ide_project_explorer", {});
}

StandardProjectSystem *ARMHalvaneWindow::newProjectSystem(int target)
{
    // Only the targets 0 and 8 get a project system. For others the null result makes
    // createProjectSystem() return false. A system that is returned belongs to the caller.
    if (target != 0 && target != 8)
        return nullptr;
    // The load-file type properties offer the formats the window reads, in its factory's order.
    QStringList loadFileTypes;
    // Without a factory the list stays empty, and the project system is created all the same.
    if (LoadFileFactory *factory = loadFileFactory())
        for (const LoadFileTypeInfo &type : factory->types)
            loadFileTypes << QLatin1String(type.name);
    auto *system = new ARMProjectSystem(*systemMacros(), projectTemplates(), loadFileTypes, true, cortexMOnly, this,
                                        QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"),
                                        corvelDirectoryText());
    // The target properties are registered before the system is handed out, so a solution loaded
    // into it already finds them.
    targetFactory->registerProjectProperties(system);
    return system;
}

bool ARMHalvaneWindow::createProjectSystem(int target)
{
    // The new system is made before the old one is deleted, so an unsupported target leaves the
    // open solution as it was.
    std::unique_ptr<StandardProjectSystem> system(newProjectSystem(target));
    if (!system)
        return false;
    deleteProjectSystem();
    currentProjectSystem = system.release();
    setMenuLoadFileList(std::make_unique<ProjectLoadFileList>(this, loadFileFactory(), currentProjectSystem));
    targetCallbacks->setProjectSystem(currentProjectSystem);
    // Remembers which system was shared with the menu list and the callbacks.
    // deleteProjectSystem() compares against it and withdraws only a system that was really
    // shared.
    servicesSystem = currentProjectSystem;
    // Comes last, so that whatever reacts to the opened solution finds the menu list and the
    // callbacks already pointing to the new system.
    solutionOpened();
    return true;
}

void ARMHalvaneWindow::deleteProjectSystem()
{
    // The targets outlive the solution: they must not keep its project system, and they let go of
    // what they registered with it while it still exists.
    if (currentProjectSystem && currentProjectSystem == servicesSystem) {
        solutionClosed();
        if (targetCallbacks)
            targetCallbacks->setProjectSystem(nullptr);
        // The menu's load-file list was built on this project system, so it has to go before the
        // system is deleted.
        setMenuLoadFileList(nullptr);
        servicesSystem = nullptr;
    }
    delete currentProjectSystem;
    currentProjectSystem = nullptr;
}

MyImportProjectHelperFunctionsImpl *ARMHalvaneWindow::createImportHelper()
{
    return new MyImportProjectHelperFunctionsImpl(this);
}

int ARMHalvaneWindow::architectureOf(ProjectElement *project, const QString &configuration)
{
    auto *platform = dynamic_cast<ARMPlatformProjectSystem *>(currentProjectSystem);
    // Gives 0 when the project system is not an ARM one or there is no project, so callers need no
    // check of their own.
    return platform && project ? int(platform->architecture(project, configuration)) : 0;
}

int ARMHalvaneWindow::projectArchitecture()
{
    // Follows the project and configuration being debugged. activeProjectArchitecture() follows
    // the active project and the build configuration instead, and the two can differ.
    return architectureOf(debugProject(), debugConfiguration());
}

int ARMHalvaneWindow::activeProjectArchitecture()
{
    return architectureOf(projectWindow ? projectWindow->activeProjectElement() : nullptr, buildConfiguration());
}

// Without an ARM project system or an element the four results are left untouched, so callers must
// give them usable defaults before the call.
void ARMHalvaneWindow::processorOptions(ProjectElement *element, const QString &configuration, int &architecture,
                                        bool &bigEndian, bool &isBE8, unsigned &flags)
{
    auto *platform = dynamic_cast<ARMPlatformProjectSystem *>(currentProjectSystem);
    if (!platform || !element)
        return;
    architecture = int(platform->architecture(element, configuration));
    bigEndian = platform->endianness(element, configuration);
    isBE8 = platform->propertyIsBE8(element, configuration);
    // The flags are bits that add up: 1 for the alternative LDR form and one of 2, 4 or 8 for the
    // coprocessor. Alternative LDR with "PowerQuad" gives 9, and a coprocessor name not listed
    // here adds nothing.
    flags = 0;
    if (platform->alternativeLdrDisassembly(element, configuration))
        flags |= 1;
    const QString coprocessor = platform->customCoprocessorDisassembly(element, configuration);
    if (coprocessor == QLatin1String("XScale"))
        flags |= 2;
    else if (coprocessor == QLatin1String("RP2350"))
        flags |= 4;
    else if (coprocessor == QLatin1String("PowerQuad"))
        flags |= 8;
}

void ARMHalvaneWindow::writeElfHeader(ElfDwarfFile *file, QStringList &lines)
{
    ElfDwarfHalvaneWindow::writeElfHeader(file, lines);
    const ElfFile &elf = *file->elf;
    // The ABI version is the top byte of e_flags and the features are single bits below it. For
    // example 0x05000400 becomes "e_flags ABI version 5 Hard Float".
    QString abi = QStringLiteral("e_flags ABI version ") + QString::number(elf.e_flags >> 24);
    if (elf.e_flags & 0x800000)
        abi += QStringLiteral(" BE-8");
    if (elf.e_flags & 0x400)
        abi += QStringLiteral(" Hard Float");
    if (elf.e_flags & 0x200)
        abi += QStringLiteral(" Soft Float");
    lines << abi;
    const ElfSection *attributes = elf.findSection(QStringLiteral(".ARM.attributes"));
    // The section starts with the byte 'A', a four-byte length and the vendor name "aeabi" with
    // its closing zero: 1 + 4 + 6 = 11 bytes. The size is tested before the comparison, which
    // would otherwise read past the end of a shorter section.
    if (!attributes || !attributes->data || attributes->sh_size < 11 || attributes->data[0] != 'A' ||
        std::memcmp(attributes->data + 5, "aeabi", 6) != 0)
        return;
    lines << QString() << QStringLiteral("section .ARM.attributes:");
    armAttributesText(attributes->data, attributes->sh_size, elf.byteOrder(), lines);
    lines << QString();
}

void ARMHalvaneWindow::disassembleARM(ProjectElement *project, const QString &configuration, ElfDwarfFile *file, const ElfSection *section, QStringList &lines,
                                      DisassemblyLineMap *map)
{
    // Leaves out sections without contents. A size of 0 would also put the end of the range below
    // its start.
    if (section->sh_size == 0 || !section->data)
        return;
    int architecture = 0;
    // The byte order in the file's header is the default, and it holds when there is no project to
    // ask.
    bool bigEndian = file->elf->isBigEndian(), isBE8 = false;
    unsigned flags = 0;
    processorOptions(project, configuration, architecture, bigEndian, isBE8, flags);
    MyARMDisassembler2 disassembler(this, architecture, bigEndian, isBE8);
    // A program loaded at an offset is listed where it runs.
    const uint32_t start = uint32_t(file->displaced(section->sh_addr));
    // The end address belongs to the range, hence the - 1: a section of 0x100 bytes at 0x8000 is
    // listed from 0x8000 to 0x80FF.
    disassembler.listRange(file, section, start, start + uint32_t(section->sh_size) - 1, section->data, lines, map,
                           windowSettingOn("Environment/Debugger/Disassembly Show Labels", true), true,
                           windowSettingOn("Environment/Debugger/Disassembly Show Source", true), int(flags));
}

void ARMHalvaneWindow::disassembleBytes(ProjectElement *element, const QString &configuration, uint64_t address,
                                        uint32_t length, const unsigned char *bytes, QStringList &lines,
                                        DisassemblyLineMap *context)
{
    // Needed before the end address is worked out: with address 0 and length 0 it would wrap round
    // to 0xFFFFFFFF.
    if (length == 0)
        return;
    // The debug project's architecture serves as the default, for bytes that come without a
    // project element.
    int architecture = projectArchitecture();
    bool bigEndian = false, isBE8 = false;
    unsigned flags = 0;
    processorOptions(element, configuration, architecture, bigEndian, isBE8, flags);
    MyARMDisassembler2 disassembler(this, architecture, bigEndian, isBE8);
    // There is no file or section behind these bytes, so the switches for labels and source lines
    // are off whatever the settings say.
    disassembler.listRange(nullptr, nullptr, uint32_t(address), uint32_t(address + length - 1), bytes, lines, context,
                           false, true, false, int(flags));
}

StackComputer *ARMHalvaneWindow::createStackComputer(ElfDwarfFile *file)
{
    // The analysis uses the architecture of the active project, not that of the project being
    // debugged.
    return new ARMStackComputer3(file, activeProjectArchitecture());
}

CallSiteFinder *ARMHalvaneWindow::createCallSiteFinder(ElfDwarfFile *file)
{
    return new ARMCallSiteFinder(file, activeProjectArchitecture());
}

TargetInterfaceFactory *ARMHalvaneWindow::targetInterfaceFactory()
{
    return targetFactory.get();
}

DebuggerTargetInterface *ARMHalvaneWindow::connectedDebuggerTarget()
{
    SymbolicDebuggerInterface *current = currentDebugProjectEntry() ? currentDebugProjectEntry()->debugger : nullptr;
    // With no debug project the key is null. createDebugger() stores contexts under real debuggers
    // only, so the lookup finds nothing and the result is null.
    const auto context = debuggerContexts.find(current);
    return context == debuggerContexts.end() ? nullptr : context->second.get();
}

SymbolicDebuggerInterface *ARMHalvaneWindow::createDebugger(ProjectElement *project, const QString &configuration,
                                                            TargetInterface *target)
{
    auto *arm = dynamic_cast<ARMTargetInterface *>(target);
    auto *platform = dynamic_cast<ARMPlatformProjectSystem *>(currentProjectSystem);
    // Three things are needed: an ARM target, an ARM project system and a project. If one is
    // missing there is no debugger, and the caller gets null.
    if (!arm || !platform || !project)
        return nullptr;
    int architecture = 0;
    bool bigEndian = false, isBE8 = false;
    unsigned flags = 0;
    processorOptions(project, configuration, architecture, bigEndian, isBE8, flags);
    // The debugger's messages and errors are lines of the target log, through the target's callbacks.
    TargetInterfaceHelperFunctions *helper = target->helper();
    // The context comes first because the debugger takes a pointer to it. Until it is moved into
    // the map, the local pointer frees it should something below throw.
    auto context = std::make_unique<LoaderDebuggerTarget>(
        target, [helper](const QString &text) { if (helper) helper->message(text, 0); },
        [helper](const QString &text) { if (helper) helper->error(text); });
    auto *created = new ARMDebugger(debuggerHelperFunctions(), this, files.get(), context.get(),
                                    ARMArchitecture(architecture), bigEndian ? Endian::BigEndian : Endian::LittleEndian,
                                    isBE8, flags, platform->displayDCC(project, configuration),
                                    platform->debugIOImplementation(project, configuration));
    created->bindTarget(arm);
    // The debugger's address is the key under which connectedDebuggerTarget() finds the context
    // and deleteDebugger() removes it.
    debuggerContexts[created] = std::move(context);
    return created;
}

MemoryMap *ARMHalvaneWindow::loadRegisterDescription(ProjectElement *project, const QString &configuration,
                                                     const QString &file)
{
    auto *platform = dynamic_cast<ARMPlatformProjectSystem *>(currentProjectSystem);
    auto description = std::make_unique<CortexMSVDFile>(systemMacros());
    // A file that cannot be loaded gives null, and the half-built description is freed on return.
    // On success the caller takes ownership.
    if (!platform || !description->load(file, 0, nullptr))
        return nullptr;
    // Applies to architectures without the ARM instruction state: core peripherals that the file
    // does not describe are added, and the CMSE property is passed along for them.
    if (!armArchitectureHasARMState(platform->architecture(project, configuration)))
        description->addMissingCorePeripherals(platform->hasCMSE(project, configuration));
    return description.release();
}

MemoryMap *ARMHalvaneWindow::createCoreRegisterDescription(ProjectElement *project, const QString &configuration)
{
    auto *platform = dynamic_cast<ARMPlatformProjectSystem *>(currentProjectSystem);
    // The opposite case of the test in loadRegisterDescription(): an architecture with ARM state
    // gets no core description at all.
    if (!platform || armArchitectureHasARMState(platform->architecture(project, configuration)))
        return nullptr;
    auto value = [&](const char *name) { return projectProperty(project, name, configuration, false); };
    // Built from project properties instead of a file. toUInt() turns a missing or unreadable
    // number of priority bits into 0, and the interrupt names are separated by semicolons.
    auto description = std::make_unique<CortexMSVDFile>(
        systemMacros(), platform->coreType(project, configuration), value("arm_num_interrupt_priority_bits").toUInt(),
        value("arm_interrupt_names").split(QLatin1Char(';')), true, platform->hasFPU(project, configuration),
        platform->hasCMSE(project, configuration));
    // A description without a root element is freed and reported as null, so a caller never
    // receives an empty one.
    return description->rootElement() ? description.release() : nullptr;
}

void ARMHalvaneWindow::deleteDebugger(ProjectElement *, SymbolicDebuggerInterface *debugger)
{
    // The register documents it read are the window's to free.
    if (debugger)
        debugger->clearFrontEndState();
    delete debugger;
    // The debugger reads memory through its context until it is gone.
    debuggerContexts.erase(debugger);
}

void ARMHalvaneWindow::endDebugging(bool afterError)
{
    // The log file is closed however the session ends, after an error too.
    terminal()->setLogFile(QString(), false);
    // Read before the base class ends the session, because that can change the mode. The message
    // is thus logged only if there was a session to end.
    const bool debugging = mode == 2 || mode == 3;
    HalvaneWindow::endDebugging(afterError);
    if (debugging && (logMask & 4))
        logMessage(nullptr, 1, "Debugger ended");
}

void ARMHalvaneWindow::pollDebugger()
{
    // -1 means that no exit was seen. Resetting it at each poll keeps an earlier program's status
    // from being reported again.
    programExitStatus = -1;
    const int before = mode;
    HalvaneWindow::pollDebugger();
    // Only the poll that enters mode 3 logs the stop. Later polls of a program that stays stopped
    // find 3 before and after and log nothing.
    if (mode == 3 && before != 3 && (logMask & 4)) {
        DebuggerLocation location;
        // If no source position is known for the top frame, the stop is not logged.
        if (SymbolicDebuggerInterface *current = debugger(); current && current->frameInfo(current->frame(0), location))
            logMessage(nullptr, 1, "Debugger stopped at %s:%d", location.sourceFile.toString().toUtf8().constData(),
                       location.line);
    }
    // The program's own end arrives as the end of the session.
    if (programExitStatus >= 0 && mode == 0)
        reportProgramExit(programExitStatus);
}

void ARMHalvaneWindow::pollExecutedProgram()
{
    programExitStatus = -1;
    HalvaneWindow::pollExecutedProgram();
    // The same scheme as in pollDebugger(), for a program run without debugging: the status is
    // reported once execution is really over. Status 0 is an exit like others, hence >= 0.
    if (programExitStatus >= 0 && !isExecutingProgram())
        reportProgramExit(programExitStatus);
}

bool ARMHalvaneWindow::targetRunsOnlyWhenPolled(TargetInterface *target)
{
    // Tells the simulator, which advances only when it is polled, from targets that run by
    // themselves. A null target gives false.
    return dynamic_cast<ARMSimulatorTargetInterface *>(target) != nullptr;
}

void ARMHalvaneWindow::refreshPropertyClass(ProjectElement *element, const QString &configuration,
                                            const PropertyClass *propertyClass)
{
    // The stack-size texts follow the element's architecture whichever property is refreshed.
    if (auto *arm = dynamic_cast<ARMProjectSystem *>(currentProjectSystem))
        arm->updateStackSizePropertyTexts(element, configuration, arm->armLinkerStackSize);
    ElfDwarfHalvaneWindow::refreshPropertyClass(element, configuration, propertyClass);
}

bool ARMHalvaneWindow::openDebugTerminalLog(ProjectElement *project, const QString &configuration, bool truncate)
{
    return ioServices->openDebugTerminalLog(currentProjectSystem, project, configuration, truncate);
}

bool ARMHalvaneWindow::checkTargetProcessor(ProjectElement *project, const QString &configuration)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    // With no settings or no connected target there is nothing to compare, and true lets the
    // caller go on.
    if (!settings || !connectedTargetInterface())
        return true;
    return ioServices->checkTargetProcessor(*settings->settingsStore(1), currentProjectSystem, project, configuration,
                                            connectedTargetInterface());
}

void ARMHalvaneWindow::resetTargetIOServer(const QStringList &arguments, const QStringList &folders)
{
    // The settings are read at each start, so a change holds from the next session on.
    const EnvironmentSettings *settings = EnvironmentSettings::current();
    const ::Settings none;
    // The policy is in place before the server is reset and the session starts, so the new session
    // runs under it from its first request. Without environment settings an empty store is used.
    ioServerState->setPolicy(TargetIOServerPolicy::fromSettings(
        settings ? *settings->settingsStore(EnvironmentSettings::ReleaseStoreIndex) : none, folders));
    targetIOServerReset(*ioServerState, arguments);
    ioServices->startSession();
}

QWidget *ARMHalvaneWindow::debugTerminalWindow()
{
    return debugTerminal;
}

void ARMHalvaneWindow::clearDebugTerminal()
{
    terminal()->clear();
}

void ARMHalvaneWindow::writeTargetTerminal(const QString &text)
{
    terminal()->writeText(text);
    // The first text after a debug start shows the terminal, as the program's own output does.
    if (showTerminalOnTargetOutput && !debugTerminal->isVisible())
        showWindow(debugTerminal, false);
    // Cleared by the first text even when the terminal was already visible. A user who closes the
    // terminal later in the session is not shown it again at the next output.
    showTerminalOnTargetOutput = false;
}

int ARMHalvaneWindow::readTargetTerminal()
{
    // The mask keeps characters within 0 to 255, so a byte of 0xFF is read as 255 and cannot be
    // taken for the -1 that means no input.
    return terminal()->hasInput() ? terminal()->readChar() & 0xFF : -1;
}

SymbolicDebuggerInterface *ARMHalvaneWindow::currentDebugProjectDebugger() const
{
    return currentDebugProjectEntry() ? currentDebugProjectEntry()->debugger : nullptr;
}

void ARMHalvaneWindow::debugIORequest(TargetMemoryInterface *memory, TargetMemoryInterface *secondMemory,
                                      uint32_t operation, uint32_t parameter, bool aligned)
{
    targetIOServerHandleRequest(*ioServerState, memory, secondMemory, int(operation), parameter, aligned);
}

int ARMHalvaneWindow::debugIOCommand(TargetMemoryInterface *memory, int command, int value, uint32_t address,
                                     uint32_t length)
{
    return targetIOServerCommand(*ioServerState, memory, command, value, address, length);
}

void ARMHalvaneWindow::showTerminalForOutput()
{
    ioServices->showTerminalForOutput();
}

bool ARMHalvaneWindow::runToLine(const Path &file, int line)
{
    auto *current = dynamic_cast<ARMDebugger *>(debugger());
    if (!current)
        return false;
    const QPair<QString, Path> mapped = mapDebugFilePath(file);
    // This sets a breakpoint on the line and does not itself start the program. The result is
    // false when no breakpoint could be placed there or no ARM debugger is present.
    return current->setSourceBreakpoint(mapped.first, mapped.second, line, 0, true, true, QString(), QString()) !=
           nullptr;
}

bool ARMHalvaneWindow::setNextStatement(const Path &file, int line)
{
    auto *current = dynamic_cast<ARMDebugger *>(debugger());
    // The program counter can be moved only while the program is stopped, which is mode 3, the one
    // that pollDebugger() logs as a stop.
    if (!current || mode != 3)
        return false;
    const QPair<QString, Path> mapped = mapDebugFilePath(file);
    return current->setProgramCounterToLine(mapped.first, mapped.second, line);
}

void ARMHalvaneWindow::reportProgramExit(int status)
{
    const QString text = QStringLiteral("Program exited with status %1").arg(status);
    // The log may not exist, in which case the status bar note at the end still carries the
    // status.
    if (processTargetLog)
        processTargetLog->addNote(text);
    // The program's last lines stay in sight: the status is in the status bar and the log.
    if (!debugTerminal || !debugTerminal->isVisible())
        showTargetLog(false);
    showNote(text);
}
