#pragma once
// The debugger front end the IDE windows and the loader talk to: the processor-independent
// questions about program files, symbols, source lines and memory for display.
#include "base/core/DisassemblyLineMap.h"
#include "base/core/Path.h"
#include "base/memmap/DebuggerRegister.h"

#include <QStringList>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

class DebuggerBreakpoint;
class MemoryMap;
class MemoryMapElement;
class XMLDocument;
class XMLElement;
class DebuggerThread;
class ElfDwarfFrame;
class Expression;
class ExpressionValue;
class MemorySegmentList;
class MemoryValueReceiver;
class SymbolicDebuggerInterfaceHelpers;
class VariableListBuilder;
struct EvaluationContext;

// Where a call frame is, as the debugger reports it: the program file that holds its code, the
// source path its debug information records (empty when no source is known), its function, the
// 1-based line and its program counter and stack pointer.
struct DebuggerLocation
{
    QString programFile;
    Path sourceFile;
    QString function;
    int32_t line = 0;
    uint64_t pc = 0;
    uint64_t sp = 0;
};

class SymbolicDebuggerInterface
{
public:
    explicit SymbolicDebuggerInterface(SymbolicDebuggerInterfaceHelpers *helpers) : windowCallbacks(helpers) {}
    // Gives nothing back to the helpers: the window that lent the documents may be gone.
    virtual ~SymbolicDebuggerInterface();
    SymbolicDebuggerInterface(const SymbolicDebuggerInterface &) = delete;
    SymbolicDebuggerInterface &operator=(const SymbolicDebuggerInterface &) = delete;

    virtual bool functionSymbolAt(uint64_t address, QString &name, uint64_t &start) = 0;
    virtual bool objectSymbolAt(uint64_t address, QString &name, uint64_t &start) = 0;
    virtual QStringList programFileNames() = 0;
    virtual QStringList sourceFileNames() = 0;
    virtual QStringList programFilesForSource(const Path &source) = 0;
    virtual void sourceLinesWithCode(const QString &programFile, const QString &sourceFile,
                                     std::vector<int32_t> &lines) = 0;
    virtual QStringList symbolNames(const QString &programFile, bool functionsOnly) = 0;
    // All ones when the line has no code.
    virtual uint64_t sourceLineToAddresses(const QString &programFile, const Path &source, int32_t line) = 0;
    virtual void loadProgramFile(const Path &path, uint64_t loadOffset) = 0;
    // An empty path unloads every program file.
    virtual void unloadProgramFile(const Path &path) = 0;
    virtual bool readProgramInstruction(uint64_t address, bool thumb, uint32_t &value) = 0;
    virtual bool isValidAddress(uint64_t address) = 0;
    virtual void setDisassemblyRange(uint64_t address) = 0;
    virtual void readMemoryForDisplay(uint64_t address, uint32_t length, unsigned char *buffer) = 0;
    virtual bool symbolNameAt(uint64_t address, QString &name) = 0;
    virtual void codeSegments(MemorySegmentList &segments) = 0;

    // The line row in force at an address and the program file that holds it.
    virtual bool sourceLineForAddress(uint64_t address, QString &programFile, Path &sourceFile, int32_t &line,
                                      uint64_t &rowStart, uint64_t &rowEnd) = 0;
    // Where the static variable at exactly that address is declared; the text is not read.
    virtual bool declarationAtAddress(uint64_t address, const QString &text, Path &sourceFile, int32_t &line) = 0;
    // -1 when no line row holds the address.
    virtual int32_t lineForAddress(uint64_t address, QString &programFile, Path &sourceFile) = 0;
    // False when the text holds no expression; evaluation errors are thrown as ParserException.
    virtual bool evaluateExpressionValue(const EvaluationContext &context, const QString &text,
                                         ExpressionValue &value) = 0;
    virtual void assignExpressionValue(const EvaluationContext &context, const QString &text,
                                       const ExpressionValue &value) = 0;
    // Whether a line row starts at exactly that address: the first address of a source line's code.
    virtual bool isLineStart(uint64_t address, Path &sourceFile, int32_t &line) = 0;

    // The value trees of a frame's globals, locals and arguments; the frame may be null for globals.
    virtual void listGlobals(ElfDwarfFrame *frame, VariableListBuilder *builder) = 0;
    virtual void listLocals(ElfDwarfFrame *frame, VariableListBuilder *builder) = 0;
    virtual void listArguments(ElfDwarfFrame *frame, VariableListBuilder *builder) = 0;
    // The frame's parameters, as the call-stack texts print them; may throw ParserException.
    virtual void frameParameters(ElfDwarfFrame *frame, VariableListBuilder *view) { listArguments(frame, view); }
    // False when the text holds no expression; evaluation errors are thrown as ParserException.
    virtual bool listExpression(const EvaluationContext &context, const QString &name, const QString &text,
                                VariableListBuilder *builder) = 0;
    // Whether the debugger can follow a linked list behind a pointer for the variable views.
    virtual bool canDisplayLists() const { return true; }

    // address - n, 0 below n; address + n on 64 bits (a host program's addresses pass 4 GiB),
    // 0xFFFFFFFF only where that sum wraps.
    static uint64_t disassemblyRangeStart(uint64_t address, uint64_t n) { return address < n ? 0 : address - n; }
    static uint64_t disassemblyRangeEnd(uint64_t address, uint64_t n)
    {
        return address + n < address ? 0xFFFFFFFFu : address + n;
    }

    // One listed window of the disassembly view.
    struct DisassemblyBlock
    {
        uint64_t start = 0, end = 0;
        QStringList lines;
        // Instruction lines carry no address column: their addresses are kept here.
        DisassemblyLineMap lineMap;
    };
    // A register group of the processor's register description; its descriptions are built when
    // first asked for.
    struct CpuRegisterGroup
    {
        const XMLElement *element = nullptr;
        std::unique_ptr<DebuggerRegisterList> registers;
        bool visibleByDefault = false, openByDefault = false;
    };
    // The "RegisterGroup" elements of one name in the memory map, the first one's start and defaults.
    struct MemoryMapRegisterGroup
    {
        uint64_t start = 0;
        std::vector<const MemoryMapElement *> elements;
        bool visibleByDefault = false, openByDefault = false;
        std::unique_ptr<DebuggerRegisterList> registers;
    };

    // The action of the breakpoints the IDE places for itself.
    virtual QString defaultBreakpointAction() const { return QStringLiteral("Execute"); }
    // What the breakpoint dialogs and properties offer: the actions of a hit, the access kinds of a
    // data breakpoint and the hardware units for an action; a debugger without a target offers none.
    virtual QStringList actionChoices() const { return {}; }
    virtual QStringList accessChoices() const { return {}; }
    virtual QStringList hardwareBreakpointChoices(const QString & /*action*/) const { return {}; }
    // Breakpoints the windows place: null when the place holds no code or the debugger refuses it.
    // The last argument names the hardware unit, one of hardwareBreakpointChoices; the IDE's own
    // breakpoints name none. The debugger keeps what it returns until deleteBreakpoint; a debugger
    // without a target places none.
    virtual DebuggerBreakpoint *setSourceBreakpoint(const QString &, const Path &, int32_t, int, bool, bool,
                                                    const QString &, const QString & /*hardwareBreakpoint*/ = QString())
    {
        return nullptr;
    }
    virtual DebuggerBreakpoint *setExpressionBreakpoint(const EvaluationContext &, const QString &, const QString &, int,
                                                        bool, bool, const QString &,
                                                        const QString & /*hardwareBreakpoint*/ = QString())
    {
        return nullptr;
    }
    virtual void deleteBreakpoint(DebuggerBreakpoint *) {}
    // The breakpoints the last stop hit.
    virtual std::set<DebuggerBreakpoint *> hitBreakpoints() { return {}; }
    // Those and the breakpoints standing where the program stopped, which a target need not count
    // as hit (a halt in front of the instruction, a run that starts there).
    virtual std::set<DebuggerBreakpoint *> stopBreakpoints() { return hitBreakpoints(); }
    // The exception the target caught at the last stop, with the title of its exception group in
    // the argument; empty when no exception stopped it.
    virtual QString stopExceptionName(QString &) const { return QString(); }

    // The trace sources to choose from (a target's cores, then "All"); empty where there is no
    // choice. A name that is not one of them selects all of them.
    virtual QStringList coreNames() const { return {}; }
    virtual void selectCore(const QString &) {}
    // From now on the trace leaves out (exclude) or keeps only the instructions of the named
    // symbols; an empty list filters nothing.
    virtual void setTraceFilter(bool /*exclude*/, const QStringList &) {}
    // The counts of executed addresses that the target gathers; a debugger without them has none.
    virtual void clearExecutionCounts() {}
    virtual uint64_t executionCountTotal() { return 0; }
    // Restarts the walk over the counts; nextExecutionCount is false after the last one.
    virtual void firstExecutionCount() {}
    virtual bool nextExecutionCount(uint64_t &, uint64_t &, QString &) { return false; }
    // The trace the target records; a debugger without trace records none and answers false.
    virtual void clearTrace() {}
    virtual void enableTrace(bool) {}
    virtual bool traceEnabled() { return false; }
    // The trace's events of the kinds in the filter mask: their number (the trace read from its
    // start), a seek that makes the event at the position the next one, and the next event, false
    // after the last. An event without an address gives all ones.
    virtual int traceEventCount(int /*filter*/) { return 0; }
    virtual void seekTraceEvent(int /*filter*/, int /*position*/) {}
    virtual bool nextTraceEvent(int /*filter*/, uint64_t & /*address*/, uint64_t & /*timestamp*/, QString & /*text*/,
                                int & /*kind*/, int & /*number*/)
    {
        return false;
    }

    // A debugger that keeps its own list of threads gives the threads window its columns and
    // rows and answers false here; otherwise the threads script lists the threads, and only
    // while a frame is current.
    virtual bool guardThreadRefresh() const { return true; }
    virtual QStringList threadColumnNames() const { return {}; }
    virtual int threadCount() const { return 0; }
    // Null for an index outside the list.
    virtual DebuggerThread *threadAt(int) const { return nullptr; }
    virtual void setCurrentThread(DebuggerThread *) {}

    // What a debugger may know of the program beyond its program files, and may do to it; the
    // answers here are those of a debugger that knows and does none of it.
    virtual bool setProgramCounter(uint64_t) { return false; }
    virtual QStringList functionsInFile(const Path &) { return {}; }
    virtual QString stopReasonText() { return QString(); }
    virtual bool symbolStartingAt(uint64_t, QString &) { return false; }
    virtual uint32_t registerNumber(const QString &) { return 0; }
    virtual QString registerName(uint32_t) { return QString(); }
    virtual bool isProgramCounterRegister(uint32_t) { return false; }
    virtual QStringList extraRegisterNames() { return {}; }
    // The bits of the register that a write may change.
    virtual uint64_t registerWriteMask(uint32_t) { return 0; }
    virtual void registersChanged() {}
    virtual void setRegisterSet(int) {}
    virtual void unwindFrame(ElfDwarfFrame *) {}
    // The number of bytes filled or copied.
    virtual uint32_t fillTargetMemory(uint64_t, uint32_t, uint8_t) { return 0; }
    virtual uint32_t copyTargetMemory(uint64_t, uint64_t, uint32_t) { return 0; }
    // The names of the target's memory address spaces; none for a target of one space (ARM).
    virtual QStringList addressSpaceNames() { return {}; }
    // The kind of the memory region holding the address, and its bounds; 0 for none known.
    virtual int memoryRegionInfo(uint64_t, uint64_t &, uint64_t &) { return 0; }
    virtual void markUnreadableMemory(uint64_t, uint32_t) {}
    virtual QString vectorCatchText(int) { return QString(); }
    virtual int vectorCatchEnabled(int) { return 0; }
    virtual void setVectorCatchEnabled(int, bool) {}
    // A register of the frame and target memory in units for a view; a debugger without a target
    // reads 0 and nothing, and writes nothing.
    virtual bool readRegister(ElfDwarfFrame *, int, int, bool, uint64_t &value)
    {
        value = 0;
        return false;
    }
    virtual bool writeRegister(ElfDwarfFrame *, int, int, uint64_t, bool) { return false; }
    // A register of a debug or trace component of the target: the component in the upper 16 bits
    // of the location, the register's index below. False where the target offers no such access.
    virtual bool readDebugRegister(uint32_t, uint32_t, uint64_t &value)
    {
        value = 0;
        return false;
    }
    virtual bool writeDebugRegister(uint32_t, uint32_t, uint64_t) { return false; }
    virtual void readMemory(const EvaluationContext *, uint64_t, unsigned, unsigned, bool, MemoryValueReceiver *) {}
    virtual void writeMemoryValue(const EvaluationContext *, uint64_t, uint64_t, int) {}
    // Takes the running program the session names under control; nothing for one that cannot.
    virtual void attach() {}
    // Bytes of a pointer of the program.
    virtual int pointerSize() const { return int(addressSize()); }

    // The name of the function, or of the variable, that holds the address; empty for none.
    QString codeSymbolAt(uint64_t address);
    QString dataSymbolAt(uint64_t address);
    // The texts of a code address and of a data (stack) address: "0x" and eight upper-case hexadecimal digits.
    virtual QString codeAddressText(uint64_t address);
    virtual QString dataAddressText(uint64_t address) { return codeAddressText(address); }
    // Bytes per target address and per stack word; the ARM targets have 4 of each.
    virtual uint32_t addressSize() const { return 4; }
    virtual uint32_t stackWordSize() const { return addressSize(); }
    // The names the debugger gives the program counter and the stack pointer.
    virtual QString pcRegisterName() const { return QStringLiteral("PC"); }
    virtual QString spRegisterName() const { return QStringLiteral("SP"); }
    // The size in bytes of a register whose description gives none.
    virtual uint32_t defaultRegisterSize() const { return stackWordSize(); }
    // The call frames of the current stop, 0 the innermost; a debugger without a target has none.
    virtual int frameCount() const { return 0; }
    // Null when the index is not below the frame count.
    virtual ElfDwarfFrame *frame(int) const { return nullptr; }
    // Where the frame is and what it holds; false without a frame or where it cannot be described.
    virtual bool frameInfo(ElfDwarfFrame *, DebuggerLocation &) { return false; }
    // Replaces the frames by one frame for the address.
    virtual void setFrameAtAddress(uint64_t) {}
    // Whether the program has stopped; may throw HException, whose text "exit" means it ended.
    // A debugger without a target has no program that could run.
    virtual bool poll() { return true; }
    // Whether the debugged program is running now; the threads window lists nothing while it is.
    virtual bool isRunning() { return false; }
    // Re-reads the registers and rebuilds the frames from the current program counter.
    virtual void refreshFrames() {}
    // Shows the program as a thread's saved registers describe it: the frames and the register
    // reads follow the values until the debugger returns to the core's own registers (a stop, a
    // refresh or clearThreadRegisters). The values are copied; missing ones read as 0.
    virtual void setThreadRegisters(const std::vector<uint64_t> &) {}
    // The names of the core registers, in the order in which setFramesFromRegisters takes their values.
    virtual QStringList coreRegisterNames() { return {}; }
    // Shows the program as the core registers' values describe it, the frames rebuilt from them.
    virtual void setFramesFromRegisters(const std::vector<uint64_t> &) {}
    virtual void clearThreadRegisters() {}
    QStringList loadedFiles() { return programFileNames(); }
    // The loaded program files whose debug information uses the source; false when none does.
    bool filesUsingSource(const Path &source, QStringList &names);
    void loadSymbols(const Path &file, uint64_t loadAddress) { loadProgramFile(file, loadAddress); }
    void unloadSymbols(const Path &file) { unloadProgramFile(file); }

    // The breakpoint that marks the end of the program's start-up; null once start-up is complete.
    // A recorded breakpoint starts with its first state flag cleared, even one reused from an
    // earlier session.
    void setStartupCompletionBreakpoint(DebuggerBreakpoint *breakpoint);
    // The breakpoint where the session first shows the program; null once it was hit.
    void setInitialBreakpoint(DebuggerBreakpoint *breakpoint);
    // After a stop: deletes whichever of the two start-up breakpoints the stop hit and forgets it;
    // true only when the stop was at the start-up completion alone, so the caller resumes at once.
    bool checkStartupBreakpoints();
    // The program's start-up is over: what it had to wait for (breakpoints, debug I/O) may begin.
    virtual void startupCompleted() {}
    // Run control of the loaded program; a debugger without a target has nothing to run.
    virtual void continueExecution() {}
    virtual void stop() {}
    // Starts the loaded program at the location ("0xffffffff": where it is), stopped there when asked.
    virtual void startDebugging(const QString & /*startLocation*/, bool /*stayStopped*/) {}
    virtual void stepInto(bool /*byInstruction*/) {}
    virtual void stepOver(bool /*byInstruction*/) {}
    // Runs until the program returns into the caller's frame.
    virtual void stepOut(ElfDwarfFrame * /*callerFrame*/) {}
    // Ends the debugging of the loaded program, the target left running when asked.
    virtual void stopDebugging(bool /*leaveTargetRunning*/) {}
    virtual void clearDisassemblyCache();
    // The first listed block holding the address, and the block of exactly that range; null for none.
    DisassemblyBlock *findBlockContaining(uint64_t address) const;
    DisassemblyBlock *findBlock(uint64_t start, uint64_t end) const;
    // The range of the block holding the address becomes the current one; without one the
    // debugger chooses the range around the address.
    void selectDisassemblyRange(uint64_t address);
    // The listing line of the address, selecting its range first when no block holds it; -1 when
    // still no block holds it or no instruction starts there.
    int addressToLine(uint64_t address);
    // The address of a 1-based line of the current range's block; -1 without one.
    int64_t lineToAddress(int line) const;
    // The copy of target memory that disassembly decodes from: whether it holds the whole range,
    // and replacing it, read from the target or from bytes at hand, unless it holds the range.
    bool snapshotCovers(uint64_t address, uint32_t size) const;
    void loadSnapshot(uint64_t address, uint32_t size);
    void storeSnapshot(uint64_t address, uint32_t size, const uint8_t *bytes);
    // The registers of the memory map's group and its information word (bit 0 visible, bit 1 open
    // by default); null, the word left alone, for a name the map has no group of.
    const DebuggerRegisterList *groupRegisters(const QString &name, uint32_t &information);
    // Widens the window by 256 bytes at its start (up) or at its end.
    void scrollDisassembly(bool up);
    // The processor's register groups, then those the debugger adds.
    virtual QStringList registerGroupNames() { return cpuRegisterGroupNames(); }
    // Both false for a group the processor's description does not name.
    virtual void registerGroupDefaults(const QString &name, bool &visible, bool &open);
    // Null for a group the processor's description does not name.
    virtual const DebuggerRegisterList *registerGroup(const QString &name);
    // The groups of the processor's register description and of the memory map, read once per
    // session through the helpers; a document that cannot be had shows its error once.
    QStringList cpuRegisterGroupNames();
    virtual QStringList memoryMapRegisterGroupNames();
    // Null for a name the memory map has no group of.
    const DebuggerRegisterList *memoryMapRegisterGroup(const QString &name);
    // Forgets what a session read: the register groups (their documents given back), the start-up
    // completion breakpoint and the disassembly cache.
    virtual void clearFrontEndState();
    // Forgets the run state, also for a restart of the session's program (restart true); here
    // that is what a session read.
    virtual void resetState(bool /*restart*/) { clearFrontEndState(); }
    // The lines of the current disassembly range, disassembled when the cache has none; the list
    // stays as it was when the range gives no listing.
    virtual void disassemblyLines(QStringList &lines);
    // The listing of the current range, made when the cache has none; null when none can be made.
    virtual DisassemblyBlock *disassembleRange() { return disassemble(); }
    // A new block for the current range, put at the front of the block list: its instructions
    // from the memory snapshot and, as the helpers' settings ask, the source lines they come from
    // (each file introduced by a header line) and the symbols that start at an address.
    virtual DisassemblyBlock *disassemble();
    // One instruction of the memory snapshot: its text (empty where none can be decoded), its byte
    // size and, for a branch, whether it has a target and the target.
    virtual QString disassembleInstruction(uint64_t address, int &length, bool &hasTarget, uint64_t &target);
    // The line that introduces a file's source lines in a listing, from the given line on.
    static QString listingHeader(const QString &fileName, int line);

protected:
    // Takes the first block covering the current range out of the list and puts a new, empty block
    // for the range at its front.
    DisassemblyBlock *replaceCoveringBlock();

private:
    void addMemoryMapRegisterGroups(const MemoryMapElement *element);

public:
    // The code the disassembly window last read, from codeCacheStart: the memory snapshot.
    std::vector<uint8_t> codeCache;
    uint64_t codeCacheStart = 0;
    uint64_t rangeStart = 0;
    uint64_t rangeEnd = 0;
    std::list<std::unique_ptr<DisassemblyBlock>> disassemblyCache;
    // Not owned: the breakpoint list holds them.
    DebuggerBreakpoint *startupCompletionBreakpoint = nullptr;
    DebuggerBreakpoint *initialBreakpoint = nullptr;
    bool cpuRegisterGroupsLoaded = false;
    XMLDocument *cpuRegisterDocument = nullptr;
    std::map<QString, std::unique_ptr<CpuRegisterGroup>> cpuRegisterGroups;
    QStringList cpuRegisterGroupNameList;
    bool memoryMapGroupsLoaded = false;
    MemoryMap *memoryMapDocument = nullptr;
    std::map<QString, std::unique_ptr<MemoryMapRegisterGroup>> memoryMapRegisterGroups;
    QStringList memoryMapGroupNameList;
    SymbolicDebuggerInterfaceHelpers *windowCallbacks;
};
