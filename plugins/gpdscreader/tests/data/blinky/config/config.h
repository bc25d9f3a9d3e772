/* Sets the count that main passes to format_twice, so its trace shows 4. */
#define LED_COUNT 2
