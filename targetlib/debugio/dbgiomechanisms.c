/* Linked as an object of its own beside the debug-I/O library: the link names the mechanism
   through a symbol definition ("__dbgio_operation=__dbgio_operation_bkpt"), which by itself pulls
   no archive member. These references pull the mechanisms in from an otherwise unreferenced
   section, so the ones a program does not name fall away with the unused sections. */
void __dbgio_operation_bkpt(int, void *);
void __dbgio_operation_mempoll(int, void *);
void __dbgio_operation_dcc(int, void *);

__attribute__((used)) static void (*const mechanisms[])(int, void *) = {
    __dbgio_operation_bkpt, __dbgio_operation_mempoll,
#if !defined(__ARM_ARCH_PROFILE) || __ARM_ARCH_PROFILE != 'M'
    __dbgio_operation_dcc,
#endif
};
