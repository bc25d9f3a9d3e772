/*
 * Drives the debug registers of an M-profile core to connect, halt, step, reset, set breakpoints
 * and DWT tracepoints, and maintain caches. identify has to run first, because it reads the CPUID
 * and fills in the comparator counts, FPB revision, armv8M and cache flags that other methods
 * test. Breakpoint requests pass to createBreakpoint, whose register accesses come back through
 * writeUnitRegister and readUnitRegister. The halted flag decides whether a poll still has to
 * enter debug state and whether the stored cache enables are relied on. After a reset, afterReset
 * puts back the FPB enable and TRCENA.
 */
#include "ARMv7MDebugInterface.h"

#include "ARMv7MDataBreakpoint.h"
#include "ARMv7MTracepoint.h"

#include "HException.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "base/loadfile/MemorySegmentList.h"
#include "target/arm/ARMRegisters.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

#include <QElapsedTimer>

namespace {

// The core ignores a DHCSR write whose upper half is not this key, and on reads those bits are
// status. Code that keeps the control bits therefore masks the value read with 0xFFFF before
// adding the key. DebugKey | 3 is 0xA05F0003, which sets C_DEBUGEN and C_HALT.
constexpr uint32_t DebugKey = 0xA05F0000;
constexpr uint32_t VC_CORERESET = 1, TRCENA = 0x01000000;
// DFSR bits are sticky and are cleared by writing a one, so stopReason writes back just the bit it
// has handled.
constexpr uint32_t DFSR_HALTED = 1, DFSR_BKPT = 2, DFSR_DWTTRAP = 4, DFSR_VCATCH = 8;
constexpr uint32_t DWT_COMP0 = 0xE0001020, FP_COMP0 = 0xE0002008;
constexpr uint32_t LockAccess = 0xFB0, LockStatus = 0xFB4, UnlockKey = 0xC5ACCE55;
constexpr uint32_t StateRegister = 32;  // the register file's execution-state word
constexpr uint32_t NonSecureState = 2;

bool isMProfileKind(uint32_t kind)
{
    // Kind 0 is not accepted, so identify deals with it before asking.
    return kind == 1 || kind == 2 || kind == 3 || (kind >= 11 && kind <= 14);
}

} // namespace

ARMv7MDebugInterface::ARMv7MDebugInterface(ARMHardwareTargetInterface *owner) : CoreSightDebugInterface(owner) {}
ARMv7MDebugInterface::~ARMv7MDebugInterface() = default;

ARMETMTracepoint *ARMv7MDebugInterface::setTracepoint(uint32_t address, uint32_t length, uint32_t dataValue,
                                                      uint32_t dataMask, int ignoreCount, uint32_t flags)
{
    // All the capability checks come before the comparator is taken, so a refusal here leaves the
    // used masks alone.
    if (flags & (ARMBreakpoint::TraceInclude | ARMBreakpoint::TraceExclude))
        throw DebuggerBreakpointFailure("Trace include/exclude ranges not supported.");
    const bool startOrStop = flags & ARMBreakpoint::TracepointMask;
    if (startOrStop && !etmTraceEnabled() && !hasMTBDWT())
        throw DebuggerBreakpointFailure("Trace start/stop not supported.");
    if ((flags & ARMBreakpoint::TraceData) && !itmTraceEnabled())
        throw DebuggerBreakpointFailure("Trace data not supported.");
    // The unique_ptr gives the comparator back through the destructor if a later step throws. A
    // nonzero mtbDwtBase takes the unit from the trace buffer's DWT instead of the core's.
    std::unique_ptr<ARMv7MDataBreakpoint> unit(
        createV7DataBreakpoint(address, length, dataValue, dataMask, ignoreCount, flags, mtbDwtBase));
    // The watchpoint functions 4-7 become the ETM triggers 8-11.
    if (startOrStop && etmTraceEnabled())
        unit->functionValue += 4;
    return adoptTracepoint(std::make_unique<ARMv7MTracepoint>(std::move(unit)));
}

void ARMv7MDebugInterface::clearTracepoint(ARMETMTracepoint *tracepoint)
{
    // The cast gives null for a null pointer as well as for another kind of tracepoint, and both
    // are left alone.
    auto *comparator = dynamic_cast<ARMv7MTracepoint *>(tracepoint);
    if (!comparator)
        return;
    if (etmTraceEnabled() && comparator->isStartOrStop()) {
        // Start bits occupy the lower half of the register and stop bits the upper half, so a stop
        // on comparator 2 is bit 18.
        const int bit = comparator->comparator + (comparator->flags & ARMBreakpoint::TraceStop ? 16 : 0);
        if (etmV4)
            clearETMRegisterBit(35, bit);
        else
            ARMETMInterface::clearRegisterBit(ARMETMInterface::ETMTESSEICR, bit);
    }
    comparator->removeFromTarget();
    // Release comes last because the steps above still read the tracepoint and its comparator.
    releaseTracepoint(tracepoint);
}

bool ARMv7MDebugInterface::isComparatorTracepoint(const ARMETMTracepoint *tracepoint) const
{
    return dynamic_cast<const ARMv7MTracepoint *>(tracepoint) != nullptr;
}

int ARMv7MDebugInterface::tracepointComparator(const ARMETMTracepoint *tracepoint) const
{
    auto *comparator = dynamic_cast<const ARMv7MTracepoint *>(tracepoint);
    // 0 is also a valid comparator index, so isComparatorTracepoint is what tells the two cases
    // apart.
    return comparator ? int(comparator->dwtUnit().unitIndex) : 0;
}

bool ARMv7MDebugInterface::coreIdentified() { return identified; }

bool ARMv7MDebugInterface::targetConnectionLost()
{
    try {
        uint32_t value = 0;
        // A failed read, a CPUID different from the one identify stored, and an exception all
        // count as a lost connection.
        return !readWords(CPUID, 1, &value) || value != cpuid;
    } catch (const HException &) {
        return true;
    }
}

void ARMv7MDebugInterface::releaseDebug()
{
    writeWord(DEMCR, 0);
    writeWord(DHCSR, DebugKey | (readWord(DHCSR) & 0xFFFF));
}

void ARMv7MDebugInterface::prepareForReset() { resetDebugInterface(); }

void ARMv7MDebugInterface::afterReset()
{
    writeWord(FP_CTRL, 3);
    // Overwriting DEMCR also drops the reset vector catch that haltAfterReset armed, so the next
    // reset is not caught.
    writeWord(DEMCR, TRCENA);
    // Clears the sticky catch bit left by the reset; otherwise the next stopReason would report a
    // vector catch.
    writeWord(DFSR, DFSR_VCATCH);
}

void ARMv7MDebugInterface::run() { exitDebugState(false); }

void ARMv7MDebugInterface::sendStopRequest(bool step)
{
    if (step)
        exitDebugState(true);
    else
        writeWord(DHCSR, DebugKey | 3);
}

bool ARMv7MDebugInterface::requestStop(bool step)
{
    sendStopRequest(step);
    return false;
}

bool ARMv7MDebugInterface::stopAfterRequest(bool step)
{
    // requestStop returns false here, so the result comes from waiting for the halt;
    // enterDebugState would be called directly only if the request reported an immediate stop.
    return (requestStop(step) && enterDebugState()) || waitForDebugState(stopTimeout());
}

void ARMv7MDebugInterface::singleStep()
{
    if (!stopAfterRequest(true))
        throw HException("Cannot single step");
}

void ARMv7MDebugInterface::stop()
{
    if (!stopAfterRequest(false))
        throw HException("Cannot stop processor");
}

bool ARMv7MDebugInterface::runToAddress(uint32_t address, uint32_t timeout)
{
    // A revision-0 FPB cannot match addresses from 0x20000000 up, so a DWT PC match stands in for
    // it there. Either way comparator 0 is borrowed without consulting the used masks, so its
    // contents are saved first and written back on every path.
    const bool useDWT = fpbRevision == 0 && address >= FPBv1Limit;
    uint32_t saved[3] = {0, 0, 0};
    if (useDWT) {
        readWords(DWT_COMP0, 3, saved);
        // The three words go to the COMP, MASK and FUNCTION registers: the address without its
        // Thumb bit, no ignored address bits, and function 4 for a PC match.
        const uint32_t pcMatch[3] = {address & ~1u, 0, 4};
        writeWords(DWT_COMP0, 3, pcMatch);
    } else {
        saved[0] = readWord(FP_COMP0);
        uint32_t comparator = address | 1;
        // Revision 0 compares a word address and uses the top two bits to pick the halfword: 0x100
        // becomes 0x40000101 and 0x102 becomes 0x80000103. Later revisions take the address itself
        // with bit 0 as the enable.
        if (fpbRevision == 0)
            comparator |= address & 2 ? 0x80000000 : 0x40000000;
        writeWord(FP_COMP0, comparator);
    }
    bool stopped = false;
    try {
        run();
        stopped = waitForDebugState(timeout);
    } catch (...) {
        // The borrowed comparator goes back whatever happened.
        useDWT ? (void)writeWords(DWT_COMP0, 3, saved) : writeWord(FP_COMP0, saved[0]);
        throw;
    }
    if (useDWT)
        writeWords(DWT_COMP0, 3, saved);
    else
        writeWord(FP_COMP0, saved[0]);
    // True means that the core halted within the timeout, not that it reached the address; another
    // breakpoint may have stopped it.
    return stopped;
}

void ARMv7MDebugInterface::attach()
{
    resetDebugInterface();
    writeWord(FP_CTRL, 3);
    writeWord(DEMCR, TRCENA);
    if (!halted && isHalted())
        enterDebugState();
}

void ARMv7MDebugInterface::pollStopped(bool &stopped)
{
    // When the core is running, stopped is left as the caller set it, and a PC sample is taken if
    // sampling is on.
    if (halted) {
        stopped = true;
    } else if (isHalted()) {
        enterDebugState();
        stopped = true;
    } else if (pcSamplingEnabled()) {
        // The addition turns an even sample odd, and a reading of 0xFFFFFFFF wraps to 0.
        addTraceSample(sampleTime(), readWord(DWT_PCSR) + 1);
    }
}

int ARMv7MDebugInterface::stopReason()
{
    // Cleared first so that vectorCatchReason does not return the cause of an earlier stop. Vector
    // catch is tested ahead of the other bits, so it wins when several are set.
    vectorCatchInfo = 0;
    const uint32_t dfsr = readWord(DFSR);
    if (dfsr & DFSR_VCATCH) {
        writeWord(DFSR, DFSR_VCATCH);
        vectorCatchInfo = owner ? owner->cortexMVectorCatchReason() : 0;
        return VectorCatch;
    }
    if (dfsr & DFSR_DWTTRAP) {
        writeWord(DFSR, DFSR_DWTTRAP);
        return Watchpoint;
    }
    if (dfsr & DFSR_BKPT)
        writeWord(DFSR, DFSR_BKPT);
    else if (dfsr & DFSR_HALTED)
        writeWord(DFSR, DFSR_HALTED);
    return BreakpointOrRequest;
}

bool ARMv7MDebugInterface::canSetHardwareBreakpointAt(uint32_t address)
{
    if (address < FPBv1Limit || fpbRevision != 0)
        return true;
    if (!owner)
        return false;
    // Above the limit a revision-0 FPB is no help and createBreakpoint falls back to the DWT. That
    // is offered only where the memory map has a segment with some access.
    const MemorySegment *segment = owner->memorySegments().find(address);
    return segment && segment->access() != 0;
}

ARMRangedBreakpoint *ARMv7MDebugInterface::setHardwareBreakpoint(uint32_t address, uint32_t length, uint32_t value,
                                                                  uint32_t mask, int ignoreCount, uint32_t flags)
{
    return createBreakpoint(address, length, value, mask, ignoreCount, flags);
}

void ARMv7MDebugInterface::clearHardwareBreakpoints() { clearAllUnits(); }
void ARMv7MDebugInterface::commWriteWords(uint32_t, const uint32_t *, uint32_t, bool) {}
void ARMv7MDebugInterface::commReadWords(uint32_t, uint32_t *, uint32_t) {}
bool ARMv7MDebugInterface::commDataAvailable() { return false; }
bool ARMv7MDebugInterface::hasVectorCatch() { return true; }

void ARMv7MDebugInterface::setVectorCatch(uint32_t mask)
{
    writeWord(DEMCR, mask | (readWord(DEMCR) & ~0xFF1u));
}

uint32_t ARMv7MDebugInterface::vectorCatchReason() { return vectorCatchInfo; }
bool ARMv7MDebugInterface::stepInterruptsEnabled() { return false; }
void ARMv7MDebugInterface::setStepInterruptsEnabled(bool) {}

void ARMv7MDebugInterface::writeInstruction(uint32_t address, uint32_t value, bool isWord)
{
    ARMDebugInterface::writeInstruction(address, value, isWord);
    // Without this the core could go on fetching the old instruction from its cache after a
    // breakpoint is written or removed.
    invalidateInstructionCache();
}

void ARMv7MDebugInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    registerScriptSelectors(context, object, {62, 64, 63, 69, 70});
    CoreSightDebugInterface::registerScriptFunctions(context, object);
}

void ARMv7MDebugInterface::callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                              ESValue *result)
{
    TargetInterfaceHelperFunctions *h = helper();
    // Arguments can be read only through the helper, so without one the call goes straight to the
    // base class.
    if (!h) {
        CoreSightDebugInterface::callScriptFunction(context, call, id, result);
        return;
    }
    auto arg = [&](int i) { return uint32_t(h->argUnsigned(call, i, 0)); };
    if (id == 64) {
        stopAndReset(arg(0));
        return;
    }
    if (id == 66 && h->argString(call, 0) == "use_adiv5_APB") {
        // Both ends are inclusive, as outsideAPBRanges expects: start 0xE0040000 with size 0x1000
        // is stored with the end 0xE0040FFF.
        apbRanges.push_back({arg(1), arg(1) + arg(2) - 1});
        h->setUndefined(result);
        return;
    }
    if (callResetAndPortScriptFunction(call, id, result))
        return;
    CoreSightDebugInterface::callScriptFunction(context, call, id, result);
}

bool ARMv7MDebugInterface::canAttachRunning() { return true; }
bool ARMv7MDebugInterface::canCycleCount() { return hasCycleCounter; }
bool ARMv7MDebugInterface::cycleCountEnabled() { return cycleCountOn; }

void ARMv7MDebugInterface::enableCycleCount(bool enable, bool reset)
{
    if (enable) {
        const uint32_t demcr = peekWord(DEMCR);
        // TRCENA must be on before the DWT registers are used, so it comes ahead of DWT_CTRL.
        // Disabling leaves it on, since the DWT comparators depend on it too.
        if (!(demcr & TRCENA))
            pokeWord(DEMCR, demcr | TRCENA);
        const uint32_t control = peekWord(DWT_CTRL);
        if (!(control & 1))
            pokeWord(DWT_CTRL, control | 1);
        // A reset request counts only together with enable; turning the counter off keeps its
        // value.
        if (reset)
            pokeWord(DWT_CYCCNT, 0);
    } else {
        pokeWord(DWT_CTRL, peekWord(DWT_CTRL) & ~1u);
    }
    cycleCountOn = enable;
}

// The register has 32 bits, so the count wraps to 0 after 0xFFFFFFFF despite the wider return
// type.
uint64_t ARMv7MDebugInterface::cycleCount() { return readWord(DWT_CYCCNT); }

bool ARMv7MDebugInterface::waitForDebugState(uint32_t timeout)
{
    return waitUntilHalted(timeout, [this] { return isHalted(); }, [this] { return enterDebugState(); });
}

// The number is the offset within the private peripheral region: 0xEDF0 addresses 0xE000EDF0.
uint32_t ARMv7MDebugInterface::readDebugRegister(uint32_t number) { return peekWord(0xE0000000 | number); }
void ARMv7MDebugInterface::writeDebugRegister(uint32_t number, uint32_t value) { pokeWord(0xE0000000 | number, value); }

QString ARMv7MDebugInterface::securityStateText()
{
    // The state register is consulted only when the core is halted; in the other cases the text is
    // empty.
    if (!secureDebugAvailable || !isHalted() || !owner)
        return QString();
    return owner->armRegisters()->registerValue(StateRegister) & NonSecureState ? "Non-Secure State"
                                                                                 : "Secure State";
}

void ARMv7MDebugInterface::identify(bool identify, bool connectWithReset, bool connectWithStop)
{
    halted = false;
    identified = identify;
    if (!identify)
        return;
    if (connectWithReset || connectWithStop) {
        // Debug is enabled and the reset catch armed before the reset line is driven, so that the
        // core can stop at its first instruction.
        writeWord(DHCSR, DebugKey | 3);
        writeWord(DEMCR, VC_CORERESET);
        if (connectWithReset)
            setNSRST(true);
        // The connection goes on whether or not the core halted; the next poll tells which.
        waitForDebugState(stopTimeout());
    }
    const QString partName = owner ? owner->runGetPartNameScript() : QString();
    TargetInterfaceHelperFunctions *h = helper();
    if (h)
        h->beginGroup("Identifying", false, false, false);
    // Closes the open log group before throwing, so later messages do not end up inside it.
    auto fail = [h](const char *group, const char *text) {
        if (h)
            h->endGroup(group);
        throw HException(text);
    };
    walkComponents();
    // A missing core component is tolerated only when the project says the target is a Cortex-M1.
    if (coreKind == 0 && !(owner && owner->coreType() == Cortex_M1))
        fail("Can't find debug component in ROM table", "Can't find debug component in ROM table");
    if (coreKind != 0 && !isMProfileKind(coreKind))
        fail("Core type mismatch", "Detected core type doesn't agree with debug interface type project property");

    readDebugWords(CPUID, 1, &cpuid);
    QString name;
    // CPUID 0x412FC230 has variant 2, part 0xC23 and revision 0, and so becomes "Cortex-M3 r2p0".
    const uint32_t revision = cpuid & 0xF, variant = cpuid >> 20 & 0xF, part = cpuid >> 4 & 0xFFF;
    if ((cpuid >> 8 & 0xFF) == 0xC2)
        name = QString::asprintf("Cortex-M%u r%up%u", cpuid >> 4 & 0xF, variant, revision);
    else if ((cpuid >> 8 & 0xFF) == 0xC6)
        name = QString::asprintf("Cortex-M0+ r%up%u", variant, revision);
    else if (part == 0xD20)
        name = QString::asprintf("Cortex-M23 r%dp%d", int(variant), int(revision));
    else if (part == 0xD21)
        name = QString::asprintf("Cortex-M33 r%dp%d", int(variant), int(revision));
    else if (part == 0xD22)
        name = QString::asprintf("Cortex-M55 r%dp%d", int(variant), int(revision));
    else
        name = QString::asprintf("CPUID 0x%08x", cpuid);
    logMessage(name.left(127));
    // Must be set before logSecurityExtension runs, because that method may append to it.
    identificationText = partName.isEmpty() ? name.left(127) : partName;

    secureDebugAvailable = securityExtension = false;
    // The first mask ignores bit 4 and so covers parts 0xD20 and 0xD21; the second test adds
    // 0xD22. Only these take the ARMv8-M breakpoint path and have their security state read.
    if ((cpuid & 0xFFE0) == 0xD200 || (cpuid & 0xFFF0) == 0xD220) {
        uint32_t authentication = 0;
        readDebugWords(DAUTHSTATUS, 1, &authentication);
        logSecurityExtension(authentication);
        uint32_t mvfr1 = 0;
        readDebugWords(MVFR1, 1, &mvfr1);
        hasMVE = (mvfr1 >> 8 & 0xF) != 0;
        armv8M = true;
    } else {
        hasMVE = armv8M = false;
    }

    const uint32_t fpCtrl = readWord(FP_CTRL);
    // An FP_CTRL value of 0x10000080 means revision 1 with 8 code comparators. These fields steer
    // createBreakpoint and runToAddress.
    fpbRevision = fpCtrl >> 28;
    numCodeComparators = fpCtrl >> 4 & 0xF;
    const uint32_t dwtCtrl = readWord(DWT_CTRL);
    numWatchpoints = dwtCtrl >> 28;
    logMessage(QString::asprintf("Num Breakpoints %u", numCodeComparators));
    logMessage(QString::asprintf("Num Watchpoints %u", numWatchpoints));
    if (h)
        h->endGroup(QString());
    // Bit 25 of DWT_CTRL is set when the cycle counter is not implemented.
    hasCycleCounter = coreKind != 1 && !(dwtCtrl & (1u << 25));

    if (coreDebugBase != 0) {
        writeWord(DHCSR, DebugKey | 1 | (readWord(DHCSR) & 0xFFFF));
        writeWord(FP_CTRL, 3);
        // Zeroing each comparator disables breakpoints that an earlier session may have left in
        // the unit.
        for (uint32_t n = 0; n < numCodeComparators; ++n)
            writeWord(FP_COMP0 + 4 * n, 0);
        // Takes over the counter's present state instead of changing it; it counts only with both
        // TRCENA and its own enable bit set.
        if (hasCycleCounter)
            cycleCountOn = (readWord(DEMCR) & TRCENA) && (readWord(DWT_CTRL) & 1);
    }
    for (uint32_t base : {etmBase, etbBase, funnelBase, tpiuBase, itmBase, swoBase}) {
        // A zero base means no such component; writing the key anyway would land at address 0xFB0.
        if (base == 0)
            continue;
        uint32_t status = 0;
        readDebugWords(base + LockStatus, 1, &status);
        writeDebugWords(base + LockAccess, 1, &UnlockKey);
    }
    const uint32_t cachedPart = cpuid >> 4 & 0xFFF;
    // Cleared first so that connecting to a core without caches does not keep flags from the
    // previous one. In CLIDR bit 0 reports a level 1 instruction cache and bit 1 a data cache, so
    // 3 sets both.
    hasInstructionCache = hasDataCache = false;
    if (cachedPart == 0xC27 || cachedPart == 0xD21 || cachedPart == 0xD22) {
        uint32_t clidr = 0;
        readDebugWords(CLIDR, 1, &clidr);
        hasInstructionCache = clidr & 1;
        hasDataCache = clidr & 2;
        if (hasInstructionCache || hasDataCache)
            readCacheEnables();
    }
    sampleClock.start();
}

void ARMv7MDebugInterface::logSecurityExtension(uint32_t authentication)
{
    // Bits 7:4 hold the two Secure fields, and Secure access needs both to read 3. With 0xAF they
    // are 0xA: the extension exists, Secure debug is not available, and " (NS Only)" is appended.
    secureDebugAvailable = (authentication >> 4 & 0xF) == 0xF;
    securityExtension = (authentication >> 4 & 0xF) != 0;
    if (!securityExtension) {
        logMessage("Security Extension not implemented");
        return;
    }
    struct Field
    {
        unsigned shift;
        const char *prohibited, *allowed;
    };
    const Field fields[] = {
        {6, "Security Extension implemented and Secure non-invasive debug prohibited",
         "Security Extension implemented and Secure non-invasive debug allowed"},
        {4, "Security Extension implemented and Secure invasive debug prohibited",
         "Security Extension implemented and Secure invasive debug allowed"},
        {2, "Non-secure non-invasive debug prohibited", "Non-secure non-invasive debug allowed"},
        {0, "Non-secure invasive debug prohibited", "Non-secure invasive debug allowed"},
    };
    for (const Field &field : fields) {
        // Each field is two bits, 2 for prohibited and 3 for allowed; other values log nothing.
        const uint32_t value = authentication >> field.shift & 3;
        if (value == 2)
            logMessage(field.prohibited);
        else if (value == 3)
            logMessage(field.allowed);
        if (field.shift == 4 && value == 2)
            identificationText += " (NS Only)";
    }
}

bool ARMv7MDebugInterface::isHalted() { return readWord(DHCSR) & S_HALT; }

void ARMv7MDebugInterface::stopAndReset(uint32_t delay) { haltAfterReset(delay); }

void ARMv7MDebugInterface::haltAfterReset(uint32_t delay)
{
    // The catch is armed before the pulse so that the core halts on leaving reset. This write also
    // turns TRCENA off until afterReset restores it.
    writeWord(DEMCR, VC_CORERESET);
    pulseReset(delay, false);
    resetDebugInterface();
    writeWord(DHCSR, DebugKey | 3);
    if (!waitForDebugState(1000))
        throw HException("Cannot halt target after reset");
    writeWord(DEMCR, VC_CORERESET);
    // The upper half 0x05FA is the key AIRCR requires; bit 0 requests a local reset of the core,
    // which the catch armed just above stops.
    writeWord(AIRCR, 0x05FA0001);
    if (!waitForDebugState(1000))
        throw HException("Cannot halt target after software reset");
}

void ARMv7MDebugInterface::writeUnitRegister(uint32_t address, uint32_t value) { writeWord(address, value); }
uint32_t ARMv7MDebugInterface::readUnitRegister(uint32_t address) { return readWord(address); }

void ARMv7MDebugInterface::writeUnitRegisters(uint32_t address, const uint32_t *words)
{
    // Three words cover one DWT comparator's COMP, MASK and FUNCTION registers.
    writeWords(address, 3, words);
}

bool ARMv7MDebugInterface::hasSecurityExtension() const { return securityExtension; }

bool ARMv7MDebugInterface::outsideAPBRanges(uint32_t address) const
{
    for (const auto &range : apbRanges)
        if (address >= range.first && address <= range.second)
            return false;
    return true;
}

bool ARMv7MDebugInterface::selectBankedSCSView(uint32_t &address)
{
    // A false result means DSCSR was not touched. After true, restoreSCSBankSelection has to
    // follow, or later accesses would keep using the selected bank.
    if (!armv8M || !secureDebugAvailable)
        return false;
    uint32_t select = 0;
    if (address >= 0xE000E000 && address <= 0xE000EFFF) {
        // Bit 0 turns bank selection on and bit 1 chooses the Secure bank. Bit 17 is set so that
        // the write leaves the core's current security state unchanged.
        select = 0x20003;
    } else if (address >= 0xE002E000 && address <= 0xE002EFFF) {
        select = 0x20001;
        // The Non-secure alias is folded onto the normal address, since the bank is now chosen by
        // DSCSR: 0xE002ED14 becomes 0xE000ED14.
        address &= ~(1u << 17);
    } else {
        return false;
    }
    writeDebugWords(DSCSR, 1, &select);
    return true;
}

void ARMv7MDebugInterface::restoreSCSBankSelection()
{
    // With the select bits at zero, the bank follows the core's own security state again.
    const uint32_t keyOnly = 0x20000;
    writeDebugWords(DSCSR, 1, &keyOnly);
}

void ARMv7MDebugInterface::readCacheEnables()
{
    uint32_t ccr = 0;
    readDebugWords(CCR, 1, &ccr);
    takeCacheEnables(ccr);
}

void ARMv7MDebugInterface::takeCacheEnables(uint32_t ccr)
{
    dataCacheEnabled = ccr & (1u << 16);
    instructionCacheEnabled = ccr & (1u << 17);
}

void ARMv7MDebugInterface::invalidateInstructionCache()
{
    // The stored enable flag rules out the work only while the core is halted; running code may
    // change the enable at any time, so the operation is then issued regardless.
    if (!hasInstructionCache || (halted && !instructionCacheEnabled))
        return;
    const uint32_t zero = 0;
    writeDebugWords(ICIALLU, 1, &zero);
}

void ARMv7MDebugInterface::maintainDataCacheRange(uint32_t reg, uint32_t address, uint32_t length)
{
    const bool cacheable = (address >= 0x20000000 && address <= 0x3FFFFFFF) ||
                           (address >= 0x60000000 && address <= 0xDFFFFFFF);
    if (!hasDataCache || !cacheable || (halted && !dataCacheEnabled) || length == 0)
        return;
    // The length is rounded up to whole 32-byte lines: 33 bytes take (33 + 31) / 32 = 2
    // operations.
    for (uint32_t line = 0; line < (length + 31) / 32; ++line) {
        const uint32_t lineAddress = address + 32 * line;
        writeDebugWords(reg, 1, &lineAddress);
    }
}

void ARMv7MDebugInterface::cleanDataCacheRange(uint32_t a, uint32_t n) { maintainDataCacheRange(DCCMVAC, a, n); }
void ARMv7MDebugInterface::invalidateDataCacheRange(uint32_t a, uint32_t n) { maintainDataCacheRange(DCIMVAC, a, n); }

void ARMv7MDebugInterface::cleanInvalidateDataCacheRange(uint32_t a, uint32_t n)
{
    maintainDataCacheRange(DCCIMVAC, a, n);
}

void ARMv7MDebugInterface::cleanInvalidateDataCache()
{
    if (!hasDataCache || (halted && !dataCacheEnabled))
        return;
    const uint32_t level1Data = 0;
    // CCSIDR describes whichever cache CSSELR selects, so the selection has to be written before
    // the read.
    writeDebugWords(CSSELR, 1, &level1Data);
    uint32_t ccsidr = 0;
    readDebugWords(CCSIDR, 1, &ccsidr);
    // Both fields hold the count minus one, which is why the loops below start from sets + 1 and
    // ways + 1.
    const uint32_t sets = ccsidr >> 13 & 0x7FFF, ways = ccsidr >> 3 & 0x3FF;
    // The line size field is log2 of the words per line minus 2, so adding 4 gives log2 of the
    // bytes: field 1 means 32-byte lines and a shift of 5.
    const uint32_t setShift = (ccsidr & 7) + 4;
    // A direct-mapped cache has no way field.
    const uint32_t wayShift = ways ? uint32_t(__builtin_clz(ways)) : 32;
    // Visits each set and way once. With 128 sets, 4 ways and 32-byte lines the way shift is 30,
    // so the first word written is 127 << 5 | 3 << 30, or 0xC0000FE0.
    for (uint32_t set = sets + 1; set-- > 0;)
        for (uint32_t way = ways + 1; way-- > 0;) {
            const uint32_t setWay = set << setShift | (wayShift < 32 ? way << wayShift : 0);
            writeDebugWords(DCCISW, 1, &setWay);
        }
}
