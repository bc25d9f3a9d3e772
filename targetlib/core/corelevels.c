/* Linked as an object of its own beside the C library: the link names the cores through symbol
   definitions ("__vfprintf=__vfprintf_int"), which by themselves pull no archive member. These
   references pull every level in from an otherwise unreferenced section, so the levels a program
   does not name fall away with the unused sections. */
#include "printfcore.h"
#include "scanfcore.h"

__attribute__((used)) static int (*const printf_levels[])(__printf_t *, const char *, va_list) = {
    __vfprintf_int, __vfprintf_int_nwp, __vfprintf_long, __vfprintf_long_nwp,
    __vfprintf_long_long, __vfprintf_long_long_nwp, __vfprintf_float_long,
    __vfprintf_float_long_long, __vfprintf_short_float_long, __vfprintf_short_float_long_long,
    __vfprintf_int_wchar, __vfprintf_int_nwp_wchar, __vfprintf_long_wchar,
    __vfprintf_long_nwp_wchar, __vfprintf_long_long_wchar, __vfprintf_long_long_nwp_wchar,
    __vfprintf_float_long_wchar, __vfprintf_float_long_long_wchar,
    __vfprintf_short_float_long_wchar, __vfprintf_short_float_long_long_wchar};

__attribute__((used)) static int (*const scanf_levels[])(__scanf_t *, const unsigned char *, va_list) = {
    __vfscanf_int, __vfscanf_int_cc, __vfscanf_long, __vfscanf_long_cc, __vfscanf_long_long,
    __vfscanf_long_long_cc, __vfscanf_float_long, __vfscanf_float_long_cc,
    __vfscanf_float_long_long, __vfscanf_float_long_long_cc};
