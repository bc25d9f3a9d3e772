/*
 * Controls an ARM core through its EmbeddedICE registers: stopping, restarting, resetting, memory
 * access and script calls. The flag halted and handlerMode decide the path. In Halting mode the
 * core enters debug state, in HandlerHalting a debug handler is started there as well, and in
 * Monitor mode stops and resumes go through the handler. The ways of stopping a core meet in
 * enteredDebugState, which saves what leaveDebugState later restores. Memory calls pick the
 * handler or direct access through accessThroughHandler. Functions that use registerFile need an
 * owner.
 */
#include "ARMDIDebugInterface.h"

#include "HException.h"
#include "debugger/breakpoints/ARMBreakpointList.h"
#include "target/arm/ARMRegisters.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

namespace {

enum Kind { ARM7DI = 0, ARM9TDI = 2, Feroceon = 7 };
enum MonitorMode : uint32_t { Halting = 0, HandlerHalting = 1, Monitor = 2 };
enum ScriptFunction {
    SetICEBreakerBreakpoint = 50, SetICEBreakerRegister = 51, GetICEBreakerRegister = 52, SetDBGRQ = 60,
    StopAndReset = 62, ResetAndStop = 63, ResetAndStopAtZero = 64, SetDebugInterfaceProperty = 66,
};
// Component pages of a register designator: the EmbeddedICE, the trace buffer and the ETM.
enum : uint32_t { EmbeddedICEPage = 0, ETBPage = 0x907, ETMPage = 0x910 };

} // namespace

ARMDIDebugInterface::ARMDIDebugInterface(ARMHardwareTargetInterface *owner) : ARMDebugInterface(owner)
{
    resetWatchpointState();
}

ARMDIDebugInterface::~ARMDIDebugInterface() = default;

// Without an owner the answer is 1, which matches none of the Kind values, so the special cases
// for those cores stay off.
int ARMDIDebugInterface::coreKind() const { return owner ? owner->debugInterfaceType() : 1; }

ARMRegisters &ARMDIDebugInterface::registerFile() { return *owner->armRegisters(); }

// Reads the register back first so that its other bits survive: DBGRQ and INTDIS share it and are
// changed independently.
void ARMDIDebugInterface::changeDebugControl(uint32_t bits, bool set)
{
    const uint32_t control = readICERegister(DebugControl);
    writeICERegister(DebugControl, set ? control | bits : control & ~bits);
}

// ---- Connection and debug state ----

void ARMDIDebugInterface::postConnect(bool identify, uint32_t idcode)
{
    handlerMode = Halting;
    // Without identification the target's registers are left untouched.
    if (!identify)
        return;
    // The watchpoint registers hold what is written only when the EmbeddedICE answers.
    writeICERegister(Watchpoint0, 0x12345678);
    // A second, different pattern, so that a link returning one constant value cannot pass for two
    // working registers.
    writeICERegister(Watchpoint1, 0x5A5AA5A5);
    bool answers = readICERegister(Watchpoint0) == 0x12345678;
    // The read stands before && answers, so it is carried out even when an earlier comparison has
    // failed.
    answers = readICERegister(Watchpoint1) == 0x5A5AA5A5 && answers;
    // A new value in the first register shows that it can be changed and did not merely happen to
    // hold the first pattern.
    writeICERegister(Watchpoint0, 0x11223344);
    answers = readICERegister(Watchpoint0) == 0x11223344 && answers;
    if (!answers)
        throw HException("Target not responding.");
    identifyTarget(idcode);
    // Starts from a known state: a debug request or interrupt disable left from an earlier session
    // is dropped.
    writeICERegister(DebugControl, 0);
}

bool ARMDIDebugInterface::isInDebugState() { return readICERegister(DebugStatus) & DBGACK; }

void ARMDIDebugInterface::setHalted(bool value) { halted = value; }

// Pulses DBGRQ: raised, held through a pass of Run-Test/Idle, then dropped, since a request left
// standing would stop the core again after a restart. It does not wait for the stop; callers do
// that with waitForDebugState.
void ARMDIDebugInterface::requestDebugEntry()
{
    // This core gets the bare bit and then 0, so other control bits such as INTDIS are not kept.
    if (coreKind() == Feroceon) {
        writeICERegister(DebugControl, DBGRQ);
        runTestIdle();
        writeICERegister(DebugControl, 0);
        return;
    }
    const uint32_t control = readICERegister(DebugControl);
    writeICERegister(DebugControl, control | DBGRQ);
    runTestIdle();
    writeICERegister(DebugControl, control & ~DBGRQ);
}

void ARMDIDebugInterface::enteredDebugState() { enteredDebugState(handlerMode == Monitor); }

// Brings the host's view in line with a core that has just stopped. The core state is saved before
// the handler starts, and leaveDebugState undoes the steps in reverse order. halted is set last,
// so an exception on the way leaves it unchanged.
void ARMDIDebugInterface::enteredDebugState(bool viaMonitor)
{
    if (viaMonitor) {
        monitorEntry();
    } else {
        // Forgets an earlier handler stop, which stopReason would otherwise report again as a
        // vector catch.
        handlerStopCause = 0;
        saveCoreState(0);
        // Interrupts are held off while stopped. If they were switched off by
        // setStepInterruptsEnabled, that call deals with INTDIS and neither entry nor exit touches
        // it.
        if (interruptsEnabled)
            changeDebugControl(INTDIS, true);
        if (handlerMode == HandlerHalting) {
            readAheadEnabled = false;
            startDebugHandler();
        }
    }
    setHalted(true);
}

void ARMDIDebugInterface::leaveDebugState()
{
    if (handlerMode == HandlerHalting && handlerLoaded)
        returnFromHandler();
    // Both unit requests are handed over before the core restarts, so that they are in force from
    // its first instruction.
    programUnit(0, unitRequest[0], true);
    programUnit(1, unitRequest[1], true);
    if (handlerMode == Halting || handlerLoaded) {
        if (interruptsEnabled)
            changeDebugControl(INTDIS, false);
        restoreCoreState(0);
    } else {
        monitorResume();
    }
    setHalted(false);
}

bool ARMDIDebugInterface::waitForStop(uint32_t timeout)
{
    return waitUntilHalted(timeout, [this] { return isInDebugState(); }, [] { return true; });
}

// Waits and then does the bookkeeping of a stop. On a timeout it returns false with halted
// unchanged, and the caller chooses between another try and an exception.
bool ARMDIDebugInterface::waitForDebugState(uint32_t timeout)
{
    if (!waitForStop(timeout))
        return false;
    enteredDebugState();
    return true;
}

// Stops the core with unit 0 set to match any instruction fetch. The unit is cleared once the core
// has stopped, or it would stop again right after a restart. On a timeout it stays set.
bool ARMDIDebugInterface::stopWithUnit(uint32_t timeout)
{
    setWatchpointUnit(0, anyFetch);
    if (!waitForDebugState(timeout))
        return false;
    clearWatchpointUnit(0);
    return true;
}

void ARMDIDebugInterface::stop()
{
    if (halted)
        return;
    if (handlerMode == Monitor) {
        monitorStop();
        return;
    }
    const uint32_t timeout = ownerStopTimeout();
    if (owner && owner->stopsUsingDBGRQ()) {
        // The core may already have stopped by itself, for example on a breakpoint. No request was
        // made then, so the PC must not be moved by passRequestedStop.
        if (waitForDebugState(quickStopTimeout))
            return;
        requestDebugEntry();
        if (!waitForDebugState(timeout))
            throw HException("Cannot stop target");
        passRequestedStop();
        return;
    }
    if (stopWithUnit(timeout))
        return;
    // One more try after resetting the debug interface, before giving up.
    resetDebugInterface();
    if (!stopWithUnit(timeout))
        throw HException("Cannot stop target");
}

void ARMDIDebugInterface::passRequestedStop()
{
    // The core finished the instruction it was on; the PC names the one after it, unless a
    // breakpoint there stopped it first.
    ARMRegisters &file = registerFile();
    const uint32_t pc = file.registerValue(15);
    // Moves the PC on by one instruction: from 0x8000 to 0x8002 in Thumb state, to 0x8004 in ARM
    // state. With a breakpoint at the PC the instruction there has not run yet, and moving on
    // would skip it.
    if (coreKind() != Feroceon && !owner->currentBreakpoints().findContaining(pc, true))
        file.setRegisterValue(15, pc + (file.isThumbState() ? 2 : 4));
}

void ARMDIDebugInterface::run()
{
    leaveDebugState();
    runTestIdle();
}

// Does not stop a running core; it only takes over one that is already in debug state.
void ARMDIDebugInterface::attach()
{
    handlerMode = Halting;
    if (halted)
        return;
    if (isInDebugState())
        enteredDebugState(false);
}

// The caller has to initialise stopped: with a resident handler and no stop seen, it is left as it
// was passed in.
void ARMDIDebugInterface::pollStopped(bool &stopped)
{
    if (halted) {
        stopped = true;
        return;
    }
    // Bit 1 of the DCC control register says that the target has sent a word. The handler's
    // identification means it has taken over; another word is kept as read-ahead, because reading
    // it has removed it from the channel.
    if (residentHandler && (readICERegister(DCCControl) & 2)) {
        uint32_t word = 0;
        readReply(1, &word, 10000);
        if (word == handlerIdentification) {
            enteredDebugState(true);
            stopped = true;
        } else {
            readAheadWord = word;
            readAheadEmpty = false;
        }
    }
    // In Monitor mode a stop is announced over the channel, so debug state is not polled.
    if (handlerMode == Monitor)
        return;
    if (isInDebugState()) {
        enteredDebugState(false);
        stopped = true;
    } else if (!residentHandler) {
        stopped = false;
    }
}

void ARMDIDebugInterface::prepareForReset()
{
    handlerMode = Halting;
    halted = false;
    resetDebugInterface();
    // Has to come before run(), which programs the units from their requests; old breakpoints
    // would otherwise be armed again.
    resetWatchpointState();
    if (isInDebugState())
        run();
}

// Pulses reset and stops the core as early as the chosen method allows. The stop is set up after
// resetDebugInterface, so that it is not lost in that reset.
void ARMDIDebugInterface::haltAfterReset(uint32_t delay)
{
    pulseReset(delay, true);
    resetDebugInterface();
    const bool request = owner && owner->stopsUsingDBGRQ();
    if (request)
        requestDebugEntry();
    else
        setWatchpointUnit(0, anyFetch);
    if (!waitForDebugState(resetStopTimeout))
        throw HException("Cannot halt target after reset");
    // As after a stop on request, or a restart would run the last instruction again.
    if (request)
        passRequestedStop();
    // Cleared on the DBGRQ path too, because resetAndStopAtZero sets unit 0 before it comes here.
    clearWatchpointUnit(0);
}

// Sets up a stop before the reset pulse as well, while haltAfterReset does so after it.
// requestDebugEntry makes its own pass through Run-Test/Idle; the unit path needs one here.
void ARMDIDebugInterface::stopAndReset(uint32_t delay)
{
    if (owner && owner->stopsUsingDBGRQ()) {
        requestDebugEntry();
    } else {
        setWatchpointUnit(0, anyFetch);
        runTestIdle();
    }
    haltAfterReset(delay);
}

void ARMDIDebugInterface::resetAndStopAtZero(uint32_t delay)
{
    // A set mask bit means "don't care" in the EmbeddedICE: address 0 with mask 0 matches just
    // that address, and the all-ones data mask accepts any data.
    setWatchpointUnit(0, {0, 0, 0, 0xFFFFFFFF, UnitEnable, 0xF7});
    runTestIdle();
    haltAfterReset(delay);
}

void ARMDIDebugInterface::resetDebugInterfaceHardware()
{
    resetTAP();
    resetWatchpointState();
}

void ARMDIDebugInterface::resetWatchpointState()
{
    // Both units are marked for a full write, since after a reset their registers can no longer be
    // assumed to hold what was last written.
    fullProgramPending = {true, true};
    unitRequest = {};
}

// ---- Vector catch, stop reason and interrupts ----

bool ARMDIDebugInterface::hasVectorCatch()
{
    const int kind = coreKind();
    return kind == ARM9TDI || kind == Feroceon;
}

void ARMDIDebugInterface::setVectorCatch(uint32_t mask)
{
    if (!hasVectorCatch())
        return;
    // A resident handler takes the abort vectors itself.
    writeICERegister(VectorCatchControl, residentHandler ? mask & 0xE7 : mask);
}

// Has a meaning once stopReason has returned VectorCatch, as that call fills it in.
uint32_t ARMDIDebugInterface::vectorCatchReason() { return lastVectorCatch; }

// Tells a vector catch from other stops. Causes 1 and 2 come from the handler and stand for the
// prefetch and data abort vectors, bits 3 and 4 of the catch mask (8 and 16). Otherwise only an
// ARM9TDI is examined, by its PC.
int ARMDIDebugInterface::stopReason()
{
    if (handlerStopCause == 1 || handlerStopCause == 2) {
        lastVectorCatch = handlerStopCause == 1 ? 8 : 16;
        return VectorCatch;
    }
    if (coreKind() != ARM9TDI)
        return BreakpointOrRequest;
    lastVectorCatch = 0;
    const uint32_t pc = registerFile().registerValue(15);
    if (pc > 31)
        return BreakpointOrRequest;
    // Each vector is four bytes long: a PC of 0x08 gives bit 2, mask 4. The bit must also be
    // armed, since a breakpoint can lie on a vector too.
    const uint32_t bit = 1u << (pc / 4);
    if (!(readICERegister(VectorCatchControl) & bit))
        return BreakpointOrRequest;
    lastVectorCatch = bit;
    return VectorCatch;
}

bool ARMDIDebugInterface::stepInterruptsEnabled() { return true; }

// While halted only the flag changes. INTDIS is already set then, and leaveDebugState clears it or
// leaves it according to the new flag.
void ARMDIDebugInterface::setStepInterruptsEnabled(bool enabled)
{
    interruptsEnabled = enabled;
    if (!halted)
        changeDebugControl(INTDIS, !enabled);
}

// ---- Memory ----

bool ARMDIDebugInterface::accessThroughHandler()
{
    // In both handler modes memory goes through the handler. In Halting mode a stopped core is
    // accessed directly, and a running one uses the handler only if the owner has monitor-mode
    // memory.
    if (handlerMode != Halting)
        return true;
    if (halted)
        return false;
    return owner && owner->usesMonitorModeMemory();
}

void ARMDIDebugInterface::beginMemoryAccess(uint32_t, uint32_t)
{
    // Without monitor-mode memory a running core cannot serve the access, so the owner brackets it
    // as a stopped access; endMemoryAccess tests the same condition to keep the pair matched.
    if (owner && !owner->usesMonitorModeMemory())
        owner->beginStoppedAccess();
}

void ARMDIDebugInterface::endMemoryAccess()
{
    if (owner && !owner->usesMonitorModeMemory())
        owner->endStoppedAccess(0);
}

// Runs one transfer between beginMemoryAccess and endMemoryAccess, and ends the access on an
// exception too. The transfer calls accessThroughHandler itself, after the beginning, because that
// step may stop the core and so change the answer.
template <class Transfer>
bool ARMDIDebugInterface::bracketed(uint32_t address, uint32_t length, Transfer transfer)
{
    beginMemoryAccess(address, length);
    bool ok = false;
    try {
        ok = transfer();
    } catch (...) {
        endMemoryAccess();
        throw;
    }
    endMemoryAccess();
    return ok;
}

bool ARMDIDebugInterface::writeBytes(uint32_t address, uint32_t length, const uint8_t *data)
{
    return bracketed(address, length, [&] {
        return accessThroughHandler() ? handlerWrite(WriteBytes, address, length, data, length)
                                      : storeBytes(address, length, data);
    });
}

bool ARMDIDebugInterface::readBytes(uint32_t address, uint32_t length, uint8_t *data)
{
    return bracketed(address, length, [&] {
        return accessThroughHandler() ? handlerReadBytes(address, length, data) : loadBytes(address, length, data);
    });
}

bool ARMDIDebugInterface::writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data)
{
    return bracketed(address, count * 2, [&] {
        // handlerWrite takes the number of items and the number of bytes: three half words are
        // passed as 3 and 6.
        return accessThroughHandler()
                   ? handlerWrite(WriteHalfWords, address, count, reinterpret_cast<const uint8_t *>(data), count * 2)
                   : storeHalfWords(address, count, data);
    });
}

bool ARMDIDebugInterface::readHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    return bracketed(address, count * 2, [&] {
        return accessThroughHandler() ? handlerReadHalfWords(address, count, data) : loadHalfWords(address, count, data);
    });
}

bool ARMDIDebugInterface::writeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    return bracketed(address, count * 4, [&] {
        return accessThroughHandler()
                   ? handlerWrite(WriteWords, address, count, reinterpret_cast<const uint8_t *>(data), count * 4)
                   : storeWords(address, count, data);
    });
}

bool ARMDIDebugInterface::readWords(uint32_t address, uint32_t count, uint32_t *data)
{
    return bracketed(address, count * 4, [&] {
        return accessThroughHandler() ? handlerReadWords(address, count, data) : loadWords(address, count, data);
    });
}

bool ARMDIDebugInterface::writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data)
{
    // writeBytes adds the bracket for the handler path; storeMemory is called without one here.
    return accessThroughHandler() ? writeBytes(address, length, data) : storeMemory(address, length, data);
}

bool ARMDIDebugInterface::readByteBlock(uint32_t address, uint32_t length, uint8_t *data)
{
    return accessThroughHandler() ? readBytes(address, length, data) : loadMemory(address, length, data);
}

bool ARMDIDebugInterface::verifyBytes(uint32_t address, uint32_t length, const uint8_t *expected)
{
    return accessThroughHandler() ? handlerVerify(address, length, expected) : verifyMemory(address, length, expected);
}

bool ARMDIDebugInterface::verifyMemory(uint32_t address, uint32_t length, const uint8_t *expected)
{
    // The qualified name matters: a plain verifyBytes would come back to this class and recurse
    // without end.
    return ARMDebugInterface::verifyBytes(address, length, expected);
}

void ARMDIDebugInterface::writeInstruction(uint32_t address, uint32_t value, bool isWord)
{
    if (handlerMode != Halting)
        ARMDebugInterface::writeInstruction(address, value, isWord);
    else
        writeInstructionCoherent(address, value, isWord);
}

void ARMDIDebugInterface::writeInstructionCoherent(uint32_t address, uint32_t value, bool isWord)
{
    ARMDebugInterface::writeInstruction(address, value, isWord);
}

// ---- Coprocessors and debug registers ----

namespace {

// Builds an MCR or MRC from its fields. The register field stays 0, which means r0: reading CP15
// c1, c0 with both opcodes 0 gives 0xEE110F10. Nothing is masked, so each argument must fit its
// field.
uint32_t coprocessorInstruction(uint32_t base, int coprocessor, int opc1, int crn, int crm, int opc2)
{
    return base | uint32_t(opc1) << 21 | uint32_t(crn) << 16 | uint32_t(coprocessor) << 8 | uint32_t(opc2) << 5 |
           uint32_t(crm);
}

} // namespace

bool ARMDIDebugInterface::writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                                   uint32_t value)
{
    // With a handler, a write to any coprocessor is attempted as one MCR with a single word sent.
    // In Halting mode everything but CP15 is refused.
    if (handlerMode != Halting) {
        uint32_t unused = 0;
        return executeCoprocessorTransfer(coprocessorInstruction(0xEE000010, coprocessor, opc1, crn, crm, opc2), 1, 0,
                                          value, unused);
    }
    return coprocessor == 15 && writeCP15Register(crn, crm, opc1, opc2, value);
}

bool ARMDIDebugInterface::readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                                  uint32_t &value)
{
    if (handlerMode != Halting) {
        uint32_t unused = 0;
        return executeCoprocessorTransfer(coprocessorInstruction(0xEE100010, coprocessor, opc1, crn, crm, opc2), 0, 1,
                                          value, unused);
    }
    return coprocessor == 15 && readCP15Register(crn, crm, opc1, opc2, value);
}

bool ARMDIDebugInterface::readCP15Register(int, int, int, int, uint32_t &) { return false; }

// CP15 writes are refused at this level, so writeCoprocessorRegister answers false in Halting mode
// unless a derived class provides them.
bool ARMDIDebugInterface::writeCP15Register(int, int, int, int, uint32_t) { return false; }

uint32_t ARMDIDebugInterface::readDebugRegister(uint32_t number) { return readICERegister(number); }

void ARMDIDebugInterface::writeDebugRegister(uint32_t number, uint32_t value) { writeICERegister(number, value); }

bool ARMDIDebugInterface::debugAccessAllowed() { return handlerMode != Monitor; }

bool ARMDIDebugInterface::canAttachRunning() { return true; }

bool ARMDIDebugInterface::canCycleCount() { return false; }

bool ARMDIDebugInterface::etmTraceEnabled() { return hasETM; }

uint32_t ARMDIDebugInterface::readETMRegister(int index) { return readETMRegisterRaw(uint32_t(index)); }

void ARMDIDebugInterface::writeETMRegister(int index, uint32_t value) { writeETMRegisterRaw(uint32_t(index), value); }

// ---- Script functions ----

void ARMDIDebugInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    // Selector 51 defines "getICEBreakerRegister" (52) and 52 "setICEBreakerRegister" (51): the
    // reading one comes first.
    registerScriptSelectors(context, object,
                            {StopAndReset, ResetAndStop, ResetAndStopAtZero, SetICEBreakerBreakpoint,
                             SetICEBreakerRegister, GetICEBreakerRegister, SetDBGRQ});
    ARMDebugInterface::registerScriptFunctions(context, object);
}

// The inner function returns true for an id it serves, even when the call had no effect, and false
// for the rest.
void ARMDIDebugInterface::callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                             ESValue *result)
{
    serveScriptCall(context, call, id, result, [&](TargetInterfaceHelperFunctions *h) {
        auto arg = [&](int i) { return uint32_t(h->argUnsigned(call, i, 0)); };
        switch (id) {
        case SetICEBreakerBreakpoint:
            setWatchpointUnit(int(arg(0)), arg(1), arg(2), arg(3), arg(4), arg(5), arg(6));
            return true;
        case SetICEBreakerRegister:
        case GetICEBreakerRegister: {
            const uint32_t designator = arg(0);
            // The page is in bits 16 to 27 and the index in the low 16 bits: 0x09100012 is ETM
            // register 0x12, while a plain 5 has page 0 and means EmbeddedICE register 5.
            const uint32_t page = designator >> 16 & 0xFFF;
            const int index = int(designator & 0xFFFF);
            const bool write = id == SetICEBreakerRegister;
            uint32_t value = write ? arg(1) : 0;
            if (page == ETBPage) {
                // The reference picks the trace buffer's accessors; the ETM base class has a
                // readRegister as well.
                ARMETBInterface &buffer = *this;
                if (write)
                    buffer.writeRegister(index, value);
                else
                    value = buffer.readRegister(index);
            } else if (page == ETMPage && index < ARMETMInterface::RegisterCount) {
                // The designator's index is the script's: only the ETM's registers reach its cache.
                if (write)
                    setRegister(index, value);
                else
                    ARMETMInterface::readRegister(index, value);
            } else if (page == EmbeddedICEPage) {
                if (write)
                    writeDebugRegister(uint32_t(index), value);
                else
                    value = readDebugRegister(uint32_t(index));
            } else {
                // An unknown page, or an ETM index out of range, counts as served but sets no
                // result.
                return true;
            }
            // After a write this returns the value that was passed in; it is not read back.
            h->setNumber(result, value);
            return true;
        }
        case SetDBGRQ:
            // Sets or clears the request and leaves it so, unlike the pulse in requestDebugEntry.
            changeDebugControl(DBGRQ, arg(0) != 0);
            return true;
        case StopAndReset:
            stopAndReset(arg(0));
            return true;
        case ResetAndStop:
            // Goes straight to the reset pulse, without the stop that stopAndReset sets up
            // beforehand.
            haltAfterReset(arg(0));
            return true;
        case ResetAndStopAtZero:
            resetAndStopAtZero(arg(0));
            return true;
        case SetDebugInterfaceProperty:
            return setETMPresence(h, call, hasETM);
        default:
            return false;
        }
    });
}
