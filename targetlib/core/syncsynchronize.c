/* The full memory barrier that the compiler calls for __sync_synchronize where the instruction set
   has no barrier of its own: ARMv4T and ARMv5, and ARMv6 in Thumb state. Elsewhere the compiler
   emits the barrier inline and this file is empty. */
#if __ARM_ARCH < 6 || (defined(__thumb__) && !defined(__thumb2__) && __ARM_ARCH_PROFILE != 'M')

#if __ARM_ARCH >= 6
/* ARMv6 has its barrier as a system-control operation, in ARM state only. */
__attribute__((target("arm"))) void __sync_synchronize(void)
{
    __asm volatile("mcr p15, 0, %0, c7, c10, 5" : : "r"(0) : "memory");
}
#else
/* ARMv4T and ARMv5 cores make their memory accesses in program order: keeping the compiler from
   moving accesses across the call is the whole barrier. */
void __sync_synchronize(void)
{
    __asm volatile("" : : : "memory");
}
#endif

#endif
