#pragma once
// What every benchmark offers the common main: its set-up, run and check.
void initialise_benchmark(void);
int benchmark(void);
int verify_benchmark(int result);
unsigned rand_beebs(void);
void srand_beebs(unsigned seed);
void board_start(void);
