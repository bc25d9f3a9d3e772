#pragma once
// The M-profile simulator: a CM3Simulator engine over the memory model, with the System
// Control Space image and the bit-band aliases in front of it.
#include "CM3Simulator.h"
#include "SimulatorMemoryPaths.h"

class CM3BaseSimulator : public SimulatorMemoryPaths<CM3Simulator>
{
public:
    CM3BaseSimulator(SimMemoryInterface *memory, int architecture, bool bigEndian, bool be8, bool fpuPresent,
                     bool d16, bool singlePrecisionOnly, bool securityExtension);

    bool unalignedAccessFaults() override;
    bool unalignedAccessSupported() override;
    unsigned pollMemoryInterrupt() override;
    bool readMemoryWord(uint32_t address, uint32_t &value) override;

protected:
    bool fetchAllowed(uint32_t address) override
    {
        return address < 0x40000000u || (address >= 0x60000000u && address <= 0x9FFFFFFFu);
    }
    bool profileRead(uint32_t address, uint32_t size, uint32_t &value) override;
    bool profileWrite(uint32_t address, uint32_t size, uint32_t value) override;
    bool hostRead(uint32_t address, uint32_t size, uint32_t &value) override;
    bool hostWrite(uint32_t address, uint32_t size, uint32_t value) override;

private:
    bool systemSpaceRead(uint32_t address, uint32_t size, uint32_t &value, bool engine);
    bool systemSpaceWrite(uint32_t address, uint32_t size, uint32_t value);
    bool hasBitBand() const;
    // The word and bit an alias address names, or false outside the alias regions.
    bool bitBandTarget(uint32_t address, uint32_t &word, uint32_t &bit) const;
    bool bitBandRead(uint32_t address, uint32_t size, uint32_t &value);
    bool bitBandWrite(uint32_t address, uint32_t value);
};
