/*
 * Computes the reflected CRC-32 of a text bit by bit, without a table, leaving out the string's
 * terminating zero.
 */
#include <stdint.h>
volatile uint32_t sink;
const uint8_t data[] = "The quick brown fox";
uint32_t __attribute__((noinline)) crc32(const uint8_t *p, unsigned n)
{
    uint32_t crc = 0xFFFFFFFFu;
    while (n--) {
        crc ^= *p++;
        for (int k = 0; k < 8; k++)
            crc = (crc >> 1) ^ (0xEDB88320u & -(crc & 1));
    }
    return ~crc;
}
int main(void)
{
    sink = crc32(data, sizeof data - 1);
    return 0;
}
