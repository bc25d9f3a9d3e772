/*
 * Lets tests drive the real debugger without hardware. A session owns the target, the helpers, the
 * file store and the debugger, and connects them in its constructor. Tests put the target's
 * answers into public fields such as hits, cores, counts and commsIn, call the debugger, and then
 * read planted, cleared, calls, commsOut or requests. Running and stepping execute no code: the
 * request is recorded, and go can at most clear the halted flag that pollStopped reports.
 */
#pragma once
// An ARM debugger bound to a scripted target for tests: a sparse memory image, recorded breakpoint
// requests and runs, scripted stops and a recording main-window helper.
#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/frontend/HalvaneDebuggerHelperFunctions.h"
#include "debugger/arm/tracetext/ARMTraceEnvironment.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "debugger/programs/ElfDwarfFiles.h"
#include "target/arm/tests/ARMTargetStubs.h"
#include "target/arm/tests/SparseImageTarget.h"
#include "target/core/tests/TargetTestDoubles.h"

#include "base/memmap/SymbolicDebuggerInterfaceHelpers.h"

#include <deque>
#include <functional>
#include <tuple>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A breakpoint as the scripted target hands it out.
class ScriptedTargetBreakpoint : public ARMBreakpoint
{
public:
    ScriptedTargetBreakpoint(uint32_t address, uint32_t size, uint32_t flags, bool hardware)
        : ARMBreakpoint(0, flags), where(address), extent(size), hardware(hardware)
    {
    }
    QString addressText() const override { return QString::number(where, 16); }
    uint32_t address() const override { return where; }
    uint32_t size() const override { return extent; }
    // The scripted target plants nothing itself; it answers by its one address.
    void removeFromTarget() override {}
    void insertIntoTarget() override {}
    // The comma makes this two steps: ignoredHit is cleared first, then the result of matches is
    // returned.
    bool checkHit(uint32_t at, bool &ignoredHit) override { return ignoredHit = false, matches(at); }
    bool matches(uint32_t at) override { return at == where; }
    // The unsigned subtraction covers both bounds. With where 0x100 and extent 4, 0x103 gives 3
    // and is inside, while 0xFF wraps to 0xFFFFFFFF and is outside. An extent of 0 contains
    // nothing.
    bool contains(uint32_t at) const override { return at - where < extent; }
    // A breakpoint is not its own duplicate, so comparing it with itself gives false. The other
    // pointer must not be null.
    bool sameAddress(const ARMBreakpoint *other) const override { return other != this && other->address() == where; }
    void dump() const override {}

    uint32_t where, extent;
    bool hardware;
    uint32_t value = 0, mask = 0xFFFFFFFF;
};

class ScriptedARMTarget : public SparseImageTarget<ARMTargetStubs<ARMTargetInterface>>
{
public:
    explicit ScriptedARMTarget(TargetInterfaceHelperFunctions *helper)
        : SparseImageTarget(QString(), QString(), 0, "scripted", helper)
    {
    }
    void connect(const QString &, bool) override {}
    void disconnect() override {}
    // Memory from unreadableFrom on cannot be read, as on a secured part.
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override
    {
        // The end is exclusive, so with a limit of 0x1000 four bytes at 0xFFC can be read, while
        // four at 0xFFD fail as a whole and no part of them is read.
        return address + count <= unreadableFrom && SparseImageTarget::peekBytes(address, count, buffer);
    }
    void pokeHalf(uint32_t address, uint16_t value) { pokeUint16(address, value); }
    ARMBreakpoint *setBreakpoint(uint64_t address, uint32_t size, uint32_t value, uint32_t mask, uint32_t,
                                 uint32_t flags, bool hardware) override
    {
        // Thrown before anything is stored, so a refused request leaves planted as it was.
        if (refuseBreakpoints)
            throw DebuggerBreakpointFailure("no comparator left");
        // Each breakpoint has its own allocation, so the pointer returned here stays valid when
        // the vector grows. The address is cut to 32 bits.
        planted.emplace_back(new ScriptedTargetBreakpoint(uint32_t(address), size, flags, hardware));
        planted.back()->value = value;
        planted.back()->mask = mask;
        return planted.back().get();
    }
    // The breakpoint is only noted, not destroyed: pointers in cleared and hits stay usable, and
    // findBreakpoint still finds it in planted. Tests have to look at cleared to learn that it was
    // removed.
    void clearBreakpoint(ARMBreakpoint *breakpoint) override { cleared.push_back(breakpoint); }
    void clearAllBreakpoints() override { calls.push_back("clearAll"); }
    void clearTemporaryBreakpoints() override { calls.push_back("clearTemporary"); }
    std::vector<ARMBreakpoint *> hitBreakpoints() override { return hits; }
    ARMBreakpoint *findBreakpoint(uint64_t address, bool) override
    {
        for (auto &b : planted)
            if (b->where == address)
                return b.get();
        return nullptr;
    }
    // Below 0x1000 stands flash, which takes a hardware breakpoint once the session runs.
    bool useHardwareBreakpoint(uint64_t address, bool, bool &pending) override
    {
        // The result and pending are the same value: both true for 0xFFC, both false for 0x1000.
        pending = address < 0x1000;
        return pending;
    }
    void go() override
    {
        calls.push_back("go");
        // With goRuns unset the target stays halted, so the next poll sees a stop at once. A
        // target that is already running is never halted by this.
        halted = halted && !goRuns;
    }
    void stepInstruction() override { calls.push_back("stepInstruction"); }
    void runFrom(bool, uint64_t, bool stay) override { calls.push_back(stay ? "runFrom stay" : "runFrom run"); }
    bool pollStopped(bool &stopped) override
    {
        ++polls;
        // The return value and stopped are one flag, so a running target makes the poll return
        // false as well.
        return stopped = halted;
    }
    bool readCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm, uint32_t &value) override
    {
        // These are the coprocessor fields of VMRS reading FPSCR. For any other register, or while
        // fpscr is unset, the call returns false and leaves value untouched.
        const bool isFPSCR = coprocessor == 10 && opc1 == 7 && opc2 == 0 && crn == 1 && crm == 0;
        if (isFPSCR && fpscr)
            value = *fpscr;
        return isFPSCR && fpscr;
    }
    int vectorCatchKind() override { return catchKind; }
    bool supportsVectorCatch() override { return true; }
    uint32_t vectorCatchMask() override { return mask; }
    void setVectorCatchMask(uint32_t value) override { mask = value, calls.push_back("setMask"); }
    uint32_t vectorCatchReason() override { return reason; }
    // This answers from reason_, whereas vectorCatchReason answers from reason; a test has to set
    // the one its path reads.
    int stopReason() override { return reason_; }
    QString exceptionDescription() override { return QStringLiteral(" HardFault"); }
    int coreCount() override { return int(cores.size()); }
    const char *coreName(int index, int &id) override
    {
        // Once coreIds is filled it needs an entry for each core, as the index is not checked. The
        // returned name points into cores, so that vector must not change while the name is in
        // use.
        id = coreIds.empty() ? index : coreIds[size_t(index)];
        return cores[size_t(index)].c_str();
    }
    void restoreSoftwareBreakpoints() override { calls.push_back("restoreSoftwareBreakpoints"); }
    // The comms channel: words the target sends wait in commsIn, words sent to it land in commsOut.
    int writeWords(uint32_t count, const uint32_t *words, uint32_t, bool) override
    {
        commsOut.insert(commsOut.end(), words, words + count);
        return int(count);
    }
    int readWords(uint32_t count, uint32_t *words, uint32_t) override
    {
        uint32_t n = 0;
        // An empty queue ends the read early instead of waiting: asking for three words with two
        // queued returns 2 and leaves words[2] unwritten.
        for (; n < count && !commsIn.empty(); ++n) {
            words[n] = commsIn.front();
            commsIn.pop_front();
        }
        return int(n);
    }
    int commsStatus(int) override { return commsIn.empty() ? 0 : 1; }
    QStringList componentViews() override { return {QStringLiteral("DWT")}; }
    // The pointer loses its type here, so the caller must cast it back to a DebuggerRegisterList.
    void *componentView(const QString &name) override { return name == "DWT" ? &componentRegisters : nullptr; }
    void firstExecutionCount() override { nextCount = 0; }
    bool nextExecutionCount(uint64_t &address, uint64_t &count) override
    {
        if (nextCount >= counts.size())
            return false;
        // Address and count are assigned together from the next pair. At the end of the list they
        // keep their old values and false is returned, until firstExecutionCount rewinds.
        std::tie(address, count) = counts[nextCount++];
        return true;
    }
    void setDebugIOBreakpoint(bool on) override { calls.push_back(on ? "debugIO on" : "debugIO off"); }
    // The records in `trace`, handed out from the first after each rewind, while tracing is on.
    void setTraceEnabled(bool on) override { tracing = on; }
    bool traceEnabled() override { return tracing; }
    void rewindTrace() override { nextRecord = 0; }
    const void *nextTraceRecord() override { return nextRecord < trace.size() ? &trace[nextRecord++] : nullptr; }
    // Whether the core has the Security Extension.
    bool hasCMSE() override { return cmse; }

    const ScriptedTargetBreakpoint *lastPlanted() const { return planted.empty() ? nullptr : planted.back().get(); }

    std::vector<std::unique_ptr<ScriptedTargetBreakpoint>> planted;
    std::vector<ARMBreakpoint *> cleared, hits;
    std::vector<std::string> cores;
    // The ids the cores report; by default their index.
    std::vector<int> coreIds;
    std::vector<std::pair<uint64_t, uint64_t>> counts;
    std::vector<ARMTraceRecord> trace;
    size_t nextRecord = 0;
    bool tracing = false;
    // Built by a lambda because the list holds unique_ptr elements, which cannot be copied out of
    // a braced initializer list.
    DebuggerRegisterList componentRegisters = [] {
        DebuggerRegisterList view;
        for (const char *name : {"CTRL", "CYCCNT"}) {
            view.push_back(std::make_unique<DebuggerRegister>());
            view.back()->name = name;
        }
        return view;
    }();
    std::deque<uint32_t> commsIn;
    std::vector<uint32_t> commsOut;
    size_t nextCount = 0;
    bool refuseBreakpoints = false;
    uint64_t unreadableFrom = UINT64_MAX;
    // A session begins at a stop, so a test that needs a running target clears this or sets goRuns
    // and calls go.
    bool halted = true;
    // Whether go leaves the halted state, so later polls see the program running.
    bool goRuns = false;
    int polls = 0;
    int catchKind = 2;
    bool cmse = false;
    // FPSCR as VMRS reads it; unset, the core shows none.
    std::optional<uint32_t> fpscr;
    uint32_t mask = 0;
    int reason_ = 0;
};

// The main window's debug I/O and semihosting services, recording each request; the window hands
// the debugger this one object for its settings too.
class RecordingDebugIOHelpers : public SymbolicDebuggerInterfaceHelpers, public HalvaneDebuggerHelperFunctions
{
public:
    void debugIORequest(TargetMemoryInterface *, uint32_t operation, uint32_t parameter, bool aligned) override
    {
        // Recorded before the callback runs, so onRequest already finds this request at the back
        // of the list.
        requests.push_back({operation, parameter, aligned});
        if (onRequest)
            onRequest();
    }
    uint32_t semihostingRequest(TargetMemoryInterface *, TargetMemoryInterface *, uint32_t operation,
                                uint32_t parameter, bool doubleAligned, bool is64Bit, bool argumentList64Bit) override
    {
        // Three flags are folded into one: aligned is recorded as true only for a double-aligned
        // request that is 32-bit in both respects. Debug I/O and semihosting share this list, so
        // their relative order can be tested.
        requests.push_back({operation, parameter, doubleAligned && !is64Bit && !argumentList64Bit});
        return semihostResult;
    }
    bool stepUsingHardwareStep() override { return hardwareStep; }
    void displayError(const QString &text) override { errors << text; }

    struct Request
    {
        uint32_t operation, parameter;
        bool aligned;
    };
    std::vector<Request> requests;
    std::function<void()> onRequest;
    uint32_t semihostResult = 0;
    bool hardwareStep = false;
    QStringList errors;
};

// The window settings the debugger asks its helper for.
class DisassemblySettings : public RecordingDebugIOHelpers
{
public:
    bool disassemblyShowLabels() const override { return labels; }
    bool disassemblyShowSource(uint64_t, int) const override { return source; }
    // Each line is "FILE:LINE", the file as the listing asks for it.
    QString sourceLineText(const QString &file, int line) const override
    {
        return file + QLatin1Char(':') + QString::number(line);
    }
    bool labels = false, source = false;
};

// Members are constructed in the order declared and destroyed in reverse. The debugger is given
// the addresses of settings, files and target, so it must stay last, and helper must stay ahead of
// target.
struct ARMDebuggerSession
{
    explicit ARMDebuggerSession(ARMArchitecture architecture = v7M, const QString &debugIO = "Breakpoint")
        : target(&helper),
          debugger(&settings, nullptr, &files, nullptr, architecture, Endian::LittleEndian, false, 0, false, debugIO)
    {
        debugger.bindTarget(&target);
        // The comparison depends on the order of the enumerators: from v8M_Baseline on the default
        // register file is kept, and the three M profiles before it are excluded by name. Another
        // M profile placed below v8M_Baseline would have to join that list.
        if (architecture != v6M && architecture != v7M && architecture != v7EM && architecture < v8M_Baseline)
            target.file = ARMRegisters(true);
    }
    // The destructor body runs before any member is destroyed, so the unload still finds the
    // target, settings and files alive.
    ~ARMDebuggerSession() { debugger.unloadProgramFile(Path()); }
    ARMRegisters &registers() { return target.file; }
    void word(uint32_t address, uint32_t value) { target.pokeUint32(address, value); }
    void half(uint32_t address, uint16_t value) { target.pokeUint16(address, value); }

    RecordingHelper helper;
    DisassemblySettings settings;
    ScriptedARMTarget target;
    // This is a second name for settings, not another object: requests and errors recorded through
    // either are the same lists.
    RecordingDebugIOHelpers &debugIO_ = settings;
    ElfDwarfFiles files;
    ARMDebugger debugger;
};
