#include "Endian.h"

namespace Endian {

namespace {

// Byte i of the value (i = 0 the least significant) sits at this index of the field.
inline int fieldIndex(int i, int width, EndianType order)
{
    return order == LittleEndian ? i : width - 1 - i;
}

} // namespace

unsigned long unpackNumber(const unsigned char *buf, int offset, int width, EndianType order)
{
    unsigned long value = 0;
    for (int i = 0; i < width && i < 8; ++i)
        value |= static_cast<unsigned long>(buf[offset + fieldIndex(i, width, order)]) << (8 * i);
    return value;
}

void packNumber(unsigned char *buf, int offset, unsigned long value, int width,
                EndianType order)
{
    for (int i = 0; i < width; ++i)
        buf[offset + fieldIndex(i, width, order)] =
            i < 8 ? static_cast<unsigned char>(value >> (8 * i)) : 0;
}

unsigned unpackUINT32(const unsigned char *buf, int offset, EndianType order)
{
    return static_cast<unsigned>(unpackNumber(buf, offset, 4, order));
}

void packUINT32(unsigned char *buf, int offset, unsigned value, EndianType order)
{
    packNumber(buf, offset, value, 4, order);
}

int unpackINT32(const unsigned char *buf, int offset, EndianType order)
{
    return static_cast<int>(unpackUINT32(buf, offset, order));
}

void packINT32(unsigned char *buf, int offset, int value, EndianType order)
{
    packUINT32(buf, offset, static_cast<unsigned>(value), order);
}

unsigned short unpackUINT16(const unsigned char *buf, int offset, EndianType order)
{
    return static_cast<unsigned short>(unpackNumber(buf, offset, 2, order));
}

void packUINT16(unsigned char *buf, int offset, unsigned short value, EndianType order)
{
    packNumber(buf, offset, value, 2, order);
}

short unpackINT16(const unsigned char *buf, int offset, EndianType order)
{
    return static_cast<short>(unpackUINT16(buf, offset, order));
}

void packINT16(unsigned char *buf, int offset, short value, EndianType order)
{
    packUINT16(buf, offset, static_cast<unsigned short>(value), order);
}

unsigned long unpackUINT64(const unsigned char *buf, int offset, EndianType order)
{
    return unpackNumber(buf, offset, 8, order);
}

void packUINT64(unsigned char *buf, int offset, unsigned long value, EndianType order)
{
    packNumber(buf, offset, value, 8, order);
}

long unpackINT64(const unsigned char *buf, int offset, EndianType order)
{
    return static_cast<long>(unpackUINT64(buf, offset, order));
}

void packINT64(unsigned char *buf, int offset, long value, EndianType order)
{
    packUINT64(buf, offset, static_cast<unsigned long>(value), order);
}

unsigned unpackUINT24(const unsigned char *buf, int offset, EndianType order)
{
    return static_cast<unsigned>(unpackNumber(buf, offset, 3, order));
}

} // namespace Endian
