/* Sets the LED count, 4, and declares the function returning it. */
#define LED_COUNT 4
int led_count(void);
