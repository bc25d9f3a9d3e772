/* A function with no code of its own at -O2 and -Os: it is only inlined, into a parser that a function inlined into main calls. */
volatile int sink;
struct state { int count; int items[4]; };
static void sort_items(struct state *s)
{
    for (int i = 0; i < s->count; i++)
        for (int j = i + 1; j < s->count; j++)
            if (s->items[i] > s->items[j]) {
                int t = s->items[i];
                s->items[i] = s->items[j];
                s->items[j] = t;
            }
}
static int parse(struct state *s, const char *text)
{
    s->count = 0;
    for (; *text && s->count < 4; text++)
        s->items[s->count++] = *text - '0';
    sort_items(s);
    return s->items[0] + sink;
}
int run(const char *text)
{
    struct state s;
    return parse(&s, text);
}
int main(void)
{
    sink = run("3142");
    sink += run("21");
    return 0;
}
