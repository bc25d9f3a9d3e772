/*
 * Sets up once, runs the benchmark WARMUP_HEAT times and checks the last result.
 */
#include "support.h"

int main(void)
{
    board_start();
    initialise_benchmark();
    int result = 0;
    for (int i = 0; i < WARMUP_HEAT; ++i)
        result = benchmark();
    return verify_benchmark(result) && BENCH_NAME[0] ? 0 : 1;
}
