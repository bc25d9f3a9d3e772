/* Names the board as a string literal, which main prints with %s. */
#define BOARD_NAME "blinky"
