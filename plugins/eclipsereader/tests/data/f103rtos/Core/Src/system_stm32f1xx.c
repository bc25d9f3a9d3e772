/* Clock set-up of the part: the reset clock (the internal 8 MHz oscillator) is kept. */
#include "main.h"

uint32_t SystemCoreClock = 8000000;

void SystemInit(void)
{
}
