/*
 * Holds the bit field arithmetic that the block classes share. A field's unit is loaded as one
 * number, a shift and a mask are derived from either bit numbering, and the field is then
 * extracted or merged and packed back. Callers supply the unit's bytes and check the unit size
 * beforehand.
 */
#include "MemoryBlockInterface.h"

namespace {

// The unit's number, with the following byte joined above it for a negative DWARF 2 offset.
uint64_t unitNumber(const unsigned char *unit, int unitSize, int bitOffset, bool dataBitOffset,
                    Endian::EndianType byteOrder)
{
    uint64_t number = Endian::unpackNumber(unit, 0, unitSize, byteOrder);
    if (!dataBitOffset && bitOffset < 0 && unitSize < 8)
        number |= uint64_t(unit[unitSize]) << (8 * unitSize);
    return number;
}

unsigned shiftOf(int unitSize, int bitOffset, int bitSize, bool dataBitOffset)
{
    if (dataBitOffset)
        return unsigned(bitOffset) % 64;
    const int unitBits = 8 * unitSize;
    // Converts an offset from the top into a shift from the bottom. For a 4-byte unit, offset 5
    // and size 3 give 32 - 5 - 3 = 24; offset -3 and size 5 give 30, so the field covers bits 30
    // to 34 and reaches into the joined byte.
    return unsigned(unitBits - bitOffset % unitBits - bitSize) % 64;
}

uint64_t lowMask(int bitSize)
{
    // The remainder keeps the shift count below 64, as shifting a 64-bit number further is
    // undefined; bit size 3 gives the mask 7.
    const unsigned bits = unsigned(bitSize) % 64;
    return (uint64_t(1) << bits) - 1;
}

} // namespace

MemoryBlockInterface::~MemoryBlockInterface() = default;

int MemoryBlockInterface::unitLength(int unitSize, int bitOffset, bool dataBitOffset)
{
    return unitSize + (!dataBitOffset && bitOffset < 0 ? 1 : 0);
}

uint64_t MemoryBlockInterface::extractBits(const unsigned char *unit, int unitSize, int bitOffset, int bitSize,
                                           bool dataBitOffset, Endian::EndianType byteOrder)
{
    const uint64_t number = unitNumber(unit, unitSize, bitOffset, dataBitOffset, byteOrder);
    return (number >> shiftOf(unitSize, bitOffset, bitSize, dataBitOffset)) & lowMask(bitSize);
}

void MemoryBlockInterface::insertBits(unsigned char *unit, uint64_t value, int unitSize, int bitOffset, int bitSize,
                                      bool dataBitOffset, Endian::EndianType byteOrder)
{
    const uint64_t number = unitNumber(unit, unitSize, bitOffset, dataBitOffset, byteOrder);
    const unsigned shift = shiftOf(unitSize, bitOffset, bitSize, dataBitOffset);
    // Clears the field, then merges the value: unit 0xFF, shift 2, size 3 and value 2 give 0xE3 |
    // 0x08 = 0xEB. The value is not masked, so it must fit in bitSize bits.
    const uint64_t updated = (value << shift) | (number & ~(lowMask(bitSize) << shift));
    Endian::packNumber(unit, 0, updated, unitLength(unitSize, bitOffset, dataBitOffset), byteOrder);
}
