#pragma once
// The ARM11 debug interface over a probe plug-in: the ARM11 layer with its debug registers, halts,
// resumes, memory and the reset as plug-in calls. The plug-in reaches no ETM or trace buffer of
// these cores.
#include "GenericPluginDebugInterface.h"
#include "target/debug/ARMv6DebugInterface.h"

class GenericARMv6DebugInterface : public GenericPluginDebugInterface<ARMv6DebugInterface>
{
public:
    GenericARMv6DebugInterface(ARMHardwareTargetInterface *owner, ARMGenericDebugInterface *plugin);
    ~GenericARMv6DebugInterface() override;

    void connect(bool identify, bool releaseReset, bool connectWithStop) override;
    // The plug-in keeps the core's debug state; the layer's release would write DSCR behind it.
    void releaseDebug() override {}
    int stopReason() override;
    void resetAndStop(uint32_t delay) override;
    uint32_t readETMRegister(int index) override;
    void writeETMRegister(int index, uint32_t value) override;
    bool readDebugRegisterRaw(uint32_t number, uint32_t &value) override;
    bool writeDebugRegisterRaw(uint32_t number, uint32_t value) override;
    bool readETMRegisterRaw(uint32_t address, uint32_t &value) override;
    void writeETMRegisterRaw(uint32_t address, uint32_t value) override;

    // How the last stop was entered, in DSCR's terms (5 a vector catch): the layer tells stops and
    // watchpoint hits apart by it.
    uint32_t methodOfEntry() override { return stopEntry; }
    void clearMethodOfEntry() override { stopEntry = 0; }

protected:
    bool wideDoubleRegisters() const override { return false; }

private:
    static constexpr uint32_t VectorCatchEntry = 5;
    // A vector catch the plug-in saw; without plug-in breakpoints, what DSCR says, since the
    // plug-in's debug-state entry keeps none of it.
    uint32_t stopEntry = 0;
};
