/*
 * Drives an ARM target through a hardware debug probe: it opens the adapter, keeps one session per
 * debugged device and passes debug requests to the current session's debug interface. connect()
 * opens the first session, and setProject() reloads the settings and, while connected, may switch
 * to another device through switchDevice(). currentSession points into the owned list of sessions,
 * and most operations either throw or do nothing while it is null. Every way of disconnecting ends
 * in endSessions(), which takes breakpoints out before the adapter is closed and finishes its
 * clean-up even when steps fail.
 */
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

#include <algorithm>
#include <exception>

namespace {
constexpr unsigned HardwareCapabilities = 0xA97F;

// Runs every step of a clean-up whatever fails, keeping the first failure to report afterwards.
class FirstFailure
{
public:
    // Swallows whatever the step throws, so the caller goes straight on to its next step. Later
    // failures are dropped in favour of the first, which is often the cause of the others.
    void attempt(const std::function<void()> &step)
    {
        try {
            step();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    // Does nothing when every step succeeded. Call it last, as a throw here skips whatever
    // follows.
    void rethrow()
    {
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    std::exception_ptr failure;
};
} // namespace

ARMHardwareTargetInterface::ARMHardwareTargetInterface(const QString &text1, const QString &text2,
                                                       const QString &name,
                                                       TargetInterfaceHelperFunctions *helperFunctions,
                                                       bool cortexMOnly)
    : ARMTargetInterface(text1, text2, HardwareCapabilities, name, helperFunctions),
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
        // Runs without a session too, because setProject() sets up the loader whether or not the
        // target is connected. No exception may leave a destructor, hence the catch around both
        // steps.
        clearLoaderState();
    } catch (...) {
    }
}

void ARMHardwareTargetInterface::registerProjectProperties(ProjectSystem *system, bool cortexMOnly)
{
    ARMHardwarePropertyClasses::registerProjectProperties(system, cortexMOnly);
}

// Null without a session, for callers that can go on without one; requireDebugInterface() is for
// those that cannot.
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

// Opens the adapter, creates the debug interface that fits the project's core, and then lets the
// connect script run before the interface itself connects. With a session already open the call
// does nothing, even if another connection is named.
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
        // The session has to exist before the connect script runs, since debugInterface() is null
        // until then and requireDebugInterface() throws.
        openSession(std::move(debug));
        setDeviceTypeProperty(QString());
        connectScript();
        const bool withStop = getProjectProperty("arm_target_connect_with_stop", false) == "Yes";
        const bool withReset = getProjectProperty("arm_target_connect_with_reset", false) == "Yes";
        const bool identifyDevice = identify && getProjectProperty("arm_target_identify", false) == "Yes";
        currentSession->debugInterface->connect(identifyDevice, withReset, withStop);
        if (identify) {
            setDeviceTypeProperty(currentSession->debugInterface->identification());
            if (helper())
                helper()->propertiesChanged();
        }
    } catch (...) {
        // The quick form skips the disconnect script and the breakpoint removal, which need a
        // working connection, but still drops the session and closes the adapter.
        disconnect(true);
        throw;
    }
    // Set last: switchDevice() returns at once while the target is not connected, so a
    // setProject() made during the steps above opens no second session.
    setConnected(true);
}

// The list owns the session and currentSession only points to it. Each entry is allocated on its
// own, so the pointer stays valid when the list grows. The session remembers the current project's
// name, by which switchDevice() finds it again.
HardwareDebugSession *ARMHardwareTargetInterface::openSession(std::unique_ptr<ARMDebugInterface> debug)
{
    auto entry = std::make_unique<HardwareDebugSession>(std::move(debug), isARMProfile());
    entry->debugProjectNames << projectSystemValue();
    entry->vectorCatchMask = defaultVectorCatchMask();
    HardwareDebugSession *made = entry.get();
    sessions.push_back(std::move(entry));
    currentSession = made;
    return made;
}

void ARMHardwareTargetInterface::checkCortexM()
{
    const unsigned core = coreType();
    // Core types 13 to 22 pass. For example, 12 is refused when only Cortex-M is allowed, while
    // without that limit every type passes.
    if (cortexMOnly && !(core >= 13 && core <= 22))
        throw HException("Only Cortex-M cores are supported");
}

void ARMHardwareTargetInterface::connectJTAGOnly(const QString &connection)
{
    // No session is made, so debugInterface() stays null and calls that need a debug interface
    // throw.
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

// Ends all sessions and resets the object to its unconnected state. With quick set nothing is sent
// to the devices; with probePresent false the adapter is neither used to select a device nor
// closed.
void ARMHardwareTargetInterface::endSessions(bool quick, bool probePresent)
{
    // Every session is ended and the probe closed whatever fails on the way; the first failure is
    // reported afterwards.
    FirstFailure failure;
    // The script runs first, while the session it may work on is still current and the breakpoints
    // are still in place.
    if (currentSession && !quick)
        failure.attempt([this] { disconnectScript(); });
    // Without the probe's own part (the target is being destroyed) no other device of a chain can
    // be selected: only the one the adapter addresses now is still reached.
    HardwareDebugSession *addressed = currentSession;
    const bool onChain = std::any_of(sessions.begin(), sessions.end(),
                                     [](const auto &entry) { return entry->hasChainPosition; });
    for (const auto &entry : sessions) {
        // A detached session was already let go by detach() and is not touched again. Without the
        // probe, sessions other than the addressed one are passed over as soon as any of them has
        // a chain position.
        if (quick || entry->detached || (!probePresent && onChain && entry.get() != addressed))
            continue;
        // takeOutBreakpoints() works on the current session, so each one has to be made current in
        // turn.
        currentSession = entry.get();
        // The planted instructions go back through this session's own device and access port.
        bool selected = false;
        failure.attempt([this, &entry, probePresent, &selected] {
            if (probePresent)
                selectSessionDevice(*entry);
            else
                entry->debugInterface->setAccessPort(0);
            // Reached only when the selection did not throw. Otherwise the adapter may still
            // address another device, and the removal would write this session's instructions into
            // that one.
            selected = true;
        });
        if (!selected)
            continue;
        failure.attempt([this] { takeOutBreakpoints(); });
        // A separate step, so debug is released even when the breakpoints could not all be
        // removed.
        failure.attempt([&entry] { entry->debugInterface->releaseDebug(); });
    }
    registerFileStack.clear();
    // Destroys the sessions, so currentSession has to be cleared along with them or it would
    // dangle.
    sessions.clear();
    currentSession = nullptr;
    clearLoaderState();
    // The next connection works for whichever project binds the target then.
    TargetInterface::setProject(nullptr, QString());
    if (probePresent)
        failure.attempt([this] { closeAdapter(); });
    // The state is complete before the first failure is thrown, so after an exception the object
    // still counts as disconnected and connect() can be called again.
    setConnected(false);
    failure.rethrow();
}

void ARMHardwareTargetInterface::selectSessionDevice(HardwareDebugSession &entry)
{
    // The four numbers are passed on in the order in which switchDevice() stored them. A session
    // without a chain position needs no selection, only access port 0.
    if (entry.hasChainPosition)
        selectJTAGDevice(entry.chainPosition[0], entry.chainPosition[1], entry.chainPosition[2],
                         entry.chainPosition[3]);
    entry.debugInterface->setAccessPort(0);
}

void ARMHardwareTargetInterface::detach()
{
    if (!currentSession)
        return;
    // endSessions() skips a session with this mark, so its breakpoints are not taken out when the
    // connection ends.
    currentSession->detached = true;
    // A device on a JTAG chain is told itself, so that its neighbours stay under debug.
    if (currentSession->hasChainPosition)
        currentSession->debugInterface->detach();
}

// Works on the current session, which the caller has to set; there is no check for null. Each
// removal is a step of its own, and the first failure is thrown once all have been tried.
void ARMHardwareTargetInterface::takeOutBreakpoints(bool resetDebugState)
{
    HardwareDebugSession *ending = currentSession;
    ending->ending = true;
    // Planted instructions go back before the probe lets go, flash ones included: a failing step
    // does not keep the later ones from running, and the first failure is reported.
    StoppedAccess access(*this);
    FirstFailure failure;
    failure.attempt([ending] { ending->breakpoints.removeAllFromTarget(false); });
    failure.attempt([ending] {
        // Ownership is taken and the session's pointer cleared before the device is touched, so
        // the object is freed once and no stale pointer stays behind even if the removal throws.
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
    if (resetDebugState)
        failure.attempt([ending] { ending->debugInterface->resetDebugState(); });
    // Comes after the removals, so flash writes they leave pending are committed too.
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

bool ARMHardwareTargetInterface::needsDisconnectionPolling()
{
    return canDetectConnectionLoss();
}

bool ARMHardwareTargetInterface::connectionLost()
{
    // Without a session the answer is false: nothing connected counts as nothing lost.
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
    // The debugger therefore sees memory through the loader whenever memoryInterface() picks it,
    // and not always directly.
    return memoryInterface();
}

TargetRegisterInterface *ARMHardwareTargetInterface::registers()
{
    return armRegisters();
}

void ARMHardwareTargetInterface::selectLoader(const QString &name)
{
    // Binding the same project again runs setProject() in full, which ends in setupLoader() and so
    // brings the loader in line with the new name. All other settings are read again as well.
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

void ARMHardwareTargetInterface::setCycleCounter(bool enable, bool reset)
{
    enableCycleCount(enable, reset);
}

uint64_t ARMHardwareTargetInterface::cycleCount()
{
    return requireDebugInterface().cycleCount();
}


void ARMHardwareTargetInterface::performTAPReset()
{
    // A script from the project replaces the adapter's own TAP reset; the two are never both run
    // here.
    if (!tapResetScript.isEmpty()) {
        runTargetScript("Executing loader reset script", tapResetScript, false, "TAP Reset");
        return;
    }
    resetTAP();
}

void ARMHardwareTargetInterface::prepareReset()
{
    if (!currentSession)
        return;
    // Marked before the optional TAP reset, so the mark is already there while that reset or its
    // script runs.
    currentSession->resetPending = true;
    if (currentSession->tapResetWithReset)
        performTAPReset();
}

// Gives back one use of the connection and returns how many are left. From 2 it goes to 1 and
// stays connected; from 1 it goes to 0 and disconnects. A count already at 0 is left alone and
// nothing is closed.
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
    // The names cross over: irPre is compared with the post-IR padding and irPost with the pre-IR
    // one, the same order in which switchDevice() passes them. Only when all four match, meaning
    // the project's own device was selected, is the debug interface reset.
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
    // connect() calls this only for a speed other than 0, so without an override a project that
    // sets a speed cannot connect.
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
    // Once a loader path is set, only the owned loader counts, and the result is null if there is
    // none, even when an interface was handed in directly.
    if (!loaderPath.isEmpty())
        return ownedLoader.get();
    return loaderInterface;
}

TargetMemoryInterface *ARMHardwareTargetInterface::stldrMemoryInterface()
{
    // Null when there is no loader or when it is of another kind.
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

// Gives the kind named by the project or, if the text is none of the known names, one derived from
// the core type: 2 gives ARM7TDI, 7 gives ARM9TDI, 10 gives ARM11 and 17 gives ADIv5.
int ARMHardwareTargetInterface::debugInterfaceType()
{
    // The index found here is returned as the kind, so the order has to match the values of the
    // enumerators used below.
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
    // Reached for core types outside 1 to 42, such as 0 or 43.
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
    // A name set here wins over the project's property in hardwareDeviceName(); an empty one
    // brings the property back.
    storedDeviceName = text;
    setProject(boundProject(), boundConfiguration());
}

// Takes over the project's settings, and is also called with the project already bound to apply a
// changed name. The base class goes first, because the property reads below depend on the bound
// project. switchDevice() may throw, and then the loader is not set up either.
void ARMHardwareTargetInterface::setProject(ProjectElement *project, const QString &configuration)
{
    ARMTargetInterface::setProject(project, configuration);
    // The board the project's "Target" group selects may reset in its own way.
    setResetScript(propertyValueText("target_reset_script", false, boundConfiguration()));
    auto text = [this](const char *name) { return getProjectProperty(name, false); };
    auto yes = [&](const char *name) { return text(name) == "Yes"; };
    auto mode = [&](const char *name) {
        const QString value = text(name);
        return value == "Permanent" ? int(Permanent) : value == "Dynamic" ? int(Dynamic) : int(Disabled);
    };
    // Read in this order: a device switch that fails leaves the later settings as they were.
    restrictMemoryAccesses = yes("arm_target_restrict_memory_accesses");
    // Has to be known before switchDevice(), which decides by it whether a JTAG chain position is
    // selected.
    interfaceTypeText = resolveInterfaceType(text("arm_target_interface_type"));
    stopUsingDBGRQ = yes("arm_target_stop_cpu_using_dbgrq");
    bool ok = false;
    const uint32_t timeout = text("arm_target_processor_stop_timeout").toUInt(&ok);
    // Text that is no number, an empty one included, gives 500, while a written "0" is kept as 0.
    processorStopTimeout = ok ? timeout : 500;
    switchDevice();
    debugHandlerFilePath = getProjectProperty("arm_target_debug_handler_file_path", true);
    debugHandlerLoadAddress = text("arm_target_debug_handler_load_address");
    flashBreakpointMode = mode("arm_target_read_only_software_breakpoints");
    ramSoftwareBreakpointMode = mode("arm_target_read_write_software_breakpoints");
    const QString handler = text("arm_target_use_debug_handler");
    // Anything but "Default" and "No" gives 2, an empty setting included.
    useDebugHandler = handler == "Default" ? 0 : handler == "No" ? 1 : 2;
    monitorModeDebug = yes("arm_target_monitor_mode_debug");
    monitorModeMemory = yes("arm_target_monitor_mode_memory");
    coprocessorExecuteAddress = text("arm_target_coprocessor_execute_address");
    tapResetScript = text("target_TAP_reset_script");
    doNotUseBkpt = yes("arm_target_do_not_use_bkpt");
    setupLoader();
}

// An explicit "JTAG" or "SWD" is returned as it is. Otherwise the core decides, and where it
// allows both, the "Prefer SWD" property does.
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
        // SWO shares its pin with the JTAG data output TDO, so tracing over it rules JTAG out
        // whatever the preference says.
        if (getProjectProperty("arm_target_trace_interface_type", false) == "SWO")
            return "SWD";
        break;
    default:
        // Other types, such as 15 or 22, fall through to the preference.
        if ((core >= 1 && core <= 12) || core == 43)
            return "JTAG";
    }
    return swd ? "SWD" : "JTAG";
}

// Makes the session of the newly bound project current, opening one if needed. It looks first at
// the current session, then at the other open ones, and only then connects to the device.
void ARMHardwareTargetInterface::switchDevice()
{
    if (!currentSession || !connected())
        return;
    const QString name = projectSystemValue();
    if (currentSession->debugProjectNames.contains(name))
        return;
    if (!canChangeDeviceWhileConnected())
        throw HException("Cannot change device while connected");
    const bool jtag = interfaceTypeText != "SWD";
    const unsigned pads[4] = {jtagPadPostIR(this), jtagPadPreIR(this), jtagPadPostDR(this), jtagPadPreDR(this)};
    // Done before the search, because a session found there is used at once and its accesses have
    // to reach the right device.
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
        // Identification is always asked for, since the comparison below needs its result; the
        // project's reset and stop settings are not applied here.
        made->debugInterface->connect(true, false, false);
    } catch (...) {
        // The new session is still the last in the list, so this removes exactly that one. The
        // previous session becomes current again before the error goes on.
        sessions.pop_back();
        currentSession = previous;
        throw;
    }
    // A project whose device answers as an open session's joins that session.
    const QString device = made->debugInterface->identification();
    for (const auto &entry : sessions)
        if (entry.get() != made && entry->debugInterface->identification() == device) {
            // From now on this project's name finds the older session directly. The new one is
            // dropped, and the loop has to end there because the list it walks has changed.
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
    // The value stays owned by this object, so the list must not be used after the target is gone.
    list.push_back(preferSWDValue.get());
}

bool ARMHardwareTargetInterface::reset(bool forDownload)
{
    // Only a reset for a download uses the loader's script; any other reset goes to the base class
    // even when that script is set.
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
    // No script, no result or an empty first result all lead to the device name set in the
    // project.
    return name.isEmpty() ? getProjectProperty("arm_target_device_name", true) : name;
}

bool ARMHardwareTargetInterface::matchPartName(const QString &name)
{
    // Two cases count as a match without a script being run: the interface kind lacks this bit, or
    // the project names no script.
    if (!(interfaceKind() & 0x20))
        return true;
    const QString script = getProjectProperty("target_match_partname_script", false);
    if (script.isEmpty())
        return true;
    // The script text gets the name through the macro "Target". Without a helper it is run
    // unexpanded.
    const QString expanded = helper() ? helper()->expandMacrosWith(script, {"Target=" + name}) : script;
    const QStringList values = executeScript("Executing match part name script", expanded, false, QStringList());
    // Only the text "true" is a match: "TRUE" and "1" are not.
    return !values.isEmpty() && values.first() == "true";
}

unsigned ARMHardwareTargetInterface::interfaceKind()
{
    unsigned word = ARMTargetInterface::interfaceKind();
    // These two bits depend on the debug interface in use, so the result can change once a session
    // is opened or closed.
    if (ARMDebugInterface *debug = debugInterface()) {
        if (debug->canAttachRunning())
            word |= 0x400;
        if (debug->canCycleCount())
            word |= 0x200;
    }
    return word;
}

bool ARMHardwareTargetInterface::coreHasRTCK()
{
    const unsigned core = coreType();
    // True for 2 and for 5 to 12: type 4 is left out, and so is everything from 13 up.
    return core == 2 || (core >= 5 && core <= 12);
}

uint32_t ARMHardwareTargetInterface::readDebugRegisterWord(uint32_t address)
{
    // Throws when the target is not connected, so no made-up value can pass for a register's
    // content.
    return requireDebugInterface().readDebugRegister(address);
}

void ARMHardwareTargetInterface::writeDebugRegisterWord(uint32_t address, uint32_t value)
{
    requireDebugInterface().writeDebugRegister(address, value);
}
