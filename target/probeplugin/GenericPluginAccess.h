#pragma once
// What every architecture debug interface over a probe plug-in keeps beside its layer: the
// borrowed plug-in object, the identification code its device selection gave, refusals reported
// with the plug-in's error text, and the communications channel with one word read ahead by a poll.
#include "ARMGenericDebugInterface.h"
#include "PluginCalls.h"

#include <cstdint>

class ARMHardwareTargetInterface;
class TargetInterfaceHelperFunctions;

class GenericPluginAccess
{
public:
    explicit GenericPluginAccess(ARMGenericDebugInterface *plugin) : plugin(plugin) {}

    // The channel poll: one word taken ahead, handed out first by the next read; false when the
    // plug-in delivered fewer words than asked.
    bool pollDCC();
    bool readDCC(uint32_t count, uint32_t *words, uint32_t timeout);

protected:
    // Reports a refused plug-in call as an error line with the plug-in's text.
    bool reportedTo(TargetInterfaceHelperFunctions *helper, bool ok);
    // The plug-in's device selection with the target's device, core, byte order and chain place.
    void selectDeviceOf(ARMHardwareTargetInterface *target);
    // One TCK in Run-Test/Idle.
    void idleClock();
    bool readPluginCoprocessor(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t &value);
    bool writePluginCoprocessor(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t value);
    // Runs to address on the plug-in's own breakpoint, cleared however the run ends; `runAndWait`
    // starts the core and answers whether it stopped.
    template <class RunAndWait>
    bool runToPluginBreakpoint(uint32_t address, RunAndWait runAndWait)
    {
        return PluginCalls::runToAddress(plugin, address, runAndWait);
    }

    ARMGenericDebugInterface *plugin;
    uint32_t identificationCode = 0;
    bool dccPeekValid = false;
    uint32_t dccPeekWord = 0;
};
