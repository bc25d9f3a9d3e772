#pragma once
// The engine's view of the plain memory it touched: for each megabyte of the address space the
// region found there last, with its base, bounds and host bytes, as a TLB holds pages; so an
// aligned load or store inside any mapped region is a table look-up, a bounds test and a host
// access, whichever region the access before it reached.
#include "SimHostMemoryPages.h"
#include "SimMemoryHostBytes.h"

#include <algorithm>
#include <cstring>
#include <vector>

// One slot of the table, laid out as translated code reads it.
struct SimHostMemoryWindowEntry {
    uint8_t *bytes = nullptr;
    uint32_t start = 0;
    // Zero when nothing is known: no offset fits.
    uint32_t size = 0;
    // How many bytes from start on a load, and a store, may reach in the host's own order: none
    // where the model keeps another order, and none for stores where the region is read-only.
    uint32_t loadSize = 0, storeSize = 0;
    bool writable = false;
    bool littleEndian = true;
};
// Translated code finds a slot by shifting its index by five.
static_assert(sizeof(SimHostMemoryWindowEntry) == 32, "a window slot is 32 bytes");

class SimHostMemoryWindow
{
public:
    using Entry = SimHostMemoryWindowEntry;
    // Each slot covers this many address bits' worth of the address space.
    static constexpr uint32_t entryShift = 20, entryCount = 1u << (32 - entryShift);

    SimHostMemoryWindow() : entries(entryCount) {}

    void attach(SimMemoryInterface *memory, SimMemoryHostBytesFunction function)
    {
        model = memory;
        find = function;
        forget();
    }
    // From this address on the profile serves accesses itself: no slot reaches it.
    void limitTo(uint32_t address)
    {
        ceiling = address;
        forget();
    }
    // A table of as many slots as the window's that serves no access.
    static const Entry *unserved()
    {
        static const std::vector<Entry> none(entryCount);
        return none.data();
    }
    // Drops what is known, after the model may have moved its storage.
    void forget()
    {
        std::fill(entries.begin(), entries.end(), Entry{});
        pages.clear();
    }

    // The host bytes of an access wholly inside plain memory, or null.
    uint8_t *bytesFor(uint32_t address, uint32_t size, bool write)
    {
        Entry &entry = entries[address >> entryShift];
        if (uint8_t *p = inside(entry, address, size, write))
            return p;
        return find && address < ceiling && lookUp(address, entry) ? inside(entry, address, size, write) : nullptr;
    }
    // The value of size bytes at p, the host bytes of address.
    uint32_t load(uint32_t address, const uint8_t *p, uint32_t size) const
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
        return entryFor(address).littleEndian == hostLittleEndian ? value : swapped(value, size);
    }
    void store(uint32_t address, uint8_t *p, uint32_t value, uint32_t size) const
    {
        if (size == 1) {
            *p = uint8_t(value);
            return;
        }
        if (entryFor(address).littleEndian != hostLittleEndian)
            value = swapped(value, size);
        if (size == 2) {
            const uint16_t half = uint16_t(value);
            std::memcpy(p, &half, 2);
        } else {
            std::memcpy(p, &value, 4);
        }
    }
    const Entry &entryFor(uint32_t address) const { return entries[address >> entryShift]; }
    // The slots, indexed by the address shifted right by entryShift; they stay where they are.
    const Entry *table() const { return entries.data(); }
    // The pages of the regions found, which translated code reads; they stay where they are.
    const uintptr_t *pageTable() const { return pages.table(); }

private:
    static constexpr bool hostLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    static uint32_t swapped(uint32_t value, uint32_t size)
    {
        return size == 2 ? uint32_t(__builtin_bswap16(uint16_t(value))) : __builtin_bswap32(value);
    }
    static uint8_t *inside(const Entry &entry, uint32_t address, uint32_t size, bool write)
    {
        const uint32_t offset = address - entry.start;
        if (offset < entry.size && size <= entry.size - offset && (entry.writable || !write))
            return entry.bytes + offset;
        return nullptr;
    }
    bool lookUp(uint32_t address, Entry &entry);

    std::vector<Entry> entries;
    SimHostMemoryPages pages;
    SimMemoryInterface *model = nullptr;
    SimMemoryHostBytesFunction find = nullptr;
    uint32_t ceiling = 0xFFFFFFFFu;
};
