/* The part's clock after reset: the internal 8 MHz oscillator, which the program keeps. */
#include <stdint.h>

uint32_t SystemCoreClock = 8000000;

void SystemInit(void)
{
}
