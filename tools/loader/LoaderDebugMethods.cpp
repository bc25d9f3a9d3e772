// The "Debug" script object of the loader's debug runs: breakpoints by expression and source
// line, running and stepping, waiting for a stop, the located context and its display.
#include "Loader.h"

#include "TextTargetIOServerTerminal.h"

#include "base/core/HException.h"
#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "debugger/breakpoints/DebuggerBreakpoint.h"
#include "debugger/elfdwarf/ElfDwarfFrame.h"
#include "script/ESContext.h"
#include "script/ESMemberDescriptor.h"
#include "script/ESObjectRecord.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"

#include <QElapsedTimer>

namespace {
enum Method {
    BreakExpr = 0, BreakLine = 1, BreakNow = 3, DeleteBreak = 4, ShowBreak = 5, ShowExceptions = 6,
    EnableException = 7, StepInto = 8, StepOver = 9, Go = 10, StepOut = 11, Evaluate = 12, Print = 14,
    PrintRegisters = 15, PrintLocals = 16, PrintGlobals = 17, Wait = 18, Stopped = 19, Quit = 20, Where = 21,
    Locate = 22, LocatePC = 23, LocateRegisters = 24, Disassembly = 25, Source = 26, GetFileName = 27,
    GetLineNumber = 28, SetPrintRadix = 29, SetPrintArray = 30, SetPrintString = 31, Echo = 32, GetFunction = 33
};

struct MethodEntry
{
    const char *name;
    int index;
    int arguments;
};

const MethodEntry kMethods[] = {
    {"breakexpr", BreakExpr, 1}, {"breakline", BreakLine, 2}, {"breaknow", BreakNow, 0},
    {"deletebreak", DeleteBreak, 1}, {"showbreak", ShowBreak, 1}, {"showexceptions", ShowExceptions, 1},
    {"enableexception", EnableException, 1}, {"stepinto", StepInto, 0}, {"stepover", StepOver, 0},
    {"go", Go, 0}, {"stepout", StepOut, 0}, {"evaluate", Evaluate, 1}, {"print", Print, 1},
    {"printregisters", PrintRegisters, 0}, {"printlocals", PrintLocals, 1}, {"printglobals", PrintGlobals, 1},
    {"wait", Wait, 1}, {"stopped", Stopped, 0}, {"quit", Quit, 0}, {"where", Where, 0}, {"locate", Locate, 0},
    {"locatepc", LocatePC, 1}, {"locateregisters", LocateRegisters, 0}, {"disassembly", Disassembly, 0},
    {"source", Source, 0}, {"getfilename", GetFileName, 0}, {"getlinenumber", GetLineNumber, 0},
    {"setprintradix", SetPrintRadix, 1}, {"setprintarray", SetPrintArray, 1}, {"setprintstring", SetPrintString, 1},
    {"echo", Echo, 1}, {"getfunction", GetFunction, 1},
};

bool needsStop(int method)
{
    switch (method) {
    case StepInto: case StepOver: case Go: case StepOut: case Evaluate: case Print: case PrintRegisters:
    case Where: case Locate: case LocatePC: case LocateRegisters: case Disassembly: case Source:
    case GetFileName: case GetLineNumber:
        return true;
    default:
        return false;
    }
}

ESValue numberValue(double number)
{
    ESValue value;
    value.type = ESNumber;
    value.number = number;
    return value;
}

ESValue booleanValue(bool flag)
{
    ESValue value;
    value.type = ESBoolean;
    value.number = flag ? 1.0 : 0.0;
    return value;
}
}

void Loader::setDebugRun(ARMDebugger *runDebugger, TextTargetIOServerTerminal *runTerminal, std::function<void()> poll)
{
    debugger = runDebugger;
    terminal = runTerminal;
    pollTarget = std::move(poll);
    stopped = false;
}

ESObjectRecord *Loader::install(ESContext *context)
{
    ESObjectRecord *object = installNamed(context, "Debug");
    for (const MethodEntry &method : kMethods) {
        ESMemberDescriptor descriptor;
        esDefineBuiltinMember(&descriptor, method.name, method.name, method.arguments, 0, method.index, nullptr);
        context->newBuiltinFunction(object, &descriptor, context->functionPrototype, this);
    }
    return object;
}

void Loader::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    try {
        callMethod(context, function ? function->memberId : -1, argc, argv);
    } catch (const HException &failure) {
        context->throwPlainError(QString::fromStdString(failure.message));
    }
}

void Loader::checkState(int method)
{
    if (needsStop(method) && !stopped)
        throw HException("not stopped");
    if (method == BreakNow && stopped)
        throw HException("already stopped");
}

ARMDebugger &Loader::runDebugger()
{
    if (!debugger)
        throw HException("no program is being debugged");
    return *debugger;
}

void Loader::printLine(const QString &text)
{
    if (terminal)
        terminal->printLine(text);
}

Loader::BreakpointRecord &Loader::addBreakpoint(DebuggerBreakpoint *breakpoint)
{
    breakpointRecords.push_back({nextBreakpointNumber++, breakpoint, true, QString(), 0});
    return breakpointRecords.back();
}

Loader::BreakpointRecord *Loader::findBreakpoint(int number)
{
    for (BreakpointRecord &record : breakpointRecords)
        if (record.number == number)
            return &record;
    return nullptr;
}

Loader::BreakpointRecord *Loader::findBreakpointByObject(DebuggerBreakpoint *breakpoint)
{
    for (BreakpointRecord &record : breakpointRecords)
        if (record.breakpoint == breakpoint)
            return &record;
    return nullptr;
}

QString Loader::recordLine(const BreakpointRecord &record)
{
    QString line = QString::number(record.number) + QStringLiteral(") ") + record.text;
    if (!record.expression)
        line += QLatin1Char(':') + QString::number(record.line);
    return line;
}

bool Loader::stoppedAt(DebuggerBreakpoint *breakpoint)
{
    if (!breakpoint || !debugger)
        return false;
    if (debugger->hitBreakpoints().count(breakpoint))
        return true;
    ARMTargetInterface *target = debugger->armTarget;
    for (ARMBreakpoint *at = target->findBreakpoint(target->armRegisters()->programCounter(), false); at;
         at = at->owner)
        if (at == breakpoint)
            return true;
    return false;
}

void Loader::onStopped()
{
    stopped = true;
    locate(0);
}

void Loader::locate(int frame)
{
    if (frame != 0 || !debugger)
        return;
    auto *target = debugger->armTarget;
    locatedPC = target->armRegisters()->programCounter();
    QString name;
    uint64_t start = 0;
    locatedFunction = debugger->functionSymbolAt(locatedPC, name, start) ? name : QString();
    Path file;
    int32_t line = 0;
    uint32_t first = 0, last = 0;
    if (debugger->lineRangeAt(uint32_t(locatedPC), file, line, first, last)) {
        locatedFile = file.toString();
        locatedLine = line;
    } else {
        locatedFile.clear();
        locatedLine = 0;
    }
    if (sourceMode && !locatedFile.isEmpty()) {
        const int from = sourceLinesBefore >= locatedLine ? 1 : locatedLine - sourceLinesBefore;
        QStringList lines;
        loadSourceFile(locatedFile);
        for (int n = from; n <= locatedLine + sourceLinesAfter; ++n) {
            if (n > 1 && sourceLine(locatedFile, n).isNull())
                break;
            lines << QString::number(n) + QStringLiteral(":\t") + sourceLine(locatedFile, n);
        }
        terminal ? terminal->printLines(lines) : void();
    } else {
        printLine(QStringLiteral("0x%1 %2").arg(locatedPC, 8, 16, QLatin1Char('0')).arg(locatedFunction));
    }
}

void Loader::callMethod(ESContext *context, int method, int argc, ESValue *argv)
{
    checkState(method);
    const auto text = [&](int i) { return context->toString(esArgument(argc, argv, i)); };
    const auto number = [&](int i, uint32_t fallback) {
        return i < argc ? context->toUint32(argv[i]) : fallback;
    };
    const auto flag = [&](int i, bool fallback) { return i < argc ? context->toBoolean(argv[i]) : fallback; };
    ESValue result;
    switch (method) {
    case BreakExpr:
    case BreakLine: {
        const bool line = method == BreakLine;
        const int offset = line ? 1 : 0;
        const bool temporary = flag(1 + offset, false);
        const int ignoreCount = int(number(2 + offset, 0));
        const bool hardware = flag(3 + offset, true);
        DebuggerBreakpoint *breakpoint =
            line ? runDebugger().setSourceBreakpoint(QString(), Path(text(0)), int32_t(number(1, 0)), ignoreCount,
                                                     hardware, temporary, QString())
                 : runDebugger().setExpressionBreakpoint(text(0), QStringLiteral("Execute"), ignoreCount, hardware,
                                                         temporary, QString());
        if (temporary)
            break;
        BreakpointRecord &record = addBreakpoint(breakpoint);
        record.expression = !line;
        record.text = text(0);
        record.line = line ? int(number(1, 0)) : 0;
        result = numberValue(record.number);
        break;
    }
    case BreakNow:
        runDebugger().stop();
        break;
    case DeleteBreak: {
        const int which = int(number(0, 0));
        for (auto it = breakpointRecords.begin(); it != breakpointRecords.end();) {
            if (which == 0 || it->number == which) {
                runDebugger().deleteBreakpoint(it->breakpoint);
                it = breakpointRecords.erase(it);
            } else {
                ++it;
            }
        }
        break;
    }
    case ShowBreak: {
        const int which = int(number(0, 0));
        QStringList lines;
        for (const BreakpointRecord &record : breakpointRecords)
            if (which == 0 || record.number == which)
                lines << recordLine(record);
        if (terminal && (which == 0 || !lines.isEmpty()))
            terminal->printLines(lines);
        break;
    }
    case StepInto:
    case StepOver:
        stopped = false;
        method == StepInto ? runDebugger().stepInto(!sourceMode) : runDebugger().stepOver(!sourceMode);
        break;
    case Go:
        stopped = false;
        runDebugger().continueExecution();
        break;
    case StepOut: {
        ElfDwarfFrame *caller = runDebugger().frame(1);
        if (!caller)
            throw HException("no caller to step out to");
        stopped = false;
        runDebugger().stepOut(caller);
        break;
    }
    case Wait: {
        const uint32_t milliseconds = number(0, 0);
        QElapsedTimer clock;
        clock.start();
        while (!stopped && clock.elapsed() < milliseconds && pollTarget &&
               !(terminal && terminal->isQuitRequested()))
            pollTarget();
        int hit = 0;
        if (stopped)
            for (const BreakpointRecord &record : breakpointRecords)
                if (stoppedAt(record.breakpoint)) {
                    hit = record.number;
                    break;
                }
        result = numberValue(hit);
        break;
    }
    case Stopped:
        result = booleanValue(stopped);
        break;
    case Quit:
        if (terminal)
            terminal->requestQuit();
        break;
    case Where:
        printLine(QStringLiteral("0) ") + (locatedFunction.isEmpty() ? QStringLiteral("???") : locatedFunction) +
                  (locatedFile.isEmpty() ? QString()
                                         : QLatin1Char('\t') + locatedFile + QLatin1Char(':') +
                                               QString::number(locatedLine)));
        break;
    case Locate:
        locate(int(number(0, 0)));
        break;
    case Source:
        sourceMode = true;
        sourceLinesBefore = int(number(0, uint32_t(sourceLinesBefore)));
        sourceLinesAfter = int(number(1, uint32_t(sourceLinesAfter)));
        locate(0);
        break;
    case Disassembly:
        sourceMode = false;
        showSource = flag(0, showSource);
        showLabels = flag(1, showLabels);
        locate(0);
        break;
    case GetFileName:
        result = ESContext::stringValue(locatedFile);
        break;
    case GetLineNumber:
        result = numberValue(locatedLine);
        break;
    case SetPrintRadix:
        printRadix = int(number(0, 16));
        break;
    case SetPrintArray:
        printArrayLimit = int(number(0, 32));
        break;
    case SetPrintString:
        printStrings = flag(0, true);
        break;
    case Echo:
        printLine(text(0));
        break;
    case GetFunction: {
        QString name;
        uint64_t start = 0;
        result = ESContext::stringValue(
            runDebugger().functionSymbolAt(uint32_t(context->toInt32(esArgument(argc, argv, 0))), name, start) ? name
                                                                                                             : QString());
        break;
    }
    case ShowExceptions:
    case EnableException:
    case Evaluate:
    case Print:
    case PrintRegisters:
    case PrintLocals:
    case PrintGlobals:
    case LocatePC:
    case LocateRegisters:
        // These read values through the debugger's variable views, which the loader does not have yet.
        throw HException("not available in this loader");
    default:
        break;
    }
    argv[0] = result;
}
