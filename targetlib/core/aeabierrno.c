/* errno's address and the range-error value under the ARM run-time ABI's names, through which the
   formatted-input cores report a range error. The address is weak: a system that keeps an errno
   per thread supplies its own. */
#include "scanfcore.h"

#include <errno.h>

__attribute__((weak)) volatile int *__aeabi_errno_addr(void)
{
    return &errno;
}

const int __aeabi_ERANGE = ERANGE;
