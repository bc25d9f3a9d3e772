#include "DwarfLeb128.h"

#include <cstring>

uint64_t readULEB128(const uint8_t **cursor, const uint8_t *limit)
{
    uint64_t value = 0;
    unsigned shift = 0;
    const uint8_t *p = *cursor;
    while (p < limit) {
        const uint8_t byte = *p++;
        if (shift < 64)
            value |= uint64_t(byte & 0x7f) << shift;
        shift += 7;
        if (!(byte & 0x80))
            break;
    }
    *cursor = p;
    return value;
}

int64_t readSLEB128(const uint8_t **cursor, const uint8_t *limit)
{
    uint64_t value = 0;
    unsigned shift = 0;
    uint8_t byte = 0;
    const uint8_t *p = *cursor;
    while (p < limit) {
        byte = *p++;
        if (shift < 64)
            value |= uint64_t(byte & 0x7f) << shift;
        shift += 7;
        if (!(byte & 0x80))
            break;
    }
    if (shift < 64 && (byte & 0x40))
        value |= ~uint64_t(0) << shift;
    *cursor = p;
    return int64_t(value);
}

const char *readCString(const uint8_t **cursor, const uint8_t *limit)
{
    const uint8_t *p = *cursor;
    if (p >= limit) {
        *cursor = limit;
        return nullptr;
    }
    const void *nul = std::memchr(p, 0, size_t(limit - p));
    if (!nul) {
        *cursor = limit;
        return nullptr;
    }
    *cursor = static_cast<const uint8_t *>(nul) + 1;
    return reinterpret_cast<const char *>(p);
}
