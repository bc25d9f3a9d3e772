#include "Endian.h"

#include <cstdint>
#include <cstring>

namespace Endian {

namespace {

// Any width from 1 to 8, a byte at a time.
inline unsigned long readBytes(const unsigned char *p, int width, EndianType order)
{
    unsigned long value = 0;
    if (order == LittleEndian)
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | p[i];
    else
        for (int i = 0; i < width; ++i)
            value = (value << 8) | p[i];
    return value;
}

inline void writeBytes(unsigned char *p, int width, unsigned long value, EndianType order)
{
    for (int i = 0; i < width; ++i)
        p[order == LittleEndian ? i : width - 1 - i] = static_cast<unsigned char>(value >> (8 * i));
}

inline uint16_t byteSwap(uint16_t value) { return __builtin_bswap16(value); }
inline uint32_t byteSwap(uint32_t value) { return __builtin_bswap32(value); }
inline uint64_t byteSwap(uint64_t value) { return __builtin_bswap64(value); }

inline bool differsFromHost(EndianType order)
{
    return (order == LittleEndian) != (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
}

// The fixed widths are the hot path of every reader: one load and at most one swap.
template <typename T>
inline T loadFixed(const unsigned char *p, EndianType order)
{
    T value;
    memcpy(&value, p, sizeof value);
    return differsFromHost(order) ? byteSwap(value) : value;
}

template <typename T>
inline void storeFixed(unsigned char *p, T value, EndianType order)
{
    if (differsFromHost(order))
        value = byteSwap(value);
    memcpy(p, &value, sizeof value);
}

} // namespace

unsigned long unpackNumber(const unsigned char *buf, int offset, int width, EndianType order)
{
    if (width <= 0)
        return 0;
    switch (width) {
    case 2: return loadFixed<uint16_t>(buf + offset, order);
    case 4: return loadFixed<uint32_t>(buf + offset, order);
    case 8: return loadFixed<uint64_t>(buf + offset, order);
    default: break;
    }
    if (width < 8)
        return readBytes(buf + offset, width, order);
    // Only the low 8 bytes of a wider field fit the result.
    return loadFixed<uint64_t>(buf + offset + (order == LittleEndian ? 0 : width - 8), order);
}

void packNumber(unsigned char *buf, int offset, unsigned long value, int width,
                EndianType order)
{
    if (width <= 0)
        return;
    switch (width) {
    case 2: storeFixed(buf + offset, static_cast<uint16_t>(value), order); return;
    case 4: storeFixed(buf + offset, static_cast<uint32_t>(value), order); return;
    case 8: storeFixed(buf + offset, static_cast<uint64_t>(value), order); return;
    default: break;
    }
    if (width < 8) {
        writeBytes(buf + offset, width, value, order);
        return;
    }
    unsigned char *field = buf + offset;
    const int padding = width - 8;
    unsigned char *valueBytes = order == LittleEndian ? field : field + padding;
    unsigned char *zeros = order == LittleEndian ? field + 8 : field;
    storeFixed(valueBytes, static_cast<uint64_t>(value), order);
    for (int i = 0; i < padding; ++i)
        zeros[i] = 0;
}

unsigned unpackUINT32(const unsigned char *buf, int offset, EndianType order)
{
    return loadFixed<uint32_t>(buf + offset, order);
}

void packUINT32(unsigned char *buf, int offset, unsigned value, EndianType order)
{
    storeFixed(buf + offset, static_cast<uint32_t>(value), order);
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
    return loadFixed<uint16_t>(buf + offset, order);
}

void packUINT16(unsigned char *buf, int offset, unsigned short value, EndianType order)
{
    storeFixed(buf + offset, static_cast<uint16_t>(value), order);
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
    return loadFixed<uint64_t>(buf + offset, order);
}

void packUINT64(unsigned char *buf, int offset, unsigned long value, EndianType order)
{
    storeFixed(buf + offset, static_cast<uint64_t>(value), order);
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
    return static_cast<unsigned>(readBytes(buf + offset, 3, order));
}

} // namespace Endian
