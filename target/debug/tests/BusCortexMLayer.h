/*
 * Connects the inherited M-profile logic straight to one emulated core, which must outlive the
 * layer. On entry to debug state the core's registers are copied into the owner's register file,
 * and on exit they are copied back before the core is released. A register changed in that file
 * while halted therefore reaches the core only on exit. Memory accesses of every width share put
 * and get.
 */
#pragma once
// An M-profile layer whose transport is an emulated Cortex-M's own system bus, as its AHB-AP sees
// it: memory and debug registers without a debug port in between, the core registers through
// DCRSR/DCRDR, and the core running while the host is idle. The layer's logic meets real debug
// registers without any probe.
#include "ARMv7MDebugInterface.h"
#include "EmulatedCortexM.h"

#include "HardwareTargetTestDoubles.h"

#include <cstring>

class BusCortexMLayer : public ARMv7MDebugInterface
{
public:
    BusCortexMLayer(ARMHardwareTargetInterface *owner, EmulatedCortexM &core) : ARMv7MDebugInterface(owner), core(core) {}

    void connect(bool identify, bool holdInReset, bool connectWithStop) override
    {
        // The reset line is set first, so identification already meets the core held or released
        // as asked.
        core.setResetHeld(holdInReset);
        ARMv7MDebugInterface::identify(identify, holdInReset, connectWithStop);
    }
    uint32_t readROMTableBase() override { return EmulatedCortexM::ROM_TABLE | 3; }
    uint32_t idcode() override { return 0x4BA00477; }
    void setNSRST(bool level) override { core.setResetHeld(!level); }
    void runTestIdle() override {}
    void resetDebugInterfaceHardware() override {}

    bool enterDebugState() override
    {
        uint32_t dhcsr = 0;
        // A failed read or a core that is not halted leaves the register file and the halted flag
        // as they were.
        if (!core.busRead(DHCSR, 4, dhcsr) || !(dhcsr & S_HALT))
            return false;
        ARMRegisters *registers = owner->armRegisters();
        // Slots 0 to 18 match the DCRSR selectors, but slot 19 holds selector 20, the word that
        // packs CONTROL, FAULTMASK, BASEPRI and PRIMASK. exitDebugState must use the same mapping.
        for (int slot = 0; slot < 20; ++slot)
            registers->setRegisterValue(slot, coreRegister(slot == 19 ? 20 : uint32_t(slot)));
        readCacheEnables();
        halted = true;
        return true;
    }
    void exitDebugState(bool step) override
    {
        ARMRegisters *registers = owner->armRegisters();
        for (int slot = 0; slot < 20; ++slot)
            setCoreRegister(slot == 19 ? 20 : uint32_t(slot), registers->registerValue(slot));
        // This must follow the register writes, which need a halted core. DHCSR ignores writes
        // without the key 0xA05F in its upper half. Bit 0 keeps debug enabled, the clear bit 1
        // lets the core go, and a step adds bit 2, giving 0xA05F0005.
        core.busWrite(DHCSR, 4, 0xA05F0001 | (step ? 4 : 0));
        halted = false;
    }
    uint32_t coreRegister(uint32_t selector)
    {
        uint32_t value = 0;
        // Writing the selector starts the transfer that fills DCRDR, so it has to come before the
        // read.
        core.busWrite(DCRSR, 4, selector);
        core.busRead(DCRDR, 4, value);
        return value;
    }
    void setCoreRegister(uint32_t selector, uint32_t value)
    {
        // The data goes first here, because the DCRSR write starts the transfer. Bit 16 makes it a
        // write: selector 15 is sent as 0x1000F.
        core.busWrite(DCRDR, 4, value);
        core.busWrite(DCRSR, 4, selector | 0x10000);
    }

    bool writeBytes(uint32_t address, uint32_t length, const uint8_t *data) override { return put(address, length, data, 1); }
    bool readBytes(uint32_t address, uint32_t length, uint8_t *data) override { return get(address, length, data, 1); }
    bool writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data) override
    {
        return put(address, length, data, 1);
    }
    bool readByteBlock(uint32_t address, uint32_t length, uint8_t *data) override { return get(address, length, data, 1); }
    bool writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) override
    {
        return put(address, count, data, 2);
    }
    bool readHalfWords(uint32_t address, uint32_t count, uint16_t *data) override { return get(address, count, data, 2); }
    bool writeWords(uint32_t address, uint32_t count, const uint32_t *data) override { return put(address, count, data, 4); }
    bool readWords(uint32_t address, uint32_t count, uint32_t *data) override { return get(address, count, data, 4); }
    // Coprocessor accesses are refused, and the reference arguments are left unset.
    bool writeCoprocessorRegister(int, int, int, int, int, uint32_t) override { return false; }
    bool readCoprocessorRegister(int, int, int, int, int, uint32_t &) override { return false; }
    bool executeCoprocessorTransfer(uint32_t, int, int, uint32_t &, uint32_t &) override { return false; }

    EmulatedCortexM &core;

private:
    template <class T>
    bool put(uint32_t address, uint32_t count, const T *data, unsigned size)
    {
        // The size passed in must match the width of T, since it sets both the address step and
        // the bus access. The first failure ends the loop with the earlier elements already
        // written.
        for (uint32_t i = 0; i < count; ++i)
            if (!core.busWrite(address + size * i, size, data[i]))
                return false;
        return true;
    }
    template <class T>
    bool get(uint32_t address, uint32_t count, T *data, unsigned size)
    {
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t value = 0;
            if (!core.busRead(address + size * i, size, value))
                return false;
            data[i] = T(value);
        }
        return true;
    }
};
