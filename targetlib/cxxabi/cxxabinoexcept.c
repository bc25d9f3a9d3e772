/* The C++ run-time support of programs built without exceptions: the allocation operators over
   malloc (a failed allocation ends the program, there being nothing to throw), the guards of
   function-local statics and the handlers of pure and deleted virtual calls. Written in C under
   the operators' mangled names (ILP32: size_t is unsigned int), so the library builds with the
   C compiler alone. */
#include <stddef.h>
#include <stdlib.h>

void *cxx_new(size_t size) __asm__("_Znwj");
void *cxx_new_array(size_t size) __asm__("_Znaj");
void cxx_delete(void *pointer) __asm__("_ZdlPv");
void cxx_delete_array(void *pointer) __asm__("_ZdaPv");
void cxx_delete_sized(void *pointer, size_t size) __asm__("_ZdlPvj");
void cxx_delete_array_sized(void *pointer, size_t size) __asm__("_ZdaPvj");

__attribute__((weak)) void *cxx_new(size_t size)
{
    void *pointer = malloc(size ? size : 1);
    if (!pointer)
        abort();
    return pointer;
}

__attribute__((weak)) void *cxx_new_array(size_t size)
{
    return cxx_new(size);
}

__attribute__((weak)) void cxx_delete(void *pointer)
{
    free(pointer);
}

__attribute__((weak)) void cxx_delete_array(void *pointer)
{
    free(pointer);
}

__attribute__((weak)) void cxx_delete_sized(void *pointer, size_t size)
{
    (void)size;
    free(pointer);
}

__attribute__((weak)) void cxx_delete_array_sized(void *pointer, size_t size)
{
    (void)size;
    free(pointer);
}

/* The ARM C++ ABI guard: bit 0 of the first word says the static is constructed. A program runs
   one thread of initialisation here, so a guard in construction needs no waiting. */
__attribute__((weak)) int __cxa_guard_acquire(int *guard)
{
    return (*guard & 1) == 0;
}

__attribute__((weak)) void __cxa_guard_release(int *guard)
{
    *guard = 1;
}

__attribute__((weak)) void __cxa_guard_abort(int *guard)
{
    (void)guard;
}

__attribute__((weak)) void __cxa_pure_virtual(void)
{
    abort();
}

__attribute__((weak)) void __cxa_deleted_virtual(void)
{
    abort();
}
