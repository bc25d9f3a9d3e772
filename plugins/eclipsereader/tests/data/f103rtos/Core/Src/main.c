/* Two tasks share the board: one blinks a pattern, one reports what the other did. */
#include "main.h"
#include "kernel.h"
#include "kernelconfig.h"

#include <stdio.h>
#include <stdlib.h>

static const char *const taskNames[] = {"blink", "report"};
static uint32_t ledPattern[16] = {1, 3, 7, 15, 31, 63, 127, 255, 127, 63, 31, 15, 7, 3, 1, 0};
static volatile uint32_t ledState = 0xA5;
static int blinks = 8;
static unsigned reports;

static int blinkTask(void *parameters)
{
    int *left = parameters;
    ledState ^= ledPattern[*left & 15];
    return --*left > 0;
}

static int reportTask(void *parameters)
{
    (void)parameters;
    /* The report's text comes from the C library's heap, which the board's _sbrk serves. */
    char *text = malloc(64);
    if (!text)
        return 0;
    snprintf(text, 64, "%s: led state %02lx, %u bytes of heap free", taskNames[0], (unsigned long)ledState,
             (unsigned)xPortGetFreeHeapSize());
    puts(text);
    free(text);
    return ++reports < 3;
}

int main(void)
{
    if (!xTaskCreate(blinkTask, taskNames[0], configMINIMAL_STACK_SIZE, &blinks) ||
        !xTaskCreate(reportTask, taskNames[1], 2 * configMINIMAL_STACK_SIZE, 0))
        return 1;
    /* Nothing more runs on the main stack, which the board keeps small. */
    const unsigned steps = vTaskStartScheduler();
    return blinks == 0 && reports == 3 && steps == 11 ? 0 : 2;
}
