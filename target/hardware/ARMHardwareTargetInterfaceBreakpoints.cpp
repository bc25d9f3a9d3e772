// The breakpoint side of the hardware target: choosing the kind of a breakpoint, planting software
// breakpoints directly, by script or as deferred flash writes, the shared ARMv4T watchpoint, and
// hiding planted instructions from memory reads and load files.
#include "ARMHardwareTargetInterface.h"

#include "HException.h"
#include "base/loadfile/LoadFileSectionInterface.h"
#include "base/loadfile/LoadFileSections.h"
#include "base/loadfile/MemorySegmentList.h"
#include "base/loadfile/LoadFileInterface.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "target/arm/StoppedAccess.h"
#include "target/debug/ARMXScaleDebugInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/flashloader/ARM_MEMKIT_RPC_MemoryInterface.h"
#include "target/trace/ARMArch5SoftwareBreakpoint.h"
#include "target/trace/ARMDISoftwareBreakpoint.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace {

// Non-zero when some trace action bit is set in the flags; setBreakpoint then hands the request to
// setTracepoint, and the result never enters the session's breakpoint list.
bool isTracepointKind(uint32_t flags)
{
    return flags & ARMBreakpoint::TraceActionMask;
}

// Places a 16- or 32-bit value at a byte offset of a buffer in the given byte order.
void putInstruction(uint8_t *bytes, uint32_t size, uint32_t value, bool bigEndian)
{
    // Shifts one byte at a time, so the host's own byte order plays no part. The value 0x11223344
    // with size 4 becomes 44 33 22 11 in little-endian order and 11 22 33 44 in big-endian order.
    // With size 2 the upper half of the value is dropped.
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(value >> (8 * (bigEndian ? size - 1 - i : i)));
}

// The inverse of putInstruction for the same size and order. A 2-byte read leaves the upper 16
// bits of the result zero.
uint32_t getInstruction(const uint8_t *bytes, uint32_t size, bool bigEndian)
{
    uint32_t value = 0;
    for (uint32_t i = 0; i < size; ++i)
        value |= uint32_t(bytes[i]) << (8 * (bigEndian ? size - 1 - i : i));
    return value;
}

} // namespace

// Picks one of three kinds: a trace point, a hardware unit, or a software breakpoint. The last two
// end up in the session's list, which keeps a bare pointer until deleteBreakpoint takes it back. A
// null return means that the debug layer gave no hardware unit; a read-only address that cannot
// take a software breakpoint throws instead.
ARMBreakpoint *ARMHardwareTargetInterface::setBreakpoint(uint64_t address, uint32_t size, uint32_t value,
                                                         uint32_t mask, uint32_t ignoreCount, uint32_t flags,
                                                         bool forceHardware)
{
    ARMDebugInterface &debug = requireDebugInterface();
    HardwareDebugSession &s = *currentSession;
    const uint32_t at = uint32_t(address);
    // A trace point never stops the core, so it goes to the ETM whatever kind was asked for.
    if (isTracepointKind(flags))
        return debug.setTracepoint(at, size, value, mask, int(ignoreCount), flags);
    // Holds the new breakpoint until the list takes it, so an exception in between, for instance
    // from acquiring the watchpoint, frees it and leaves the list unchanged.
    std::unique_ptr<ARMRangedBreakpoint> made;
    bool shared = false;
    if (forceHardware || (monitorModeDebug && architecture() == v4T)) {
        made.reset(debug.setHardwareBreakpoint(at, size, value, mask, int(ignoreCount), flags));
        if (!made)
            return nullptr;
    } else {
        // Tested over the size of the instruction that would be planted, not over the size the
        // caller passed.
        if (isReadOnlyRange(targetMemoryInterface(), at, ARMSoftwareBreakpoint::instructionSize(flags)) &&
            !supportsFlashBreakpoints())
            throw DebuggerBreakpointFailure("Loader does not support flash breakpoints");
        shared = usesDISoftwareBreakpoints();
        if (shared)
            made = std::make_unique<ARMDISoftwareBreakpoint>(s.pendingFlashWrites, *this, at, size, value, mask,
                                                             int(ignoreCount), flags);
        else
            made = std::make_unique<ARMArch5SoftwareBreakpoint>(s.pendingFlashWrites, *this, at, size, value, mask,
                                                                int(ignoreCount), flags);
    }
    // Each breakpoint of the DI kind counts as one user of the session's single watchpoint.
    // deleteBreakpoint gives that use back, so the two must agree on which breakpoints count.
    if (shared)
        acquireBreakpointWatchpoint();
    ARMRangedBreakpoint *breakpoint = made.release();
    s.breakpoints.add(breakpoint);
    // A running core would not meet the new breakpoint until the next insertion, so everything is
    // inserted at once. On a stopped core nothing is written to the target here.
    if (debugSessionIsActive() && !isStopped())
        insertBreakpoints();
    return breakpoint;
}

// Undoes setBreakpoint: trace points go back to the debug layer, the others leave the list, then
// the target, and are then destroyed. A null pointer, a missing session or a breakpoint that is
// not in the list is ignored, while a permanent breakpoint throws and stays.
void ARMHardwareTargetInterface::deleteBreakpoint(ARMBreakpoint *breakpoint)
{
    if (!breakpoint || !currentSession)
        return;
    if (auto *tracepoint = dynamic_cast<ARMETMTracepoint *>(breakpoint)) {
        requireDebugInterface().clearTracepoint(tracepoint);
        return;
    }
    if (breakpoint->isPermanent())
        throw HException("Cannot delete permanent breakpoint");
    auto *ranged = dynamic_cast<ARMRangedBreakpoint *>(breakpoint);
    if (!ranged || !currentSession->breakpoints.remove(ranged))
        return;
    // The breakpoint goes whatever a step below does.
    std::unique_ptr<ARMRangedBreakpoint> owned(ranged);
    // Must match the choice made in setBreakpoint, since only the DI kind acquired the watchpoint.
    const bool shared = dynamic_cast<ARMDISoftwareBreakpoint *>(ranged) != nullptr;
    // Declared after the owner, so it ends first: the stopped access is over before the breakpoint
    // object is destroyed.
    StoppedAccess access(*this);
    try {
        takeOut(ranged);
    } catch (...) {
        // The object is destroyed even when its removal fails, so its use of the watchpoint has to
        // be given back on this path as well, or the count would never return to zero.
        if (shared)
            releaseBreakpointWatchpoint();
        throw;
    }
    if (shared)
        releaseBreakpointWatchpoint();
}

// Decides between the two software breakpoint classes. The BKPT instruction came with ARMv5T, so
// the listed ARMv4T cores need the kind that works together with a watchpoint; doNotUseBkpt forces
// that kind on any core.
bool ARMHardwareTargetInterface::usesDISoftwareBreakpoints()
{
    if (doNotUseBkpt)
        return true;
    const int kind = debugInterfaceType();
    return architecture() == v4T && (kind == ARM7DI || kind == ARM7TDI || kind == ARM9TDI);
}

// Without a loader the answer is yes, because programPendingWrites then writes through the
// target's own memory interface. With one, the mode must be Dynamic and the loader must be a
// MEMKIT one that reports support itself.
bool ARMHardwareTargetInterface::supportsFlashBreakpoints()
{
    TargetMemoryInterface *loader = loaderMemoryInterface();
    if (!loader)
        return true;
    auto *memkit = dynamic_cast<ARM_MEMKIT_RPC_MemoryInterface *>(loader);
    return flashBreakpointMode == Dynamic && memkit && memkit->supportsFlashBreakpoints();
}

// Hardware breakpoints are passed over. The debug layer is told once, after the whole list has
// been refreshed.
void ARMHardwareTargetInterface::refreshSoftwareBreakpoints()
{
    if (!currentSession)
        return;
    for (ARMRangedBreakpoint *b : currentSession->breakpoints.all())
        if (auto *software = dynamic_cast<ARMSoftwareBreakpoint *>(b))
            software->refresh();
    currentSession->debugInterface->afterBreakpointRefresh();
}

void ARMHardwareTargetInterface::takeOut(ARMRangedBreakpoint *breakpoint)
{
    // A planted instruction stays while the core runs; only a real removal puts the code back.
    if (auto *software = dynamic_cast<ARMSoftwareBreakpoint *>(breakpoint))
        software->remove();
    else
        breakpoint->removeFromTarget();
}

// The unit belongs to the caller. setDebugIOBreakpoint keeps it in the session outside the
// breakpoint list, so list walks do not see it and insertBreakpoints and stepOffBreakpoint treat
// it separately.
ARMRangedBreakpoint *ARMHardwareTargetInterface::makeDebugIOBreakpoint(uint32_t address, uint32_t length,
                                                                       uint32_t flags)
{
    return requireDebugInterface().setHardwareBreakpoint(address, length, 0, 0xFFFFFFFF, 0, flags);
}

void ARMHardwareTargetInterface::setDebugIOBreakpoint(bool enable)
{
    // The debugger switches debug I/O off on its way out too, when the connection may be gone.
    if (!currentSession) {
        if (enable)
            throw DebuggerBreakpointFailure("target is not connected");
        return;
    }
    std::unique_ptr<ARMRangedBreakpoint> &held = currentSession->debugIOBreakpoint;
    // Asking for the state already in force changes nothing, so repeated calls neither use up a
    // second hardware unit nor fail.
    if (enable == (held != nullptr))
        return;
    const uint32_t routine = debugIORoutine();
    if (enable && routine == 0)
        throw DebuggerBreakpointFailure("the program has no debug-I/O routine");
    StoppedAccess access(*this);
    if (!enable) {
        // Taken out of the session before the target is touched: if the removal throws, the
        // session no longer holds the unit and a later enable builds a new one.
        std::unique_ptr<ARMRangedBreakpoint> unit = std::move(held);
        unit->removeFromTarget();
        return;
    }
    // Bit 0 of the routine's address marks Thumb code. An address of 0x8001 gives a 2-byte
    // breakpoint at 0x8000 with the Execute flag alone; 0x8000 gives a 4-byte one with
    // ARMInstruction added.
    const bool thumb = routine & 1;
    held.reset(makeDebugIOBreakpoint(routine & ~1u, thumb ? 2 : 4,
                                     ARMBreakpoint::Execute | (thumb ? 0u : uint32_t(ARMBreakpoint::ARMInstruction))));
    if (!held)
        throw DebuggerBreakpointFailure("no hardware breakpoint is free for the debug-I/O routine");
    // As in setBreakpoint, a core that is already running needs the unit now; otherwise
    // insertBreakpoints puts it in.
    if (debugSessionIsActive() && !isStopped())
        held->insertIntoTarget();
}

// Returns true when the step over the instruction at the pc has been made here, and false when no
// breakpoint sits there and the caller still has to step. Breakpoints taken out on the way stay in
// the list but are not put back here; that is the work of insertBreakpoints.
bool ARMHardwareTargetInterface::stepOffBreakpoint(ARMDebugInterface &debug)
{
    const uint32_t pc = armRegisters()->registerValue(15);
    std::vector<ARMRangedBreakpoint *> atPC;
    for (ARMRangedBreakpoint *breakpoint : currentSession->breakpoints.all())
        if (breakpoint->matches(pc))
            atPC.push_back(breakpoint);
    // The debug-I/O unit is not in the list, so it has to be looked at separately, or a step that
    // starts on its routine would not get off it.
    ARMRangedBreakpoint *debugIO = currentSession->debugIOBreakpoint.get();
    if (debugIO && debugIO->matches(pc))
        atPC.push_back(debugIO);
    if (atPC.empty())
        return false;
    // The host's software stepper (installed by the programs that make hardware targets) runs the
    // instruction the breakpoint hides, which then stays where it is: in flash that saves two
    // rounds of the loader.
    const ARMXScaleDebugInterface::InstructionStepper &stepper = ARMXScaleDebugInterface::instructionStepper();
    if (stepper && stepper(this, *armRegisters(), architecture()))
        return true;
    for (ARMRangedBreakpoint *breakpoint : atPC)
        if (breakpoint == debugIO)
            debugIO->removeFromTarget();
        else
            takeOut(breakpoint);
    // Taking a breakpoint out of flash may only queue the write. The queue is programmed before
    // the step so that the core executes the program's own instruction.
    commitFlashWrites();
    debug.singleStep();
    return true;
}

// Tells whether the pc after a step is a place where a run would have stopped too: a breakpoint
// that counts as hit, or a caught exception vector.
bool ARMHardwareTargetInterface::stepEndedAtAStop()
{
    const uint32_t pc = armRegisters()->registerValue(15);
    bool ignoredHit = false;
    if (currentSession->breakpoints.collectHits(pc, ignoredHit))
        return true;
    if (!supportsVectorCatch())
        return false;
    // The step may have entered an exception vector that is caught: bit n catches vector 4 * n.
    static const uint32_t caught[] = {4, 8, 12, 16, 24, 28};
    const uint32_t mask = currentSession->vectorCatchMask;
    return std::any_of(std::begin(caught), std::end(caught),
                       [&](uint32_t vector) { return pc == vector && (mask >> (vector / 4) & 1); });
}

// Puts the whole set on the target: the list, the flash writes that planting it has queued, the
// shared watchpoint while it has users, and the debug-I/O unit. Without a session it does nothing.
void ARMHardwareTargetInterface::insertBreakpoints()
{
    if (!currentSession)
        return;
    HardwareDebugSession &s = *currentSession;
    // The list plants each address once, so a temporary breakpoint over a planted one never takes
    // the breakpoint instruction for the code it replaced.
    s.breakpoints.insertAllIntoTarget();
    commitFlashWrites();
    if (s.breakpointWatchpointUsers != 0 && s.breakpointWatchpoint)
        s.breakpointWatchpoint->insertIntoTarget();
    if (s.debugIOBreakpoint)
        s.debugIOBreakpoint->insertIntoTarget();
}

// Builds the watchpoint for the first user only and returns the new number of users. The count
// goes up after the unit is made, so an exception from the debug layer leaves it at zero.
int ARMHardwareTargetInterface::acquireBreakpointWatchpoint()
{
    ARMDebugInterface &debug = requireDebugInterface();
    HardwareDebugSession &s = *currentSession;
    if (s.breakpointWatchpointUsers == 0)
        s.breakpointWatchpoint = debug.setHardwareBreakpoint(0, 0, 0xDFFFDFFF, 0x00010001, 0, 4);
    return ++s.breakpointWatchpointUsers;
}

// The counterpart of acquireBreakpointWatchpoint: with two users the first release only lowers the
// count to 1, and the second removes and destroys the unit. A release with no session or no users
// returns 0, so the count cannot go negative.
int ARMHardwareTargetInterface::releaseBreakpointWatchpoint()
{
    if (!currentSession || currentSession->breakpointWatchpointUsers == 0)
        return 0;
    HardwareDebugSession &s = *currentSession;
    if (--s.breakpointWatchpointUsers == 0 && s.breakpointWatchpoint) {
        std::unique_ptr<ARMRangedBreakpoint> unit(s.breakpointWatchpoint);
        // The session forgets the pointer before the removal, which may throw, so it cannot be
        // left pointing at a destroyed unit.
        s.breakpointWatchpoint = nullptr;
        unit->removeFromTarget();
    }
    return s.breakpointWatchpointUsers;
}

// Writes one instruction, through the debug layer or, if the project names one, through a script.
// Any script result other than success throws, so the caller never takes a failed poke for a
// planted instruction.
void ARMHardwareTargetInterface::pokeInstruction(uint32_t address, uint32_t instruction, bool isARM)
{
    ARMDebugInterface &debug = requireDebugInterface();
    // Read without macro expansion, because address, instruction and size are filled in below for
    // each poke.
    const QString script = getProjectProperty("target_poke_instruction_script", false);
    if (script.isEmpty()) {
        debug.writeInstruction(address, instruction, isARM);
        return;
    }
    if (!isARM)
        instruction &= 0xFFFF;
    // A Thumb instruction 0xBE00 at 0x8000 gives address=0x8000;instruction=0xbe00;size=2, which
    // is split at the semicolons into one macro definition each.
    const QString macros = QString("address=0x%1;instruction=0x%2;size=%3")
                               .arg(address, 0, 16)
                               .arg(instruction, 0, 16)
                               .arg(isARM ? 4 : 2);
    const QString text = helper()->expandMacrosWith(script, macros.split(';'));
    StoppedAccess access(*this);
    if (!runTargetScript("Executing poke instruction script", text, false, "Poke Instruction"))
        throw HException(QString("Poke instruction script failed at 0x%1").arg(address, 8, 16, QChar('0')).toStdString());
}

// Goes the same way as planting, so a project's poke script sees both the planting and the putting
// back.
void ARMHardwareTargetInterface::restoreInstruction(uint32_t address, uint32_t instruction, bool isARM)
{
    pokeInstruction(address, instruction, isARM);
}

// The common walk behind the byte, halfword and word versions. It calls `put` with the offset into
// the range, the size and the program's own instruction for each planted breakpoint that lies
// wholly inside the range; the callers differ only in how they store it.
void ARMHardwareTargetInterface::restoreBreakpoints(
    uint32_t address, uint32_t count, const std::function<void(uint32_t offset, uint32_t size, uint32_t instruction)> &put)
{
    if (!currentSession)
        return;
    // Computed in 64 bits so that a range reaching the top of the address space does not wrap:
    // 0xFFFFFFF0 plus 0x10 is 0x100000000 here, but would be 0 in 32 bits.
    const uint64_t end = uint64_t(address) + count;
    for (ARMRangedBreakpoint *b : currentSession->breakpoints.all()) {
        auto *software = dynamic_cast<ARMSoftwareBreakpoint *>(b);
        if (!software || !software->isPlanted())
            continue;
        uint32_t at, size, saved;
        software->plantInfo(at, size, saved);
        if (at >= address && uint64_t(at) + size <= end)
            put(at - address, size, saved);
    }
    // Instructions waiting to go back into flash are the code there already.
    for (const FlashBreakpoint &w : currentSession->pendingFlashWrites)
        if (!w.planting && w.address >= address && uint64_t(w.address) + w.size <= end)
            put(w.address - address, w.size, w.savedInstruction);
}

void ARMHardwareTargetInterface::restoreBreakpointBytes(uint32_t address, uint32_t count, uint8_t *buffer)
{
    const bool bigEndian = memoryBigEndian();
    restoreBreakpoints(address, count, [&](uint32_t offset, uint32_t size, uint32_t instruction) {
        putInstruction(buffer + offset, size, instruction, bigEndian);
    });
}

// `count` is in halfwords, hence the doubling to bytes. The buffer holds host values, not target
// bytes, so a 32-bit instruction has to be split according to the target's byte order.
void ARMHardwareTargetInterface::restoreBreakpointHalfWords(uint32_t address, uint32_t count, uint16_t *buffer)
{
    const bool bigEndian = memoryBigEndian();
    restoreBreakpoints(address, count * 2, [&](uint32_t offset, uint32_t size, uint32_t instruction) {
        if (offset % 2)
            return;
        uint16_t *at = buffer + offset / 2;
        if (size == 2) {
            at[0] = uint16_t(instruction);
            return;
        }
        // The halfword at the lower address holds the low half in little-endian order.
        at[bigEndian ? 1 : 0] = uint16_t(instruction);
        at[bigEndian ? 0 : 1] = uint16_t(instruction >> 16);
    });
}

// `count` is in words and the buffer holds host values, so an instruction is merged by value: a
// 4-byte one replaces its word, a 2-byte one replaces only half of it.
void ARMHardwareTargetInterface::restoreBreakpointWords(uint32_t address, uint32_t count, uint32_t *buffer)
{
    const bool bigEndian = memoryBigEndian();
    restoreBreakpoints(address, count * 4, [&](uint32_t offset, uint32_t size, uint32_t instruction) {
        uint32_t &word = buffer[offset / 4];
        if (size == 4) {
            if (offset % 4 == 0)
                word = instruction;
            return;
        }
        if (offset % 2)
            return;
        // Address offset 2 is the upper half of a little-endian word but the lower half of a
        // big-endian one. In little-endian order, 0xBE00 at offset 2 turns 0x11112222 into
        // 0xBE002222.
        const bool upperHalf = ((offset & 2) != 0) != bigEndian;
        word = upperHalf ? (word & 0x0000FFFF) | instruction << 16 : (word & 0xFFFF0000) | (instruction & 0xFFFF);
    });
}

// Plants the software breakpoints in the image before it is downloaded, so that the download
// carries them along. Breakpoints outside the file's sections are left alone, and a null file or a
// missing session does nothing.
void ARMHardwareTargetInterface::insertBreakpointsIntoLoadFile(LoadFileInterface *loadFile)
{
    if (!currentSession || !loadFile)
        return;
    const bool bigEndian = memoryBigEndian();
    LoadFileSections &sections = loadFile->sections();
    // The download programs these addresses anew: a write still waiting for them would put old
    // code over the new.
    FlashBreakpointList &pending = currentSession->pendingFlashWrites;
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const FlashBreakpoint &w) { return sections.findSection(w.address, w.size); }),
                  pending.end());
    for (ARMRangedBreakpoint *b : currentSession->breakpoints.all()) {
        auto *software = dynamic_cast<ARMSoftwareBreakpoint *>(b);
        if (!software)
            continue;
        const uint32_t size = software->instructionSize();
        LoadFileSectionInterface *section = sections.findSection(software->start, size);
        if (!section)
            continue;
        uint8_t *at = section->copyData() + (software->start - section->address());
        // Read from the section before the next line overwrites it. The saved instruction now
        // comes from the new program, and it is what restoreBreakpoints will show for a planted
        // breakpoint.
        software->setSavedInstruction(getInstruction(at, size, bigEndian));
        putInstruction(at, size, software->breakpointInstruction(), bigEndian);
    }
}

void ARMHardwareTargetInterface::insertSoftwareBreakpoints(LoadFileInterface *loadFile)
{
    insertBreakpointsIntoLoadFile(loadFile);
}
