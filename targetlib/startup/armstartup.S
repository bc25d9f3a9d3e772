/* Start-up code for ARM7, ARM9, Cortex-A and Cortex-R cores: a default vector table, the reset
   handler that gives the exception modes their stacks from __stack_end__ down, each sized by its
   symbol, and the program (in system mode) the stack below them, then the floating-point unit
   and the shared C start: the placement's ".stack" holds the sum of the six sizes. A program's
   own "_vectors" and handlers replace these. */
        .syntax unified
        .arm

        .section .vectors, "ax"
        .weak _vectors
        .global _vectors
_vectors:
        ldr pc, =reset_handler
        ldr pc, =undef_handler
        ldr pc, =swi_handler
        ldr pc, =pabort_handler
        ldr pc, =dabort_handler
        nop
        ldr pc, =irq_handler
        ldr pc, =fiq_handler
        .ltorg

        .text
        .weak undef_handler, swi_handler, pabort_handler, dabort_handler, irq_handler, fiq_handler
undef_handler:
swi_handler:
pabort_handler:
dabort_handler:
irq_handler:
fiq_handler:
        b .

/* r0: the top of the next stack; each mode takes its size off it. */
        .macro mode_stack mode, size
        msr cpsr_c, #(\mode | 0xC0)
        mov sp, r0
        ldr r1, =\size
        sub r0, r0, r1
        .endm

        .weak reset_handler
        .global reset_handler
        .type reset_handler, %function
reset_handler:
        ldr r0, =__stack_end__
        mode_stack 0x12, __STACKSIZE_IRQ__
        mode_stack 0x11, __STACKSIZE_FIQ__
        mode_stack 0x13, __STACKSIZE_SVC__
        mode_stack 0x17, __STACKSIZE_ABT__
        mode_stack 0x1B, __STACKSIZE_UND__
        msr cpsr_c, #(0x1F | 0xC0)
        mov sp, r0
#if defined(__ARM_FP) || (defined(__VFP_FP__) && !defined(__SOFTFP__))
#if __ARM_ARCH >= 6
        mrc p15, 0, r1, c1, c0, 2
        orr r1, r1, #(0xF << 20)
        mcr p15, 0, r1, c1, c0, 2
#if __ARM_ARCH >= 7
        isb
#else
        mcr p15, 0, r1, c7, c5, 4
#endif
#endif
        mov r1, #0x40000000
        vmsr fpexc, r1
#endif
        ldr r1, =__startup_c
        bx r1
        .ltorg
