#include "GenericARMv7MDebugInterface.h"

#include "PluginCalls.h"
#include "PluginCoreTypes.h"
#include "PluginText.h"

#include "HException.h"
#include "target/arm/ARMRegisters.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

namespace {

using Plugin = ARMGenericDebugInterface;
constexpr uint32_t ITMLockAccess = 0xE0000FB0, CoreSightUnlock = 0xC5ACCE55, ITMBase = 0xE0000000;
constexpr int StateSlot = 32;
constexpr int SetDebugInterfaceProperty = 66;
bool isV8MCore(unsigned core) { return core >= 106 && core <= 109; }
bool isMainlineCore(unsigned core) { return core == 103 || core == 104 || core == 105 || (core >= 107 && core <= 109); }

} // namespace

GenericARMv7MDebugInterface::GenericARMv7MDebugInterface(ARMHardwareTargetInterface *owner, Plugin *plugin)
    : ARMv7MDebugInterface(owner), GenericPluginAccess(plugin)
{
}

GenericARMv7MDebugInterface::~GenericARMv7MDebugInterface() = default;

bool GenericARMv7MDebugInterface::targetConnectionLost()
{
    if (plugin->canLoad())
        return !plugin->isConnected();
    return ARMv7MDebugInterface::targetConnectionLost();
}

void GenericARMv7MDebugInterface::connect(bool identify, bool releaseReset, bool connectWithStop)
{
    if (releaseReset)
        setNSRST(true);
    // Without identification the device is neither selected nor asked for its code.
    if (!identify) {
        loaderMode = false;
        ARMv7MDebugInterface::identify(false, releaseReset, connectWithStop);
        return;
    }
    selectDeviceOf(owner);
    if (identificationCode == 0)
        throw HException("Failed to connect to target.\nNo idcode detected.\nPlease check connection and Target "
                         "Interface Type");
    if (plugin->canLoad()) {
        attachLoaderMode();
        return;
    }
    if (!plugin->canSetAccessPort()) {
        if (memoryAccessPort == -1)
            memoryAccessPort = 0;
    } else {
        probeAccessPorts();
    }
    ARMv7MDebugInterface::identify(true, releaseReset, connectWithStop);
}

void GenericARMv7MDebugInterface::attachLoaderMode()
{
    halted = false;
    loaderMode = true;
    if (memoryAccessPort == -1)
        memoryAccessPort = 0;
    const unsigned core = plugin->getCoreType();
    identificationText = coreTypeName(int(core));
    if (isV8MCore(core)) {
        uint32_t word = 0;
        readWordsViaAccessPort(DAUTHSTATUS, 1, &word);
        secureDebugAvailable = (word >> 4 & 0xF) == 0xF;
        if ((word >> 4 & 3) == 2)
            identificationText += " (NS Only)";
        readWordsViaAccessPort(MVFR1, 1, &word);
        hasMVE = (word >> 8 & 0xF) != 0;
    }
    hasCycleCounter = isMainlineCore(core);
    for (uint32_t base : componentBaseList)
        if (base == ITMBase) {
            itmBase = ITMBase;
            writeWordsViaAccessPort(ITMLockAccess, 1, &CoreSightUnlock);
        }
    sampleClock.start();
}

void GenericARMv7MDebugInterface::probeAccessPorts()
{
    PluginCalls::probeAccessPorts(plugin, *this, identificationCode, maxAccessPorts, memoryAccessPort,
                                  debugAccessPort);
    if (memoryAccessPort == -1)
        throw HException("Failed to connect to target.\nNo AHB AP detected.");
    plugin->setAccessPort(unsigned(memoryAccessPort));
}

// The layer drives the line by its level (false asserts it); the plug-in is told whether to assert it.
void GenericARMv7MDebugInterface::setNSRST(bool level)
{
    reported(plugin->setNSRST(!level));
}

void GenericARMv7MDebugInterface::resetDebugInterface()
{
    if (resetDebugInterfaceEnabled)
        plugin->resetDebugInterface();
}

void GenericARMv7MDebugInterface::resetDebugInterfaceHardware()
{
    plugin->resetDebugInterface();
}

void GenericARMv7MDebugInterface::debugBegin()
{
    plugin->debugBegin();
}

void GenericARMv7MDebugInterface::debugEnd()
{
    plugin->debugEnd();
}

void GenericARMv7MDebugInterface::setAccessPort(unsigned)
{
    if (plugin->canSetAccessPort())
        plugin->setAccessPort(unsigned(memoryAccessPort));
}

void GenericARMv7MDebugInterface::setMemoryAccessPort(int port)
{
    memoryAccessPort = port;
    plugin->setAccessPort(unsigned(port));
}

uint32_t GenericARMv7MDebugInterface::accessPortBase()
{
    unsigned base = 0, status = 0;
    plugin->readDebugRegister(unsigned(memoryAccessPort) << 24 | 0xF8, 1, &base, 0, status);
    return base;
}

void GenericARMv7MDebugInterface::stop()
{
    if (!enterDebugState())
        throw HException("Cannot stop processor");
}

bool GenericARMv7MDebugInterface::runToAddress(uint32_t address, uint32_t timeout)
{
    if (!plugin->canBreakpoint())
        return ARMv7MDebugInterface::runToAddress(address, timeout);
    return runToPluginBreakpoint(address, [&] {
        run();
        return waitForDebugState(timeout);
    });
}

int GenericARMv7MDebugInterface::stopReason()
{
    if (!plugin->canBreakpoint())
        return ARMv7MDebugInterface::stopReason();
    stopReasonCode = 0;
    vectorCatchInfo = 0;
    bool stoppedHalted = false, breakpoint = false, watchpoint = false;
    unsigned vector = 0;
    plugin->getStoppedReason(stoppedHalted, breakpoint, watchpoint, vector);
    if (watchpoint) {
        stopReasonCode = 1;
        return Watchpoint;
    }
    if (vector == 0)
        return BreakpointOrRequest;
    stopReasonCode = 2;
    vectorCatchInfo = owner ? owner->cortexMVectorCatchReason() : 0;
    return VectorCatch;
}

void GenericARMv7MDebugInterface::stopAndReset(uint32_t delay)
{
    if (!plugin->canResetTarget()) {
        ARMv7MDebugInterface::stopAndReset(delay);
        return;
    }
    if (!reported(plugin->resetTarget(0)))
        return;
    enterDebugState();
}

bool GenericARMv7MDebugInterface::isHalted()
{
    return plugin->poll();
}

unsigned GenericARMv7MDebugInterface::debugStateFlags() const
{
    return (secureDebugAvailable ? 1u : 0u) | (hasMVE ? 2u : 0u);
}

bool GenericARMv7MDebugInterface::enterDebugState()
{
    ARMRegisters *registers = owner->armRegisters();
    if (!registers)
        throw HException("target is not connected");
    if (!plugin->enterDebugState(registers->slotArray(), debugStateFlags()))
        throw HException(pluginText(plugin->getLastError()).toStdString());
    unsigned icsr = 0;
    const bool handler = plugin->readWords(ICSR, 1, &icsr) && (icsr & 0x1FF) != 0;
    unsigned state = handler ? 1 : 0;
    bool currentSecure = true;
    const unsigned core = plugin->getCoreType();
    if (secureDebugAvailable && isV8MCore(core)) {
        uint32_t dscsr = 0;
        readWordsViaAccessPort(DSCSR, 1, &dscsr);
        currentSecure = dscsr & (1u << 16);
        if (!currentSecure)
            state += 2;
    }
    registers->setRegisterValue(StateSlot, state);
    registers->selectBankedStackLimits(secureDebugAvailable, currentSecure, core >= 107 && core <= 109);
    readCacheEnables();
    halted = true;
    return true;
}

void GenericARMv7MDebugInterface::exitDebugState(bool step)
{
    ARMRegisters *registers = owner->armRegisters();
    if (!registers)
        throw HException("target is not connected");
    if (!plugin->exitDebugState(registers->slotArray(), step, debugStateFlags()))
        throw HException(pluginText(plugin->getLastError()).toStdString());
    halted = false;
}

void GenericARMv7MDebugInterface::setVectorCatch(uint32_t mask)
{
    if (plugin->canBreakpoint())
        plugin->setVectorCatch(mask);
    else
        ARMv7MDebugInterface::setVectorCatch(mask);
}

bool GenericARMv7MDebugInterface::writeBytes(uint32_t address, uint32_t length, const uint8_t *data)
{
    return reported(plugin->writeBytes(address, length, data, true));
}

bool GenericARMv7MDebugInterface::readBytes(uint32_t address, uint32_t length, uint8_t *data)
{
    return reported(plugin->readBytes(address, length, data, true));
}

bool GenericARMv7MDebugInterface::writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data)
{
    return reported(plugin->writeBytes(address, length, data, false));
}

bool GenericARMv7MDebugInterface::readByteBlock(uint32_t address, uint32_t length, uint8_t *data)
{
    return reported(plugin->readBytes(address, length, data, false));
}

bool GenericARMv7MDebugInterface::writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data)
{
    return reported(plugin->writeHalfWords(address, count, data));
}

bool GenericARMv7MDebugInterface::readHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    return reported(plugin->readHalfWords(address, count, data));
}

bool GenericARMv7MDebugInterface::readWords(uint32_t address, uint32_t count, uint32_t *data)
{
    if (!outsideAPBRanges(address))
        return readWordsViaAccessPort(address, count, data);
    const bool switched = selectBankedSCSView(address);
    const bool ok = reported(plugin->readWords(address, count, data));
    if (switched)
        restoreSCSBankSelection();
    return ok;
}

bool GenericARMv7MDebugInterface::writeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    if (!outsideAPBRanges(address))
        return writeWordsViaAccessPort(address, count, data);
    const bool switched = selectBankedSCSView(address);
    const bool ok = reported(plugin->writeWords(address, count, data));
    if (switched)
        restoreSCSBankSelection();
    return ok;
}

bool GenericARMv7MDebugInterface::readWordsViaAccessPort(uint32_t address, uint32_t count, uint32_t *data)
{
    const bool memoryPort = outsideAPBRanges(address);
    const unsigned port = unsigned(memoryPort ? memoryAccessPort : debugAccessPort);
    for (uint32_t i = 0; i < count; ++i)
        plugin->readWord(memoryPort, port, address + 4 * i, &data[i]);
    return true;
}

bool GenericARMv7MDebugInterface::writeWordsViaAccessPort(uint32_t address, uint32_t count, const uint32_t *data)
{
    const bool memoryPort = outsideAPBRanges(address);
    const unsigned port = unsigned(memoryPort ? memoryAccessPort : debugAccessPort);
    for (uint32_t i = 0; i < count; ++i)
        plugin->writeWord(memoryPort, port, address + 4 * i, data[i]);
    return true;
}

bool GenericARMv7MDebugInterface::readWordsRepeated(uint32_t address, uint32_t count, uint32_t *data)
{
    for (uint32_t i = 0; i < count; ++i)
        readWords(address, 1, &data[i]);
    return true;
}

bool GenericARMv7MDebugInterface::readDebugWords(uint32_t address, uint32_t count, uint32_t *words)
{
    return readWordsViaAccessPort(address, count, words);
}

bool GenericARMv7MDebugInterface::writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words)
{
    return writeWordsViaAccessPort(address, count, words);
}

bool GenericARMv7MDebugInterface::readDebugWordsRepeated(uint32_t address, uint32_t count, uint32_t *words)
{
    return readWordsRepeated(address, count, words);
}

bool GenericARMv7MDebugInterface::readADIv5Register(uint32_t address, uint32_t &value)
{
    unsigned status = 0;
    return plugin->readDebugRegister(address, 1, &value, 0, status);
}

bool GenericARMv7MDebugInterface::writeADIv5Register(uint32_t address, uint32_t value)
{
    unsigned status = 0;
    return plugin->writeDebugRegister(address, 1, &value, 0, status);
}

bool GenericARMv7MDebugInterface::readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                                          uint32_t &value)
{
    return readPluginCoprocessor(coprocessor, opc1, crn, crm, opc2, value);
}

bool GenericARMv7MDebugInterface::writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                                           uint32_t value)
{
    return writePluginCoprocessor(coprocessor, opc1, crn, crm, opc2, value);
}

bool GenericARMv7MDebugInterface::executeCoprocessorTransfer(uint32_t instruction, int, int, uint32_t &low,
                                                             uint32_t &high)
{
    // Only a VMOV between a doubleword register and two core registers.
    return PluginCalls::transferDoubleRegister(plugin, instruction, false, low, high);
}

const uint8_t *GenericARMv7MDebugInterface::getFormattedTraceData(uint32_t &length, bool &formatted)
{
    bool taken = false;
    const uint8_t *data = traceBuffer.take(plugin, traceType(), length, formatted, taken);
    return taken ? data : ARMv7MDebugInterface::getFormattedTraceData(length, formatted);
}

void GenericARMv7MDebugInterface::releaseFormattedTraceData(const uint8_t *data)
{
    if (!traceBuffer.release(plugin, traceType(), data))
        ARMv7MDebugInterface::releaseFormattedTraceData(data);
}

void GenericARMv7MDebugInterface::startSWOCapture(unsigned coreClock, unsigned swoSpeed)
{
    if (!PluginCalls::canTraceOrSay(plugin, helper(), Plugin::TraceSWO, "SWO Tracing Not Supported"))
        return;
    configureSWOOutput(coreClock, swoSpeed);
    reported(plugin->startTraceCapture(Plugin::TraceSWO, coreClock, swoSpeed));
}

void GenericARMv7MDebugInterface::startTracePortCapture(unsigned portWidth)
{
    if (!PluginCalls::canTraceOrSay(plugin, helper(), Plugin::TraceTracePort, "ETM Tracing Not Supported"))
        return;
    ARMv7MDebugInterface::startTracePortCapture(portWidth);
    reported(plugin->startTraceCapture(Plugin::TraceTracePort, portWidth, 0));
}

void GenericARMv7MDebugInterface::stopTraceCapture()
{
    plugin->stopTraceCapture();
}

void GenericARMv7MDebugInterface::configure(unsigned triggerPercentage, uint32_t formatterControl)
{
    if (plugin->canTrace(Plugin::TraceETB))
        reported(plugin->startTraceCapture(Plugin::TraceETB, 0, 0));
    else
        ARMv7MDebugInterface::configure(triggerPercentage, formatterControl);
}

void GenericARMv7MDebugInterface::disable()
{
    if (plugin->canTrace(Plugin::TraceETB))
        plugin->stopTraceCapture();
    else
        ARMv7MDebugInterface::disable();
}

bool GenericARMv7MDebugInterface::canExecutionCount() const
{
    return traceType() == SWO || traceType() == PCSampling || plugin->canExecutionCount();
}

void GenericARMv7MDebugInterface::setPCSamplingEnabled(bool enable)
{
    if (plugin->canPCSample())
        plugin->enablePCSampling(enable);
    else
        ARMv7MDebugInterface::setPCSamplingEnabled(enable);
}

bool GenericARMv7MDebugInterface::cycleCountEnabled()
{
    return plugin->canCycleCount() ? plugin->cycleCountEnabled() : ARMv7MDebugInterface::cycleCountEnabled();
}

void GenericARMv7MDebugInterface::enableCycleCount(bool enable, bool reset)
{
    if (plugin->canCycleCount())
        plugin->cycleCountEnable(enable, reset);
    else
        ARMv7MDebugInterface::enableCycleCount(enable, reset);
}

uint64_t GenericARMv7MDebugInterface::cycleCount()
{
    return plugin->canCycleCount() ? plugin->cycleCount() : ARMv7MDebugInterface::cycleCount();
}

void GenericARMv7MDebugInterface::callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                                     ESValue *result)
{
    TargetInterfaceHelperFunctions *h = helper();
    if (!h || id != SetDebugInterfaceProperty) {
        ARMv7MDebugInterface::callScriptFunction(context, call, id, result);
        return;
    }
    const QString name = h->argString(call, 0);
    auto number = [&](int i) { return unsigned(h->argUnsigned(call, i, 0)); };
    auto text = [&](int i) { return h->argString(call, i).toLocal8Bit(); };
    if (name == "set_adiv5_AHB_ap_num") {
        setMemoryAccessPort(int(number(1)));
    } else if (name == "set_adiv5_APB_ap_num") {
        debugAccessPort = int(number(1));
    } else if (name == "max_ap_num") {
        maxAccessPorts = number(1);
    } else if (name == "component_base") {
        ARMv7MDebugInterface::callScriptFunction(context, call, id, result);
        return;
    } else if (call.argc == 2) {
        // The layer refuses names it does not know; one the plug-in took is no error.
        const bool taken = plugin->setDebugInterfaceProperty(text(0).constData(), number(1));
        try {
            ARMv7MDebugInterface::callScriptFunction(context, call, id, result);
        } catch (const HException &) {
            if (!taken)
                throw;
            h->setUndefined(result);
        }
        return;
    } else if (call.argc == 4) {
        plugin->setDebugInterfaceProperty2(text(0).constData(), number(1), text(2).constData(), number(3));
    } else if (call.argc == 6) {
        plugin->setDebugInterfaceProperty3(text(0).constData(), number(1), text(2).constData(), number(3),
                                           text(4).constData(), number(5));
    } else {
        ARMv7MDebugInterface::callScriptFunction(context, call, id, result);
        return;
    }
    h->setUndefined(result);
}
