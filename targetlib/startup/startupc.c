/* The part of program start that both start-up codes share, run once the stacks are set up. */
#include "startuplayout.h"

#include "debugio.h"

/* Present only where the debug-I/O library serves the program: a program without it, or with
   system calls of its own for all it uses, keeps no room for arguments. */
extern int __dbgio_arguments(char ***argv) __attribute__((weak));

/* The debugger enables debug I/O here, once ".data" and ".bss" hold their start values and before
   the constructors run, so that what they print or read is served. */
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
    __startup_complete();
    __libc_init_array();
    char **argv = 0;
    const int argc = __dbgio_arguments ? __dbgio_arguments(&argv) : 0;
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
