#pragma once
// The engine's view of the plain memory it touched last: the region's base, bounds and host
// bytes, so an aligned load or store inside it is a bounds test and a host access.
#include "SimMemoryHostBytes.h"

#include <cstring>

class SimHostMemoryWindow
{
public:
    void attach(SimMemoryInterface *memory, SimMemoryHostBytesFunction function)
    {
        model = memory;
        find = function;
        forget();
    }
    // Drops what is known, after the model may have moved its storage.
    void forget() { window = SimMemoryHostBytes{}; }

    // The host bytes of an access wholly inside plain memory, or null.
    uint8_t *bytesFor(uint32_t address, uint32_t size, bool write)
    {
        if (uint8_t *p = inside(address, size, write))
            return p;
        return find && lookUp(address) ? inside(address, size, write) : nullptr;
    }
    uint32_t load(const uint8_t *p, uint32_t size) const
    {
        if (size == 1)
            return *p;
        uint32_t value;
        if (size == 2) {
            uint16_t half;
            std::memcpy(&half, p, 2);
            value = half;
        } else {
            std::memcpy(&value, p, 4);
        }
        return window.littleEndian == hostLittleEndian ? value : swapped(value, size);
    }
    void store(uint8_t *p, uint32_t value, uint32_t size) const
    {
        if (size == 1) {
            *p = uint8_t(value);
            return;
        }
        if (window.littleEndian != hostLittleEndian)
            value = swapped(value, size);
        if (size == 2) {
            const uint16_t half = uint16_t(value);
            std::memcpy(p, &half, 2);
        } else {
            std::memcpy(p, &value, 4);
        }
    }
    const SimMemoryHostBytes &current() const { return window; }

private:
    static constexpr bool hostLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    static uint32_t swapped(uint32_t value, uint32_t size)
    {
        return size == 2 ? uint32_t(__builtin_bswap16(uint16_t(value))) : __builtin_bswap32(value);
    }
    uint8_t *inside(uint32_t address, uint32_t size, bool write) const
    {
        const uint32_t offset = address - window.start;
        if (offset < window.size && size <= window.size - offset && (window.writable || !write))
            return window.bytes + offset;
        return nullptr;
    }
    bool lookUp(uint32_t address);

    SimMemoryHostBytes window;
    SimMemoryInterface *model = nullptr;
    SimMemoryHostBytesFunction find = nullptr;
};
