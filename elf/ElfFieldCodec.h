#pragma once
// Decodes and encodes the fields of ELF records in a file's class and byte order, moving a
// cursor past each field; the caller has checked that the record lies inside its buffer.
#include "base/link/Endian.h"

#include <cstdint>

class ElfFieldCodec
{
public:
    ElfFieldCodec(bool is64, Endian::EndianType order) : is64(is64), order(order) {}

    uint8_t read8(const uint8_t *&cursor) const { return *cursor++; }
    uint16_t read16(const uint8_t *&cursor) const;
    uint32_t read32(const uint8_t *&cursor) const;
    uint64_t read64(const uint8_t *&cursor) const;
    // An address, offset or size: 4 bytes in a 32-bit file, 8 in a 64-bit one.
    uint64_t readWord(const uint8_t *&cursor) const { return is64 ? read64(cursor) : read32(cursor); }

    void write8(uint8_t *&cursor, uint8_t value) const { *cursor++ = value; }
    void write16(uint8_t *&cursor, uint16_t value) const;
    void write32(uint8_t *&cursor, uint32_t value) const;
    void write64(uint8_t *&cursor, uint64_t value) const;
    void writeWord(uint8_t *&cursor, uint64_t value) const;

    const bool is64;
    const Endian::EndianType order;
};
