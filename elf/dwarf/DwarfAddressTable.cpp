/*
 * Finds an address by index, dividing the space left instead of multiplying the index, so a huge
 * index cannot overflow the check.
 */
#include "DwarfAddressTable.h"

uint64_t DwarfAddressTable::address(uint64_t base, uint64_t index, unsigned addressSize) const
{
    if (addressSize != 8)
        addressSize = 4;
    if (!data || base > uint64_t(size) || index >= (uint64_t(size) - base) / addressSize)
        return 0;
    const int offset = int(base + addressSize * index);
    return addressSize == 8 ? Endian::unpackUINT64(data, offset, byteOrder)
                            : Endian::unpackUINT32(data, offset, byteOrder);
}
