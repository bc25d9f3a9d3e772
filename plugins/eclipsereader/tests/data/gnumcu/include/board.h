/*
 * Gives includers the LED pin number, 13, behind an include guard.
 */
#ifndef BOARD_H
#define BOARD_H

#define BOARD_LED_PIN 13

#endif
