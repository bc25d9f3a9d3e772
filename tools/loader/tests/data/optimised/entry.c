/* Doubles 3, passes it through sink in leaf and adds value, so sink ends as 13. */
volatile int sink;
int value = 7;
int __attribute__((noinline)) leaf(int v)
{
    sink = v; /* in leaf */
    return sink;
}
int __attribute__((noinline)) middle(int *p, int n, int unused)
{
    int r = leaf(n * 2); /* call leaf */
    return r + *p;
}
int main(void)
{
    sink = middle(&value, 3, sink);
    return 0;
}
