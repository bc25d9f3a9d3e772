#include "ARMHardwareTargetInterface.h"

#include "HException.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyType.h"
#include "target/arm/StoppedAccess.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetInterfacePropertyValue.h"
#include "target/flashloader/STLDR_MemoryInterface.h"
#include "target/jtag/JTAGDeviceIdentification.h"
#include "target/options/ARMHardwarePropertyClasses.h"
#include "target/debug/ARMDIDebugInterface.h"
#include "target/debug/ARMv6DebugInterface.h"
#include "target/debug/ARMv7MDebugInterface.h"
#include "target/trace/CoreSightDebugInterface.h"

#include <exception>

namespace {
constexpr unsigned HardwareCapabilities = 0xA97F;

// Runs every step of a clean-up whatever fails, keeping the first failure to report afterwards.
class FirstFailure
{
public:
    void attempt(const std::function<void()> &step)
    {
        try {
            step();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    void rethrow()
    {
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    std::exception_ptr failure;
};
} // namespace

ARMHardwareTargetInterface::ARMHardwareTargetInterface(const QString &name,
                                                       TargetInterfaceHelperFunctions *helperFunctions,
                                                       bool cortexMOnly)
    : ARMTargetInterface(QString(), QString(), HardwareCapabilities, name, helperFunctions),
      TargetJTAGInterface(this), ARMTargetTraceInterface(this), cortexMOnly(cortexMOnly)
{
    preferSWDClass = std::make_unique<PropertyClass>(
        "preferSWD", QString(), "JTAG/SWD", "Prefer SWD",
        "Connect using SWD to Cortex-M devices if Target Interface Type not defined in the project.", true, 0);
    preferSWDValue = std::make_unique<TargetInterfacePropertyValue>(preferSWDClass.get());
}

ARMHardwareTargetInterface::~ARMHardwareTargetInterface()
{
    // A target dropped while connected still takes its breakpoints out of the device; the probe's
    // own part is gone by now, so the adapter is left to the subclass.
    try {
        if (currentSession)
            endSessions(false, false);
        clearLoaderState();
    } catch (...) {
    }
}

void ARMHardwareTargetInterface::registerProjectProperties(ProjectSystem *system, bool cortexMOnly)
{
    ARMHardwarePropertyClasses::registerProjectProperties(system, cortexMOnly);
}

ARMDebugInterface *ARMHardwareTargetInterface::debugInterface() const
{
    return currentSession ? currentSession->debugInterface.get() : nullptr;
}

ARMDebugInterface &ARMHardwareTargetInterface::requireDebugInterface() const
{
    if (!currentSession)
        throw HException("target is not connected");
    return *currentSession->debugInterface;
}

void ARMHardwareTargetInterface::connect(const QString &connection, bool identify)
{
    if (currentSession)
        return;
    try {
        openAdapter(connection);
        // "Best Possible" and "0" read as 0: the adapter keeps its own clock.
        const unsigned speed = getProjectProperty("arm_target_interface_speed", false).toUInt();
        if (speed)
            setMaximumJTAGFrequency(speed);
        checkCortexM();
        std::unique_ptr<ARMDebugInterface> debug = createDebugInterface(debugInterfaceType(), coreType());
        if (!debug)
            throw HException("No ARM debug interface");
        openSession(std::move(debug));
        setDeviceTypeProperty(QString());
        connectScript();
        const bool withStop = getProjectProperty("arm_target_connect_with_stop", false) == "Yes";
        const bool withReset = getProjectProperty("arm_target_connect_with_reset", false) == "Yes";
        // An unset identify option identifies: the M-profile layer finds its components that way.
        const bool identifyDevice = identify && getProjectProperty("arm_target_identify", false) != "No";
        currentSession->debugInterface->connect(identifyDevice, withReset, withStop);
        if (identify)
            setDeviceTypeProperty(currentSession->debugInterface->identification());
    } catch (...) {
        disconnect(true);
        throw;
    }
    setConnected(true);
}

HardwareDebugSession *ARMHardwareTargetInterface::openSession(std::unique_ptr<ARMDebugInterface> debug)
{
    auto entry = std::make_unique<HardwareDebugSession>(std::move(debug), isARMProfile());
    entry->debugProjectNames << debugProjectName();
    entry->vectorCatchMask = defaultVectorCatchMask();
    HardwareDebugSession *made = entry.get();
    sessions.push_back(std::move(entry));
    currentSession = made;
    return made;
}

QString ARMHardwareTargetInterface::debugProjectName()
{
    return getProjectProperty("debug_project_name", true);
}

void ARMHardwareTargetInterface::checkCortexM()
{
    const unsigned core = coreType();
    if (cortexMOnly && !(core >= 13 && core <= 22))
        throw HException("Only Cortex-M cores are supported");
}

void ARMHardwareTargetInterface::connectJTAGOnly(const QString &connection)
{
    openAdapter(connection);
}

void ARMHardwareTargetInterface::disconnect()
{
    disconnect(false);
}

void ARMHardwareTargetInterface::disconnect(bool quick)
{
    endSessions(quick, true);
}

void ARMHardwareTargetInterface::endSessions(bool quick, bool closeProbe)
{
    // Every session is ended and the probe closed whatever fails on the way; the first failure is
    // reported afterwards.
    FirstFailure failure;
    if (currentSession && !quick)
        failure.attempt([this] { disconnectScript(); });
    for (const auto &entry : sessions) {
        if (quick || entry->detached)
            continue;
        currentSession = entry.get();
        failure.attempt([this] { takeOutBreakpoints(); });
        failure.attempt([this, &entry] {
            selectSessionDevice(*entry);
            entry->debugInterface->releaseDebug();
        });
    }
    registerFileStack.clear();
    sessions.clear();
    currentSession = nullptr;
    clearLoaderState();
    // The next connection works for whichever project binds the target then.
    TargetInterface::setProject(nullptr, QString());
    if (closeProbe)
        failure.attempt([this] { closeAdapter(); });
    setConnected(false);
    failure.rethrow();
}

void ARMHardwareTargetInterface::selectSessionDevice(HardwareDebugSession &entry)
{
    if (entry.hasChainPosition)
        selectJTAGDevice(entry.chainPosition[0], entry.chainPosition[1], entry.chainPosition[2],
                         entry.chainPosition[3]);
    entry.debugInterface->setAccessPort(0);
}

void ARMHardwareTargetInterface::detach()
{
    if (currentSession)
        currentSession->detached = true;
}

void ARMHardwareTargetInterface::takeOutBreakpoints()
{
    HardwareDebugSession *ending = currentSession;
    ending->ending = true;
    // Planted instructions go back before the probe lets go, flash ones included: a failing step
    // does not keep the later ones from running, and the first failure is reported.
    StoppedAccess access(*this);
    FirstFailure failure;
    failure.attempt([ending] { ending->breakpoints.removeAllFromTarget(false); });
    failure.attempt([ending] {
        std::unique_ptr<ARMRangedBreakpoint> unit(ending->breakpointWatchpoint);
        ending->breakpointWatchpoint = nullptr;
        ending->breakpointWatchpointUsers = 0;
        if (unit)
            unit->removeFromTarget();
    });
    failure.attempt([ending] {
        if (std::unique_ptr<ARMRangedBreakpoint> debugIO = std::move(ending->debugIOBreakpoint))
            debugIO->removeFromTarget();
    });
    failure.attempt([this] { commitFlashWrites(); });
    failure.rethrow();
}

bool ARMHardwareTargetInterface::isStopped()
{
    return currentSession && currentSession->runState == 1;
}

bool ARMHardwareTargetInterface::canDetectConnectionLoss()
{
    return currentSession && currentSession->debugInterface->coreIdentified();
}

bool ARMHardwareTargetInterface::connectionLost()
{
    return currentSession && currentSession->debugInterface->targetConnectionLost();
}

TargetMemoryInterface *ARMHardwareTargetInterface::memoryInterface()
{
    // A loader the project configures serves only while it runs; one handed in directly always.
    if (ownedLoader)
        return loaderActive ? ownedLoader.get() : targetMemoryInterface();
    if (TargetMemoryInterface *loader = loaderMemoryInterface())
        return loader;
    return targetMemoryInterface();
}

TargetMemoryInterface *ARMHardwareTargetInterface::targetMemoryInterface()
{
    return this;
}

TargetMemoryInterface *ARMHardwareTargetInterface::debugMemoryInterface()
{
    return memoryInterface();
}

TargetRegisterInterface *ARMHardwareTargetInterface::registers()
{
    return armRegisters();
}

void ARMHardwareTargetInterface::selectLoader(const QString &name)
{
    endDebuggingText = name;
    setProject(boundProject(), boundConfiguration());
}

bool ARMHardwareTargetInterface::cycleCountEnabled()
{
    return requireDebugInterface().cycleCountEnabled();
}

void ARMHardwareTargetInterface::enableCycleCount(bool enable, bool reset)
{
    requireDebugInterface().enableCycleCount(enable, reset);
}

uint64_t ARMHardwareTargetInterface::cycleCount()
{
    return requireDebugInterface().cycleCount();
}

void ARMHardwareTargetInterface::resetTarget(bool forDownload)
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
    // A download writes only to a stopped core: one that ignored the reset's halt is stopped here,
    // or the failure is reported before anything is written.
    if (forDownload && !stopped) {
        debug.stop();
        stopped = true;
    }
    currentSession->runState = stopped ? 1 : 0;
    refreshSoftwareBreakpoints();
}

bool ARMHardwareTargetInterface::attach()
{
    ARMDebugInterface &debug = requireDebugInterface();
    currentSession->haltNesting = 0;
    debug.attach();
    if (debug.canCycleCount())
        debug.enableCycleCount(true, true);
    clearTraceRecords();
    initializeTrace();
    startTraceCapture();
    return ARMTargetInterface::attach();
}

void ARMHardwareTargetInterface::debugBegin()
{
    ARMTargetInterface::debugBegin();
    if (ARMDebugInterface *debug = debugInterface())
        debug->debugBegin();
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
    initializeTrace();
    if (setPC)
        armRegisters()->setRegisterValue(15, address);
    if (!stayStopped)
        go();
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
                takeOutBreakpoints();
                entry->ending = false;
                ARMDebugInterface &debug = *entry->debugInterface;
                if (debug.hasVectorCatch())
                    debug.setVectorCatch(0);
                stopTraceCapture();
                clearTraceRecords();
                endHalt(5);
            }
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        ARMTargetInterface::invalidateCaches(true);
        entry->runState = 0;
    }
    currentSession = wasCurrent;
    clearLoaderState();
    endDebuggingText.clear();
    if (failure)
        std::rethrow_exception(failure);
}

void ARMHardwareTargetInterface::go()
{
    ARMDebugInterface &debug = requireDebugInterface();
    if (currentSession->vectorCatchPending) {
        debug.setVectorCatch(currentSession->vectorCatchMask);
        currentSession->vectorCatchPending = false;
    }
    // A loader's run leaves the program's breakpoints as they stand: putting them in would queue
    // writes behind the ones it programs, or mark them planted in flash that a download overwrites.
    // Outside a debug session a breakpoint at the PC is the caller's to step off.
    if (!startingLoader) {
        const bool stopsAgain = debugSessionIsActive() && stepOffBreakpoint(debug) && stepEndedAtAStop();
        insertBreakpoints();
        if (stopsAgain) {
            currentSession->runState = 1;
            return;
        }
    }
    startTraceCapture();
    debug.run();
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
    requireDebugInterface().stop();
    currentSession->runState = 1;
    stopTraceCapture();
    decodeTrace();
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

bool ARMHardwareTargetInterface::softwareBreakpointPossible(uint32_t address)
{
    return requireDebugInterface().canSetHardwareBreakpointAt(address);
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
    const bool wasRunning = currentSession->runState == 0;
    debug.pollStopped(stopped);
    if (!stopped)
        return false;
    currentSession->runState = 1;
    lastStop = debug.stopReason();
    if (!wasRunning)
        return true;
    stopTraceCapture();
    decodeTrace();
    stopScript();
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
    currentSession->vectorCatchPending = isStopped();
    if (!currentSession->vectorCatchPending)
        debug.setVectorCatch(mask);
}

uint32_t ARMHardwareTargetInterface::vectorCatchReason()
{
    return requireDebugInterface().vectorCatchReason();
}

namespace {
uint32_t coprocessorFields(int coprocessor, int opc1, int opc2, int crn, int crm)
{
    return uint32_t(opc1) << 21 | uint32_t(crn) << 16 | uint32_t(coprocessor) << 8 | uint32_t(opc2) << 5 |
           uint32_t(crm);
}

uint32_t doubleTransferFields(int coprocessor, int opc1, int crm)
{
    return uint32_t(opc1) << 4 | uint32_t(coprocessor) << 8 | uint32_t(crm);
}
} // namespace

bool ARMHardwareTargetInterface::readCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm,
                                                         uint32_t &value)
{
    ARMDebugInterface &debug = requireDebugInterface();
    if (debug.readCoprocessorRegister(coprocessor, opc1, crn, crm, opc2, value))
        return true;
    const uint32_t mrc = 0xEE100010 | coprocessorFields(coprocessor, opc1, opc2, crn, crm);
    uint32_t r1 = 0;
    if (debug.executeCoprocessorTransfer(mrc, 0, 1, value, r1))
        return true;
    return executeInstruction(mrc, 0, 1, value, r1);
}

bool ARMHardwareTargetInterface::writeCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm,
                                                          uint32_t value)
{
    ARMDebugInterface &debug = requireDebugInterface();
    if (debug.writeCoprocessorRegister(coprocessor, opc1, crn, crm, opc2, value))
        return true;
    const uint32_t mcr = 0xEE000010 | coprocessorFields(coprocessor, opc1, opc2, crn, crm);
    uint32_t r0 = value, r1 = 0;
    if (debug.executeCoprocessorTransfer(mcr, 1, 0, r0, r1))
        return true;
    return executeInstruction(mcr, 1, 0, r0, r1);
}

bool ARMHardwareTargetInterface::readCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t &value)
{
    const uint32_t mrrc = 0xEC510000 | doubleTransferFields(coprocessor, opc1, crm);
    uint32_t r0 = 0, r1 = 0;
    if (!requireDebugInterface().executeCoprocessorTransfer(mrrc, 0, 2, r0, r1) &&
        !executeInstruction(mrrc, 0, 2, r0, r1))
        return false;
    value = uint64_t(r1) << 32 | r0;
    return true;
}

bool ARMHardwareTargetInterface::writeCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t value)
{
    const uint32_t mcrr = 0xEC410000 | doubleTransferFields(coprocessor, opc1, crm);
    uint32_t r0 = uint32_t(value), r1 = uint32_t(value >> 32);
    return requireDebugInterface().executeCoprocessorTransfer(mcrr, 2, 0, r0, r1) ||
           executeInstruction(mcrr, 2, 0, r0, r1);
}

bool ARMHardwareTargetInterface::executeInstruction(uint32_t instruction, int inCount, int outCount, uint32_t &r0,
                                                    uint32_t &r1)
{
    if (coprocessorExecuteAddress.isEmpty())
        return false;
    ARMDebugInterface &debug = requireDebugInterface();
    beginHalt();
    const uint32_t address = helper()->evaluate(coprocessorExecuteAddress);
    const uint32_t savedWord = debug.readWord(address);
    ARMRegisters *file = armRegisters();
    const uint32_t savedR0 = file->registerValue(0), savedR1 = file->registerValue(1),
                   savedPC = file->registerValue(15);
    bool success = false;
    try {
        debug.writeWord(address, instruction);
        file->setRegisterValue(15, address);
        if (inCount >= 1)
            file->setRegisterValue(0, r0);
        if (inCount == 2)
            file->setRegisterValue(1, r1);
        success = debug.runToAddress(address + 4, 10);
        if (outCount >= 1)
            r0 = file->registerValue(0);
        if (outCount == 2)
            r1 = file->registerValue(1);
    } catch (...) {
        success = false;
    }
    // The scratch word and the registers go back whatever the run did.
    debug.writeWord(address, savedWord);
    file->setRegisterValue(0, savedR0);
    file->setRegisterValue(1, savedR1);
    file->setRegisterValue(15, savedPC);
    endHalt(0);
    return success;
}

QString ARMHardwareTargetInterface::type()
{
    return interfaceTypeName();
}

QString ARMHardwareTargetInterface::interfaceTypeName()
{
    return interfaceTypeText;
}

bool ARMHardwareTargetInterface::hasCMSE()
{
    auto *mProfile = dynamic_cast<ARMv7MDebugInterface *>(debugInterface());
    return mProfile && mProfile->hasSecurityExtension();
}

int ARMHardwareTargetInterface::lastStopReason()
{
    return lastStop;
}

int ARMHardwareTargetInterface::stopReason()
{
    return lastStopReason();
}

QStringList ARMHardwareTargetInterface::componentViews()
{
    ARMDebugInterface *debug = debugInterface();
    return debug ? debug->componentViewNames() : QStringList();
}

void *ARMHardwareTargetInterface::componentView(const QString &name)
{
    ARMDebugInterface *debug = debugInterface();
    return debug ? const_cast<DebuggerRegisterList *>(debug->registerViewByName(name)) : nullptr;
}

namespace {
bool isARMDIOrARM11(ARMDebugInterface *debug)
{
    return dynamic_cast<ARMDIDebugInterface *>(debug) || dynamic_cast<ARMv6DebugInterface *>(debug);
}
} // namespace

bool ARMHardwareTargetInterface::readComponentRegister(uint32_t id, uint32_t &value)
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug)
        return false;
    const uint32_t part = id >> 16 & 0xFFF, index = id & 0xFFFF;
    if (auto *coreSight = dynamic_cast<CoreSightDebugInterface *>(debug)) {
        // A part the walk recorded is read at its base; any other goes whole to the layer.
        if (!coreSight->readComponentRegister(id, value))
            value = coreSight->readDebugRegister(id);
        return true;
    }
    if (part == ARMETBInterface::RegisterViewTag) {
        value = static_cast<ARMETBInterface *>(debug)->readRegister(int(index));
        return true;
    }
    if (part == CoreSightDebugInterface::ETMPart)
        return static_cast<ARMETMInterface *>(debug)->readRegister(int(index), value);
    if (!isARMDIOrARM11(debug))
        return false;
    value = debug->readDebugRegister(id);
    return true;
}

bool ARMHardwareTargetInterface::writeComponentRegister(uint32_t id, uint32_t value)
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug)
        return false;
    const uint32_t part = id >> 16 & 0xFFF, index = id & 0xFFFF;
    if (auto *coreSight = dynamic_cast<CoreSightDebugInterface *>(debug)) {
        if (!coreSight->writeComponentRegister(id, value))
            coreSight->writeDebugRegister(id, value);
        return true;
    }
    if (part == ARMETBInterface::RegisterViewTag) {
        static_cast<ARMETBInterface *>(debug)->writeRegister(int(index), value);
        return true;
    }
    if (part == CoreSightDebugInterface::ETMPart) {
        debug->setRegister(int(index), value);
        return true;
    }
    if (!isARMDIOrARM11(debug))
        return false;
    debug->writeDebugRegister(id, value);
    return true;
}

void ARMHardwareTargetInterface::beginStoppedAccess()
{
    beginHalt();
}

void ARMHardwareTargetInterface::endStoppedAccess(unsigned flags)
{
    endHalt(flags);
}

void ARMHardwareTargetInterface::beginHalt()
{
    ARMDebugInterface &debug = requireDebugInterface();
    HardwareDebugSession &s = *currentSession;
    if (!debug.debugAccessAllowed()) {
        s.stayHalted = false;
        return;
    }
    if (s.haltNesting++ != 0)
        return;
    s.stayHalted = debug.isHalted();
    if (s.stayHalted)
        return;
    try {
        debug.stop();
    } catch (...) {
        s.haltNesting = 0;
        throw;
    }
}

void ARMHardwareTargetInterface::endHalt(unsigned flags)
{
    ARMDebugInterface &debug = requireDebugInterface();
    HardwareDebugSession &s = *currentSession;
    if (!debug.debugAccessAllowed())
        return;
    if (flags & 1)
        s.stayHalted = false;
    if (flags & 2)
        s.stayHalted = true;
    if (flags & 4)
        debug.setTraceCaptureEnabled(false);
    // An unmatched end must not drive the count below zero and resume a core nobody stopped.
    if (s.haltNesting == 0)
        return;
    if (--s.haltNesting == 0 && !s.stayHalted)
        debug.run();
}

bool ARMHardwareTargetInterface::callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                                              uint32_t stackPointer, uint32_t returnAddress, uint32_t timeout,
                                              uint32_t &result, uint32_t *r1Result, const uint32_t *r9Value)
{
    try {
        ARMDebugInterface &debug = requireDebugInterface();
        if (debug.canCallFunction()) {
            result = debug.callFunction(address, r0, r1, r2, r3, stackPointer, timeout, r1Result);
            return true;
        }
        ARMRegisters *file = armRegisters();
        file->setThumbState(address & 1);
        file->setRegisterValue(15, address);
        file->setRegisterValue(0, r0);
        file->setRegisterValue(1, r1);
        file->setRegisterValue(2, r2);
        file->setRegisterValue(3, r3);
        if (r9Value)
            file->setRegisterValue(9, *r9Value);
        file->setRegisterValue(13, stackPointer);
        file->setRegisterValue(14, returnAddress | (address & 1));
        if (!debug.runToAddress(returnAddress | (address & 1), timeout))
            return false;
        result = file->registerValue(0);
        if (r1Result)
            *r1Result = file->registerValue(1);
        return true;
    } catch (...) {
        return false;
    }
}

void ARMHardwareTargetInterface::pushRegisterFile()
{
    ARMDebugInterface &debug = requireDebugInterface();
    ARMRegisters *current = armRegisters();
    auto copy = std::make_unique<ARMTargetInterfaceRegisters>(isARMProfile(), &debug);
    for (int slot = 0; slot < ARMRegisters::slotCount; ++slot)
        copy->slotArray()[slot] = current->slotArray()[slot];
    registerFileStack.push_front(std::move(copy));
}

void ARMHardwareTargetInterface::popRegisterFile()
{
    if (!registerFileStack.empty())
        registerFileStack.pop_front();
}

void ARMHardwareTargetInterface::performTAPReset()
{
    if (!tapResetScript.isEmpty()) {
        runTargetScript("TAP Reset", tapResetScript, false, "loader reset");
        return;
    }
    gotoTestLogicReset();
    gotoRunTestIdle();
}

void ARMHardwareTargetInterface::prepareReset()
{
    if (!currentSession)
        return;
    currentSession->resetPending = true;
    if (currentSession->tapResetWithReset)
        performTAPReset();
}

int ARMHardwareTargetInterface::releaseConnection()
{
    if (!currentSession || currentSession->useCount == 0)
        return 0;
    if (--currentSession->useCount > 0)
        return currentSession->useCount;
    disconnect();
    return 0;
}

bool ARMHardwareTargetInterface::isDeviceTypeSupported(int type)
{
    switch (type) {
    case JTAGDeviceARM7:
    case JTAGDeviceARM9:
    case JTAGDeviceARM11:
    case JTAGDeviceADIv5:
    case JTAGDeviceXScale:
    case JTAGDeviceXScale2:
        return true;
    default:
        return false;
    }
}

void ARMHardwareTargetInterface::selectDevice(unsigned irPre, unsigned irPost, unsigned drPre, unsigned drPost)
{
    selectJTAGDevice(irPre, irPost, drPre, drPost);
    if (!debugInterface())
        return;
    if (irPre == jtagPadPostIR(this) && irPost == jtagPadPreIR(this) && drPre == jtagPadPostDR(this) &&
        drPost == jtagPadPreDR(this))
        debugInterface()->resetDebugInterface();
}

bool ARMHardwareTargetInterface::acceptsDebugInterfaceKind(int kind)
{
    switch (kind) {
    case ARM9TDI:
    case XScale:
    case ADIv5:
    case ARM11:
    case Feroceon:
    case ADIv6:
        return true;
    default:
        return false;
    }
}

void ARMHardwareTargetInterface::flushAdapter() {}

void ARMHardwareTargetInterface::setMaximumJTAGFrequency(unsigned)
{
    throw HException("cannot set maximum JTAG frequency using this target interface");
}

bool ARMHardwareTargetInterface::preferSWD(bool &value)
{
    value = preferSWDValue->propertyValue() == "Yes";
    return true;
}

bool ARMHardwareTargetInterface::canChangeDeviceWhileConnected()
{
    return true;
}

bool ARMHardwareTargetInterface::canConnectWithNSRST()
{
    return false;
}

bool ARMHardwareTargetInterface::fastMemoryAccesses()
{
    return false;
}

bool ARMHardwareTargetInterface::memoryBigEndian()
{
    return isBigEndian() != 0;
}

void ARMHardwareTargetInterface::setMemoryBigEndian(bool bigEndian)
{
    setBigEndian(bigEndian ? 1 : 0);
}

TargetMemoryInterface *ARMHardwareTargetInterface::loaderMemoryInterface()
{
    if (!loaderPath.isEmpty())
        return ownedLoader.get();
    return loaderInterface;
}

TargetMemoryInterface *ARMHardwareTargetInterface::stldrMemoryInterface()
{
    return dynamic_cast<STLDR_MemoryInterface *>(loaderMemoryInterface());
}

int ARMHardwareTargetInterface::writeWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool flag)
{
    requireDebugInterface().commWriteWords(count, words, timeout, flag);
    return int(count);
}

int ARMHardwareTargetInterface::readWords(uint32_t count, uint32_t *words, uint32_t timeout)
{
    requireDebugInterface().commReadWords(count, words, timeout);
    return int(count);
}

int ARMHardwareTargetInterface::commsStatus(int)
{
    return requireDebugInterface().commDataAvailable() ? 1 : 0;
}

int ARMHardwareTargetInterface::debugInterfaceType()
{
    static const char *const names[] = {"ARM7DI", "ARM7TDI", "ARM9TDI", "XScale", "XScale7BitIR",
                                        "ADIv5",  "ARM11",   "Feroceon", "ADIv6"};
    const QString text = getProjectProperty("arm_target_debug_interface_type", false);
    for (int kind = 0; kind < int(std::size(names)); ++kind)
        if (text == names[kind])
            return kind;
    const unsigned core = coreType();
    if (core >= 1 && core <= 3)
        return ARM7TDI;
    if (core >= 4 && core <= 8)
        return ARM9TDI;
    if (core >= 9 && core <= 12)
        return ARM11;
    if (core >= 13 && core <= 42)
        return ADIv5;
    return cortexMOnly ? ADIv5 : ARM7TDI;
}

QString ARMHardwareTargetInterface::hardwareDeviceName()
{
    if (!storedDeviceName.isEmpty())
        return storedDeviceName;
    return getProjectProperty("arm_target_device_name", true);
}

void ARMHardwareTargetInterface::setDeviceName(const QString &text)
{
    storedDeviceName = text;
    setProject(boundProject(), boundConfiguration());
}

void ARMHardwareTargetInterface::setProject(ProjectElement *project, const QString &configuration)
{
    ARMTargetInterface::setProject(project, configuration);
    auto text = [this](const char *name) { return getProjectProperty(name, false); };
    auto yes = [&](const char *name) { return text(name) == "Yes"; };
    auto mode = [&](const char *name, int fallback) {
        const QString value = text(name);
        if (value == "Disabled")
            return int(Disabled);
        if (value == "Permanent")
            return int(Permanent);
        if (value == "Dynamic")
            return int(Dynamic);
        return fallback;
    };
    tapResetScript = text("target_TAP_reset_script");
    interfaceTypeText = resolveInterfaceType(text("arm_target_interface_type"));
    bool ok = false;
    const uint32_t timeout = text("arm_target_processor_stop_timeout").toUInt(&ok);
    processorStopTimeout = ok ? timeout : 500;
    switchDevice();
    debugHandlerFilePath = getProjectProperty("arm_target_debug_handler_file_path", true);
    debugHandlerLoadAddress = text("arm_target_debug_handler_load_address");
    coprocessorExecuteAddress = text("arm_target_coprocessor_execute_address");
    stopUsingDBGRQ = yes("arm_target_stop_cpu_using_dbgrq");
    flashBreakpointMode = mode("arm_target_read_only_software_breakpoints", Disabled);
    ramSoftwareBreakpointMode = mode("arm_target_read_write_software_breakpoints", Dynamic);
    const QString handler = text("arm_target_use_debug_handler");
    useDebugHandler = handler == "No" ? 1 : handler == "Yes" ? 2 : 0;
    monitorModeDebug = yes("arm_target_monitor_mode_debug");
    monitorModeMemory = yes("arm_target_monitor_mode_memory");
    doNotUseBkpt = yes("arm_target_do_not_use_bkpt");
    loaderResetScript = text("target_loader_reset_script");
    restrictMemoryAccesses = yes("arm_target_restrict_memory_accesses");
    setupLoader();
}

QString ARMHardwareTargetInterface::resolveInterfaceType(const QString &setting)
{
    if (setting == "JTAG" || setting == "SWD")
        return setting;
    bool swd = true;
    preferSWD(swd);
    const unsigned core = coreType();
    switch (core) {
    case ARMCoreType(13): // Cortex-M0
    case ARMCoreType(14): // Cortex-M0+
    case ARMCoreType(16): // Cortex-M23
        return "SWD";
    case ARMCoreType(17): // Cortex-M3
    case ARMCoreType(18): // Cortex-M33
    case ARMCoreType(19): // Cortex-M4
    case ARMCoreType(20): // Cortex-M55
    case ARMCoreType(21): // Cortex-M7
        if (getProjectProperty("arm_target_trace_interface_type", false) == "SWO")
            return "SWD";
        break;
    default:
        if ((core >= 1 && core <= 12) || core == 43)
            return "JTAG";
    }
    return swd ? "SWD" : "JTAG";
}

void ARMHardwareTargetInterface::switchDevice()
{
    if (!currentSession || !connected())
        return;
    const QString name = debugProjectName();
    if (currentSession->debugProjectNames.contains(name))
        return;
    if (!canChangeDeviceWhileConnected())
        throw HException("Cannot change device while connected");
    const bool jtag = interfaceTypeText != "SWD";
    const unsigned pads[4] = {jtagPadPostIR(this), jtagPadPreIR(this), jtagPadPostDR(this), jtagPadPreDR(this)};
    if (jtag)
        selectJTAGDevice(pads[0], pads[1], pads[2], pads[3]);
    for (const auto &entry : sessions)
        if (entry->debugProjectNames.contains(name)) {
            currentSession = entry.get();
            currentSession->debugInterface->setAccessPort(0);
            setDeviceTypeProperty(currentSession->debugInterface->identification());
            return;
        }
    checkCortexM();
    std::unique_ptr<ARMDebugInterface> debug = createDebugInterface(debugInterfaceType(), coreType());
    if (!debug)
        throw HException("No ARM debug interface");
    HardwareDebugSession *previous = currentSession;
    HardwareDebugSession *made = openSession(std::move(debug));
    if (jtag) {
        made->hasChainPosition = true;
        std::copy(std::begin(pads), std::end(pads), made->chainPosition);
    }
    try {
        connectScript();
        made->debugInterface->connect(true, false, false);
    } catch (...) {
        sessions.pop_back();
        currentSession = previous;
        throw;
    }
    // A project whose device answers as an open session's joins that session.
    const QString device = made->debugInterface->identification();
    for (const auto &entry : sessions)
        if (entry.get() != made && entry->debugInterface->identification() == device) {
            entry->debugProjectNames << name;
            currentSession = entry.get();
            sessions.pop_back();
            break;
        }
    setDeviceTypeProperty(currentSession->debugInterface->identification());
}

void ARMHardwareTargetInterface::properties(std::vector<PropertyValue *> &list)
{
    ARMTargetInterface::properties(list);
    list.push_back(preferSWDValue.get());
}

bool ARMHardwareTargetInterface::reset(bool forDownload)
{
    if (forDownload && !loaderResetScript.isEmpty())
        return runTargetScript("Executing loader reset script", loaderResetScript, false, "Loader Reset");
    return ARMTargetInterface::reset(forDownload);
}

QString ARMHardwareTargetInterface::runGetPartNameScript()
{
    const QString script = getProjectProperty("target_get_partname_script", false);
    QString name;
    if (!script.isEmpty()) {
        const QStringList values = executeScript("Executing get part name script", script, false, QStringList());
        if (!values.isEmpty())
            name = values.first();
    }
    return name.isEmpty() ? getProjectProperty("arm_target_device_name", true) : name;
}

bool ARMHardwareTargetInterface::matchPartName(const QString &name)
{
    if (!(interfaceKind() & 0x20))
        return true;
    const QString script = getProjectProperty("target_match_partname_script", false);
    if (script.isEmpty())
        return true;
    const QString expanded = helper() ? helper()->expandMacrosWith(script, {"Target=" + name}) : script;
    const QStringList values = executeScript("Executing match part name script", expanded, false, QStringList());
    // Only the text "true" is a match: "TRUE" and "1" are not.
    return !values.isEmpty() && values.first() == "true";
}

unsigned ARMHardwareTargetInterface::interfaceKind()
{
    unsigned word = ARMTargetInterface::interfaceKind();
    if (ARMDebugInterface *debug = debugInterface())
        if (debug->canCycleCount())
            word |= 0x200;
    return word;
}

bool ARMHardwareTargetInterface::coreHasRTCK()
{
    const unsigned core = coreType();
    return core == 2 || (core >= 5 && core <= 12);
}

uint32_t ARMHardwareTargetInterface::readDebugRegisterWord(uint32_t address)
{
    return requireDebugInterface().readDebugRegister(address);
}

void ARMHardwareTargetInterface::writeDebugRegisterWord(uint32_t address, uint32_t value)
{
    requireDebugInterface().writeDebugRegister(address, value);
}
