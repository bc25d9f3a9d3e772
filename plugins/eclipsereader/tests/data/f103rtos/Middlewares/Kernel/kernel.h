#ifndef KERNEL_H
#define KERNEL_H
/* A small cooperative kernel: tasks with stacks of their own taken from a static heap, run in
   turn by the scheduler until each has asked to stop. */
#include <stddef.h>
#include <stdint.h>

typedef int (*TaskFunction_t)(void *parameters);

/* 1 when the task was created, 0 when the heap has no room for it. */
int xTaskCreate(TaskFunction_t code, const char *name, uint16_t stackWords, void *parameters);
/* Runs the tasks, each step on its own stack, until every task returned 0; the number of steps. */
unsigned vTaskStartScheduler(void);

void *pvPortMalloc(size_t size);
void vPortFree(void *block);
size_t xPortGetFreeHeapSize(void);
#endif
