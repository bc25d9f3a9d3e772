// Reset, attach, run, step and stop on the hardware, with the breakpoints the runs take in and out and vector catch.
#include "ARMHardwareTargetInterface.h"

#include "HException.h"
#include "target/debug/ARMDIDebugInterface.h"
#include "target/debug/ARMv7MDebugInterface.h"

#include <exception>

void ARMHardwareTargetInterface::resetTarget(bool stayStopped, bool forDownload)
{
    ARMDebugInterface &debug = requireDebugInterface();
    currentSession->haltNesting = 0;
    currentSession->detached = false;
    prepareReset();
    debug.prepareForReset();
    if (!reset(forDownload))
        throw HException("Reset script error");
    debug.afterReset();
    if (debug.canCycleCount())
        debug.enableCycleCount(true, true);
    // The reset leaves a tracing ETM in a state of its own: it starts again from its programming.
    restartTrace();
    currentSession->resetPending = false;
    bool stopped = false;
    debug.pollStopped(stopped);
    // A core that ignored the reset's halt is stopped here: a download writes only to a stopped
    // core, and a failure is reported before anything is written.
    if (stayStopped && !stopped)
        debug.stop();
    currentSession->runState = 1;
    refreshSoftwareBreakpoints();
    if (stayStopped)
        return;
    // The user's program starts from the reset.
    if (stopped) {
        debug.run();
        flushAdapter();
    }
    currentSession->runState = 0;
}

bool ARMHardwareTargetInterface::attach()
{
    ARMDebugInterface &debug = requireDebugInterface();
    currentSession->haltNesting = 0;
    debug.attach();
    if (debug.canCycleCount())
        debug.enableCycleCount(true, true);
    clearTraceRecords();
    invalidateMemoryCache();
    initializeTrace();
    startTraceCapture();
    return ARMTargetInterface::attach();
}

void ARMHardwareTargetInterface::debugBegin()
{
    ARMTargetInterface::debugBegin();
    // The layer chooses its debug handler, then starts a resident one or its monitor: the program
    // that holds it is loaded by now. endDebugging stops it again.
    if (ARMDebugInterface *debug = debugInterface()) {
        debug->debugBegin();
        debug->startDebugMonitor();
    }
}

void ARMHardwareTargetInterface::debugEnd()
{
    if (ARMDebugInterface *debug = debugInterface())
        debug->debugEnd();
    ARMTargetInterface::debugEnd();
}

void ARMHardwareTargetInterface::startExecution(bool setPC, uint32_t address, bool stayStopped)
{
    clearTrace();
    invalidateMemoryCache();
    initializeTrace();
    if (setPC)
        armRegisters()->setRegisterValue(15, address);
    if (!stayStopped)
        go();
}

void ARMHardwareTargetInterface::invalidateMemoryCache()
{
    if (ARMDebugInterface *debug = debugInterface())
        debug->invalidateMemoryCache();
}

void ARMHardwareTargetInterface::endDebugging(bool run)
{
    HardwareDebugSession *wasCurrent = currentSession;
    std::exception_ptr failure;
    for (const auto &entry : sessions) {
        currentSession = entry.get();
        if (!run) {
            ARMTargetInterface::invalidateCaches(false);
            continue;
        }
        try {
            if (!entry->detached) {
                selectSessionDevice(*entry);
                beginHalt();
                takeOutBreakpoints(true);
                entry->ending = false;
                ARMDebugInterface &debug = *entry->debugInterface;
                if (supportsVectorCatch())
                    debug.setVectorCatch(0);
                // Under PC sampling nothing captures: the samples and the layer's memory stay as they are.
                if (debug.traceType() != ARMDebugInterface::PCSampling) {
                    stopTraceCapture();
                    clearTraceRecords();
                    invalidateMemoryCache();
                }
                endHalt(5);
                // Last, the layer ends what it keeps running in the background (a monitor, SWO capture).
                debug.stopDebugMonitor();
            }
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        ARMTargetInterface::invalidateCaches(true);
        entry->runState = 0;
    }
    currentSession = wasCurrent;
    // The loop left the adapter on the last session's device: the session that stays current
    // gets its own back, so later accesses reach the device it stands for.
    if (run && wasCurrent && !wasCurrent->detached && wasCurrent != sessions.back().get()) {
        try {
            selectSessionDevice(*wasCurrent);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    clearLoaderState();
    endDebuggingText.clear();
    if (failure)
        std::rethrow_exception(failure);
}

void ARMHardwareTargetInterface::go()
{
    ARMDebugInterface &debug = requireDebugInterface();
    // A loader's run leaves the program's breakpoints as they stand: putting them in would queue
    // writes behind the ones it programs, or mark them planted in flash that a download overwrites.
    // Outside a debug session a breakpoint at the PC is the caller's to step off.
    if (!startingLoader) {
        const bool debugging = debugSessionIsActive();
        const bool stopsAgain = debugging && stepOffBreakpoint(debug) && stepEndedAtAStop();
        // Every run of a debugged program catches the vectors anew: a reset may have cleared them.
        if (debugging && !stopsAgain)
            debug.setVectorCatch(currentSession->vectorCatchMask);
        insertBreakpoints();
        if (stopsAgain) {
            currentSession->runState = 1;
            return;
        }
    }
    startTraceCapture();
    goScript();
    debug.run();
    // An adapter that queues sends the restart now, not with whatever the next access queues.
    flushAdapter();
    currentSession->runState = 0;
}

void ARMHardwareTargetInterface::runFrom(bool flag, uint64_t address, bool)
{
    if (flag) {
        armRegisters()->setThumbState(address & 1);
        armRegisters()->setProgramCounter(uint32_t(address) & ~1u);
    }
    go();
}

void ARMHardwareTargetInterface::stepInstruction()
{
    ARMDebugInterface &debug = requireDebugInterface();
    if (stepOffBreakpoint(debug))
        insertBreakpoints();
    else
        debug.singleStep();
    currentSession->runState = 1;
}

void ARMHardwareTargetInterface::stop()
{
    // The layer's stop returns once the core has halted, so the core is known stopped now: a
    // script's isStopped right after its stop sees no poll in between. The trace and the Stop
    // script wait for the poll that follows, which handles this stop as any other.
    requireDebugInterface().stop();
    currentSession->runState = 1;
    currentSession->stopRequested = true;
}

bool ARMHardwareTargetInterface::eraseAllBeforeLoad()
{
    return eraseAll;
}

bool ARMHardwareTargetInterface::loadInProgress()
{
    return isLoading();
}

QString ARMHardwareTargetInterface::securityStateText()
{
    return requireDebugInterface().securityStateText();
}

QString ARMHardwareTargetInterface::stopStatusText()
{
    return currentSession ? securityStateText() : QString();
}

void ARMHardwareTargetInterface::enableSoftwareBreakpoints(bool on)
{
    if (architecture() != v4T)
        return;
    if (on)
        acquireBreakpointWatchpoint();
    else
        releaseBreakpointWatchpoint();
}

bool ARMHardwareTargetInterface::usesARMDIDebugInterface()
{
    return dynamic_cast<ARMDIDebugInterface *>(debugInterface()) != nullptr;
}

bool ARMHardwareTargetInterface::supportsChains()
{
    return usesARMDIDebugInterface();
}

bool ARMHardwareTargetInterface::softwareBreakpointPossible(uint32_t address)
{
    return requireDebugInterface().softwareBreakpointPossible(address);
}

void ARMHardwareTargetInterface::clearBreakpoint(ARMBreakpoint *breakpoint)
{
    deleteBreakpoint(breakpoint);
}

void ARMHardwareTargetInterface::insertAllBreakpoints()
{
    insertBreakpoints();
}

void ARMHardwareTargetInterface::clearAllBreakpoints()
{
    if (currentSession)
        currentSession->breakpoints.deleteAll(false);
}

void ARMHardwareTargetInterface::clearTemporaryBreakpoints()
{
    if (currentSession)
        currentSession->breakpoints.removeAllFromTarget(true);
}

void ARMHardwareTargetInterface::forgetBreakpoints()
{
    if (!currentSession)
        return;
    std::vector<ARMRangedBreakpoint *> listed = currentSession->breakpoints.all();
    for (ARMRangedBreakpoint *b : listed)
        currentSession->breakpoints.remove(b);
}

std::vector<ARMBreakpoint *> ARMHardwareTargetInterface::hitBreakpoints()
{
    std::vector<ARMBreakpoint *> hits;
    if (currentSession)
        for (ARMRangedBreakpoint *b : currentSession->breakpoints.hitList())
            hits.push_back(b);
    return hits;
}

ARMBreakpointList *ARMHardwareTargetInterface::breakpoints()
{
    return currentSession ? &currentSession->breakpoints : nullptr;
}

ARMBreakpoint *ARMHardwareTargetInterface::findBreakpoint(uint64_t address, bool anyKind)
{
    return currentSession ? currentSession->breakpoints.findContaining(uint32_t(address), anyKind) : nullptr;
}

void ARMHardwareTargetInterface::refreshDebugState()
{
    refreshSoftwareBreakpoints();
}

void ARMHardwareTargetInterface::invalidateTargetState()
{
    // The debug interface loads registers and memory afresh at each stop: nothing is kept here.
    // (This is what invalidateCaches calls, so calling that back would never return.)
}

int ARMHardwareTargetInterface::readOnlyMemoryBreakpointMode()
{
    return flashBreakpointMode;
}

int ARMHardwareTargetInterface::ramBreakpointMode()
{
    return ramSoftwareBreakpointMode;
}

ARMRegisters *ARMHardwareTargetInterface::armRegisters()
{
    if (!registerFileStack.empty())
        return registerFileStack.front().get();
    return currentSession ? &currentSession->registerFile : nullptr;
}

bool ARMHardwareTargetInterface::pollStopped(bool &stopped)
{
    ARMDebugInterface &debug = requireDebugInterface();
    debug.pollStopped(stopped);
    if (!stopped)
        return false;
    // The layer reports a halted core at every poll; a stop is handled once, whether the core ran
    // into it or a stop() asked for it, else its Stop script would run again and its breakpoint
    // hits count again (an ignore count running the core on) at each poll while it stays halted.
    if (currentSession->runState == 1 && !currentSession->stopRequested)
        return true;
    currentSession->runState = 1;
    currentSession->stopRequested = false;
    stopTraceCapture();
    decodeTrace();
    stopScript();
    if (!debugSessionIsActive())
        return true;
    lastStop = debug.stopReason();
    ARMBreakpointList &list = currentSession->breakpoints;
    if (lastStop == ARMDebugInterface::VectorCatch) {
        list.clearHits();
        return true;
    }
    bool ignoredHit = false;
    if (!list.collectHits(armRegisters()->registerValue(15), ignoredHit) && ignoredHit) {
        // Passed for its ignore count: the core runs on as if it had not stopped.
        stopped = false;
        go();
    }
    return stopped;
}

bool ARMHardwareTargetInterface::runToAddress(uint32_t address, uint32_t timeout)
{
    return requireDebugInterface().runToAddress(address, timeout);
}

bool ARMHardwareTargetInterface::runTo(uint32_t address, uint32_t timeout)
{
    const bool stopped = runToAddress(address, timeout);
    currentSession->runState = stopped ? 1 : 0;
    return stopped;
}

bool ARMHardwareTargetInterface::runUntilStop(uint32_t timeout)
{
    return goAndWait(timeout);
}

bool ARMHardwareTargetInterface::goAndWait(uint32_t timeout)
{
    go();
    const bool stopped = requireDebugInterface().waitForDebugState(timeout);
    if (stopped)
        currentSession->runState = 1;
    return stopped;
}

int ARMHardwareTargetInterface::vectorCatchKind()
{
    return exceptionModel();
}

int ARMHardwareTargetInterface::exceptionModel()
{
    const int kind = debugInterfaceType();
    if (kind == ARM9TDI || kind == XScale || kind == XScale7BitIR || kind == ARM11)
        return 0;
    if (kind != ADIv5)
        return -1;
    const unsigned core = coreType();
    if (core >= 13 && core <= 16)
        return 1;
    if (core >= 17 && core <= 22)
        return 2;
    if ((core >= 23 && core <= 25) || (core >= 29 && core <= 34))
        return 0;
    if (core == 28 || (core >= 35 && core <= 37) || core == 39)
        return 3;
    return -1;
}

bool ARMHardwareTargetInterface::hasSecurityExtension()
{
    const auto *mProfile = dynamic_cast<ARMv7MDebugInterface *>(debugInterface());
    return mProfile && mProfile->hasSecurityExtension();
}

bool ARMHardwareTargetInterface::supportsVectorCatch()
{
    return currentSession && currentSession->debugInterface->hasVectorCatch();
}

uint32_t ARMHardwareTargetInterface::vectorCatchMask()
{
    return currentSession ? currentSession->vectorCatchMask : 0;
}

void ARMHardwareTargetInterface::setVectorCatchMask(uint32_t mask)
{
    ARMDebugInterface &debug = requireDebugInterface();
    currentSession->vectorCatchMask = mask;
    // A stopped core gets the mask when it runs again.
    if (!isStopped())
        debug.setVectorCatch(mask);
}

uint32_t ARMHardwareTargetInterface::vectorCatchReason()
{
    return requireDebugInterface().vectorCatchReason();
}
