/*
 * Doubles an int, so 2 gives 4; the result must itself fit in an int.
 */
#include "format.h"

int format_twice(int value)
{
    return 2 * value;
}
