#pragma once
// What a simulator target holds: the register file, the memory model, the byte order and the
// debugger's access to simulated memory; each profile adds its engine.
#include "ARMRegisters.h"
#include "SimHostMemoryWindow.h"

#include <cstdint>

class SimMemoryInterface;

class BaseSimulator
{
public:
    BaseSimulator(bool arProfile, SimMemoryInterface *memory, bool bigEndian, bool be8);
    virtual ~BaseSimulator();

    // Host-side accesses: reads that fail give 0xCD bytes, writes that fail throw HException.
    bool readBytes(uint32_t address, uint32_t length, uint8_t *buffer);
    void writeBytes(uint32_t address, uint32_t length, const uint8_t *bytes);
    uint32_t readHalfWord(uint32_t address);
    void writeHalfWord(uint32_t address, uint32_t value);
    uint32_t readWord(uint32_t address);
    void writeWord(uint32_t address, uint32_t value);

    virtual void memoryAccessed(uint32_t address, uint32_t value, uint32_t size, bool read) = 0;
    virtual bool unalignedAccessFaults() = 0;
    virtual bool unalignedAccessSupported() = 0;
    virtual void reset() = 0;
    // Loads and stores of plain memory go straight to the model's host bytes from now on.
    void useHostBytes(SimMemoryHostBytesFunction function) { hostMemory.attach(memory, function); }

    ARMRegisters registerFile;
    SimMemoryInterface *memory;
    uint32_t bigEndian;
    uint32_t be8;

protected:
    // Told after every successful write, host-side or by the engine, so decoded code can be dropped.
    virtual void memoryWritten(uint32_t, uint32_t) {}
    // Addresses the profile serves itself (the System Control Space, bit-band aliases): true
    // when it handled the host access.
    virtual bool hostRead(uint32_t address, uint32_t size, uint32_t &value);
    virtual bool hostWrite(uint32_t address, uint32_t size, uint32_t value);
    // The profile serves no address below this one, for the host or the engine: most accesses
    // need not ask it.
    uint32_t profileFloor = 0xFFFFFFFFu;
    // The engine's path to the memory model for one access of 1, 2 or 4 bytes, with the
    // alignment rules; false when the access failed.
    bool modelRead(uint32_t address, uint32_t size, uint32_t &value);
    bool modelWrite(uint32_t address, uint32_t size, uint32_t value);
    bool fetch(uint32_t address, uint32_t size, uint32_t &value);
    // How many of the length bytes from address on, the first of which the profile does not
    // serve, go to the model in one piece.
    uint32_t modelRun(uint32_t address, uint32_t length);

    // The plain memory of the latest access that found some.
    SimHostMemoryWindow hostMemory;
};
