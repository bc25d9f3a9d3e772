// Advances a counter by its step and adds the doubled running total: with sink still 0, next gives
// 3, twice gives 6 and sink ends as 9.
volatile int sink;
struct Counter {
    int count;
    int step;
    inline __attribute__((always_inline)) int next()
    {
        count += step + sink; /* in next */
        return count;
    }
};
Counter counter = {0, 3};
int __attribute__((noinline)) twice(int x)
{
    return x * 2 + sink; /* leaf */
}
int __attribute__((noinline)) run(Counter *c)
{
    int total = sink;
    total += c->next(); /* call next */
    total += twice(total); /* call twice */
    return total;
}
int main()
{
    sink = run(&counter);
    return 0;
}
