/* The board's debug UART as the C library's output: each compiler's own hook sends the
   characters, which the transmit log keeps for the self-test. */
#include "py32f072xx_bsp_printf.h"

#include <stdio.h>
#include <string.h>

static char transmitted[128];
static size_t transmittedCount;

static void uartSend(char character)
{
    if (transmittedCount < sizeof transmitted)
        transmitted[transmittedCount++] = character;
}

void BSP_USART_Config(void)
{
    transmittedCount = 0;
}

size_t BSP_USART_Sent(char *text, size_t size)
{
    const size_t count = transmittedCount < size - 1 ? transmittedCount : size - 1;
    memcpy(text, transmitted, count);
    text[count] = 0;
    transmittedCount = 0;
    return count;
}

#if defined(__CC_ARM) || (defined(__ARMCC_VERSION) && (__ARMCC_VERSION >= 6010050))
int fputc(int ch, FILE *f)
{
    (void)f;
    uartSend((char)ch);
    return ch;
}
#elif defined(__GNUC__)
int _write(int fd, char *pBuffer, int size)
{
    (void)fd;
    for (int i = 0; i < size; i++)
        uartSend(pBuffer[i]);
    return size;
}
#endif
