/* A walk through a helper whose unwind data keeps the return address and none of the callee-saved registers: a caller's values kept in them are gone above it. */
volatile int sink;
void __attribute__((noinline)) leaf(int v)
{
    sink = v; /* in leaf */
}
void __attribute__((noinline)) hop(int v)
{
    /* From here on the unwind data keeps no callee-saved register of the caller. */
    __asm__ volatile(".cfi_undefined r4\n.cfi_undefined r5\n.cfi_undefined r6\n.cfi_undefined r7" ::: "memory");
    leaf(v);
    sink++;
}
int __attribute__((noinline)) walk(const char *text, int n)
{
    int total = 0, k;
    for (k = 0; k < n; k++) {
        hop(text[k] + total); /* call hop */
        total += text[k] * k;
    }
    return total;
}
int main(void)
{
    sink = walk("abc", 3);
    return 0;
}
