/* Calls that pass control on by tail calls: a chain of two, and two ways to one function. */
volatile int sink;
int __attribute__((noinline)) leaf(int x)
{
    sink = x;
    return sink + 1;
}
int __attribute__((noinline)) middle(int x)
{
    sink = 1;
    return leaf(x + 1);
}
int __attribute__((noinline)) outer(int x)
{
    sink = 2;
    return middle(x * 2);
}
int __attribute__((noinline)) left(int x)
{
    sink = 3;
    return leaf(x - 1);
}
int __attribute__((noinline)) right(int x)
{
    sink = 4;
    return leaf(x + 2);
}
int __attribute__((noinline)) either(int x)
{
    sink = 5;
    if (x & 1)
        return left(x);
    return right(x);
}
int main(void)
{
    int a = outer(3);
    int b = either(sink);
    return a + b;
}
