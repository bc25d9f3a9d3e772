/*
 * Sums squares in unsigned arithmetic and prints labelled values, one per line.
 */
#include "format.h"

#include <stdio.h>

unsigned sum_of_squares(unsigned n)
{
    /* Stays 0 for n = 0; n = 3 gives 1 + 4 + 9 = 14. */
    unsigned sum = 0;
    for (unsigned i = 1; i <= n; ++i)
        sum += i * i;
    return sum;
}

void print_value(const char *label, unsigned value)
{
    printf("%s: %u\n", label, value);
}
