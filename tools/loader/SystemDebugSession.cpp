// The loader's debug and serve runs: the terminal and debugger of a run, its breakpoints, the
// event loop that polls the target, script execution and the debugger's callbacks.
#include "System.h"

#include "debugger/arm/core/LoaderDebuggerTarget.h"

#include "DorrinProjectTargetInterfaceHelperFunctions.h"
#include "ServeStopReport.h"
#include "InterruptCatcher.h"
#include "TerminalExited.h"
#include "TextTargetIOServerTerminal2.h"

#include "base/core/HException.h"
#include "base/loadfile/LoadFileInterface.h"
#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/breakpoints/DebuggerBreakpoint.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "elf/ElfDwarfFile.h"
#include "elf/ElfSymbol.h"
#include "script/ESCompletion.h"
#include "script/ESContext.h"
#include "script/ESFatalError.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/builtins/ESNativeGlobal.h"
#include "script/builtins/ESStandardEngine.h"
#include "settings/EnvironmentSettings.h"
#include "simulator/core/ARMInstructionSetSimulatorWithRegisters.h"
#include "simulator/targetinterface/ARMSimulatorTargetInterface.h"
#include "target/filetypes/CPURegistersXMLPP2.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"
#include "target/ioserver/TargetIOServer.h"
#include "toolchain/arm/ARMProjectSystem.h"
#include "base/link/ExpressionValue.h"
#include "debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h"
#include "debugger/variables/TextVariableView.h"
#include "base/link/ParserException.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <utility>

namespace {
// How long an idle prompt sleeps waiting for a line before it looks at the target again.
constexpr int kIdleWaitMilliseconds = 50;

ARMTargetInterface *armTargetOf(TargetInterface *target)
{
    auto *arm = dynamic_cast<ARMTargetInterface *>(target);
    if (!arm)
        throw HException("the selected target cannot debug ARM programs");
    return arm;
}
}

void System::runDebugSession(const QString &start)
{
    ARMTargetInterface *target = armTargetOf(debugLoader.target());
    runTerminal = std::make_unique<TextTargetIOServerTerminal2>(serveArguments, this);
    // A served program's files live in the folder it was started from.
    runTerminal->ioServer().setPolicy(TargetIOServerPolicy::fromSettings(
        *settings->settingsStore(EnvironmentSettings::ReleaseStoreIndex), {QDir::currentPath()}));
    auto *platform = static_cast<ARMPlatformProjectSystem *>(armProjectSystem.get());
    debuggerTarget = std::make_unique<LoaderDebuggerTarget>(
        target, [this](const QString &text) { runTerminal->printLine(text); });
    debugger = std::make_unique<ARMDebugger>(
        this, this, elfFiles.get(), debuggerTarget.get(), platform->architecture(project, buildConfiguration),
        platform->endianness(project, buildConfiguration) ? Endian::BigEndian : Endian::LittleEndian,
        platform->propertyIsBE8(project, buildConfiguration),
        platform->alternativeLdrDisassembly(project, buildConfiguration) ? 1u : 0u,
        platform->displayDCC(project, buildConfiguration), platform->debugIOImplementation(project, buildConfiguration));
    debugger->bindTarget(target);
    loadSymbols();
    endBreakpoint = nullptr;
    QString startup = projectValue("debug_startup_completion_point", true);
    // The suite's start-up completes before it asks for the program's arguments: a serve run
    // enables debug I/O there, so main gets them.
    ElfDwarfFile *startupFile = nullptr;
    if (!debug && debugger->findSymbol(QString(), QStringLiteral("__startup_complete"), startupFile))
        startup = QStringLiteral("__startup_complete");
    DebuggerBreakpoint *startupBreakpoint = nullptr;
    if (!startup.isEmpty())
        startupBreakpoint = runBreakpoint(startup, "- setting startup completion breakpoint");
    debugger->setStartupCompletionBreakpoint(startupBreakpoint);
    if (!endSymbol.isEmpty())
        endBreakpoint = runBreakpoint(endSymbol, "- setting end breakpoint");
    // Without a break symbol of its own a debug run first stops where start-up completes; a
    // serve run stops nowhere on its own.
    DebuggerBreakpoint *initialBreakpoint = nullptr;
    bool stopAtEntry = false;
    if (debug) {
        const bool ownBreak = !breakSymbol.isEmpty() && breakSymbol != startup;
        initialBreakpoint = ownBreak ? runBreakpoint(breakSymbol, "- stopping at entry point") : startupBreakpoint;
        stopAtEntry = !initialBreakpoint;
    }
    debugger->setInitialBreakpoint(initialBreakpoint);
    debugLoader.setDebugRun(debugger.get(), runTerminal.get(), [this] { pollTarget(); });
    std::unique_ptr<InterruptCatcher> interrupts;
    if (debug)
        interrupts = std::make_unique<InterruptCatcher>();
    try {
        target->debugBegin();
        // The trace records every instruction; counting alone leaves translated code running,
        // which the debugger's recording switch would not.
        if (trace)
            debugger->enableTrace(true);
        if (auto *simulator = dynamic_cast<ARMSimulatorTargetInterface *>(target); simulator && countExecutions) {
            simulator->keepExecutionCounts(true);
            simulator->setExecutionCounting(true, true);
        }
        debugger->startDebugging(start, stopAtEntry);
        // A served program handles its own faults, as on the core; one it leaves to a default
        // handler ends the run there, and the stop names it.
        if (auto *simulator = dynamic_cast<ARMSimulatorTargetInterface *>(target); simulator && !debug)
            simulator->setVectorCatchMask(0);
        if (debug && !scriptFile.isEmpty()) {
            // The script is one command: typed lines wait until it has run.
            commandRunning = true;
            debugLoader.setWaitsForStops(true);
            runScriptFile(scriptFile);
            debugLoader.setWaitsForStops(false);
            commandRunning = false;
        }
        if (debug && !runTerminal->isQuitRequested())
            runTerminal->showPrompt(QStringLiteral(">"));
        while (!runTerminal->isQuitRequested())
            pollTarget();
        if (countExecutions)
            printExecutionCounts(stdout);
    } catch (const TerminalExited &) {
    }
    std::fflush(stdout);
    debugLoader.setDebugRun(nullptr, nullptr, nullptr);
    exitStatus = runTerminal->programExitCode();
    runTerminal.reset();
    // What the run left on the target (breakpoints, debug I/O) goes; the program stays as it is.
    debugger->stopDebugging(true);
}

void System::loadSymbols()
{
    for (const LoadFileListEntry &entry : debugLoader.loadFiles())
        if (auto *elf = dynamic_cast<ElfDwarfFile *>(entry.file)) {
            const QString path = QFile::decodeName(entry.fileName.c_str());
            debugger->loadProgramFile(Path(path), elf->debugLoadAddress());
            if (runTerminal && !path.isEmpty())
                runTerminal->ioServer().setProgramName(path);
        }
    for (int i = 0; i < 4; ++i) {
        const QByteArray suffix = i ? QByteArray::number(i) : QByteArray();
        const QString file = projectValue(("debug_additional_load_file" + suffix).constData(), true);
        if (file.isEmpty())
            continue;
        const QString address = projectValue(("debug_additional_load_file_address" + suffix).constData(), true);
        debugger->loadProgramFile(Path(file), address.trimmed().toULongLong(nullptr, 0));
    }
}

DebuggerBreakpoint *System::runBreakpoint(const QString &expression, const char *failureSuffix)
{
    try {
        return debugger->setExpressionBreakpoint(EvaluationContext(), expression, QStringLiteral("Execute"), 0, false, false, QString());
    } catch (const DebuggerBreakpointFailure &failure) {
        runTerminal->printLine(QString::fromStdString(failure.message) + QLatin1String(failureSuffix));
        return nullptr;
    }
}

void System::pollTarget()
{
    try {
        // In a serve run every typed line is the program's input; only a debug run takes commands.
        if (debug)
            takeCommand();
        if (runTerminal->isQuitRequested())
            return;
        TargetInterface *target = debugLoader.target();
        if (endIfConnectionLost(target))
            return;
        if (debugLoader.isStopped())
            return;
        if (!debugger->updateAfterStop()) {
            if (trace && traceStream)
                printTrace(traceStream);
            // A target that runs by itself needs no host spinning beside it.
            if (!dynamic_cast<ARMSimulatorTargetInterface *>(target))
                QThread::msleep(1);
            return;
        }
        // Nobody set the two start-up breakpoints: each goes once it served.
        if (debugger->checkStartupBreakpoints()) {
            debugger->continueExecution();
            return;
        }
        if (!debug)
            serveStop();
        else
            debugLoader.onStopped();
    } catch (const HException &error) {
        QString text = QString::fromStdString(error.message);
        // A run the simulator stopped names the instruction's function, as the other stops do.
        if (auto *simulator = dynamic_cast<ARMSimulatorTargetInterface *>(debugLoader.target()); simulator && debugger)
            text = ServeStopReport(*simulator, *debugger).located(text);
        runTerminal->printLine(text);
        if (endIfConnectionLost(debugLoader.target()))
            return;
        // Nobody is there to answer a failing target in a serve run: polling on would repeat it forever.
        if (!debug) {
            runTerminal->exitRequested(1);
            runTerminal->requestQuit();
        }
    }
}

bool System::endIfConnectionLost(TargetInterface *target)
{
    if (target->connected() && !target->connectionLost())
        return false;
    runTerminal->printLine(QStringLiteral("Target connection has been lost"));
    runTerminal->exitRequested(1);
    runTerminal->requestQuit();
    return true;
}

void System::takeCommand()
{
    // Ctrl-C halts a running program; at the prompt it drops the line being typed.
    if (InterruptCatcher::take()) {
        if (!debugLoader.isStopped())
            debugger->stop();
        else
            runTerminal->discardEditedLine();
    }
    // One command at a time: lines that come while one runs (or waits for its stop) wait for it.
    // While the program runs and reads its console, they are the program's input.
    if (commandRunning || (!debugLoader.isStopped() && runTerminal->isProgramReadingInput()))
        return;
    // After a piped command set the program running, a line for the Debug object runs as the same
    // line of a script does (it may halt, wait for or end the run; a method that needs the stop
    // waits for it); any other line waits for the stop or for the program to read it.
    if (pipedCommandResumed && !debugLoader.isStopped() && !callsDebugObject(runTerminal->nextLine()))
        return;
    pipedCommandResumed = false;
    const QString line = runTerminal->readLine();
    if (line.isNull()) {
        if (!debugLoader.isStopped())
            return;
        // Piped commands have all run: nothing more can come to a stopped program.
        if (runTerminal->inputExhausted())
            runTerminal->requestQuit();
        else
            runTerminal->waitForInput(kIdleWaitMilliseconds);
        return;
    }
    if (line.isEmpty())
        return;
    struct Running
    {
        System *system;
        ~Running()
        {
            system->pipedCommandResumed = !system->runTerminal->isInteractive() && !system->debugLoader.isStopped();
            system->commandRunning = false;
            system->debugLoader.setWaitsForStops(false);
        }
    } running{this};
    commandRunning = true;
    // Piped commands, like a script's, each wait for the stop of the one before.
    debugLoader.setWaitsForStops(!runTerminal->isInteractive());
    if (!isScriptCommand(line)) {
        runTerminal->printLine(QStringLiteral("\"%1\" is not a command of the \"Debug\" object; its methods are %2")
                                   .arg(line.trimmed(), Loader::methodNames().join(QStringLiteral(", "))));
        return;
    }
    runScriptText(line);
}

bool System::isScriptCommand(const QString &line)
{
    // Words of another debugger's language (help, bt, break main) are no script: a script line
    // starts with a statement keyword or uses its first name (a call, a member, an assignment).
    static const QRegularExpression bareWord(QStringLiteral("^\\s*([A-Za-z_$][\\w$]*)(?![\\w$])\\s*($|[^\\s.(=\\[;+\\-*/%&|<>!?,:^])"));
    static const QStringList statements{"var", "let", "const", "if", "for", "while", "do", "function", "return",
                                        "switch", "try", "throw", "new", "typeof", "delete", "void", "with"};
    const QRegularExpressionMatch match = bareWord.match(line);
    return !match.hasMatch() || statements.contains(match.captured(1));
}

bool System::callsDebugObject(const QString &line)
{
    static const QRegularExpression debugMember(QStringLiteral("(^|[^\\w$.])Debug\\s*\\."));
    return isScriptCommand(line) && debugMember.match(line).hasMatch();
}

void System::serveStop()
{
    if (trace && traceStream)
        printTrace(traceStream);
    if (debugLoader.stoppedAt(endBreakpoint)) {
        runTerminal->printLine(QStringLiteral("Target stopped at ") + endSymbol);
    } else {
        auto *target = armTargetOf(debugLoader.target());
        QString text = QStringLiteral("Target stopped at 0x") +
                       QString::number(target->armRegisters()->programCounter(), 16);
        QString reason = lastTargetError;
        if (auto *simulator = dynamic_cast<ARMSimulatorTargetInterface *>(target))
            reason = ServeStopReport(*simulator, *debugger).reason(lastTargetError);
        if (!reason.isEmpty())
            text += QLatin1Char(' ') + reason;
        runTerminal->printLine(text);
        runTerminal->exitRequested(1);
    }
    runTerminal->requestQuit();
}

void System::keepAlive()
{
    if (!runTerminal)
        return;
    if (runTerminal->isQuitRequested())
        throw TerminalExited();
    pollTarget();
}

void System::printExecutionCounts(FILE *stream)
{
    ARMTargetInterface *target = armTargetOf(debugLoader.target());
    target->firstExecutionCount();
    uint64_t address = 0, count = 0;
    // The simulator marks a Thumb instruction's address with bit 0; the listing gives the address.
    while (target->nextExecutionCount(address, count))
        std::fprintf(stream, "0x%08x=%d\n", unsigned(address & ~1ull), int(count));
    std::fflush(stream);
}

void System::printTrace(FILE *stream)
{
    ARMTargetInterface *target = armTargetOf(debugLoader.target());
    target->rewindTrace();
    while (const void *record = target->nextTraceRecord()) {
        // Kind 0 is an instruction that executed; 1 one whose condition failed.
        const auto *entry = static_cast<const SimulatorTraceEntry *>(record);
        if (entry->kind != 0)
            continue;
        const uint32_t address = entry->address & ~1u;
        QString name;
        uint64_t start = 0;
        QString text;
        if (debugger->functionSymbolAt(address, name, start))
            text = address == (start & ~1ull) ? name
                                               : name + QStringLiteral("+0x") +
                                                     QString::number(address - (start & ~1ull), 16);
        std::fprintf(stream, "%08X %s\n", address, text.toLocal8Bit().constData());
    }
    target->clearTrace();
    std::fflush(stream);
}

bool System::runScript(const QString &text, QStringList &results, const QString &fileName)
{
    ESStandardEngine::install();
    std::unique_ptr<ESContext> context(ESContext::setUpGlobalObject(nullptr, nullptr));
    for (const QString &directory : scriptSearchDirectories)
        if (!directory.isEmpty())
            context->nativeGlobal()->addLoadDirectory(directory);
    debugLoader.install(context.get());
    wscript.install(context.get());
    sys.install(context.get());
    if (targetPrepared)
        targetHelper->installScriptObject(context.get());
    ESCompletion completion;
    try {
        context->evaluate(&completion, fileName, text);
    } catch (const ESFatalError &error) {
        throw HException(error.text.toStdString());
    }
    const ESValue &value = completion.value;
    if (completion.status == ESCompletion::Thrown) {
        if (value.isObject() && context->isErrorObject(value.object)) {
            QString message = context->toString(context->get(value.object, esInternName(QStringLiteral("message"))));
            // An error of a script file names the file and the line it stopped at.
            const ESValue line = context->get(value.object, esInternName(QStringLiteral("lineNumber")));
            if (!fileName.isEmpty() && line.isNumber())
                message = QStringLiteral("%1:%2: %3").arg(fileName).arg(context->toUint32(line)).arg(message);
            throw HException(message.toStdString());
        }
        throw HException(("uncaught exception - " + context->toString(value)).toStdString());
    }
    if (value.isObject())
        for (const ESProperty &property : value.object->properties)
            if (property.name && !(property.attributes & ESAttribute::DontEnum))
                results << property.name->text << context->toString(property.value);
    return true;
}

void System::runScriptText(const QString &text)
{
    QStringList dropped;
    runScript(text, dropped);
}

QStringList System::runScript(const QString &text, const QString &filePath)
{
    QStringList results;
    runScript(text, results, filePath);
    return results;
}

void System::runScriptFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw HException(("cannot open script file \"" + path + "\"").toStdString());
    QStringList dropped;
    runScript(QString::fromUtf8(file.readAll()) + QLatin1Char('\n'), dropped, path);
}

uint32_t System::evaluateExpression(const QString &expression)
{
    if (!debugger)
        return 0;
    try {
        ExpressionValue value;
        if (debugger->evaluateExpressionValue(EvaluationContext{}, expression, value))
            return uint32_t(value.toUnsigned());
    } catch (...) {
        // A target asking for a value the program does not have gets 0, whatever went wrong.
    }
    return 0;
}

TextTargetIOServerTerminal *System::terminal()
{
    return runTerminal.get();
}

void System::debugIORequest(TargetMemoryInterface *memory, uint32_t operation, uint32_t parameter, bool aligned)
{
    if (!runTerminal)
        return;
    // A memory-polled request's parameter block is the communication word itself.
    targetIOServerHandleRequest(runTerminal->ioServer(), memory, memory, int(operation), parameter, aligned);
}

uint32_t System::semihostingRequest(TargetMemoryInterface *memory, TargetMemoryInterface *, uint32_t operation,
                                    uint32_t parameter, bool doubleAligned, bool is64Bit, bool argumentList64Bit)
{
    if (!runTerminal)
        return 0xFFFFFFFF;
    // A console read holds the program until its line has been typed or the input has ended.
    for (;;) {
        const int64_t result = targetIOServerSemihostRequest(runTerminal->ioServer(), memory, int(operation), parameter,
                                                             doubleAligned, is64Bit, argumentList64Bit);
        if (result != -2 || runTerminal->isQuitRequested())
            return uint32_t(result);
        runTerminal->pollInput();
        QThread::msleep(1);
    }
}

int System::debugIOCommand(TargetMemoryInterface *memory, int command, int value, uint32_t address, uint32_t length)
{
    return runTerminal ? targetIOServerCommand(runTerminal->ioServer(), memory, command, value, address, length) : -1;
}

void System::resetDebugIO(const QStringList &arguments)
{
    if (runTerminal)
        targetIOServerReset(runTerminal->ioServer(), arguments);
}

bool System::disassemblyShowLabels() const
{
    return debugLoader.disassemblyShowsLabels();
}

bool System::disassemblyShowSource(uint64_t, int) const
{
    return debugLoader.disassemblyShowsSource();
}

QString System::sourceLineText(const QString &file, int line) const
{
    // Reading a line fills the loader's per-file cache, nothing the caller can see.
    return const_cast<Loader &>(debugLoader).sourceLine(file, line);
}

XMLDocument *System::loadCpuRegistersFile(QString &error)
{
    const QString path = projectValue("debug_cpu_registers_file", true);
    return path.isEmpty() ? nullptr : CPURegistersXMLPP2::load(path, macros, error);
}

void System::releaseCPURegisters(XMLDocument *document)
{
    delete document;
}

bool System::targetProperty(const QString &name, QString *value) const
{
    TargetInterface *target = debugLoader.target();
    if (!target)
        return false;
    if (value)
        *value = target->getProjectProperty(name, false);
    return true;
}

void System::displayError(const QString &text)
{
    if (runTerminal)
        runTerminal->printLine(text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void System::reportError(const QString &text)
{
    displayError(text);
}

QString System::expressionText(const QString &expression)
{
    if (!debugger)
        return QString();
    TextVariableView view(16, 1024, false, false, true, true, QStringLiteral("%g"), true, false, true);
    EvaluationContext scope;
    scope.frame = debugger->frame(0);
    try {
        debugger->listExpression(scope, expression, expression, &view);
    } catch (const ParserException &failure) {
        return failure.text();
    }
    return view.text();
}
