/* A block cipher's key schedule at -O2: the round words are worked in registers and stored, the key size and the counters are folded away, and the schedule ends by jumping to its check. */
typedef unsigned int uint32_t;
typedef unsigned char uint8_t;
volatile int sink;
struct key_context { int rounds; uint32_t rk[60]; };
static const uint8_t sbox[16] = {0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76};
static const uint32_t rcon[10] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36};
static uint32_t sub_word(uint32_t w)
{
    return (uint32_t)sbox[w & 15] | (uint32_t)sbox[(w >> 8) & 15] << 8 | (uint32_t)sbox[(w >> 16) & 15] << 16 |
           (uint32_t)sbox[w >> 28] << 24;
}
int __attribute__((noinline)) check_schedule(const struct key_context *ctx, int words)
{
    sink = ctx->rk[words - 1]; /* in check */
    return sink != 0;
}
int __attribute__((noinline)) set_encrypt_key(struct key_context *ctx, const uint8_t *key, int keysize)
{
    uint32_t w0, w1, w2, w3, t0, t1, t2, t3;
    int i;
    if (keysize != 128)
        return -1;
    ctx->rounds = 10;
    w0 = key[0] | key[1] << 8 | key[2] << 16 | (uint32_t)key[3] << 24;
    w1 = key[4] | key[5] << 8 | key[6] << 16 | (uint32_t)key[7] << 24;
    w2 = key[8] | key[9] << 8 | key[10] << 16 | (uint32_t)key[11] << 24;
    w3 = key[12] | key[13] << 8 | key[14] << 16 | (uint32_t)key[15] << 24;
    for (i = 0; i < 10; i++) {
        ctx->rk[4 * i] = w0;
        ctx->rk[4 * i + 1] = w1;
        ctx->rk[4 * i + 2] = w2;
        ctx->rk[4 * i + 3] = w3;
        t0 = w0 ^ sub_word(w3 >> 8 | w3 << 24) ^ rcon[i];
        t1 = w1 ^ t0;
        t2 = w2 ^ t1;
        t3 = w3 ^ t2;
        w0 = t0, w1 = t1, w2 = t2, w3 = t3;
    }
    ctx->rk[40] = w0; /* last words */
    sink = ctx->rounds;
    return check_schedule(ctx, 41);
}
int main(void)
{
    static struct key_context context;
    static const uint8_t key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    return set_encrypt_key(&context, key, 128) - 1;
}
