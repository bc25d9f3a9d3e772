/* The C library's POSIX limits behind the compiler's limits.h, which includes this file. */
#include <sys/syslimits.h>
