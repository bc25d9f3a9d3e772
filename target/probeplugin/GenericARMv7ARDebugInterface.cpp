#include "GenericARMv7ARDebugInterface.h"

#include "PluginCalls.h"
#include "PluginCoreTypes.h"
#include "PluginText.h"

#include "ARMArchitecture.h"
#include "HException.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

namespace {

using Plugin = ARMGenericDebugInterface;
using Layer = GenericPluginDebugInterface<ARMv7ARDebugInterface>;
constexpr int SetDebugInterfaceProperty = 66;

} // namespace

GenericARMv7ARDebugInterface::GenericARMv7ARDebugInterface(ARMHardwareTargetInterface *owner, Plugin *plugin)
    : GenericPluginDebugInterface(owner, plugin)
{
}

GenericARMv7ARDebugInterface::~GenericARMv7ARDebugInterface() = default;

bool GenericARMv7ARDebugInterface::targetConnectionLost()
{
    if (plugin->canLoad())
        return !plugin->isConnected();
    return ARMv7ARDebugInterface::targetConnectionLost();
}

void GenericARMv7ARDebugInterface::connect(bool identify, bool releaseReset, bool)
{
    if (releaseReset)
        setNSRST(true);
    dccPeekValid = false;
    // Without identification the device is neither selected nor asked for its code.
    if (!identify) {
        halted = false;
        loaderMode = false;
        return;
    }
    selectDevice();
    if (identificationCode == 0)
        throw HException("Failed to connect to target.\nNo idcode detected.\nPlease check connection and Target "
                         "Interface Type");
    if (plugin->canLoad()) {
        halted = false;
        loaderMode = true;
        if (debugAccessPort == -1)
            debugAccessPort = 0;
        identificationText = coreTypeName(int(plugin->getCoreType()));
        sampleClock.start();
        return;
    }
    if (!plugin->canSetAccessPort()) {
        if (debugAccessPort == -1)
            debugAccessPort = 0;
    } else {
        PluginCalls::probeAccessPorts(plugin, *this, identificationCode, maxAccessPorts, memoryAccessPort,
                                      debugAccessPort);
        if (debugAccessPort == -1)
            throw HException("Failed to connect to target.\nNo APB AP detected.");
        plugin->setAccessPort(unsigned(debugAccessPort));
    }
    ARMv7ARDebugInterface::identify(true);
}

uint32_t GenericARMv7ARDebugInterface::accessPortBase()
{
    unsigned base = 0, status = 0;
    plugin->readDebugRegister(unsigned(debugAccessPort) << 24 | 0xF8, 1, &base, 0, status);
    return base;
}

// ---- Run control ----

int GenericARMv7ARDebugInterface::stopReason()
{
    if (!plugin->canBreakpoint()) {
        stopReasonCode = readDebugRegister(DBGDSCR) >> 2 & 0xF;
        return ARMv7ARDebugInterface::stopReason();
    }
    stopReasonCode = 0;
    bool stoppedHalted = false, breakpoint = false, watchpoint = false;
    unsigned vector = 0;
    plugin->getStoppedReason(stoppedHalted, breakpoint, watchpoint, vector);
    if (watchpoint) {
        stopReasonCode = 2;
        return Watchpoint;
    }
    if (vector == 0)
        return BreakpointOrRequest;
    stopReasonCode = 5;
    uint32_t vectorBase = 0;
    // VBAR through the target, which executes the MRC itself when the plug-in cannot read it.
    if (owner->architecture() == v7A)
        owner->readCoprocessorRegister(15, 0, 0, 12, 0, vectorBase);
    vectorCatchInfo = owner->ARMTargetInterface::vectorCatchReason(vectorBase);
    return VectorCatch;
}

void GenericARMv7ARDebugInterface::stopAndReset(uint32_t delay)
{
    if (!resetWithPlugin())
        ARMv7ARDebugInterface::stopAndReset(delay);
}

void GenericARMv7ARDebugInterface::haltAfterReset(uint32_t delay)
{
    if (!resetWithPlugin())
        ARMv7ARDebugInterface::haltAfterReset(delay);
}

// ---- Memory ----

template <class Transfer>
bool GenericARMv7ARDebugInterface::transfer(uint32_t address, unsigned size, Transfer plain)
{
    const bool switchPort = memoryAccessPort != -1 && useSystemBus(address, size) && plugin->canSetAccessPort();
    if (switchPort)
        plugin->setAccessPort(unsigned(memoryAccessPort));
    const bool ok = plain();
    if (switchPort)
        plugin->setAccessPort(unsigned(debugAccessPort));
    return ok;
}

template <class Word>
bool GenericARMv7ARDebugInterface::wordsThroughMemoryPort(uint32_t count, Word word)
{
    for (uint32_t i = 0; i < count; ++i)
        if (!word(i))
            return reported(false);
    return true;
}

bool GenericARMv7ARDebugInterface::writeBytes(uint32_t address, uint32_t length, const uint8_t *data)
{
    return transfer(address, 1, [&] { return Layer::writeBytes(address, length, data); });
}

bool GenericARMv7ARDebugInterface::readBytes(uint32_t address, uint32_t length, uint8_t *data)
{
    return transfer(address, 1, [&] { return Layer::readBytes(address, length, data); });
}

bool GenericARMv7ARDebugInterface::writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data)
{
    return transfer(address, 1, [&] { return Layer::writeByteBlock(address, length, data); });
}

bool GenericARMv7ARDebugInterface::readByteBlock(uint32_t address, uint32_t length, uint8_t *data)
{
    return transfer(address, 1, [&] { return Layer::readByteBlock(address, length, data); });
}

bool GenericARMv7ARDebugInterface::writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data)
{
    return transfer(address, 2, [&] { return Layer::writeHalfWords(address, count, data); });
}

bool GenericARMv7ARDebugInterface::readHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    return transfer(address, 2, [&] { return Layer::readHalfWords(address, count, data); });
}

bool GenericARMv7ARDebugInterface::writeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    if (memoryAccessPort != -1 && useSystemBus(address, 4) && !plugin->canSetAccessPort())
        return wordsThroughMemoryPort(count, [&](uint32_t i) {
            return plugin->writeWord(true, unsigned(memoryAccessPort), address + 4 * i, data[i]);
        });
    return transfer(address, 4, [&] { return Layer::writeWords(address, count, data); });
}

bool GenericARMv7ARDebugInterface::readWords(uint32_t address, uint32_t count, uint32_t *data)
{
    if (memoryAccessPort != -1 && useSystemBus(address, 4) && !plugin->canSetAccessPort())
        return wordsThroughMemoryPort(count, [&](uint32_t i) {
            return plugin->readWord(true, unsigned(memoryAccessPort), address + 4 * i, &data[i]);
        });
    return transfer(address, 4, [&] { return Layer::readWords(address, count, data); });
}

bool GenericARMv7ARDebugInterface::readWordsViaAccessPort(uint32_t address, uint32_t count, uint32_t *data)
{
    for (uint32_t i = 0; i < count; ++i)
        plugin->readWord(false, unsigned(debugAccessPort), address + 4 * i, &data[i]);
    return true;
}

bool GenericARMv7ARDebugInterface::writeWordsViaAccessPort(uint32_t address, uint32_t count, const uint32_t *data)
{
    for (uint32_t i = 0; i < count; ++i)
        plugin->writeWord(false, unsigned(debugAccessPort), address + 4 * i, data[i]);
    return true;
}

bool GenericARMv7ARDebugInterface::readWordsRepeated(uint32_t address, uint32_t count, uint32_t *data)
{
    for (uint32_t i = 0; i < count; ++i)
        plugin->readWord(false, unsigned(debugAccessPort), address, &data[i]);
    return true;
}

bool GenericARMv7ARDebugInterface::readDebugWords(uint32_t address, uint32_t count, uint32_t *words)
{
    return readWordsViaAccessPort(address, count, words);
}

bool GenericARMv7ARDebugInterface::writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words)
{
    return writeWordsViaAccessPort(address, count, words);
}

bool GenericARMv7ARDebugInterface::readDebugWordsRepeated(uint32_t address, uint32_t count, uint32_t *words)
{
    return readWordsRepeated(address, count, words);
}

bool GenericARMv7ARDebugInterface::readADIv5Register(uint32_t, uint32_t &) { return false; }
bool GenericARMv7ARDebugInterface::writeADIv5Register(uint32_t, uint32_t) { return false; }

// ---- Trace ----

const uint8_t *GenericARMv7ARDebugInterface::getFormattedTraceData(uint32_t &length, bool &formatted)
{
    bool taken = false;
    const uint8_t *data = traceBuffer.take(plugin, traceType(), length, formatted, taken);
    return taken ? data : ARMv7ARDebugInterface::getFormattedTraceData(length, formatted);
}

void GenericARMv7ARDebugInterface::releaseFormattedTraceData(const uint8_t *data)
{
    if (!traceBuffer.release(plugin, traceType(), data))
        ARMv7ARDebugInterface::releaseFormattedTraceData(data);
}

void GenericARMv7ARDebugInterface::startSWOCapture(unsigned coreClock, unsigned swoSpeed)
{
    if (!PluginCalls::canTraceOrSay(plugin, helper(), Plugin::TraceSWO, "SWO Tracing Not Supported"))
        return;
    reported(plugin->startTraceCapture(Plugin::TraceSWO, coreClock, swoSpeed));
}

void GenericARMv7ARDebugInterface::startTracePortCapture(unsigned)
{
    if (!PluginCalls::canTraceOrSay(plugin, helper(), Plugin::TraceTracePort, "ETM Tracing Not Supported"))
        return;
    reported(plugin->startTraceCapture(Plugin::TraceTracePort, 0, 0));
}

void GenericARMv7ARDebugInterface::stopTraceCapture() { plugin->stopTraceCapture(); }

void GenericARMv7ARDebugInterface::configure(unsigned triggerPercentage, uint32_t formatterControl)
{
    ARMv7ARDebugInterface::configure(triggerPercentage, formatterControl);
    if (plugin->canTrace(Plugin::TraceETB))
        reported(plugin->startTraceCapture(Plugin::TraceETB, 0, 0));
}

void GenericARMv7ARDebugInterface::disable()
{
    ARMv7ARDebugInterface::disable();
    if (plugin->canTrace(Plugin::TraceETB))
        plugin->stopTraceCapture();
}

// ---- Scripts ----

void GenericARMv7ARDebugInterface::callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                                      ESValue *result)
{
    TargetInterfaceHelperFunctions *h = helper();
    if (!h || id != SetDebugInterfaceProperty) {
        ARMv7ARDebugInterface::callScriptFunction(context, call, id, result);
        return;
    }
    const QString name = h->argString(call, 0);
    const unsigned value = unsigned(h->argUnsigned(call, 1, 0));
    if (name == "set_adiv5_AHB_ap_num")
        memoryAccessPort = int(value);
    else if (name == "set_adiv5_APB_ap_num")
        debugAccessPort = int(value);
    else if (name == "max_ap_num")
        maxAccessPorts = value;
    else if (name == "component_base" || !plugin->setDebugInterfaceProperty(name.toLocal8Bit().constData(), value)) {
        ARMv7ARDebugInterface::callScriptFunction(context, call, id, result);
        return;
    }
    h->setUndefined(result);
}
