#pragma once
// The ARMv8-A debug interface over the maker's own JTAG/SWD engine, for cores debugged in AArch32
// state: the ARMv8-A layer over the shared transport, with T32 instructions through EDITR, the
// CPSR and PC restored from DSPSR and DLR, and modes changed by DCPS1 and an exception return.
// The layer restarts the core through the cross-trigger interface.
#include "ARMv8ADebugInterface.h"
#include "TaviskCoreSightTransport.h"

class TaviskARMv8ADebugInterface : public TaviskCoreSightTransport<ARMv8ADebugInterface>
{
public:
    static constexpr uint32_t RXfull = 1u << 30, ERR = 1u << 6;

    TaviskARMv8ADebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter);
    ~TaviskARMv8ADebugInterface() override;

    // A PC read through DLR is the halted address itself.
    bool pcIncludesPipelineOffset() override;
    void writeCPSR(uint32_t value) override;
    uint32_t methodOfEntry() override;
    void clearMethodOfEntry() override;
    void writePC(uint32_t value) override;
    void writeSPSR(uint32_t value) override;
    void changeMode(uint32_t mode) override;

protected:
    void haltEntered(uint32_t dscr) override;
    void readBanksAtHalt(ARMRegisters &registers) override;
    void restartCore() override;
    bool withMonitorBank() override;

private:
    uint32_t lastHaltStatus = 0;
    void writeThroughR0(uint32_t instruction, uint32_t value);
    uint32_t currentMode();
};
