#include "ARMHalvaneWindow.h"
#include "ARMCorvelProjectTargetInterfaceHelperFunctions.h"
#include "HalvaneProjectWindow.h"
#include "SimulatorDebugSession.h"
#include "TargetIOServerWindow.h"
#include <base/core/ProductInformation.h>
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
#include <build/diagnostics/StandardDiagnosticParser.h>
#include <build/log/BuildLog.h>
#include <arm/listing/ARMDisassembler.h>
#include <arm/listing/ElfObjectImage.h>
#include <debugger/arm/callsites/ARMCallSiteFinder.h>
#include <debugger/arm/core/ARMDebugger.h>
#include <debugger/arm/core/LoaderDebuggerTarget.h>
#include <debugger/arm/stackusage/ARMStackComputer3.h>
#include <debugger/programs/ElfDwarfFile.h>
#include <elf/ElfFile.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/groups/WindowGroup.h>
#include <gui/icons/IconCatalogue.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <simulator/targetinterface/ARMSimulatorTargetInterface.h>
#include <simulator/targetinterface/ARMTargetInterfaceFactory.h>
#include <targets/TargetWindow.h>
#include <target/ioserver/TargetIOServer.h>
#include <target/terminal/TargetIOServerWindowServices.h>
#include <toolchain/arm/ARMPlatformProjectSystem.h>
#include <toolchain/arm/ARMProjectSystem.h>

#include <settings/PropertyClass.h>
#include <target/arm/ARMTargetInterface.h>
#include <target/loadfiles/ProjectLoadFileList.h>

#include <QTimer>

// The debug I/O and semihosting of a program on the connected target go to the window's server.
class ConnectedTargetDebugIO : public HalvaneDebuggerHelperFunctions
{
public:
    ConnectedTargetDebugIO(TargetIOServer &server, std::function<void(const QString &)> error)
        : server(server), error(std::move(error))
    {
    }
    void debugIORequest(TargetMemoryInterface *memory, uint32_t operation, uint32_t parameter, bool aligned) override
    {
        targetIOServerHandleRequest(server, memory, memory, int(operation), parameter, aligned);
    }
    uint32_t semihostRequest(TargetMemoryInterface *memory, uint32_t r0, uint32_t r1) override
    {
        return uint32_t(targetIOServerSemihostRequest(server, memory, int(r0), r1, true));
    }
    void displayError(const QString &text) override { error(text); }

private:
    TargetIOServer &server;
    std::function<void(const QString &)> error;
};

ARMHalvaneWindow::ARMHalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles, bool cortexM)
    : ElfDwarfHalvaneWindow(macros, projectTemplateFiles), cortexMOnly(cortexM)
{
    // A target's addresses are 32 bits wide, whatever window the process made before.
    setAddressDigits(8);
    const QIcon *icon = iconPixmap(QStringLiteral("DebugTerminal"));
    ioServerWindow = new TargetIOServerWindow(icon ? *icon : QIcon(), this);
    if (CorvelAction *focus = ioServerWindow->focusAction())
        focus->setAccel(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    bottomGroup->addWidget(ioServerWindow, WindowGroup::Hidden);
    ioServer = std::make_unique<TargetIOServer>();
    TargetIOServerWindowServices::Window services;
    services.showTerminal = [this] {
        if (!ioServerWindow->isVisible())
            showWindow(ioServerWindow, false);
    };
    services.evaluate = [this](const QString &expression, QString &valueOrMessage) {
        ARMDebugger *current = session ? session->debugger() : nullptr;
        if (!current)
            return false;
        try {
            EvaluationScope scope;
            scope.frame = currentFrame();
            ExpressionValue value;
            current->evaluateExpressionValue(scope, expression, value);
            valueOrMessage = value.toString(10);
            return true;
        } catch (const ParserException &error) {
            valueOrMessage = QString::fromStdString(error.message);
            return false;
        }
    };
    services.error = [this](const QString &text) { targetServerError(text); };
    services.debugBreak = [this] { debugBreak(false); };
    services.exit = [this](int status) {
        programExited = true;
        programExitStatus = status;
    };
    services.loadBreakpoint = [](const QString &, uint64_t, const QString &) {};
    services.loadedFile = [](const QString &) {};
    services.askProcessorMismatch = [](const QString &text) {
        return CorvelMessageBox::ask(2, QStringLiteral("Target System"), QStringLiteral("Target processor mismatch"),
                                     text, 3, 0x1304, 0,
                                     environmentSetting(QStringLiteral("Target/Enable Processor Check"))) == 3;
    };
    ioServices = std::make_unique<TargetIOServerWindowServices>(terminal()->terminalModel(), services);
    initTargetIOServerOperations(*ioServer, ioServices.get(), terminal());
    // The simulator runs the program in batches, one a tick: the timer waits for nothing between them.
    debugTimer = debugPollTimer();
    debugTimer->setInterval(0);
    // A solution just opened can be debugged.
    connect(this, &CorvelWindow::solutionLoaded, this, &ARMHalvaneWindow::updateDebugActions);
    ARMCorvelProjectTargetInterfaceHelperFunctions::Window targetServices;
    targetServices.terminalWrite = [this](const QString &text) { terminal()->writeText(text); };
    targetServices.runScript = [this](const QString &text, const QString &path) { runScript(Path(path), text); };
    targetServices.connectedTarget = [this] { return connectedTargetInterface(); };
    targetServices.currentDebugger = [this]() -> SymbolicDebuggerInterface * {
        return currentDebugProjectEntry() ? currentDebugProjectEntry()->debugger : nullptr;
    };
    targetHelper = std::make_unique<ARMCorvelProjectTargetInterfaceHelperFunctions>(buildLog, processTargetLog, files.get(),
                                                                                   targetServices);
    targetFactory = std::make_unique<ARMTargetInterfaceFactory>(nullptr, targetHelper.get(), cortexMOnly);
    connectedDebugIO = std::make_unique<ConnectedTargetDebugIO>(*ioServer,
                                                                [this](const QString &text) { displayError(text, false); });
    // Until a target is connected the window's own simulator session serves every target command.
    setLastTargetCapabilities(~0x20000u);
}

ARMHalvaneWindow::~ARMHalvaneWindow()
{
    endTargetSessions();
}

void ARMHalvaneWindow::endTargetSessions()
{
    session.reset();
    if (connectedTargetInterface())
        disconnectTargetInterface(true);
}

DebugTerminalWidget *ARMHalvaneWindow::terminal() const
{
    return ioServerWindow->terminal();
}

QObject *ARMHalvaneWindow::createJavaScriptCorvelObject(QObject *parent)
{
    return new HalvaneJavaScriptCorvelObject(parent, this, terminal());
}

DiagnosticParser *ARMHalvaneWindow::createDiagnosticParser()
{
    return new StandardDiagnosticParser;
}

void ARMHalvaneWindow::deleteDiagnosticParser(DiagnosticParser *parser)
{
    delete parser;
}

void ARMHalvaneWindow::createProjectExplorer()
{
    new HalvaneProjectWindow(QStringLiteral("&Project Explorer"), QIcon(), "ProjectExplorerWindow", this,
                                    "$ide_project_explorer");
}

bool ARMHalvaneWindow::createProjectSystem(int target)
{
    if (target != 0 && target != 8)
        return false;
    deleteProjectSystem();
    currentProjectSystem = new ARMProjectSystem(*systemMacros(), projectTemplates(), QStringList(), true, cortexMOnly,
                                                this, QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"),
                                                QStringLiteral("$(CorvelDir)"));
    targetFactory->registerProjectProperties(currentProjectSystem);
    setMenuLoadFileList(std::make_unique<ProjectLoadFileList>(this, loadFileFactory(), currentProjectSystem));
    targetHelper->setProjectSystem(currentProjectSystem);
    if (targetWindow)
        targetWindow->setProjectSystem(currentProjectSystem);
    return true;
}

void ARMHalvaneWindow::deleteProjectSystem()
{
    session.reset();
    // The targets outlive the solution: they must not keep its project system.
    if (targetWindow)
        targetWindow->setProjectSystem(nullptr);
    if (targetHelper)
        targetHelper->setProjectSystem(nullptr);
    setMenuLoadFileList(nullptr);
    delete currentProjectSystem;
    currentProjectSystem = nullptr;
}

MyImportProjectHelperFunctionsImpl *ARMHalvaneWindow::createImportHelper()
{
    return new MyImportProjectHelperFunctionsImpl(this);
}

int ARMHalvaneWindow::projectArchitecture()
{
    auto *platform = dynamic_cast<ARMPlatformProjectSystem *>(currentProjectSystem);
    ProjectElement *project = debugProject();
    return platform && project ? int(platform->architecture(project, debugConfiguration())) : 0;
}

void ARMHalvaneWindow::disassembleARM(ElfDwarfFile *file, const ElfSection *section, QStringList &lines,
                                      DisassemblyLineMap *map)
{
    if (section->sh_size == 0)
        return;
    ARMObjectImage image;
    fillObjectImage(*file->elf, image);
    for (const ARMObjectImage::Section &listed : image.sections) {
        if (listed.address != section->sh_addr || listed.name != section->name().toStdString() || listed.bytes.empty())
            continue;
        ARMDisassembler disassembler(projectArchitecture(), file->elf->isBigEndian(), false);
        disassembler.listRange(&image, &listed, listed.address, listed.address + listed.size - 1, listed.bytes.data(),
                               lines, map, true, true, false, 0);
        return;
    }
}

StackComputer *ARMHalvaneWindow::createStackComputer(ElfDwarfFile *file)
{
    return new ARMStackComputer3(file, projectArchitecture());
}

CallSiteFinder *ARMHalvaneWindow::createCallSiteFinder(ElfDwarfFile *file)
{
    return new ARMCallSiteFinder(file, projectArchitecture());
}

TargetInterfaceFactory *ARMHalvaneWindow::targetInterfaceFactory()
{
    return targetFactory.get();
}

DebuggerTargetInterface *ARMHalvaneWindow::connectedDebuggerTarget()
{
    return session ? session->debuggerTargetInterface() : nullptr;
}

bool ARMHalvaneWindow::isTargetConnected()
{
    return HalvaneWindow::isTargetConnected() || (session && session->target()->connected());
}

SymbolicDebuggerInterface *ARMHalvaneWindow::createDebugger(ProjectElement *project, const QString &configuration,
                                                            TargetInterface *target)
{
    auto *arm = dynamic_cast<ARMTargetInterface *>(target);
    auto *platform = dynamic_cast<ARMPlatformProjectSystem *>(currentProjectSystem);
    if (!arm || !platform || !project)
        return nullptr;
    auto value = [&](const char *name) {
        PropertyClass *propertyClass = currentProjectSystem->findPropertyClass(QLatin1String(name));
        return propertyClass ? currentProjectSystem->getPropertyValue(project, propertyClass, configuration) : QString();
    };
    auto context = std::make_unique<LoaderDebuggerTarget>(target, [this](const QString &text) { displayError(text, false); });
    auto *created = new ARMDebugger(
        debuggerHelperFunctions(), this, files.get(), context.get(), arm, connectedDebugIO.get(),
        platform->architecture(project, configuration),
        platform->endianness(project, configuration) ? Endian::BigEndian : Endian::LittleEndian,
        platform->propertyIsBE8(project, configuration), value("debug_alternative_ldr_dis") == QLatin1String("Yes") ? 1u : 0u,
        value("arm_display_DCC") == QLatin1String("Yes"), value("arm_debugIO_Implementation"));
    debuggerContexts[created] = std::move(context);
    return created;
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

bool ARMHalvaneWindow::hasDebugTarget()
{
    return currentProjectSystem && currentProjectSystem->solution;
}

SymbolicDebuggerInterface *ARMHalvaneWindow::debugger()
{
    return session ? session->debugger() : HalvaneWindow::debugger();
}

SymbolicDebuggerInterface *ARMHalvaneWindow::findDebugger(ProjectElement *project, const QString &configuration)
{
    return session ? session->debugger() : HalvaneWindow::findDebugger(project, configuration);
}

void ARMHalvaneWindow::endDebugging(bool afterError)
{
    terminal()->setLogFile(QString(), false);
    if (session)
        endSession();
    else
        HalvaneWindow::endDebugging(afterError);
}

void ARMHalvaneWindow::pollDebugger()
{
    if (session)
        pollDebugSession();
    else
        HalvaneWindow::pollDebugger();
}

bool ARMHalvaneWindow::openDebugTerminalLog(ProjectElement *project, const QString &configuration, bool truncate)
{
    return ioServices->openDebugTerminalLog(currentProjectSystem, project, configuration, truncate);
}

bool ARMHalvaneWindow::checkTargetProcessor(ProjectElement *project, const QString &configuration)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    if (!settings || !session)
        return true;
    return ioServices->checkTargetProcessor(*settings->settingsStore(1), currentProjectSystem, project, configuration,
                                            session->target());
}

void ARMHalvaneWindow::showTerminalForOutput()
{
    ioServices->showTerminalForOutput();
}

void ARMHalvaneWindow::startDebugging(ProjectElement *project, const QString &configuration, int flags)
{
    if (session)
        throw HException("A program is being debugged already");
    SimulatorDebugSession::Window window;
    window.stopped = [this] { programStopped(); };
    window.error = [this](const QString &text) { displayError(text, false); };
    const EnvironmentPropertyValue *clear = environmentSetting(QStringLiteral("Environment/Clear Debug Terminal On Run"));
    if (!clear || clear->boolValue())
        terminal()->clear();
    targetIOServerReset(*ioServer, QStringList());
    ioServices->startSession();
    openDebugTerminalLog(project, configuration, true);
    setDebugSession(project, configuration);
    sessionFlags = flags;
    programExited = false;
    programExitStatus = -1;
    session = std::make_unique<SimulatorDebugSession>(currentProjectSystem, project, configuration,
                                                      debuggerHelperFunctions(), terminal(), *ioServer, files.get(),
                                                      loadFileFactory(), window);
    try {
        if ((flags & 2) && !checkTargetProcessor(project, configuration)) {
            session.reset();
            clearDebugSession();
            return;
        }
        announceDebugStart(project, configuration);
        debugTimer->start();
        session->start(flags);
        // The program is loaded and waits for the first poll: the user's breakpoints go in now.
        breakpointWindow->updateExceptions();
        breakpointWindow->updateEditorMarkers();
    } catch (...) {
        endSession();
        throw;
    }
}

void ARMHalvaneWindow::executeProject(ProjectElement *project, const QString &configuration)
{
    // Run without the debugger: the session runs on past the start-up and stops only at a fault.
    startDebugging(project, configuration, 32 | 2);
}

void ARMHalvaneWindow::verifyProject(ProjectElement *, const QString &)
{
    // The simulator loads its memory from the files themselves: there is nothing to compare.
    showMessage(QStringLiteral("Verify succeeded"));
}

void ARMHalvaneWindow::continueExecution(bool)
{
    if (!session)
        return;
    callFrameIndex = -1;
    session->continueExecution();
    debugTimer->start();
}

void ARMHalvaneWindow::debugBreak(bool)
{
    if (session && session->isRunning())
        session->breakExecution();
}

void ARMHalvaneWindow::step(bool into, bool instruction, bool)
{
    if (!session)
        return;
    callFrameIndex = -1;
    session->step(into, instruction);
    debugTimer->start();
}

void ARMHalvaneWindow::stepOut(ElfDwarfFrame *callerFrame)
{
    if (!session || !callerFrame)
        return;
    callFrameIndex = -1;
    session->stepOut(callerFrame);
    debugTimer->start();
}

bool ARMHalvaneWindow::runToLine(const Path &file, int line)
{
    if (!session)
        return false;
    const QPair<QString, Path> mapped = mapDebugFilePath(file);
    return session->runToLine(mapped.first, mapped.second, line);
}

bool ARMHalvaneWindow::setNextStatement(const Path &file, int line)
{
    if (!session || mode != 3)
        return false;
    const QPair<QString, Path> mapped = mapDebugFilePath(file);
    return session->setNextStatement(mapped.first, mapped.second, line);
}

void ARMHalvaneWindow::pollDebugSession()
{
    if (!session) {
        debugTimer->stop();
        return;
    }
    try {
        if (!programExited)
            session->poll();
    } catch (const HException &error) {
        displayError(QString::fromStdString(error.message), false);
        programExited = true;
    }
    if (programExited) {
        const int status = programExitStatus;
        endSession();
        if (status >= 0)
            reportProgramExit(status);
        return;
    }
    if (!session->isRunning())
        debugTimer->stop();
}

void ARMHalvaneWindow::programStopped()
{
    debugTimer->stop();
    // The stop's mode change brings the debug state, commands and call frames up to date.
    targetStopped();
    if (logMask & 4) {
        DebuggerLocation location;
        if (ARMDebugger *current = session->debugger(); current && current->frameInfo(current->frame(0), location))
            logMessage(nullptr, 1, "Debugger stopped at %s:%d", location.sourceFile.toString().toUtf8().constData(),
                       location.line);
    }
}

void ARMHalvaneWindow::endSession()
{
    debugTimer->stop();
    const bool hadSession = session != nullptr;
    session.reset();
    clearDebugSession();
    terminal()->setLogFile(QString(), false);
    if (!hadSession)
        return;
    clearLocatedLines();
    callFrameIndex = -1;
    debuggerStopped();
    updateDebugActions();
    updateTargetFrame();
    if (logMask & 4)
        logMessage(nullptr, 1, "Debugger ended");
}

void ARMHalvaneWindow::reportProgramExit(int status)
{
    const QString text = QStringLiteral("Program exited with status %1").arg(status);
    if (processTargetLog)
        processTargetLog->addNote(text);
    showTargetLog(false);
    showNote(text);
}

void ARMHalvaneWindow::debugStopClicked()
{
    endSession();
}

void ARMHalvaneWindow::debugRestartClicked()
{
    if (!session)
        return;
    ProjectElement *project = debugSessionProject();
    const QString configuration = debugSessionConfiguration();
    const int flags = sessionFlags;
    endSession();
    startDebugging(project, configuration, flags);
}
