/* A regular-expression matcher's shape at -O2 and -Os: a recursive matcher with a helper inlined at its loops, the helper's own switch split into a copy of it inlined into itself, and a parser called from an entry point inlined into main. */
volatile int sink;
struct bracket { const char *ptr; int len; };
struct regex_info { struct bracket brackets[8]; int num_brackets; };
static int op_len(const char *re)
{
    return re[0] == '\\' ? 2 : 1;
}
static int match_op(const unsigned char *re, const unsigned char *s)
{
    int result = 0;
    switch (*re) {
    case '.':
        result = 1;
        break;
    case '\\':
        /* \d takes the digits 0 to 9; any other escaped character stands for itself, so \. takes
           only a full stop. */
        result = re[1] == 'd' ? *s >= '0' && *s <= '9' : *s == re[1];
        break;
    default:
        result = *re == *s;
        break;
    }
    return result;
}
/* Returns how many characters of s the pattern used, or -1 on a mismatch. A group is matched by a
   call of its own on the text between its brackets. */
static int bar(const char *re, int re_len, const char *s, int s_len, struct regex_info *info, int bi)
{
    int i, j, n, step;
    for (i = 0, j = 0; i < re_len && j <= s_len; i += step) {
        step = re[i] == '(' ? info->brackets[bi + 1].len + 2 : op_len(re + i);
        if (re[i] == '(') {
            n = bar(re + i + 1, info->brackets[bi + 1].len, s + j, s_len - j, info, bi + 1);
            if (n < 0)
                return n;
            j += n;
        } else if (i + step < re_len && re[i + step] == '+') {
            /* The plus needs one match before the loop; the loop then takes every further one and
               gives none back. */
            if (j >= s_len || !match_op((const unsigned char *)re + i, (const unsigned char *)s + j))
                return -1;
            j++;
            while (j < s_len && match_op((const unsigned char *)re + i, (const unsigned char *)s + j))
                j++;
            /* Steps over the plus sign as well: for \d+ the step becomes 2 + 1 = 3. */
            step++;
        } else {
            /* The loop can be entered with j at s_len, so the end of the text is tested before s
               is read. */
            if (j >= s_len || !match_op((const unsigned char *)re + i, (const unsigned char *)s + j))
                return -1;
            j++;
        }
    }
    return j;
}
/* Records the brackets first, because bar needs their lengths to step over a group, then tries the
   start offsets in turn. */
static int foo(const char *re, int re_len, const char *s, int s_len, struct regex_info *info)
{
    int i;
    info->brackets[0].ptr = re;
    info->brackets[0].len = re_len;
    info->num_brackets = 1;
    for (i = 0; i < re_len; i++)
        if (re[i] == '(') {
            info->brackets[info->num_brackets].ptr = re + i + 1;
            info->brackets[info->num_brackets++].len = -1;
        } else if (re[i] == ')') {
            /* Length -1 means still open, so the search back finds the innermost open bracket. For
               a\d+, which starts at 2 and is closed at 6, the length is 4. */
            int k = info->num_brackets - 1;
            while (k > 0 && info->brackets[k].len != -1)
                k--;
            info->brackets[k].len = (int)(re + i - info->brackets[k].ptr);
        }
    for (i = 0; i <= s_len; i++) {
        int result = bar(re, re_len, s + i, s_len - i, info, 0);
        if (result >= 0)
            return result + i;
    }
    return -1;
}
int regex_match(const char *regexp, int length, const char *s, int s_len)
{
    struct regex_info info;
    return foo(regexp, length, s, s_len, &info);
}
int main(void)
{
    /* Fails at offset 0, then uses 6 characters from offset 1: the result is 7, the offset just
       past the match. */
    sink = regex_match("x(a\\d+)b.", 9, "zxa12bq", 7);
    sink += regex_match("(ab+)+", 6, "abbab", 5);
    return 0;
}
