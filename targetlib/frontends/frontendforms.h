#ifndef FRONTENDFORMS_H
#define FRONTENDFORMS_H
/* The integer-only names of the front-ends, over their full forms. */
#include <stdarg.h>

/* The small C library's integer-only names, weak so its own definitions may stand beside. */
#define INTEGER_FORM(form, name) extern __typeof__(name) form __attribute__((weak, alias(#name)));

#endif
