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
    explicit EmulatedKestrixProbe(EmulatedBoard &board);
    ~EmulatedKestrixProbe();

    bool connect(uint32_t &dpidr) override;
    bool readMemory(uint32_t address, uint32_t count, uint8_t *bytes) override;
    bool writeMemory(uint32_t address, uint32_t count, const uint8_t *bytes) override;
    bool readCoreRegister(uint32_t selector, uint32_t &value) override;
    bool writeCoreRegister(uint32_t selector, uint32_t value) override;
    bool readPort(bool accessPort, uint32_t address, uint32_t &value) override;
    bool writePort(bool accessPort, uint32_t address, uint32_t value) override;
    void idle() override;

private:
    EmulatedBoard &board;
    DebugPortAccess port;
    MemApAccess memory;
};
