/* Lets code outside the library call scale() and name the board. */
#define BOARD_NAME "uvision"
int scale(int value);
