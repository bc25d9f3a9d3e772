/*
 * Connects the simulator core to a register file, drives execution and keeps breakpoints,
 * instruction counts and the trace ring. Register and status accesses go straight to the slot
 * array when the file is a plain ARMRegisters, and through its methods otherwise. run() executes
 * whole blocks where allowed and single instructions otherwise; an interpreted instruction is
 * looked up in the decoded cache or decoded afresh, then passes through afterExecution() to be
 * counted and recorded. During execution currentAddress names the running instruction, while
 * register 15 in the file holds the next one to fetch. collectBreakpoints() has to follow a change
 * to the breakpoint list or a reset before new addresses take effect, and traceStart() has to
 * precede nextTraceEntry().
 */
#include "ARMInstructionSetSimulatorWithRegisters.h"

#include "ARMArchitecture.h"
#include "ARMRegisters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>
#include <utility>

ARMInstructionSetSimulatorWithRegisters::ARMInstructionSetSimulatorWithRegisters(ARMRegisters *registers,
                                                                                 int architecture,
                                                                                 uint32_t statusMask)
    : ARMInstructionSetSimulator(architecture), registers(registers), cache(architecture), blockCache(architecture),
      statusMask(statusMask)
{
    // Only a plain file may be reached directly; a subclass may watch every access.
    if (typeid(*registers) == typeid(ARMRegisters))
        registerSlots = registers->slotArray();
    mProfile = !registers->isARProfile();
    // The register operations here are the defaults: the core may reach the plain file itself,
    // up to the registers that a mode or stack selection banks.
    if (registerSlots) {
        directSlots = registerSlots;
        // The limit is exclusive: r0 to r12 on the M profile, where r13 depends on the selected
        // stack, and r0 to r7 elsewhere, because r8 and up can be banked by mode.
        directRegisterLimit = mProfile ? 13 : 8;
        directStatusMask = statusMask;
    }
}

// The setting is read once, on the first call, so later changes to the environment have no effect.
// Unset or empty gives 16, "off" gives -1, and text that does not start with a number gives 0
// through atoi.
int ARMInstructionSetSimulatorWithRegisters::defaultTranslationThreshold()
{
    // Often enough that one-off start-up code stays interpreted, soon enough for every loop.
    static const int threshold = [] {
        const char *setting = std::getenv("QUENMARK_SIMULATOR_TRANSLATION");
        if (!setting || !*setting)
            return 16;
        if (!std::strcmp(setting, "off"))
            return -1;
        return std::atoi(setting);
    }();
    return threshold;
}

// The breakpoint list owns its breakpoints; an engine released with breakpoints still set frees them.
ARMInstructionSetSimulatorWithRegisters::~ARMInstructionSetSimulatorWithRegisters() { breakpoints.deleteAll(false); }

// ---------------------------------------------------------------------------------------
// Register interface

uint32_t ARMInstructionSetSimulatorWithRegisters::readRegister(int number, bool modeAware)
{
    // An instruction that reads the program counter sees its own address plus the pipeline offset,
    // not the slot's content: at 0x8000 it gets 0x8008 in ARM state and 0x8004 in Thumb state.
    if (number == 15)
        return currentAddress + (isThumbState() ? 4 : 8);
    // The slot is right only when no other bank can apply: on the M profile, for r0 to r7, for a
    // raw access or while the user bank is active. Otherwise the register file chooses the bank.
    if (registerSlots && (mProfile || number < 8 || !modeAware || usesUserBank()))
        return registerSlots[number];
    return modeAware ? registers->readRegister(number) : registers->registerValue(number);
}

void ARMInstructionSetSimulatorWithRegisters::writeRegister(int number, uint32_t value, bool modeAware)
{
    // Writes are narrower than reads. Register 15 never takes the short path, so
    // programCounterWritten() below always hears of it, and on the M profile r13 goes through the
    // register file although it is read from its slot.
    if (registerSlots && number != 15 && (mProfile ? number != 13 : number < 8 || !modeAware || usesUserBank())) {
        registerSlots[number] = value;
        return;
    }
    if (modeAware)
        registers->writeRegister(number, value);
    else
        registers->setRegisterValue(number, value);
    if (number == 15)
        programCounterWritten(value);
}

uint32_t ARMInstructionSetSimulatorWithRegisters::readStatusRegister()
{
    // Bits outside statusMask read as zero here and are dropped in writeStatusRegister(), so a
    // flag setter for a bit that the mask leaves out has no effect.
    return (registerSlots ? registerSlots[16] : registers->registerValue(16)) & statusMask;
}

void ARMInstructionSetSimulatorWithRegisters::writeStatusRegister(uint32_t value)
{
    if (registerSlots)
        registerSlots[16] = value & statusMask;
    else
        registers->setRegisterValue(16, value & statusMask);
}

void ARMInstructionSetSimulatorWithRegisters::restoreStatusFromSPSR()
{
    // The mode is read before the write, because the restored value may itself carry a different
    // mode and the SPSR must come from the one being left.
    writeStatusRegister(readSPSR(processorMode()));
}

void ARMInstructionSetSimulatorWithRegisters::alignPC()
{
    // Works on the next fetch address and bypasses writeRegister(), so programCounterWritten() is
    // not called. For example 0x8003 becomes 0x8002 in Thumb state and 0x8000 in ARM state.
    const uint32_t pc = registers->registerValue(15);
    registers->setRegisterValue(15, pc & (isThumbState() ? ~1u : ~3u));
}

int ARMInstructionSetSimulatorWithRegisters::processorMode() { return registers->processorMode(); }
uint32_t ARMInstructionSetSimulatorWithRegisters::readSPSR(int mode) { return registers->readSpecialRegister(mode); }
void ARMInstructionSetSimulatorWithRegisters::writeSPSR(int mode, uint32_t value)
{
    registers->writeSpecialRegister(mode, value);
}

int ARMInstructionSetSimulatorWithRegisters::flagN() { return int(readStatusRegister() >> 31); }
int ARMInstructionSetSimulatorWithRegisters::flagZ() { return int((readStatusRegister() >> 30) & 1); }
int ARMInstructionSetSimulatorWithRegisters::flagC() { return int((readStatusRegister() >> 29) & 1); }
int ARMInstructionSetSimulatorWithRegisters::flagV() { return int((readStatusRegister() >> 28) & 1); }
int ARMInstructionSetSimulatorWithRegisters::flagQ() { return int((readStatusRegister() >> 27) & 1); }
uint32_t ARMInstructionSetSimulatorWithRegisters::flagsGE() { return (readStatusRegister() >> 16) & 0xF; }
int ARMInstructionSetSimulatorWithRegisters::flagE() { return int((readStatusRegister() >> 9) & 1); }
bool ARMInstructionSetSimulatorWithRegisters::isThumbState()
{
    // The M profile executes Thumb code only, so its status bit is not consulted; elsewhere bit 5
    // of the status slot decides.
    if (registerSlots)
        return mProfile || (registerSlots[16] & 0x20);
    return registers->isThumbState();
}

namespace {

inline uint32_t withBit(uint32_t status, int bit, bool value)
{
    return value ? status | (1u << bit) : status & ~(1u << bit);
}

} // namespace

void ARMInstructionSetSimulatorWithRegisters::setFlagsNZ(int32_t result)
{
    // Clears just bits 31 and 30, so C, V and the rest survive. A result of 0 then sets
    // 0x40000000, a result of -1 sets 0x80000000, and a positive result leaves both clear.
    const uint32_t status = readStatusRegister() & 0x3FFFFFFFu;
    writeStatusRegister(status | (result < 0 ? 1u << 31 : 0) | (result == 0 ? 1u << 30 : 0));
}

void ARMInstructionSetSimulatorWithRegisters::setFlagN(bool v) { writeStatusRegister(withBit(readStatusRegister(), 31, v)); }
void ARMInstructionSetSimulatorWithRegisters::setFlagZ(bool v) { writeStatusRegister(withBit(readStatusRegister(), 30, v)); }
void ARMInstructionSetSimulatorWithRegisters::setFlagC(bool v) { writeStatusRegister(withBit(readStatusRegister(), 29, v)); }
void ARMInstructionSetSimulatorWithRegisters::setFlagV(bool v) { writeStatusRegister(withBit(readStatusRegister(), 28, v)); }
void ARMInstructionSetSimulatorWithRegisters::setFlagQ(bool v) { writeStatusRegister(withBit(readStatusRegister(), 27, v)); }

void ARMInstructionSetSimulatorWithRegisters::setThumbState(bool thumb)
{
    // The T bit sits at bit 5 of the status register on A and R profiles and at bit 24 on the M
    // profile.
    writeStatusRegister(withBit(readStatusRegister(), registers->isARProfile() ? 5 : 24, thumb));
}

void ARMInstructionSetSimulatorWithRegisters::setFlagsGE(uint32_t value)
{
    // The four GE flags occupy bits 16 to 19. Higher bits of the argument are cut off so that they
    // cannot spill into neighbouring fields: 0x1F stores 0xF.
    writeStatusRegister((readStatusRegister() & ~0x000F0000u) | ((value & 0xF) << 16));
}

void ARMInstructionSetSimulatorWithRegisters::setFlagE(uint32_t value)
{
    writeStatusRegister(withBit(readStatusRegister(), 9, value & 1));
}

uint32_t ARMInstructionSetSimulatorWithRegisters::nextInstructionAddress()
{
    return registerSlots ? registerSlots[15] : registers->registerValue(15);
}
uint32_t ARMInstructionSetSimulatorWithRegisters::currentInstructionAddress() { return currentAddress; }

// ---------------------------------------------------------------------------------------
// Run state

void ARMInstructionSetSimulatorWithRegisters::reset() { resetRunState(); }

// Leaves the breakpoint list, the execution counts and the trace capacity alone. Only the
// collected breakpoint arrays are emptied, and since running ends up false, run() executes nothing
// until it is set again.
void ARMInstructionSetSimulatorWithRegisters::resetRunState()
{
    halfwordPending = false;
    insideITBlock = 0;
    running = false;
    debugChannel = false;
    vectorCatchMask = 0;
    stopReason = 0;
    countingEnabled = true;
    instructionCount = 0;
    instructionBreakpointCount = 0;
    dataWatchpointCount = 0;
    traceWrite = 0;
    traceWrapped = false;
    traceReading = false;
    // Memory may have been loaded behind the engine's back before a reset.
    blockCache.clear();
}

void ARMInstructionSetSimulatorWithRegisters::collectBreakpoints()
{
    // A new stamp lets the answer that checkForBreakpoints() stored in a block be recognised as
    // outdated.
    ++breakpointStamp;
    const uint32_t before = instructionBreakpointCount;
    bool changed = false;
    instructionBreakpointCount = 0;
    dataWatchpointCount = 0;
    for (ARMRangedBreakpoint *breakpoint : breakpoints.all()) {
        if ((breakpoint->flags & ARMBreakpoint::Execute) && instructionBreakpointCount < maximumBreakpoints) {
            const uint32_t address = breakpoint->address();
            // Compares the new list with the old one in place, position by position. The index
            // test comes first so that entries past the old count are taken as new without reading
            // leftovers. With two old addresses A and B, collecting A and C marks a change at
            // index 1; collecting just A is caught by the count comparison after the loop.
            changed |= instructionBreakpointCount >= before || instructionBreakpoints[instructionBreakpointCount] != address;
            instructionBreakpoints[instructionBreakpointCount++] = address;
        }
        // Only this type can match a data access. A breakpoint with both execute and data flags
        // lands in both arrays, and each array stops filling at maximumBreakpoints.
        auto *watchpoint = dynamic_cast<ARMSimulatorBreakpoint *>(breakpoint);
        if (watchpoint && (breakpoint->flags & (ARMBreakpoint::DataRead | ARMBreakpoint::DataWrite))
            && dataWatchpointCount < maximumBreakpoints)
            dataWatchpoints[dataWatchpointCount++] = watchpoint;
    }
    // Translated blocks go on to each other without a look for breakpoints: links made while
    // other addresses were set may lead into a block that now holds one.
    if (changed || instructionBreakpointCount != before)
        blockCache.voidLinks();
    breakpoints.clearHits();
}

bool ARMInstructionSetSimulatorWithRegisters::isBreakpointAddress(uint32_t address)
{
    // The array is a quick filter; the list decides through collectHits() whether the hit counts.
    // Returning at the first match keeps one visit from being collected twice when two breakpoints
    // share an address.
    for (uint32_t i = 0; i < instructionBreakpointCount; ++i)
        if (instructionBreakpoints[i] == address) {
            bool ignored = false;
            return breakpoints.collectHits(address, ignored);
        }
    return false;
}

void ARMInstructionSetSimulatorWithRegisters::watchAccess(uint32_t address, uint32_t value, uint32_t size, bool read)
{
    // The loop does not stop at the first match, so overlapping watchpoints each record their hit.
    // leaveBlock asks the running block to end so that the hit can be noticed.
    for (uint32_t i = 0; i < dataWatchpointCount; ++i)
        if (dataWatchpoints[i]->matchesAccess(address, value, size, read)) {
            breakpoints.addHit(dataWatchpoints[i]);
            leaveBlock = true;
        }
}

DecodedBlock *ARMInstructionSetSimulatorWithRegisters::blockAt(uint32_t address, bool thumb)
{
    blockCache.release();
    if (DecodedBlock *block = blockCache.find(address, thumb))
        return block;
    // Blocks are built through the engine's own fetch functions, so they see the same instruction
    // memory as single stepping.
    return blockCache.build(address, thumb, [this](uint32_t at, uint32_t size, uint32_t &value) {
        return size == 2 ? fetchHalfWord(at, value) : fetchWord(at, value);
    });
}

bool ARMInstructionSetSimulatorWithRegisters::checkForBreakpoints(DecodedBlock &block)
{
    block.breakpointStamp = breakpointStamp;
    block.holdsBreakpoint = false;
    // The end is exclusive: a block from 0x100 to 0x110 holds a breakpoint at 0x10C but not one at
    // 0x110, which belongs to whatever follows. The result is kept in the block together with the
    // stamp it is valid for.
    for (uint32_t i = 0; i < instructionBreakpointCount; ++i)
        if (instructionBreakpoints[i] >= block.start && instructionBreakpoints[i] < block.end)
            block.holdsBreakpoint = true;
    return block.holdsBreakpoint;
}

bool ARMInstructionSetSimulatorWithRegisters::stackPointerOutside() const
{
    // An unset stack pointer reads as the unsimulated pattern: no bound applies to it yet.
    const uint32_t sp = registers->registerValue(13);
    // Both bounds are inclusive, so a full descending stack may start exactly at stackUpper. The
    // limits describe the main stack, hence the last test; while another stack is active the
    // answer is false.
    return sp != 0xCDCDCDCDu && (sp < stackLower || sp > stackUpper) && mainStackActive();
}

void ARMInstructionSetSimulatorWithRegisters::setHaltInstruction(uint32_t thumbPattern, uint32_t armPattern,
                                                                 uint32_t ignoredBits)
{
    // The ignored bits are cleared from the patterns as well as the mask, or a masked instruction
    // could never equal them. With Thumb pattern 0xBEAB and ignored bits 0xFF, the mask is
    // 0xFFFFFF00 and the stored pattern 0xBE00.
    haltMask = ~ignoredBits;
    haltThumbPattern = (thumbPattern & 0xFFFF) & haltMask;
    haltArmPattern = armPattern & haltMask;
}

void ARMInstructionSetSimulatorWithRegisters::notImplemented(const char *group)
{
    std::snprintf(message, sizeof message, "Instruction not implemented %s", group);
    // Clearing running ends the loop in run(); leaveBlock is needed too, because a block would
    // otherwise carry on with its next instruction.
    running = false;
    leaveBlock = true;
}

void ARMInstructionSetSimulatorWithRegisters::formatMemoryError(const MemoryError &error)
{
    const char *size = error.size == 1 ? "byte" : error.size == 2 ? "half-word" : error.size == 4 ? "word" : "??";
    const char *format = error.kind == MemoryError::Fetch   ? "Memory simulation error instruction fetching %s from 0x%08x"
                         : error.kind == MemoryError::Store ? "Memory simulation error storing %s to 0x%08x"
                         : error.kind == MemoryError::Load  ? "Memory simulation error loading %s from 0x%08x"
                                                            : nullptr;
    if (format)
        std::snprintf(message, sizeof message, format, size, unsigned(error.address));
    else
        std::snprintf(message, sizeof message, "??");
}

bool ARMInstructionSetSimulatorWithRegisters::preExecute(bool thumb, uint32_t instruction)
{
    return branchesToSelf(thumb, instruction);
}

// Recognises a branch whose target is its own address. Register 15 has already moved past the
// instruction, so on a match it is set back to the branch and the state shows the place where the
// program loops.
bool ARMInstructionSetSimulatorWithRegisters::branchesToSelf(bool thumb, uint32_t instruction)
{
    if (!stopOnBranchToSelf)
        return false;
    const uint32_t pc = registers->registerValue(15);
    if (!thumb) {
        // The mask ignores bit 24, the link bit, so both B (0xEAFFFFFE) and BL (0xEBFFFFFE) match.
        // The offset of -2 words cancels the pipeline offset of 8 bytes. Conditional forms do not
        // match.
        if ((instruction & 0xFEFFFFFFu) != 0xEAFFFFFEu)
            return false;
        registers->setRegisterValue(15, pc - 4);
        return branchedToSelf = true;
    }
    if (halfwordPending) {
        // The 32-bit form is F7FF BFFE for B.W and F7FF FFFE for BL; clearing bit 14 makes the
        // second halves equal.
        if (firstHalfword != 0xF7FF || (instruction & ~0x4000u) != 0xBFFE)
            return false;
        // The second half is consumed here, so the pending mark must go, or the next halfword
        // would be taken as the end of this instruction.
        halfwordPending = false;
        registers->setRegisterValue(15, pc - 4);
        return branchedToSelf = true;
    }
    if (instruction != 0xE7FE)
        return false;
    registers->setRegisterValue(15, pc - 2);
    return branchedToSelf = true;
}

void ARMInstructionSetSimulatorWithRegisters::postExecute(uint32_t cycles)
{
    if (countingEnabled)
        instructionCount += cycles;
}

namespace {

template <typename Map>
bool lookUp(const Map &map, uint32_t address, uint32_t &value)
{
    // Skips the search when no fixed values are set. On a miss, value is left untouched.
    if (map.empty())
        return false;
    auto it = map.find(address);
    if (it == map.end())
        return false;
    value = it->second;
    return true;
}

} // namespace

bool ARMInstructionSetSimulatorWithRegisters::fixedFetch(uint32_t address, bool word, uint32_t &value) const
{
    // Words and halfwords have separate tables, so an entry set for a word is not found by a
    // halfword fetch at the same address.
    return word ? lookUp(fixedWords, address, value) : lookUp(fixedHalfWords, address, value);
}

// ---------------------------------------------------------------------------------------
// Execution

void ARMInstructionSetSimulatorWithRegisters::executeInstruction(uint32_t halfword)
{
    const bool completing = halfwordPending;
    // A 32-bit Thumb instruction arrives in two calls. On the second, currentAddress is moved back
    // to the first half, so that PC reads, the cache lookup and the recorded address all refer to
    // the start of the instruction.
    if (completing)
        currentAddress -= 2;
    const bool cached = useDecodedCache && hasThumb32();
    try {
        if (!cached) {
            decodeThumb(halfword);
        } else if (!completing) {
            // Top five bits of 0x1D, 0x1E or 0x1F announce a 32-bit instruction: 0xF7FF gives 0x1E
            // and waits for its second half, while 0xE7FE gives 0x1C and executes at once.
            if ((halfword >> 11) >= 0x1D) {
                firstHalfword = halfword;
                halfwordPending = true;
            } else {
                executeDecoded(cache.lookup(currentAddress, halfword, DecodedInstruction::T16));
            }
        } else {
            executeDecoded(cache.lookup(currentAddress, (firstHalfword << 16) | halfword, DecodedInstruction::T32));
            halfwordPending = false;
        }
    } catch (...) {
        // An abandoned 32-bit instruction must not leave its first half waiting.
        if (completing)
            halfwordPending = false;
        throw;
    }
    // After a first half nothing has been executed yet, so a 32-bit instruction is counted and
    // recorded once, after its second half.
    if (halfwordPending)
        return;
    afterExecution(true);
}

void ARMInstructionSetSimulatorWithRegisters::executeARMInstruction(uint32_t word)
{
    if (useDecodedCache)
        executeDecoded(cache.lookup(currentAddress, word, DecodedInstruction::A32));
    else
        decodeARM(word);
    afterExecution(false);
}

void ARMInstructionSetSimulatorWithRegisters::afterExecution(bool thumb)
{
    postExecute(1);
    // Bit 0 of the recorded address marks Thumb code, so a Thumb instruction at 0x100 is filed
    // under 0x101 in the trace and the counts.
    if (recordsExecutions())
        recordExecution(currentAddress + (thumb ? 1 : 0), instructionPassed);
}

void ARMInstructionSetSimulatorWithRegisters::stepInstruction()
{
    // One step may take in just the first half of a 32-bit Thumb instruction; the second step
    // completes it, so callers never stop between the halves.
    step();
    if (halfwordPending)
        step();
}

uint64_t ARMInstructionSetSimulatorWithRegisters::run(uint64_t count)
{
    uint64_t done = 0;
    channelAtStart = debugChannel;
    // What allows blocks is set by the host between runs, never by the program.
    const bool blocks = blockRunAllowed();
    while (running && done < count && !stopsAtBreakpoint(done)) {
        // The budget for blocks is 32 bits wide, so a remaining count of 5000000000 is offered as
        // 4294967295 and the loop comes round for the rest. A return of 0 means no block ran, and
        // the single step below then ensures progress.
        if (const uint32_t ran = blocks ? runBlocks(uint32_t(std::min<uint64_t>(count - done, 0xFFFFFFFFu))) : 0) {
            done += ran;
        } else {
            stepInstruction();
            ++done;
        }
        if (hostMustLook())
            break;
    }
    instructionsRun += done;
    return done;
}

// ---------------------------------------------------------------------------------------
// Trace ring and execution counts

void ARMInstructionSetSimulatorWithRegisters::setTraceCapacity(uint32_t capacity)
{
    // Changing the capacity discards all records. A capacity of 0 switches the ring off, as
    // recordTrace() then returns at once.
    traceRing.assign(capacity, SimulatorTraceEntry{});
    traceCapacity = capacity;
    clearTrace();
}

void ARMInstructionSetSimulatorWithRegisters::clearTrace()
{
    traceWrite = 0;
    traceWrapped = false;
    traceReading = false;
}

void ARMInstructionSetSimulatorWithRegisters::recordTrace(uint32_t kind, uint32_t address, uint32_t size,
                                                          uint32_t value, uint32_t source)
{
    if (!traceCapacity)
        return;
    // The wrap is delayed until the next record, so traceWrite may equal the capacity between
    // calls and readers must reduce it. With capacity 4, the fourth record leaves traceWrite at 4;
    // the fifth goes to slot 0 and sets traceWrapped.
    if (traceWrite == traceCapacity) {
        traceWrite = 0;
        traceWrapped = true;
    }
    // The whole slot is written: a wrapped ring would otherwise keep an overwritten record's
    // size, value and source (an ITM source hides the instruction from a selected core).
    traceRing[traceWrite++] = SimulatorTraceEntry{kind, address, size, value, 0, source};
}

void ARMInstructionSetSimulatorWithRegisters::recordExecution(uint32_t address, bool executed)
{
    // Execution counts are also kept with the trace off; the ring then records nothing.
    if (traceEnabled)
        recordTrace(executed ? 0u : 1u, address, 0, 0);
    // An instruction whose condition failed appears in the trace as kind 1 but does not add to the
    // counts.
    if (executed) {
        ++executionCounts[address];
        ++executedTotal;
    }
}

uint64_t *ARMInstructionSetSimulatorWithRegisters::translatedCountSlot(uint32_t address)
{
    // A reference to the map entry, so the pointer assigned below is stored for later calls. The
    // same address always yields the same counter, and callers may hold on to it, so
    // translatedCounts must not move its elements when it grows.
    uint64_t *&slot = translatedCountSlots[address];
    if (!slot)
        slot = &translatedCounts.emplace_back(0);
    return slot;
}

void ARMInstructionSetSimulatorWithRegisters::settleExecutionCounts()
{
    for (const auto &[address, slot] : translatedCountSlots)
        if (*slot) {
            // Moves the counts gathered by translated code into the shared totals. The counter is
            // read here before the exchange below zeroes it; the slot itself stays in use, and
            // settling twice adds nothing the second time.
            executionCounts[address] += uint32_t(*slot);
            executedTotal += std::exchange(*slot, 0);
        }
}

void ARMInstructionSetSimulatorWithRegisters::traceStart()
{
    // In a wrapped ring the oldest record is the one that would be overwritten next, otherwise it
    // is slot 0. The inner choice avoids a division by zero when there is no ring.
    traceRead = traceWrapped ? traceWrite % (traceCapacity ? traceCapacity : 1) : 0;
    traceReading = traceWrapped || traceWrite > 0;
}

const SimulatorTraceEntry *ARMInstructionSetSimulatorWithRegisters::nextTraceEntry()
{
    if (!traceReading || !traceCapacity)
        return nullptr;
    const SimulatorTraceEntry *entry = &traceRing[traceRead];
    traceRead = (traceRead + 1) % traceCapacity;
    // Tested after advancing, because in a wrapped ring reading starts at the write position and
    // an earlier test would end it at once. With capacity 4 and traceWrite at 4, slots 0 to 3 are
    // returned, then the index comes back to 0 and reading ends. The returned pointer refers into
    // the ring, so later recording may overwrite the entry.
    if (traceRead == traceWrite % traceCapacity)
        traceReading = false;
    return entry;
}
