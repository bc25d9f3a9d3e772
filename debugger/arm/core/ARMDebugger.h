#pragma once
// The debugger for ARM and Cortex-M programs: the ELF/DWARF layer driven through an ARM target,
// with its breakpoints, stepping, stop handling, call stack, disassembly, memory dumps and program start.
#include "debugger/elfdwarf/ElfDwarfDebugger.h"

#include "base/link/Endian.h"
#include "elf/arm/ARMArchitecture.h"

#include <QPair>
#include <QStringList>
#include <memory>
#include <map>
#include <set>
#include <utility>
#include <vector>

class ARMBreakpoint;
struct BreakpointCondition;
class ARMDebuggerTraceEnvironment;
class ARMDwarfExpressionEvaluator;
class ARMDebuggerUnwindEnvironment;
class ARMFrame;
class MemoryValueReceiver;
class MyARMDisassembler;
class ProjectElement;
class TargetInterface;
class TargetMemoryInterface;
class TargetRTTImplementation;
class ARMNextPCCalculator;
class ARMRegisters;
class ARMTraceEventDecoder;
class ARMTargetInterface;
class DebuggerBreakpoint;
class DebuggerBreakpointFailure;
class DwarfDebuggingInformationEntry;

class ARMDebugger : public ElfDwarfDebugger
{
public:
    struct VectorCatchEntry
    {
        QString name;
        int bit;
    };
    using VectorCatchTable = std::vector<VectorCatchEntry>;

    ARMDebugger(SymbolicDebuggerInterfaceHelpers *helpers, ElfDwarfDebuggerHelpers *functions,
                ElfDwarfFiles *elfFiles, DebuggerTargetInterface *context, ARMArchitecture architecture,
                Endian::EndianType endianness, bool isBE8, unsigned disassemblyOptions, bool dccTerminal,
                const QString &debugIOName);
    ~ARMDebugger() override;

    // The session binds its target once it has made the debugger, before it loads a program;
    // nothing reaches the target before then.
    void bindTarget(ARMTargetInterface *target);

    // The ELF/DWARF layer's processor part.
    bool isCompatibleMachine(uint16_t machine) override;
    void setUpDebugIO(ElfFile *elf) override;
    bool frameLocation(ElfDwarfFrame *frame, Path &file, int32_t &line, uint64_t &pc, uint64_t &sp) override;
    bool frameInfo(ElfDwarfFrame *frame, DebuggerLocation &location) override;
    void setFrameAtAddress(uint64_t address) override { setSingleFrame(uint32_t(address)); }
    // r0 to r14, r15 with bit 0 the Thumb state, then the status register.
    void setThreadRegisters(const std::vector<uint64_t> &values) override;
    void clearThreadRegisters() override { refreshFrames(); }
    bool showsThreadRegisters() const { return bool(threadRegisters); }
    void readFrameRegister(ElfDwarfFrame *frame, uint32_t number, uint32_t count, unsigned char *buffer) override;
    void writeFrameRegister(ElfDwarfFrame *frame, uint32_t number, uint32_t count,
                            const unsigned char *buffer) override;

    // Core.
    int frameCount() const override { return int(frames.size()); }
    ElfDwarfFrame *frame(int index) const override;
    QStringList instructionSetNames() const;
    void setInstructionSet(const QString &name);
    QString instructionSetName() const;
    int instructionSetAt(uint32_t address);
    const VectorCatchTable *vectorCatchTable() const;
    QString vectorCatchTitle() const;
    QString vectorCatchNames(QStringList &names) const;
    bool isVectorCatchEnabled(const QString &name) const;
    void setVectorCatch(const QString &name, bool on);
    QString stopExceptionName(QString &title) const override;
    // Code and data addresses read alike, without the Thumb bit.
    QString codeAddressText(uint64_t address) override;
    QString dataAddressText(uint64_t address) override { return codeAddressText(address); }
    QStringList coreNames() const override;
    void selectCore(const QString &name) override;
    QString selectedCore() const { return selectedCoreName; }
    bool isProgramCounter(int number) const { return (number >= 100 ? number - 100 : number) == 15; }
    bool isProgramCounterRegister(uint32_t number) override { return isProgramCounter(int(number)); }
    bool readLocation(ElfDwarfFrame *frame, uint32_t number, int kind, bool isRegister, uint64_t &value);
    bool writeLocation(ElfDwarfFrame *frame, uint32_t number, int kind, uint64_t value, bool isRegister);
    bool supportsFeature(int id) const { return id == 40; }
    bool frameDescription(ElfDwarfFrame *frame, QString &module, Path &sourceFile, QString &function, int &line,
                          uint64_t &pc, uint64_t &sp);
    int registerNumber(const QString &name) const;
    // The same for the windows and the register groups, which ask through the base.
    uint32_t registerNumber(const QString &name) override { return uint32_t(std::as_const(*this).registerNumber(name)); }
    // The windows ask through the base.
    QString registerName(uint32_t number) override;
    // The 32 bits the argument leaves clear.
    uint64_t registerWriteMask(uint32_t bits) override { return uint64_t(~bits); }
    QStringList registerNames() const;
    int readComponentRegister(const QString &component, const QString &name, uint64_t &value);
    int writeComponentRegister(const QString &component, const QString &name, uint64_t value);
    // Component registers are words of the target's debug and trace units, whatever the size.
    bool readDebugRegister(uint32_t location, uint32_t size, uint64_t &value) override;
    bool writeDebugRegister(uint32_t location, uint32_t size, uint64_t value) override;
    // The processor's groups, then the components the target describes.
    QStringList registerGroupNames() override;
    // A component the target describes is its own register list; any other name is the base's group.
    const DebuggerRegisterList *registerGroup(const QString &name) override;
    // The register names of a component the target describes; empty for any other name.
    QStringList componentRegisterNames(const QString &name) const;
    TargetMemoryInterface *beginDebugSession(ProjectElement *project, const QString &configuration);
    void endDebugSession() {}

    // Trace and execution counts.
    void setTraceFilter(bool exclude, const QStringList &names) override;
    // Whether the trace filter hides the address: false without any range.
    bool isTraceFilteredOut(uint64_t address) const;
    void clearExecutionCounts() override;
    uint64_t executionCountTotal() override;
    void firstExecutionCount() override;
    bool nextExecutionCount(uint64_t &address, uint64_t &count, QString &text) override;
    void clearTrace() override;
    void enableTrace(bool on) override;
    bool traceEnabled() override;
    // The trace window's lines: the count passing the filter, a seek, and the next line.
    int traceEventCount(int filter) override;
    void seekTraceEvent(int filter, int position) override;
    bool nextTraceEvent(int filter, uint64_t &address, uint64_t &timestamp, QString &text, int &kind,
                        int &number) override;

    // Memory.
    void readMemoryBlock(uint64_t address, uint64_t count, int unit, bool useUnitAccess, MemoryValueReceiver &sink);
    // The memory window's view of the target memory: bytes to the end of the segment holding the
    // address (0 outside every segment), and units read up to that end.
    uint64_t bytesToSegmentEnd(uint64_t address);
    void readMemoryView(TargetInterface *context, uint64_t start, uint64_t length, int unitSize, bool unitAccess,
                        MemoryValueReceiver &sink);
    void writeMemoryValue(TargetInterface *context, uint64_t address, uint64_t value, int kind, bool useUnitAccess);
    int readMemory(uint64_t address, uint32_t count, unsigned char *buffer);
    int writeMemory(uint64_t address, uint32_t count, const unsigned char *data);

    // Disassembly.
    QString disassembleInstruction(uint64_t address, int &length, bool &flag, uint64_t &target) override;
    DisassemblyBlock *disassembleRange() override;
    // Bytes from the load image of the program holding the address; false when none holds them all.
    bool programBytes(uint64_t address, uint32_t size, uint8_t *into) const;
    bool formatInstruction(uint64_t address, const uint8_t *bytes, uint32_t available, bool thumb, QString &text,
                           bool &wide);

    // Breakpoints.
    static QStringList dataAccessChoices();
    QStringList breakpointActions() const;
    static QStringList breakpointThreadChoices() { return {QStringLiteral("Any")}; }
    QStringList actionChoices() const override { return breakpointActions(); }
    QStringList accessChoices() const override { return dataAccessChoices(); }
    // Any unit for every action.
    QStringList hardwareBreakpointChoices(const QString &) const override { return breakpointThreadChoices(); }
    // The targets choose the unit themselves: the hardware breakpoint named is "Any" or none.
    DebuggerBreakpoint *setSourceBreakpoint(const QString &program, const Path &sourceFile, int32_t line,
                                            int ignoreCount, bool hardware, bool temporary, const QString &action,
                                            const QString &hardwareBreakpoint = QString()) override;
    // The expression is a symbol name (a function, or a variable to watch), an address, or a
    // condition over entities of the context (x == 3, (flags & 4) == 4, !buffer).
    DebuggerBreakpoint *setExpressionBreakpoint(const EvaluationContext &context, const QString &expression,
                                                const QString &access, int ignoreCount, bool hardware, bool temporary,
                                                const QString &action,
                                                const QString &hardwareBreakpoint = QString()) override;
    void deleteBreakpoint(DebuggerBreakpoint *breakpoint) override;
    std::set<DebuggerBreakpoint *> hitBreakpoints() override;
    std::set<DebuggerBreakpoint *> stopBreakpoints() override;
    // Whether the program stopped on the breakpoint: hit, or halted in front of its instruction,
    // which a target need not count as a hit.
    bool stoppedAt(DebuggerBreakpoint *breakpoint);
    // A breakpoint of the user's that only its own hit deletes, as a script's one-shot breakpoint
    // asks; the temporary ones of run-to and stepping go at every stop.
    void keepUntilHit(DebuggerBreakpoint *breakpoint);
    // The user's temporary breakpoints that the stop at the pc hit are deleted; the others stay.
    void deleteHitTemporaryBreakpoints(uint32_t pc);
    // The stop's breakpoints with the program counter it stopped at.
    std::set<DebuggerBreakpoint *> stopBreakpointsAt(uint32_t pc);
    ARMBreakpoint *setTargetBreakpoint(bool isExpression, int accessKind, uint32_t address, uint32_t size,
                                       uint32_t value, uint32_t mask, bool temporary, int ignoreCount,
                                       bool hardware, const QString &action);

    // Stepping.
    void continueExecution() override;
    void stop() override;
    void stepInto(bool byInstruction) override;
    void stepOver(bool byInstruction) override;
    void stepOut(ElfDwarfFrame *frame) override;
    // Where the frame's function goes on once its callee returns, and in which instruction set.
    uint32_t resumeAddress(ElfDwarfFrame *frame, bool &isARM);
    void startStep(bool byInstruction, bool into);
    void resume(bool planStep);
    void planStepBreakpoint(uint32_t pc, uint32_t rangeStart, uint32_t rangeEnd, const std::vector<uint8_t> &code,
                            Endian::EndianType byteOrder, bool into);
    // The line range of an address: false without line information.
    bool lineRangeAt(uint32_t address, Path &file, int32_t &line, uint32_t &start, uint32_t &end) const;
    // The row and range a source step goes by, as gdb steps: every row of the line tables counts,
    // a row that is no statement is no place to stop, and a row starting an inlined call ends it.
    bool stepRangeAt(uint32_t address, Path &file, int32_t &line, uint32_t &start, uint32_t &end,
                     bool &isStatement);
    // Hands in the next-instruction calculator the stepper uses; the debugger owns it.
    void setNextPCCalculator(ARMNextPCCalculator *calculator);

    // Stops.
    bool poll() override;
    bool isRunning() override;
    bool updateAfterStop();
    void refreshFrames() override;
    // Whether a core register was written since the last call: the frames then describe the old
    // values until they are refreshed.
    bool takeRegisterWrites() { return std::exchange(coreRegistersWritten, false); }
    // r0 to r15 and the status register, each in the low half of its slot; bit 0 of r15 is the Thumb state.
    void setFramesFromRegisters(const std::vector<uint64_t> &values) override;
    QStringList coreRegisterNames() override;
    void setSingleFrame(uint32_t address);
    bool setProgramCounter(uint64_t address) override;
    bool setProgramCounterToLine(const QString &program, const Path &sourceFile, int32_t line);
    void resetState(bool restart) override;
    void clearFrontEndState() override;
    void clearFrames();
    void updateVectorBase();

    // Program start.
    void enableDebugIO(bool enable);
    void startupCompleted() override;
    void attach() override;
    void startDebugging(const QString &entryText, bool stayStopped) override;
    // Halts the program unless it is to go on, and ends the target's debug session when one began.
    void stopDebugging(bool leaveTargetRunning) override;

    ARMTargetInterface *armTarget = nullptr;
    std::vector<std::unique_ptr<ARMFrame>> frames;
    int instructionSet = 1;
    int stepMode = 0;
    uint32_t stepRangeStart = 0, stepRangeEnd = 0;
    Path stepLineFile;
    int32_t stepLine = 0;
    // A step into a function runs through its opening line; the step ends at the next row.
    bool steppingPrologue = false;
    // A source step begun in code without line information or function bounds runs to its
    // caller's return, then finishes the caller's line there.
    bool leavingCodeWithoutLines = false;
    // A source step begun in a function without line information goes through that function, as
    // gdb's does: a step into ends in a callee with line information, other calls are passed over,
    // and leaving the function ends the step, at the caller's next line where it has lines.
    bool steppingCodeWithoutLines = false;
    // A step over passes over the calls inlined deeper than where it started, as over real calls.
    int stepInlineDepth = 0;
    // The function the step stands in; with stepInlineDepth, the frame being stepped.
    DwarfDebuggingInformationEntry *stepFunction = nullptr;
    // The stack pointer and canonical frame address where the step began: a stop with a deeper
    // frame of the same function is a call of it (a recursion), passed over.
    uint32_t stepStackPointer = 0, stepFrameAddress = 0;
    // Where a step out returns to and the stack pointer its frame has there; 0 while none runs.
    uint32_t stepOutAddress = 0, stepOutStackPointer = 0;
    bool stepOutIsARM = false;
    // The calls inlined at the stop's pc, whose entry it is, that the frames have entered: all
    // of them at a user breakpoint, none at other stops, one more at each step into, as gdb shows them.
    int inlineEntriesEntered = 0;
    // An instruction step stops in the calls inlined at its pc, as gdb's stepi does.
    bool steppingInstruction = false;
    // A step into an inlined call at its entry moves no pc: the stop is reported at the next poll.
    bool inlineStepPending = false;
    bool coreRegistersWritten = false;
    // Temporary breakpoints the user set: planted as ordinary ones, so that only a hit ends them.
    std::set<DebuggerBreakpoint *> userTemporaryBreakpoints;
    int debugIOKind = 1;
    uint32_t debugIOControlWord = 0, debugIOCommWord = 0;
    uint32_t debugIOEnabledAddress = 0;
    VectorCatchTable armExceptions, v6mExceptions, v7mExceptions, v8mExceptions, v8aExceptions;
    bool stopRequested = false;
    ARMArchitecture architecture;
    Endian::EndianType endianness;
    bool isBE8;
    std::set<DebuggerBreakpoint *> hitBreakpointSet;
    bool isMProfile;
    uint32_t vectorBase = 0;
    QString selectedCoreName;
    int selectedCoreId = 0;
    uint32_t otherSemihostHaltAddress = 0;
    int64_t rttControlBlock = -1;
    int rttPollArgument = -1;
    int64_t itmReceiveBufferAddress = -1;
    unsigned disassemblyOptions;
    bool dccTerminal;
    bool traceFilterExclude = false;
    std::vector<std::pair<uint64_t, uint64_t>> traceFilterRanges;
    std::unique_ptr<MyARMDisassembler> disassembler;

private:
    ARMRegisters &registerFile();
    // The register file that reads and writes of a core register go to: the thread's registers
    // while they are shown (r0 to r15 and the status register only), else the core's.
    ARMRegisters &shownRegisterFile(uint32_t number);
    // The conditions of an expression that is not a symbol name; parse failures become breakpoint failures.
    void parseBreakpointConditions(const EvaluationContext &context, const QString &text,
                                   std::vector<BreakpointCondition> &conditions);
    void readCode(uint64_t address, uint32_t length, uint8_t *buffer);
    bool readUnits(uint64_t address, uint32_t elements, int unit, bool useUnitAccess, uint8_t *buffer);
    void plantStepBreakpoint(uint32_t address, bool isARM);
    uint32_t adjustMProfileTarget(uint32_t nextPC, uint32_t capturedSP);
    // The stop handling proper; updateAfterStop queues stops that arrive while it runs.
    bool handleStop();
    // Debug I/O that works while the program runs: the DCC server, polled memory, DCC terminal words.
    void serveRunningDebugIO();
    TargetRTTImplementation *rtt() const;
    bool serveTrap(uint32_t pc, bool thumb, bool &show);
    bool continueStep(uint32_t pc);
    // Plans and resumes the step from the pc; a breakpoint that cannot be planted ends it with a message.
    bool resumeStep();
    // Makes the line's range the step's and resumes the step.
    bool stepThroughLine(const Path &file, int32_t line, uint32_t start, uint32_t end);
    // Plants the step's breakpoint where a call returns and runs; false, reported, when it cannot be planted.
    bool runToReturn(uint32_t address, bool isARM);
    void reportStepFailure(const DebuggerBreakpointFailure &failure);
    bool continueStepWithoutLines(uint32_t pc);
    // Back in a caller after code without line information: the step finishes the caller's line,
    // unless the pc starts a row.
    bool finishCallersLine(uint32_t pc);
    // A step into that reaches a function's entry runs through its opening line, unless the
    // function has no prologue; false when the step ends at the entry.
    bool runThroughOpeningLine(uint32_t pc, const Path &file, int32_t line, uint32_t end);
    // The sized function symbol holding the address, or null.
    ElfSymbol *sizedFunctionAt(uint32_t address) const;
    // The bounds of that symbol, end exclusive.
    bool functionBoundsAt(uint32_t address, uint32_t &start, uint32_t &end) const;
    // Whether the function holding the address calls or branches into another one (or may: its
    // code cannot be read).
    bool callsOtherFunctions(uint32_t address);
    // Whether the program describes its call frames but not the frame of the code at the address
    // (assembly, a library built without them): a step into such code stops there, since no
    // caller can be found to return to.
    bool framesUndescribedAt(uint32_t address) const;
    // Enters the next call inlined at the pc whose entry it is; false when there is none.
    bool enterInlinedCall();
    bool stepOverCodeWithoutLines();
    // How many inlined calls hold the address, and the range of the innermost one there.
    int inlinedCallDepth(uint32_t address, uint32_t &start, uint32_t &end);
    // Whether the function described at its entry goes on past the opening line ending at lineEnd.
    bool hasPrologueLine(uint32_t entry, uint32_t lineEnd);
    // The debugging entry of the function around the address and its program's load offset; null without one.
    DwarfDebuggingInformationEntry *functionEntryAt(uint32_t address, uint64_t &loadOffset) const;
    // The outermost call inlined at the address that starts there (not entered), or null.
    DwarfDebuggingInformationEntry *inlinedCallStartingAt(uint32_t address, uint64_t &loadOffset);
    // How many calls inlined at the address have their entry there.
    int inlinedEntriesAt(uint32_t address);
    // The frame at the pc becomes the one being stepped; whether the pc has left that frame.
    void takeSteppedFrame(uint32_t pc);
    bool leftSteppedFrame(uint32_t pc);
    // At a step over's stop in a deeper call of the function being stepped: runs on to where that
    // call returns and answers true.
    bool passRecursiveCall(uint32_t pc);
    // A step out of an inlined call into the frame it was inlined into, as gdb's finish does.
    void stepOutOfInlinedCall(size_t callerIndex);
    // At a step out's stop on its return address with the stack still below the frame it returns
    // to (a deeper call of a recursion returning): plants the breakpoint again, runs on and answers true.
    bool passDeeperReturn(uint32_t pc);
    // A breakpoint on a function: its entry, and the entry of each call of it that was inlined,
    // linked; null when the name is no function with code.
    ARMBreakpoint *setFunctionBreakpoint(const ElfSymbol *symbol, const QString &name, int ignoreCount, bool hardware,
                                         bool temporary);
    // How many inlined calls a stop at the address enters to stand in the given inlined call.
    static int inlineEntriesTo(DwarfDebuggingInformationEntry *call, uint64_t address);
    // Whether more than one line-table row begins at the address, of one line or of several.
    bool startsSeveralRows(uint32_t address);
    void reportStopReason();
    uint32_t symbolAddress(ElfDwarfFile *program, const QString &name, bool &found) const;

    void buildCallStack(const ARMRegisters &registers);
    ARMTraceEventDecoder &freshTraceDecoder();

    std::unique_ptr<ARMNextPCCalculator> nextPC;
    // Installed as the layer's evaluator.
    std::unique_ptr<ARMDwarfExpressionEvaluator> expressionEvaluator;
    std::unique_ptr<ARMDebuggerUnwindEnvironment> unwindEnvironment;
    std::unique_ptr<ARMDebuggerTraceEnvironment> traceEnvironment;
    // Made afresh at each rewind, so it decodes for the core selected then.
    std::unique_ptr<ARMTraceEventDecoder> traceDecoder;
    bool handlingStop = false;
    bool stopQueued = false;
    // The registers of the thread the user switched to; none while the core's own are shown.
    std::unique_ptr<ARMRegisters> threadRegisters;
};
