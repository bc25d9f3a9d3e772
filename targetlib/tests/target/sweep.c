/* Prints pseudo-random doubles (a fixed sequence) under a few formats with our cores, each line
   the value's bit pattern and the texts, for the host test to format the same values itself. */
#include "harness.h"

#include <stdio.h>
#include <string.h>

static unsigned long long state = 0x9E3779B97F4A7C15ull;

static unsigned long long next(void)
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

int main(void)
{
    char text[400];
    for (int i = 0; i < 600; ++i) {
        /* Magnitudes from about 1e-30 to 1e30, both signs, all mantissas. */
        const unsigned long long r = next();
        const unsigned long long exponent = 1023 - 100 + (r >> 52) % 200;
        const unsigned long long bits = (r & 0x800FFFFFFFFFFFFFull) | (exponent << 52);
        double v;
        memcpy(&v, &bits, sizeof v);
        snprintf(text, sizeof text, "%08lx%08lx %e|%.3e|%g|%.10g|%.2f|%G", (unsigned long)(bits >> 32),
                 (unsigned long)bits, v, v, v, v, v, v);
        harness_line(text);
    }
    harness_exit(0);
}
