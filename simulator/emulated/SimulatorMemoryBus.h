#pragma once
// A simulator's memory as a bus master other than the core sees it: the engine's own regions
// (System Control Space, bit-band aliases) with their access sizes, the rest through the memory
// model. Unmapped addresses and failed writes are bus errors.
#include "EmulatedBus.h"
#include "HException.h"

template <typename Engine>
class SimulatorMemoryBus : public EmulatedBus
{
public:
    explicit SimulatorMemoryBus(Engine &engine) : engine(engine) {}

    bool busRead(uint32_t address, unsigned size, uint32_t &value) override
    {
        if (engine.hostRead(address, size, value))
            return true;
        uint8_t bytes[4] = {};
        if (!engine.readBytes(address, size, bytes))
            return false;
        value = 0;
        for (unsigned i = 0; i < size; ++i)
            value |= uint32_t(bytes[i]) << (8 * i);
        return true;
    }
    bool busWrite(uint32_t address, unsigned size, uint32_t value) override
    {
        if (engine.hostWrite(address, size, value))
            return true;
        uint8_t bytes[4];
        for (unsigned i = 0; i < size; ++i)
            bytes[i] = uint8_t(value >> (8 * i));
        try {
            engine.writeBytes(address, size, bytes);
        } catch (const HException &) {
            return false;
        }
        return true;
    }

private:
    Engine &engine;
};
