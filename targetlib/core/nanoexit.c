/* exit for the builds over newlib's nano build, ahead of its own: the same steps, without a
   reference that keeps newlib's reentrancy structure (its stdio state) in every program. The
   exit handlers run where atexit, or a C++ object with a destructor, linked them; the streams are
   closed where the stdio that opens them is linked. */
extern void __call_exitprocs(int status, void *handle) __attribute__((weak));
extern void _cleanup(void) __attribute__((weak));
void _exit(int status) __attribute__((noreturn));
void exit(int status) __attribute__((noreturn));

void exit(int status)
{
    if (__call_exitprocs)
        __call_exitprocs(status, 0);
    if (_cleanup)
        _cleanup();
    _exit(status);
}
