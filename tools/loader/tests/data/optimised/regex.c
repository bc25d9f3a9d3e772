/* A regex compiler's shape at -O2: the parser is inlined into its one caller and calls a real function, the matcher recurses with its state in callee-saved registers. */
volatile int sink;
struct bracket { const char *ptr; int len; };
struct regex_info { struct bracket brackets[8]; int num_brackets; int branches[8]; int num_branches; };
/* Matches the pattern at the start of s and returns the number of characters used plus sink, or
   -1. Apart from brackets, a pattern character must equal the text's. */
static int bar(const char *re, int re_len, const char *s, int s_len, struct regex_info *info, int bi)
{
    int i = 0, j = 0;
    for (; i < re_len && j <= s_len; i++) {
        if (re[i] == '(') {
            int n = bar(re + i + 1, info->brackets[bi + 1].len, s + j, s_len - j, info, bi + 1); /* recurse */
            if (n < 0)
                return n;
            j += n;
            /* Skips the opening bracket and the group's content; the loop's own i++ then passes
               the closing bracket. For (a) that is 2 and then 1. */
            i += info->brackets[bi + 1].len + 1;
        } else if (re[i] != s[j]) {
            return -1;
        } else {
            j++;
        }
    }
    return j + sink; /* matched */
}
/* Sorts branches into ascending order, then leaves their number in sink, which bar adds to its
   result at each level; for main's pattern it is 0. */
static void __attribute__((noinline)) setup_branch_points(struct regex_info *info)
{
    for (int i = 0; i < info->num_branches; i++)
        for (int j = i + 1; j < info->num_branches; j++)
            if (info->branches[i] > info->branches[j]) {
                int t = info->branches[i];
                info->branches[i] = info->branches[j];
                info->branches[j] = t;
            }
    sink = info->num_branches; /* in setup */
}
static int foo(const char *re, int re_len, const char *s, int s_len, struct regex_info *info)
{
    int depth = 0;
    info->brackets[0].ptr = re;
    info->brackets[0].len = re_len;
    info->num_brackets = 1;
    for (int i = 0; i < re_len; i++) {
        if (re[i] == '|') {
            /* Stores the bracket depth at which the bar stands, not its position. */
            info->branches[info->num_branches++] = depth;
        } else if (re[i] == '(') {
            info->brackets[info->num_brackets].ptr = re + i + 1;
            info->brackets[info->num_brackets++].len = -1;
            depth++;
        } else if (re[i] == ')') {
            /* Finds the innermost bracket still open: in ((a)b) the first closing one gives
               bracket 2 length 1, the second gives bracket 1 length 4. */
            int k = info->num_brackets - 1;
            while (k > 0 && info->brackets[k].len != -1)
                k--;
            info->brackets[k].len = (int)(&re[i] - info->brackets[k].ptr);
            depth--;
        }
    }
    setup_branch_points(info); /* call setup */
    for (int i = 0; i <= s_len; i++) {
        int result = bar(re, re_len, s + i, s_len - i, info, 0);
        if (result >= 0)
            return result + i;
    }
    return -1;
}
int slre_match(const char *regexp, int length, const char *s, int s_len)
{
    struct regex_info info;
    /* foo appends at num_branches without resetting it, so it must be 0 beforehand. */
    info.num_brackets = info.num_branches = 0;
    return foo(regexp, length, s, s_len, &info); /* call foo */
}
int main(void)
{
    /* Offsets 0 and 1 fail; from 2 the match uses 2 characters, so the result is 4. */
    sink = slre_match("((a)b)", 6, "xxab", 4);
    return 0;
}
