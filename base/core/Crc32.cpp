#include "Crc32.h"

namespace {

// tables[k][b]: the contribution of byte b followed by k zero bytes, so eight bytes take eight lookups at once.
struct CrcTables
{
    uint32_t t[8][256];
    CrcTables()
    {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t value = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
            t[0][i] = value;
        }
        for (int k = 1; k < 8; ++k)
            for (int i = 0; i < 256; ++i)
                t[k][i] = (t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 24];
    }
};

// Built on first use, so callers in other static initialisers find it ready.
const CrcTables &crcTables()
{
    static const CrcTables tables;
    return tables;
}

}

uint32_t crc32Start()
{
    return 0xFFFFFFFFu;
}

uint32_t crc32Update(const void *bytes, size_t count, uint32_t value)
{
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    const auto &t = crcTables().t;
    for (; count >= 8; p += 8, count -= 8) {
        value ^= uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        value = t[7][value >> 24] ^ t[6][(value >> 16) & 0xFF] ^ t[5][(value >> 8) & 0xFF] ^ t[4][value & 0xFF]
                ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; count > 0; ++p, --count)
        value = (value << 8) ^ t[0][(value >> 24) ^ *p];
    return value;
}

uint32_t crc32Finish(uint32_t value)
{
    return ~value;
}

uint32_t crc32(const void *bytes, size_t count)
{
    return crc32Finish(crc32Update(bytes, count, crc32Start()));
}
