// The "Debug" script object of the loader's debug runs: breakpoints by expression and source
// line, running and stepping, waiting for a stop, the located context and its display.
#include "Loader.h"

#include "JavaScriptVariableView.h"
#include "TextTargetIOServerTerminal.h"
#include <debugger/variables/TextVariableView.h>

#include "base/core/HException.h"
#include "base/memmap/DebuggerRegister.h"
#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "debugger/breakpoints/DebuggerBreakpoint.h"
#include "debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h"
#include "debugger/elfdwarf/ElfDwarfFrame.h"
#include "script/ESContext.h"
#include "script/ESMemberDescriptor.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/hosts/DebugObject.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <set>
#include <utility>

namespace {
// The values are the member ids that call() reads from the invoked function object and hands to
// callMethod, so an id must match the one its function was registered with. The numbers 2 and 13
// have no case and give an undefined result.
enum Method {
    BreakExpr = 0, BreakLine = 1, BreakNow = 3, DeleteBreak = 4, ShowBreak = 5, ShowExceptions = 6,
    EnableException = 7, StepInto = 8, StepOver = 9, Go = 10, StepOut = 11, Evaluate = 12, Print = 14,
    PrintRegisters = 15, PrintLocals = 16, PrintGlobals = 17, Wait = 18, Stopped = 19, Quit = 20, Where = 21,
    Locate = 22, LocatePC = 23, LocateRegisters = 24, Disassembly = 25, Source = 26, GetFileName = 27,
    GetLineNumber = 28, SetPrintRadix = 29, SetPrintArray = 30, SetPrintString = 31, Echo = 32, GetFunction = 33, PrintType = 34
};

// Beyond the debugger's script interface: the declared type of an expression, as gdb's whatis and
// ptype give it.
const char kPrintTypeHelp[] = "<b>Debug.printtype(expression, expanded)</b> display the type of <i>expression</i>, "
                              "its whole declaration when <i>expanded</i>.";

// These methods are exempt from the wait in checkState. Quit is left out on purpose of that wait:
// with waitsForStops set, a quit after a step first lets the step reach its stop.
bool takesRunningProgram(int method)
{
    switch (method) {
    case Wait: case Stopped: case BreakNow: case Echo: case SetPrintRadix: case SetPrintArray: case SetPrintString:
        return true;
    default:
        return false;
    }
}

// Methods listed here throw "not stopped" while the program runs. Breakpoint methods are not among
// them, so breakpoints can be set, listed and deleted in a running program.
bool needsStop(int method)
{
    switch (method) {
    case StepInto: case StepOver: case Go: case StepOut: case Evaluate: case Print: case PrintRegisters:
    case Where: case Locate: case LocatePC: case LocateRegisters: case Disassembly: case Source:
    case GetFileName: case GetLineNumber: case PrintType:
        return true;
    default:
        return false;
    }
}
}

// The added name goes last, as install() also adds its function after the standard ones. A method
// added there has to be added here too, or the error text of get() will not list it.
QStringList Loader::methodNames()
{
    return debugObjectMethodNames() << QStringLiteral("printtype");
}

// The pointers are stored as given and not owned. A run starts as running until onStopped() is
// called; breakpoint records and print settings carry over from before.
void Loader::setDebugRun(ARMDebugger *runDebugger, TextTargetIOServerTerminal *runTerminal, std::function<void()> poll)
{
    debugger = runDebugger;
    terminal = runTerminal;
    pollTarget = std::move(poll);
    stopped = false;
}

ESObjectRecord *Loader::install(ESContext *context)
{
    ESObjectRecord *object = installDebugScriptObject(context, this);
    // The object itself answers a name it lacks with the list of its methods.
    object->esClass = this;
    // get() compares against this pointer, so the error for an unknown name is raised for the
    // "Debug" object and not for another object that this class serves.
    debugObject = object;
    ESMemberDescriptor descriptor;
    // PrintType becomes the function's member id, which brings a call of printtype back through
    // call() to its case in callMethod.
    esDefineBuiltinMember(&descriptor, "printtype", "Debug.property.printtype", 1, 0, PrintType, kPrintTypeHelp);
    context->newBuiltinFunction(object, &descriptor, context->functionPrototype, this);
    return object;
}

ESValue Loader::get(ESContext *context, ESObjectRecord *object, ESName *name)
{
    // The inherited lookup runs first, and undefined is taken as "no such name". A property that
    // exists but holds undefined therefore raises the same error, and so does a script that merely
    // tests for a name.
    const ESValue value = ESClass::get(context, object, name);
    if (object != debugObject || !value.isUndefined() || !name)
        return value;
    context->throwTypeError(QStringLiteral("\"%1\" is not a method of the \"Debug\" object; its methods are %2")
                                .arg(name->text, methodNames().join(QStringLiteral(", "))));
}

// Failures thrown as HException, by the debugger or by the checks in this class, become script
// errors here instead of unwinding through the interpreter. A null function gives id -1, which
// matches no case.
void Loader::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    try {
        callMethod(context, function ? function->memberId : -1, argc, argv);
    } catch (const HException &failure) {
        context->throwPlainError(QString::fromStdString(failure.message));
    }
}

// The wait comes before the tests. In a script that runs go and then print, print first polls
// until the stop, after which the "not stopped" test passes. If a quit request ends the wait
// early, stopped is still false and print is refused.
void Loader::checkState(int method)
{
    // A script's commands see the stop that the commands before them ran to; only those that
    // are about the running program itself take it as it runs.
    if (waitsForStops && !stopped && !runWatched && !takesRunningProgram(method))
        awaitStop();
    if (needsStop(method) && !stopped)
        throw HException("not stopped");
    if (method == BreakNow && stopped)
        throw HException("already stopped");
}

// Methods reach the debugger through this check, so a call outside a run ends in a script error
// rather than a null dereference. Code that may run without a debugger tests the pointer itself.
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

// Numbers start at 1 and are not reused after a deletion, which leaves 0 free to mean "all" or
// "none". The reference points into a vector, so it is good only until the next record is added or
// erased. The caller fills in the text and line.
Loader::BreakpointRecord &Loader::addBreakpoint(DebuggerBreakpoint *breakpoint)
{
    breakpointRecords.push_back({nextBreakpointNumber++, breakpoint, true, QString(), 0});
    return breakpointRecords.back();
}

// Returns null for an unknown number. The pointer goes stale as soon as a record is added or
// erased.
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

// A source line breakpoint numbered 3 reads "3) main.c:42" and an expression breakpoint "3)
// counter", each followed by a space and the address text while the record has a breakpoint
// object.
QString Loader::recordLine(const BreakpointRecord &record)
{
    QString line = QString::number(record.number) + QStringLiteral(") ") + record.text;
    if (!record.expression)
        line += QLatin1Char(':') + QString::number(record.line);
    if (record.breakpoint)
        line += QLatin1Char(' ') + record.breakpoint->addressText();
    return line;
}

bool Loader::stoppedAt(DebuggerBreakpoint *breakpoint)
{
    return debugger && debugger->stoppedAt(breakpoint);
}

void Loader::onStopped()
{
    // Setting this ends the loops in awaitStop() and the wait method. Clearing runWatched as well
    // makes later script commands wait for stops again after the next go or step.
    stopped = true;
    runWatched = false;
    if (terminal)
        terminal->setProgramReadsInput(false);
    if (debugger && debugger->frameCount() > 0) {
        QString module, function;
        Path file;
        int line = 0;
        uint64_t pc = 0, sp = 0;
        debugger->frameDescription(debugger->frame(0), module, file, function, line, pc, sp);
        // The line, such as "main at /src/main.c:12", needs the function, the file and a positive
        // line number; without one of them just the listing from locate(0) appears.
        if (!function.isEmpty() && !file.toString().isEmpty() && line > 0)
            printLine(function + QStringLiteral(" at ") + file.toString() + QLatin1Char(':') + QString::number(line));
    }
    locate(0);
}

// There is no time limit: the loop ends at a stop, at a quit request, or at once when no poll
// function is set. The caller must still test stopped afterwards, because two of these leave it
// false.
void Loader::awaitStop()
{
    while (!stopped && pollTarget && !(terminal && terminal->isQuitRequested()))
        pollTarget();
}

// Makes a frame the context for expressions, locals and registers, then lists its source or
// disassembly according to sourceMode. An index outside the current frames changes nothing and
// prints nothing.
void Loader::locate(int frame)
{
    if (!debugger || frame < 0 || frame >= debugger->frameCount())
        return;
    locatedFrame = frame;
    QString module, function;
    Path file;
    int line = 0;
    debugger->frameDescription(debugger->frame(frame), module, file, function, line, locatedPC, locatedSP);
    locatedFile = file.toString();
    locatedLine = locatedFile.isEmpty() || line < 0 ? 0 : line;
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
    } else if (!sourceMode) {
        // The range around the located pc has to be selected before the lines are fetched, since
        // disassemblyLines() takes no address of its own.
        debugger->selectDisassemblyRange(locatedPC);
        QStringList lines;
        debugger->disassemblyLines(lines);
        terminal ? terminal->printLines(lines) : void();
    }
}

Path Loader::breakpointSource(const QString &file)
{
    // A bare or relative name, as users type it, means the program's source that ends so.
    if (QFileInfo(file).isAbsolute())
        return Path(file);
    // The leading slash makes the match fall on whole path parts: "main.c" finds "/src/main.c" but
    // not "/src/domain.c". If several sources end alike, the first in the debugger's list wins; if
    // none does, the name is passed on as typed.
    const QString tail = QLatin1Char('/') + QDir::cleanPath(file);
    for (const QString &source : runDebugger().sourceFileNames())
        if (source.endsWith(tail) || source == file)
            return Path(source);
    return Path(file);
}

// The frame is looked up by index at each use and no pointer is kept, because refreshing the
// frames or setting them from registers may replace the frame objects.
ElfDwarfFrame *Loader::locatedFrameObject()
{
    return runDebugger().frame(locatedFrame);
}

EvaluationContext Loader::locatedScope()
{
    // The located frame alone: its pc, not its line's first address, which may lie in a call
    // inlined on that line and name that call's variables.
    EvaluationContext scope;
    scope.frame = locatedFrameObject();
    return scope;
}

TextVariableView Loader::printView(int radix, bool strings, const QString &floatFormat) const
{
    TextVariableView view(radix, printArrayLimit, false, true, true, strings, floatFormat, true, false, false);
    // The callback captures this loader, so a view must not outlive it. An address gets a name
    // only when a symbol starts exactly there: with an object at 0x2000, 0x2000 is named and
    // 0x2004 is not. Objects are tried before functions.
    view.symbolAt = [this](uint64_t address) {
        QString name;
        uint64_t start = 0;
        if (debugger && ((debugger->objectSymbolAt(address, name, start) && start == address) ||
                         (debugger->functionSymbolAt(address, name, start) && start == address)))
            return name;
        return QString();
    };
    return view;
}

// Starts from the current print settings and lets a format letter override them for this one call.
// The letter is read only when there are exactly two arguments, and an unknown one changes
// nothing.
void Loader::printExpression(ESContext *context, int argc, ESValue *argv)
{
    int radix = printRadix;
    bool strings = printStrings;
    QString floatFormat = printFloatFormat;
    if (argc == 2) {
        struct Format
        {
            const char *letter;
            int radix;
            const char *floatFormat;
            int strings;
        };
        // -1 leaves the strings flag as it is; a null format leaves the floating format.
        static const Format formats[] = {
            {"b", 2, nullptr, -1},  {"c", 1, nullptr, -1}, {"d", 10, nullptr, -1}, {"e", 10, "%e", -1},
            {"f", 10, "%f", -1},    {"g", 10, "%g", -1},   {"i", 10, nullptr, -1}, {"o", 8, nullptr, -1},
            {"p", 16, nullptr, 0},  {"s", 0, nullptr, 1},  {"u", 11, nullptr, -1}, {"x", 16, nullptr, -1},
        };
        const QString letter = context->toString(argv[1]);
        for (const Format &format : formats)
            if (letter == QLatin1String(format.letter)) {
                // Radix 0 in the table keeps the current radix. So "s" just turns strings on, "e"
                // sets radix 10 and "%e" but leaves strings alone, and "p" sets radix 16 and turns
                // strings off.
                radix = format.radix ? format.radix : radix;
                floatFormat = format.floatFormat ? QLatin1String(format.floatFormat) : floatFormat;
                strings = format.strings < 0 ? strings : format.strings == 1;
            }
    }
    TextVariableView view = printView(radix, strings, floatFormat);
    view.setTopLevelNames(false);
    view.setGdbPrintForms(true);
    const QString expression = context->toString(esArgument(argc, argv, 0));
    if (runDebugger().listExpression(locatedScope(), expression, expression, &view))
        printLine(view.text());
}

// The processor's own registers, beside the groups the debugger and its target describe.
QStringList Loader::registerSetNames() const
{
    return {QStringLiteral("CPU")};
}

QStringList Loader::registerSet(const QString &name) const
{
    return name == QLatin1String("CPU") && debugger ? debugger->registerNames() : QStringList();
}

// Looks the name up as a group of the register description, then as a component, then as the "CPU"
// set; a name found in none of them prints nothing. Values are shown with radix 16 whatever the
// print radix is.
void Loader::printRegisters(const QString &name)
{
    ARMDebugger &armDebugger = runDebugger();
    ElfDwarfFrame *frame = locatedFrameObject();
    TextVariableView view(16, printArrayLimit, false, true, true, false, printFloatFormat, true, false, false);
    const auto add = [&view](const QString &registerName, uint64_t value, int size) {
        view.addValue(registerName, registerName, ExpressionValue::makeUnsigned(value, size), QString(), QString());
    };
    // A group of the processor's register description comes before a component or set of that name.
    if (const DebuggerRegisterList *group = armDebugger.registerGroup(name)) {
        for (const auto &entry : *group) {
            // Sizes other than 1, 2 and 8 bytes are shown as 4, so an entry that states 0 or 12
            // still gets a plain word.
            const int size = entry->size == 1 || entry->size == 2 || entry->size == 8 ? entry->size : 4;
            const uint32_t number = uint32_t(entry->number);
            uint64_t value = 0;
            // Registers 0 to 16 come from the located frame, so after locate(2) they are the
            // values of frame 2. Others are read through the debugger, and one that cannot be read
            // is left out of the list.
            if (entry->isRegisterNumber && number <= 16 && frame)
                value = frame->registerValue(number);
            else if (!armDebugger.readLocation(frame, number, size < 4 ? size : 0, entry->isRegisterNumber, value))
                continue;
            add(QString::fromUtf8(entry->name), value, size);
        }
        printLine(view.text());
        return;
    }
    QStringList names = armDebugger.componentRegisterNames(name);
    if (names.isEmpty())
        names = registerSet(name);
    if (names.isEmpty())
        return;
    for (const QString &registerName : names) {
        // A name with no number in 0 to 16 falls through to the component read below, and so does
        // every name when there is no frame.
        const int number = std::as_const(armDebugger).registerNumber(registerName);
        uint64_t value = 0;
        if (number >= 0 && number <= 16 && frame)
            value = frame->registerValue(uint32_t(number));
        else if (!armDebugger.readComponentRegister(name, registerName, value))
            continue;
        add(registerName, value, 4);
    }
    printLine(view.text());
}

QStringList Loader::callStackLines()
{
    ARMDebugger &armDebugger = runDebugger();
    QStringList lines;
    for (int index = 0; index < armDebugger.frameCount(); ++index) {
        ElfDwarfFrame *frame = armDebugger.frame(index);
        QString module, function;
        Path file;
        int line = 0;
        uint64_t pc = 0, sp = 0;
        armDebugger.frameDescription(frame, module, file, function, line, pc, sp);
        QString text = QString::number(index) + QStringLiteral(") ");
        if (function.isEmpty()) {
            text += QStringLiteral("???");
        } else {
            // Each frame needs a view of its own, as the text of a shared one would carry the
            // arguments of earlier frames along.
            TextVariableView arguments = printView(printRadix, printStrings, printFloatFormat);
            armDebugger.listArguments(frame, &arguments);
            text += function + QLatin1Char('(') + arguments.text() + QLatin1Char(')');
        }
        if (!file.toString().isEmpty() && line > 0)
            text += QLatin1Char('\t') + file.toString() + QLatin1Char(':') + QString::number(line);
        lines << text;
    }
    return lines;
}

QStringList Loader::exceptionLines()
{
    ARMDebugger &armDebugger = runDebugger();
    QStringList names;
    const QString title = armDebugger.vectorCatchNames(names);
    QStringList lines;
    if (!title.isEmpty())
        lines << title;
    for (const QString &name : names)
        lines << name + (armDebugger.isVectorCatchEnabled(name) ? QStringLiteral(" enabled") : QStringLiteral(" disabled"));
    return lines;
}

void Loader::locateRegisters(ESContext *context, const ESValue &array)
{
    int count = 0;
    const std::unique_ptr<uint32_t[]> words(context->toUint32Array(array, &count));
    // r0 to r15 and the status register; what the array leaves out is 0.
    std::vector<uint64_t> values(17);
    // Entries past the 17th are ignored. An array of two words sets r0 and r1 and leaves the other
    // 15 values, the pc among them, at 0.
    for (int i = 0; i < count && i < 17; ++i)
        values[i] = words[size_t(i)];
    runDebugger().setFramesFromRegisters(values);
    locate(0);
}

// Common path of the script methods: check the run state, read the arguments, run the case, then
// store the result. The arguments and the result share argv, so argv[0] must be writable even when
// argc is 0.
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
        // The line argument of a source breakpoint moves the optional ones up by one: temporary is
        // argument 1 for an expression and 2 for a line, followed by the ignore count and the
        // hardware flag, which defaults to true.
        const int offset = line ? 1 : 0;
        const bool temporary = flag(1 + offset, false);
        const int ignoreCount = int(number(2 + offset, 0));
        const bool hardware = flag(3 + offset, true);
        // A script's temporary breakpoint waits for its own hit, through the stops before it.
        DebuggerBreakpoint *breakpoint =
            line ? runDebugger().setSourceBreakpoint(QString(), breakpointSource(text(0)), int32_t(number(1, 0)), ignoreCount,
                                                     hardware, false, QString())
                 // No access kind: the debugger watches a data symbol for writes and breaks at code.
                 : runDebugger().setExpressionBreakpoint(EvaluationContext(), text(0), QString(), ignoreCount, hardware,
                                                         false, QString());
        if (temporary) {
            // A temporary breakpoint gets no record: the method returns undefined, and showing or
            // deleting breakpoints by number does not reach it.
            runDebugger().keepUntilHit(breakpoint);
            break;
        }
        BreakpointRecord &record = addBreakpoint(breakpoint);
        record.expression = !line;
        record.text = text(0);
        record.line = line ? int(number(1, 0)) : 0;
        result = esNumberValue(record.number);
        break;
    }
    case BreakNow:
        runDebugger().stop();
        break;
    case DeleteBreak: {
        // Without an argument, or with 0, all recorded breakpoints go. The debugger deletes its
        // object before the record with the pointer is erased.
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
        // Cleared before the debugger is told to run, so that a stop reported during the call
        // itself is not overwritten. Disassembly mode also changes the step, through the
        // !sourceMode argument.
        stopped = false;
        runWatched = false;
        method == StepInto ? runDebugger().stepInto(!sourceMode) : runDebugger().stepOver(!sourceMode);
        break;
    case Go:
        stopped = false;
        runWatched = false;
        runDebugger().continueExecution();
        break;
    case StepOut: {
        // Frame 1 is the caller of the innermost frame, whichever frame is located. It is tested
        // before stopped is cleared, so a refused step out leaves the program in its stopped
        // state.
        ElfDwarfFrame *caller = runDebugger().frame(1);
        if (!caller)
            throw HException("no caller to step out to");
        stopped = false;
        runWatched = false;
        runDebugger().stepOut(caller);
        break;
    }
    case Wait: {
        // The time defaults to 0, which skips polling and just reports the present state. With
        // 1000, polling goes on for up to about a second, or until a stop or quit request.
        const uint32_t milliseconds = number(0, 0);
        QElapsedTimer clock;
        clock.start();
        while (!stopped && clock.elapsed() < milliseconds && pollTarget &&
               !(terminal && terminal->isQuitRequested()))
            pollTarget();
        // A wait that ends with the program still running leaves the run to the script.
        runWatched = !stopped;
        // The result 0 covers a program still running as well as a stop on no numbered breakpoint,
        // such as a finished step or a temporary breakpoint; the stopped method tells the two
        // apart. With several hits, just the first in the set is looked up.
        int hit = 0;
        if (stopped) {
            const std::set<DebuggerBreakpoint *> hits = runDebugger().hitBreakpoints();
            if (!hits.empty()) {
                const BreakpointRecord *record = findBreakpointByObject(*hits.begin());
                hit = record ? record->number : 0;
            } else {
                // A target need not count a halt in front of a breakpoint's instruction as its hit.
                for (const BreakpointRecord &record : breakpointRecords)
                    if (stoppedAt(record.breakpoint)) {
                        hit = record.number;
                        break;
                    }
            }
        }
        result = esNumberValue(hit);
        break;
    }
    case Stopped:
        result = esBoolean(stopped);
        break;
    case Quit:
        // This merely raises the request; the polling loops here test it and end.
        if (terminal)
            terminal->requestQuit();
        break;
    case Where:
        if (terminal)
            terminal->printLines(callStackLines());
        break;
    case Locate:
        if (argc == 0) {
            // Without an argument the frames are read again before frame 0 is shown; with one, the
            // existing frames are used.
            runDebugger().refreshFrames();
            locate(0);
        } else {
            // A frame that is not there leaves the context as it is.
            locate(context->toInt32(argv[0]));
        }
        break;
    case LocatePC:
        runDebugger().setSingleFrame(number(0, 0));
        locate(0);
        break;
    case LocateRegisters:
        locateRegisters(context, esArgument(argc, argv, 0));
        break;
    case Evaluate: {
        JavaScriptVariableView view(context, printStrings);
        if (runDebugger().listExpression(locatedScope(), text(0), text(0), &view))
            result = view.result();
        break;
    }
    case Print:
        printExpression(context, argc, argv);
        break;
    case PrintType: {
        QString type;
        if (runDebugger().expressionType(locatedScope(), text(0), type, flag(1, false)))
            printLine(type);
        break;
    }
    case PrintRegisters:
        if (argc == 0) {
            if (terminal)
                terminal->printLines(runDebugger().registerGroupNames() + registerSetNames());
        } else {
            printRegisters(text(0));
        }
        break;
    case PrintLocals:
    case PrintGlobals: {
        TextVariableView view = printView(printRadix, printStrings, printFloatFormat);
        view.setGdbPrintForms(true);
        method == PrintLocals ? runDebugger().listLocals(locatedFrameObject(), &view)
                              : runDebugger().listGlobals(locatedFrameObject(), &view);
        printLine(view.text());
        break;
    }
    case ShowExceptions:
        if (terminal)
            terminal->printLines(exceptionLines());
        break;
    case EnableException:
        runDebugger().setVectorCatch(text(0), context->toBoolean(esArgument(argc, argv, 1)));
        break;
    case Source:
        sourceMode = true;
        // An omitted count keeps its earlier value. The listing then returns to frame 0, even if
        // another frame was located.
        sourceLinesBefore = int(number(0, uint32_t(sourceLinesBefore)));
        sourceLinesAfter = int(number(1, uint32_t(sourceLinesAfter)));
        locate(0);
        break;
    case Disassembly: {
        sourceMode = false;
        const bool source = flag(0, showSource), labels = flag(1, showLabels);
        // The listings the debugger keeps were made with the settings they had.
        if (source != showSource || labels != showLabels)
            runDebugger().clearDisassemblyCache();
        showSource = source;
        showLabels = labels;
        bytesBefore = int(number(2, uint32_t(bytesBefore)));
        bytesAfter = int(number(3, uint32_t(bytesAfter)));
        locate(0);
        break;
    }
    case GetFileName:
        result = ESContext::stringValue(locatedFile);
        break;
    case GetLineNumber:
        result = esNumberValue(locatedLine);
        break;
    case SetPrintRadix:
        printRadix = int(context->toUint32(esArgument(argc, argv, 0)));
        break;
    case SetPrintArray:
        printArrayLimit = int(context->toUint32(esArgument(argc, argv, 0)));
        break;
    case SetPrintString:
        printStrings = context->toBoolean(esArgument(argc, argv, 0));
        break;
    case Echo:
        printLine(text(0));
        break;
    case GetFunction: {
        QString name;
        uint64_t start = 0;
        // The address is read as a signed 32-bit number and cast to unsigned, so 0x80000100 is not
        // sign-extended when widened to 64 bits. Unlike in printView, it need not be the start of
        // the function.
        result = ESContext::stringValue(
            runDebugger().functionSymbolAt(uint32_t(context->toInt32(esArgument(argc, argv, 0))), name, start) ? name
                                                                                                             : QString());
        break;
    }
    default:
        break;
    }
    // An assignment to a register moves the program: its frames are read again, the context stays.
    if (debugger && stopped && debugger->takeRegisterWrites()) {
        debugger->refreshFrames();
        // Fewer frames may remain after the write. With frame 4 located and 3 frames left, the
        // index becomes 2; with none left it becomes 0.
        locatedFrame = std::min(locatedFrame, std::max(debugger->frameCount() - 1, 0));
    }
    argv[0] = result;
}
