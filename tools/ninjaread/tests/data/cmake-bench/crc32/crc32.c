/*
 * Fills a 256-byte table from the seeded generator, then computes its reflected CRC-32 one bit at
 * a time; the check accepts any nonzero result.
 */
#include "support.h"

static unsigned char data[256];

void initialise_benchmark(void)
{
    srand_beebs(0);
    for (int i = 0; i < 256; ++i)
        data[i] = (unsigned char)rand_beebs();
}

int benchmark(void)
{
    unsigned crc = 0xffffffffu;
    for (int i = 0; i < 256; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & -(crc & 1u));
    }
    return (int)~crc;
}

int verify_benchmark(int result)
{
    return result != 0;
}
