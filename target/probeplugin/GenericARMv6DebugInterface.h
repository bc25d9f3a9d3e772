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

    // 1 after a stop the plug-in saw as a vector catch, else 0.
    uint32_t methodOfEntry() override { return vectorCatchStop ? 1 : 0; }
    void clearMethodOfEntry() override { vectorCatchStop = false; }

protected:
    bool wideDoubleRegisters() const override { return false; }

private:
    bool vectorCatchStop = false;
};
