/* A block cipher's shape at -O2: round helpers inlined into the encryption, their temporaries
   kept nowhere, and a constant substitution table. */
#include <stdint.h>
volatile uint32_t sink;
static const uint8_t sbox[16] = {0xc, 5, 6, 0xb, 9, 0, 0xa, 0xd, 3, 0xe, 0xf, 8, 4, 7, 1, 2};
struct cipher_ctx { uint32_t keys[4]; unsigned rounds; };
static inline uint32_t substitute(uint32_t x)
{
    uint32_t out = 0, nibble;
    int shift;
    for (shift = 0; shift < 32; shift += 4) {
        nibble = (x >> shift) & 0xf;
        out |= (uint32_t)sbox[nibble] << shift; /* in substitute */
    }
    return out;
}
static inline uint32_t mix(uint32_t x, uint32_t key)
{
    uint32_t rotated = x << 7 | x >> 25;
    uint32_t unused = rotated * 3;
    return (rotated ^ key) + (x & 0xff); /* in mix */
}
uint32_t __attribute__((noinline)) encrypt(const struct cipher_ctx *ctx, uint32_t block)
{
    unsigned round;
    for (round = 0; round < ctx->rounds; round++) {
        block = substitute(block);
        block = mix(block, ctx->keys[round & 3]); /* call mix */
    }
    return block;
}
struct cipher_ctx context = {{0x01234567, 0x89abcdef, 0xdeadbeef, 0x0badf00d}, 3};
int main(void)
{
    sink = encrypt(&context, 0x11223344);
    return 0;
}
