/* The semihosting peer's vector table: newlib's start-up at the reset vector. */
extern char __stack[];
void _start(void);
__attribute__((section(".vectors"), used)) void *const vectors[] = {__stack, (void *)_start};
