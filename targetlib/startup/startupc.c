/* The part of program start that both start-up codes share, run once the stacks are set up. */
#include "startuplayout.h"

void __startup_c(void)
{
    const unsigned *from = __data_load_start__;
    if (from != __data_start__)
        for (unsigned *to = __data_start__; to < __data_end__;)
            *to++ = *from++;
    for (unsigned *to = __bss_start__; to < __bss_end__;)
        *to++ = 0;
    __libc_init_array();
    exit(main(0, 0));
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
