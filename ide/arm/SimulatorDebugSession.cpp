/*
 * Wires a simulator, a target wrapper and an ARM debugger together and drives one program through
 * them. The constructor only builds this chain; start() must follow to collect, download and
 * launch the program. From then on the running flag carries the state: the resuming calls set it,
 * and poll() does nothing while it is clear and clears it when it reports a stop. Debug I/O and
 * semihosting requests come back into the same object and go on to the I/O server.
 */
#include "SimulatorDebugSession.h"

#include "SimulatorTargetHelperFunctions.h"

#include <base/core/HException.h>
#include <base/loadfile/LoadFileInterface.h>
#include <debugger/arm/core/ARMDebugger.h>
#include <debugger/arm/core/LoaderDebuggerTarget.h>
#include <debugger/breakpoints/DebuggerBreakpoint.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <base/loadfile/LoadFileFactory.h>
#include <debugger/programs/ElfDwarfFile.h>
#include <debugger/programs/ElfDwarfFiles.h>
#include <elf/ElfSymbol.h>
#include <simulator/targetinterface/ARMSimulatorTargetInterface.h>
#include <target/ioserver/TargetIOServer.h>
#include <target/loadfiles/ProjectLoadFileList.h>
#include <project/StandardProjectSystem.h>
#include <toolchain/arm/ARMPlatformProjectSystem.h>

#include <QFile>

SimulatorDebugSession::SimulatorDebugSession(StandardProjectSystem *system, ProjectElement *project,
                                             const QString &configuration,
                                             SymbolicDebuggerInterfaceHelpers *debuggerHelpers,
                                             DebugTerminalInterface *terminal, TargetIOServer &server,
                                             ElfDwarfFiles *files, LoadFileFactory *factory, Window window)
    : system(system), project(project), configuration(configuration), server(server), window(std::move(window)),
      elfFiles(files), loadFileFactory(factory)
{
    // The evaluator may be called before armDebugger exists; evaluate() checks for that and then
    // reads the text as a number.
    targetHelper = std::make_unique<SimulatorTargetHelperFunctions>(
        system, terminal, [this](const QString &expression) { return evaluate(expression); });
    projectLoadFiles = std::make_unique<ProjectLoadFileList>(this, loadFileFactory, system);
    simulator = std::make_unique<ARMSimulatorTargetInterface>(targetHelper.get());
    simulator->setProjectSystem(system);
    simulator->setProject(project, configuration);
    targetHelper->setProject(project, configuration);
    targetHelper->setConnectedTarget(simulator.get());
    // Uses this->window because the parameter of the same name was already moved from in the
    // initialiser list.
    debuggerTarget = std::make_unique<LoaderDebuggerTarget>(simulator.get(),
                                                            [this](const QString &text) { this->window.error(text); });
    // The debugger needs the architecture and byte order that only the ARM project system gives,
    // so any other system ends construction here.
    auto *platform = dynamic_cast<ARMPlatformProjectSystem *>(system);
    if (!platform)
        throw HException("the solution's projects are not ARM projects");
    // A property without a value reads as empty text, so the two "Yes" switches stay off unless
    // the text matches exactly.
    armDebugger = std::make_unique<ARMDebugger>(
        debuggerHelpers, this, elfFiles, debuggerTarget.get(), simulator.get(), this,
        platform->architecture(project, configuration),
        platform->endianness(project, configuration) ? Endian::BigEndian : Endian::LittleEndian,
        platform->propertyIsBE8(project, configuration),
        projectValue("debug_alternative_ldr_dis", false) == QLatin1String("Yes") ? 1u : 0u,
        projectValue("arm_display_DCC", false) == QLatin1String("Yes"), projectValue("arm_debugIO_Implementation", false));
}

DebuggerTargetInterface *SimulatorDebugSession::debuggerTargetInterface() const
{
    return debuggerTarget.get();
}

SimulatorDebugSession::~SimulatorDebugSession()
{
    // The debugger's breakpoints live in the target: both go before the files they were made from.
    if (simulator && simulator->connected()) {
        // An exception leaving a destructor would terminate the program, so an HException from the
        // target stops here.
        try {
            simulator->debugEnd();
            simulator->disconnect();
        } catch (const HException &) {
            // A session that ends on a failing target still ends.
        }
    }
    // The program files and the register documents are the window's: the debugger gives its uses back.
    if (armDebugger) {
        armDebugger->unloadProgramFile(Path());
        armDebugger->clearFrontEndState();
    }
    // Users go before what they use: the debugger reads through the target wrapper, which was
    // built on the simulator.
    armDebugger.reset();
    debuggerTarget.reset();
    simulator.reset();
    loadFiles.release(*loadFileFactory);
}

// Returns empty text for an unknown property or a null project, so callers that compare with "Yes"
// or "No" take their other branch.
QString SimulatorDebugSession::projectValue(const char *name, bool expand)
{
    PropertyClass *propertyClass = system->findPropertyClass(QLatin1String(name));
    if (!propertyClass || !project)
        return QString();
    return expand ? system->getExpandedPropertyValue(project, propertyClass, configuration)
                  : system->getPropertyValue(project, propertyClass, configuration);
}

uint32_t SimulatorDebugSession::evaluate(const QString &expression)
{
    ElfDwarfFile *file = nullptr;
    if (const ElfSymbol *symbol = armDebugger ? armDebugger->findSymbol(QString(), expression.trimmed(), file) : nullptr)
        return uint32_t(symbol->address());
    // Reached when no symbol matches. Base 0 lets the prefix choose: "0x20" gives 32, "010" gives
    // 8 and "20" gives 20. Text that is no number gives 0.
    return expression.trimmed().toUInt(nullptr, 0);
}

bool SimulatorDebugSession::loadAddress(uint64_t &address)
{
    address = 0;
    return true;
}

bool SimulatorDebugSession::startAddress(uint64_t &address)
{
    address = 0;
    return true;
}

void SimulatorDebugSession::start(int flags)
{
    // Kept for poll(), which tests bit 1 at the completion point. For example, 3 downloads and
    // stops there, 2 downloads and runs on, and 6 downloads and stays at the first instruction.
    startFlags = flags;
    // Collected before connecting, so a missing executable throws while the simulator is still
    // untouched.
    LoadFileInterface *executable = projectLoadFiles->collect(project, configuration, loadFiles);
    if (!executable)
        throw HException("Executable file not found");
    simulator->connect(simulator->connectionName(), true);
    simulator->resetTarget(true);
    if (flags & 2) {
        simulator->beginLoad(&loadFiles);
        try {
            for (const LoadFileListEntry &entry : loadFiles)
                simulator->downloadFile(entry.file, entry.fileName.c_str(), false, false);
        } catch (...) {
            // Ends the load begun above after a failure of any type too, then passes the exception
            // on.
            simulator->endLoad();
            throw;
        }
        simulator->endLoad();
    }
    // Only ELF entries reach the debugger; a file of another format is downloaded but brings no
    // symbols.
    for (const LoadFileListEntry &entry : loadFiles)
        if (auto *elf = dynamic_cast<ElfDwarfFile *>(entry.file)) {
            const QString path = QFile::decodeName(entry.fileName.c_str());
            armDebugger->loadProgramFile(Path(path), elf->debugLoadAddress());
            server.setProgramName(path);
        }
    const QString startup = projectValue("debug_startup_completion_point", true);
    if (!startup.isEmpty())
        startupBreakpoint = armDebugger->setExpressionBreakpoint(EvaluationScope(), startup, QStringLiteral("Execute"),
                                                                 0, false, false, QString());
    // The text stays empty when the executable has no entry point. Otherwise it is hexadecimal
    // without leading zeros: 0x08000100 becomes "0x8000100".
    QString entryText;
    if (projectValue("debug_start_from_entry_point_symbol", false) == QLatin1String("No"))
        entryText = QStringLiteral("0xffffffff");
    else if (executable->hasEntryPoint())
        entryText = QStringLiteral("0x") + QString::number(executable->entryPoint(), 16);
    simulator->debugBegin();
    const bool stayAtEntry = (flags & 4) != 0;
    armDebugger->startDebugging(entryText, stayAtEntry);
    // Nothing was resumed, so poll() would never report this stop; it is reported here instead.
    if (stayAtEntry) {
        running = false;
        window.stopped();
        return;
    }
    if (simulator->isStopped())
        armDebugger->continueExecution();
    resumed();
}

void SimulatorDebugSession::poll()
{
    // The test of running comes first, so the debugger is not asked for a stop while nothing runs.
    if (!running || !armDebugger->updateAfterStop())
        return;
    if (armDebugger->stoppedAt(startupBreakpoint)) {
        armDebugger->startupCompleted();
        // Runs without the debugger go on past the start-up; debug sessions stop there.
        if (!(startFlags & 1)) {
            // Resumes without touching running, which is still true: the next poll() carries on
            // and the window never hears of this stop.
            armDebugger->continueExecution();
            return;
        }
    }
    // Cleared before the callback, so the window sees isRunning() as false and a resume made
    // inside the callback is not overwritten.
    running = false;
    window.stopped();
}

void SimulatorDebugSession::continueExecution()
{
    // The flag is set after the debugger call, here and in the steps below, so an exception leaves
    // it as it was.
    armDebugger->continueExecution();
    resumed();
}

void SimulatorDebugSession::breakExecution()
{
    // Leaves running set, so that poll() can still pick up the stop and report it.
    armDebugger->stop();
}

void SimulatorDebugSession::step(bool into, bool instruction)
{
    into ? armDebugger->stepInto(instruction) : armDebugger->stepOver(instruction);
    resumed();
}

void SimulatorDebugSession::stepOut(ElfDwarfFrame *caller)
{
    armDebugger->stepOut(caller);
    resumed();
}

bool SimulatorDebugSession::runToLine(const QString &programFile, const Path &sourceFile, int line)
{
    // Only places the breakpoint; the program is not resumed here, so a caller that wants it to
    // run must also call continueExecution().
    return armDebugger->setSourceBreakpoint(programFile, sourceFile, line, 0, false, true, QString()) != nullptr;
}

bool SimulatorDebugSession::setNextStatement(const QString &programFile, const Path &sourceFile, int line)
{
    return armDebugger->setProgramCounterToLine(programFile, sourceFile, line);
}

void SimulatorDebugSession::debugIORequest(TargetMemoryInterface *memory, uint32_t operation, uint32_t parameter,
                                           bool aligned)
{
    // Must be a named local: it then lives until the handler returns, whereas an unnamed temporary
    // would be gone before the call.
    const ServingProgramRequest request(simulator.get());
    targetIOServerHandleRequest(server, memory, memory, int(operation), parameter, aligned);
}

uint32_t SimulatorDebugSession::semihostRequest(TargetMemoryInterface *memory, uint32_t r0, uint32_t r1)
{
    const ServingProgramRequest request(simulator.get());
    return uint32_t(targetIOServerSemihostRequest(server, memory, int(r0), r1, true));
}
