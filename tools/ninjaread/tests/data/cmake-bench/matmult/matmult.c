/*
 * Multiplies two 8 by 8 matrices of seeded values from 0 to 15; the check compares the returned
 * corner with the stored product, so it only means something after benchmark has run.
 */
#include "support.h"

#define N 8
static int a[N][N], b[N][N], c[N][N];

void initialise_benchmark(void)
{
    srand_beebs(1);
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            a[i][j] = (int)(rand_beebs() % 16);
            b[i][j] = (int)(rand_beebs() % 16);
        }
}

int benchmark(void)
{
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            int sum = 0;
            for (int k = 0; k < N; ++k)
                sum += a[i][k] * b[k][j];
            c[i][j] = sum;
        }
    return c[N - 1][N - 1];
}

int verify_benchmark(int result)
{
    return result == c[N - 1][N - 1];
}
