#include "MonotonicClock.h"

#include <time.h>

unsigned monotonicMilliseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return unsigned(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}
