#pragma once
// A program whose calls the compiler inlines at -O2 (two inlined calls in a function of its own,
// called by main), for the call-stack tests that stop inside the innermost and compare with gdb.

inline const char *inlinedCallsSource()
{
    return R"(volatile int sink;
static inline __attribute__((always_inline)) int scale(int x)
{
    sink = x;
    return x * 3;
}
static inline __attribute__((always_inline)) int offset(int x)
{
    return scale(x + 1) + 2;
}
__attribute__((noinline)) int work(int n)
{
    return offset(n) - 1;
}
int main(void)
{
    sink = work(5);
    return sink;
}
)";
}

// The line inside scale.
constexpr int inlinedCallsScaleLine = 4;
