/*
 * Resolves an index through an array of 4-byte offsets, refusing slots that cross the section end.
 */
#include "DwarfSectionTable.h"

const uint8_t *DwarfSectionTable::atIndex(uint64_t base, uint64_t index) const
{
    if (!data || base >= uint64_t(size) || index >= (uint64_t(size) - base) / 4)
        return nullptr;
    return at(base + Endian::unpackUINT32(data, int(base + 4 * index), byteOrder));
}
