/* The part of program start that both start-up codes share, run once the stacks are set up. */
#include "startuplayout.h"

#include "debugio.h"

/* Present only when the debug-I/O library is linked. */
extern int __dbgio_request_list(int operation, const void *arguments) __attribute__((weak));

/* The debugger enables debug I/O here, once ".data" and ".bss" hold their start values. */
__attribute__((noinline, used)) void __startup_complete(void)
{
    __asm volatile("" ::: "memory");
}

void __startup_c(void)
{
    const unsigned *from = __data_load_start__;
    if (from != __data_start__)
        for (unsigned *to = __data_start__; to < __data_end__;)
            *to++ = *from++;
    for (unsigned *to = __bss_start__; to < __bss_end__;)
        *to++ = 0;
    __libc_init_array();
    __startup_complete();
    /* The debugger answers with the argument vector and its texts in the area, kept off the
       stack, which is small on these targets. */
    static char *area[64];
    int argc = 0;
    char **argv = 0;
    if (__dbgio_request_list) {
        const int arguments[2] = {(int)area, (int)sizeof area};
        const int count = __dbgio_request_list(DBGIO_ARGUMENTS, arguments);
        if (count > 0) {
            argc = count;
            argv = area;
        }
    }
    exit(main(argc, argv));
    for (;;)
        ;
}

/* The C library's constructor and destructor hooks; the init and fini arrays do the work. */
__attribute__((weak)) void _init(void)
{
}

__attribute__((weak)) void _fini(void)
{
}
