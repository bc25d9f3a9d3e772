/*
 * Multiplies by MATH_SCALE, which the build must define: with 10, scale(3) gives 30.
 */
#include "board.h"

int scale(int value)
{
    return MATH_SCALE * value;
}
