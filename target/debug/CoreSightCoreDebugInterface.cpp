/*
 * Carries out the steps common to several cores by reading and writing numbered debug registers,
 * with numbers and bit masks taken from the layer's `registers` table. Halting, running and state
 * capture are left to the virtual `isHalted`, `run` and `enterDebugState`. Identification fills
 * the state the other methods answer from: the pair counts, the cycle-counter flags and the
 * secure-debug flag. A layer therefore has to go through those steps before breakpoints are
 * allocated or cycle counting is queried.
 */
#include "CoreSightCoreDebugInterface.h"

#include "HException.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"

namespace {

// Word indexes like the numbers in `registers`: 897 is byte offset 0xE04.
constexpr uint32_t DBGAUTHSTATUS = 1006, PMCNTENSET = 768, PMCR = 897;

} // namespace

CoreSightCoreDebugInterface::CoreSightCoreDebugInterface(ARMHardwareTargetInterface *owner,
                                                         const CoreDebugRegisters &registers)
    : CoreSightDebugInterface(owner), registers(registers)
{
}

CoreSightCoreDebugInterface::~CoreSightCoreDebugInterface() = default;

uint32_t CoreSightCoreDebugInterface::debugRegister(uint32_t number)
{
    // The result of the read is not passed on. If the transfer leaves `value` untouched the caller
    // gets 0 and cannot tell it from a register that holds 0; `openSoftwareLock` calls the
    // transport directly because it needs that distinction.
    uint32_t value = 0;
    readCoreDebugRegister(number, value);
    return value;
}

void CoreSightCoreDebugInterface::setDebugRegister(uint32_t number, uint32_t value)
{
    writeCoreDebugRegister(number, value);
}

bool CoreSightCoreDebugInterface::coreIdentified() { return identified; }
void CoreSightCoreDebugInterface::afterReset() {}
void CoreSightCoreDebugInterface::attach() {}

bool CoreSightCoreDebugInterface::runToAddress(uint32_t address, uint32_t timeout)
{
    return runToAddressWithPairZero(address, [&] {
        run();
        return waitForDebugState(timeout);
    });
}

// Frees the pairs in the bookkeeping only; no control register is written, so a comparator that is
// still enabled in the core stays enabled.
void CoreSightCoreDebugInterface::clearHardwareBreakpoints() { breakpointPairsUsed = watchpointPairsUsed = 0; }
bool CoreSightCoreDebugInterface::hasVectorCatch() { return true; }
bool CoreSightCoreDebugInterface::stepInterruptsEnabled() { return false; }
void CoreSightCoreDebugInterface::setStepInterruptsEnabled(bool) {}

bool CoreSightCoreDebugInterface::canAttachRunning() { return true; }
bool CoreSightCoreDebugInterface::canCycleCount() { return hasCycleCounter; }
// Answers from the cached flag, not from the PMU, so code that switches the counter has to keep
// the flag in step.
bool CoreSightCoreDebugInterface::cycleCountEnabled() { return cycleCountOn; }

bool CoreSightCoreDebugInterface::waitForDebugState(uint32_t timeout)
{
    return waitUntilHalted(timeout, [this] { return isHalted(); }, [this] { return enterDebugState(); });
}

uint32_t CoreSightCoreDebugInterface::readDebugRegister(uint32_t number) { return debugRegister(number); }

void CoreSightCoreDebugInterface::writeDebugRegister(uint32_t number, uint32_t value)
{
    setDebugRegister(number, value);
}

// Only the trace bus ID, timestamping and port mask are used; the unnamed arguments have no effect
// on these cores.
void CoreSightCoreDebugInterface::startITMTrace(unsigned traceBusID, int timestamping, uint32_t enableMask, uint32_t,
                                                unsigned, bool, bool, int)
{
    startCoreSightITM(traceBusID, timestamping, enableMask);
}

void CoreSightCoreDebugInterface::stopITMTrace() { stopCoreSightITM(); }
void CoreSightCoreDebugInterface::stopAndReset(uint32_t delay) { haltAfterReset(delay); }
uint32_t CoreSightCoreDebugInterface::methodOfEntry() { return 0; }
void CoreSightCoreDebugInterface::clearMethodOfEntry() {}

bool CoreSightCoreDebugInterface::callSystemBusScriptFunction(const TargetScriptCall &call, int id, ESValue *result)
{
    TargetInterfaceHelperFunctions *h = helper();
    if (h && id == 66 && h->argString(call, 0) == "use_adiv5_AHB") {
        auto arg = [&](int i) { return uint32_t(h->argUnsigned(call, i, 0)); };
        // `argc` includes the property name. A first address of 0x20000000 with size 0x1000 ends
        // at 0x20000FFF; a range reaching the top of memory also works, because the unsigned sum
        // wraps to 0 before the 1 is subtracted. Any other count applies the setting to the whole
        // 32-bit space.
        if (call.argc == 4)
            setSystemBusRange(arg(1), arg(2), arg(2) + arg(3) - 1);
        else
            setSystemBusRange(arg(1), 0, 0xFFFFFFFF);
        h->setUndefined(result);
        return true;
    }
    return callResetAndPortScriptFunction(call, id, result);
}

void CoreSightCoreDebugInterface::prepareForReset()
{
    resetDebugInterface();
    // The read is made for its side effect: it empties the transmit register, so that a word left
    // from before the reset is not taken for new data. The value is dropped.
    if (debugRegister(registers.statusControl) & registers.transmitFull)
        debugRegister(registers.transmitData);
}

// `stopped` is only ever set to true, so the caller must clear it beforehand. A core already
// marked halted is not entered again, and the PC is sampled only while the core runs.
void CoreSightCoreDebugInterface::pollStopped(bool &stopped)
{
    if (halted || enterDebugState())
        stopped = true;
    else if (pcSamplingEnabled())
        addPipelinePCSample(debugRegister(registers.pcSample));
}

// The control word, which holds the enable bit, goes last so that a disabled pair is not switched
// on with an old address. With first registers 256 and 258 and a stride of 4, pair 2 uses 264 and
// 266.
void CoreSightCoreDebugInterface::setBreakpointUnit(uint32_t n, uint32_t value, uint32_t control)
{
    setDebugRegister(registers.breakpointValue + registers.pairStride * n, value);
    setDebugRegister(registers.breakpointControl + registers.pairStride * n, control);
}

void CoreSightCoreDebugInterface::clearBreakpointUnit(uint32_t n)
{
    setDebugRegister(registers.breakpointControl + registers.pairStride * n, 0);
}

void CoreSightCoreDebugInterface::setWatchpointUnit(uint32_t n, uint32_t value, uint32_t control)
{
    setDebugRegister(registers.watchpointValue + registers.pairStride * n, value);
    setDebugRegister(registers.watchpointControl + registers.pairStride * n, control);
}

void CoreSightCoreDebugInterface::clearWatchpointUnit(uint32_t n)
{
    setDebugRegister(registers.watchpointControl + registers.pairStride * n, 0);
}

// Without a system bus access port the configured ranges are not consulted at all.
bool CoreSightCoreDebugInterface::useSystemBus(uint32_t address, unsigned size)
{
    return hasSystemBusAccessPort() && systemBusRanges.useSystemBus(address, size, registers.systemBusSizeMask);
}

void CoreSightCoreDebugInterface::setSystemBusRange(uint32_t use, uint32_t first, uint32_t last)
{
    systemBusRanges.setSystemBusRange(use, first, last);
}

// On false, `name` and `partName` are left untouched and the caller must skip the remaining steps.
// On true, the log group is open and needs a matching `endIdentificationGroup`. `coreIdentified`
// answers true from the start of the sequence, not from its end.
bool CoreSightCoreDebugInterface::startIdentification(bool identify, const char *(*nameOfKind)(uint32_t),
                                                      const char *&name, QString &partName)
{
    halted = false;
    identified = identify;
    if (!identify)
        return false;
    name = beginCoreIdentification(nameOfKind, partName);
    openSoftwareLock();
    return true;
}

void CoreSightCoreDebugInterface::endIdentificationGroup()
{
    if (TargetInterfaceHelperFunctions *h = helper())
        h->endGroup(QString());
}

void CoreSightCoreDebugInterface::openSoftwareLock()
{
    uint32_t value = 0;
    // Status 3 means that a lock is present (bit 0) and closed (bit 1). With 0 or 1 there is
    // nothing to open. While the lock is closed the component ignores writes to its other
    // registers, so this has to precede them.
    if (readCoreDebugRegister(registers.lockStatus, value) && value == 3)
        setDebugRegister(registers.lockAccess, 0xC5ACCE55);
}

void CoreSightCoreDebugInterface::logCoreName(const char *name, const QString &partName, uint32_t revision,
                                              uint32_t patch)
{
    const QString text = QString::asprintf("Cortex-%s r%up%u", name, revision, patch).left(127);
    logMessage(text);
    identificationText = partName.isEmpty() ? text : partName;
    // Bits 7:4 hold two 2-bit fields for secure invasive and non-invasive debug, and both must
    // read 3, implemented and enabled. 0xFF qualifies; 0xAF does not, since its fields read 2,
    // implemented but disabled.
    secureDebugAvailable = (debugRegister(DBGAUTHSTATUS) >> 4 & 0xF) == 0xF;
}

// The arguments are raw ID fields, one less than the number of pairs. Fields of 3 and 5 are logged
// as they are but kept as 4 watchpoint and 6 breakpoint pairs, the limits that `newPairBreakpoint`
// allocates within.
void CoreSightCoreDebugInterface::logPairCounts(uint32_t watchpoints, uint32_t breakpoints,
                                                uint32_t contextComparators)
{
    logMessage(QString::asprintf("WRPs %u BRPs %u CTX_CMPs %u", watchpoints, breakpoints, contextComparators));
    numBreakpointPairs = breakpoints + 1;
    numWatchpointPairs = watchpoints + 1;
}

void CoreSightCoreDebugInterface::enableHaltingDebug()
{
    // Read-modify-write keeps the other control bits. The read-back is the actual test, because a
    // core that does not permit debug drops the bit without reporting an error.
    setDebugRegister(registers.statusControl, debugRegister(registers.statusControl) | registers.haltingDebugEnable);
    if (!(debugRegister(registers.statusControl) & registers.haltingDebugEnable))
        throw HException("Failed to set halt mode debug - is DBGEN enabled?");
}

void CoreSightCoreDebugInterface::readCycleCounterState()
{
    if (hasPMU()) {
        hasCycleCounter = true;
        // Counting needs both the PMU's global enable (PMCR bit 0) and the cycle counter's own
        // enable (PMCNTENSET bit 31). Without a PMU both flags keep their earlier values.
        cycleCountOn = (readPMURegister(PMCR) & 1) && (readPMURegister(PMCNTENSET) & 0x80000000);
    }
}

// Halting debug is set after the pulse because the reset can clear it. Unlike
// `enableHaltingDebug`, this does not read the bit back, so a refusal goes unreported.
void CoreSightCoreDebugInterface::pulseResetKeepingHaltingDebug(uint32_t delay)
{
    pulseReset(delay, false);
    resetDebugInterface();
    setDebugRegister(registers.statusControl, debugRegister(registers.statusControl) | registers.haltingDebugEnable);
}
