/*
 * Cursor readers for LEB128 numbers and C strings that hand the base decoders or memchr just the
 * bytes left before the limit, so damaged data stops there.
 */
#include "DwarfLeb128.h"

#include "base/link/Leb128.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

namespace {

// The bytes left before the limit, as the count the base readers take.
int bytesBefore(const uint8_t *cursor, const uint8_t *limit)
{
    // A cursor at or past the limit counts as 0 bytes; a negative count would become huge as
    // unsigned.
    return cursor < limit ? int(std::min<ptrdiff_t>(limit - cursor, INT_MAX)) : 0;
}

} // namespace

uint64_t readULEB128(const uint8_t **cursor, const uint8_t *limit)
{
    return decodeULEB128(cursor, bytesBefore(*cursor, limit));
}

int64_t readSLEB128(const uint8_t **cursor, const uint8_t *limit)
{
    return decodeSLEB128(cursor, unsigned(bytesBefore(*cursor, limit)));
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
    // Points into the section's own bytes, not at a copy.
    return reinterpret_cast<const char *>(p);
}
