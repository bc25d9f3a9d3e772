#pragma once
// A scan chain of registers by address, as the EmbeddedICE, ETM and ETB chains are: 32 data bits,
// the address, then the write bit. An update with the write bit set writes the register it names;
// one without selects that register for the next capture.
#include "JtagTap.h"

#include <functional>

class AddressedScanChain
{
public:
    using Read = std::function<uint32_t(uint32_t address)>;
    using Write = std::function<void(uint32_t address, uint32_t value)>;

    AddressedScanChain(unsigned addressBits, Read read, Write write)
        : addressBits(addressBits), read(std::move(read)), write(std::move(write))
    {
    }

    unsigned length() const { return 33 + addressBits; }
    JtagTap::Wide capture() const { return read(selected); }
    void update(JtagTap::Wide value)
    {
        const uint32_t address = uint32_t(value >> 32) & ((1u << addressBits) - 1);
        if (value >> (32 + addressBits) & 1)
            write(address, uint32_t(value));
        else
            selected = address;
    }

private:
    const unsigned addressBits;
    const Read read;
    const Write write;
    uint32_t selected = 0;
};
