// Vectors and reset for the links that bring no start-up files of their own.
extern unsigned long _estack;
int main(void);
void Reset_Handler(void)
{
    main();
    for (;;) {
    }
}
__attribute__((section(".isr_vector"), used)) const void *const g_pfnVectors[] = {&_estack, (void *)Reset_Handler};
