#include "GenericARMv6DebugInterface.h"

GenericARMv6DebugInterface::GenericARMv6DebugInterface(ARMHardwareTargetInterface *owner,
                                                       ARMGenericDebugInterface *plugin)
    : GenericPluginDebugInterface(owner, plugin)
{
}

GenericARMv6DebugInterface::~GenericARMv6DebugInterface() = default;

void GenericARMv6DebugInterface::connect(bool identify, bool releaseReset, bool)
{
    if (releaseReset)
        setNSRST(true);
    if (identify)
        selectDevice();
    // A zero code is the layer's identification to refuse.
    ARMv6DebugInterface::identify(identify, identificationCode);
    dccPeekValid = false;
}

int GenericARMv6DebugInterface::stopReason()
{
    stopEntry = 0;
    if (!plugin->canBreakpoint()) {
        stopEntry = readDebugRegister(DSCR) >> 2 & 0xF;
        return ARMv6DebugInterface::stopReason();
    }
    bool stoppedHalted = false, breakpoint = false, watchpoint = false;
    unsigned vector = 0;
    plugin->getStoppedReason(stoppedHalted, breakpoint, watchpoint, vector);
    if (watchpoint)
        return Watchpoint;
    if (vector == 0)
        return BreakpointOrRequest;
    stopEntry = VectorCatchEntry;
    return VectorCatch;
}

// Unlike the other members, a plug-in without its own reset leaves the core alone.
void GenericARMv6DebugInterface::resetAndStop(uint32_t) { resetWithPlugin(); }

uint32_t GenericARMv6DebugInterface::readETMRegister(int) { return 0; }
void GenericARMv6DebugInterface::writeETMRegister(int, uint32_t) {}

bool GenericARMv6DebugInterface::readDebugRegisterRaw(uint32_t number, uint32_t &value)
{
    unsigned word = 0, status = 0;
    const bool ok = reported(plugin->readDebugRegister(number, 1, &word, 0, status));
    value = word;
    return ok;
}

bool GenericARMv6DebugInterface::writeDebugRegisterRaw(uint32_t number, uint32_t value)
{
    unsigned word = value, status = 0;
    return reported(plugin->writeDebugRegister(number, 1, &word, 0, status));
}

bool GenericARMv6DebugInterface::readETMRegisterRaw(uint32_t, uint32_t &value)
{
    value = 0;
    return false;
}

void GenericARMv6DebugInterface::writeETMRegisterRaw(uint32_t, uint32_t) {}
