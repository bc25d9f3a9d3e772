/* Prints its greeting on the debug UART and checks what went out there. */
#include "main.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void)
{
    BSP_USART_Config();
    char *counter = malloc(16);
    if (!counter)
        return 3;
    printf("PY32F072 %s, clock %u\r\n", "ready", 8000000u);
    char sent[64];
    BSP_USART_Sent(sent, sizeof sent);
    free(counter);
    return strcmp(sent, "PY32F072 ready, clock 8000000\r\n") == 0 ? 0 : 1;
}
