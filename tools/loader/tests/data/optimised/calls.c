/* Sums the squared distances between neighbouring points of a fixed table: walk(3) takes two
   pairs, giving 8 and 8, so sink ends as 16. */
volatile int sink;
struct Point { int x, y; };
struct Point points[3] = {{1, 2}, {3, 4}, {5, 6}};
static int square(int v) { return v * v; }
int __attribute__((noinline)) distance(const struct Point *a, const struct Point *b)
{
    int dx = a->x - b->x;
    int dy = a->y - b->y;
    return square(dx) + square(dy);
}
int __attribute__((noinline)) walk(int n)
{
    int total = 0;
    for (int i = 0; i + 1 < n; i++)
        total += distance(&points[i], &points[i + 1]);
    return total;
}
int main(void)
{
    sink = walk(3);
    return 0;
}
