/*
 * Folds the low 16 bits of value into a running CRC, lowest bit first, and exposes COMPILER_FLAGS.
 */
#include "coremark.h"

unsigned short crc16(int value, unsigned short crc)
{
    int bit;
    for (bit = 0; bit < 16; ++bit) {
        const int x = ((value >> bit) ^ crc) & 1;
        crc >>= 1;
        if (x)
            crc ^= 0xa001;
    }
    return crc;
}

const char *core_flags(void)
{
    return COMPILER_FLAGS;
}
