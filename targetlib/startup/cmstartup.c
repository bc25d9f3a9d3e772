/* Start-up code for Cortex-M cores: a default vector table, the reset handler that sets the main
   and process stacks and the floating-point unit up, and default exception handlers. A program's
   own "_vectors" and handlers replace these. */
#include "startuplayout.h"

void reset_handler(void);

__attribute__((weak)) void __default_handler(void)
{
    for (;;)
        ;
}

#define HANDLER(name) void name(void) __attribute__((weak, alias("__default_handler")));
HANDLER(NMI_Handler)
HANDLER(HardFault_Handler)
HANDLER(MemManage_Handler)
HANDLER(BusFault_Handler)
HANDLER(UsageFault_Handler)
HANDLER(SVC_Handler)
HANDLER(DebugMon_Handler)
HANDLER(PendSV_Handler)
HANDLER(SysTick_Handler)

__attribute__((weak, used, section(".vectors"))) void (*const _vectors[16])(void) = {
    (void (*)(void))__stack_end__, reset_handler, NMI_Handler, HardFault_Handler,
    MemManage_Handler, BusFault_Handler, UsageFault_Handler, 0, 0, 0, 0, SVC_Handler,
    DebugMon_Handler, 0, PendSV_Handler, SysTick_Handler};

static void __attribute__((used, noreturn)) cm_start(void)
{
#if defined(__ARM_FP) || defined(__ARM_FEATURE_MVE)
    /* Full access to the coprocessors 10 and 11 (the floating-point and vector units), before any
       instruction of theirs. */
    *(volatile unsigned *)0xE000ED88 |= 0xFu << 20;
    __asm volatile("dsb\n\tisb" ::: "memory");
#endif
    /* The size is a link-time symbol: read it as such, since the compiler takes the address of a
       declared object for non-zero and would always switch stacks. */
    unsigned processSize;
    __asm volatile("ldr %0, =__STACKSIZE_PROCESS__" : "=l"(processSize));
    if (processSize != 0) {
        /* Thread mode runs on the process stack, which lies below the main stack: the
           placement's ".stack" holds both sizes. */
        const unsigned top = (unsigned)__stack_end__ - (unsigned)__STACKSIZE__;
        unsigned control;
        __asm volatile("msr psp, %0" ::"r"(top));
        __asm volatile("mrs %0, control" : "=r"(control));
        __asm volatile("msr control, %0\n\tisb" ::"r"(control | 2) : "memory");
    }
    __startup_c();
}

__attribute__((weak, naked)) void reset_handler(void)
{
    __asm volatile("ldr r0, =__stack_end__\n\t"
                   "mov sp, r0\n\t"
                   "b cm_start");
}
