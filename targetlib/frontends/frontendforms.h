#ifndef FRONTENDFORMS_H
#define FRONTENDFORMS_H
/* Helpers that write the variadic, reentrant and integer-only forms of the front-ends over
   their list forms. */
#include <stdarg.h>

#define VARIADIC(name, list, parameters, ...)                                                     \
    int name parameters                                                                            \
    {                                                                                              \
        va_list arguments;                                                                         \
        va_start(arguments, format);                                                               \
        const int n = list(__VA_ARGS__, arguments);                                                \
        va_end(arguments);                                                                         \
        return n;                                                                                  \
    }

/* The small C library's integer-only names, weak so its own definitions may stand beside. */
#define INTEGER_FORM(form, name) extern __typeof__(name) form __attribute__((weak, alias(#name)));

#endif
