/*
 * Drives an ARMv8-A core through its external debug registers, its cross-trigger interface (CTI)
 * and its performance monitor. identify comes first: it unlocks the core, clears old breakpoint
 * units, enables halting debug and wires two CTI channels. stop and run then work by pulsing those
 * channels, 0 to halt and 1 to restart. The cycle counter methods share cycleCountOn, so the
 * counter is switched only when its state changes.
 */
#include "ARMv8ADebugInterface.h"

#include "ARMv8ABreakpoint.h"

#include "HException.h"
#include "target/arm/StoppedAccess.h"
#include "target/core/TargetScriptCall.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

namespace {

constexpr uint32_t UnlockKey = 0xC5ACCE55;
// These are word numbers, not byte offsets: CTIAPPPULSE 7 is the register at offset 0x1C.
constexpr uint32_t PMCCNTR = 62, PMCNTENSET = 768, PMCR = 897;
constexpr uint32_t CTIINTACK = 4, CTIAPPPULSE = 7, CTITRIGOUTSTATUS = 77;

const char *coreName(uint32_t kind)
{
    switch (kind) {
    case 15: return "A32";
    case 16: return "A35";
    case 17: return "A53";
    default: return nullptr;
    }
}

const char *debugArchitecture(uint32_t version)
{
    switch (version) {
    case 6: return "ARMv8, v8 Debug architecture";
    case 7: return "ARMv8.1, v8.1 Debug architecture";
    case 8: return "ARMv8.2, v8.2 Debug architecture";
    case 9: return "ARMv8.4, v8.4 Debug architecture";
    default: return "Unknown Debug architecture version";
    }
}

} // namespace

ARMv8ADebugInterface::ARMv8ADebugInterface(ARMHardwareTargetInterface *owner)
    : CoreSightCoreDebugInterface(owner, {EDSCR, HDE, DBGDTRTX, TXfull, EDPCSRlo, EDLSR, EDLAR, DBGBVR, DBGBCR, DBGWVR,
                                          DBGWCR, 4, false})
{
}
ARMv8ADebugInterface::~ARMv8ADebugInterface() = default;

uint32_t ARMv8ADebugInterface::readComponentWordAt(uint32_t address)
{
    uint32_t value = 0;
    readDebugWords(address, 1, &value);
    return value;
}

void ARMv8ADebugInterface::writeComponentWordAt(uint32_t address, uint32_t value) { writeDebugWords(address, 1, &value); }

bool ARMv8ADebugInterface::targetConnectionLost() { return false; }
// With halting debug off, breakpoints and watchpoints no longer halt the core.
void ARMv8ADebugInterface::releaseDebug() { setDebugRegister(EDSCR, debugRegister(EDSCR) & ~HDE); }

// The halt request stays asserted until it is acknowledged, so the acknowledge has to come before
// the restart pulse on channel 1.
void ARMv8ADebugInterface::run()
{
    exitDebugState();
    writeCTIRegister(CTIINTACK, 1);
    readCTIRegister(CTITRIGOUTSTATUS);
    writeCTIRegister(CTIAPPPULSE, 2);
}

// Pulses channel 0, which identify routes to the halt request, and throws if the core does not
// halt in time.
void ARMv8ADebugInterface::stop()
{
    writeCTIRegister(CTIAPPPULSE, 1);
    if (!waitForDebugState(ownerStopTimeout()))
        throw HException("Cannot stop processor");
}

int ARMv8ADebugInterface::stopReason()
{
    switch (methodOfEntry()) {
    case ResetCatch:
        // Clears the pending reset catch, which would otherwise halt the core again when it is
        // restarted.
        setDebugRegister(EDESR, 2);
        return VectorCatch;
    case WatchpointHalt: return Watchpoint;
    case ExceptionCatch: return VectorCatch;
    default: return BreakpointOrRequest;
    }
}

// The data value is ignored, so watchpoints here match on address only.
ARMRangedBreakpoint *ARMv8ADebugInterface::setHardwareBreakpoint(uint32_t address, uint32_t length, uint32_t,
                                                                  uint32_t mask, int ignoreCount, uint32_t flags)
{
    return newPairBreakpoint<ARMv8AInstructionBreakpoint, ARMv8ADataBreakpoint>(address, length, mask, ignoreCount,
                                                                                 flags, 0x1E0);
}

// Bit 16 asks for the reset catch and the low half holds the exception catch bits: 0x10003 writes
// 2 to EDECR and 3 to EDECCR.
void ARMv8ADebugInterface::setVectorCatch(uint32_t mask)
{
    setDebugRegister(EDECR, mask & 0x10000 ? 2 : 0);
    setDebugRegister(EDECCR, mask & 0xFFFF);
}

uint32_t ARMv8ADebugInterface::vectorCatchReason() { return 0; }
void ARMv8ADebugInterface::writeInstruction(uint32_t address, uint32_t value, bool isWord)
{
    const StoppedAccess access(owner);
    uint32_t sctlr = 0, ctr = 0;
    readCoprocessorRegister(15, 0, 1, 0, 0, sctlr);
    readCoprocessorRegister(15, 0, 0, 0, 1, ctr);
    // CTR holds line sizes as powers of two in words, data in bits 16 to 19 and instruction in
    // bits 0 to 3. A field of 4 gives 4 << 4 = 64 bytes.
    writeInstructionKeepingCaches(address, value, isWord, sctlr, 4u << (ctr >> 16 & 0xF), 4u << (ctr & 0xF), true);
}

void ARMv8ADebugInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    // Selector 52 defines "setICEBreakerRegister" (51) and 51 "getICEBreakerRegister" (52): the
    // writing one comes first.
    registerScriptSelectors(context, object, {62, 63, 69, 70, 52, 51});
    ARMDebugInterface::registerScriptFunctions(context, object);
}

void ARMv8ADebugInterface::callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                              ESValue *result)
{
    if (callSystemBusScriptFunction(call, id, result))
        return;
    // Other properties go to the base's own handling; every other function to the CoreSight base.
    if (id == 66)
        ARMDebugInterface::callScriptFunction(context, call, id, result);
    else
        CoreSightDebugInterface::callScriptFunction(context, call, id, result);
}

// Bit 31 of PMCNTENSET selects the cycle counter, PMCR bit 0 enables counting and bit 2 zeroes the
// counter. A reset request has no effect when disabling.
void ARMv8ADebugInterface::enableCycleCount(bool enable, bool reset)
{
    if (enable) {
        if (!cycleCountOn) {
            writePMURegister(PMCNTENSET, 0x80000000);
            writePMURegister(PMCR, readPMURegister(PMCR) | 1);
        }
        if (reset)
            writePMURegister(PMCR, readPMURegister(PMCR) | 4);
    } else if (cycleCountOn) {
        writePMURegister(PMCR, readPMURegister(PMCR) & ~1u);
    }
    cycleCountOn = enable;
}

uint64_t ARMv8ADebugInterface::cycleCount() { return readPMURegister(PMCCNTR); }

void ARMv8ADebugInterface::identify(bool identify)
{
    QString partName;
    const char *name = nullptr;
    if (!startIdentification(identify, coreName, name, partName))
        return;
    uint32_t value = 0;
    if (readCoreDebugRegister(EDPRSR, value)) {
        // Bit 5 means the OS lock is set, which blocks access to other debug registers, so it is
        // released first. A clear bit 0 means the core is not powered, and power is requested.
        if (value & 0x20)
            setDebugRegister(OSLAR, 0);
        if (!(value & 1))
            setDebugRegister(EDPRCR, 8);
    }
    const uint32_t midr = debugRegister(MIDR);
    logCoreName(name, partName, midr >> 20 & 0xF, midr & 0xF);
    const uint32_t dfr = debugRegister(EDDFRlo);
    logPairCounts(dfr >> 20 & 0xF, dfr >> 12 & 0xF, dfr >> 28);
    logMessage(debugArchitecture(debugRegister(EDDEVARCH) >> 12 & 0xF));
    endIdentificationGroup();
    // Breakpoints left from an earlier session are cleared before halting debug is enabled, or
    // they could halt the core.
    if (coreDebugBase != 0) {
        for (uint32_t n = 0; n < numBreakpointPairs; ++n)
            clearBreakpointUnit(n);
        for (uint32_t n = 0; n < numWatchpointPairs; ++n)
            clearWatchpointUnit(n);
        enableHaltingDebug();
    }
    readCycleCounterState();
    if (hasCTI()) {
        readComponentWordAt(ctiBase + 0xFB4);
        // The unlock must come before the other CTI writes. Gate value 0xFC keeps channels 0 and 1
        // from leaving this CTI, so the pulses do not reach other cores; the last two writes route
        // channel 0 to the halt request and channel 1 to restart.
        writeComponentWordAt(ctiBase + 0xFB0, UnlockKey);
        writeComponentWordAt(ctiBase + 0x000, 1);
        writeComponentWordAt(ctiBase + 0x140, 0xFC);
        writeComponentWordAt(ctiBase + 0x0A0, 1);
        writeComponentWordAt(ctiBase + 0x0A4, 2);
    }
    unlockTraceComponents();
    sampleClock.start();
}

// A failed status read counts as not halted.
bool ARMv8ADebugInterface::isHalted()
{
    uint32_t status = 0;
    return readCoreDebugRegister(EDPRSR, status) && (status & 0x10);
}

void ARMv8ADebugInterface::haltAfterReset(uint32_t delay)
{
    // The reset catch is armed before the pulse so that the core halts as it leaves reset; stop
    // then waits for the debug state.
    setDebugRegister(EDECR, 2);
    pulseResetKeepingHaltingDebug(delay);
    stop();
}
