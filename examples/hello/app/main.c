/* The example program: prints a greeting and a few values through the debug-I/O library, reads a
   number from the console and ends with an exit code made from it. */
#include "format.h"

#include <stdio.h>

unsigned next_count(void);

int main(void)
{
    int n;
    printf("Hello from the Cortex-M3\n");
    print_value("sum of squares to 10", sum_of_squares(10));
    print_value("count", next_count());
    printf("Enter a number: ");
    if (scanf("%d", &n) != 1) {
        printf("no number\n");
        return 0;
    }
    print_value("sum of squares to n", sum_of_squares((unsigned)n));
    return n % 8;
}
