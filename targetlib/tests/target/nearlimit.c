/* Prints the subnormal and near-limit table with our cores, in the order of its values (each
   followed by its negative) and formats. */
#include "NearLimitValues.h"
#include "harness.h"

#include <stdio.h>

int main(void)
{
    char text[400];
    for (unsigned v = 0; v < sizeof kNearLimitValues / sizeof *kNearLimitValues; ++v)
        for (int sign = 0; sign < 2; ++sign)
            for (unsigned f = 0; f < sizeof kNearLimitFormats / sizeof *kNearLimitFormats; ++f) {
                snprintf(text, sizeof text, kNearLimitFormats[f],
                         sign ? -kNearLimitValues[v] : kNearLimitValues[v]);
                harness_line(text);
            }
    harness_exit(0);
}
