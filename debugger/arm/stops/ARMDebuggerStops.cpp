// The ARM debugger's stop handling: debug I/O and semihosting stops served and resumed, source
// steps continued while they stay in their line, and the stop reason and state refreshed.
#include "debugger/arm/core/ARMDebugger.h"

#include "debugger/frontend/HalvaneDebuggerHelperFunctions.h"
#include "debugger/arm/expr/ARMDwarfExpressionEvaluator.h"
#include "debugger/arm/unwind/ARMDebuggerUnwindEnvironment.h"
#include "debugger/arm/unwind/ARMStackUnwinder.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h"
#include "debugger/elfdwarf/ElfDwarfFrame.h"
#include "elf/ElfDwarfFile.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"
#include "elf/dwarf/DwarfFile.h"
#include "target/arm/ARMRegisters.h"
#include "target/flashloader/ARMCommsChannelMemoryInterface.h"
#include "target/rtt/TargetRTTImplementation.h"
#include "target/arm/ARMTargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

#include <algorithm>

namespace {

constexpr uint32_t stopOperation = 42;

bool isDebugIOTrap(uint32_t instruction, bool thumb)
{
    return thumb ? instruction == 0xBE09 || instruction == 0xDFFE
                 : instruction == 0xE1200079 || instruction == 0xDFFEDFFE;
}

bool isSemihostTrap(uint32_t instruction, bool thumb)
{
    return thumb ? instruction == 0xBEAB || instruction == 0xBABC
                 : instruction == 0xE1200A7B || instruction == 0xE10F0070;
}

} // namespace

bool ARMDebugger::poll()
{
    // The window's poll is the debugger's stop handling: requests served, steps carried on.
    return updateAfterStop();
}

bool ARMDebugger::isRunning()
{
    return armTarget && !armTarget->isStopped();
}

bool ARMDebugger::updateAfterStop()
{
    // Serving a request may run the event loop, which polls again: that poll is queued and
    // handled once the stop in hand is done, never inside it.
    if (handlingStop) {
        stopQueued = true;
        return false;
    }
    handlingStop = true;
    bool shown = false;
    try {
        do {
            stopQueued = false;
            shown = handleStop();
        } while (stopQueued && !shown);
    } catch (...) {
        handlingStop = false;
        stopQueued = false;
        throw;
    }
    handlingStop = false;
    return shown;
}

bool ARMDebugger::handleStop()
{
    if (std::exchange(inlineStepPending, false)) {
        refreshFrames();
        return true;
    }
    bool halted = false;
    const bool stopped = armTarget->pollStopped(halted) && halted;
    if (!stopped) {
        serveRunningDebugIO();
    } else {
        ARMRegisters &registers = registerFile();
        const uint32_t pc = registers.programCounter();
        const bool thumb = registers.isThumbState();
        bool show = true;
        if (!isRestrictedRange(pc, thumb ? 2 : 4) && serveTrap(pc, thumb, show))
            return false;
        if (show) {
            armTarget->clearTemporaryBreakpoints();
            deleteHitTemporaryBreakpoints(pc);
            // A user's breakpoint at an inlined call's entry stops inside the call, as gdb's does,
            // unless it was set on a function, whose frame it then stops in; so does an instruction step.
            const ARMBreakpoint *user = armTarget->findBreakpoint(pc, false);
            const bool instructionStep = std::exchange(steppingInstruction, false);
            inlineEntriesEntered = user && user->inlineEntries >= 0 ? user->inlineEntries
                                   : user || instructionStep    ? inlinedEntriesAt(pc)
                                                                : 0;
            if (!user && passDeeperReturn(pc))
                return false;
            stepOutAddress = stepOutStackPointer = 0;
            // A step that reaches a user's breakpoint ends there, as gdb's reports the breakpoint hit.
            if (stepMode != 0 && !user && continueStep(pc))
                return false;
            stepMode = 0;
        }
        refreshFrames();
    }
    // Until start-up completes the program's memory is not yet its own: nothing is polled.
    const bool startupPending = startupCompletionBreakpoint != nullptr;
    if (rttControlBlock != -1 && !startupPending)
        if (TargetRTTImplementation *service = rtt())
            service->pollRTT(rttPollArgument, false);
    if (itmReceiveBufferAddress != -1 && !startupPending && armTarget->peekUint32(uint32_t(itmReceiveBufferAddress)) == 0x5AA55AA5)
        if (TargetInterfaceHelperFunctions *helper = armTarget->helper()) {
            const int c = helper->terminalRead();
            if (c != -1)
                armTarget->pokeUint32(uint32_t(itmReceiveBufferAddress), uint32_t(c));
        }
    if (stopped)
        reportStopReason();
    return stopped;
}

void ARMDebugger::serveRunningDebugIO()
{
    if (debugIOKind == 3 && armTarget->hasData()) {
        uint32_t words[2] = {};
        if (armTarget->readWords(2, words, 1000) < 2)
            return;
        ARMCommsChannelMemoryInterface channel(armTarget, false, 10000, 10000);
        const uint32_t operation = words[0] & ~0x80u;
        if (halvaneHelpers)
            halvaneHelpers->debugIORequest(&channel, operation, words[1], words[0] & 0x80);
        if (operation == stopOperation) {
            stepMode = 0;
            channel.sendRelease();
        } else {
            channel.terminateServerOperation();
        }
    } else if (debugIOKind == 2 && debugIOControlWord && !startupCompletionBreakpoint) {
        const uint32_t word = armTarget->peekUint32(debugIOControlWord);
        if (word) {
            if (halvaneHelpers)
                halvaneHelpers->debugIORequest(armTarget, word & ~0x80u, debugIOCommWord, word & 0x80);
            if ((word & ~0x80u) == stopOperation)
                stepMode = 0;
            armTarget->pokeUint32(debugIOControlWord, 0);
        }
    } else if (debugIOKind == 0 && dccTerminal && armTarget->hasData()) {
        // One word of terminal text per poll, low byte first.
        uint32_t word = 0;
        if (armTarget->readWords(1, &word, 1000) < 1)
            return;
        if (TargetInterfaceHelperFunctions *helper = armTarget->helper()) {
            const char text[5] = {char(word), char(word >> 8), char(word >> 16), char(word >> 24), 0};
            helper->terminalWrite(QString::fromLatin1(text));
        }
    }
}

bool ARMDebugger::serveTrap(uint32_t pc, bool thumb, bool &show)
{
    ARMRegisters &registers = registerFile();
    // A PC that cannot be read (where a failed vector fetch leaves it) holds no trap.
    uint16_t halfword = 0;
    uint32_t instruction = 0;
    if (thumb ? !armTarget->peekMultUint16(pc, 1, &halfword) : !armTarget->peekMultUint32(pc, 1, &instruction))
        return false;
    if (thumb)
        instruction = halfword;
    if (debugIOKind == 1 && isDebugIOTrap(instruction, thumb)) {
        registers.setProgramCounter(pc + (thumb ? 2 : 4));
        const uint32_t r0 = registers.readRegister(0);
        if (halvaneHelpers)
            halvaneHelpers->debugIORequest(armTarget, r0 & ~0x80u, registers.readRegister(1), r0 & 0x80);
        if ((r0 & ~0x80u) == stopOperation) {
            stepMode = 0;
            return false;
        }
        if (!stopRequested)
            armTarget->go();
        // Asked to stop while serving: stay halted; the next poll shows the stop.
        return true;
    }
    // A program linked with the debug I/O may make semihosting requests of its own: their trap
    // is served whatever the debug I/O, as the same program is served without it.
    bool request = false;
    if (isSemihostTrap(instruction, thumb)) {
        registers.setProgramCounter(pc + (thumb ? 2 : 4));
        request = true;
    } else if (debugIOKind != 0) {
        return false;
    }
    if (!request && armTarget->vectorCatchReason() != 0 && registers.isARProfile()) {
        const int mode = registers.processorMode();
        const int returnSlot = mode == ARMRegisters::SVC ? 26 : mode == ARMRegisters::Undef ? 35 : -1;
        if (returnSlot >= 0) {
            const uint32_t ret = registers.read(returnSlot);
            const bool savedThumb = registers.read(returnSlot + 1) & 0x20;
            const bool svc = mode == ARMRegisters::SVC;
            if (savedThumb)
                request = ret % 2 == 0 && armTarget->peekUint16(ret - 2) == (svc ? 0xDFAB : 0xBABC);
            else
                request = ret % 4 == 0 && armTarget->peekUint32(ret - 4) == (svc ? 0xEF123456u : 0xE10F0070u);
        }
    }
    if (!request && otherSemihostHaltAddress != 0 && otherSemihostHaltAddress == pc)
        request = true;
    if (!request)
        return false;
    // A 32-bit program: doubles on 8-byte boundaries, 32-bit blocks and argument lists.
    const uint32_t result = halvaneHelpers ? halvaneHelpers->semihostingRequest(armTarget, armTarget,
                                                                                registers.readRegister(0),
                                                                                registers.readRegister(1), true,
                                                                                false, false)
                                           : 0;
    registers.writeRegister(0, result);
    if (stopRequested) {
        show = true;
        return false;
    }
    armTarget->go();
    return true;
}

bool ARMDebugger::continueStep(uint32_t pc)
{
    if (leavingCodeWithoutLines) {
        leavingCodeWithoutLines = false;
        return finishCallersLine(pc);
    }
    if (steppingCodeWithoutLines)
        return continueStepWithoutLines(pc);
    if (!stopRequested && passRecursiveCall(pc))
        return true;
    if (pc >= stepRangeStart && pc <= stepRangeEnd && !stopRequested)
        return resumeStep();
    if (stepLine == 0)
        return false;
    // Code with line information is stepped through whether its source is on this machine or
    // not (a library built elsewhere), as gdb steps.
    Path file;
    int32_t line;
    uint32_t start, end;
    bool isStatement = false;
    if (!stepRangeAt(pc, file, line, start, end, isStatement))
        return stepOverCodeWithoutLines();
    // A step over runs through the calls inlined deeper than the frame it steps, also past the
    // entries of calls inlined into them.
    uint32_t callStart = 0, callEnd = 0;
    uint64_t offset = 0;
    if (stepMode == 2 && functionEntryAt(pc, offset) == stepFunction &&
        inlinedCallDepth(pc, callStart, callEnd) > stepInlineDepth) {
        stepRangeStart = callStart;
        stepRangeEnd = callEnd;
        return resumeStep();
    }
    // As gdb steps when it reaches an inlined call where it starts: called from the line being
    // stepped, a step into enters it and a step over runs through it; called from another line,
    // both stop at the call. That holds in the frame being stepped: a call met once the step has
    // left that frame outwards (out of a call inlined into another copy of itself) is only a row.
    const bool leftOutwards = functionEntryAt(pc, offset) == stepFunction &&
                              inlinedCallDepth(pc, callStart, callEnd) < stepInlineDepth;
    if (DwarfDebuggingInformationEntry *call =
            inlineEntriesEntered || leftOutwards ? nullptr : inlinedCallStartingAt(pc, offset)) {
        DwarfAttributeValue value;
        const int32_t callLine = call->ownAttribute(0x59, &value) ? int32_t(value.value) : 0;
        const Path callFile = call->ownAttribute(0x58, &value) ? call->unit->filePath(uint32_t(value.value)) : Path();
        const bool fromSteppedLine = callLine == stepLine && callFile == stepLineFile;
        uint64_t low = 0, high = 0;
        if (!fromSteppedLine || stepMode == 1 || !call->scopeContains(pc - offset, &low, &high)) {
            inlineEntriesEntered = fromSteppedLine && stepMode == 1 ? 1 : 0;
            return false;
        }
        stepRangeStart = uint32_t(low + offset);
        stepRangeEnd = uint32_t(high + offset - 1);
        return resumeStep();
    }
    // The code after a function's opening line is where a step into it ends, same line or not.
    if (steppingPrologue) {
        steppingPrologue = false;
        return false;
    }
    const bool sameLine = file == stepLineFile && line == stepLine;
    // As gdb steps: a function entered by step into runs through its opening line (the
    // prologue), and a stop inside another line (back in a caller) finishes that line first.
    QString function;
    uint64_t functionStart = 0;
    const bool entered = stepMode == 1 && start == pc && functionSymbolAt(pc, function, functionStart) &&
                         (functionStart & ~1ull) == pc;
    if (entered)
        return runThroughOpeningLine(pc, file, line, end);
    // Another line's row that is no statement is stepped through as a range of its own, the line
    // being stepped kept, as gdb passes it: a stop is looked at only once the step leaves the row.
    // Out of the frame being stepped the line is forgotten: the next statement row ends the step,
    // and the frame the step is in now is the one it steps, whose inlined calls it may meet.
    if (!sameLine && start == pc && !isStatement) {
        if (leftSteppedFrame(pc)) {
            stepLine = -1;
            stepLineFile = Path();
            takeSteppedFrame(pc);
        }
        stepRangeStart = start;
        stepRangeEnd = end;
        return resumeStep();
    }
    if (sameLine ? start == stepRangeStart : start == pc)
        return false;
    return stepThroughLine(file, line, start, end);
}

bool ARMDebugger::resumeStep()
{
    try {
        resume(true);
        return true;
    } catch (const DebuggerBreakpointFailure &failure) {
        reportStepFailure(failure);
        return false;
    }
}

bool ARMDebugger::finishCallersLine(uint32_t pc)
{
    Path file;
    int32_t line;
    uint32_t start, end;
    if (stopRequested || !lineRangeAt(pc, file, line, start, end) || start == pc)
        return false;
    return stepThroughLine(file, line, start, end);
}

bool ARMDebugger::runThroughOpeningLine(uint32_t pc, const Path &file, int32_t line, uint32_t end)
{
    // A function without a prologue starts its first line at its entry: the step ends there, as
    // it does, like gdb's, in code no compiler described (assembly) and in a one-line function.
    // The compiler marks an empty prologue with a second row at the entry, also when the first
    // statement stands on the opening line.
    if (startsSeveralRows(pc) || !hasPrologueLine(pc, end))
        return false;
    steppingPrologue = true;
    return stepThroughLine(file, line, pc, end);
}

bool ARMDebugger::stepThroughLine(const Path &file, int32_t line, uint32_t start, uint32_t end)
{
    takeSteppedFrame(registerFile().programCounter());
    stepRangeStart = start;
    stepRangeEnd = end;
    stepLineFile = file;
    stepLine = line;
    return resumeStep();
}

bool ARMDebugger::continueStepWithoutLines(uint32_t pc)
{
    if (stopRequested)
        return false;
    if (pc >= stepRangeStart && pc <= stepRangeEnd)
        return resumeStep();
    // A call out of the function stands at its callee's entry with a return address inside it.
    const uint32_t back = registerFile().read(14);
    QString function;
    uint64_t functionStart = 0;
    const bool called = (back & ~1u) > stepRangeStart && (back & ~1u) <= stepRangeEnd + 1 &&
                        functionSymbolAt(pc, function, functionStart) && (functionStart & ~1ull) == pc;
    if (!called) {
        steppingCodeWithoutLines = false;
        return finishCallersLine(pc);
    }
    if (framesUndescribedAt(pc)) {
        steppingCodeWithoutLines = false;
        return false;
    }
    Path file;
    int32_t line = 0;
    uint32_t start = 0, end = 0;
    bool isStatement = false;
    if (stepMode == 1 && stepRangeAt(pc, file, line, start, end, isStatement)) {
        steppingCodeWithoutLines = false;
        return runThroughOpeningLine(pc, file, line, end);
    }
    // Passed over: the step goes on where the call returns, inside the function.
    return runToReturn(back & ~1u, !(back & 1));
}

bool ARMDebugger::runToReturn(uint32_t address, bool isARM)
{
    try {
        plantStepBreakpoint(address, isARM);
    } catch (const DebuggerBreakpointFailure &failure) {
        reportStepFailure(failure);
        return false;
    }
    armTarget->go();
    return true;
}

void ARMDebugger::reportStepFailure(const DebuggerBreakpointFailure &failure)
{
    if (TargetInterfaceHelperFunctions *helper = armTarget->helper())
        helper->message(QString::fromStdString(failure.message), 0);
}

bool ARMDebugger::stepOverCodeWithoutLines()
{
    // A step into code without line information (a run-time helper) goes on where that code
    // returns to its caller, to the caller's next line, as gdb steps; where no caller with lines
    // is known the step ends here, never as a free run.
    ARMRegisters &registers = registerFile();
    const uint32_t pc = registers.programCounter();
    if (stepMode != 1 || framesUndescribedAt(pc))
        return false;
    QString function;
    uint64_t functionStart = 0;
    uint32_t returnAddress = 0;
    bool isARM = false;
    if (functionSymbolAt(pc, function, functionStart) && (functionStart & ~1ull) == pc) {
        const uint32_t back = registers.read(14);
        returnAddress = back & ~1u;
        isARM = !(back & 1);
    } else {
        refreshFrames();
        if (frames.size() < 2)
            return false;
        returnAddress = resumeAddress(frames[1].get(), isARM);
    }
    Path file;
    int32_t line = 0;
    uint32_t start = 0, end = 0;
    if (!lineRangeAt(returnAddress, file, line, start, end))
        return false;
    return runToReturn(returnAddress, isARM);
}

DwarfDebuggingInformationEntry *ARMDebugger::functionEntryAt(uint32_t address, uint64_t &loadOffset) const
{
    ElfDwarfFile *program = fileForAddress(address);
    DwarfDebuggingInformationEntry *function =
        program && program->dwarf ? program->dwarf->entryAtAddress(address) : nullptr;
    loadOffset = function ? program->dwarf->loadOffset : 0;
    return function;
}

int ARMDebugger::inlinedCallDepth(uint32_t address, uint32_t &start, uint32_t &end)
{
    uint64_t offset = 0;
    DwarfDebuggingInformationEntry *function = functionEntryAt(address, offset);
    if (!function)
        return 0;
    int depth = 0;
    const int entered = frames.empty() || frames[0]->programCounter() != address ? 0 : inlineEntriesEntered;
    for (DwarfDebuggingInformationEntry *scope : function->scopeChain(address - offset, entered)) {
        uint64_t low = 0, high = 0;
        if (scope->tag != 0x1d || !scope->scopeContains(address - offset, &low, &high))
            continue;
        ++depth;
        start = uint32_t(low + offset);
        end = uint32_t(high + offset - 1);
    }
    return depth;
}

DwarfDebuggingInformationEntry *ARMDebugger::inlinedCallStartingAt(uint32_t address, uint64_t &loadOffset)
{
    DwarfDebuggingInformationEntry *function = functionEntryAt(address, loadOffset);
    if (!function)
        return nullptr;
    const uint64_t at = address - loadOffset;
    for (DwarfDebuggingInformationEntry *e = function->scopeChain(at).back()->firstChild; e; e = e->nextSibling)
        if (e->tag == 0x1d && e->startsAt(at) && e->scopeContains(at))
            return e;
    return nullptr;
}

int ARMDebugger::inlinedEntriesAt(uint32_t address)
{
    uint64_t offset = 0;
    DwarfDebuggingInformationEntry *function = functionEntryAt(address, offset);
    if (!function)
        return 0;
    // Only the calls count: a block inside one is no entry of its own.
    const std::vector<DwarfDebuggingInformationEntry *> all = function->scopeChain(address - offset, 64);
    const size_t shown = function->scopeChain(address - offset).size();
    return int(std::count_if(all.begin() + std::min(shown, all.size()), all.end(),
                             [](const DwarfDebuggingInformationEntry *scope) { return scope->tag == 0x1d; }));
}

bool ARMDebugger::passRecursiveCall(uint32_t pc)
{
    uint64_t offset = 0;
    // A step into enters the call. The frame is only unwound where the stack has grown in the
    // same function.
    if (stepMode != 2 || !stepFrameAddress || registerFile().read(13) >= stepStackPointer ||
        functionEntryAt(pc, offset) != stepFunction)
        return false;
    refreshFrames();
    const auto *innermost = static_cast<ARMFrame *>(frames[0].get());
    if (innermost->frameAddress == 0 || innermost->frameAddress >= stepFrameAddress)
        return false;
    // The call's caller is the first frame of another physical frame.
    for (size_t k = 1; k < frames.size(); ++k)
        if (static_cast<ARMFrame *>(frames[k].get())->frameAddress != innermost->frameAddress) {
            bool isARM = false;
            return runToReturn(resumeAddress(frames[k].get(), isARM), isARM);
        }
    return false;
}

bool ARMDebugger::passDeeperReturn(uint32_t pc)
{
    // Every level of a recursion returns to the same address: only the frame stepped out to has
    // the stack where it was.
    if (!stepOutStackPointer || pc != stepOutAddress || stopRequested ||
        registerFile().read(13) >= stepOutStackPointer)
        return false;
    return runToReturn(stepOutAddress, stepOutIsARM);
}

void ARMDebugger::takeSteppedFrame(uint32_t pc)
{
    uint32_t callStart = 0, callEnd = 0;
    uint64_t offset = 0;
    stepInlineDepth = inlinedCallDepth(pc, callStart, callEnd);
    DwarfDebuggingInformationEntry *function = functionEntryAt(pc, offset);
    // The frame address known is that of the function the step began in.
    if (function != stepFunction)
        stepFrameAddress = 0;
    stepFunction = function;
}

bool ARMDebugger::leftSteppedFrame(uint32_t pc)
{
    uint32_t callStart = 0, callEnd = 0;
    uint64_t offset = 0;
    return inlinedCallDepth(pc, callStart, callEnd) != stepInlineDepth || functionEntryAt(pc, offset) != stepFunction;
}

bool ARMDebugger::hasPrologueLine(uint32_t entry, uint32_t lineEnd)
{
    uint64_t offset = 0, low = 0, high = 0;
    DwarfDebuggingInformationEntry *function = functionEntryAt(entry, offset);
    return function && function->scopeContains(entry - offset, &low, &high) && lineEnd + 1 < high + offset;
}

bool ARMDebugger::startsSeveralRows(uint32_t address)
{
    ElfDwarfFile *program = fileForAddress(address);
    return program && program->dwarf && program->dwarf->addressLines.startsSeveralRows(address);
}

void ARMDebugger::reportStopReason()
{
    TargetInterfaceHelperFunctions *helper = armTarget->helper();
    if (!helper)
        return;
    switch (armTarget->stopReason()) {
    case 1: helper->message(QStringLiteral("Stopped by data breakpoint"), 0); break;
    case 2: helper->message(QStringLiteral("Stopped by vector catch") + armTarget->exceptionDescription(), 0); break;
    default: break;
    }
}

void ARMDebugger::clearFrames()
{
    // The evaluator must not keep a frame that goes.
    if (evaluator)
        evaluator->setFrame(nullptr);
    frames.clear();
}

void ARMDebugger::refreshFrames()
{
    clearFrames();
    threadRegisters.reset();
    ARMRegisters &registers = registerFile();
    instructionSet = registers.isThumbState() ? 2 : 1;
    updateVectorBase();
    buildCallStack(registers);
}

namespace {
// r0 to r15 and the status register; what the values leave out is 0.
ARMRegisters registersFromValues(bool isARProfile, const std::vector<uint64_t> &given)
{
    uint64_t values[17] = {};
    std::copy_n(given.begin(), std::min<size_t>(given.size(), 17), values);
    ARMRegisters registers(isARProfile);
    for (int number = 0; number < 15; ++number)
        registers.writeRegister(number, uint32_t(values[number]));
    registers.writeRegister(15, uint32_t(values[15]) & ~1u);
    registers.setThumbState(values[15] & 1);
    registers.writeRegister(16, uint32_t(values[16]));
    return registers;
}
} // namespace

void ARMDebugger::setFramesFromRegisters(const std::vector<uint64_t> &values)
{
    clearFrames();
    threadRegisters.reset();
    ARMRegisters registers = registersFromValues(!isMProfile, values);
    instructionSet = registers.isThumbState() ? 2 : 1;
    updateVectorBase();
    buildCallStack(registers);
}

void ARMDebugger::setThreadRegisters(const std::vector<uint64_t> &values)
{
    setFramesFromRegisters(values);
    threadRegisters = std::make_unique<ARMRegisters>(registersFromValues(!isMProfile, values));
}

void ARMDebugger::setSingleFrame(uint32_t address)
{
    clearFrames();
    ARMStackUnwinder::FrameList built;
    ARMStackUnwinder(unwindEnvironment.get(), isMProfile, vectorBase).setSingleFrame(address, built);
    frames = std::move(built);
}

void ARMDebugger::buildCallStack(const ARMRegisters &registers)
{
    ARMStackUnwinder::FrameList built;
    ARMStackUnwinder(unwindEnvironment.get(), isMProfile, vectorBase).buildCallStack(registers, built, inlineEntriesEntered);
    frames = std::move(built);
}

void ARMDebugger::updateVectorBase()
{
    switch (architecture) {
    case v7A:
    case v8A:
    case v8R: {
        uint64_t value;
        if (readLocation(nullptr, 0xEE010F00, 4, true, value) && (value & 0x2000))
            vectorBase = 0xFFFF0000;
        else if (readLocation(nullptr, 0xEE0C0F00, 4, true, value))
            vectorBase = uint32_t(value);
        break;
    }
    case v8M_Baseline:
    case v8M_Mainline:
    case v8_1M_Mainline:
        vectorBase = armTarget->peekUint32(registerFile().read(32) & 2 ? 0xE002ED08 : 0xE000ED08);
        break;
    case v6M:
    case v7M:
    case v7EM: vectorBase = armTarget->peekUint32(0xE000ED08); break;
    default: vectorBase = 0; break;
    }
}

bool ARMDebugger::setProgramCounter(uint64_t address)
{
    const bool ok = writeLocation(frame(0), 15, 4, uint32_t(address), true);
    if (ok)
        refreshFrames();
    return ok;
}

bool ARMDebugger::setProgramCounterToLine(const QString &program, const Path &sourceFile, int32_t line)
{
    uint64_t address;
    if (!lowestSourceLineAddress(program, sourceFile, line, address))
        return false;
    return setProgramCounter(address);
}

void ARMDebugger::resetState(bool restart)
{
    clearDisassemblyCache();
    instructionSet = 1;
    stepMode = 0;
    stepOutAddress = stepOutStackPointer = 0;
    // No value, frame or parsed text of the old run stays in the evaluator.
    expressionEvaluator->setFrame(nullptr);
    // A restart runs the same loaded program, whose "__dbgEnabled" the start-up completion sets
    // again: only the end of the session forgets its address, else the restarted program's debug
    // I/O would stay off.
    if (restart)
        enableDebugIO(false);
    else
        debugIOEnabledAddress = 0;
    otherSemihostHaltAddress = 0;
    clearFrames();
    threadRegisters.reset();
    ElfDwarfDebugger::clearFrontEndState();
}

void ARMDebugger::clearFrontEndState()
{
    resetState(false);
}
