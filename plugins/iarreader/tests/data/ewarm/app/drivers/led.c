/*
 * Supplies the fixed LED count of 2 that main.c prints.
 */
#include "led.h"

int led_count(void)
{
    return 2;
}
