#pragma once
// The plug-in calls the debug interfaces over a probe plug-in make alike: a refusal reported with
// the plug-in's text, the device selection from the target's project, the access-port probe,
// a run to an address on the plug-in's own breakpoint, a doubleword VMOV as two coprocessor
// transfers, a trace capture the plug-in may not offer, and the trace it captured.
#include "ARMGenericDebugInterface.h"

#include <QString>
#include <cstdint>
#include <functional>

class ARMHardwareTargetInterface;
class CoreSightDebugInterface;
class TargetInterfaceHelperFunctions;

namespace PluginCalls {

bool reported(ARMGenericDebugInterface *plugin, TargetInterfaceHelperFunctions *helper, bool ok);
// The identification code the plug-in answers for the target's device, core, byte order and chain.
uint32_t selectDevice(ARMGenericDebugInterface *plugin, ARMHardwareTargetInterface *target);
// Logs the DPIDR and each access port until the first empty one; the first memory and debug
// ports found go to the two numbers unless they are already set.
void probeAccessPorts(ARMGenericDebugInterface *plugin, CoreSightDebugInterface &layer, uint32_t dpidr,
                      unsigned maxAccessPorts, int &memoryPort, int &debugPort);
// With the plug-in's breakpoint at the address: run, wait, and the breakpoint cleared whatever
// happens; false when the plug-in refuses the breakpoint.
bool runToAddress(ARMGenericDebugInterface *plugin, uint32_t address, const std::function<bool()> &runAndWait);
// VMOV between D<n> and two core registers: D0-D15 on coprocessor 10; with wide, D16-D31 on 11.
bool transferDoubleRegister(ARMGenericDebugInterface *plugin, uint32_t instruction, bool wide, uint32_t &low,
                            uint32_t &high);
// True when the plug-in can capture this kind of trace; else the message goes to the log.
bool canTraceOrSay(ARMGenericDebugInterface *plugin, TargetInterfaceHelperFunctions *helper,
                   ARMGenericDebugInterface::TraceInterfaceType kind, const char *notSupported);

// The trace a plug-in captured, handed to the layer's reader and given back to the plug-in.
class TraceBuffer
{
public:
    // The captured data when the plug-in captures the layer's kind of trace; taken says whether.
    const uint8_t *take(ARMGenericDebugInterface *plugin, unsigned traceType, uint32_t &length, bool &formatted,
                        bool &taken);
    // True when the data was the plug-in's, which now has it back.
    bool release(ARMGenericDebugInterface *plugin, unsigned traceType, const uint8_t *data);

private:
    static ARMGenericDebugInterface::TraceInterfaceType kind(unsigned traceType);
    bool held = false;
};

} // namespace PluginCalls
