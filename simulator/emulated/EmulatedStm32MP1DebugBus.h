#pragma once
// The debug bus of an STM32MP1-like device as its APB access port sees it: the Cortex-A7's debug
// component at 0xE00D0000 (the second core's slot at 0xE00D2000 empty: a single-core device) and
// the DBGMCU block with the device identity at 0xE0081000.
#include "EmulatedBus.h"

#include <map>

class EmulatedCortexAR;

class EmulatedStm32MP1DebugBus : public EmulatedBus
{
public:
    static constexpr uint32_t coreDebug = 0xE00D0000, secondCoreDebug = 0xE00D2000, dbgmcu = 0xE0081000;
    // Revision B of device 0x500.
    static constexpr uint32_t identity = 0x20006500;

    explicit EmulatedStm32MP1DebugBus(EmulatedCortexAR &core) : core(core) {}

    bool busRead(uint32_t address, unsigned size, uint32_t &value) override;
    bool busWrite(uint32_t address, unsigned size, uint32_t value) override;
    uint32_t dbgmcuRegister(uint32_t offset) const;

private:
    EmulatedCortexAR &core;
    std::map<uint32_t, uint32_t> dbgmcuRegisters;
};
