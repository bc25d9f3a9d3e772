/* Lets main.c call the count that led.c defines. */
int led_count(void);
