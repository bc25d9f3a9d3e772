/*
 * Stops the build unless BOARD_LEDS is already defined; declares extra_value.
 */
#ifndef BOARD_LEDS
#error the board definitions were not imported
#endif
int extra_value(void);
