/* Checks what the start-up code prepares. The first boot spoils ".data" and ".bss" and resets
   the system; qemu then restores the loaded image but not RAM, so the second boot shows that
   the start-up code copied and zeroed them itself. */
#include "harness.h"

#include <stdio.h>
#include <stdlib.h>

static volatile unsigned initialised = 0x12345678;
static volatile unsigned zeroed[64];
__attribute__((section(".noinit"))) static volatile unsigned booted;

#define BOOTED_ONCE 0xB007B007u

static void verdict(const char *name, int good)
{
    harness_print(good ? "ok " : "FAIL ");
    harness_line(name);
}

int main(void)
{
    if (booted != BOOTED_ONCE) {
        booted = BOOTED_ONCE;
        initialised = 0;
        for (unsigned i = 0; i < 64; ++i)
            zeroed[i] = 0xAAAAAAAAu;
        *(volatile unsigned *)0xE000ED0C = 0x05FA0004; /* SYSRESETREQ */
        for (;;)
            ;
    }
    booted = 0;
    verdict("data", initialised == 0x12345678);
    int clear = 1;
    for (unsigned i = 0; i < 64; ++i)
        clear &= zeroed[i] == 0;
    verdict("bss", clear);

    extern char __stack_end__[], __STACKSIZE__[], __STACKSIZE_PROCESS__[];
    unsigned control, sp;
    __asm volatile("mrs %0, control" : "=r"(control));
    __asm volatile("mov %0, sp" : "=r"(sp));
    const unsigned processTop = (unsigned)__stack_end__ - (unsigned)__STACKSIZE__;
    verdict("process stack", (control & 2) && sp < processTop && sp >= processTop - (unsigned)__STACKSIZE_PROCESS__);

    void *some = malloc(1000);
    void *toomuch = malloc(1 << 20);
    verdict("heap", some != 0 && toomuch == 0);
    verdict("printf without a debugger", printf("dropped %d\n", 1) == 10);
    harness_exit(0);
}
