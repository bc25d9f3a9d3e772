/* Semihosting calls for the tests; the library itself never uses them. */
#include "harness.h"

/* The operation number goes in r0 and the argument in r1; the answer comes back in r0, hence the
   read-write operand. The memory clobber makes the compiler finish its stores to the text before
   the host reads it. */
static int semihost(int operation, const void *argument)
{
    register int r0 __asm("r0") = operation;
    register const void *r1 __asm("r1") = argument;
#if defined(__ARM_ARCH_PROFILE) && __ARM_ARCH_PROFILE == 'M'
    __asm volatile("bkpt 0xab" : "+r"(r0) : "r"(r1) : "memory");
#elif defined(__thumb__)
    __asm volatile("svc 0xab" : "+r"(r0) : "r"(r1) : "memory");
#else
    __asm volatile("svc 0x123456" : "+r"(r0) : "r"(r1) : "memory");
#endif
    return r0;
}

void harness_print(const char *text)
{
    semihost(0x04, text); /* SYS_WRITE0 */
}

void harness_line(const char *text)
{
    char piece[128];
    int n = 0;
    /* Unsigned characters keep bytes from 0x80 up positive, so the shift below yields an index
       from 0 to 15. */
    for (const unsigned char *c = (const unsigned char *)text;; ++c) {
        /* Flushing above 122 leaves room for a three-character escape begun at 122 and the
           terminator at 125. */
        if (n > (int)sizeof piece - 6 || !*c) {
            piece[n] = 0;
            harness_print(piece);
            n = 0;
        }
        if (!*c)
            break;
        if (*c < 0x20 || *c == '\\' || *c >= 0x7f) {
            piece[n++] = '\\';
            /* A line feed becomes "\0a", so one case stays on one output line. */
            piece[n++] = "0123456789abcdef"[*c >> 4];
            piece[n++] = "0123456789abcdef"[*c & 15];
        } else {
            piece[n++] = (char)*c;
        }
    }
    harness_print("\n");
}

void harness_exit(int status)
{
    /* SYS_EXIT with ADP_Stopped_ApplicationExit, or ADP_Stopped_RunTimeErrorUnknown. */
    semihost(0x18, (const void *)(status == 0 ? 0x20026 : 0x20023));
    /* The function is declared noreturn, so it must not fall through if the call comes back. */
    for (;;)
        ;
}
