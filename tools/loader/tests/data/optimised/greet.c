/* A call of a library function that passes control on to another by a tail call. */
#include <stdio.h>
volatile int sink;
int __attribute__((noinline)) greet(const char *who)
{
    puts(who);
    sink = 2;
    return sink;
}
int main(void)
{
    return greet("hello") - 2;
}
