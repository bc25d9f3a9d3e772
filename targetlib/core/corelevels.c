/* Linked as an object of its own beside the C library: the link names the cores through symbol
   definitions ("__vfprintf=__vfprintf_int"), which by themselves pull no archive member. These
   references pull every level in from an otherwise unreferenced section, so the levels a program
   does not name fall away with the unused sections. */
#include "printfcore.h"
#include "scanfcore.h"

#include <malloc.h>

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

/* The allocator's entry points that newlib's own members (stdio's buffers) call, pulled the same
   way: found in our archive first, they keep newlib's allocator of the full build out of every
   program, where a member of newlib calling one would take it from newlib's archive. */
__attribute__((used)) static void (*const allocator_entries[])(void) = {
    (void (*)(void))_malloc_r, (void (*)(void))_free_r, (void (*)(void))_realloc_r,
    (void (*)(void))_calloc_r};
