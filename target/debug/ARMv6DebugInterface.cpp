/*
 * Drives an ARM11 core's debug logic through the raw CP14 register accesses that a transport
 * supplies. identify comes first: it reads DBGDIDR, sets how many register pairs
 * setHardwareBreakpoint may hand out and turns on halting debug. A stop is then requestHalt
 * followed by waitForDebugState, which watches DSCR and lets the transport's enterDebugState
 * capture the core and set `halted`; run goes back through exitDebugState. The pair hooks near the
 * end turn a pair index into debug register numbers.
 */
#include "ARMv6DebugInterface.h"

#include "ARMv6Breakpoint.h"

#include "HException.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "target/arm/StoppedAccess.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

#include <algorithm>

namespace {

// Takes the Version field of DBGDIDR (bits 19:16). Values outside 1 to 4 give a null pointer, for
// which identify logs no line, so a new caller has to test the result.
const char *debugArchitecture(uint32_t version)
{
    switch (version) {
    case 1: return "ARMv6, v6 Debug architecture";
    case 2: return "ARMv6, v6.1 Debug architecture";
    case 3: return "ARMv7 Debug architecture - Extended CP14 interface";
    case 4: return "ARMv7 Debug architecture - No Extended CP14 interface";
    default: return nullptr;
    }
}

} // namespace

ARMv6DebugInterface::ARMv6DebugInterface(ARMHardwareTargetInterface *owner) : ARMDebugInterface(owner) {}
ARMv6DebugInterface::~ARMv6DebugInterface() = default;

// The success flag of the raw read is dropped, so callers cannot tell a failed read from a real
// value. The result starts at 0 and stays so unless the transport stores something.
uint32_t ARMv6DebugInterface::rawRegister(uint32_t number)
{
    uint32_t value = 0;
    readDebugRegisterRaw(number, value);
    return value;
}

bool ARMv6DebugInterface::coreIdentified() { return true; }
bool ARMv6DebugInterface::targetConnectionLost() { return false; }

// Read-modify-write, so that only bit 14 is cleared and the other DSCR bits go back as they were
// read.
void ARMv6DebugInterface::releaseDebug() { writeDebugRegisterRaw(DSCR, rawRegister(DSCR) & ~HaltingDebugMode); }

void ARMv6DebugInterface::prepareForReset() { resetDebugInterface(); }
void ARMv6DebugInterface::run() { exitDebugState(); }

void ARMv6DebugInterface::stop()
{
    // requestHalt is empty in this layer, so the stop relies on the transport's override.
    // Returning normally means the core reached debug state within the owner's stop timeout.
    requestHalt();
    if (!waitForDebugState(ownerStopTimeout()))
        throw HException("Cannot stop processor");
}

bool ARMv6DebugInterface::runToAddress(uint32_t address, uint32_t timeout)
{
    // The lambda is the run itself: it restarts the core and reports whether it halted again
    // within the timeout.
    return runToAddressWithPairZero(address, [&] {
        run();
        return waitForDebugState(timeout);
    });
}

void ARMv6DebugInterface::attach() {}

void ARMv6DebugInterface::pollStopped(bool &stopped)
{
    // The short circuit matters: enterDebugState is not called for a core already marked halted,
    // whose captured state would otherwise be read again. `stopped` is only ever set to true here,
    // so the caller must clear it beforehand.
    if (halted || enterDebugState())
        stopped = true;
}

int ARMv6DebugInterface::stopReason()
{
    // Sorts by the DSCR entry code. Codes other than 2 and 5 count as a breakpoint or a halt
    // request, and so does the 0 that this layer's own methodOfEntry returns.
    switch (methodOfEntry()) {
    case 2: return Watchpoint;
    case 5: return VectorCatch;
    default: return BreakpointOrRequest;
    }
}

ARMRangedBreakpoint *ARMv6DebugInterface::setHardwareBreakpoint(uint32_t address, uint32_t length, uint32_t,
                                                                 uint32_t mask, int ignoreCount, uint32_t flags)
{
    if (flags & ARMBreakpoint::Execute) {
        // The value register takes a word address, while the control value is built from the full
        // address. For 0x8002 the pair gets 0x8000, and instructionControl still sees the 2 that
        // tells which halfword is meant.
        const uint32_t n = freePair(breakpointPairsUsed, numBreakpointPairs, "Not enough hardware instruction breakpoints");
        return new ARMv6InstructionBreakpoint(n, this, address & ~3u, instructionControl(address, flags, false),
                                              ignoreCount, flags);
    }
    // A mask of all ones stands for "any data value"; the pair compares addresses, so a request to
    // match data is refused before a pair is taken.
    if (mask != 0xFFFFFFFF)
        throw DebuggerBreakpointFailure("Data valued breakpoints not supported");
    const uint32_t n = freePair(watchpointPairsUsed, numWatchpointPairs, "Not enough hardware data breakpoints");
    // Lengths other than 1, 2 and 4 select no byte, so such a watchpoint never matches.
    return new ARMv6DataBreakpoint(n, this, address & ~3u, watchpointControl(address, length, flags, 0), ignoreCount,
                                   flags);
}

// Marks all pairs as free but writes no debug register; a control register in the core keeps its
// content until it is written again.
void ARMv6DebugInterface::clearHardwareBreakpoints() { breakpointPairsUsed = watchpointPairsUsed = 0; }
bool ARMv6DebugInterface::hasVectorCatch() { return true; }
void ARMv6DebugInterface::setVectorCatch(uint32_t mask) { writeDebugRegisterRaw(DBGVCR, mask); }
// Tells only that a vector was caught (1) or not (0), not which one.
uint32_t ARMv6DebugInterface::vectorCatchReason() { return methodOfEntry() == 5 ? 1 : 0; }
bool ARMv6DebugInterface::stepInterruptsEnabled() { return false; }
void ARMv6DebugInterface::setStepInterruptsEnabled(bool) {}

void ARMv6DebugInterface::writeInstruction(uint32_t address, uint32_t value, bool isWord)
{
    // Lives until the function returns, so that it spans both the CP15 read and the write below.
    const StoppedAccess access(owner);
    // Stays 0 when there is no owner or the core lies outside the ARM1136 to ARM1176 range, which
    // is tested by enumerator order. Otherwise it takes the CP15 control register, which holds the
    // cache enable bits.
    uint32_t control = 0;
    const ARMCoreType type = owner ? owner->coreType() : unknownCoreType;
    if (type >= ARM1136J_S && type <= ARM1176JZF_S)
        readCP15Register(1, 0, 0, 0, control);
    // The two 32s are the data and instruction cache line sizes in bytes, fixed here, whereas the
    // ARMv7 layer works them out from the cache type register.
    writeInstructionKeepingCaches(address, value, isWord, control, 32, 32, false);
}

void ARMv6DebugInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    // Selector 52 defines "setICEBreakerRegister" (51) and 51 "getICEBreakerRegister" (52): the
    // writing one comes first.
    registerScriptSelectors(context, object, {63, 52, 51});
    ARMDebugInterface::registerScriptFunctions(context, object);
}

void ARMv6DebugInterface::callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                             ESValue *result)
{
    serveScriptCall(context, call, id, result, [&](TargetInterfaceHelperFunctions *h) {
        auto arg = [&](int i) { return uint32_t(h->argUnsigned(call, i, 0)); };
        uint32_t value = 0;
        switch (id) {
        case 51:
            // A successful write returns the value passed in, not one read back from the core; a
            // failed access gives undefined, so a script can tell it from 0.
            if (writeDebugRegisterRaw(arg(0), arg(1)))
                h->setNumber(result, arg(1));
            else
                h->setUndefined(result);
            return true;
        case 52:
            if (readDebugRegisterRaw(arg(0), value))
                h->setNumber(result, value);
            else
                h->setUndefined(result);
            return true;
        case 63:
            resetAndStop(arg(0));
            return true;
        case 66:
            return setETMPresence(h, call, hasETM);
        default:
            return false;
        }
    });
}

bool ARMv6DebugInterface::canAttachRunning() { return true; }
bool ARMv6DebugInterface::canCycleCount() { return false; }
uint64_t ARMv6DebugInterface::cycleCount() { return 0; }

bool ARMv6DebugInterface::waitForDebugState(uint32_t timeout)
{
    // The first callback only looks at DSCR; the second captures the core's state and sets
    // `halted`.
    return waitUntilHalted(timeout, [this] { return isHalted(); }, [this] { return enterDebugState(); });
}

uint32_t ARMv6DebugInterface::readDebugRegister(uint32_t number) { return rawRegister(number); }
void ARMv6DebugInterface::writeDebugRegister(uint32_t number, uint32_t value) { writeDebugRegisterRaw(number, value); }
bool ARMv6DebugInterface::etmTraceEnabled() { return hasETM; }

uint32_t ARMv6DebugInterface::readETMRegister(int index)
{
    uint32_t value = 0;
    readETMRegisterRaw(uint32_t(index), value);
    return value;
}

void ARMv6DebugInterface::writeETMRegister(int index, uint32_t value) { writeETMRegisterRaw(uint32_t(index), value); }

uint32_t ARMv6DebugInterface::readRegister(int) { return 0; }
void ARMv6DebugInterface::writeRegister(int, uint32_t) {}

void ARMv6DebugInterface::readData(int count, uint32_t *words)
{
    // A negative count is treated as 0, since it would otherwise put the end of the range before
    // its start.
    std::fill(words, words + std::max(count, 0), 0u);
}

// Asks the core each time, unlike `halted`, which records that its state has been captured. The
// two differ between the halt and enterDebugState.
bool ARMv6DebugInterface::isHalted() { return rawRegister(DSCR) & Halted; }

void ARMv6DebugInterface::resetAndStop(uint32_t delay)
{
    pulseReset(delay, true);
    idle();
    setNSRST(true);
    prepareForReset();
    // DSCR is written whole, so bits set before the reset are not carried over. Halting debug has
    // to be on before stop() waits for debug state.
    writeDebugRegisterRaw(DSCR, HaltingDebugMode);
    stop();
}

uint32_t ARMv6DebugInterface::methodOfEntry() { return 0; }
void ARMv6DebugInterface::clearMethodOfEntry() {}

void ARMv6DebugInterface::setBreakpointUnit(uint32_t n, uint32_t value, uint32_t control)
{
    // The address goes in before the control value, whose bit 0 enables the pair; a pair that was
    // off thus never runs with an old address. For n = 2 the registers are 66 and 82.
    writeDebugRegisterRaw(DBGBVR + n, value);
    writeDebugRegisterRaw(DBGBCR + n, control);
}

// Writing 0 clears the enable bit; the address stays in the value register.
void ARMv6DebugInterface::clearBreakpointUnit(uint32_t n) { writeDebugRegisterRaw(DBGBCR + n, 0); }

void ARMv6DebugInterface::setWatchpointUnit(uint32_t n, uint32_t value, uint32_t control)
{
    // Same order as for breakpoints, with registers 97 and 113 for n = 1.
    writeDebugRegisterRaw(DBGWVR + n, value);
    writeDebugRegisterRaw(DBGWCR + n, control);
}

void ARMv6DebugInterface::clearWatchpointUnit(uint32_t n) { writeDebugRegisterRaw(DBGWCR + n, 0); }
void ARMv6DebugInterface::requestHalt() {}

void ARMv6DebugInterface::identify(bool identify, uint32_t idcode)
{
    // Cleared even when no identification is wanted, so that a halt recorded for an earlier
    // connection is not carried over.
    halted = false;
    if (!identify)
        return;
    TargetInterfaceHelperFunctions *h = helper();
    if (h)
        h->beginGroup("Identifying", false, false, false);
    const uint32_t didr = rawRegister(DBGDIDR);
    logMessage(QString::asprintf("WRPs %u BRPs %u CTX_CMPs %u", didr >> 28, didr >> 24 & 0xF, didr >> 20 & 0xF));
    // The fields hold the number of pairs less one: a top byte of 0x15 gives 6 breakpoint pairs
    // and 2 watchpoint pairs. The log line above prints the raw fields, 5 and 1.
    numBreakpointPairs = (didr >> 24 & 0xF) + 1;
    numWatchpointPairs = (didr >> 28) + 1;
    if (const char *architecture = debugArchitecture(didr >> 16 & 0xF))
        logMessage(architecture);
    logMessage(QString::asprintf("DEVID_imp %u nSUSHD_imp %u, PCSR_imp %u, SE_imp %u", didr >> 15 & 1, didr >> 14 & 1,
                                 didr >> 13 & 1, didr >> 12 & 1));
    logMessage(QString::asprintf("Variant %u, Revision %u", didr >> 4 & 0xF, didr & 0xF));
    if (h)
        h->endGroup(QString());
    writeDebugRegisterRaw(DSCR, rawRegister(DSCR) | HaltingDebugMode);
    rawRegister(DSCR);
    identifyTarget(idcode);
}
