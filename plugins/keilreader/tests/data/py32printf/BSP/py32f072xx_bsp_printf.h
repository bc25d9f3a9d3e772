#ifndef PY32F072XX_BSP_PRINTF_H
#define PY32F072XX_BSP_PRINTF_H
/* printf on the board's debug UART. */
#include <stddef.h>

void BSP_USART_Config(void);
/* What went out on the UART since the last call, as a text; the count of its characters. */
size_t BSP_USART_Sent(char *text, size_t size);
#endif
