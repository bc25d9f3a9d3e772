/*
 * Shared steps between the debug layers and a probe plug-in: target settings, access-port numbers
 * and VMOV instructions become plug-in calls. The free functions keep no state; results travel
 * back through return values and reference parameters, and the callers own the plug-in. Only
 * TraceBuffer remembers something between calls, a flag that pairs a take with one later release.
 */
#include "PluginCalls.h"

#include "PluginCoreTypes.h"
#include "PluginText.h"

#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/hardware/ARMHardwareTargetInterface.h"
#include "target/trace/ARMDebugInterface.h"
#include "target/trace/CoreSightDebugInterface.h"

namespace PluginCalls {

bool reported(ARMGenericDebugInterface *plugin, TargetInterfaceHelperFunctions *helper, bool ok)
{
    // The result passes through unchanged, so a caller can wrap a plug-in call in place. The error
    // text is fetched only after a failure, and a null helper just drops it.
    if (!ok && helper)
        helper->error(pluginText(plugin->getLastError()));
    return ok;
}

uint32_t selectDevice(ARMGenericDebugInterface *plugin, ARMHardwareTargetInterface *target)
{
    // The local array keeps the converted name alive while the plug-in reads its pointer. A device
    // type left empty falls back to the hardware device name.
    const QByteArray name =
        (target->deviceType().isEmpty() ? target->hardwareDeviceName() : target->deviceType()).toLocal8Bit();
    return plugin->selectDevice(name.constData(), pluginCoreType(target->coreType()), !target->memoryBigEndian(),
                                TargetInterface::jtagPadPostIR(target), TargetInterface::jtagPadPreIR(target),
                                TargetInterface::jtagPadPostDR(target), TargetInterface::jtagPadPreDR(target));
}

void probeAccessPorts(ARMGenericDebugInterface *plugin, CoreSightDebugInterface &layer, uint32_t dpidr,
                      unsigned maxAccessPorts, int &memoryPort, int &debugPort)
{
    layer.logDPIDR(dpidr);
    uint32_t memory = uint32_t(memoryPort), debug = uint32_t(debugPort);
    for (unsigned i = 0; i < maxAccessPorts; ++i) {
        unsigned idr = 0, status = 0;
        // The port number sits in the top byte above register 0xFC, so port 2 reads 0x020000FC. A
        // refused read ends the scan like a zero answer, and ports behind a gap are not logged.
        if (!plugin->readDebugRegister(i << 24 | 0xFC, 1, &idr, 0, status) || idr == 0)
            break;
        layer.logAccessPort(i, idr, memory, debug);
    }
    memoryPort = int(memory);
    debugPort = int(debug);
}

bool runToAddress(ARMGenericDebugInterface *plugin, uint32_t address, const std::function<bool()> &runAndWait)
{
    if (!plugin->setBreakpoint(address))
        return false;
    bool stopped = false;
    try {
        stopped = runAndWait();
    } catch (...) {
        // An exception from the run must not leave the breakpoint in the plug-in, so it is cleared
        // before the rethrow.
        plugin->clearBreakpoint(address);
        throw;
    }
    plugin->clearBreakpoint(address);
    return stopped;
}

bool transferDoubleRegister(ARMGenericDebugInterface *plugin, uint32_t instruction, bool wide, uint32_t &low,
                            uint32_t &high)
{
    // opc2 4 is the high word.
    if ((instruction & 0xFFE00F00) != 0xEC400B00)
        return false;
    // Bit 5 selects the upper bank only when wide is set: an instruction ending in 0x33 means D19
    // on coprocessor 11 then, otherwise D3 on 10.
    const bool upper = wide && (instruction & (1u << 5));
    const unsigned d = (upper ? 16u : 0u) | (instruction & 0xF), coprocessor = upper ? 11 : 10;
    if (instruction & (1u << 20))
        return plugin->readCPRegister(coprocessor, d, 0, 0, 0, &low) &&
               plugin->readCPRegister(coprocessor, d, 0, 0, 4, &high);
    // Both words are written even when the low one is refused.
    const bool lowWritten = plugin->writeCPRegister(coprocessor, d, 0, 0, 0, low);
    const bool highWritten = plugin->writeCPRegister(coprocessor, d, 0, 0, 4, high);
    return lowWritten && highWritten;
}

bool canTraceOrSay(ARMGenericDebugInterface *plugin, TargetInterfaceHelperFunctions *helper,
                   ARMGenericDebugInterface::TraceInterfaceType kind, const char *notSupported)
{
    if (plugin->canTrace(kind))
        return true;
    if (helper)
        helper->message(notSupported, 0);
    return false;
}

ARMGenericDebugInterface::TraceInterfaceType TraceBuffer::kind(unsigned traceType)
{
    switch (traceType) {
    case ARMDebugInterface::SWO: return ARMGenericDebugInterface::TraceSWO;
    case ARMDebugInterface::ETB: return ARMGenericDebugInterface::TraceETB;
    default: return ARMGenericDebugInterface::TraceTracePort;
    }
}

const uint8_t *TraceBuffer::take(ARMGenericDebugInterface *plugin, unsigned traceType, uint32_t &length,
                                 bool &formatted, bool &taken)
{
    taken = plugin->canTrace(kind(traceType));
    if (!taken)
        return nullptr;
    unsigned char *buffer = nullptr;
    unsigned size = 0;
    plugin->getTraceData(&buffer, &size);
    length = size;
    formatted = traceType != ARMDebugInterface::SWO;
    held = true;
    return buffer;
}

bool TraceBuffer::release(ARMGenericDebugInterface *plugin, unsigned traceType, const uint8_t *data)
{
    // The flag falls before the data goes back, so a second release answers false.
    if (!held || !plugin->canTrace(kind(traceType)))
        return false;
    held = false;
    plugin->releaseTraceData(const_cast<uint8_t *>(data));
    return true;
}

} // namespace PluginCalls
