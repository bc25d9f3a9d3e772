/* A recursive matcher's shape at -O2 and -Os: each activation keeps its pattern, text and counters in registers, some saved by its callee, some lost at the call; the last level ends by jumping to a helper that no longer takes its state. */
volatile int sink;
struct state { int depth; int calls; };
static int __attribute__((noinline)) leaf(const char *re, const char *s, struct state *st)
{
    sink += *re + *s + st->depth; /* in leaf */
    return *re == *s;
}
int __attribute__((noinline)) match_here(const char *re, const char *s, int bi, struct state *st)
{
    int i, result = 0, is_anchored = re[0] == '^';
    if (is_anchored)
        re++;
    st->depth = bi;
    st->calls++;
    if (re[1] == 0)
        return leaf(re, s, st); /* at the end */
    for (i = 0; s[i] != 0 && i < 4; i++) {
        if (re[0] == '.' || re[0] == s[i]) {
            result = match_here(re + 1, s + i + 1, bi + 1, st); /* recurse */
            if (result > 0)
                return result + i;
        }
        if (is_anchored)
            break;
    }
    st->calls += result;
    return result;
}
int main(void)
{
    struct state st = {0, 0};
    sink = match_here("a.c.e", "zabcde", 0, &st);
    return 0;
}
