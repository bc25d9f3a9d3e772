/* The C library's heap for this board: it grows from the end of the program's data up to the
   stack the linker script reserves, and no further. */
#include <errno.h>
#include <stddef.h>
#include <stdint.h>

static uint8_t *heapEnd;

void *_sbrk(ptrdiff_t increment)
{
    extern uint8_t _end;            /* the end of the data, from the linker script */
    extern uint8_t _estack;         /* the top of the stack, from the linker script */
    extern uint32_t _Min_Stack_Size; /* the stack's size, from the linker script */
    const uint32_t stackLimit = (uint32_t)&_estack - (uint32_t)&_Min_Stack_Size;
    if (!heapEnd)
        heapEnd = &_end;
    if ((uint32_t)heapEnd + increment > stackLimit) {
        errno = ENOMEM;
        return (void *)-1;
    }
    uint8_t *previous = heapEnd;
    heapEnd += increment;
    return previous;
}
