#include "board.h"

#ifndef STM32F1
#error the part comes from the project's definitions
#endif
#if defined(DEBUG) == defined(NDEBUG)
#error each configuration defines one of DEBUG and NDEBUG
#endif

int main(void)
{
    volatile int pin = BOARD_LED_PIN;
    return pin - BOARD_LED_PIN;
}
