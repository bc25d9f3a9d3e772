#pragma once
// The host copy of one memkit driver handle in target memory: its range, its function and
// extension tables and its sector geometry.
#include <cstdint>

struct MemkitDriverRecord {
    static constexpr int GeometryEntries = 16;

    uint32_t handleAddress = 0;
    uint32_t next = 0;
    uint32_t driverFunctions = 0;
    uint32_t extensionFunctions = 0;
    uint32_t start = 0;
    uint32_t size = 0;
    uint32_t geometry = 0;
    uint32_t reserved[3] = {};
    uint32_t write = 0, fill = 0, erase = 0, lock = 0, unlock = 0, flush = 0;
    uint32_t inrange = 0, read = 0, crc32 = 0;
    // (count, sector size); an entry of size 0 ends the table.
    uint32_t geometryEntries[GeometryEntries][2] = {};

    bool contains(uint32_t address) const { return start <= address && address - start <= size - 1; }
};
