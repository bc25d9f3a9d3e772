/*
 * Adds the ARMv7-A/R specifics to the shared CoreSight core layer, which gets the register numbers
 * and bit masks through the constructor. identify powers up and unlocks the debug component, keeps
 * DBGDIDR in `didr` and enables halting debug; targetConnectionLost later compares against that
 * copy. Stops are requested through DBGDRCR and awaited with waitForDebugState. stopReason must
 * run before vectorCatchReason, which only returns what it stored.
 */
#include "ARMv7ARDebugInterface.h"

#include "ARMv7ARBreakpoint.h"

#include "HException.h"
#include "target/arm/StoppedAccess.h"
#include "target/core/TargetScriptCall.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

namespace {

// Word indices like the debug register numbers: 897 * 4 is the byte offset 0xE04.
constexpr uint32_t PMCCNTR = 31, PMCNTENSET = 768, PMCR = 897;

// The name part of "Cortex-%s" for the core kinds the ROM-table walk records.
const char *coreName(uint32_t kind)
{
    switch (kind) {
    case 4: return "A15";
    case 5: return "A9";
    case 6: return "A8";
    case 7: return "A7";
    case 8: return "A5";
    case 9: return "R4";
    case 10: return "R5";
    default: return nullptr;
    }
}

// Unlike its ARMv6 counterpart it never returns a null pointer, and identify logs the result
// untested.
const char *debugArchitecture(uint32_t version)
{
    switch (version) {
    case 1: return "ARMv6, v6 Debug architecture";
    case 2: return "ARMv6, v6.1 Debug architecture";
    case 3: return "ARMv7, Debug architecture - Extended CP14 interface";
    case 4: return "ARMv7, Debug architecture - No Extended CP14 interface";
    case 5: return "ARMv7.1, v7.1 Debug architecture";
    case 6: return "ARMv8, v8 Debug architecture";
    default: return "Unknown Debug architecture version";
    }
}

bool repeatsNonSecureCatches(ARMCoreType type)
{
    return type == Cortex_A7 || type == Cortex_A8 || type == Cortex_A9 || type == Cortex_A15 || type == Cortex_A17;
}

bool hasCacheMaintenance(ARMCoreType type)
{
    // Both ranges rest on the order of the ARMCoreType enumerators, so a core inserted between the
    // limits is included without a change here.
    return (type >= Cortex_R4 && type <= Cortex_R8) || (type >= Cortex_A5 && type <= Cortex_A17);
}

} // namespace

ARMv7ARDebugInterface::ARMv7ARDebugInterface(ARMHardwareTargetInterface *owner)
    : CoreSightCoreDebugInterface(owner, {DBGDSCR, HDBGen, DBGDTRTX, TXfull_l, DBGPCSR, DBGLSR, DBGLAR, DBGBVR, DBGBCR,
                                          DBGWVR, DBGWCR, 1, true})
{
}
ARMv7ARDebugInterface::~ARMv7ARDebugInterface() = default;

bool ARMv7ARDebugInterface::targetConnectionLost()
{
    // A failed read, a different identification value and a transport exception all count as a
    // lost connection. The answer means something only after identify has filled `didr`.
    try {
        uint32_t value = 0;
        return !readCoreDebugRegister(DBGDIDR, value) || value != didr;
    } catch (const HException &) {
        return true;
    }
}

void ARMv7ARDebugInterface::releaseDebug()
{
    enableCycleCount(false, false);
    setDebugRegister(DBGDSCR, debugRegister(DBGDSCR) & ~HDBGen);
}

void ARMv7ARDebugInterface::run() { exitDebugState(); }

void ARMv7ARDebugInterface::stop()
{
    // Bit 0 of DBGDRCR is the halt request.
    setDebugRegister(DBGDRCR, 1);
    if (!waitForDebugState(ownerStopTimeout()))
        throw HException("Cannot stop processor");
}

int ARMv7ARDebugInterface::stopReason()
{
    // Cleared first, so that a stop for another reason does not report the vector of an earlier
    // catch.
    vectorCatchInfo = 0;
    switch (methodOfEntry()) {
    case 2:
    case 10:
        return Watchpoint;
    case 5: {
        // VBAR through the target, which executes the MRC itself when the transport cannot read it.
        uint32_t vectorBase = 0;
        // Only ARMv7-A cores are asked for the base; for others it stays 0.
        if (owner && owner->architecture() == v7A)
            owner->readCoprocessorRegister(15, 0, 0, 12, 0, vectorBase);
        // The qualified name calls the base class version even if the owner's class overrides it.
        vectorCatchInfo = owner ? owner->ARMTargetInterface::vectorCatchReason(vectorBase) : 0;
        return VectorCatch;
    }
    default:
        return BreakpointOrRequest;
    }
}

ARMRangedBreakpoint *ARMv7ARDebugInterface::setHardwareBreakpoint(uint32_t address, uint32_t length, uint32_t,
                                                                   uint32_t mask, int ignoreCount, uint32_t flags)
{
    // The data value is ignored. 0x1FE0 covers bits 5 to 12, the watchpoint's byte select field as
    // the register view lists it.
    return newPairBreakpoint<ARMv7ARInstructionBreakpoint, ARMv7ARDataBreakpoint>(address, length, mask, ignoreCount,
                                                                                   flags, 0x1FE0);
}

void ARMv7ARDebugInterface::setVectorCatch(uint32_t mask)
{
    // Copies catch bits 1 to 7 to bits 25 to 31, the Non-secure catches, while the reset catch in
    // bit 0 has no copy. A mask of 0x1F becomes 0x1E00001F.
    if (owner && repeatsNonSecureCatches(owner->coreType()))
        mask |= (mask >> 1) << 25;
    setDebugRegister(DBGVCR, mask);
}

uint32_t ARMv7ARDebugInterface::vectorCatchReason() { return vectorCatchInfo; }
void ARMv7ARDebugInterface::writeInstruction(uint32_t address, uint32_t value, bool isWord)
{
    const StoppedAccess access(owner);
    uint32_t sctlr = 0, ctr = 0;
    if (owner && hasCacheMaintenance(owner->coreType())) {
        readCP15Register(1, 0, 0, 0, sctlr);
        readCP15Register(0, 0, 0, 1, ctr);
    }
    // The cache type register gives line sizes as powers of two in words, data in bits 19:16 and
    // instruction in bits 3:0; a field of 4 means 4 << 4 = 64 bytes. For cores without the
    // maintenance `sctlr` stays 0.
    writeInstructionKeepingCaches(address, value, isWord, sctlr, 4u << (ctr >> 16 & 0xF), 4u << (ctr & 0xF), true);
}

void ARMv7ARDebugInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    registerScriptSelectors(context, object, {62, 63, 69, 70});
    CoreSightDebugInterface::registerScriptFunctions(context, object);
}

void ARMv7ARDebugInterface::callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                               ESValue *result)
{
    // The system bus functions get the first try; an id they do not take goes on to the CoreSight
    // layer.
    if (!callSystemBusScriptFunction(call, id, result))
        CoreSightDebugInterface::callScriptFunction(context, call, id, result);
}

void ARMv7ARDebugInterface::enableCycleCount(bool enable, bool reset)
{
    if (enable) {
        // Bit 31 selects the cycle counter. Zeros written to this set register change nothing, so
        // event counters keep their state.
        writePMURegister(PMCNTENSET, 0x80000000);
        // Bit 0 enables the counters and bit 2 resets the cycle counter, hence 5 with a reset and
        // 1 without.
        writePMURegister(PMCR, readPMURegister(PMCR) | (reset ? 5 : 1));
    } else {
        // This bit is the common enable, so the event counters stop too.
        writePMURegister(PMCR, readPMURegister(PMCR) & ~1u);
    }
    cycleCountOn = enable;
}

// The counter has 32 bits and is not extended here: it wraps to 0 after 0xFFFFFFFF, which callers
// taking differences must allow for.
uint64_t ARMv7ARDebugInterface::cycleCount() { return readPMURegister(PMCCNTR); }

void ARMv7ARDebugInterface::identify(bool identify)
{
    QString partName;
    const char *name = nullptr;
    if (!startIdentification(identify, coreName, name, partName))
        return;
    uint32_t value = 0;
    // Power and the OS lock come before the accesses below, which they can hold off. Bit 0 clear
    // means the core is powered down, and bit 0 of DBGPRCR asks for power. If DBGPRSR cannot be
    // read, both steps are skipped.
    if (readCoreDebugRegister(DBGPRSR, value)) {
        if (!(value & 1))
            setDebugRegister(DBGPRCR, 1);
        uint32_t osLock = 0;
        // The lock is released only if both status registers report it; a written value other than
        // the lock key unlocks it.
        if ((value & 0x20) && readCoreDebugRegister(DBGOSLSR, osLock) && (osLock & 2))
            setDebugRegister(DBGOSLAR, 0);
    }
    didr = debugRegister(DBGDIDR);
    logCoreName(name, partName, didr >> 4 & 0xF, didr & 0xF);
    logPairCounts(didr >> 28, didr >> 24 & 0xF, didr >> 20 & 0xF);
    logMessage(debugArchitecture(didr >> 16 & 0xF));
    logMessage(QString::asprintf("DEVID_imp %u nSUSHD_imp %u, PCSR_imp %u, SE_imp %u", didr >> 15 & 1, didr >> 14 & 1,
                                 didr >> 13 & 1, didr >> 12 & 1));
    endIdentificationGroup();
    // Without a debug component base there is no register to enable halting debug in.
    if (coreDebugBase != 0)
        enableHaltingDebug();
    readCycleCounterState();
    unlockTraceComponents();
    sampleClock.start();
}

bool ARMv7ARDebugInterface::isHalted() { return debugRegister(DBGDSCR) & HALTED; }
void ARMv7ARDebugInterface::haltAfterReset(uint32_t delay)
{
    // Bit 0 catches the reset vector and must be set before the reset, so that the core stops at
    // its first instruction. This replaces an earlier mask, which has to be set again afterwards.
    setDebugRegister(DBGVCR, 1);
    pulseResetKeepingHaltingDebug(delay);
    // Also asks for a halt directly, in case the core did not stop on the catch.
    setDebugRegister(DBGDRCR, 1);
    if (!waitForDebugState(ownerStopTimeout()))
        throw HException("Cannot stop processor after reset");
}
