/* The example program: prints a greeting and a few values through the debug-I/O library. */
#include "format.h"

#include <stdio.h>

unsigned next_count(void);

int main(void)
{
    printf("Hello from the Cortex-M3\n");
    print_value("sum of squares to 10", sum_of_squares(10));
    print_value("count", next_count());
    return 0;
}
