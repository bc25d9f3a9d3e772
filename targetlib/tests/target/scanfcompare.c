/* Runs every input case of the shared table with the linked C library's sscanf and prints the
   result and the stored values: the same program runs with our cores and with newlib's own. */
#include "formatcases.h"
#include "harness.h"

#include <stdio.h>
#include <string.h>

/* Holds whatever one conversion stores. sscanf gets the same two pointers whatever the format, so
   one pair of unions serves the integer, floating and text kinds alike; arguments the format does
   not use are ignored. */
union stored
{
    int i;
    unsigned u;
    signed char hh;
    long long ll;
    float f;
    double d;
    char s[16];
    char c[3];
    /* Raw view of f and d: printing the bits in hex shows even a one-bit difference and keeps
       floating-point output formatting out of the result. */
    unsigned words[2];
};

static void report(int result, const char *kind, const union stored *a, const union stored *b)
{
    char text[96];
    int n = snprintf(text, sizeof text, "%d ", result);
    char *out = text + n;
    /* A result of 1 gives "1 ", so n is 2 and 94 bytes remain. A kind matched by no branch prints
       just this count. */
    const size_t room = sizeof text - (size_t)n;
    if (!strcmp(kind, "I"))
        snprintf(out, room, "%d", a->i);
    else if (!strcmp(kind, "U"))
        snprintf(out, room, "%u", a->u);
    else if (!strcmp(kind, "HH"))
        snprintf(out, room, "%d", a->hh);
    else if (!strcmp(kind, "LL"))
        snprintf(out, room, "%lld", a->ll);
    else if (!strcmp(kind, "F"))
        snprintf(out, room, "%08x", a->words[0]);
    else if (!strcmp(kind, "D"))
        snprintf(out, room, "%08x%08x", a->words[1], a->words[0]);
    else if (!strcmp(kind, "S"))
        snprintf(out, room, "[%s]", a->s);
    else if (!strcmp(kind, "C"))
        snprintf(out, room, "[%c%c%c]", a->c[0], a->c[1], a->c[2]);
    else if (!strcmp(kind, "IN"))
        snprintf(out, room, "%d %d", a->i, b->i);
    else if (!strcmp(kind, "IS"))
        snprintf(out, room, "%d [%s]", a->i, b->s);
    harness_line(text);
}

int main(void)
{
    union stored a, b;
/* Clearing both unions first keeps the previous case's values from showing when nothing is stored.
   For C the bytes start as dots, since %c writes no terminator and an unwritten byte should be
   visible. */
#define SCANF_CASE(input, format, kind, compare, expected)                                         \
    memset(&a, 0, sizeof a);                                                                       \
    memset(&b, 0, sizeof b);                                                                       \
    if (!strcmp(#kind, "C"))                                                                       \
        memset(a.c, '.', sizeof a.c);                                                              \
    report(sscanf(input, format, &a, &b), #kind, &a, &b);
    SCANF_CASES
    harness_exit(0);
}
