/* Runs the capability levels of our cores directly, each on the rules that tell it apart, and
   prints "ok <case>" or "FAIL <case>: <what it did>" for each. */
#define _GNU_SOURCE /* asprintf */
#include "harness.h"
#include "printfcore.h"
#include "scanfcore.h"

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

/* All levels of a family share one signature, so a single helper can run whichever core a case
   names. */
typedef int (*output_core)(__printf_t *, const char *, va_list);
typedef int (*input_core)(__scanf_t *, const unsigned char *, va_list);

/* Counted by verdict and turned into the exit status at the end of main. */
static int failures;

/* The name is passed as an argument, not as the format, so case names may contain "%d" and the
   like. The "ok" format simply leaves the extra argument unread. Text beyond 199 characters is
   cut. */
static void verdict(const char *name, int good, const char *got)
{
    char text[200];
    snprintf(text, sizeof text, good ? "ok %s" : "FAIL %s: %s", name, got);
    harness_line(text);
    failures += !good;
}

/* Runs a core into a buffer of the given size, terminator included, and hands back the core's own
   result. That result can exceed what was stored: "hello" with size 4 returns 5. */
static int format(output_core core, char *buffer, size_t size, const char *fmt, ...)
{
    va_list arguments;
    va_start(arguments, fmt);
    __printf_t context = {0, size, buffer, 0};
    const int n = core(&context, fmt, arguments);
    va_end(arguments);
    return n;
}

/* The text has no terminator, so readers must limit themselves to the used count. */
static struct {
    int used;
    char text[64];
} sink_output;

/* Characters beyond the 64th are dropped but still reported as written. The loss shows up later,
   because the core's result then differs from the used count. */
static int sink_put(int character, __printf_t *context)
{
    (void)context;
    if (sink_output.used < (int)sizeof sink_output.text)
        sink_output.text[sink_output.used++] = (char)character;
    return character;
}

/* Gives the core an output function in place of a buffer and sets no effective limit. The caller
   must reset sink_output.used first, or the text is appended to the previous case. */
static int sink(output_core core, const char *fmt, ...)
{
    va_list arguments;
    va_start(arguments, fmt);
    __printf_t context = {0, SIZE_MAX, 0, sink_put};
    const int n = core(&context, fmt, arguments);
    va_end(arguments);
    return n;
}

/* The core sees the string context through the general context type. The result is its count of
   stored conversions. */
static int scan(input_core core, const char *text, const char *fmt, ...)
{
    va_list arguments;
    va_start(arguments, fmt);
    __string_scanf_t context = {1, text};
    const int n = core((__scanf_t *)&context, (const unsigned char *)fmt, arguments);
    va_end(arguments);
    return n;
}

/* The format must be a string literal, since it is joined to the core's name to form the case
   name. The value must have the type that the core reads for this conversion; the expected text
   must stay below 64 characters. */
#define OUT(core, fmt, value, expected)                                                            \
    do {                                                                                           \
        char text[64];                                                                             \
        format(core, text, sizeof text, fmt, value);                                              \
        verdict(#core " " fmt, !strcmp(text, expected), text);                                     \
    } while (0)

/* Judges only the returned count, not the stored value. For "%[a]" the int serves as a character
   buffer, large enough for the one letter and its terminator. */
#define IN(core, input, fmt, expected)                                                             \
    do {                                                                                           \
        int value = -7;                                                                            \
        char got[16];                                                                              \
        const int n = scan(core, input, fmt, &value);                                              \
        snprintf(got, sizeof got, "%d", n);                                                        \
        verdict(#core " " fmt, n == (expected), got);                                              \
    } while (0)

static void wide_checks(void)
{
    wchar_t wide[8];
    char got[48];
    /* The size counts the terminator, so 4 leaves room for "hel". Unlike snprintf, swprintf
       answers -1 when the text does not fit; with 6 the whole word fits and the result is 5. */
    int n = swprintf(wide, 4, L"hello");
    verdict("swprintf into 4", n == -1 && !wcscmp(wide, L"hel"), "");
    n = swprintf(wide, 6, L"hello");
    verdict("swprintf into 6", n == 5 && !wcscmp(wide, L"hello"), "");
    /* The wide character must arrive whole and the narrow string "ab" must be widened. In the
       expected text the "|" also ends the hexadecimal escape. */
    swprintf(wide, 8, L"%c|%s|%ls", 0x263A, "ab", L"cd");
    verdict("swprintf %c %s %ls", !wcscmp(wide, L"\x263A|ab|cd"), "");
    wchar_t numbers[48];
    swprintf(numbers, 48, L"%08.3f|%e|%g|%05d|%#x", -1.25, 12345.678, 0.000123, 42, 0xbeef);
    verdict("swprintf numbers", !wcscmp(numbers, L"-001.250|1.234568e+04|0.000123|00042|0xbeef"), "");
    char narrow[8];
    /* The same value through a narrow core keeps only 0x263A & 0xFF = 0x3A. */
    format(__vfprintf_int, narrow, sizeof narrow, "%c", 0x263A);
    verdict("narrow %c keeps the low byte", narrow[0] == 0x3A, narrow);
    int number = 0;
    char word[8] = "";
    n = swscanf(L"12 ab", L"%d %s", &number, word);
    snprintf(got, sizeof got, "%d %d %s", n, number, word);
    verdict("swscanf %d %s", n == 2 && number == 12 && !strcmp(word, "ab"), got);
    /* A nonzero start proves that the empty match writes a terminator. Character 0x100 is not "a",
       yet it fails the negated set; the result still counts 1. */
    word[0] = 'x';
    n = swscanf(L"\x100", L"%[^a]", word);
    snprintf(got, sizeof got, "%d %d", n, word[0]);
    verdict("swscanf wide characters never match a set", n == 1 && word[0] == 0, got);
}

static void output_checks(void)
{
    /* A modifier the level does not know ends the conversion: "l" is swallowed, no argument is
       read and "d|" follows as plain text. An unknown conversion letter, as in "[%e]", likewise
       prints nothing. */
    OUT(__vfprintf_int, "%ld|", 5, "d|");
    OUT(__vfprintf_int, "%tld|", 5, "d|");
    OUT(__vfprintf_int, "%5d", -42, "  -42");
    OUT(__vfprintf_int, "[%e]", 1, "[]");
    OUT(__vfprintf_int, "%ls", L"x", "s");
    /* This level pads a pointer with zeros to eight digits, while the "nwp" level below prints
       just "1234". With "#" the sign itself appears in front of the digits. */
    OUT(__vfprintf_int, "%p", (void *)0x1234, "00001234");
    OUT(__vfprintf_int, "%#p", (void *)0x1234, "#00001234");
    /* The width is not accepted here, so "5" is swallowed like an unknown letter and "d" is
       printed as text. */
    OUT(__vfprintf_int_nwp, "%5d", 42, "d");
    OUT(__vfprintf_int_nwp, "%d", 0, "0");
    OUT(__vfprintf_int_nwp, "%#x", 0, "0x0");
    OUT(__vfprintf_int_nwp, "%#o", 0, "00");
    OUT(__vfprintf_int_nwp, "%#o", 8, "010");
    OUT(__vfprintf_long_long_nwp, "%#llX", 0LL, "0X0");
    OUT(__vfprintf_int_nwp, "%p", (void *)0x1234, "1234");
    OUT(__vfprintf_int_nwp, "%p", (void *)0, "0");
    OUT(__vfprintf_long, "%ld", -5L, "-5");
    OUT(__vfprintf_long, "%lld|", 5, "d|");
    OUT(__vfprintf_long, "%lc", 'a', "a");
    OUT(__vfprintf_long_long, "%lld", -9000000000LL, "-9000000000");
    OUT(__vfprintf_long_long, "%jd", -9000000000LL, "-9000000000");
    OUT(__vfprintf_long_long, "%Lx", 0x123456789LL, "123456789");
    OUT(__vfprintf_long_long_nwp, "%llu", 18446744073709551615ull, "18446744073709551615");
    OUT(__vfprintf_short_float_long, "%f", 1.5, "1.500000");
    OUT(__vfprintf_short_float_long, "%e", 123.5, "1.235000e+02");
    OUT(__vfprintf_short_float_long_long, "%g", 0.1, "0.1");
    /* Digits beyond the core's precision come out as zeros, where an exact expansion of the double
       would continue with 555. For the same reason "%.17g" below gives "0.1" rather than
       0.10000000000000001. */
    OUT(__vfprintf_float_long, "%.20f", 0.1, "0.10000000000000000000");
    OUT(__vfprintf_float_long_long, "%.17g", 0.1, "0.1");
    OUT(__vfprintf_int_wchar, "%ls", L"abc", "abc");
    OUT(__vfprintf_int_wchar, "%3ls|", L"abcdef", "abc|");
    OUT(__vfprintf_long_nwp_wchar, "%ls", L"abcdef", "abcdef");
    OUT(__vfprintf_float_long_wchar, "%-4lc|", 'a', "a   |");

    char text[8];
    /* Starting at -1 tells a stored count from an untouched variable. */
    int count = -1;
    format(__vfprintf_int, text, sizeof text, "ab%ncd", &count);
    verdict("%n stores the count", count == 2 && !strcmp(text, "abcd"), text);
    signed char small = -1;
    format(__vfprintf_int, text, sizeof text, "abc%hhn", &small);
    verdict("%hhn stores one byte", small == 3, text);
    /* Three characters and the terminator fit, while the result still reports the full length of
       5. */
    const int n = format(__vfprintf_int, text, 4, "hello");
    verdict("maxchars 4", n == 5 && !strcmp(text, "hel"), text);
    /* Padding and digits that reach the terminator's place, and those just short of it. */
    const struct {
        /* Size includes the terminator: the full text "0000beef" with size 6 keeps five
           characters, "0000b". With size 4, "123" just fits; with 3 it becomes "12". */
        size_t size;
        const char *format;
        int value;
        const char *expected;
    } truncations[] = {{6, "%08x", 0xbeef, "0000b"}, {5, "%08x", 0xbeef, "0000"}, {8, "%08x", 0xbeef, "0000bee"},
                       {4, "%6d", 42, "   "},         {7, "%-6d|", 42, "42    "},  {3, "%d", 123, "12"},
                       {4, "%d", 123, "123"}};
    for (size_t i = 0; i < sizeof truncations / sizeof truncations[0]; ++i) {
        format(__vfprintf_int, text, truncations[i].size, truncations[i].format, truncations[i].value);
        verdict("maxchars on padding and digits", !strcmp(text, truncations[i].expected), text);
    }
    verdict("a lone % ends the format", format(__vfprintf_int, text, sizeof text, "ab%") == -1, "");

    /* Into a string and through an output function, which gets the characters one by one. */
#define BOTH_WAYS(core, fmt, expected, ...)                                                        \
    do {                                                                                           \
        char got[64];                                                                              \
        format(core, got, sizeof got, fmt, __VA_ARGS__);                                           \
        verdict(#core " " fmt, !strcmp(got, expected), got);                                       \
        sink_output.used = 0;                                                                      \
        const int sunk = sink(core, fmt, __VA_ARGS__);                                             \
        snprintf(got, sizeof got, "%.*s", sink_output.used, sink_output.text);                     \
        verdict("output function " #core " " fmt, sunk == sink_output.used && !strcmp(got, expected), got); \
    } while (0)
    /* The arguments are expanded twice, once for each route, so they must have no side effects.
       Besides the text, the second route checks that the core's result equals the number of
       characters delivered. */
    BOTH_WAYS(__vfprintf_int, "[%08x|%-5d|%+5d|%#o|%6s|%-4s]", "[0000beef|-42  |  +42|010|    ab|cd  ]",
              0xbeef, -42, 42, 8, "ab", "cd");
    BOTH_WAYS(__vfprintf_int_nwp, "[%#x|%d|%s]", "[0xbeef|-42|ab]", 0xbeef, -42, "ab");
    BOTH_WAYS(__vfprintf_float_long, "[%09.3f|%-15e|%g|%'d]", "[00001.250|-5.000000e-01  |0.000123|1,234,567]",
              1.25, -0.5, 0.000123, 1234567);
    BOTH_WAYS(__vfprintf_short_float_long, "[%8.2f|%E]", "[    1.25|-5.000000E-01]", 1.25, -0.5);
#undef BOTH_WAYS
}

/* The program's own errno address, as a system with an errno per thread supplies it: the input
   cores must report range errors through it. */
static int errno_address_calls;
/* Passes on the address of the normal errno, so the checks can still read errno directly, and
   counts the calls as proof that the cores came this way. */
volatile int *__aeabi_errno_addr(void)
{
    ++errno_address_calls;
    return &errno;
}

static void input_checks(void)
{
    /* An unsupported "l" stops the scan with nothing stored. Sets work the same way: "%[a]" gives
       0 here and 1 only with the "cc" core. */
    IN(__vfscanf_int, "5", "%ld", 0);
    IN(__vfscanf_int, "5", "%Ld", 1);
    IN(__vfscanf_long, "5", "%lld", 0);
    IN(__vfscanf_int, "a", "%[a]", 0);
    IN(__vfscanf_int_cc, "a", "%[a]", 1);
    IN(__vfscanf_long_long, "1.5", "%f", 0);
    float single = 0;
    /* Library functions do not reset errno, so it is cleared here to tie ERANGE to this scan. 1e39
       lies above the largest float, about 3.4e38, and still counts as a stored conversion. */
    errno = 0;
    int n = scan(__vfscanf_float_long, "1e39", "%f", &single);
    verdict("a float beyond the largest sets ERANGE", n == 1 && errno == ERANGE && single > 3e38f, "");
    verdict("the range error goes through __aeabi_errno_addr", errno_address_calls > 0, "");
    /* The value needs more than 32 bits, so a core that stored only an int would fail. */
    long long big = 0;
    n = scan(__vfscanf_long_long, "-9000000000", "%lld", &big);
    verdict("__vfscanf_long_long %lld", n == 1 && big == -9000000000LL, "");
    /* A word taken straight from the string leaves the rest where the next conversion finds it. */
    char first[8] = "", second[8] = "";
    int after = 0;
    /* "%2s" stops after "ab" by its width, "%s" takes "cde" up to the space, and "%d" skips that
       space to reach 7. */
    n = scan(__vfscanf_int, "abcde 7", "%2s%s%d", first, second, &after);
    verdict("%2s%s%d", n == 3 && !strcmp(first, "ab") && !strcmp(second, "cde") && after == 7, second);
    /* Once the word has used up the string, "%d" finds no input, and the result stays at the one
       conversion already stored. */
    n = scan(__vfscanf_int, " end", "%s%d", first, &after);
    verdict("%s at the end of the string", n == 1 && !strcmp(first, "end"), first);
}

/* Our front-ends stand in for newlib's printf and scanf members; the rest of newlib's stdio,
   with its own engine, still links beside them. */
static void library_checks(void)
{
    int iprintf(const char *, ...);
    int siscanf(const char *, const char *, ...);
    /* Comparing addresses proves that both names lead to one function, which equal output could
       not show. */
    verdict("iprintf is our printf", iprintf == printf, "");
    char *text = 0;
    verdict("newlib's asprintf beside ours", asprintf(&text, "%d", 5) == 1 && !strcmp(text, "5"), "");
    free(text);
    int value = 0;
    verdict("siscanf is our sscanf", siscanf("17", "%d", &value) == 1 && value == 17, "");
}

int main(void)
{
    library_checks();
    output_checks();
    input_checks();
    wide_checks();
    /* Any number of failures becomes status 1, and harness_exit does not return. */
    harness_exit(failures != 0);
}
