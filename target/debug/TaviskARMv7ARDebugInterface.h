#pragma once
// The Cortex-A/R debug interface over the maker's own JTAG/SWD engine: the ARMv7-A/R layer over
// the shared transport, with ARM instructions through DBGITR, instruction execution and the
// channel's stall mode switched on at each halt, every bank read at a halt outside System mode,
// and the restart through DBGDRCR.
#include "ARMv7ARDebugInterface.h"
#include "TaviskCoreSightTransport.h"

class TaviskARMv7ARDebugInterface : public TaviskCoreSightTransport<ARMv7ARDebugInterface>
{
public:
    static constexpr uint32_t RXfull_l = 1u << 27, ITRen = 1u << 13, StallMode = 1u << 20;

    TaviskARMv7ARDebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter);
    ~TaviskARMv7ARDebugInterface() override;

    void writeCPSR(uint32_t value) override;
    uint32_t methodOfEntry() override;
    void clearMethodOfEntry() override;

protected:
    void haltEntered(uint32_t dscr) override;
    void readBanksAtHalt(ARMRegisters &registers) override;
    void restartCore() override;
    bool withMonitorBank() override;

private:
    uint32_t lastMethodOfEntry = 0;
};
