/* Weights each key by its index plus sink, which use has just set to 12: set_key gives 140, and
   adding local makes 152. */
int key[4] = {1, 2, 3, 4};
volatile int sink;
static inline __attribute__((always_inline)) int set_key(const int *key, int n)
{
    int sum = 0;
    for (int i = 0; i < n; i++)
        sum += key[i] * (i + sink); /* in set_key */
    return sum;
}
int __attribute__((noinline)) use(int a)
{
    int local = a * 3 + sink;
    if (a > 1) {
        int inner = local + sink;
        sink = inner; /* in block */
    }
    return set_key(key, a) + local;
}
int main(void)
{
    sink = use(4);
    return 0;
}
