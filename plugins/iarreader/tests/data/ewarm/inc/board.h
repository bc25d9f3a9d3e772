/* Supplies the board name that main.c prints. */
#define BOARD_NAME "ewarm"
