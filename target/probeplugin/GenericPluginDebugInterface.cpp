#include "GenericPluginDebugInterface.h"

#include "PluginText.h"

#include "HException.h"
#include "target/arm/ARMRegisters.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/debug/ARMv6DebugInterface.h"
#include "target/debug/ARMv7ARDebugInterface.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

template <class Layer>
GenericPluginDebugInterface<Layer>::GenericPluginDebugInterface(ARMHardwareTargetInterface *owner,
                                                                ARMGenericDebugInterface *plugin)
    : Layer(owner), GenericPluginAccess(plugin)
{
}

template <class Layer>
GenericPluginDebugInterface<Layer>::~GenericPluginDebugInterface() = default;

// The layer drives the line by its level (false asserts it); the plug-in is told whether to assert it.
template <class Layer>
void GenericPluginDebugInterface<Layer>::setNSRST(bool level)
{
    reported(plugin->setNSRST(!level));
}

template <class Layer>
void GenericPluginDebugInterface<Layer>::runTestIdle()
{
    idleClock();
}

template <class Layer>
void GenericPluginDebugInterface<Layer>::resetDebugInterface()
{
    if (this->resetDebugInterfaceEnabled)
        plugin->resetDebugInterface();
}

template <class Layer>
void GenericPluginDebugInterface<Layer>::resetDebugInterfaceHardware()
{
    plugin->resetDebugInterface();
}

template <class Layer>
void GenericPluginDebugInterface<Layer>::stop()
{
    if (reported(plugin->enterDebugState(this->owner->armRegisters()->slotArray(), 0)))
        this->halted = true;
}

template <class Layer>
void GenericPluginDebugInterface<Layer>::singleStep()
{
    if (reported(plugin->exitDebugState(this->owner->armRegisters()->slotArray(), true, 0)))
        this->halted = false;
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::runToAddress(uint32_t address, uint32_t timeout)
{
    if (!plugin->canBreakpoint())
        return Layer::runToAddress(address, timeout);
    return runToPluginBreakpoint(address, [&] {
        this->run();
        return this->waitForDebugState(timeout);
    });
}

template <class Layer>
void GenericPluginDebugInterface<Layer>::setVectorCatch(uint32_t mask)
{
    if (plugin->canBreakpoint())
        plugin->setVectorCatch(mask);
    else
        Layer::setVectorCatch(mask);
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::isHalted()
{
    return plugin->poll();
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::enterDebugState()
{
    if (!plugin->poll())
        return false;
    if (!plugin->enterDebugState(this->owner->armRegisters()->slotArray(), 0))
        throw HException(pluginText(plugin->getLastError()).toStdString());
    this->halted = true;
    return true;
}

template <class Layer>
void GenericPluginDebugInterface<Layer>::exitDebugState()
{
    if (!plugin->exitDebugState(this->owner->armRegisters()->slotArray(), false, 0))
        throw HException(pluginText(plugin->getLastError()).toStdString());
    this->halted = false;
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::resetWithPlugin()
{
    if (!plugin->canResetTarget())
        return false;
    if (reported(plugin->resetTarget(0)))
        enterDebugState();
    return true;
}

// ---- The communications channel ----

template <class Layer>
void GenericPluginDebugInterface<Layer>::commWriteWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool)
{
    plugin->writeDCCWords(count, words, timeout);
}

template <class Layer>
void GenericPluginDebugInterface<Layer>::commReadWords(uint32_t count, uint32_t *words, uint32_t timeout)
{
    readDCC(count, words, timeout);
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::commDataAvailable()
{
    return dccPeekValid || pollDCC();
}

// ---- Memory and coprocessors ----

template <class Layer>
bool GenericPluginDebugInterface<Layer>::writeBytes(uint32_t address, uint32_t length, const uint8_t *data)
{
    return reported(plugin->writeBytes(address, length, data, true));
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::readBytes(uint32_t address, uint32_t length, uint8_t *data)
{
    return reported(plugin->readBytes(address, length, data, true));
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data)
{
    return reported(plugin->writeBytes(address, length, data, false));
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::readByteBlock(uint32_t address, uint32_t length, uint8_t *data)
{
    return reported(plugin->readBytes(address, length, data, false));
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data)
{
    return reported(plugin->writeHalfWords(address, count, data));
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::readHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    return reported(plugin->readHalfWords(address, count, data));
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::writeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    return reported(plugin->writeWords(address, count, data));
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::readWords(uint32_t address, uint32_t count, uint32_t *data)
{
    return reported(plugin->readWords(address, count, data));
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm,
                                                                 int opc2, uint32_t &value)
{
    return readPluginCoprocessor(coprocessor, opc1, crn, crm, opc2, value);
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm,
                                                                  int opc2, uint32_t value)
{
    return writePluginCoprocessor(coprocessor, opc1, crn, crm, opc2, value);
}

template <class Layer>
bool GenericPluginDebugInterface<Layer>::executeCoprocessorTransfer(uint32_t instruction, int, int, uint32_t &low,
                                                                    uint32_t &high)
{
    return PluginCalls::transferDoubleRegister(plugin, instruction, wideDoubleRegisters(), low, high);
}

template class GenericPluginDebugInterface<ARMv6DebugInterface>;
template class GenericPluginDebugInterface<ARMv7ARDebugInterface>;
