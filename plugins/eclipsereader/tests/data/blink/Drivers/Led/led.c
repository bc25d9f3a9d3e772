/*
 * Returns the header's LED_COUNT, so callers get 4.
 */
#include "led.h"

int led_count(void)
{
    return LED_COUNT;
}
