/*
 * Adds the first entries of an external table, at most four, to UTIL_LEVEL.
 */
#include "util.h"

extern const int table[4];

int util_sum(int count)
{
    int sum = UTIL_LEVEL;
    for (int i = 0; i < count && i < 4; ++i)
        sum += table[i];
    return sum;
}
