/*
 * Multiplies a value by MATH_SCALE, which board.h does not define.
 */
#include "board.h"

int scale(int value)
{
    return value * MATH_SCALE;
}
