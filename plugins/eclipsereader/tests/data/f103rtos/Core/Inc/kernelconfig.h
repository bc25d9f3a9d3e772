#ifndef KERNELCONFIG_H
#define KERNELCONFIG_H
/* The kernel's sizes for this board: 8 KB of RAM, most of it the task heap. */
#define configTOTAL_HEAP_SIZE 6656u
#define configMAX_TASKS 4
#define configMINIMAL_STACK_SIZE 128 /* words */
#endif
