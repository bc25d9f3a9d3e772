#include "Crc32.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

const uint32_t polynomial = 0x04C11DB7u;
const int slices = 16;

// t[k][b]: the contribution of byte b followed by k zero bytes, so sixteen bytes take sixteen independent lookups.
struct CrcTables
{
    uint32_t t[slices][256];
    CrcTables()
    {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t value = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 0x80000000u) ? (value << 1) ^ polynomial : value << 1;
            t[0][i] = value;
        }
        for (int k = 1; k < slices; ++k)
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

uint32_t tableUpdate(const unsigned char *p, size_t count, uint32_t value)
{
    const auto &t = crcTables().t;
    for (; count >= slices; p += slices, count -= slices) {
        value ^= uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        value = t[15][value >> 24] ^ t[14][(value >> 16) & 0xFF] ^ t[13][(value >> 8) & 0xFF] ^ t[12][value & 0xFF]
                ^ t[11][p[4]] ^ t[10][p[5]] ^ t[9][p[6]] ^ t[8][p[7]] ^ t[7][p[8]] ^ t[6][p[9]] ^ t[5][p[10]]
                ^ t[4][p[11]] ^ t[3][p[12]] ^ t[2][p[13]] ^ t[1][p[14]] ^ t[0][p[15]];
    }
    for (; count > 0; ++p, --count)
        value = (value << 8) ^ t[0][(value >> 24) ^ *p];
    return value;
}

#if defined(__x86_64__)

// x^n modulo the polynomial, as the folding constants need.
uint64_t powerOfXModulo(int n)
{
    uint64_t r = 1;
    for (int i = 0; i < n; ++i) {
        r <<= 1;
        if (r & 0x100000000ull)
            r ^= 0x100000000ull | polynomial;
    }
    return r;
}

#define QUENMARK_FOLDING __attribute__((target("pclmul,ssse3")))

// The message's first byte holds its highest coefficients, so 16 bytes are read as one big-endian number.
QUENMARK_FOLDING inline __m128i swapBytes(__m128i a)
{
    return _mm_shuffle_epi8(a, _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
}

QUENMARK_FOLDING inline __m128i loadBigEndian(const unsigned char *at)
{
    return swapBytes(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at)));
}

// a * x^d + next modulo P, short of the last reduction: k holds x^(d+64) and x^d modulo P.
QUENMARK_FOLDING inline __m128i fold(__m128i a, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x11), _mm_clmulepi64_si128(a, k, 0x00)), next);
}

__m128i foldingConstants(int distance)
{
    return _mm_set_epi64x(static_cast<long long>(powerOfXModulo(distance + 64)),
                          static_cast<long long>(powerOfXModulo(distance)));
}

// Carry-less folding over four 128-bit accumulators 64 bytes apart; the folded remainder and the tail
// go through the table. Needs at least 64 bytes.
QUENMARK_FOLDING uint32_t foldingUpdate(const unsigned char *p, size_t count, uint32_t value)
{
    static const __m128i fold4 = foldingConstants(512), fold1 = foldingConstants(128);
    // The running value enters as the first four message bytes.
    __m128i a0 = _mm_xor_si128(loadBigEndian(p), _mm_set_epi32(static_cast<int>(value), 0, 0, 0));
    __m128i a1 = loadBigEndian(p + 16), a2 = loadBigEndian(p + 32), a3 = loadBigEndian(p + 48);
    p += 64;
    count -= 64;
    for (; count >= 64; p += 64, count -= 64) {
        a0 = fold(a0, fold4, loadBigEndian(p));
        a1 = fold(a1, fold4, loadBigEndian(p + 16));
        a2 = fold(a2, fold4, loadBigEndian(p + 32));
        a3 = fold(a3, fold4, loadBigEndian(p + 48));
    }
    __m128i a = fold(fold(fold(a0, fold1, a1), fold1, a2), fold1, a3);
    for (; count >= 16; p += 16, count -= 16)
        a = fold(a, fold1, loadBigEndian(p));
    alignas(16) unsigned char last[16];
    _mm_store_si128(reinterpret_cast<__m128i *>(last), swapBytes(a));
    return tableUpdate(p, count, tableUpdate(last, 16, 0));
}

bool haveFolding()
{
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
    return supported;
}

#endif

}

uint32_t crc32Start()
{
    return 0xFFFFFFFFu;
}

uint32_t crc32Update(const void *bytes, size_t count, uint32_t value)
{
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
#if defined(__x86_64__)
    if (count >= 256 && haveFolding())
        return foldingUpdate(p, count, value);
#endif
    return tableUpdate(p, count, value);
}

uint32_t crc32Finish(uint32_t value)
{
    return ~value;
}

uint32_t crc32(const void *bytes, size_t count)
{
    return crc32Finish(crc32Update(bytes, count, crc32Start()));
}
