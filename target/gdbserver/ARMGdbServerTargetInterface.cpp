/*
 * Runs an ARM debug session over a GDB server link. Registers are cached in registerFile: a new
 * stop fills it from the server, the debugger edits it, and writeRegisters sends it back before
 * the core steps or resumes. Breakpoints are kept as server records, which setBreakpoints inserts
 * just before a resume and isStopped takes out when it notices a stop. Work that needs a halted
 * core is bracketed by beginStoppedAccess and endStoppedAccess, which nest through pauseDepth.
 * While registersValid is false, register writes are forced.
 */
#include "ARMGdbServerTargetInterface.h"

#include "ARMGdbServerBreakpoint.h"
#include "GdbServerClientLink.h"

#include "base/core/HException.h"
#include "base/core/SystemServices.h"
#include "base/link/Endian.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "target/arm/StoppedAccess.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

namespace {

constexpr unsigned GdbServerKind = 1343;
constexpr int ResetAndStopId = 50;
// The fixed "g" block of servers without a description: r0-r15, eight 12-byte FP registers, FPS, CPSR.
constexpr int FixedBlockSize = 168;
// Byte offsets of the status register in the fixed block. Sixteen 4-byte registers end at 64,
// where kind 2 has it; otherwise the FP registers and FPS come first, so it is at 64 + 96 + 4 =
// 164.
constexpr int FixedStatusKind2 = 64;
constexpr int FixedStatus = 164;
constexpr int StopPolls = 11;
// SIGINT, the signal a server reports when an interrupt request stopped the core; another number
// means the program stopped for a reason of its own.
constexpr int SignalInterrupt = 2;
constexpr int HardwareBreakpoint = 1;
// The most this verify reads before it compares (a multiple of the base's pieces).
constexpr uint32_t MaxVerifyPiece = 1 << 20;

// Where a server register lands in the ARM register file.
struct RegisterPlace {
    // A slot can be shared: primask, basepri, faultmask and control all live in slot 19, at bits
    // 0, 8, 16 and 24.
    int index;
    int bitOffset;
    int bitWidth;
};

// Returns false and leaves place untouched for a name that has no slot; the callers then skip that
// register.
bool placeOf(const QString &name, RegisterPlace &place)
{
    // Slots from 17 up carry names of two profiles, for example msp and r8_fiq in slot 17, so the
    // table relies on a server describing one profile at a time.
    static const std::pair<const char *, RegisterPlace> named[] = {
        {"sp", {13, 0, 32}},        {"lr", {14, 0, 32}},        {"pc", {15, 0, 32}},
        {"xpsr", {16, 0, 32}},      {"cpsr", {16, 0, 32}},      {"msp", {17, 0, 32}},
        {"psp", {18, 0, 32}},       {"primask", {19, 0, 1}},    {"basepri", {19, 8, 8}},
        {"faultmask", {19, 16, 1}}, {"control", {19, 24, 3}},   {"r8_fiq", {17, 0, 32}},
        {"r9_fiq", {18, 0, 32}},    {"r10_fiq", {19, 0, 32}},   {"r11_fiq", {20, 0, 32}},
        {"r12_fiq", {21, 0, 32}},   {"sp_fiq", {22, 0, 32}},    {"lr_fiq", {23, 0, 32}},
        {"spsr_fiq", {24, 0, 32}},  {"sp_svc", {25, 0, 32}},    {"lr_svc", {26, 0, 32}},
        {"spsr_svc", {27, 0, 32}},  {"sp_abt", {28, 0, 32}},    {"lr_abt", {29, 0, 32}},
        {"spsr_abt", {30, 0, 32}},  {"sp_irq", {31, 0, 32}},    {"lr_irq", {32, 0, 32}},
        {"spsr_irq", {33, 0, 32}},  {"sp_und", {34, 0, 32}},    {"lr_und", {35, 0, 32}},
        {"spsr_und", {36, 0, 32}},  {"sp_mon", {37, 0, 32}},    {"lr_mon", {38, 0, 32}},
        {"spsr_mon", {39, 0, 32}},
    };
    if (name.startsWith('r')) {
        bool ok = false;
        const int n = name.midRef(1).toInt(&ok, 10);
        // Comparing with the rebuilt name rejects spellings that parse but differ, such as r07.
        // Names such as r8_fiq fail the number parse and are looked up in the table.
        if (ok && n >= 0 && n <= 12 && name == "r" + QString::number(n)) {
            place = {n, 0, 32};
            return true;
        }
    }
    for (const auto &entry : named)
        if (name == entry.first) {
            place = entry.second;
            return true;
        }
    return false;
}

uint32_t widthMask(int width)
{
    // Shifting a 32-bit value by 32 is undefined in C++, so the full width is handled apart. A
    // width of 3 gives 0b111.
    return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
}

} // namespace

ARMGdbServerTargetInterface::ARMGdbServerTargetInterface(TargetInterfaceHelperFunctions *helperFunctions)
    : ARMTargetInterface(QString(), QString(), GdbServerKind, "GDB Server", helperFunctions),
      server(this, helperFunctions)
{
}

ARMGdbServerTargetInterface::~ARMGdbServerTargetInterface()
{
    breakpoints.deleteAll(false);
}

void ARMGdbServerTargetInterface::setProjectSystem(StandardProjectSystem *system)
{
    server.setProjectSystem(system);
    ARMTargetInterface::setProjectSystem(system);
}

void ARMGdbServerTargetInterface::properties(std::vector<PropertyValue *> &list)
{
    ARMTargetInterface::properties(list);
    server.properties(list);
    // The server type decides which of them may be edited.
    updateReadOnly(boundProject(), boundConfiguration(), list);
}

bool ARMGdbServerTargetInterface::load(XMLElement *element)
{
    // The rollback restores the flag on a throw as well, so a failed load does not leave it set.
    const QScopedValueRollback<bool> keep(server.keepValuesOnTypeChange, true);
    return ARMTargetInterface::load(element);
}

void ARMGdbServerTargetInterface::updateReadOnly(ProjectElement *element, const QString &configuration,
                                                 std::vector<PropertyValue *> &values)
{
    server.updateReadOnly(element, configuration, values);
}

void ARMGdbServerTargetInterface::propertyValueChanged(ProjectElement *element, const QString &configuration,
                                                       const PropertyClass *propertyClass)
{
    server.serverTypeDefaults(element, configuration, propertyClass);
}

void ARMGdbServerTargetInterface::setProject(ProjectElement *project, const QString &configuration)
{
    ARMTargetInterface::setProject(project, configuration);
    // The window selects a project again and again during a session: the cache of a stopped core
    // stays, and only a change of profile makes a new one, read from the server when connected.
    const bool arProfile = armArchitectureHasARMState(architecture());
    if (registerFile.isARProfile() == arProfile)
        return;
    // The new file drops the old cached values, including edits not yet written. Without a
    // connection it stays in its initial state until connect reads the registers.
    registerFile = ARMRegisters(arProfile);
    if (server.isConnected())
        readRegisters();
}

QString ARMGdbServerTargetInterface::connectionName()
{
    return server.serverAddress();
}

void ARMGdbServerTargetInterface::connect(const QString &, bool)
{
    server.connect(isBigEndian() ? 1 : 0, 32);
    GdbServerClientLink &link = server.link();
    if (link.hasRegisterDescription())
        link.registers().readGeneral(link);
    // A new connection is a stop: the debugger sees the registers, and the first write is forced.
    readRegisters();
    // This has to follow readRegisters, which ends by setting the flag to true.
    registersValid = false;
    // Brackets left open by an earlier session are forgotten; otherwise the first access of this
    // one would count as nested and would not stop the core.
    pauseDepth = 0;
    // This comes last, so a throw from any step above does not mark the target as connected.
    setConnected(true);
}

void ARMGdbServerTargetInterface::disconnect()
{
    server.disconnect();
    setConnected(false);
}

// The poll that finds a new stop does the work of that stop once; later polls of the same stop
// leave the cache alone, so register edits made by the debugger survive.
bool ARMGdbServerTargetInterface::isStopped()
{
    bool justStopped = false;
    const bool stopped = server.pollStopped(justStopped);
    if (justStopped) {
        // This has to precede the step below: with the watchpoint still inserted, completing the
        // access could trigger it again.
        server.removeBreakpointsFromServer();
        // A watchpoint stops the core before the access; running on from there would hit it again
        // at once. The access is completed first, as a debugger reports it.
        accessStopPending = server.link().stoppedAtWatchpoint();
        // The address is saved before the step, whose own stop may replace what the link knows
        // about the watchpoint.
        accessedAddress = uint32_t(server.link().watchpointAddress());
        if (accessStopPending)
            server.link().step(true);
        // Reading after the step gives the PC behind the accessing instruction, not the one on it.
        readRegisters();
    }
    return stopped;
}

// Turns a raw stop into what the debugger is told; the result and stopped agree on return. A stop
// with a counted hit, or with no breakpoint involved, is reported as a stop.
bool ARMGdbServerTargetInterface::pollStopped(bool &stopped)
{
    stopped = isStopped();
    if (!stopped)
        return false;
    bool ignoredHit = false;
    bool hit = breakpoints.collectHits(registerFile.registerValue(15), ignoredHit);
    // The exchange clears the flag, so one access is accounted for once however often the stopped
    // core is polled. The call stands left of the || so that it runs even when a code breakpoint
    // has already hit.
    if (std::exchange(accessStopPending, false))
        hit = breakpoints.collectAccessHits(accessedAddress, ignoredHit) || hit;
    if (!hit && ignoredHit) {
        // Passed for its ignore count: the core runs on as if it had not stopped.
        go();
        stopped = false;
    }
    return stopped;
}

// Fills registerFile by name when the server describes its registers, otherwise by position from
// the fixed block. A described register that has no slot or cannot be read is passed over, and its
// slot keeps the old value.
void ARMGdbServerTargetInterface::readRegisters()
{
    GdbServerClientLink &link = server.link();
    if (link.hasRegisterDescription()) {
        GdbServerRegisters &list = link.registers();
        list.refresh(link);
        for (GdbServerRegister &reg : list) {
            RegisterPlace place;
            uint64_t value = 0;
            if (!placeOf(reg.name, place) || !reg.read(link, value))
                continue;
            // Only this register's bits are replaced, because neighbours share the slot. A basepri
            // of 0x20 goes in as 0x2000 under the mask 0xFF00, and primask in bit 0 stays.
            const uint32_t mask = widthMask(place.bitWidth) << place.bitOffset;
            const uint32_t old = registerFile.registerValue(place.index);
            registerFile.setRegisterValue(place.index,
                                          (old & ~mask) | ((uint32_t(value) << place.bitOffset) & mask));
        }
    } else {
        unsigned char block[FixedBlockSize] = {};
        const int got = link.readRegisters(block, FixedBlockSize);
        const int status = link.serverKind() == 2 ? FixedStatusKind2 : FixedStatus;
        // r0 to r15 take 64 bytes, the least that is accepted. A shorter reply throws before this
        // branch has changed registerFile.
        if (got < 64)
            throw HException("the GDB server did not give the registers");
        for (int i = 0; i < 16; ++i)
            registerFile.setRegisterValue(i, Endian::unpackUINT32(block, 4 * i, Endian::LittleEndian));
        // The status word is optional: it needs a reply of 68 bytes for kind 2 and 168 otherwise,
        // and a shorter one leaves slot 16 as it was.
        if (got >= status + 4)
            registerFile.setRegisterValue(16, Endian::unpackUINT32(block, status, Endian::LittleEndian));
    }
    // The server gives the registers the current mode sees; on an A/R core r8 to r14 of the
    // modes other than User and System live in their banked slots.
    if (registerFile.isARProfile())
        for (int i = 8; i < 15; ++i)
            registerFile.writeRegister(i, registerFile.registerValue(i));
    registersValid = true;
}

// The counterpart of the banking at the end of readRegisters: on an A/R core r0 to r14 come
// through readRegister, so edits to a banked copy reach the server. The PC and the slots from 16
// up are taken directly.
uint32_t ARMGdbServerTargetInterface::serverRegisterValue(int index)
{
    return index < 15 && registerFile.isARProfile() ? registerFile.readRegister(index)
                                                     : registerFile.registerValue(index);
}

// Sends the cache in the same form readRegisters uses. It does not set registersValid, so once
// that is false, writes stay forced until the registers are read again.
void ARMGdbServerTargetInterface::writeRegisters()
{
    GdbServerClientLink &link = server.link();
    const bool force = !registersValid;
    if (link.hasRegisterDescription()) {
        GdbServerRegisters &list = link.registers();
        for (GdbServerRegister &reg : list) {
            RegisterPlace place;
            if (!placeOf(reg.name, place))
                continue;
            // Undoes the packing of readRegisters: for control, a slot 19 of 0x03002001 is shifted
            // right by 24 and cut to three bits, giving 3.
            const uint32_t value = (serverRegisterValue(place.index) >> place.bitOffset) & widthMask(place.bitWidth);
            if (!reg.write(link, value, force))
                throw HException("the GDB server refused to write register " + reg.name.toStdString());
        }
        list.flush(link, force);
    } else {
        unsigned char block[FixedBlockSize] = {};
        for (int i = 0; i < 16; ++i)
            Endian::packUINT32(block, 4 * i, serverRegisterValue(i), Endian::LittleEndian);
        Endian::packUINT32(block, FixedStatusKind2, registerFile.registerValue(16), Endian::LittleEndian);
        if (link.serverKind() != 2)
            Endian::packUINT32(block, FixedStatus, registerFile.registerValue(16), Endian::LittleEndian);
        if (!link.writeRegisters(block, FixedBlockSize))
            throw HException("the GDB server refused to write the registers");
    }
}

void ARMGdbServerTargetInterface::resetTarget(bool, bool forDownload)
{
    // The server's reset command stops the core itself.
    reset(forDownload);
}

// Starts the core from the cached PC. A breakpoint on that PC would stop it again before it moved,
// so it is first stepped off with nothing inserted. With breakpoints at 0x100 and 0x102 and a
// 16-bit instruction at 0x100, the step lands on 0x102, and a counted hit there ends the call with
// the core stopped. If that hit is ignored, the loop steps off 0x102 as well.
void ARMGdbServerTargetInterface::go()
{
    for (;;) {
        if (!breakpoints.find(registerFile.registerValue(15))) {
            // Inserting comes before the resume, so when the server refuses a breakpoint the error
            // leaves the core stopped.
            setBreakpoints();
            writeRegisters();
            server.resume();
            return;
        }
        writeRegisters();
        server.link().step(true);
        // The breakpoint tests use the cached PC, which still has its value from before the step
        // until this read.
        readRegisters();
        bool ignoredHit = false;
        if (breakpoints.collectHits(registerFile.registerValue(15), ignoredHit))
            return;
    }
}

void ARMGdbServerTargetInterface::runFrom(bool setPC, uint64_t address, bool stay)
{
    if (setPC) {
        // Bit 0 of the address selects Thumb and is not part of the PC: 0x08000101 sets the Thumb
        // state and a PC of 0x08000100.
        registerFile.setThumbState(address & 1);
        registerFile.setProgramCounter(uint32_t(address) & ~1u);
    }
    if (stay)
        writeRegisters();
    else
        go();
}

void ARMGdbServerTargetInterface::stepInstruction()
{
    // Edits in the cache must reach the server before the instruction executes. Nothing is read
    // back here; isStopped does that when it sees the new stop.
    writeRegisters();
    server.step();
}

void ARMGdbServerTargetInterface::stop()
{
    server.stop(false);
}

void ARMGdbServerTargetInterface::invalidateCaches(bool flag)
{
    ARMTargetInterface::invalidateCaches(flag);
    server.removeBreakpointsFromServer();
    // Records still held by the debugger's breakpoints stay: dropping them would leave those
    // breakpoints pointing at nothing and never reaching the server again.
    if (breakpoints.all().empty() && !debugIOBreakpoint)
        server.clearBreakpoints();
    registersValid = false;
}

void ARMGdbServerTargetInterface::prepareLoad()
{
    server.beginLoad();
}

void ARMGdbServerTargetInterface::finishLoad()
{
    server.endLoad();
}

// The guard lives to the end of the scope, so the result of the access is computed before the core
// may run on, and the bracket is also closed when the access throws.
template <class Access> bool ARMGdbServerTargetInterface::accessMemory(Access access)
{
    GdbServerClientLink &link = server.link();
    if (link.isHalted() || link.allowsMemoryAccessWhileRunning())
        return access();
    StoppedAccess stopped(*this);
    return access();
}

void ARMGdbServerTargetInterface::pokeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    if (!accessMemory([&] { return server.writeMemory(address, int(count), data); }))
        throwError(QString::asprintf("GDB server memory write at 0x%08llx failed", (unsigned long long)address));
}

bool ARMGdbServerTargetInterface::peekBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    if (!accessMemory([&] { return server.readMemory(address, int(count), buffer); }))
        throwError(QString::asprintf("GDB server memory read at 0x%08llx failed", (unsigned long long)address));
    return true;
}

bool ARMGdbServerTargetInterface::verify(uint64_t address, uint32_t count, const unsigned char *expected)
{
    // Whole packets and whole base pieces alike, so a refused read is compared again from the
    // piece the base would have been at.
    const uint64_t packet = uint64_t(GdbServerClientLink::readChunkSize(server.link().packetSize()));
    // A common multiple splits neither unit: a 2000-byte packet and a 1024-byte block would give
    // pieces of 128000 bytes. When the cap applies, pieces are still whole blocks but may end
    // inside a packet.
    const uint32_t piece = uint32_t(std::min<uint64_t>(std::lcm(packet, uint64_t(VerifyBlock)), MaxVerifyPiece));
    // The buffer is no larger than the range itself. A count of zero skips the loop and counts as
    // equal.
    std::vector<unsigned char> actual(std::min(count, piece));
    while (count > 0) {
        const uint32_t n = std::min(count, piece);
        const bool read = accessMemory([&] { return server.readMemory(address, int(n), actual.data()); });
        // A piece that was read is compared here. A refused one goes to the base's verify for
        // these n bytes alone, and if that succeeds the loop goes on with large reads.
        if (read ? memcmp(actual.data(), expected, n) != 0 : !TargetMemoryInterface::verify(address, n, expected))
            return false;
        address += n;
        expected += n;
        count -= n;
    }
    return true;
}

void ARMGdbServerTargetInterface::erase(uint64_t address, uint32_t count, uint64_t *erasedStart,
                                        uint32_t *erasedCount)
{
    // Both start as the requested range, so the caller gets that back if eraseRange leaves them
    // alone. Either output pointer may be null.
    unsigned start = unsigned(address);
    int length = int(count);
    server.eraseRange(unsigned(address), int(count), &start, &length);
    if (erasedStart)
        *erasedStart = start;
    if (erasedCount)
        *erasedCount = uint32_t(length);
}

void ARMGdbServerTargetInterface::eraseAll()
{
    server.eraseAll();
}

bool ARMGdbServerTargetInterface::eraseRequired()
{
    // The order matters: the link is asked for its memory map only once the server is known to be
    // connected.
    return server.isLoading() && server.isConnected() && server.link().hasMemoryMap();
}

bool ARMGdbServerTargetInterface::isReadOnlyAddress(uint64_t address)
{
    // Memory that is not read/write is the memory a breakpoint cannot be patched into.
    return needsHardwareBreakpoint(address);
}

void ARMGdbServerTargetInterface::setDebugIOBreakpoint(bool enable)
{
    const uint32_t routine = debugIORoutine();
    // Asking for the state already in force returns before the core is disturbed, and a second
    // enable does not take a second record.
    if (enable == (debugIOBreakpoint != nullptr))
        return;
    if (enable && routine == 0)
        throw DebuggerBreakpointFailure("the program has no debug-I/O routine");
    // Records reach the server on a resume, so a running core is stopped and set going again for
    // the change to take effect.
    StoppedAccess stopped(*this);
    // Bit 0 of the routine is its Thumb flag: 0x08000401 gives the address 0x08000400 and a Thumb
    // kind.
    if (enable)
        debugIOBreakpoint =
            server.addBreakpoint(HardwareBreakpoint, routine & ~1u, codeBreakpointKind(routine & ~1u, !(routine & 1)));
    else
        server.releaseBreakpoint(std::exchange(debugIOBreakpoint, nullptr));
}

int ARMGdbServerTargetInterface::codeBreakpointKind(uint64_t address, bool arm)
{
    if (arm && armArchitectureHasARMState(architecture()))
        return 4;
    // The first halfword of a 32-bit Thumb instruction starts 0b11101, 0b11110 or 0b11111.
    unsigned char first[2];
    // An address that cannot be read gets the 16-bit kind instead of an error.
    if (!server.readMemory(address, 2, first))
        return 2;
    // The halfword is little-endian, so first[1] is its upper byte and the shift leaves its top
    // five bits. 0xF000 gives 0x1E and kind 3; 0xB500 gives 0x16 and kind 2.
    return (first[1] >> 3) >= 0x1D ? 3 : 2;
}

ARMBreakpoint *ARMGdbServerTargetInterface::setBreakpoint(uint64_t address, uint32_t size, uint32_t value,
                                                          uint32_t mask, uint32_t ignoreCount, uint32_t flags,
                                                          bool hardware)
{
    // These are the GDB Z-packet types: 0 software, 1 hardware, 2 write, 3 read and 4 access. Read
    // and write together are tested before either alone, since each single test would match them
    // too.
    int type;
    uint64_t length = size;
    if (flags & ARMBreakpoint::Execute) {
        type = hardware ? 1 : 0;
    } else if ((flags & ARMBreakpoint::DataRead) && (flags & ARMBreakpoint::DataWrite)) {
        type = 4;
    } else if (flags & ARMBreakpoint::DataRead) {
        type = 3;
    } else if (flags & ARMBreakpoint::DataWrite) {
        type = 2;
    } else {
        // Thrown before the bracket is opened, so there is none to close.
        throw DebuggerBreakpointFailure("unsupported breakpoint type");
    }
    beginStoppedAccess();
    ARMGdbServerBreakpoint *breakpoint;
    // The bracket is closed by hand on both paths. A missed close would leave pauseDepth above
    // zero, and later accesses would count as nested and no longer stop the core.
    try {
        // For code the packet's length field carries the instruction kind, while a data watchpoint
        // sends its size. The breakpoint object keeps the requested size in both cases.
        if (flags & ARMBreakpoint::Execute)
            length = uint64_t(codeBreakpointKind(address, flags & ARMBreakpoint::ARMInstruction));
        GdbServerBreakpointRecord *record = server.addBreakpoint(type, address, length);
        breakpoint = new ARMGdbServerBreakpoint(&server, record, uint32_t(address), size, value, mask,
                                                int(ignoreCount), flags, hardware ? 1 : 0);
        breakpoints.add(breakpoint);
    } catch (...) {
        endStoppedAccess(0);
        throw;
    }
    endStoppedAccess(0);
    return breakpoint;
}

void ARMGdbServerTargetInterface::clearBreakpoint(ARMBreakpoint *breakpoint)
{
    // A null pointer or a breakpoint of another class gives null here and is ignored.
    auto *ours = dynamic_cast<ARMGdbServerBreakpoint *>(breakpoint);
    if (!ours)
        return;
    beginStoppedAccess();
    // The breakpoint leaves the list before it is deleted, so the list never holds a dangling
    // pointer. Its destructor releases the record before the bracket ends, so a resume there
    // inserts what remains.
    breakpoints.remove(ours);
    delete ours;
    endStoppedAccess(0);
}

void ARMGdbServerTargetInterface::clearAllBreakpoints()
{
    breakpoints.deleteAll(false);
}

void ARMGdbServerTargetInterface::clearTemporaryBreakpoints()
{
    breakpoints.removeAllFromTarget(true);
}

std::vector<ARMBreakpoint *> ARMGdbServerTargetInterface::hitBreakpoints()
{
    return std::vector<ARMBreakpoint *>(breakpoints.hitList().begin(), breakpoints.hitList().end());
}

ARMBreakpoint *ARMGdbServerTargetInterface::findBreakpoint(uint64_t address, bool anyKind)
{
    return breakpoints.findContaining(uint32_t(address), anyKind);
}

void ARMGdbServerTargetInterface::setBreakpoints()
{
    GdbServerClientLink &link = server.link();
    const auto &records = server.breakpointRecords();
    for (size_t i = 0; i < records.size(); ++i) {
        link.request(GdbServerTargetInterfaceImpl::breakpointPacket(*records[i], true).toLatin1());
        if (link.replyIs("OK"))
            continue;
        // Record i was refused, so just the ones before it are taken out: if the third is refused,
        // i is 2 and records 0 and 1 are removed.
        for (size_t j = 0; j < i; ++j)
            link.request(GdbServerTargetInterfaceImpl::breakpointPacket(*records[j], false).toLatin1());
        // Two hex digits per byte pad the address to the word size, so 0x20 appears as 0x00000020
        // with 4-byte words.
        const int digits = 2 * (memoryInterface() ? memoryInterface()->wordSizeInBytes() : 4);
        throwError("Could not set breakpoint on address 0x" +
                   QString::number(qulonglong(records[i]->address), 16).toUpper().rightJustified(digits, '0') +
                   " - try removing other breakpoints. See GDB server log for more details.");
    }
}

// Only the outermost call stops the core and decides in wasStopped whether it stays stopped
// afterwards; nested calls just count.
void ARMGdbServerTargetInterface::beginStoppedAccess()
{
    if (pauseDepth++ > 0)
        return;
    // isStopped collects no breakpoint hits. For a stop first seen here, the cached PC and
    // accessStopPending stay for the debugger's next pollStopped to account for.
    wasStopped = isStopped();
    if (wasStopped)
        return;
    GdbServerClientLink &link = server.link();
    // A stop the debugger asked for, or one of the program's own that came before the interrupt,
    // stays a stop for the debugger to see.
    const bool stopAsked = link.interruptPending();
    // stopAsked has to be read before this call, which requests an interrupt itself.
    stop();
    for (int poll = 0; poll < StopPolls; ++poll) {
        if (isStopped()) {
            // The core runs on afterwards only if this interrupt alone stopped it. Signal 2 with
            // no earlier request gives false; signal 5 from a breakpoint gives true, and the stop
            // remains.
            wasStopped = stopAsked || link.stopSignal() != SignalInterrupt;
            return;
        }
        QTx::sleepMilliseconds(100);
    }
    // Left at 1, the count would make later accesses pass for nested ones and skip the stop.
    pauseDepth = 0;
    throw HException("cannot stop processor");
}

void ARMGdbServerTargetInterface::endStoppedAccess(unsigned)
{
    // A call without an open bracket does nothing, which also covers brackets that connect has
    // reset. Inner calls only count down.
    if (pauseDepth == 0 || --pauseDepth > 0)
        return;
    // Resuming through go inserts the records as they are now, including changes made inside the
    // bracket, and steps off a breakpoint at the PC.
    if (!wasStopped)
        go();
}

bool ARMGdbServerTargetInterface::callFunction(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                               uint32_t, uint32_t &, uint32_t *, const uint32_t *)
{
    return false;
}

int ARMGdbServerTargetInterface::singleRegisterIndex(int coprocessor, int opc1, int opc2, int crn)
{
    // crn holds the upper bits of the register number and bit 2 of opc2 the lowest: crn 3 with
    // opc2 4 is s7.
    return coprocessor == 10 && opc1 == 0 ? 2 * crn + ((opc2 >> 2) & 1) : -1;
}

QString ARMGdbServerTargetInterface::coprocessorRegisterName(int coprocessor, int opc1, int opc2, int crn)
{
    if (coprocessor != 10)
        return QString();
    if (opc1 == 0)
        return "s" + QString::number(singleRegisterIndex(coprocessor, opc1, opc2, crn));
    if (opc1 == 7) {
        static const std::pair<int, const char *> names[] = {
            {0, "fpsid"}, {1, "fpscr"}, {8, "fpexc"}, {9, "fpinst"}, {10, "fpinst2"}};
        // A number that is not in the table ends in an empty name, which the named-register calls
        // refuse.
        for (const auto &entry : names)
            if (entry.first == crn)
                return entry.second;
    }
    return QString();
}

bool ARMGdbServerTargetInterface::readNamedRegister(const QString &name, uint64_t &value)
{
    if (name.isEmpty() || !server.isConnected())
        return false;
    GdbServerClientLink &link = server.link();
    const auto reg = link.registers().find(name);
    return reg != link.registers().end() && reg->read(link, value);
}

bool ARMGdbServerTargetInterface::writeNamedRegister(const QString &name, uint64_t value)
{
    if (name.isEmpty() || !server.isConnected())
        return false;
    GdbServerClientLink &link = server.link();
    const auto reg = link.registers().find(name);
    // The write is forced whatever registersValid says.
    return reg != link.registers().end() && reg->write(link, value, true);
}

bool ARMGdbServerTargetInterface::readCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int,
                                                          uint32_t &value)
{
    uint64_t wide = 0;
    if (readNamedRegister(coprocessorRegisterName(coprocessor, opc1, opc2, crn), wide)) {
        value = uint32_t(wide);
        return true;
    }
    // A server that describes only the double registers holds each single as a half of one.
    const int single = singleRegisterIndex(coprocessor, opc1, opc2, crn);
    if (single < 0 || !readNamedRegister("d" + QString::number(single / 2), wide))
        return false;
    // The odd single is the upper half of its pair: s7 is bits 32 to 63 of d3, s6 the lower half.
    value = uint32_t(wide >> (single & 1 ? 32 : 0));
    return true;
}

bool ARMGdbServerTargetInterface::writeCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int,
                                                           uint32_t value)
{
    if (writeNamedRegister(coprocessorRegisterName(coprocessor, opc1, opc2, crn), value))
        return true;
    const int single = singleRegisterIndex(coprocessor, opc1, opc2, crn);
    // For -1 the division gives 0 and the name d0, so the test below must reject a negative number
    // before the name is used.
    const QString pair = "d" + QString::number(single / 2);
    uint64_t wide = 0;
    if (single < 0 || !readNamedRegister(pair, wide))
        return false;
    const int shift = single & 1 ? 32 : 0;
    // The other half of the pair is kept: writing 0x3F800000 to s1 while d0 holds 0x40000000 gives
    // 0x3F80000040000000.
    wide = (wide & ~(uint64_t(0xFFFFFFFF) << shift)) | uint64_t(value) << shift;
    return writeNamedRegister(pair, wide);
}

bool ARMGdbServerTargetInterface::readCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t &value)
{
    // Coprocessor 11 with opc1 1 is the transfer of a whole double register, so crm 5 reads d5.
    // Other encodings return false without asking the server.
    return coprocessor == 11 && opc1 == 1 && readNamedRegister("d" + QString::number(crm), value);
}

bool ARMGdbServerTargetInterface::writeCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t value)
{
    return coprocessor == 11 && opc1 == 1 && writeNamedRegister("d" + QString::number(crm), value);
}

void ARMGdbServerTargetInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    registerScriptFunction(context, object, "resetAndStop", "ARMGdbServerTargetInterface.prototype.resetAndStop", 1, 0,
                           ResetAndStopId,
                           "<b>TargetInterface.resetAndStop(delay)</b> resets the target by cycling nSRST and then "
                           "stops the target. delay is the number of milliseconds to hold the target in reset.");
    ARMTargetInterface::registerScriptFunctions(context, object);
}

void ARMGdbServerTargetInterface::callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper,
                                                     const TargetScriptCall &call, ESValue *result)
{
    // Calls with an ID other than the one registered here belong to the base class.
    if (helper->callId(call) != ResetAndStopId) {
        ARMTargetInterface::callScriptFunction(context, helper, call, result);
        return;
    }
    registerFile.reset();
    server.sendResetCommand();
    // The cache was reset, not read from the server, so it must not count as the server's state.
    registersValid = false;
}
