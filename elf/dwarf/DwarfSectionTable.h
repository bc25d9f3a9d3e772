#pragma once
// A view of one DWARF section (bytes owned by the ElfFile) with bounded lookups by offset and
// through DWARF 5 offset arrays.
#include "base/link/Endian.h"

#include <cstdint>

class DwarfSectionTable
{
public:
    DwarfSectionTable() = default;
    DwarfSectionTable(const uint8_t *data, int32_t size, Endian::EndianType order)
        : data(data), size(data ? size : 0), byteOrder(order) {}

    const uint8_t *at(uint64_t offset) const { return data && offset < uint64_t(size) ? data + offset : nullptr; }
    // Entry `index` of the 4-byte offset array at base, counted from base; null outside.
    const uint8_t *atIndex(uint64_t base, uint64_t index) const;
    const uint8_t *end() const { return data ? data + size : nullptr; }
    bool contains(const uint8_t *p) const { return data && p >= data && p < data + size; }

    const uint8_t *data = nullptr;
    int32_t size = 0;
    Endian::EndianType byteOrder = Endian::LittleEndian;
};
