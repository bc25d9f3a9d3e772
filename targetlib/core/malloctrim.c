/* malloc_trim's work for the allocator the library links (newlib's nano allocator), which has
   none of its own: it gives no memory back to the heap's break, so nothing is released. */
#include <malloc.h>

int _malloc_trim_r(struct _reent *reent, size_t pad)
{
    (void)reent;
    (void)pad;
    return 0;
}
