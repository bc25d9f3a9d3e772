/*
 * Prints one line of board facts if HAS_LED is defined and NDEBUG is not.
 */
#include <stdio.h>

#include "board.h"
#include "led.h"
#include "port.h"

int main(void)
{
#if defined(HAS_LED) && !defined(NDEBUG)
    printf("%s %d: %d leds, %s port\n", BOARD_NAME, FIXTURE_IAR, led_count(), PORT_NAME);
#endif
    return 0;
}
