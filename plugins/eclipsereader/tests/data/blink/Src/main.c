/*
 * Returns 0 when both LED counts are 4 and extra_value() gives 3, otherwise 1.
 */
#include "board.h"
#include "led.h"

int main(void)
{
    return BOARD_LEDS == 4 && led_count() == BOARD_LEDS && extra_value() == 3 ? 0 : 1;
}
