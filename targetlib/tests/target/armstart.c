/* Checks what the start-up code of ARM and Cortex-A/R cores prepares: the program runs in system
   mode on its own stack below the exception modes' stacks, ".data" holds its values, the
   floating-point unit works and the library formats through our cores. */
#include "harness.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static volatile unsigned initialised = 0x12345678;
static volatile unsigned zeroed[16];

static void verdict(const char *name, int good)
{
    harness_print(good ? "ok " : "FAIL ");
    harness_line(name);
}

int main(void)
{
    extern char __stack_end__[], __STACKSIZE_IRQ__[], __STACKSIZE_FIQ__[], __STACKSIZE_SVC__[],
        __STACKSIZE_ABT__[], __STACKSIZE_UND__[];
    unsigned cpsr, sp;
    __asm volatile("mrs %0, cpsr" : "=r"(cpsr));
    __asm volatile("mov %0, sp" : "=r"(sp));
    const unsigned below = (unsigned)__stack_end__ - (unsigned)__STACKSIZE_IRQ__ - (unsigned)__STACKSIZE_FIQ__
                           - (unsigned)__STACKSIZE_SVC__ - (unsigned)__STACKSIZE_ABT__
                           - (unsigned)__STACKSIZE_UND__;
    verdict("system mode", (cpsr & 0x1F) == 0x1F);
    verdict("program stack below the mode stacks", sp < below && sp > below - 0x10000);
    verdict("data", initialised == 0x12345678);
    int clear = 1;
    for (unsigned i = 0; i < 16; ++i)
        clear &= zeroed[i] == 0;
    verdict("bss", clear);
    volatile double x = 2.5;
    char text[32];
    snprintf(text, sizeof text, "%.3f|%5d", x * x, 42);
    verdict("floating point and formatting", !strcmp(text, "6.250|   42"));
    verdict("heap", malloc(100) != 0);
    harness_exit(0);
}
