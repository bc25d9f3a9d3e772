/* Returns twice its argument as an int, which main prints with %d. */
int format_twice(int value);
