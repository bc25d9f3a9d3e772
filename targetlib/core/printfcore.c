/* One capability level of the formatted-output cores; the build compiles this file once per
   level, naming the level and its capabilities on the command line (CORE_NAME, CORE_INT64,
   CORE_LONG, CORE_WP, CORE_FLOAT, CORE_WCHAR). */
#include "printfcore.h"

#define CORE_CHAR char
#define CORE_PUTC __putc
#define CORE_PRE_PADDING __ZVL_pre_padding
#define CORE_PRINT_PADDING __ZVL_print_padding
#define CORE_PRINT_WIDE_STRING __ZVL_print_wide_string
#define CORE_EXTENDER __user_format_extender
#include "printfbody.h"

#ifdef CORE_ALIAS
/* A level whose behaviour equals another's shares its code. */
int CORE_ALIAS(__printf_t *, const char *, va_list) __attribute__((alias(CORE_NAME_TEXT)));
#endif
