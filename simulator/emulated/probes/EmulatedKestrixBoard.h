#pragma once
// What the test build of the Kestrix host library reaches of the test process: the emulated board
// behind the probe. The library is a shared object of its own, so it finds the board by the name
// of the function below, which the test process exports.
#include <cstdint>

class EmulatedKestrixBoard
{
public:
    // The SW-DP's identification, or false.
    virtual bool connect(uint32_t &dpidr) = 0;
    virtual bool readMemory(uint32_t address, uint32_t count, uint8_t *bytes) = 0;
    virtual bool writeMemory(uint32_t address, uint32_t count, const uint8_t *bytes) = 0;
    // By DCRSR selector; the core must be halted.
    virtual bool readCoreRegister(uint32_t selector, uint32_t &value) = 0;
    virtual bool writeCoreRegister(uint32_t selector, uint32_t value) = 0;
    // A DP register, or an AP register by APSEL << 24 | bank and register.
    virtual bool readPort(bool accessPort, uint32_t address, uint32_t &value) = 0;
    virtual bool writePort(bool accessPort, uint32_t address, uint32_t value) = 0;
    // Lets the core run a little while the library waits for it.
    virtual void idle() = 0;
    // The JTAG wires of a board that has them: one TCK, answering TDO. Without them the probe
    // loops TDI back.
    virtual bool jtagWired() const { return false; }
    virtual bool clockJtag(bool, bool tdi) { return tdi; }

protected:
    ~EmulatedKestrixBoard() = default;
};

extern "C" {
// Exported by the test process as "quenmarkEmulatedKestrixBoard"; null while no board is attached.
typedef EmulatedKestrixBoard *(*EmulatedKestrixBoardFunction)();
}
