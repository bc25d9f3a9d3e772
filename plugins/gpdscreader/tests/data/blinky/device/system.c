/*
 * Supplies the clock figure for main's trace as a fixed constant.
 */
#include "system.h"

unsigned long system_clock(void)
{
    return 25000000UL;
}
