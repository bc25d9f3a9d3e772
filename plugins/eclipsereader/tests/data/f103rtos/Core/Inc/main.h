/*
 * Declares SystemInit and passes the fixed-width integer types to its includers.
 */
#ifndef MAIN_H
#define MAIN_H
#include <stdint.h>

void SystemInit(void);
#endif
