/* Returns the constant 25000000 as an unsigned long, which main prints with %lu. */
unsigned long system_clock(void);
