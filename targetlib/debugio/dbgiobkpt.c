/* Breakpoint debug I/O: the debugger stops at the trap instruction, serves the request in r0 and
   r1 and resumes behind it. */
#include "debugio.h"

__attribute__((naked, noinline)) void __dbgio_operation_bkpt(int operation, void *block)
{
    (void)operation;
    (void)block;
    __asm volatile(DBGIO_TRAP "\n\tbx lr");
}
