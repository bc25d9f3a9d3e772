/*
 * Computes an MD5 digest incrementally: input is gathered into 64-byte blocks, each block is mixed
 * into four 32-bit state words, and the first request for the text pads the stream and formats
 * those words. MD5Sum owns a heap-allocated context on which the functions in the unnamed
 * namespace work. The byte count doubles as the fill level of the partial block, so no separate
 * position is kept. Bytes must be supplied before the text is first requested, since finishing
 * runs padding through the same state and fixes the text.
 */
#include "MD5Sum.h"

#include "HexWord.h"

#include <cstdint>
#include <cstring>

// byteCount % 64 bytes at the start of `block` are pending input; what lies after them is stale.
// `digest` has room for 32 digits and the NUL.
struct MD5Context
{
    uint64_t byteCount;
    uint32_t state[4];
    unsigned char block[64];
    char digest[33];
    bool finished;
};

namespace {

// n must be 1 to 31, because shifting a 32-bit value by 32 is undefined. For example, 0x80000001
// rotated by 4 gives 0x00000018.
inline uint32_t rotateLeft(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

// Built byte by byte, so the caller's bytes need no alignment and the host's byte order does not
// matter: 01 02 03 04 gives 0x04030201.
inline uint32_t loadLittleEndian(const unsigned char *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The round step shared by all four rounds; only the mixing function differs.
#define MD5_STEP(f, a, b, c, d, x, t, s) a = b + rotateLeft(a + f(b, c, d) + (x) + (t), s)
// Takes the bit of y where x has a 1 and the bit of z where x has a 0.
#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
// The two halves of G never overlap, so they add, which lets them be computed side by side.
#define MD5_G(x, y, z) (((x) & (z)) + ((y) & ~(z)))
#define MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))

// The steps work on copies of the state. Instead of moving values between a, b, c and d, each line
// passes them in rotated roles, so the order of the lines and of their arguments is part of the
// algorithm.
void md5Compress(uint32_t state[4], const unsigned char *block)
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = loadLittleEndian(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    MD5_STEP(MD5_F, a, b, c, d, x[0], 0xd76aa478, 7);
    MD5_STEP(MD5_F, d, a, b, c, x[1], 0xe8c7b756, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[2], 0x242070db, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[3], 0xc1bdceee, 22);
    MD5_STEP(MD5_F, a, b, c, d, x[4], 0xf57c0faf, 7);
    MD5_STEP(MD5_F, d, a, b, c, x[5], 0x4787c62a, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[6], 0xa8304613, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[7], 0xfd469501, 22);
    MD5_STEP(MD5_F, a, b, c, d, x[8], 0x698098d8, 7);
    MD5_STEP(MD5_F, d, a, b, c, x[9], 0x8b44f7af, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[10], 0xffff5bb1, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[11], 0x895cd7be, 22);
    MD5_STEP(MD5_F, a, b, c, d, x[12], 0x6b901122, 7);
    MD5_STEP(MD5_F, d, a, b, c, x[13], 0xfd987193, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[14], 0xa679438e, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[15], 0x49b40821, 22);

    // From here each round visits the 16 words in another order: this one in steps of 5 from word
    // 1 (1, 6, 11, 0), the next in steps of 3 from 5, the last in steps of 7 from 0, modulo 16.
    MD5_STEP(MD5_G, a, b, c, d, x[1], 0xf61e2562, 5);
    MD5_STEP(MD5_G, d, a, b, c, x[6], 0xc040b340, 9);
    MD5_STEP(MD5_G, c, d, a, b, x[11], 0x265e5a51, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[0], 0xe9b6c7aa, 20);
    MD5_STEP(MD5_G, a, b, c, d, x[5], 0xd62f105d, 5);
    MD5_STEP(MD5_G, d, a, b, c, x[10], 0x02441453, 9);
    MD5_STEP(MD5_G, c, d, a, b, x[15], 0xd8a1e681, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[4], 0xe7d3fbc8, 20);
    MD5_STEP(MD5_G, a, b, c, d, x[9], 0x21e1cde6, 5);
    MD5_STEP(MD5_G, d, a, b, c, x[14], 0xc33707d6, 9);
    MD5_STEP(MD5_G, c, d, a, b, x[3], 0xf4d50d87, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[8], 0x455a14ed, 20);
    MD5_STEP(MD5_G, a, b, c, d, x[13], 0xa9e3e905, 5);
    MD5_STEP(MD5_G, d, a, b, c, x[2], 0xfcefa3f8, 9);
    MD5_STEP(MD5_G, c, d, a, b, x[7], 0x676f02d9, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[12], 0x8d2a4c8a, 20);

    MD5_STEP(MD5_H, a, b, c, d, x[5], 0xfffa3942, 4);
    MD5_STEP(MD5_H, d, a, b, c, x[8], 0x8771f681, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[11], 0x6d9d6122, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[14], 0xfde5380c, 23);
    MD5_STEP(MD5_H, a, b, c, d, x[1], 0xa4beea44, 4);
    MD5_STEP(MD5_H, d, a, b, c, x[4], 0x4bdecfa9, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[7], 0xf6bb4b60, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[10], 0xbebfbc70, 23);
    MD5_STEP(MD5_H, a, b, c, d, x[13], 0x289b7ec6, 4);
    MD5_STEP(MD5_H, d, a, b, c, x[0], 0xeaa127fa, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[3], 0xd4ef3085, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[6], 0x04881d05, 23);
    MD5_STEP(MD5_H, a, b, c, d, x[9], 0xd9d4d039, 4);
    MD5_STEP(MD5_H, d, a, b, c, x[12], 0xe6db99e5, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[15], 0x1fa27cf8, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[2], 0xc4ac5665, 23);

    MD5_STEP(MD5_I, a, b, c, d, x[0], 0xf4292244, 6);
    MD5_STEP(MD5_I, d, a, b, c, x[7], 0x432aff97, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[14], 0xab9423a7, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[5], 0xfc93a039, 21);
    MD5_STEP(MD5_I, a, b, c, d, x[12], 0x655b59c3, 6);
    MD5_STEP(MD5_I, d, a, b, c, x[3], 0x8f0ccc92, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[10], 0xffeff47d, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[1], 0x85845dd1, 21);
    MD5_STEP(MD5_I, a, b, c, d, x[8], 0x6fa87e4f, 6);
    MD5_STEP(MD5_I, d, a, b, c, x[15], 0xfe2ce6e0, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[6], 0xa3014314, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[13], 0x4e0811a1, 21);
    MD5_STEP(MD5_I, a, b, c, d, x[4], 0xf7537e82, 6);
    MD5_STEP(MD5_I, d, a, b, c, x[11], 0xbd3af235, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[2], 0x2ad7d2bb, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[9], 0xeb86d391, 21);

    // Adding to the old state chains this block to those before it; plain assignment would make
    // the steps reversible.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void md5Init(MD5Context &context)
{
    context.byteCount = 0;
    context.state[0] = 0x67452301;
    context.state[1] = 0xefcdab89;
    context.state[2] = 0x98badcfe;
    context.state[3] = 0x10325476;
    context.digest[0] = 0;
    context.finished = false;
}

void md5Update(MD5Context &context, const void *bytes, size_t count)
{
    const unsigned char *input = static_cast<const unsigned char *>(bytes);
    size_t buffered = context.byteCount % 64;
    // The fill level is read before the count advances; otherwise the new bytes would land at the
    // wrong place in the block.
    context.byteCount += count;
    if (buffered != 0) {
        // With 10 bytes pending and 100 arriving, 54 complete the block and the other 46 become
        // the new pending bytes.
        const size_t take = count < 64 - buffered ? count : 64 - buffered;
        memcpy(context.block + buffered, input, take);
        input += take;
        count -= take;
        buffered += take;
        // The input is used up and the block is still partial, so compressing it now would mix in
        // stale bytes.
        if (buffered < 64)
            return;
        md5Compress(context.state, context.block);
    }
    // Whole blocks straight from the caller's bytes.
    for (; count >= 64; input += 64, count -= 64)
        md5Compress(context.state, input);
    // The 0 to 63 bytes left go to the start of the block, which holds nothing pending here.
    memcpy(context.block, input, count);
}

void md5Final(MD5Context &context)
{
    // Must be taken before padding, because md5Update counts the padding as well.
    const uint64_t bitCount = context.byteCount * 8;
    static const unsigned char padding[64] = {0x80};
    const size_t buffered = context.byteCount % 64;
    // Pads to 56 bytes modulo 64, leaving 8 for the length: 3 pending bytes get 53 more, 60 get 60
    // and run into another block. The amount is 1 to 64, so the 0x80 marker is added even when 56
    // are already pending.
    md5Update(context, padding, buffered < 56 ? 56 - buffered : 120 - buffered);
    unsigned char length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<unsigned char>(bitCount >> (8 * i));
    // These eight bytes fill the block exactly, so this call compresses the last block.
    md5Update(context, length, 8);
    char *text = context.digest;
    for (uint32_t word : context.state)
        text = hexWordLowByteFirst(text, word);
    *text = 0;
    context.finished = true;
}

} // namespace

MD5Sum::MD5Sum() : context(new MD5Context)
{
    md5Init(*context);
}

MD5Sum::MD5Sum(const void *bytes, size_t count) : MD5Sum()
{
    update(bytes, count);
}

MD5Sum::~MD5Sum()
{
    delete context;
}

void MD5Sum::update(const void *bytes, size_t count)
{
    md5Update(*context, bytes, count);
}

const char *MD5Sum::hexDigest()
{
    // Without this test a second call would pad the finished state again and return a different
    // text.
    if (!context->finished)
        md5Final(*context);
    return context->digest;
}
