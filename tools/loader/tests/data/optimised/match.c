/* A regular-expression matcher's shape at -O2: small helpers inlined into a recursive matcher, one of them at two call sites, and a constant table of character classes. */
volatile int sink;
/* Bytes not listed have class 0, which neither kind of escape accepts: \d asks for class 2, any
   other escape for class 1. */
static const unsigned char classes[256] = {['a'] = 1, ['b'] = 1, ['x'] = 1, ['0'] = 2, ['1'] = 2, ['2'] = 2};
struct bracket { const char *ptr; int len; };
struct regex_info { struct bracket brackets[8]; int num_brackets; };
static int op_len(const char *re)
{
    return re[0] == '\\' ? 2 : 1; /* in op_len */
}
static int match_op(const char *re, const char *s)
{
    if (re[0] == '.')
        return 1;
    if (re[0] == '\\')
        return classes[(unsigned char)*s] == (re[1] == 'd' ? 2 : 1); /* class */
    return re[0] == *s; /* in match_op */
}
static int bar(const char *re, int re_len, const char *s, int s_len, struct regex_info *info, int bi)
{
    int i, j, n, step;
    /* j may equal s_len here, so that a starred item can still match nothing at the end of the
       text. */
    for (i = 0, j = 0; i < re_len && j <= s_len; i += step) {
        /* A group's step is its inner length plus both brackets: 4 + 2 = 6 for (a\d*). */
        step = re[i] == '(' ? info->brackets[bi + 1].len + 2 : op_len(re + i); /* first op_len */
        if (re[i] == '(') {
            n = bar(re + i + 1, info->brackets[bi + 1].len, s + j, s_len - j, info, bi + 1); /* recurse */
            if (n < 0)
                return n;
            j += n;
        } else if (i + step < re_len && re[i + step] == '*') {
            /* Greedy: takes as many characters as match and gives none back to the rest of the
               pattern. */
            while (j < s_len && match_op(re + i, s + j)) /* repeat */
                j++;
            step += op_len(re + i + step); /* second op_len */
        } else {
            if (j >= s_len || !match_op(re + i, s + j)) /* single */
                return -1;
            j++; /* after match_op */
        }
    }
    return j + sink; /* matched */
}
int regex_match(const char *regexp, int length, const char *s, int s_len)
{
    struct regex_info info;
    int depth = 0, i;
    info.brackets[0].ptr = regexp;
    info.brackets[0].len = length;
    info.num_brackets = 1;
    for (i = 0; i < length; i++)
        if (regexp[i] == '(') {
            info.brackets[info.num_brackets].ptr = regexp + i + 1;
            /* Length -1 marks the bracket as open until its closing one is met. */
            info.brackets[info.num_brackets++].len = -1;
            depth++;
        } else if (regexp[i] == ')') {
            int k = info.num_brackets - 1;
            /* Searches back for the innermost bracket that is still open. */
            while (k > 0 && info.brackets[k].len != -1)
                k--;
            info.brackets[k].len = (int)(regexp + i - info.brackets[k].ptr);
            depth--;
        }
    /* Tries the start offsets in turn, the end of the text included: main's call fails at 0, then
       uses 6 characters from offset 1 and gets 7. */
    for (i = 0; i <= s_len; i++) {
        int result = bar(regexp, length, s + i, s_len - i, &info, 0);
        if (result >= 0)
            return result + i + depth; /* found */
    }
    return -1;
}
int main(void)
{
    sink = regex_match("x(a\\d*)b.", 9, "zxa12bq", 7);
    return 0;
}
