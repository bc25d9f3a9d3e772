/*
 * Runs an ordinary program and a debug handler on one engine, swapping the register file when
 * Debug mode is entered or left. The host side leaves its wishes as state: DCSR bits, RX words,
 * cache lines, a break request. advance() then acts on that state before and after it runs
 * instructions. The engine offers each coprocessor access to the unit first, and that is how the
 * handler reaches the same state from its side. When the mode or the host's DCSR changes,
 * applyDebugEvents() has to run again, because the engine traps only on what was last handed to
 * it.
 */
#include "EmulatedXScale.h"

#include "ARMArchitecture.h"
#include "ARMSimulatorBreakpoint.h"

// The engine with the cache in front of its fetches and the debug unit behind CP14 and CP15 c14.
class EmulatedXScale::Engine : public EmulatedCortexAREngine
{
public:
    Engine(EmulatedXScale &unit, SimMemoryInterface *memory)
        : EmulatedCortexAREngine(memory, v5TE, false, false, false, true, false), unit(unit)
    {
    }
    bool fetchWord(uint32_t address, uint32_t &value) override
    {
        // A cache hit hides memory at that address in and out of Debug mode, so a line loaded over
        // the reset vector is what runs there.
        return unit.cachedInstruction(address, value) || EmulatedCortexAREngine::fetchWord(address, value);
    }
    void writeRegister(uint32_t opc1, uint32_t CRn, uint32_t value, uint32_t coprocessor, uint32_t opc2,
                       uint32_t CRm) override
    {
        if (!unit.coprocessorWrite(coprocessor, CRn, CRm, value))
            EmulatedCortexAREngine::writeRegister(opc1, CRn, value, coprocessor, opc2, CRm);
        leaveBlock = true;
    }
    void readRegister(uint32_t opc1, uint32_t CRn, uint32_t &value, uint32_t coprocessor, uint32_t opc2,
                      uint32_t CRm) override
    {
        leaveBlock = true;
        if (!unit.coprocessorRead(coprocessor, CRn, CRm, value))
            EmulatedCortexAREngine::readRegister(opc1, CRn, value, coprocessor, opc2, CRm);
    }
    using EmulatedCortexAREngine::readRegister;
    using EmulatedCortexAREngine::writeRegister;
    // 32 bytes are the eight words of one cache line; callers pass the line's first address.
    void forget(uint32_t address) { forgetDecoded(address, 32); }

private:
    EmulatedXScale &unit;
};

EmulatedXScale::EmulatedXScale(uint32_t memorySize)
{
    regions.addRegion(0, memorySize);
    // Memory behind the high vectors too, for programs that move them there (SCTLR.V).
    regions.addRegion(0xFFFF0000u, 0x10000);
    // The engine works on regions by pointer, so regions is declared before simulator and outlives
    // it.
    simulator = std::make_unique<Engine>(*this, &regions);
    simulator->reset();
    simulator->registerFile.setRegisterValue(15, 0);
}

// This body runs before the members are destroyed, so the engine still exists when its breakpoints
// are cleared.
EmulatedXScale::~EmulatedXScale() { simulator->breakpoints.deleteAll(false); }

EmulatedCortexAREngine &EmulatedXScale::engine() { return *simulator; }

bool EmulatedXScale::cachedInstruction(uint32_t address, uint32_t &value) const
{
    const auto line = cache.find(address & ~31u);
    if (line == cache.end())
        return false;
    value = line->second[(address >> 2) & 7];
    return true;
}

void EmulatedXScale::loadCacheLine(uint32_t address, const Line &words)
{
    cache[address & ~31u] = words;
    // Instructions already decoded from this range may differ from the new words, so the engine
    // has to drop them.
    simulator->forget(address & ~31u);
}

void EmulatedXScale::invalidateCacheLine(uint32_t address)
{
    cache.erase(address & ~31u);
    simulator->forget(address & ~31u);
}

// False hands the access on to the base engine. Breakpoint values are only stored here; what the
// handler writes becomes engine breakpoints when leaveDebugMode() calls applyDebugEvents().
bool EmulatedXScale::coprocessorWrite(uint32_t coprocessor, uint32_t CRn, uint32_t CRm, uint32_t value)
{
    EmulatedCortexAREngine &e = *simulator;
    if (coprocessor == 15 && CRn == 14) {
        switch (CRm) {
        case 8: case 9: ibcr[CRm - 8] = value; break;
        case 0: dbr[0] = value; break;
        case 3: dbr[1] = value; break;
        case 4: dbcon = value; break;
        default: return false;
        }
        return true;
    }
    if (coprocessor != 14)
        return false;
    switch (CRn) {
    case 8:
        e.targetToHostWord = value;
        e.targetToHostFull = true;
        return true;
    case 10:
        // The method of entry is the unit's own.
        status = (value & ~(7u << 2)) | (status & (7u << 2));
        return true;
    case 15:
        // Reads walk the window up and writes walk it down. A write to word 0 wraps the unsigned
        // index to 0xFFFFFFFF, which fails the < 37 test, so further writes are dropped until c0
        // sets a new index.
        if (CRm == 0)
            windowIndex = value;
        else if (CRm == 2 && windowIndex < 37)
            kept.setRegisterValue(int(windowIndex--), value);
        else if (CRm == 3 && debugMode) {
            // The handler's instruction is still executing, so the registers are not swapped here.
            // The run is stopped and the next advance() calls leaveDebugMode().
            leaveRequested = true;
            e.running = false;
        }
        return true;
    default:
        return false;
    }
}

bool EmulatedXScale::coprocessorRead(uint32_t coprocessor, uint32_t CRn, uint32_t CRm, uint32_t &value)
{
    EmulatedCortexAREngine &e = *simulator;
    if (coprocessor == 15 && CRn == 14) {
        value = CRm == 8 || CRm == 9 ? ibcr[CRm - 8] : CRm == 0 ? dbr[0] : CRm == 3 ? dbr[1] : CRm == 4 ? dbcon : 0;
        return true;
    }
    if (coprocessor != 14)
        return false;
    switch (CRn) {
    case 9:
        value = e.hostToTargetWord;
        // Reading the word empties RX, and only then does giveRX() accept another.
        e.hostToTargetFull = false;
        return true;
    case 10: value = status; return true;
    case 14:
        // rxMore keeps its value after the word is taken, so it is shown only together with a full
        // RX.
        value = (e.hostToTargetFull ? RXFull : 0) | (e.hostToTargetFull && rxMore ? RXMore : 0) |
                (e.targetToHostFull ? TXFull : 0);
        return true;
    case 15:
        value = CRm == 1 && windowIndex < 37 ? kept.registerValue(int(windowIndex++)) : 0;
        return true;
    default:
        return false;
    }
}

// When valid comes back false, the returned word is a stale one and must not be used.
uint32_t EmulatedXScale::takeTX(bool &valid)
{
    valid = simulator->targetToHostFull;
    simulator->targetToHostFull = false;
    return simulator->targetToHostWord;
}

bool EmulatedXScale::rxFull() const { return simulator->hostToTargetFull; }

bool EmulatedXScale::giveRX(uint32_t value, bool more)
{
    // The word already waiting is kept and the new one is lost.
    if (simulator->hostToTargetFull) {
        ++rxOverruns;
        return false;
    }
    simulator->hostToTargetWord = value;
    simulator->hostToTargetFull = true;
    rxMore = more;
    return true;
}

// The mask GE | 7u << 2 is 0x8000001C. With status 0, a host value of 0xC0000000 leaves
// 0x40000000: H is taken, GE is not.
void EmulatedXScale::writeDcsrFromHost(bool hold, bool externalBreak, uint32_t value)
{
    // Global enable is the handler's to set; the method of entry the unit's.
    status = (status & (GE | 7u << 2)) | (value & ~(GE | 7u << 2));
    // A request stays pending over later scans until advance() can honour it.
    breakRequested = breakRequested || externalBreak;
    const bool wasHeld = resetHeld || holdReset;
    holdReset = hold;
    // The core leaves reset only when both the line and the hold bit are off. status is already
    // updated, because leaveReset() decides by its H and TR bits.
    if (wasHeld && !resetHeld && !holdReset)
        leaveReset();
    else
        applyDebugEvents();
}

// Asserting only stops advance(); the reset itself is carried out on release.
void EmulatedXScale::setResetHeld(bool held)
{
    const bool wasHeld = resetHeld || holdReset;
    resetHeld = held;
    if (wasHeld && !resetHeld && !holdReset)
        leaveReset();
}

void EmulatedXScale::leaveReset()
{
    // The cache keeps its lines over a reset: that is how the handler survives it.
    debugMode = leaveRequested = false;
    simulator->reset();
    // This comes before enterDebugMode(), which copies the registers aside: a trapped reset then
    // resumes at 0 unless the handler changes the kept PC.
    simulator->registerFile.setRegisterValue(15, 0);
    simulator->hostToTargetFull = simulator->targetToHostFull = false;
    if ((status & H) && (status & TR))
        enterDebugMode(Reset);
    else
        applyDebugEvents();
}

void EmulatedXScale::applyDebugEvents()
{
    EmulatedCortexAREngine &e = *simulator;
    // The list is rebuilt from nothing on every call, so no breakpoint of an earlier setting stays
    // behind.
    e.breakpoints.deleteAll(false);
    // DCSR bits 17 to 20, 22 and 23 become mask bits 1 to 4, 6 and 7; bit 18 gives 4, for example.
    // TR, bit 16, is left out because leaveReset() handles it.
    e.vectorCatchMask = !debugMode && (status & H) ? (status >> 16) & 0xDE : 0;
    if (!debugMode && (status & GE)) {
        auto add = [&](uint32_t address, uint32_t length, uint32_t flags) {
            e.breakpoints.add(new ARMSimulatorBreakpoint(address, length, 0, 0xFFFFFFFFu, 0, flags));
        };
        for (uint32_t value : ibcr)
            if (value & 1)
                add(value & ~1u, 2, ARMBreakpoint::Execute);
        for (unsigned n = 0; n < 2; ++n) {
            // Two bits for each DBR: 0 is off, 1 traps writes, 2 both, 3 reads. A dbcon of 0xD
            // traps writes at dbr[0] and reads at dbr[1].
            const uint32_t mode = (dbcon >> (2 * n)) & 3;
            if (mode)
                add(dbr[n], 1, (mode != 1 ? uint32_t(ARMBreakpoint::DataRead) : 0u) |
                                   (mode != 3 ? uint32_t(ARMBreakpoint::DataWrite) : 0u));
        }
    }
    e.collectBreakpoints();
}

bool EmulatedXScale::breakpointAt(uint32_t pc) const
{
    for (uint32_t value : ibcr)
        if ((value & 1) && (value & ~1u) == pc)
            return true;
    return false;
}

void EmulatedXScale::enterDebugMode(Entry entry)
{
    EmulatedCortexAREngine &e = *simulator;
    status = (status & ~(7u << 2)) | uint32_t(entry) << 2;
    // The copy must be taken before the register file is reset below.
    kept = e.registerFile;
    debugMode = true;
    // The handler starts at the reset vector, low or high as SCTLR.V says, with interrupts off.
    e.registerFile.reset();
    e.registerFile.setRegisterValue(16, 0xD3);
    e.registerFile.setRegisterValue(15, (e.sctlr() & (1u << 13)) ? 0xFFFF0000u : 0);
    // debugMode is already true, so this takes the breakpoints and vector traps away while the
    // handler runs.
    applyDebugEvents();
}

void EmulatedXScale::leaveDebugMode()
{
    // kept includes whatever the handler wrote through the window.
    simulator->registerFile = kept;
    debugMode = leaveRequested = false;
    applyDebugEvents();
}

void EmulatedXScale::advance(uint64_t instructions)
{
    if (resetHeld || holdReset || !instructions)
        return;
    if (leaveRequested)
        leaveDebugMode();
    EmulatedCortexAREngine &e = *simulator;
    if (!debugMode) {
        const uint32_t pc = e.registerFile.registerValue(15) & ~1u;
        // Without halt mode the request is not lost; it waits until H is set.
        if (breakRequested && (status & H)) {
            breakRequested = false;
            enterDebugMode(ExternalBreak);
        } else if ((status & GE) && breakpointAt(pc)) {
            enterDebugMode(InstructionBreakpoint);
        }
    }
    const bool handler = debugMode;
    const EmulatedCortexAREngine::Stop stop = e.runUntilDebugEvent(instructions);
    // Only a stop of the interrupted program causes an entry; the handler then starts with the
    // next advance().
    if (handler || debugMode)
        return;
    switch (stop) {
    case EmulatedCortexAREngine::AtBreakpoint: enterDebugMode(InstructionBreakpoint); break;
    case EmulatedCortexAREngine::AtWatchpoint: enterDebugMode(DataBreakpoint); break;
    case EmulatedCortexAREngine::AtVectorCatch: enterDebugMode(VectorTrap); break;
    default: break;
    }
}
