#pragma once
// The Kestrix probe in front of an emulated board, as the test build of the vendor's host
// library reaches it: memory, core registers and debug-port registers over SWD. While one exists
// it is the board the exported lookup function answers.
#include "DebugPortAccess.h"
#include "EmulatedKestrixBoard.h"
#include "MemApAccess.h"

class EmulatedBoard;

class EmulatedKestrixProbe final : public EmulatedKestrixBoard
{
public:
    // With jtagWires the probe reaches the board's JTAG chain too, and identifies a board without a
    // serial-wire port by the IDCODE of its first TAP.
    explicit EmulatedKestrixProbe(EmulatedBoard &board, bool jtagWires = false);
    ~EmulatedKestrixProbe();

    bool connect(uint32_t &dpidr) override;
    bool readMemory(uint32_t address, uint32_t count, uint8_t *bytes) override;
    bool writeMemory(uint32_t address, uint32_t count, const uint8_t *bytes) override;
    bool readCoreRegister(uint32_t selector, uint32_t &value) override;
    bool writeCoreRegister(uint32_t selector, uint32_t value) override;
    bool readPort(bool accessPort, uint32_t address, uint32_t &value) override;
    bool writePort(bool accessPort, uint32_t address, uint32_t value) override;
    void idle() override;
    bool jtagWired() const override { return jtagWires; }
    bool clockJtag(bool tms, bool tdi) override;

private:
    EmulatedBoard &board;
    bool jtagWires;
    DebugPortAccess port;
    MemApAccess memory;
};
