/*
 * Converts one fixed-width value at a time in the codec's byte order and then moves the cursor
 * past it, so consecutive calls must follow the field order of the record.
 */
#include "ElfFieldCodec.h"

uint16_t ElfFieldCodec::read16(const uint8_t *&cursor) const
{
    const uint16_t value = Endian::unpackUINT16(cursor, 0, order);
    cursor += 2;
    return value;
}

uint32_t ElfFieldCodec::read32(const uint8_t *&cursor) const
{
    const uint32_t value = Endian::unpackUINT32(cursor, 0, order);
    cursor += 4;
    return value;
}

uint64_t ElfFieldCodec::read64(const uint8_t *&cursor) const
{
    const uint64_t value = Endian::unpackUINT64(cursor, 0, order);
    cursor += 8;
    return value;
}

void ElfFieldCodec::write16(uint8_t *&cursor, uint16_t value) const
{
    Endian::packUINT16(cursor, 0, value, order);
    cursor += 2;
}

void ElfFieldCodec::write32(uint8_t *&cursor, uint32_t value) const
{
    Endian::packUINT32(cursor, 0, value, order);
    cursor += 4;
}

void ElfFieldCodec::write64(uint8_t *&cursor, uint64_t value) const
{
    Endian::packUINT64(cursor, 0, value, order);
    cursor += 8;
}

// A 32-bit file keeps only the low 32 bits: 0x100001000 is written as 0x1000 in 4 bytes, with no
// error raised.
void ElfFieldCodec::writeWord(uint8_t *&cursor, uint64_t value) const
{
    if (is64)
        write64(cursor, value);
    else
        write32(cursor, uint32_t(value));
}
