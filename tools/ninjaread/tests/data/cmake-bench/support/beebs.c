/*
 * Linear congruential generator over one shared state; srand_beebs restarts its sequence.
 */
#include "support.h"

static unsigned seed_state = CPU_MHZ;

void srand_beebs(unsigned seed)
{
    seed_state = seed;
}

unsigned rand_beebs(void)
{
    seed_state = seed_state * 1103515245u + 12345u;
    return (seed_state >> 16) & 0x7fffu;
}
