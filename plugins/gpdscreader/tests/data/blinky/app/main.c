/*
 * Prints one trace line when HAS_LED is defined and USE_TRACE is nonzero; otherwise it just
 * returns 0.
 */
#include <stdio.h>

#include "board.h"
#include "config.h"
#include "format.h"
#include "system.h"

int main(void)
{
#if defined(HAS_LED) && USE_TRACE
    printf("%s %d: %d leds at %lu Hz\n", BOARD_NAME, FIXTURE_BOARD, format_twice(LED_COUNT), system_clock());
#endif
    return 0;
}
