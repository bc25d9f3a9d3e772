/*
 * Rebuilds and sums one static list per iteration with a changing seed, chaining the sums through
 * crc into a volatile result.
 */
#include "coremark.h"

static list_item items[ITERATIONS];
volatile int result;

int main(void)
{
    unsigned short crc = 0;
    int i;
    for (i = 0; i < ITERATIONS; ++i)
        crc = crc16(core_list_sum(core_list_init(items, ITERATIONS, i + PERFORMANCE_RUN)), crc);
    result = crc + legacy_checksum(core_flags());
    return 0;
}
